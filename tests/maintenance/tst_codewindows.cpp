/*
 * Drives five code-attaching grid windows through Qt Test, each test function starting from a
 * fresh codefixture::Scope that init creates and cleanup destroys. Windows are opened by a kind
 * string. The tests check captions, grid headers and button states in browse and edit mode, then
 * trigger F2/F3 lookups whose dialogs are answered by callbacks registered with whenLookupShows.
 * Results are read back from the database through scope->row and scope->value and compared as
 * '|'-joined strings. Message boxes are not answered but recorded in scope->boxes, so each test
 * asserts on their texts, captions and icons.
 */
#include "CodeFixture.h"

#include "Application.h"
#include "CodeWindows.h"
#include "DataControls.h"
#include "Errors.h"
#include "Funcoes.h"
#include "GroupBar.h"
#include "Widgets.h"

#include <QLabel>
#include <QtTest>

using namespace maintenance;
using codefixture::type;

namespace
{

// Maps a kind string to its window; any string not listed, "receita" included, falls through to
// the deductions window TFrmReceitaDed.
std::unique_ptr<GridCodeWindow> create(const QString& kind)
{
    if (kind == "unidorc")
        return std::make_unique<TFrmUnidOrc>();
    if (kind == "conta")
        return std::make_unique<TFrmContaBancaria>();
    if (kind == "extra")
        return std::make_unique<TFrmExtra>();
    if (kind == "vinculo")
        return std::make_unique<TFrmVinculo>();
    return std::make_unique<TFrmReceitaDed>();
}

// Reads the horizontal header text of every model column in order; because edit mode adds key
// hints such as "(F2)" to headers, comparing this list tells which mode the grid is in.
QStringList titles(GridCodeWindow& w)
{
    QStringList t;
    for (int c = 0; c < w.DBGrid1->model()->columnCount(); ++c)
        t << w.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

// Collects the display text of one column over every model row, top to bottom; an empty model
// gives an empty list.
QStringList column(GridCodeWindow& w, int column)
{
    QStringList values;
    auto* model = w.DBGrid1->model();
    for (int r = 0; r < model->rowCount(); ++r)
        values << model->data(model->index(r, column)).toString();
    return values;
}

} // namespace

// The windows that attach court codes to rows of the suite's tables.
class TestCodeWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<codefixture::Scope> scope;

    // Returns nullptr when the window is never exposed, so callers fail on QVERIFY(w) instead of
    // dereferencing a window that cannot receive input.
    std::unique_ptr<GridCodeWindow> open(const QString& kind)
    {
        auto w = create(kind);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        return w;
    }

private slots:
    void init()
    {
        // init runs before every test function and every data row, so each case gets its own Scope
        // and sees the same starting rows; a failed setup fails the case with the suite's error
        // text.
        scope = std::make_unique<codefixture::Scope>();
        QVERIFY2(scope->ok, qPrintable(scope->suite.error()));
    }
    // Destroying the scope after each case keeps one case's edits out of the next.
    void cleanup() { scope.reset(); }

