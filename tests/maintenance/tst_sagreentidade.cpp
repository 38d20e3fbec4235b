/*
 * Tests the window that lists every entity of TABEMPRESA in a grid and lets the user change only
 * the CODAUDESP code, saving it on OK. Each test starts from a fresh temporary suite seeded with
 * three entities, then a data module scope, the scripted dialogs and the form, shown and active.
 * Tests drive the grid with real key and mouse events through typeCode and pressOk. They then
 * check the stored rows through entities() and the boxes recorded by ScriptedDialogs. Cleanup
 * destroys the form, rolls back any transaction left open and releases the rest in reverse order.
 */
#include "TestSupport.h"

#include "Application.h"
#include "ClientDataSet.h"
#include "DataControls.h"
#include "DataModule.h"
#include "DataSetTableModel.h"
#include "Errors.h"
#include "ExceptionHandler.h"
#include "GroupBar.h"
#include "Hooks.h"
#include "SagreEntidade.h"
#include "ScriptedDialogs.h"
#include "Widgets.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using maintenance::TFSagreEntidade;

namespace
{

// Seed rows: entity 1 has a null code, 2 has 7 and 3 has 9. Every expected list below starts from
// these values. The three statements are separated by semicolons and go in one call to sql().
const char* kEntities
    = "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL', "
      "'11', NULL);"
      "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) VALUES (2, 'CAMARA MUNICIPAL', '22', 7);"
      "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) VALUES (3, 'FUNDO DE SAUDE', '33', 9)";

// Every entity as "EMPRESA|NOME|CGC|CODAUDESP", by number.
QStringList entities()
{
    // Sorted by EMPRESA so the result can be compared with fixed lists in entity order.
    QSqlQuery q
        = shell::DM->Conexao.query("SELECT EMPRESA, NOME, CGC, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA");
    QStringList rows;
    // A null code is written as "<null>", so a cleared code is not mistaken for an empty text;
    // entity 1 comes out as "1|PREFEITURA MUNICIPAL|11|<null>".
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).isNull() ? QStringLiteral("<null>") : q.value(3).toString());
    return rows;
}

} // namespace

// The window where each entity gets the court's code of its managing unit.
class TestSagreEntidade : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<testsupport::DataModuleScope> m_dm;
    // Records each box the form shows; tests read its texts and each box's caption, icon and
    // buttons, and clear it between saves.
    std::unique_ptr<ScriptedDialogs> m_boxes;
    std::unique_ptr<TFSagreEntidade> m_form;

    // Types a code into an entity's code cell as the user does: the cell opens on
    // the first key and keeps the text until it is left or saved.
    void typeCode(int row, const QString& code)
    {
        // Column 2 is the code column, "Código SICAP", the only editable one. Selecting all and
        // deleting before typing makes the typed text replace the old code, and an empty code
        // leaves the cell empty. A QVERIFY failure here returns from this helper only.
        platform::DBGrid* grid = m_form->DBGrid1;
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, 2));
        QTest::keyClick(grid, Qt::Key_F2);
        // The focused widget must be a line edit inside the grid's viewport, which shows that F2
        // opened the cell editor and not some other widget.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && grid->viewport()->isAncestorOf(editor));
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, code);
    }

    // A real click, so the form's own button handling runs as it does for the user.
    void pressOk() { QTest::mouseClick(m_form->btnOK, Qt::LeftButton); }

