/*
 * Tests the court-code lookup dialogs that the maintenance windows open. Every test gets a fresh
 * Scope from init, holding the suite rows, the data module and scripted boxes. It then shows a
 * lookup through run, which queues a timer-driven answer and then blocks in exec until that answer
 * confirms, double-clicks, types or cancels. Once exec returns, the test reads the grid columns,
 * headers and picked fields, which stay readable after the dialog has closed.
 */
#include "CodeFixture.h"

#include "Application.h"
#include "DataControls.h"
#include "DataSetTableModel.h"
#include "Funcoes.h"
#include "GroupBar.h"
#include "LinkWindows.h"
#include "Widgets.h"

#include <QLabel>
#include <QtTest>

using namespace maintenance;

// The lookups that offer court codes to the maintenance windows.
class TestCodeLookups : public QObject
{
    Q_OBJECT

    std::unique_ptr<codefixture::Scope> scope;

    // Shows the lookup modally, lets `answer` act on it and returns the result.
    static int run(CodeLookup& lookup, std::function<void(CodeLookup*)> answer)
    {
        // The answer has to be queued before exec, because exec runs its own event loop and
        // returns only after the dialog closes, and the answer's timer fires from inside that
        // loop.
        codefixture::whenLookupShows(std::move(answer));
        return lookup.exec();
    }

    // Reads the display text of every row in one grid column through the model. The grid still
    // holds its rows after exec has returned.
    static QStringList column(CodeLookup& lookup, int column)
    {
        QStringList values;
        auto* model = lookup.DBGrid1->dataModel();
        for (int r = 0; r < model->rowCount(); ++r)
            values << model->data(model->index(r, column)).toString();
        return values;
    }

private slots:
    // A failure here is reported with the suite's error, so later slots never run on a half-built
    // scope.
    void init()
    {
        scope = std::make_unique<codefixture::Scope>();
        QVERIFY2(scope->ok, qPrintable(scope->suite.error()));
    }
    // Destroying the scope closes the data module's connection before the module and the suite go
    // away.
    void cleanup() { scope.reset(); }

