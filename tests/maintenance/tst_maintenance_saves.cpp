// Saves of the maintenance windows across windows: a confirm ends every transaction it
// began before it returns, never ends one it did not begin, and no success is shown
// for a save that was not committed.
#include "CodeFixture.h"

#include "Application.h"
#include "CodeWindows.h"
#include "DataSetTableModel.h"
#include "Errors.h"
#include "Hooks.h"
#include "LinkWindows.h"
#include "Publicacao.h"
#include "SagreEntidade.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QtTest>

using namespace maintenance;
using platform::ClientDataSet;

namespace
{

// Entity 1 starts with no court code and entity 2 with code 7. The tests check both to tell their
// own writes from others'.
const char* kEntities
    = "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) VALUES (1, 'PREFEITURA', '11', "
      "NULL);"
      "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) VALUES (2, 'CAMARA', '22', 7)";

// The entity window shows this box only after a committed save. Its absence is checked where
// nothing may commit.
const QString kSucesso = QStringLiteral("Alteração Salva Com Sucesso!");

// Shows a new window and waits for it to be exposed, returning null if the wait fails, so callers
// check the result before use.
template <class W> std::unique_ptr<W> shown()
{
    auto w = std::make_unique<W>();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

// Sends a real mouse press and release through QTest, as a user would.
void click(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types the court code of an entity (row from 0) into the entity window.
void typeEntityCode(TFSagreEntidade& w, int row, const QString& code)
{
    // Column 2 holds the code. F2 opens the cell's editor, which must then have focus inside the
    // grid's viewport. If not, QVERIFY returns from this helper only, with the test already marked
    // as failed.
    platform::DBGrid* grid = w.DBGrid1;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, 2));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && grid->viewport()->isAncestorOf(editor));
    editor->selectAll();
    QTest::keyClicks(editor, code);
}

// A post that the dataset refuses, as the platform refuses a row without a required value.
void refusePosts(ClientDataSet& ds)
{
    // From now on every post of the dataset throws the platform's error for a missing required
    // value. The handler shows it as "O Campo 'X' deve ser preenchido!!".
    ds.beforePost = [](ClientDataSet&) {
        throw platform::DatabaseError(QStringLiteral("Field 'X' must have a value"));
    };
}

// Any kind not named, "receita" among them, opens the revenue-deduction window.
std::unique_ptr<GridCodeWindow> gridWindow(const QString& kind)
{
    std::unique_ptr<GridCodeWindow> w;
    if (kind == "unidorc")
        w = std::make_unique<TFrmUnidOrc>();
    else if (kind == "conta")
        w = std::make_unique<TFrmContaBancaria>();
    else if (kind == "extra")
        w = std::make_unique<TFrmExtra>();
    else if (kind == "vinculo")
        w = std::make_unique<TFrmVinculo>();
    else
        w = std::make_unique<TFrmReceitaDed>();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

} // namespace

class TestMaintenanceSaves : public QObject
{
    Q_OBJECT

    std::unique_ptr<codefixture::Scope> scope;

