/*
 * Drives the publication declarations window through its buttons, keys and mouse, and checks what
 * ends up in the RARIZ_PUBL table, in the grid and in the message boxes. Each test gets a fresh
 * suite, data module and scripted dialogs from init(), seeds rows where it needs them, then calls
 * open() to build and show the form. The form must be created after the seeding so that its
 * dataset loads those rows. The file-local tableRows() reads the table straight through the data
 * module's connection, so the checks see what was committed rather than what the form holds.
 */
#include "TestSupport.h"

#include "Application.h"
#include "ClientDataSet.h"
#include "DataControls.h"
#include "DataModule.h"
#include "DataSetTableModel.h"
#include "Funcoes.h"
#include "Publicacao.h"
#include "ScriptedDialogs.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using maintenance::TFrmPublicacao;
using platform::MsgIcon;

namespace
{

// Three declarations of two years, stored out of their listing order.
const char* kRows = "INSERT INTO RARIZ_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO) "
                    "VALUES ('RGF', '3', '2014', 'Diario Oficial', '2014-07-30', 'texto rgf');"
                    "INSERT INTO RARIZ_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA) "
                    "VALUES ('RREO', '3', '2014', 'Mural', '2014-07-29');"
                    "INSERT INTO RARIZ_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA) "
                    "VALUES ('RGF', '6', '2013', 'Jornal', '2014-01-30')";

// Every row of the table as "TIPO|BIMESTRE|EXERCICIO|LOCAL|DATA|TEXTO", sorted.
QStringList tableRows()
{
    // Rows are read straight from the table, not through the form's dataset, so a check shows what
    // was actually written to the table.
    QSqlQuery q
        = shell::DM->Conexao.query("SELECT TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO FROM RARIZ_PUBL");
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i) {
            const QVariant v = q.value(i);
            // A null is written as "<null>" so it differs from an empty text. Column 4, DATA, goes
            // to ISO form, so 30/07/2014 becomes "2014-07-30". Other cells are trimmed, so a value
            // that comes back padded with blanks compares by its content.
            cells << (v.isNull() ? QStringLiteral("<null>")
                    : i == 4     ? v.toDate().toString(Qt::ISODate)
                                 : v.toString().trimmed());
        }
        rows << cells.join('|');
    }
    // Sorting makes a comparison independent of the order in which the database returns rows.
    rows.sort();
    return rows;
}

} // namespace