private slots:
    void init()
    {
        m_suite = std::make_unique<testsupport::TempSuite>(2014);
        // The suite must be valid before any seed SQL runs against it.
        QVERIFY2(m_suite->isValid(), qPrintable(m_suite->error()));
        m_suite->sql(kEntities);
        m_dm = std::make_unique<testsupport::DataModuleScope>();
        m_boxes = std::make_unique<ScriptedDialogs>();
        // The connection is opened before the form is built, and the form is shown only
        // afterwards.
        shell::DM->Conexao.open();
        m_form = std::make_unique<TFSagreEntidade>();
        m_form->show();
        // Key and mouse events sent by the tests reach the window only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanup()
    {
        // The form goes first, while the connection it used still exists. Any transaction a
        // failing test left open is then rolled back so it cannot affect the next test's seed.
        m_form.reset();
        if (shell::DM->Conexao.inTransaction())
            shell::DM->Conexao.rollback();
        m_boxes.reset();
        m_dm.reset();
        m_suite.reset();
    }

    void listsEveryEntity()
    {
        QCOMPARE(
            m_form->windowTitle(), QStringLiteral("Relacionamento das Entidades Contábeis (KOVA - SICAP)"));
        auto* model = m_form->DBGrid1->dataModel();
        QCOMPARE(model->rowCount(), 3);
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c)
            titles << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, QStringList({ "Empresa", "Descrição da Unidade", "Código SICAP" }));
        // Only the code can be typed into.
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
        // recNo counts from 1, so the cursor starts on the first entity.
        QCOMPARE(m_form->cdsEntidade.recNo(), 1);
    }

    void titleAndCodeColumnStandOut()
    {
        // The title in light green on the gradient, with no white left in it.
        const QImage title = m_form->PnTitulo->grab().toImage();
        // Every pixel of the title panel is scanned: the light green must appear at least once and
        // pure white nowhere.
        bool green = false, white = false;
        for (int y = 0; y < title.height(); ++y) {
            for (int x = 0; x < title.width(); ++x) {
                const QColor c = title.pixelColor(x, y);
                green = green || c == platform::colorFromBgr(0xC0DCC0);
                white = white || c == QColor(Qt::white);
            }
        }
        QVERIFY(green);
        QVERIFY(!white);
        // Only the code column's title is bold and underlined.
        auto* model = m_form->DBGrid1->dataModel();
        const QFont code = model->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>();
        QVERIFY(code.bold() && code.underline());
        // No font data for another column's header means it keeps the grid's default font.
        QVERIFY(!model->headerData(1, Qt::Horizontal, Qt::FontRole).isValid());
    }

    void okSavesTheCodes_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("stored");
        // A row of -1 means nothing is typed, so OK runs with no pending change and must still
        // report success.
        QTest::newRow("new code") << 0 << "12"
                                  << QStringList({ "1|PREFEITURA MUNICIPAL|11|12", "2|CAMARA MUNICIPAL|22|7",
                                         "3|FUNDO DE SAUDE|33|9" });
        // Clearing the code stores NULL, not an empty text.
        QTest::newRow("cleared") << 1 << ""
                                 << QStringList({ "1|PREFEITURA MUNICIPAL|11|<null>",
                                        "2|CAMARA MUNICIPAL|22|<null>", "3|FUNDO DE SAUDE|33|9" });
        // Only the digit of "a4b" reaches the cell, so 4 is stored.
        QTest::newRow("letters refused") << 2 << "a4b"
                                         << QStringList({ "1|PREFEITURA MUNICIPAL|11|<null>",
                                                "2|CAMARA MUNICIPAL|22|7", "3|FUNDO DE SAUDE|33|4" });
        QTest::newRow("no change") << -1 << ""
                                   << QStringList({ "1|PREFEITURA MUNICIPAL|11|<null>",
                                          "2|CAMARA MUNICIPAL|22|7", "3|FUNDO DE SAUDE|33|9" });
    }
    void okSavesTheCodes()
    {
        QFETCH(int, row);
        QFETCH(QString, code);
        QFETCH(QStringList, stored);
        if (row >= 0)
            typeCode(row, code);
        pressOk();
        // Success is one box with the application's display name as caption, no icon and only an
        // OK button.
        QCOMPARE(m_boxes->texts(), QStringList({ "Alteração Salva Com Sucesso!" }));
        QCOMPARE(m_boxes->shown.first().caption, QGuiApplication::applicationDisplayName());
        QCOMPARE(m_boxes->shown.first().icon, platform::MsgIcon::None);
        QCOMPARE(m_boxes->shown.first().buttons, int(platform::BtnOk));
        QCOMPARE(entities(), stored);
        QVERIFY(!shell::DM->Conexao.inTransaction());
        // After a save no transaction stays open and the dataset holds no pending changes. The
        // form stays open for more edits.
        QCOMPARE(m_form->cdsEntidade.changeCount(), 0);
        QVERIFY(m_form->isVisible());
    }

    // Two rows edited before a single OK are written together.
    void codesOfSeveralRowsSaveTogether()
    {
        typeCode(0, "15");
        typeCode(2, "30");
        pressOk();
        QCOMPARE(entities(),
            QStringList(
                { "1|PREFEITURA MUNICIPAL|11|15", "2|CAMARA MUNICIPAL|22|7", "3|FUNDO DE SAUDE|33|30" }));
    }

    void aCodeChangedMeanwhileFailsTheWholeSave()
    {
        // Row 3's code is changed outside the form, so the value the dataset read no longer
        // matches the stored one. Row 3's write fails and row 1's 15 is undone with it.
        shell::DM->Conexao.execute("UPDATE TABEMPRESA SET CODAUDESP = 99 WHERE EMPRESA = 3");
        typeCode(0, "15");
        typeCode(2, "30");
        pressOk();
        // Told, after the rollback, that nothing was saved.
        QCOMPARE(m_boxes->texts(), QStringList({ "Erro ao Gravar" }));
        QCOMPARE(m_boxes->shown.first().caption, QStringLiteral("Erro"));
        QCOMPARE(m_boxes->shown.first().icon, platform::MsgIcon::Warning);
        QCOMPARE(entities(),
            QStringList(
                { "1|PREFEITURA MUNICIPAL|11|<null>", "2|CAMARA MUNICIPAL|22|7", "3|FUNDO DE SAUDE|33|99" }));
        QVERIFY(!shell::DM->Conexao.inTransaction());
        QVERIFY(m_form->isVisible());
        // The user's codes are still on screen.
        QCOMPARE(m_form->DBGrid1->dataModel()->value(2, "CODAUDESP").toInt(), 30);
    }

    // After a failed save every code typed is still to be saved: the next save that
    // succeeds writes them all, the ones written and rolled back the first time too.
    void nextSaveWritesEveryCodeAgain()
    {
        shell::DM->Conexao.execute("UPDATE TABEMPRESA SET CODAUDESP = 99 WHERE EMPRESA = 3");
        typeCode(0, "15");
        typeCode(2, "30");
        pressOk();
        QCOMPARE(m_boxes->texts(), QStringList({ "Erro ao Gravar" }));
        // The user gives up the conflicting code and saves again.
        typeCode(2, "9");
        m_boxes->clear();
        pressOk();
        QCOMPARE(m_boxes->texts(), QStringList({ "Alteração Salva Com Sucesso!" }));
        QCOMPARE(entities(),
            QStringList(
                { "1|PREFEITURA MUNICIPAL|11|15", "2|CAMARA MUNICIPAL|22|7", "3|FUNDO DE SAUDE|33|99" }));
    }

    // Only the code is compared against the stored row: other users' changes to NOME and CGC
    // neither fail the save nor get overwritten.
    void otherColumnsChangedMeanwhileDoNotDisturb()
    {
        shell::DM->Conexao.execute(
            "UPDATE TABEMPRESA SET NOME = 'PREFEITURA DE TESTE', CGC = '44' WHERE EMPRESA = 1");
        typeCode(0, "12");
        pressOk();
        QCOMPARE(m_boxes->texts(), QStringList({ "Alteração Salva Com Sucesso!" }));
        QCOMPARE(entities().first(), QStringLiteral("1|PREFEITURA DE TESTE|44|12"));
    }

    void noRowCanBeAdded()
    {
        bool refused = false;
        try {
            // append is refused with SilentAbort, the exception meant to stop the action without a
            // message.
            m_form->cdsEntidade.append();
        } catch (const platform::SilentAbort&) {
            refused = true;
        }
        QVERIFY(refused);
        platform::DBGrid* grid = m_form->DBGrid1;
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(2, 2));
        // Down on the last row, which in many grids appends a row, must leave three records and
        // the dataset in Browse.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(m_form->cdsEntidade.recordCount(), 3);
        QCOMPARE(m_form->cdsEntidade.state(), platform::ClientDataSet::State::Browse);
    }

    void lostConnectionReachesTheHandlerAndIsReopened()
    {
        // The program's exception handler is installed so the lost connection reaches it. It is
        // removed again right after the save so later tests do not inherit it.
        shell::InstalaTrataExcecao();
        platform::Connection& conexao = shell::DM->Conexao;
        const int before = testsupport::currentAttachment(conexao);
        // Ending the server attachment makes the next save fail as a lost connection.
        testsupport::killAttachment(conexao);
        typeCode(0, "12");
        pressOk();
        platform::setExceptionHandler({});
        // The program's box for a lost connection, never a success, and a new attachment.
        QCOMPARE(m_boxes->texts().size(), 1);
        QVERIFY2(m_boxes->texts().first().startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")),
            qPrintable(m_boxes->texts().first()));
        QVERIFY(conexao.isOpen());
        // A different attachment number shows the handler reconnected rather than reusing the dead
        // attachment.
        QVERIFY(testsupport::currentAttachment(conexao) != before);
        QVERIFY(!conexao.inTransaction());
        QCOMPARE(entities().first(), QStringLiteral("1|PREFEITURA MUNICIPAL|11|<null>"));
        // The code typed is still there, and the next save goes through.
        m_boxes->clear();
        // The typed 12 was kept as a pending change, so OK without retyping now writes it.
        pressOk();
        QCOMPARE(m_boxes->texts(), QStringList({ "Alteração Salva Com Sucesso!" }));
        QCOMPARE(entities().first(), QStringLiteral("1|PREFEITURA MUNICIPAL|11|12"));
    }

    // A code the field cannot hold is told once, however the user leaves its cell; the cell
    // stays open with it on its row, and the code corrected is the one saved.
    void refusedCodeIsToldOnce_data()
    {
        // Each row names one way of leaving the refused cell: four keys, a click on row 2, a click
        // on column 0 of the same row, or OK.
        QTest::addColumn<QString>("leave");
        QTest::newRow("down") << "down";
        QTest::newRow("up") << "up";
        QTest::newRow("tab") << "tab";
        QTest::newRow("enter") << "enter";
        QTest::newRow("click on another row") << "row";
        QTest::newRow("click on another cell of the row") << "cell";
        QTest::newRow("ok") << "ok";
    }
    void refusedCodeIsToldOnce()
    {
        QFETCH(QString, leave);
        shell::InstalaTrataExcecao();
        // The guard removes the handler even when a check fails and the test returns early.
        const auto handler = qScopeGuard([] { platform::setExceptionHandler({}); });
        platform::DBGrid* grid = m_form->DBGrid1;
        // The test takes 9999999999 as a code the field cannot hold. Row 1 is the second entity,
        // so recNo is 2 below.
        typeCode(1, "9999999999");
        // typeCode leaves focus on the cell editor; it is kept to check that the same editor stays
        // open.
        QWidget* editor = QApplication::focusWidget();
        const auto clickOn = [grid](int row, int column) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                grid->visualRect(grid->model()->index(row, column)).center());
        };
        const auto leaveCell = [&] {
            if (leave == QLatin1String("down"))
                QTest::keyClick(editor, Qt::Key_Down);
            else if (leave == QLatin1String("up"))
                QTest::keyClick(editor, Qt::Key_Up);
            else if (leave == QLatin1String("tab"))
                QTest::keyClick(editor, Qt::Key_Tab);
            else if (leave == QLatin1String("enter"))
                QTest::keyClick(editor, Qt::Key_Return);
            else if (leave == QLatin1String("row"))
                clickOn(2, 1);
            else if (leave == QLatin1String("cell"))
                clickOn(1, 0);
            else
                pressOk();
            // Enter writes the cell once the key is through.
            QCoreApplication::processEvents();
        };
        // Left once, and once more without a correction: a box each time.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            // Each attempt must add exactly one box. A second leave without a correction shows one
            // new box, not two.
            leaveCell();
            QCOMPARE(m_boxes->shown.size(), attempt);
            QVERIFY2(m_boxes->texts().last().startsWith(QStringLiteral("Data ou Número Inválido.")),
                qPrintable(m_boxes->texts().last()));
            // Still open on its row for correction; nothing reached the database.
            QCOMPARE(QApplication::focusWidget(), editor);
            // The rejected text stays in the editor on row 1, column 2, and the stored code stays
            // 7.
            QCOMPARE(qobject_cast<QLineEdit*>(editor)->text(), QStringLiteral("9999999999"));
            QCOMPARE(m_form->cdsEntidade.recNo(), 2);
            QCOMPARE(grid->currentIndex(), grid->model()->index(1, 2));
            QCOMPARE(entities().at(1), QStringLiteral("2|CAMARA MUNICIPAL|22|7"));
        }

        // Corrected, the code is taken as the cell is left, and saved.
        auto* line = qobject_cast<QLineEdit*>(editor);
        // Selecting all before typing makes "8" replace the rejected text. Down then commits the
        // cell before OK.
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("8"));
        QTest::keyClick(line, Qt::Key_Down);
        m_boxes->clear();
        pressOk();
        QCOMPARE(m_boxes->texts(), QStringList({ "Alteração Salva Com Sucesso!" }));
        QCOMPARE(entities().at(1), QStringLiteral("2|CAMARA MUNICIPAL|22|8"));
    }

    void voltarClosesAndLosesUnsavedCodes()
    {
        typeCode(0, "12");
        // Escape closes the form as rejected with no box and no save, so the typed 12 is lost.
        QTest::keyClick(m_form.get(), Qt::Key_Escape);
        QTRY_VERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
        QCOMPARE(entities().first(), QStringLiteral("1|PREFEITURA MUNICIPAL|11|<null>"));
        QCOMPARE(m_boxes->texts(), QStringList());
    }
};

COLVANE_TEST_MAIN(TestSagreEntidade)
#include "tst_sagreentidade.moc"
