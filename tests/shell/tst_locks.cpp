#include "Application.h"
#include "ClientDataSet.h"
#include "DataModule.h"
#include "Errors.h"
#include "ExceptionHandler.h"
#include "Hooks.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QSqlQuery>

using platform::ClientDataSet;

namespace
{

const QString kLockBox = QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro "
                                        "usuário.\r\rVerifique, ou tente mais tarde.");

QStringList descricoes()
{
    QSqlQuery q
        = shell::DM->Conexao.query(QStringLiteral("SELECT GRUPO, DESCRICAO FROM RARIZ_GRUPO ORDER BY GRUPO"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    return out;
}

} // namespace

// A save that meets a row another user holds (another program, a second instance) waits a
// bounded time, then fails with the box for a record in use, and leaves nothing half-saved.
class TstLocks : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<testsupport::DataModuleScope> m_dm;
    // The other user, holding the row of group 02 in a transaction not yet ended.
    std::unique_ptr<platform::Connection> m_other;

private slots:
    void initTestCase() { shell::InstalaTrataExcecao(); }
    void init()
    {
        m_suite = std::make_unique<testsupport::TempSuite>(2014);
        QVERIFY2(m_suite->isValid(), qPrintable(m_suite->error()));
        m_suite->sql(
            "INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('01', 'Um', 'S', 'N');"
            "INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('02', 'Dois', 'S', 'N');");
        m_dm = std::make_unique<testsupport::DataModuleScope>();
        shell::DM->Conexao.lockTimeout = 1;
        shell::DM->Conexao.open();
        m_other = std::make_unique<platform::Connection>();
        m_other->database = shell::DM->Conexao.database;
        m_other->open();
        m_other->startTransaction();
        m_other->execute(QStringLiteral("UPDATE RARIZ_GRUPO SET DESCRICAO = 'Outro' WHERE GRUPO = '02'"));
    }
    void cleanup()
    {
        m_other.reset();
        m_dm.reset();
        m_suite.reset();
    }

    // Two rows saved in one transaction, the second held by the other user: the apply
    // gives up after the timeout, the window's rollback leaves the first row as it was,
    // and the error is the box for a record in use.
    void saveMeetingAHeldRowFailsAfterTheTimeout()
    {
        ClientDataSet grupos(QStringLiteral("grupos"));
        grupos.connection = &shell::DM->Conexao;
        grupos.addFieldDef({ QStringLiteral("GRUPO"), platform::FieldKind::String, 4, true, false, true });
        grupos.addField(QStringLiteral("DESCRICAO"), platform::FieldKind::String, 255);
        grupos.commandText = QStringLiteral("SELECT GRUPO, DESCRICAO FROM RARIZ_GRUPO ORDER BY GRUPO");
        grupos.open();
        for (grupos.first(); !grupos.eof(); grupos.next()) {
            grupos.edit();
            grupos.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Novo"));
            grupos.post();
        }

        QElapsedTimer timer;
        timer.start();
        shell::Transacao.begin(shell::DM->Conexao);
        QStringList errors;
        const int failed = grupos.applyUpdates(
            shell::DM->Conexao, QStringLiteral("RARIZ_GRUPO"), ClientDataSet::UpdateWhere::KeyOnly, &errors);
        shell::Transacao.rollback();
        const qint64 waited = timer.elapsed();

        QCOMPARE(failed, 1);
        QVERIFY2(waited < 8000, qPrintable(QString::number(waited)));
        QCOMPARE(errors.size(), 1);
        m_other->rollback();
        QCOMPARE(descricoes(), (QStringList { QStringLiteral("01=Um"), QStringLiteral("02=Dois") }));

        ScriptedDialogs dialogs;
        platform::guarded([&] { throw platform::DatabaseError(errors.first()); });
        QCOMPARE(dialogs.texts(), QStringList { kLockBox });
    }

    // A single write outside a transaction waits as long, then reaches the handler.
    void writeOutsideATransactionFailsAfterTheTimeout()
    {
        ScriptedDialogs dialogs;
        QElapsedTimer timer;
        timer.start();
        platform::guarded([] {
            shell::DM->Conexao.execute(
                QStringLiteral("UPDATE RARIZ_GRUPO SET DESCRICAO = ? WHERE GRUPO = ?"), { "Novo", "02" });
        });
        QVERIFY2(timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(dialogs.texts(), QStringList { kLockBox });
        QVERIFY(!shell::DM->Conexao.inTransaction());
        m_other->rollback();
        QCOMPARE(descricoes(), (QStringList { QStringLiteral("01=Um"), QStringLiteral("02=Dois") }));
        // Once the other user is done, the same write goes through.
        shell::DM->Conexao.execute(
            QStringLiteral("UPDATE RARIZ_GRUPO SET DESCRICAO = ? WHERE GRUPO = ?"), { "Novo", "02" });
        QCOMPARE(descricoes(), (QStringList { QStringLiteral("01=Um"), QStringLiteral("02=Novo") }));
    }
};

COLVANE_TEST_MAIN(TstLocks)
#include "tst_locks.moc"