// The publication declarations window and the record-editing behaviour it shares.
class TestPublicacao : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempSuite> m_suite;
    // Holds the data module for the length of one test. cleanup() resets it before the suite.
    std::unique_ptr<testsupport::DataModuleScope> m_dm;
    // Records every message box the form shows (texts(), shown) and gives the scripted reply set
    // with answer().
    std::unique_ptr<ScriptedDialogs> m_boxes;
    // The window under test. It is rebuilt by open() in each test and destroyed first in
    // cleanup().
    std::unique_ptr<TFrmPublicacao> m_form;

    void open(bool withRows = true)
    {
        // The seed rows are written before the form is built, so the form's dataset loads them
        // when it opens.
        if (withRows)
            m_suite->sql(kRows);
        // One test opens the connection itself to run a parameterised insert, so it is opened here
        // only if still closed.
        if (!shell::DM->Conexao.isOpen())
            shell::DM->Conexao.open();
        m_form = std::make_unique<TFrmPublicacao>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        // Messages raised while the form was opening are dropped, so later checks see only what
        // the test's own actions cause.
        m_boxes->clear();
    }

    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Fills the editors of a row being inserted or altered.
    void type(
        const QString& tipo, const QString& bim, const QString& ano, const QDate& data, const QString& local)
    {
        // The user's choice of an item, or none.
        m_form->DBComboBox1->setCurrentIndex(m_form->DBComboBox1->findText(tipo));
        // setCurrentIndex alone does not send the signal a real user choice sends, so it is
        // emitted by hand. An empty tipo is meant to leave no item chosen, so no signal is sent
        // for it.
        if (!tipo.isEmpty())
            emit m_form->DBComboBox1->textActivated(tipo);
        // Each editor is cleared before typing so the keys replace the current row's value instead
        // of adding to it.
        m_form->DBEdit1->clear();
        QTest::keyClicks(m_form->DBEdit1, bim);
        m_form->DBEdit2->clear();
        QTest::keyClicks(m_form->DBEdit2, ano);
        // An invalid date leaves the date editor as it was, which lets a test confirm with the
        // date missing.
        if (data.isValid())
            m_form->DBDateEdit1->setDate(data);
        m_form->DBEdit3->clear();
        QTest::keyClicks(m_form->DBEdit3, local);
    }

    // Edit mode is judged by the confirm button, which the tests expect to be enabled only while a
    // row is inserted or altered.
    bool editMode() const { return m_form->BtnOk->isEnabled(); }

    // Puts the focus into the date editor as the user does: "tab" from the year, "backtab"
    // from the place (which selects the date's year), "click" inside its day.
    void enterDate(const QString& how)
    {
        platform::DBDateEdit* date = m_form->DBDateEdit1;
        if (how == QLatin1String("tab")) {
            m_form->DBEdit2->setFocus(Qt::TabFocusReason);
            QTest::keyClick(m_form->DBEdit2, Qt::Key_Tab);
        } else if (how == QLatin1String("backtab")) {
            m_form->DBEdit3->setFocus(Qt::TabFocusReason);
            QTest::keyClick(m_form->DBEdit3, Qt::Key_Backtab);
        } else {
            // The cursor is moved past the first character so its rectangle lies inside the day
            // section. It is put back to 0 so that the click itself places the cursor.
            auto* line = date->findChild<QLineEdit*>();
            line->setCursorPosition(1);
            const QPoint day = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            line->setCursorPosition(0);
            QTest::mouseClick(line, Qt::LeftButton, {}, day);
        }
        // Without the focus in the date editor, the keys typed next would go to another widget and
        // the test would check nothing.
        QVERIFY(date->hasFocus());
    }

    // Types into the focused date editor, key by key.
    void typeDate(const QString& keys)
    {
        // Each character is sent as its own key press, so the editor sees the digits one at a time
        // as from a keyboard.
        for (const QChar c : keys)
            QTest::keyClick(m_form->DBDateEdit1, c.toLatin1());
    }

    // Presses "&Confirmar" with the mouse, or by its mnemonic from the date editor.
    void confirm(const QString& how)
    {
        if (how == QLatin1String("mnemonic")) {
            // Alt+C is sent while the date editor holds the focus, so the confirm happens without
            // a click that would first move the focus off the date.
            QTest::keyClick(m_form->DBDateEdit1, Qt::Key_C, Qt::AltModifier);
            // The button is pressed a moment after its mnemonic.
            QTest::qWait(300);
        } else {
            click(m_form->BtnOk);
        }
    }