    // Court code of one entity as text. A null reads "<null>", as the tests expect.
    QString entityCode(int empresa)
    {
        return scope->value(
            QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = %1").arg(empresa));
    }

    // A refused confirm in the window of the kind; returns the window, still open and in
    // edit mode, with the boxes its refusal showed.
    std::unique_ptr<QDialog> refusedConfirm(const QString& kind)
    {
        if (kind == "subgrupo") {
            auto w = shown<TFrmCadSubGrupo>();
            if (!w)
                return nullptr;
            click(w->BtnIncluir);
            QTest::keyClicks(w->DBEdit1, "0010");
            QTest::keyClicks(w->DBEdit2, "05");
            QTest::keyClicks(w->DBEdit4, "Nova");
            // GRUPO is cleared after typing, so the post meets a null in a required field.
            w->CdsSubGrupo.fieldByName(QStringLiteral("GRUPO")).clear();
            click(w->BtnOk);
            return w;
        }
        if (kind == "vinculo-cad") {
            auto w = shown<TFrmCadVinculo>();
            if (!w)
                return nullptr;
            // The alter of this court link first shows the warning that only type and purpose may
            // change. That warning is the first of the three boxes expected.
            w->CdsVinculo.setRecNo(3); // a court link: sphere and purpose only
            click(w->BtnAlterar);
            w->DBComboBox1->setCurrentIndex(1);
            emit w->DBComboBox1->textActivated(w->DBComboBox1->currentText());
            w->CdsVinculo.fieldByName(QStringLiteral("DESDOBRO")).clear();
            click(w->BtnOk);
            return w;
        }
        if (kind == "publicacao") {
            auto w = shown<TFrmPublicacao>();
            if (!w)
                return nullptr;
            click(w->BtnIncluir);
            w->DBComboBox1->setCurrentIndex(0);
            emit w->DBComboBox1->textActivated(w->DBComboBox1->currentText());
            QTest::keyClicks(w->DBEdit1, "3");
            QTest::keyClicks(w->DBEdit2, "2014");
            w->DBDateEdit1->setDate(QDate(2014, 7, 30));
            QTest::keyClicks(w->DBEdit3, "Mural");
            // The editor shows a bimester the row does not hold: the post is refused.
            w->CdsPubl.fieldByName(QStringLiteral("BIMESTRE")).clear();
            click(w->BtnOk);
            return w;
        }
        auto w = gridWindow(kind);
        if (!w)
            return nullptr;
        click(w->BtnAlterar);
        if (kind == "unidorc") {
            // Code 15 in row 0, column 2 is refused by the window itself as an invalid identifier.
            codefixture::type(*w, 0, 2, "15");
        } else {
            refusePosts(w->dataSet());
        }
        click(w->BtnOk);
        return w;
    }

private slots:
    void initTestCase() { shell::InstalaTrataExcecao(); }
    void init()
    {
        scope = std::make_unique<codefixture::Scope>();
        QVERIFY2(scope->ok, qPrintable(scope->suite.error()));
        scope->suite.sql(QString::fromLatin1(kEntities));
    }
    void cleanup()
    {
        // Rolls back any transaction a failed test left open, so the next test starts clean. The
        // test bodies check the transaction state themselves.
        if (shell::DM && shell::DM->Conexao.inTransaction())
            shell::DM->Conexao.rollback();
        scope.reset();
    }

    void refusedConfirmLeavesNoTransaction_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("refusal");
        QTest::newRow("unit identifier out of range")
            << "unidorc" << QStringList { "Identificador Inválido!" };
        QTest::newRow("account") << "conta" << QStringList { "O Campo 'X' deve ser preenchido!!" };
        QTest::newRow("extra-budget record")
            << "extra" << QStringList { "O Campo 'X' deve ser preenchido!!" };
        QTest::newRow("resource link") << "vinculo" << QStringList { "O Campo 'X' deve ser preenchido!!" };
        QTest::newRow("revenue deduction")
            << "receita" << QStringList { "O Campo 'X' deve ser preenchido!!" };
        const QString obrigatorio = QStringLiteral(
            "Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor");
        QTest::newRow("subgroup, required field")
            << "subgrupo" << QStringList { obrigatorio, "O Campo 'GRUPO' deve ser preenchido!!" };
        QTest::newRow("court link, required field")
            << "vinculo-cad"
            << QStringList {
                   "Vínculo definido pelo RAR/IZ!!!\rSó poderá ser alterado o Tipo e a Finalidade!!!",
                   obrigatorio, "O Campo 'DESDOBRO' deve ser preenchido!!"
               };
        QTest::newRow("publication, required field")
            << "publicacao" << QStringList { "O Campo 'BIMESTRE' deve ser preenchido!!" };
    }
    // A code confirmed with the success box in the entity window survives a cancel in
    // a third window after a refused confirm in a first one.
    void refusedConfirmLeavesNoTransaction()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, refusal);
        {
            // Each window lives in its own block, so it is destroyed before the next one opens.
            auto first = refusedConfirm(kind);
            QVERIFY(first);
            QCOMPARE(scope->boxes.texts(), refusal);
            // A refused confirm must leave no transaction open. Otherwise the entity save below
            // would be swallowed by it or undone later.
            QVERIFY(!shell::DM->Conexao.inTransaction());
            QVERIFY(first->findChild<QAbstractButton*>("BtnOk")->isEnabled()); // still editing
            first->close();
        }
        scope->boxes.clear();
        {
            auto entity = shown<TFSagreEntidade>();
            QVERIFY(entity);
            typeEntityCode(*entity, 0, "12");
            click(entity->btnOK);
            QCOMPARE(scope->boxes.texts(), QStringList { kSucesso });
            QCOMPARE(entityCode(1), QStringLiteral("12"));
        }
        scope->boxes.clear();
        {
            auto third = gridWindow("extra");
            QVERIFY(third);
            click(third->BtnAlterar);
            codefixture::type(*third, 0, 4, "4");
            click(third->BtnCancel);
            QVERIFY(scope->boxes.shown.isEmpty());
        }
        // The third window's cancel undid only its own change. The code committed by the entity
        // window stays.
        QCOMPARE(entityCode(1), QStringLiteral("12"));
        // Every refused save wrote nothing. The single subgroup is the fixture's own, since this
        // file adds no kMore rows.
        QCOMPARE(scope->value("SELECT COUNT(*) FROM TABUNIDADE WHERE CODAUDESP = 15"), QStringLiteral("0"));
        QCOMPARE(scope->value("SELECT COUNT(*) FROM RARIZ_PUBL"), QStringLiteral("0"));
        QCOMPARE(scope->value("SELECT COUNT(*) FROM RARIZ_SUBGRUPO"), QStringLiteral("1"));
        QCOMPARE(
            scope->value("SELECT COUNT(*) FROM RARIZ_VINCULO WHERE TIPO IS NOT NULL"), QStringLiteral("0"));
        QVERIFY(!shell::DM->Conexao.inTransaction());
    }

    void transactionOfSomeoneElseIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("saveError");
        QTest::newRow("entity window") << "entidade"
                                       << "Erro ao Gravar";
        QTest::newRow("grid window") << "extra"
                                     << "Erro ao Gravar";
        QTest::newRow("record window") << "publicacao"
                                       << "Erro ao Gravar o Registro!!!";
    }
    // A save that finds a transaction it did not begin writes nothing, shows its save
    // error and neither commits nor rolls that transaction back; nor does a cancel.
    void transactionOfSomeoneElseIsLeftAlone()
    {
        QFETCH(QString, kind);
        QFETCH(QString, saveError);
        platform::Connection& conexao = shell::DM->Conexao;
        // The test begins a transaction of its own on the windows' shared connection and writes in
        // it. No window began this transaction.
        conexao.startTransaction();
        conexao.execute("UPDATE TABEMPRESA SET CODAUDESP = 5 WHERE EMPRESA = 2");
        if (kind == "entidade") {
            auto w = shown<TFSagreEntidade>();
            QVERIFY(w);
            typeEntityCode(*w, 0, "12");
            click(w->btnOK);
        } else if (kind == "extra") {
            auto w = gridWindow(kind);
            QVERIFY(w);
            click(w->BtnAlterar);
            codefixture::type(*w, 0, 4, "4");
            click(w->BtnOk);
            // OK still enabled shows the window stayed in edit mode after its save error.
            QVERIFY(w->BtnOk->isEnabled());
            // Nothing was written, so the code typed is kept for another try.
            QCOMPARE(w->dataSet().fieldByName("TIPO_TCE").asString(), QStringLiteral("4"));
            click(w->BtnCancel);
        } else {
            auto w = shown<TFrmPublicacao>();
            QVERIFY(w);
            click(w->BtnIncluir);
            w->DBComboBox1->setCurrentIndex(0);
            emit w->DBComboBox1->textActivated(w->DBComboBox1->currentText());
            QTest::keyClicks(w->DBEdit1, "3");
            QTest::keyClicks(w->DBEdit2, "2014");
            w->DBDateEdit1->setDate(QDate(2014, 7, 30));
            QTest::keyClicks(w->DBEdit3, "Mural");
            click(w->BtnOk);
            QVERIFY(w->BtnOk->isEnabled());
            click(w->BtnCancel);
        }
        QCOMPARE(scope->boxes.texts(), QStringList { saveError });
        QVERIFY(!scope->boxes.texts().contains(kSucesso));
        // The outer transaction is still open after the save and the cancel. Committing it keeps
        // only the test's own write: entity 2 becomes 5 and entity 1 stays null.
        QVERIFY(conexao.inTransaction());
        conexao.commit();
        QCOMPARE(entityCode(1), QStringLiteral("<null>"));
        QCOMPARE(entityCode(2), QStringLiteral("5"));
        QCOMPARE(scope->value("SELECT COUNT(*) FROM EXTRA WHERE TIPO_TCE = 4"), QStringLiteral("0"));
        QCOMPARE(scope->value("SELECT COUNT(*) FROM RARIZ_PUBL"), QStringLiteral("0"));
    }

    void rowHeldByAnotherUserIsToldAsInUse_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("saveError");
        QTest::newRow("entity window") << "entidade"
                                       << "UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1"
                                       << "Erro ao Gravar";
        QTest::newRow("grid window") << "extra"
                                     << "UPDATE EXTRA SET DESCRICAO = DESCRICAO WHERE EXTRA = 10"
                                     << "Erro ao Gravar";
        QTest::newRow("record window") << "publicacao"
                                       << "UPDATE RARIZ_PUBL SET LOCAL = LOCAL"
                                       << "Erro ao Gravar o Registro!!!";
    }
    // A save that meets a row another user holds (another program's transaction not yet
    // ended) waits the connection's lock timeout, then says that the record is in use by
    // another user, before the window's own failure box; nothing of it is written.
    void rowHeldByAnotherUserIsToldAsInUse()
    {
        QFETCH(QString, kind);
        QFETCH(QString, held);
        QFETCH(QString, saveError);
        const QString emUso = QStringLiteral(
            "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente "
            "mais tarde.");
        // A publication row for the third case to alter while another connection holds it.
        scope->suite.sql(
            "INSERT INTO RARIZ_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA) VALUES ('RGF', '2', "
            "'2014', 'Mural', '2014-05-30')");
        platform::Connection& conexao = shell::DM->Conexao;
        // The engine counts the timeout in whole seconds: two give a wait of at least one.
        conexao.lockTimeout = 2;
        // A second connection to the same database holds the row locked with an uncommitted
        // update, as another user's program would.
        platform::Connection other;
        other.database = conexao.database;
        other.open();
        other.startTransaction();
        other.execute(held);

        QElapsedTimer waited;
        std::unique_ptr<QWidget> window;
        if (kind == "entidade") {
            auto w = shown<TFSagreEntidade>();
            QVERIFY(w);
            typeEntityCode(*w, 0, "12");
            waited.start();
            click(w->btnOK);
            window = std::move(w);
        } else if (kind == "extra") {
            auto w = gridWindow(kind);
            QVERIFY(w);
            click(w->BtnAlterar);
            codefixture::type(*w, 0, 4, "4");
            waited.start();
            click(w->BtnOk);
            window = std::move(w);
        } else {
            auto w = shown<TFrmPublicacao>();
            QVERIFY(w);
            click(w->BtnAlterar);
            w->DBEdit3->clear();
            QTest::keyClicks(w->DBEdit3, "Diario Oficial");
            waited.start();
            click(w->BtnOk);
            window = std::move(w);
        }
        // The save waited at least one second, so it was blocked by the lock and did not fail at
        // once.
        QVERIFY2(waited.elapsed() >= 1000, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(scope->boxes.texts(), (QStringList { emUso, saveError }));
        QCOMPARE(scope->boxes.shown.first().caption, QStringLiteral("Atenção"));
        // The window ended its own transaction after the lock error. Rolling back the other
        // connection then releases the row.
        QVERIFY(!conexao.inTransaction());
        other.rollback();
        QCOMPARE(entityCode(1), QStringLiteral("<null>"));
        QCOMPARE(scope->value("SELECT COUNT(*) FROM EXTRA WHERE TIPO_TCE = 4"), QStringLiteral("0"));
        // The publication still reads 'Mural', so the altered place was not written.
        QCOMPARE(scope->value("SELECT COUNT(*) FROM RARIZ_PUBL WHERE LOCAL = 'Mural'"), QStringLiteral("1"));
    }

    // Boxes of the saves belong to the main window, and the publication window opens
    // over its middle.
    void boxesAndPlacementFollowTheMainWindow()
    {
        QMainWindow main;
        main.setGeometry(40, 30, 900, 640);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        {
            auto w = shown<TFrmPublicacao>();
            QVERIFY(w);
            // The publication window's frame centre lies within 2 pixels of the main window's
            // centre.
            QVERIFY((w->frameGeometry().center() - main.frameGeometry().center()).manhattanLength() <= 2);
            click(w->BtnIncluir);
            // A confirm with nothing filled in stops at the first check, the sphere.
            click(w->BtnOk);
            QCOMPARE(scope->boxes.texts(), QStringList { "Campo \"Tipo\" não pode ser vazio!!!" });
            // A box of the application window stands over the active window, the one it
            // speaks of, so that the window manager keeps that window in view under it.
            QCOMPARE(scope->boxes.shown[0].owner, w.get());
        }
        scope->boxes.clear();
        {
            auto w = gridWindow("extra");
            QVERIFY(w);
            click(w->BtnAlterar);
            codefixture::type(*w, 0, 4, "4");
            // The row is changed behind the window's back before its confirm. The save then fails
            // with the window's save error, and the box belongs to the grid window.
            scope->suite.sql("UPDATE EXTRA SET DESCRICAO = 'x' WHERE EXTRA = 10");
            click(w->BtnOk);
            QCOMPARE(scope->boxes.texts(), QStringList { "Erro ao Gravar" });
            QCOMPARE(scope->boxes.shown[0].owner, w.get());
        }
        scope->boxes.clear();
        {
            auto w = shown<TFSagreEntidade>();
            QVERIFY(w);
            typeEntityCode(*w, 1, "12");
            // The same change behind the back for the entity window. Its failure box has the Erro
            // caption and the Warning icon.
            scope->suite.sql("UPDATE TABEMPRESA SET CODAUDESP = 8 WHERE EMPRESA = 2");
            click(w->btnOK);
            QCOMPARE(scope->boxes.texts(), QStringList { "Erro ao Gravar" });
            QCOMPARE(scope->boxes.shown[0].caption, QStringLiteral("Erro"));
            QCOMPARE(scope->boxes.shown[0].icon, platform::MsgIcon::Warning);
            QCOMPARE(scope->boxes.shown[0].owner, w.get());
        }
    }
};

COLVANE_TEST_MAIN(TestMaintenanceSaves)
#include "tst_maintenance_saves.moc"