    // Per window: kind, panel caption (with its three leading blanks), headers in browse and in
    // edit mode, and the first column of every row.
    void showsItsRows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("browseTitles");
        QTest::addColumn<QStringList>("editTitles");
        QTest::addColumn<QStringList>("firstColumn");
        QTest::newRow("units") << "unidorc"
                               << "   Classificação do Identificador da Unidade Executora"
                               << QStringList { "Unid.Exec.", "Nome", "Identificador (F2)" }
                               << QStringList { "Unid.Exec.", "Nome", "Identificador (F2)" }
                               << QStringList { "01.01.01", "01.02.01" };
        QTest::newRow("accounts") << "conta"
                                  << "   Classificação da Conta Bancária"
                                  << QStringList { "Banco", "Agência", "Conta", "Descrição", "Plano Contas",
                                         "Ent.", "Tipo SICAP", "Class. SICAP" }
                                  << QStringList { "Banco", "Agência", "Conta", "Descrição", "Plano Contas",
                                         "Ent.", "Tipo SICAP(F2)", "Classif. SICAP(F3)" }
                                  << QStringList { "001", "000", "104" };
        QTest::newRow("extra") << "extra"
                               << "   Classificação da Extra"
                               << QStringList { "Ent.", "Ficha", "Plano TCE", "Descrição", "Tipo SICAP" }
                               << QStringList { "Ent.", "Ficha", "Plano TCE", "Descrição", "Tipo SICAP(F2)" }
                               << QStringList { "1", "2", "1" };
        QTest::newRow("links") << "vinculo"
                               << "   Classificação do Vínculo do TCE com o Vínculo do KOVA"
                               << QStringList { "Vingrupo", "Vincodigo", "Descrição", "Vinculo TCE" }
                               << QStringList { "Vingrupo", "Vincodigo", "Descrição", "Vinculo TCE (F2)" }
                               << QStringList { "01", "01", "01" };
        QTest::newRow("deductions") << "receita"
                                    << "   Relacionamento das Receitas de Dedução"
                                    << QStringList { "Receita", "Descrição", "Tipo", "Nível", "Código TCE" }
                                    << QStringList { "Receita", "Descrição", "Tipo", "Nível",
                                           "Código TCE (F2)" }
                                    << QStringList { "1721.01.02" };
    }

    // Walks one window through browse, edit and cancel, checking headers and buttons at each step,
    // then checks that the dataset refuses new rows.
    void showsItsRows()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, browseTitles);
        QFETCH(QStringList, editTitles);
        QFETCH(QStringList, firstColumn);
        auto w = open(kind);
        QVERIFY(w);
        QCOMPARE(w->PnTitulo->caption(), title);
        // Only the deductions window uses the "RAR-IZ" prefix; all the others use "RAR/IZ",
        // followed by the executable version.
        QCOMPARE(w->windowTitle(),
            (kind == "receita" ? "RAR-IZ (Vrs. " : "RAR/IZ (Vrs. ") + shell::VersaoExe() + ")");
        QCOMPARE(titles(*w), browseTitles);
        QCOMPARE(column(*w, 0), firstColumn);
        // Browse mode shows Alterar alone; insert and delete stay hidden.
        QVERIFY(w->BtnAlterar->isVisible() && !w->BtnIncluir->isVisible() && !w->BtnExcluir->isVisible());
        QVERIFY(w->BtnAlterar->isEnabled() && !w->BtnOk->isEnabled());
        // Entering edit mode enables OK and the grid and disables Alterar, and the headers switch
        // to their edit titles.
        QTest::mouseClick(w->BtnAlterar, Qt::LeftButton);
        QCOMPARE(titles(*w), editTitles);
        QVERIFY(w->DBGrid1->isEnabled() && w->BtnOk->isEnabled() && !w->BtnAlterar->isEnabled());
        QTest::mouseClick(w->BtnCancel, Qt::LeftButton);
        // After a cancel the accounts window's last header reads "Classif. SICAP", not the "Class.
        // SICAP" it showed when first opened, so the expectation is adjusted before comparing.
        if (kind == "conta")
            browseTitles.last() = QStringLiteral("Classif. SICAP");
        QCOMPARE(titles(*w), browseTitles);
        // Rows are never added here.
        if (kind != "receita") {
            bool refused = false;
            try {
                // append must throw platform::SilentAbort; the deductions window is left out of
                // this check.
                w->dataSet().append();
            } catch (const platform::SilentAbort&) {
                refused = true;
            }
            QVERIFY(refused);
        }
    }

    // Per case: window kind, lookup key, grid row to stand on, row to pick in the lookup, the
    // query for the affected record, and that record before and after the save.
    void pickedCodeIsSaved_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QString unit = "SELECT * FROM TABUNIDADE WHERE ORGAO = '001'";
        const QString account = "SELECT * FROM DESCON WHERE CONTA = '1234-5'";
        QTest::newRow("unit identifier")
            << "unidorc" << int(Qt::Key_F2) << 0 << 0 << unit << "01|001|01|01.01.01|Gabinete|<null>"
            << "01|001|01|01.01.01|Gabinete|1";
        QTest::newRow("account type") << "conta" << int(Qt::Key_F2) << 0 << 2 << account << "<null>|<null>"
                                      << "3|<null>";
        QTest::newRow("account class") << "conta" << int(Qt::Key_F3) << 0 << 3 << account << "<null>|<null>"
                                       << "<null>|9";
        QTest::newRow("extra type")
            << "extra" << int(Qt::Key_F2) << 2 << 6 << "SELECT * FROM EXTRA WHERE EXTRA = 30"
            << "1|30|<null>|211|<null>|INSS|<null>|<null>|<null>|10.5|<null>|<null>|<null>|"
               "<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"
            << "1|30|<null>|211|<null>|INSS|<null>|<null>|<null>|10.5|<null>|<null>|<null>|"
               "<null>|<null>|<null>|7|<null>|<null>|<null>|<null>";
        QTest::newRow("resource link")
            << "vinculo" << int(Qt::Key_F2) << 0 << 2 << "SELECT * FROM VINCODIGO WHERE VINCODIGO = '001'"
            << "01|001|Livre|<null>|A"
            << "01|001|Livre|001000000|A";
        QTest::newRow("deduction") << "receita" << int(Qt::Key_F2) << 0 << 5
                                   << "SELECT * FROM RECORC_DEDUCOES WHERE CODRE_REF = '9510.17.21'"
                                   << "9510.17.21|2|1721.01.02|<null>"
                                   << "9510.17.21|2|1721.01.02|9172.01.01.02.06.00.00";
    }

    void pickedCodeIsSaved()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        QFETCH(int, row);
        QFETCH(int, pick);
        QFETCH(QString, select);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // For accounts only the last two columns (type, classification) are compared; a row of n
        // values keeps mid(n - 2), and "<null>|<null>" becomes "3|<null>" after an F2 pick.
        auto sel = [&] {
            QStringList r = scope->row(select);
            if (kind == "conta") // type and classification, the last two columns
                r = r.mid(r.size() - 2);
            return r.join('|');
        };
        QCOMPARE(sel(), before);
        // Full snapshot taken before the window opens, used at the end to prove the account's
        // other columns kept their values.
        QStringList unchanged = scope->row(select);
        auto w = open(kind);
        QVERIFY(w);
        // Moves the grid to the requested row so the key acts on that record.
        w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(row, 0));
        // In browse mode the keys open nothing.
        QTest::keyClick(w->DBGrid1, Qt::Key(key));
        // In browse mode the key must leave no modal dialog other than the window itself.
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == w.get());
        QTest::mouseClick(w->BtnAlterar, Qt::LeftButton);
        QString label;
        // Registered before the key press at the next key click, so the callback answers the
        // lookup when it appears; for the deduction lookup it also records the label showing the
        // chosen revenue.
        codefixture::whenLookupShows([&](CodeLookup* l) {
            if (auto* d = qobject_cast<TFrmListaReceitaDeducao*>(l))
                label = d->lblReceita->text();
            codefixture::pickRow(pick)(l);
        });
        QTest::keyClick(w->DBGrid1, Qt::Key(key));
        QTest::mouseClick(w->BtnOk, Qt::LeftButton);
        // No message box may have appeared; on failure the recorded texts are printed.
        QVERIFY2(scope->boxes.shown.isEmpty(), qPrintable(scope->boxes.texts().join('|')));
        QVERIFY(w->BtnAlterar->isEnabled());
        QCOMPARE(sel(), after);
        if (kind == "receita")
            QCOMPARE(label, QStringLiteral("1721.01.02 - FPM"));
        if (kind == "conta") {
            // Nothing else of the account changed.
            QStringList now = scope->row(select);
            QCOMPARE(now.mid(0, now.size() - 2), unchanged.mid(0, unchanged.size() - 2));
        }
    }

    // Three edits posted together either all reach the database or none do, and a failed save
    // leaves the window editing with the grid reloaded.
    void threeRowsInOneTransaction()
    {
        auto w = open("extra");
        QVERIFY(w);
        QTest::mouseClick(w->BtnAlterar, Qt::LeftButton);
        // Column 4 holds TIPO_TCE; an empty string clears it, which the checking query reads back
        // as 0 through COALESCE.
        type(*w, 0, 4, "4");
        type(*w, 1, 4, "");
        type(*w, 2, 4, "5");
        // Someone else changes the third record meanwhile: its update finds no row.
        scope->suite.sql("UPDATE EXTRA SET DESCRICAO = 'INSS patronal' WHERE EXTRA = 30");
        QTest::mouseClick(w->BtnOk, Qt::LeftButton);
        QCOMPARE(scope->boxes.texts(), QStringList { "Erro ao Gravar" });
        QCOMPARE(scope->boxes.shown[0].caption, QStringLiteral("Erro"));
        QCOMPARE(scope->boxes.shown[0].icon, platform::MsgIcon::Error);
        // "3,0,0" is the state before any edit, so neither the first nor the second update was
        // kept.
        QCOMPARE(
            scope->row(
                "SELECT LIST(COALESCE(TIPO_TCE, 0), ',') FROM (SELECT TIPO_TCE FROM EXTRA ORDER BY EXTRA)"),
            QStringList { "3,0,0" });
        // Still editing, and the grid shows what the database holds.
        QVERIFY(w->BtnOk->isEnabled());
        // The grid shows the database values again ("3", empty, empty), not the typed ones.
        QCOMPARE(column(*w, 4), (QStringList { "3", "", "" }));
        // Clears the recorded boxes so the next check sees only what the second save produces.
        scope->boxes.clear();
        type(*w, 0, 4, "4");
        type(*w, 1, 4, "");
        type(*w, 2, 4, "5");
        QTest::mouseClick(w->BtnOk, Qt::LeftButton);
        QVERIFY(scope->boxes.shown.isEmpty());
        // The retry succeeds: 4, cleared (read as 0), 5.
        QCOMPARE(
            scope->row(
                "SELECT LIST(COALESCE(TIPO_TCE, 0), ',') FROM (SELECT TIPO_TCE FROM EXTRA ORDER BY EXTRA)"),
            QStringList { "4,0,5" });
    }

    // Identifiers from 1 to 14 are accepted and stored as numbers ("01" becomes 1); 0 and 15 are
    // refused, and clearing the cell stores null.
    void unitIdentifierRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("stored");
        QTest::newRow("01") << "01" << false << "1";
        QTest::newRow("14") << "14" << false << "14";
        QTest::newRow("15") << "15" << true << "<null>";
        QTest::newRow("0") << "0" << true << "<null>";
        QTest::newRow("cleared") << "" << false << "<null>";
    }

    void unitIdentifierRange()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QString, stored);
        auto w = open("unidorc");
        QVERIFY(w);
        QTest::mouseClick(w->BtnAlterar, Qt::LeftButton);
        // Types into column 2 of the first row, the row whose ORGAO is '001' in the later query.
        type(*w, 0, 2, typed);
        QTest::mouseClick(w->BtnOk, Qt::LeftButton);
        // A refused value leaves the window editing; cancelling brings the column back to its
        // stored values, empty and "3".
        if (refused) {
            QCOMPARE(scope->boxes.texts(), QStringList { "Identificador Inválido!" });
            QCOMPARE(scope->boxes.shown[0].caption, QStringLiteral("Atenção"));
            QCOMPARE(scope->boxes.shown[0].icon, platform::MsgIcon::Warning);
            QVERIFY(w->BtnOk->isEnabled());
            QTest::mouseClick(w->BtnCancel, Qt::LeftButton);
            QCOMPARE(column(*w, 2), (QStringList { "", "3" }));
        } else {
            QVERIFY(scope->boxes.shown.isEmpty());
        }
        // Whatever was typed, the database row for organ '001' must end up holding the expected
        // CODAUDESP.
        QCOMPARE(scope->value("SELECT CODAUDESP FROM TABUNIDADE WHERE ORGAO = '001'"),
            stored == "<null>" ? QString("<null>") : stored);
    }

    // Per case: starting row, how the user tries to leave it, and the resulting codes of both
    // units ordered by CODLO.
    void refusedRowKeepsTheGridOnIt_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("leave"); // how the user tries to leave the row
        QTest::addColumn<QString>("codes"); // Gabinete, Educacao after the pick and the save
        QTest::newRow("down arrow") << 0 << "down"
                                    << "1,3";
        QTest::newRow("up arrow") << 1 << "up"
                                  << "<null>,1";
        QTest::newRow("mouse click") << 0 << "click"
                                     << "1,3";
        QTest::newRow("page down") << 0 << "pagedown"
                                   << "1,3";
    }
    // After a refused post the grid stays on the refused row, so a code picked with F2
    // goes into the row the user sees and nowhere else.
    void refusedRowKeepsTheGridOnIt()
    {
        // Types "15" into the identifier cell, tries to leave the row, and expects a refusal that
        // keeps the grid, the dataset and the selection on the same row before F2 fills in a valid
        // code.
        QFETCH(int, row);
        QFETCH(QString, leave);
        QFETCH(QString, codes);
        auto w = open("unidorc");
        QVERIFY(w);
        QTest::mouseClick(w->BtnAlterar, Qt::LeftButton);
        platform::DBGrid* grid = w->DBGrid1;
        grid->setCurrentIndex(grid->model()->index(row, 2));
        // Delete clears the cell and "1" opens the in-cell editor; "5" is typed into that editor
        // to make 15, outside the accepted range 1 to 14.
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClicks(grid, "1");
        // The editor is found through focus and must belong to the grid, otherwise the keys below
        // would go elsewhere.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && grid->isAncestorOf(editor));
        QTest::keyClicks(editor, "5");
        if (leave == "down")
            QTest::keyClick(editor, Qt::Key_Down);
        else if (leave == "up")
            QTest::keyClick(editor, Qt::Key_Up);
        else if (leave == "pagedown")
            QTest::keyClick(editor, Qt::Key_PageDown);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                grid->visualRect(grid->model()->index(1 - row, 1)).center());
        // Leaving the row posts it, and the post is refused with the invalid-identifier warning.
        QCOMPARE(scope->boxes.texts(), QStringList { "Identificador Inválido!" });
        QCOMPARE(grid->currentIndex().row(), row);
        // recNo counts from 1, so grid row 0 corresponds to recNo 1.
        QCOMPARE(w->dataSet().recNo(), row + 1);
        // Retried until it holds, because the selection can still be updated by pending events
        // after the refusal.
        QTRY_VERIFY(grid->selectionModel()->isSelected(grid->currentIndex()));
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 1);
        scope->boxes.clear();
        // Picking the lookup's first row writes identifier "1" into the row the grid is on.
        codefixture::whenLookupShows(codefixture::pickRow(0));
        QTest::keyClick(grid, Qt::Key_F2);
        QCOMPARE(grid->currentIndex().row(), row);
        QCOMPARE(w->dataSet().recNo(), row + 1);
        QCOMPARE(column(*w, 2).value(row), QStringLiteral("1"));
        QTest::mouseClick(w->BtnOk, Qt::LeftButton);
        QCOMPARE(scope->boxes.texts(), QStringList());
        // Starting on row 0, Gabinete gets 1 and Educacao keeps 3, giving "1,3"; starting on row
        // 1, Gabinete stays null and Educacao gets 1.
        QCOMPARE(
            scope->row("SELECT LIST(COALESCE(CAST(CODAUDESP AS VARCHAR(5)), '<null>'), ',') FROM (SELECT "
                       "CODAUDESP FROM TABUNIDADE WHERE ORGAO IN ('001', '002') ORDER BY CODLO)"),
            QStringList { codes });
    }

    void textThatIsNoNumberIsRefusedInTheCell()
    {
        auto w = open("extra");
        QVERIFY(w);
        QTest::mouseClick(w->BtnAlterar, Qt::LeftButton);
        QAbstractItemModel* model = w->DBGrid1->model();
        QStringList reported;
        // Collects AppError messages passed to the exception handler; the handler is reset
        // afterwards so later tests are not affected.
        platform::setExceptionHandler([&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const platform::AppError& error) {
                reported << error.message();
            }
        });
        // Non-numeric text for TIPO_TCE must be rejected by setData, reported exactly once, and
        // leave both cell and field at "3".
        const bool written = model->setData(model->index(0, 4), QStringLiteral("x"));
        platform::setExceptionHandler({});
        QVERIFY(!written);
        QCOMPARE(reported.size(), 1);
        QCOMPARE(column(*w, 4).value(0), QStringLiteral("3"));
        QCOMPARE(w->dataSet().fieldByName("TIPO_TCE").asString(), QStringLiteral("3"));
    }

    void linkToBeSplitIsRefused()
    {
        auto w = open("vinculo");
        QVERIFY(w);
        QTest::mouseClick(w->BtnAlterar, Qt::LeftButton);
        // The lookup's second row is a link whose splitting code is 'XXX', which the window must
        // refuse with a warning while leaving column 3 of the first row empty.
        codefixture::whenLookupShows(codefixture::pickRow(1));
        QTest::keyClick(w->DBGrid1, Qt::Key_F2);
        QCOMPARE(scope->boxes.texts(),
            QStringList {
                "Não é permitido a utilização de vinculo com desdobro 'XXX', efetue o desdobramento do "
                "mesmo!!!" });
        QCOMPARE(scope->boxes.shown[0].caption, QStringLiteral("Atenção"));
        QCOMPARE(scope->boxes.shown[0].icon, platform::MsgIcon::Warning);
        QCOMPARE(column(*w, 3).value(0), QString());
    }

    void cancelDropsTheEdits()
    {
        auto w = open("receita");
        QVERIFY(w);
        QTest::mouseClick(w->BtnAlterar, Qt::LeftButton);
        type(*w, 0, 4, "9170.00.00.00.00.00.00");
        // Escape on the window cancels the edit like BtnCancel: browse mode returns, the typed
        // code disappears and COD_TCE stays null.
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(w->BtnAlterar->isEnabled());
        QCOMPARE(titles(*w).last(), QStringLiteral("Código TCE"));
        QCOMPARE(column(*w, 4), QStringList { "" });
        QCOMPARE(scope->value("SELECT COD_TCE FROM RECORC_DEDUCOES WHERE CODRE_REF = '9510.17.21'"),
            QStringLiteral("<null>"));
    }
};

COLVANE_TEST_MAIN(TestCodeWindows)
#include "tst_codewindows.moc"