private slots:
    void init()
    {
        // QVERIFY2 stops the test with the suite's own error text if the temporary database could
        // not be set up.
        m_suite = std::make_unique<testsupport::TempSuite>(2014);
        QVERIFY2(m_suite->isValid(), qPrintable(m_suite->error()));
        m_dm = std::make_unique<testsupport::DataModuleScope>();
        m_boxes = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        // The form is destroyed first, while the connection and data module it uses still exist.
        // The rest goes in the reverse order of creation.
        m_form.reset();
        // A transaction left open by a failed test is rolled back so it cannot reach the next
        // test.
        if (shell::DM->Conexao.inTransaction())
            shell::DM->Conexao.rollback();
        m_boxes.reset();
        m_dm.reset();
        m_suite.reset();
    }

    void showListsByYearBimesterAndRreoFirst()
    {
        // The seed rows are inserted as 2014 RGF, 2014 RREO, 2013 RGF. The expected listing is by
        // year, then bimester, with RREO before RGF of the same bimester.
        open();
        // The title carries the running executable's version.
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RAR/IZ (Vrs. ") + shell::VersaoExe() + ")");
        auto* model = m_form->DBGrid1->dataModel();
        QCOMPARE(model->rowCount(), 3);
        QStringList order;
        for (int r = 0; r < 3; ++r)
            order << model->value(r, "EXERCICIO").toString() + "/"
                    + model->value(r, "BIMESTRE").toString().trimmed() + "/"
                    + model->value(r, "TIPO").toString();
        QCOMPARE(order, QStringList({ "2013/6/RGF", "2014/3/RREO", "2014/3/RGF" }));
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c)
            titles << model->headerData(c, Qt::Horizontal).toString();
        // Five columns are listed. TEXTO is not among them and is reached only through the text
        // panel.
        QCOMPARE(titles, QStringList({ "Tipo", "Bim.", "Exerc.", "Dt. Publ.", "Local" }));
        // Browse mode, with the text buttons locked.
        QVERIFY(!editMode());
        QVERIFY(!m_form->btntexto->isEnabled());
        QVERIFY(m_form->BtnIncluir->isEnabled());
        // The grid itself never edits. Changes go through the editors and the Incluir and Alterar
        // buttons.
        QCOMPARE(m_form->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void insertWritesTheRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // A text with a line break is expected back unchanged. An empty memo is expected to store
        // NULL, not an empty string.
        QTest::newRow("with text") << "Publicado em 30/07\nno mural"
                                   << "Publicado em 30/07\nno mural";
        QTest::newRow("without text") << ""
                                      << "<null>";
    }
    void insertWritesTheRow()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        open(false);
        click(m_form->BtnIncluir);
        QVERIFY(editMode());
        // Inserting puts the focus on the type combo, the first editor.
        QCOMPARE(QApplication::focusWidget(), m_form->DBComboBox1);
        type("RGF", "3", "2014", QDate(2014, 7, 30), "Diario Oficial");
        // The text button unlocks only in edit mode.
        QVERIFY(m_form->btntexto->isEnabled());
        click(m_form->btntexto);
        QVERIFY(m_form->pntexto->isVisible());
        QVERIFY(!m_form->DBMemo1->isReadOnly());
        m_form->DBMemo1->insertPlainText(text);
        click(m_form->btnpntexto);
        QVERIFY(!m_form->pntexto->isVisible());
        click(m_form->BtnOk);
        // The joined texts are empty only when no message box was shown.
        QCOMPARE(m_boxes->texts().join(""), QString());
        QCOMPARE(tableRows(), QStringList({ "RGF|3|2014|Diario Oficial|2014-07-30|" + stored }));
        // A successful save must not leave a transaction open.
        QVERIFY(!shell::DM->Conexao.inTransaction());
        QVERIFY(!editMode());
        QVERIFY(!m_form->btntexto->isEnabled());
        QCOMPARE(m_form->DBGrid1->dataModel()->rowCount(), 1);
    }

    void emptyEditorStopsTheConfirm_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("bim");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<bool>("data");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each row leaves one editor empty and names the warning and the editor that should get
        // the focus.
        QTest::newRow("tipo") << ""
                              << "3"
                              << "2014" << true << "Mural"
                              << "Campo \"Tipo\" não pode ser vazio!!!"
                              << "DBComboBox1";
        // A blank bimester counts as empty, just like a missing one.
        QTest::newRow("bimestre blank") << "RGF"
                                        << " "
                                        << "2014" << true << "Mural"
                                        << "Campo \"Bimestre\" não pode ser vazio!!!"
                                        << "DBEdit1";
        QTest::newRow("exercicio") << "RGF"
                                   << "3"
                                   << "" << true << "Mural"
                                   << "Campo \"Exercício\" não pode ser vazio!!!"
                                   << "DBEdit2";
        QTest::newRow("data") << "RREO"
                              << "3"
                              << "2014" << false << "Mural"
                              << "Campo \"Data Publicação\" não pode ser vazio!!!"
                              << "DBDateEdit1";
        QTest::newRow("local") << "RREO"
                               << "3"
                               << "2014" << true << "  "
                               << "Campo \"Local de Publicação\" não pode ser vazio!!!"
                               << "DBEdit3";
        // With two empty editors only the first one is reported, so the checks stop at the first
        // empty editor in order.
        QTest::newRow("first and third") << ""
                                         << "3"
                                         << "" << true << "Mural"
                                         << "Campo \"Tipo\" não pode ser vazio!!!"
                                         << "DBComboBox1";
    }
    void emptyEditorStopsTheConfirm()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, bim);
        QFETCH(QString, ano);
        QFETCH(bool, data);
        QFETCH(QString, local);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        open(false);
        click(m_form->BtnIncluir);
        type(tipo, bim, ano, data ? QDate(2014, 7, 30) : QDate(), local);
        // The focus is parked on the cancel button so the focus check proves that the form moved
        // it to the empty editor.
        m_form->BtnCancel->setFocus();
        click(m_form->BtnOk);
        QCOMPARE(m_boxes->texts(), QStringList({ message }));
        QCOMPARE(m_boxes->shown.first().caption, QStringLiteral("Atenção"));
        QCOMPARE(m_boxes->shown.first().icon, MsgIcon::Warning);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(editMode());
        // The dataset stays in Insert state, so the user can fill the editor and confirm again.
        QCOMPARE(m_form->CdsPubl.state(), platform::ClientDataSet::State::Insert);
        QVERIFY(!shell::DM->Conexao.inTransaction());
        // Nothing reaches the table when an editor is empty.
        QCOMPARE(tableRows(), QStringList());
    }

    void alterChangesOnlyThatRowAndKeepsItsText()
    {
        // A 20000-character text, which the altered row must keep although its text is never
        // opened.
        const QString longText(20000, QChar('x'));
        // This row goes in through the suite. The next one needs a bound parameter for the long
        // text, so it goes through the connection.
        m_suite->sql("INSERT INTO RARIZ_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA) VALUES ('RGF', '2', "
                     "'2014', 'Mural', '2014-05-30')");
        shell::DM->Conexao.open();
        shell::DM->Conexao.execute("INSERT INTO RARIZ_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO) "
                                   "VALUES ('RGF', '1', '2014', 'Mural', '2014-03-30', ?)",
            { longText });
        open(false);
        // Bimester 1 of 2014 is listed before bimester 2, so it is the current row when the form
        // opens.
        QCOMPARE(m_form->CdsPubl.fieldByName("BIMESTRE").asString(), QStringLiteral("1"));
        // Double-clicking the grid alters the current row.
        const QModelIndex first = m_form->DBGrid1->model()->index(0, 4);
        const QPoint at = m_form->DBGrid1->visualRect(first).center();
        QTest::mouseClick(m_form->DBGrid1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(m_form->DBGrid1->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(editMode());
        QCOMPARE(QApplication::focusWidget(), m_form->DBComboBox1);
        m_form->DBEdit3->clear();
        QTest::keyClicks(m_form->DBEdit3, "Diario Oficial");
        click(m_form->BtnOk);
        QCOMPARE(m_boxes->texts(), QStringList());
        // Only the altered row changes its place. Its long text and the other row are left as they
        // were.
        QCOMPARE(tableRows(),
            QStringList({ "RGF|1|2014|Diario Oficial|2014-03-30|" + longText,
                "RGF|2|2014|Mural|2014-05-30|<null>" }));
    }

    void failedSaveRollsBackAndStaysInEdit()
    {
        // The constraint makes the database reject a place of "Recusado", so the save fails on the
        // server side.
        m_suite->sql("ALTER TABLE RARIZ_PUBL ADD CONSTRAINT CK_LOCAL CHECK (LOCAL <> 'Recusado')");
        open();
        const QStringList before = tableRows();
        click(m_form->BtnIncluir);
        type("RREO", "4", "2014", QDate(2014, 9, 30), "Recusado");
        click(m_form->BtnOk);
        // The database error is shown as a single generic message.
        QCOMPARE(m_boxes->texts(), QStringList({ "Erro ao Gravar o Registro!!!" }));
        QCOMPARE(m_boxes->shown.first().caption, QStringLiteral("Erro"));
        QCOMPARE(m_boxes->shown.first().icon, MsgIcon::Error);
        // The failed save is rolled back and the table matches the snapshot taken before the
        // insert.
        QVERIFY(!shell::DM->Conexao.inTransaction());
        QCOMPARE(tableRows(), before);
        QVERIFY(editMode());
        // Mended, the same row saves on the next confirm.
        m_boxes->clear();
        m_form->DBEdit3->clear();
        QTest::keyClicks(m_form->DBEdit3, "Mural");
        click(m_form->BtnOk);
        QCOMPARE(m_boxes->texts(), QStringList());
        QVERIFY(tableRows().contains("RREO|4|2014|Mural|2014-09-30|<null>"));
        // The three seed rows plus the one inserted make 4.
        QCOMPARE(tableRows().size(), 4);
    }

    // A date typed over a declaration's date is the one saved however "&Confirmar" is
    // pressed, wherever the typing started; an impossible one is told, and nothing is saved.
    void typedDateIsTheOneSaved_data()
    {
        QTest::addColumn<QString>("enter");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("stored"); // empty: told, nothing saved
        // Only day and month are typed, so the year is kept from the declaration's date of
        // 30/01/2014: "1504" gives 2014-04-15.
        QTest::newRow("day and month, click") << "tab"
                                              << "1504"
                                              << "click"
                                              << "2014-04-15";
        QTest::newRow("whole, click") << "tab"
                                      << "15042024"
                                      << "click"
                                      << "2024-04-15";
        QTest::newRow("whole, mnemonic") << "tab"
                                         << "15042024"
                                         << "mnemonic"
                                         << "2024-04-15";
        QTest::newRow("day and month, mnemonic") << "tab"
                                                 << "1504"
                                                 << "mnemonic"
                                                 << "2014-04-15";
        // Shift+Tab from the place selects the year, and the full date typed over the selection
        // still gives 2024-01-15.
        QTest::newRow("after shift+tab") << "backtab"
                                         << "15012024"
                                         << "click"
                                         << "2024-01-15";
        QTest::newRow("after a click in the day") << "click"
                                                  << "01072024"
                                                  << "click"
                                                  << "2024-07-01";
        // 31/04 does not exist. An empty "stored" value means a warning is expected and nothing is
        // saved.
        QTest::newRow("impossible, click") << "tab"
                                           << "31042024"
                                           << "click"
                                           << "";
        QTest::newRow("impossible, mnemonic") << "tab"
                                              << "31042024"
                                              << "mnemonic"
                                              << "";
    }
    void typedDateIsTheOneSaved()
    {
        QFETCH(QString, enter);
        QFETCH(QString, keys);
        QFETCH(QString, press);
        QFETCH(QString, stored);
        open();
        // The window must be active so that the key presses and mnemonics reach the focused
        // editor.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        const QStringList before = tableRows();
        // The first listed declaration, RGF of the sixth bimester of 2013, published 30/01/2014.
        click(m_form->BtnAlterar);
        enterDate(enter);
        typeDate(keys);
        confirm(press);
        // An impossible date keeps the form in edit mode with the focus on the date, and the table
        // unchanged.
        if (stored.isEmpty()) {
            QCOMPARE(m_boxes->texts(), QStringList({ "Data inválida, favor redigitá-la." }));
            QVERIFY(editMode());
            QCOMPARE(QApplication::focusWidget(), m_form->DBDateEdit1);
            QCOMPARE(tableRows(), before);
            QVERIFY(!shell::DM->Conexao.inTransaction());
            return;
        }
        QCOMPARE(m_boxes->texts(), QStringList());
        QVERIFY(!editMode());
        QVERIFY(tableRows().contains("RGF|6|2013|Jornal|" + stored + "|<null>"));
        // Altering never adds a row.
        QCOMPARE(tableRows().size(), 3);
        // What the grid shows is what the table holds.
        QCOMPARE(
            m_form->DBGrid1->dataModel()->value(0, "DATA").toDate(), QDate::fromString(stored, Qt::ISODate));
    }

    // A new declaration with an impossible date is told so, not as a missing date; mended,
    // it saves with the date typed.
    void newRowWithAnImpossibleDate()
    {
        open(false);
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        click(m_form->BtnIncluir);
        // No date is set, so the date editor starts empty before 31/02/2024 is typed.
        type("RGF", "2", "2024", QDate(), "Mural");
        enterDate("tab");
        typeDate("31022024");
        click(m_form->BtnOk);
        // The message is about an invalid date, not the "cannot be empty" warning for the date
        // field.
        QCOMPARE(m_boxes->texts(), QStringList({ "Data inválida, favor redigitá-la." }));
        QCOMPARE(QApplication::focusWidget(), m_form->DBDateEdit1);
        QVERIFY(editMode());
        QCOMPARE(tableRows(), QStringList());
        // The user erases the typed text, types a date of that year and confirms again.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(m_form->DBDateEdit1, Qt::Key_Backspace);
        // 2024 is a leap year, so 29/02/2024 is accepted and saved.
        typeDate("29022024");
        m_boxes->clear();
        click(m_form->BtnOk);
        QCOMPARE(m_boxes->texts(), QStringList());
        QCOMPARE(tableRows(), QStringList({ "RGF|2|2024|Mural|2024-02-29|<null>" }));
    }

    // "Cancela&r" gives the typing up, by the mouse or its mnemonic, even of a date that does
    // not exist; the other buttons open in edit mode finish it: "&Texto" keeps a typed date for
    // the confirm.
    void cancelGivesUpTheTypingOtherButtonsFinishIt()
    {
        open();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        const QStringList before = tableRows();
        click(m_form->BtnAlterar);
        enterDate("tab");
        // A cancel gives the typing up, even of a date that does not exist: nothing to tell.
        typeDate("3104");
        click(m_form->BtnCancel);
        QCOMPARE(m_boxes->texts(), QStringList());
        QVERIFY(!editMode());
        QCOMPARE(tableRows(), before);
        click(m_form->BtnAlterar);
        enterDate("tab");
        typeDate("15042024");
        // Alt+R is the mnemonic of "Cancela&r".
        QTest::keyClick(m_form->DBDateEdit1, Qt::Key_R, Qt::AltModifier);
        QTest::qWait(300); // the button is pressed a moment after its mnemonic
        QCOMPARE(m_boxes->texts(), QStringList());
        QVERIFY(!editMode());
        QCOMPARE(tableRows(), before);

        m_boxes->clear();
        click(m_form->BtnAlterar);
        enterDate("tab");
        // "2002" with the year kept gives 2014-02-20. Opening the text panel must not lose it, so
        // the later confirm saves it.
        typeDate("2002");
        click(m_form->btntexto);
        QVERIFY(m_form->pntexto->isVisible());
        click(m_form->btnpntexto);
        click(m_form->BtnOk);
        QCOMPARE(m_boxes->texts(), QStringList());
        QVERIFY(tableRows().contains("RGF|6|2013|Jornal|2014-02-20|<null>"));
    }

    void emptyTableRefuses_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("alterar") << "BtnAlterar"
                                 << "Não há registros para Alterar!!!";
        QTest::newRow("excluir") << "BtnExcluir"
                                 << "Não há registros para Excluir!!!";
    }
    void emptyTableRefuses()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        open(false);
        // The button is looked up by its object name, taken from the data row.
        click(m_form->findChild<QAbstractButton*>(button));
        QCOMPARE(m_boxes->texts(), QStringList({ message }));
        // The caption is "Erro" while the icon stays a warning, and both are checked.
        QCOMPARE(m_boxes->shown.first().caption, QStringLiteral("Erro"));
        QCOMPARE(m_boxes->shown.first().icon, MsgIcon::Warning);
        QVERIFY(!editMode());
        QCOMPARE(m_form->CdsPubl.state(), platform::ClientDataSet::State::Browse);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        // Yes deletes the first listed row and leaves 2. No keeps all 3.
        QTest::newRow("yes") << int(platform::BtnYes) << 2;
        QTest::newRow("no") << int(platform::BtnNo) << 3;
    }
    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, left);
        open();
        // The reply is scripted before the click, because the question is asked inside the click.
        m_boxes->answer(answer);
        click(m_form->BtnExcluir);
        QCOMPARE(m_boxes->texts(), QStringList({ "Deseja realmente excluir o Registro?" }));
        const platform::MessageRequest& ask = m_boxes->shown.first();
        QCOMPARE(ask.caption, QStringLiteral("Aviso"));
        QCOMPARE(ask.icon, MsgIcon::Question);
        QCOMPARE(ask.buttons, platform::BtnYes | platform::BtnNo);
        // The question is owned by the form window.
        QCOMPARE(ask.owner, m_form.get());
        QCOMPARE(tableRows().size(), left);
        QCOMPARE(m_form->DBGrid1->dataModel()->rowCount(), left);
        // The first listed row is the one asked about.
        QCOMPARE(tableRows().contains("RGF|6|2013|Jornal|2014-01-30|<null>"), left == 3);
        QVERIFY(!editMode());
        QVERIFY(!shell::DM->Conexao.inTransaction());
    }

    void deleteOfARowChangedMeanwhileFails()
    {
        open();
        // The row is changed behind the form's back. The form still holds the old place, and the
        // test expects its delete to fail.
        shell::DM->Conexao.execute("UPDATE RARIZ_PUBL SET LOCAL = 'Outro' WHERE EXERCICIO = '2013'");
        const QStringList before = tableRows();
        m_boxes->answer(platform::BtnYes);
        click(m_form->BtnExcluir);
        QCOMPARE(m_boxes->texts(),
            QStringList({ "Deseja realmente excluir o Registro?", "Erro ao Excluir o Registro!!!" }));
        QCOMPARE(m_boxes->shown.last().caption, QStringLiteral("Erro"));
        QCOMPARE(m_boxes->shown.last().icon, MsgIcon::Error);
        // The failed delete changes nothing in the table and leaves no transaction open.
        QCOMPARE(tableRows(), before);
        QVERIFY(!shell::DM->Conexao.inTransaction());
        // The row is listed again and nothing stays pending for a later save.
        QCOMPARE(m_form->DBGrid1->dataModel()->rowCount(), 3);
        // A change count of zero means the failed delete is not kept pending for a later save.
        QCOMPARE(m_form->CdsPubl.changeCount(), 0);
    }

    void cancelDiscardsTheRow()
    {
        open();
        click(m_form->BtnIncluir);
        type("RREO", "5", "2014", QDate(2014, 11, 30), "Mural");
        // Cancelling an insert drops the new row before it reaches the table or the grid.
        click(m_form->BtnCancel);
        QVERIFY(!editMode());
        QVERIFY(!m_form->btntexto->isEnabled());
        QCOMPARE(m_form->DBGrid1->dataModel()->rowCount(), 3);
        QCOMPARE(tableRows().size(), 3);
        QVERIFY(!shell::DM->Conexao.inTransaction());
    }

    void keysMoveBetweenTheEditors_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        // Return and Enter move the focus forward, Down moves to the next editor and Up to the
        // previous one. Return from the last editor goes to the text button.
        QTest::newRow("enter") << "DBComboBox1" << int(Qt::Key_Return) << "DBEdit1";
        QTest::newRow("down") << "DBEdit1" << int(Qt::Key_Down) << "DBEdit2";
        QTest::newRow("up") << "DBEdit1" << int(Qt::Key_Up) << "DBComboBox1";
        QTest::newRow("date on") << "DBDateEdit1" << int(Qt::Key_Enter) << "DBEdit3";
        QTest::newRow("last on") << "DBEdit3" << int(Qt::Key_Return) << "btntexto";
    }
    void keysMoveBetweenTheEditors()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        open();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        // Altering puts the form in edit mode, so the editors take the focus and the keys act on
        // them.
        click(m_form->BtnAlterar);
        auto* start = m_form->findChild<QWidget*>(from);
        start->setFocus();
        QTest::keyClick(start, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        // Moving between editors must raise no message, even from an editor left unchanged.
        QCOMPARE(m_boxes->texts(), QStringList());
    }
};

COLVANE_TEST_MAIN(TestPublicacao)
#include "tst_publicacao.moc"
