// The windows of the court's subgroups and links: the court's rows protected, the
// user's rows marked as such, the lookups' refusals, and the database's refusals
// explained by the database-error translator and rolled back.
#include "CodeFixture.h"

#include "Application.h"
#include "DataSetTableModel.h"
#include "ExceptionHandler.h"
#include "Funcoes.h"
#include "GroupBar.h"
#include "Hooks.h"
#include "LinkWindows.h"
#include "MainWindow.h"

#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace maintenance;
using platform::MsgIcon;

namespace
{

// Subgroups that may not be broken down, the catch-all "XX", one of the user's, and a
// link of the user on it (no year).
const char* kMore
    = "INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0010', '01', 'Nao "
      "desdobra', 'S', 'N');"
      "INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0010', 'XX', "
      "'Outros', 'S', 'S');"
      "INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0010', '02', 'Do "
      "municipio', 'N', 'S');"
      "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TIPO, TCE) VALUES ('0010', '02', "
      "'001', 'Convenio', '03 - Municipal', 'N')";

// Prefix of the translator's box for a foreign-key violation. The tests match it with startsWith
// and then look for the constraint name, because the engine's own text follows it.
const QString kFkBox
    = QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                     "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:");
// Prefix of the translator's box for a primary-key violation. subgroupRefusedByTheDatabase matches
// it against a duplicate subgroup key.
const QString kPkBox = QStringLiteral(
    "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
// Prefix the translator uses for the other database errors. The unique constraint of the link
// table is expected under it, not under kPkBox.
const QString kProblemas = QStringLiteral("Ocorreram Problemas...\r");
// The translator's box for a required value the row lacks. refusedPostGoesThroughTheTranslator
// expects it before the exception handler's own box.
const QString kObrigatorio
    = QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor");

// Sends a real press and release through QTest, so the button reacts as it does to the user, with
// focus and the clicked signal.
void click(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Shows a new window and waits for it to be exposed. It returns null if the wait fails, which is
// why every test checks QVERIFY(w) before use. The unique_ptr destroys the window when the test
// ends.
template <class W> std::unique_ptr<W> shown()
{
    auto w = std::make_unique<W>();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

// Reads the display text of one grid column for every model row, in model order. An empty model
// gives an empty list.
QStringList column(TFormRegistro& w, int column)
{
    QStringList values;
    auto* model = w.DBGrid1->model();
    for (int r = 0; r < model->rowCount(); ++r)
        values << model->data(model->index(r, column)).toString();
    return values;
}

// Horizontal header texts of the grid, one for each model column, left to right.
QStringList titles(TFormRegistro& w)
{
    QStringList t;
    for (int c = 0; c < w.DBGrid1->model()->columnCount(); ++c)
        t << w.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

// The sphere chosen from the list as the user does.
void chooseSphere(TFrmCadVinculo& w, int item)
{
    // setCurrentIndex does not emit textActivated, which Qt sends only for a user's choice. It is
    // emitted by hand so that the window's reaction to a chosen sphere runs.
    w.DBComboBox1->setCurrentIndex(item);
    emit w.DBComboBox1->textActivated(w.DBComboBox1->currentText());
}

// The window's OK button is enabled only while a record is being inserted or altered. The tests
// take it as the sign that a refusal kept the record open for correction.
bool editMode(TFormRegistro& w)
{
    return w.BtnOk->isEnabled();
}

} // namespace

// init gives every test a fresh fixture scope with the kMore rows added. cleanup then requires
// that no transaction is left open on the shared connection.
class TestLinkWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<codefixture::Scope> scope;

    // Texts of every box recorded since the scope began or since the last clear, in the order they
    // were shown.
    QStringList boxes() const { return scope->boxes.texts(); }
    // Checks the caption and icon of the i-th recorded box. The caller must first make sure at
    // least i + 1 boxes were shown, as the QCOMPARE of boxes() before each call does.
    void checkBox(int i, const QString& caption, MsgIcon icon)
    {
        QCOMPARE(scope->boxes.shown[i].caption, caption);
        QCOMPARE(scope->boxes.shown[i].icon, icon);
    }
    // Whole RARIZ_SUBGRUPO as one string: GRUPO/SUBGRUPO/DESCRICAO/TCE/DESDOBRA per row, '|'
    // between rows, ordered by key. Nulls become empty, so no row drops out. The user's new row
    // reads "0010/05/Emendas/N/S". Comparing a before and after snapshot shows any write.
    QString subgroups()
    {
        return scope->value(
            "SELECT LIST(GRUPO || '/' || SUBGRUPO || '/' || COALESCE(DESCRICAO, '') || '/' || "
            "COALESCE(TCE, '') || '/' || COALESCE(DESDOBRA, ''), '|') FROM (SELECT * FROM "
            "RARIZ_SUBGRUPO ORDER BY GRUPO, SUBGRUPO)");
    }
    // Whole RARIZ_VINCULO as one string. Each row is the joined code GRUPO||SUBGRUPO||DESDOBRO,
    // then year (0 when null), sphere, purpose, TCE and VINCULO_TCE. A new user link reads
    // "001002003/0/03 - Municipal//N/001002003".
    QString links()
    {
        return scope->value(
            "SELECT LIST(GRUPO || SUBGRUPO || DESDOBRO || '/' || COALESCE(ANO, 0) || '/' || COALESCE(TIPO, "
            "'') "
            "|| '/' || COALESCE(FINALIDADE, '') || '/' || COALESCE(TCE, '') || '/' || COALESCE(VINCULO_TCE, "
            "''), "
            "'|') FROM (SELECT * FROM RARIZ_VINCULO ORDER BY GRUPO, SUBGRUPO, DESDOBRO, ANO)");
    }

private slots:
    // Installs the program's exception handler once for all tests. Its boxes are the second box
    // expected after a refused post.
    void initTestCase() { shell::InstalaTrataExcecao(); }
    void init()
    {
        scope = std::make_unique<codefixture::Scope>();
        // The scope reports through ok whether the fixture database could be set up. If not, its
        // error is shown and the test stops.
        QVERIFY2(scope->ok, qPrintable(scope->suite.error()));
        // kMore holds several ';'-separated statements and is run as one script. It is plain
        // ASCII, so Latin-1 reads it unchanged.
        scope->suite.sql(QString::fromLatin1(kMore));
    }
    void cleanup()
    {
        // Every window must end each transaction it began. A refusal that left one open fails
        // here, after the test body.
        QVERIFY(!shell::DM->Conexao.inTransaction());
        scope.reset();
    }

    // ---- subgroups

    void subgroupWindowListsTheSubgroups()
    {
        auto w = shown<TFrmCadSubGrupo>();
        QVERIFY(w);
        QCOMPARE(w->PnTitulo->caption(), QStringLiteral("   Cadastro de SubGrupo"));
        QCOMPARE(w->windowTitle(), QStringLiteral("RAR/IZ (Vrs. ") + shell::VersaoExe() + ")");
        QCOMPARE(titles(*w), (QStringList { "Grupo", "SubGrupo", "Descrição", "Desdobra" }));
        // Subgroups are listed in key order: "00" comes from the fixture, the other three from
        // kMore. Column 3 is DESDOBRA.
        QCOMPARE(column(*w, 1), (QStringList { "00", "01", "02", "XX" }));
        QCOMPARE(column(*w, 3), (QStringList { "S", "N", "S", "S" }));
        QVERIFY(!editMode(*w));
        // The lookup button opens only in edit mode. newSubgroupIsTheUsers sees it enabled after
        // BtnIncluir.
        QVERIFY(!w->SpeedButton1->isEnabled());
        QVERIFY(w->BtnIncluir->isVisible() && w->BtnAlterar->isVisible() && w->BtnExcluir->isVisible());
    }

    // Both the alter and the delete of the court's subgroup, the row current when the window
    // opens, are refused, each with its own text.
    void courtSubgroupIsProtected_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("alter") << "BtnAlterar"
                               << "Desdobro não pode ser alterado, pois foi definido pelo RAR/IZ!!!";
        QTest::newRow("delete") << "BtnExcluir"
                                << "Exclusão não permitida!!!\rSubGrupo definido pelo TCE!!!";
    }
    void courtSubgroupIsProtected()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        const QString before = subgroups();
        auto w = shown<TFrmCadSubGrupo>();
        QVERIFY(w);
        // Yes is made the answer, so a delete question, if one were asked, would let the delete
        // through. A single box proves the refusal comes first.
        scope->boxes.answer(platform::BtnYes);
        click(w->findChild<QAbstractButton*>(button));
        // Refused before the delete question is asked.
        QCOMPARE(boxes(), QStringList { message });
        checkBox(0, "Erro", MsgIcon::Warning);
        QVERIFY(!editMode(*w));
        QCOMPARE(subgroups(), before);
    }

    void newSubgroupIsTheUsers()
    {
        auto w = shown<TFrmCadSubGrupo>();
        QVERIFY(w);
        click(w->BtnIncluir);
        QCOMPARE(QApplication::focusWidget(), w->DBEdit1);
        QVERIFY(w->SpeedButton1->isEnabled());
        // The lookup stub answers the next lookup by choosing its first row.
        codefixture::whenLookupShows(codefixture::pickRow(0)); // group 0010
        click(w->SpeedButton1);
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("0010"));
        QTest::keyClicks(w->DBEdit2, "05");
        QTest::keyClicks(w->DBEdit4, "Emendas");
        click(w->BtnOk);
        QCOMPARE(boxes(), QStringList());
        QVERIFY(!editMode(*w));
        // TCE 'N' marks the row as the user's. DESDOBRA 'S' was set by the window, since nothing
        // was typed for it.
        QVERIFY(subgroups().contains("0010/05/Emendas/N/S"));
        // The grid is refreshed after the post, and the new row 05 appears last.
        QCOMPARE(column(*w, 3).last(), QStringLiteral("S"));
    }

    void groupThatMayNotBeBrokenDownIsRefused()
    {
        auto w = shown<TFrmCadSubGrupo>();
        QVERIFY(w);
        click(w->BtnIncluir);
        // Picking a group whose DESDOBRA is "N" is refused at the pick, before any save. Neither
        // the edit nor the dataset field takes the group.
        codefixture::whenLookupShows(codefixture::pickRow(1)); // group 0020, DESDOBRA "N"
        click(w->SpeedButton1);
        QCOMPARE(boxes(), QStringList { "Não é permitido criar Subgrupo para este Grupo!!!" });
        checkBox(0, "Atenção", MsgIcon::Warning);
        QCOMPARE(w->DBEdit1->text(), QString());
        QCOMPARE(w->CdsSubGrupo.fieldByName("GRUPO").asString(), QString());
    }

    void subgroupChecks_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("subgrupo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The subgroup row types a lone space, which still counts as empty. The last row has two
        // empty fields, and only the first in order is reported, with focus on its edit.
        QTest::newRow("grupo") << ""
                               << "05"
                               << "x"
                               << "Campo \"Grupo\" não pode ser vazio!!!"
                               << "DBEdit1";
        QTest::newRow("subgrupo") << "0010"
                                  << " "
                                  << "x"
                                  << "Campo \"SubGrupo\" não pode ser vazio!!!"
                                  << "DBEdit2";
        QTest::newRow("descricao") << "0010"
                                   << "05"
                                   << ""
                                   << "Campo \"Descrição\" não pode ser vazio!!!"
                                   << "DBEdit4";
        QTest::newRow("first and third") << ""
                                         << "05"
                                         << ""
                                         << "Campo \"Grupo\" não pode ser vazio!!!"
                                         << "DBEdit1";
    }
    void subgroupChecks()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, subgrupo);
        QFETCH(QString, descricao);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto w = shown<TFrmCadSubGrupo>();
        QVERIFY(w);
        click(w->BtnIncluir);
        QTest::keyClicks(w->DBEdit1, grupo);
        QTest::keyClicks(w->DBEdit2, subgrupo);
        QTest::keyClicks(w->DBEdit4, descricao);
        click(w->BtnOk);
        QCOMPARE(boxes(), QStringList { message });
        checkBox(0, "Atenção", MsgIcon::Warning);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // The record stays in insert mode so the user can fill the field and confirm again.
        QVERIFY(editMode(*w));
    }

    void subgroupRefusedByTheDatabase_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("subgrupo");
        QTest::addColumn<QString>("firstBox");
        QTest::addColumn<QString>("constraint");
        // 0010/00 already exists, so the post breaks the primary key. Group 0030 is in no row, so
        // the subgroup's foreign key refuses it. The FK name is expected right after a line break
        // in the engine's text.
        QTest::newRow("duplicate key") << "0010"
                                       << "00" << kPkBox << "\"PK_RARIZ_SUBGRUPO\"";
        QTest::newRow("unknown group") << "0030"
                                       << "01" << kFkBox << "\nFK_RARIZ_SUBGRUPO_GRUPO\"";
    }
    void subgroupRefusedByTheDatabase()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, subgrupo);
        QFETCH(QString, firstBox);
        QFETCH(QString, constraint);
        const QString before = subgroups();
        auto w = shown<TFrmCadSubGrupo>();
        QVERIFY(w);
        click(w->BtnIncluir);
        QTest::keyClicks(w->DBEdit1, grupo);
        QTest::keyClicks(w->DBEdit2, subgrupo);
        QTest::keyClicks(w->DBEdit4, "Nova");
        click(w->BtnOk);
        // Two boxes are shown: the translator's explanation, then the window's own save failure,
        // both with the Error icon.
        QCOMPARE(boxes().size(), 2);
        QVERIFY2(boxes()[0].startsWith(firstBox) && boxes()[0].contains(constraint), qPrintable(boxes()[0]));
        checkBox(0, "Erro", MsgIcon::Error);
        QCOMPARE(boxes()[1], QStringLiteral("Erro ao Gravar o Registro!!!"));
        checkBox(1, "Erro", MsgIcon::Error);
        // The refused insert is rolled back, leaving the table as it was. cleanup checks that the
        // transaction ended.
        QCOMPARE(subgroups(), before);
        QVERIFY(editMode(*w));
    }

    void subgroupWithLinksIsNotDeleted()
    {
        const QString before = subgroups();
        auto w = shown<TFrmCadSubGrupo>();
        QVERIFY(w);
        // Record numbers count from 1. In the order 00, 01, 02, XX, number 3 is 0010/02.
        w->CdsSubGrupo.setRecNo(3); // 0010/02, the user's, with a link
        scope->boxes.answer(platform::BtnYes);
        click(w->BtnExcluir);
        // The user's row passes the court check, so the question comes first. Then the link's
        // foreign key refuses the delete, and the window adds its delete failure. The grid keeps
        // all four rows.
        QCOMPARE(boxes(),
            (QStringList { "Deseja realmente excluir o Registro?", kFkBox + "\nFK_RARIZ_VINCULO_SUBGRUPO\"",
                "Erro ao Excluir o Registro!!!" }));
        QCOMPARE(subgroups(), before);
        QCOMPARE(w->DBGrid1->model()->rowCount(), 4);
    }

    void usersSubgroupIsChangedAndDeleted()
    {
        // Removes the link on 02 so that the delete below meets no foreign key.
        scope->suite.sql("DELETE FROM RARIZ_VINCULO WHERE SUBGRUPO = '02'");
        auto w = shown<TFrmCadSubGrupo>();
        QVERIFY(w);
        w->CdsSubGrupo.setRecNo(3);
        click(w->BtnAlterar);
        QVERIFY(editMode(*w));
        QCOMPARE(QApplication::focusWidget(), w->DBEdit1);
        // Selects the text so the typed description replaces the old one instead of being appended
        // to it.
        w->DBEdit4->selectAll();
        QTest::keyClicks(w->DBEdit4, "Convenios");
        click(w->BtnOk);
        QCOMPARE(boxes(), QStringList());
        QVERIFY(subgroups().contains("0010/02/Convenios/N/S"));
        scope->boxes.answer(platform::BtnYes);
        click(w->BtnExcluir);
        QCOMPARE(boxes(), QStringList { "Deseja realmente excluir o Registro?" });
        // No row left with the prefix "0010/02/" means the delete was committed.
        QVERIFY(!subgroups().contains("0010/02/"));
    }

    // A refused post is explained by the translator, then by the program's handler.
    void refusedPostGoesThroughTheTranslator()
    {
        auto w = shown<TFrmCadSubGrupo>();
        QVERIFY(w);
        click(w->BtnIncluir);
        QTest::keyClicks(w->DBEdit1, "0010");
        QTest::keyClicks(w->DBEdit2, "06");
        QTest::keyClicks(w->DBEdit4, "x");
        // The field is cleared after typing, so the row holds a null the edit does not show. The
        // window's own empty checks raise no box; the dataset's post refuses it instead. That
        // gives the translator's box, then the handler's box naming the field.
        w->CdsSubGrupo.fieldByName("SUBGRUPO").clear();
        click(w->BtnOk);
        QCOMPARE(boxes(), (QStringList { kObrigatorio, "O Campo 'SUBGRUPO' deve ser preenchido!!" }));
        QVERIFY(editMode(*w));
    }

    // ---- links

    void linkWindowListsEveryYear()
    {
        auto w = shown<TFrmCadVinculo>();
        QVERIFY(w);
        QCOMPARE(w->PnTitulo->caption(), QStringLiteral("   Cadastro de Vínculos do RAR/IZ"));
        QCOMPARE(titles(*w), (QStringList { "Vínculo", "Descrição" }));
        // A code is GRUPO+SUBGRUPO+DESDOBRO. The repeated 001000000 is one court link held for two
        // years. 001002001 is the user's link from kMore.
        QCOMPARE(column(*w, 0), (QStringList { "001000000", "001000000", "001000XXX", "001002001" }));
        // The sphere list holds three fixed entries. It is not editable, so only these can be
        // stored in TIPO.
        QCOMPARE(w->DBComboBox1->count(), 3);
        QCOMPARE(w->DBComboBox1->itemText(2), QStringLiteral("03 - Municipal"));
        QVERIFY(!w->DBComboBox1->isEditable());
    }

    // Of a court link only the sphere and the purpose open, and only the row chosen
    // changes, not its copy of another year.
    void courtLinkOpensOnlySphereAndPurpose()
    {
        const QString before = links();
        auto w = shown<TFrmCadVinculo>();
        QVERIFY(w);
        // Year of the row current on opening, kept to tell it apart from its copy of the other
        // year.
        const QString year = w->CdsVinculo.fieldByName("ANO").asString();
        click(w->BtnAlterar);
        // The box only warns: the alter goes on, in edit mode, with the code and description
        // inputs closed.
        QCOMPARE(boxes(),
            QStringList {
                "Vínculo definido pelo RAR/IZ!!!\rSó poderá ser alterado o Tipo e a Finalidade!!!" });
        checkBox(0, "Erro", MsgIcon::Warning);
        QVERIFY(editMode(*w));
        for (QWidget* closed : std::initializer_list<QWidget*> {
                 w->DBEdit1, w->DBEdit2, w->DBEdit3, w->DBEdit4, w->SpeedButton1 })
            QVERIFY2(!closed->isEnabled(), qPrintable(closed->objectName()));
        QVERIFY(w->DBComboBox1->isEnabled() && w->DBEdit5->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w->DBComboBox1);
        chooseSphere(*w, 1);
        QTest::keyClicks(w->DBEdit5, "Livre aplicacao");
        click(w->BtnOk);
        QCOMPARE(boxes().size(), 1);
        QVERIFY(!editMode(*w));
        // The fixture holds 001000000 for 2014 and 2015, so the other year follows from the
        // current one.
        const QString other = year == "2014" ? "2015" : "2014";
        // With year 2014 the changed row reads "001000000/2014/02 - Estadual/Livre
        // aplicacao/S/001000000", while the 2015 row keeps an empty sphere and purpose.
        QVERIFY2(links().contains("001000000/" + year + "/02 - Estadual/Livre aplicacao/S/001000000"),
            qPrintable(links()));
        QVERIFY2(links().contains("001000000/" + other + "///S/001000000"), qPrintable(links()));
        QCOMPARE(links().count("Estadual"), 1);
        Q_UNUSED(before);
        // The next alter of another row opens every input again.
        scope->boxes.clear();
        w->CdsVinculo.setRecNo(4);
        click(w->BtnAlterar);
        QCOMPARE(boxes(), QStringList());
        QVERIFY(w->DBEdit1->isEnabled() && w->SpeedButton1->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w->DBEdit4);
        click(w->BtnCancel);
    }

    void courtLinkIsNotDeleted()
    {
        const QString before = links();
        auto w = shown<TFrmCadVinculo>();
        QVERIFY(w);
        scope->boxes.answer(platform::BtnYes);
        click(w->BtnExcluir);
        // The delete is refused before the question, even with Yes prepared as the answer.
        QCOMPARE(boxes(), QStringList { "Exclusão não permitida!!!\rVínculo definido pelo TCE!!!" });
        checkBox(0, "Erro", MsgIcon::Warning);
        QCOMPARE(links(), before);
    }

    void newLinkShowsItsCodeOnceSaved()
    {
        auto w = shown<TFrmCadVinculo>();
        QVERIFY(w);
        click(w->BtnIncluir);
        QCOMPARE(QApplication::focusWidget(), w->DBEdit1);
        // Lookup row 2 is taken here as subgroup 0010/02, whose DESDOBRA is 'S' and whose TCE is
        // 'N'.
        codefixture::whenLookupShows(codefixture::pickRow(2)); // 0010/02, the user's
        click(w->SpeedButton1);
        QCOMPARE(w->DBEdit1->text() + w->DBEdit2->text(), QStringLiteral("001002"));
        QTest::keyClicks(w->DBEdit3, "003");
        QTest::keyClicks(w->DBEdit4, "Emenda parlamentar");
        chooseSphere(*w, 2);
        click(w->BtnOk); // the purpose may stay empty
        QCOMPARE(boxes(), QStringList());
        QVERIFY(!editMode(*w));
        // On save the window sets VINCULO_TCE to the link's own code and TCE to 'N'. The year
        // stays null, shown as 0.
        QVERIFY2(links().contains("001002003/0/03 - Municipal//N/001002003"), qPrintable(links()));
        QCOMPARE(w->CdsVinculo.fieldByName("VINCULO_TCE").asString(), QStringLiteral("001002003"));
        QCOMPARE(column(*w, 0).last(), QStringLiteral("001002003"));
        // The grid's current row follows the new record, row index 4 of five, the last.
        QCOMPARE(w->DBGrid1->currentIndex().row(), 4);
    }

    // A long description saved in the window leaves the window as wide as it opened: the
    // grid scrolls sideways instead.
    void windowKeepsItsSize()
    {
        auto w = shown<TFrmCadVinculo>();
        QVERIFY(w);
        // Lets pending layout and resize events run, so the size recorded is the settled one.
        QCoreApplication::processEvents();
        const QSize opened = w->size();
        click(w->BtnIncluir);
        codefixture::whenLookupShows(codefixture::pickRow(2)); // 0010/02, the user's
        click(w->SpeedButton1);
        QTest::keyClicks(w->DBEdit3, "004");
        QTest::keyClicks(w->DBEdit4, QString(150, QLatin1Char('D')));
        chooseSphere(*w, 2);
        click(w->BtnOk);
        QCOMPARE(boxes(), QStringList());
        QVERIFY(!editMode(*w));
        QCOMPARE(column(*w, 1).last(), QString(150, QLatin1Char('D')));
        QCoreApplication::processEvents();
        QCOMPARE(w->size(), opened);
        // A scroll range above zero shows the columns grew wider than the viewport instead of the
        // window growing.
        QVERIFY(w->DBGrid1->horizontalScrollBar()->maximum() > 0);
    }

    void subgroupPicksRefused_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("message");
        // Row 1 of the lookup is a subgroup that may not be broken down. Row 3 is the catch-all
        // XX, which is refused with advice to create a subgroup.
        QTest::newRow("not to be broken down") << 1 << "Não é Permitido Desdobrar este Grupo/Subgrupo!!!";
        QTest::newRow("catch-all subgroup")
            << 3 << "SubGrupo não Permitido!!!\rCrie um novo Subgrupo para o Grupo selecionado!!!";
    }
    void subgroupPicksRefused()
    {
        QFETCH(int, row);
        QFETCH(QString, message);
        auto w = shown<TFrmCadVinculo>();
        QVERIFY(w);
        click(w->BtnIncluir);
        codefixture::whenLookupShows(codefixture::pickRow(row));
        click(w->SpeedButton1);
        QCOMPARE(boxes(), QStringList { message });
        checkBox(0, "Atenção", MsgIcon::Warning);
        QCOMPARE(w->DBEdit1->text() + w->DBEdit2->text(), QString());
        QCOMPARE(w->CdsVinculo.fieldByName("SUBGRUPO").asString(), QString());
    }

    void linkChecks_data()
    {
        // sphere false leaves TIPO unchosen. Its check comes only after the four text fields pass.
        QTest::addColumn<QStringList>("texts"); // Grupo, SubGrupo, Desdobro, Descrição
        QTest::addColumn<bool>("sphere");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("grupo") << QStringList { "", "02", "004", "x" } << true
                               << "Campo \"Grupo\" não pode ser vazio!!!"
                               << "DBEdit1";
        QTest::newRow("subgrupo") << QStringList { "0010", "", "004", "x" } << true
                                  << "Campo \"SubGrupo\" não pode ser vazio!!!"
                                  << "DBEdit2";
        // A lone space in the DESDOBRO edit counts as empty.
        QTest::newRow("desdobro") << QStringList { "0010", "02", " ", "x" } << true
                                  << "Campo \"Desdobro\" não pode ser vazio!!!"
                                  << "DBEdit3";
        QTest::newRow("descricao") << QStringList { "0010", "02", "004", "" } << true
                                   << "Campo \"Descrição\" não pode ser vazio!!!"
                                   << "DBEdit4";
        QTest::newRow("tipo after the four")
            << QStringList { "0010", "02", "004", "x" } << false << "Campo \"Tipo\" não pode ser vazio!!!"
            << "DBComboBox1";
    }
    void linkChecks()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, sphere);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const QString before = links();
        auto w = shown<TFrmCadVinculo>();
        QVERIFY(w);
        click(w->BtnIncluir);
        QTest::keyClicks(w->DBEdit1, texts[0]);
        QTest::keyClicks(w->DBEdit2, texts[1]);
        QTest::keyClicks(w->DBEdit3, texts[2]);
        QTest::keyClicks(w->DBEdit4, texts[3]);
        if (sphere)
            chooseSphere(*w, 0);
        click(w->BtnOk);
        QCOMPARE(boxes(), QStringList { message });
        checkBox(0, "Atenção", MsgIcon::Warning);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(editMode(*w));
        // Nothing is written: the refusal happens before any post.
        QCOMPARE(links(), before);
    }

    void linkRefusedByTheDatabase_data()
    {
        QTest::addColumn<QString>("subgrupo");
        QTest::addColumn<QString>("desdobro");
        QTest::addColumn<QString>("firstBox");
        QTest::addColumn<QString>("constraint");
        // 0010/02/001 exists already, but the link table's duplicate is caught by its unique
        // constraint, under kProblemas. Subgroup 07 exists in no row, so its foreign key refuses
        // it.
        QTest::newRow("duplicate key") << "02"
                                       << "001" << kProblemas << "\"UNQ_RARIZ_VINCULO\"";
        QTest::newRow("unknown subgroup") << "07"
                                          << "001" << kFkBox << "\nFK_RARIZ_VINCULO_SUBGRUPO\"";
    }
    void linkRefusedByTheDatabase()
    {
        QFETCH(QString, subgrupo);
        QFETCH(QString, desdobro);
        QFETCH(QString, firstBox);
        QFETCH(QString, constraint);
        const QString before = links();
        auto w = shown<TFrmCadVinculo>();
        QVERIFY(w);
        click(w->BtnIncluir);
        QTest::keyClicks(w->DBEdit1, "0010");
        QTest::keyClicks(w->DBEdit2, subgrupo);
        QTest::keyClicks(w->DBEdit3, desdobro);
        QTest::keyClicks(w->DBEdit4, "Outro");
        chooseSphere(*w, 0);
        click(w->BtnOk);
        QCOMPARE(boxes().size(), 2);
        QVERIFY2(boxes()[0].startsWith(firstBox) && boxes()[0].contains(constraint), qPrintable(boxes()[0]));
        checkBox(0, "Erro", MsgIcon::Error);
        QCOMPARE(boxes()[1], QStringLiteral("Erro ao Gravar o Registro!!!S"));
        checkBox(1, "Erro", MsgIcon::Error);
        QCOMPARE(links(), before);
        QVERIFY(editMode(*w));
    }

    void usersLinkIsDeleted()
    {
        auto w = shown<TFrmCadVinculo>();
        QVERIFY(w);
        // Record 4 is the user's link 001002001. After the delete the grid holds three rows.
        w->CdsVinculo.setRecNo(4);
        scope->boxes.answer(platform::BtnYes);
        click(w->BtnExcluir);
        QCOMPARE(boxes(), QStringList { "Deseja realmente excluir o Registro?" });
        QVERIFY(!links().contains("001002001"));
        QCOMPARE(w->DBGrid1->model()->rowCount(), 3);
    }

    // After a delete the description of the row now current reads from its start, as every
    // row's does, however long it is.
    void descriptionShowsItsStartAfterADelete()
    {
        // The text is wider than the edit, and its column is wider than the grid's viewport, so
        // any cut-off start would show.
        const QString longText
            = QStringLiteral("Transferências de convênios da União para programas de saúde "
                             "da família e de vigilância em saúde, fundo a fundo, com "
                             "contrapartida do município");
        // The text holds no quote, so arg can place it inside the SQL literal as it stands.
        scope->suite.sql(
            QStringLiteral("INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TIPO, "
                           "TCE) VALUES ('0010', '02', '002', '%1', '03 - Municipal', 'N')")
                .arg(longText));
        auto w = shown<TFrmCadVinculo>();
        QVERIFY(w);
        // Record 4 is 001002001. Its delete makes the long row 001002002, which follows it,
        // current.
        w->CdsVinculo.setRecNo(4);
        scope->boxes.answer(platform::BtnYes);
        click(w->BtnExcluir);
        QCOMPARE(w->DBGrid1->model()->rowCount(), 4);
        QCOMPARE(w->DBEdit4->text(), longText);
        QVERIFY(!w->DBEdit4->isEnabled());
        // Cursor 0 keeps the edit's view at the start of the text, not at its end.
        QCOMPARE(w->DBEdit4->cursorPosition(), 0);
        // The edit holds a part of the text only, its first words.
        QVERIFY(QFontMetrics(w->DBEdit4->font()).horizontalAdvance(longText) > w->DBEdit4->width());
        // So does the grid, wherever the user goes in it: its start is never cut off.
        platform::DBGrid* grid = w->DBGrid1;
        // The description is the last grid column.
        const int descricao = grid->model()->columnCount() - 1;
        QVERIFY(grid->columnWidth(descricao) > grid->viewport()->width());
        grid->setFocus();
        const int longRow = grid->currentIndex().row();
        // Clicks the row above the long one, then moves down with the key. The grid must not
        // scroll the long cell so far that its left edge leaves the viewport.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
            grid->visualRect(grid->model()->index(longRow - 1, descricao)).center());
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentIndex(), grid->model()->index(longRow, descricao));
        QVERIFY2(grid->columnViewportPosition(descricao) >= 0, "the long text is shown without its start");
    }

    void keysMoveOverTheLookupButton_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        // The focus order skips SpeedButton1, which lies between DBEdit2 and DBEdit3. Enter works
        // as Tab, and the arrow keys move to the next or previous input.
        QTest::newRow("enter past the button") << "DBEdit2" << int(Qt::Key_Return) << "DBEdit3";
        QTest::newRow("up past the button") << "DBEdit3" << int(Qt::Key_Up) << "DBEdit2";
        QTest::newRow("down to the sphere") << "DBEdit4" << int(Qt::Key_Down) << "DBComboBox1";
        QTest::newRow("sphere to purpose") << "DBComboBox1" << int(Qt::Key_Return) << "DBEdit5";
    }
    void keysMoveOverTheLookupButton()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        auto w = shown<TFrmCadVinculo>();
        QVERIFY(w);
        // Key focus needs an active window, so the test waits for activation, not only exposure.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        click(w->BtnIncluir);
        auto* start = w->findChild<QWidget*>(from);
        start->setFocus();
        QTest::keyClick(start, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        // Cancel ends the insert begun above, so no transaction is left open.
        click(w->BtnCancel);
    }

    void mainWindowButtonOpensTheLinkWindow()
    {
        shell::TFrmPrincipalColvane main({ QStringLiteral("Colvane") });
        bool opened = false;
        // The hook runs when the link window shows, checks its rows, and closes it with BtnSair,
        // so that the main window's button click can return.
        codefixture::whenShown<TFrmCadVinculo>([&](TFrmCadVinculo* w) {
            opened = true;
            QCOMPARE(w->DBGrid1->model()->rowCount(), 4);
            click(w->BtnSair);
        });
        main.button(QStringLiteral("SpeedButton6"))->click();
        QVERIFY(opened);
        // No modal window may remain open once the link window is closed.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

COLVANE_TEST_MAIN(TestLinkWindows)
#include "tst_linkwindows.moc"