    // Tag 4 selects no list. Its title and code header are expected to match tag 0's, while its
    // codes and last description are empty.
    void fixedLists_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("codeTitle");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("lastDescription");
        QTest::newRow("unit identifier") << 0 << "   Identificador da Unidade Executora"
                                         << "Identificador"
                                         << QStringList { "01", "02", "03", "04", "05", "06", "07", "08",
                                                "09", "10", "11", "12", "13", "14" }
                                         << "Outros";
        QTest::newRow("account type") << 1 << "   Tipo de Conta Bancária"
                                      << "Tipo" << QStringList { "1", "2", "3", "4", "5", "9" } << "Outros";
        QTest::newRow("account class") << 2 << "   Classificação de Conta Bancária"
                                       << "Classif." << QStringList { "1", "2", "3", "9" } << "Outros";
        QTest::newRow("extra type") << 3 << "   Tipo de Ficha Extra"
                                    << "Tipo" << QStringList { "1", "2", "3", "4", "5", "6", "7" }
                                    << "Interferências Financeiras";
        QTest::newRow("no such list") << 4 << "   Identificador da Unidade Executora"
                                      << "Identificador" << QStringList {} << "";
    }

    void fixedLists()
    {
        QFETCH(int, tag);
        QFETCH(QString, title);
        QFETCH(QString, codeTitle);
        QFETCH(QStringList, codes);
        QFETCH(QString, lastDescription);
        TFrmLocIdentificador lookup;
        platform::setTag(&lookup, tag);
        QString first;
        const int result = run(lookup, [&](CodeLookup* l) {
            // Reads the field of the row that is current when the dialog is first shown.
            first = l->picked(QStringLiteral("IDENTIFICADOR"));
            QTest::mouseClick(l->BtnOk, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(lookup.windowTitle(), "RAR/IZ (Vrs. " + shell::VersaoExe() + ")");
        QCOMPARE(lookup.PnTitulo->caption(), title);
        QCOMPARE(lookup.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), codeTitle);
        QCOMPARE(
            lookup.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
        QCOMPARE(column(lookup, 0), codes);
        // It opens on the first code; an empty list confirms with nothing to read.
        QCOMPARE(first, codes.value(0));
        // For an empty list the index is -1, and value returns an empty string, which matches the
        // empty lastDescription.
        QCOMPARE(column(lookup, 1).value(codes.size() - 1), lastDescription);
    }

    void deductionListOpensOnItsLastCode()
    {
        TFrmListaReceitaDeducao lookup;
        lookup.lblReceita->setText(QStringLiteral("1721.01.02 - FPM"));
        QString current;
        const int result = run(lookup, [&](CodeLookup* l) {
            current = l->picked(QStringLiteral("codigo"));
            QTest::mouseClick(l->BtnOk, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(lookup.windowTitle(), "RAR-IZ (Vrs. " + shell::VersaoExe() + ")");
        QCOMPARE(lookup.PnTitulo->caption(), QStringLiteral("   Listagem de Receitas de Dedução"));
        // The current row on showing is this code, not the first one (9170.00.00.00.00.00.00).
        QCOMPARE(current, QStringLiteral("9172.02.01.04.05.00.00"));
        const QStringList codes = column(lookup, 0);
        QCOMPARE(codes.size(), 18);
        QCOMPARE(codes.first(), QStringLiteral("9170.00.00.00.00.00.00"));
        // One letter per row, 18 in all, which matches the code count above.
        QCOMPARE(column(lookup, 1).join(QString()), QStringLiteral("SSSSSASASASSSASASA"));
        QCOMPARE(column(lookup, 2).value(9),
            QStringLiteral("(R) DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - ICMS DESONERAÇÃO - LEI "
                           "COMPLEMENTAR 87/96"));
        // The label text set before exec is left unchanged by the dialog.
        QCOMPARE(lookup.lblReceita->text(), QStringLiteral("1721.01.02 - FPM"));
    }

    // The list spans every year. Each code is group + subgroup + breakdown, so '0010' + '00' +
    // '000' gives 001000000 for both 2014 and 2015, and 'XXX' gives 001000XXX.
    void linkListShowsEveryYear()
    {
        TFrmListaVinculo lookup;
        QString breakdown, link;
        const int result = run(lookup, [&](CodeLookup* l) {
            // A double click on the second row picks it and confirms.
            const QPoint at = l->DBGrid1->visualRect(l->DBGrid1->model()->index(1, 0)).center();
            // The single click makes the second row current, and then the double click confirms
            // it.
            QTest::mouseClick(l->DBGrid1->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(l->DBGrid1->viewport(), Qt::LeftButton, {}, at);
            // If the double click did not close the dialog, rejecting it lets exec return, so the
            // result check fails instead of the test hanging.
            if (l->isVisible())
                l->reject();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        breakdown = lookup.picked(QStringLiteral("desdobro"));
        link = lookup.picked(QStringLiteral("vinculo_tce"));
        QCOMPARE(lookup.PnTitulo->caption(), QStringLiteral("   Listagem de Vinculos do RAR/IZ"));
        QCOMPARE(column(lookup, 0), (QStringList { "001000000", "001000XXX", "001000000" }));
        QCOMPARE(breakdown, QStringLiteral("XXX"));
        QCOMPARE(link, QStringLiteral("001000XXX"));
    }

    // Enter on the list confirms the row chosen, as "&Confirmar" and a double click do.
    void enterConfirms_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void enterConfirms()
    {
        QFETCH(int, key);
        // The groups are listed as 0010 then 0020, so one Down from the first row lands on 0020,
        // and that is the row Enter must confirm.
        TFrmLocGrupo lookup;
        const int result = run(lookup, [key](CodeLookup* l) {
            l->DBGrid1->setFocus();
            QTest::keyClick(l->DBGrid1, Qt::Key_Down);
            QTest::keyClick(l->DBGrid1, Qt::Key(key));
            if (l->isVisible())
                l->reject();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(lookup.picked(QStringLiteral("GRUPO")), QStringLiteral("0020"));
    }

    void escCancels()
    {
        TFrmLocGrupo lookup;
        // Escape rejects the dialog, and the grid can still be read afterwards.
        const int result = run(lookup, [](CodeLookup* l) { QTest::keyClick(l, Qt::Key_Escape); });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(column(lookup, 0), (QStringList { "0010", "0020" }));
        QCOMPARE(
            lookup.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    }

    void newSubgroupAppearsInTheList()
    {
        TFrmLocSubGrupo lookup;
        QStringList before;
        QString picked;
        const int result = run(lookup, [&](CodeLookup* l) {
            before = column(*l, 1);
            // "&Novo" opens the subgroup window; a subgroup saved there is offered at once.
            codefixture::whenShown<TFrmCadSubGrupo>([](TFrmCadSubGrupo* w) {
                QTest::mouseClick(w->BtnIncluir, Qt::LeftButton);
                QTest::keyClicks(w->DBEdit1, "0020");
                QTest::keyClicks(w->DBEdit2, "01");
                QTest::keyClicks(w->DBEdit4, "Atencao basica");
                QTest::mouseClick(w->BtnOk, Qt::LeftButton);
                QTest::mouseClick(w->BtnSair, Qt::LeftButton);
            });
            QTest::mouseClick(static_cast<TFrmLocSubGrupo*>(l)->BtnNovo, Qt::LeftButton);
            // After the new subgroup is added, the current row stays on the first one; moving to
            // row 2 then picks 0020 + 01.
            QCOMPARE(l->list().recNo(), 1);
            l->list().setRecNo(2);
            picked = l->picked(QStringLiteral("grupo")) + l->picked(QStringLiteral("SUBGRUPO"));
            QTest::mouseClick(l->BtnOk, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // Saving the subgroup must show no message boxes.
        QCOMPARE(scope->boxes.texts(), QStringList());
        QCOMPARE(before, QStringList { "00" });
        QCOMPARE(column(lookup, 0), (QStringList { "0010", "0020" }));
        QCOMPARE(picked, QStringLiteral("002001"));
    }
};

COLVANE_TEST_MAIN(TestCodeLookups)
#include "tst_codelookups.moc"
