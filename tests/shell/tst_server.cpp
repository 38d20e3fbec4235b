#include "Application.h"
#include "DataModule.h"
#include "Errors.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>

// The year database through the suite's database server: "Servidor" set in the settings
// file makes the database path "host:path" (location "B"). Skipped without a server on
// 127.0.0.1:3050 (scripts/start-firebird-server.sh starts one).
class TstServer : public QObject
{
    Q_OBJECT

    static bool serverReachable()
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), 3050);
        // Waits up to one second; a refusal or a timeout gives false, which each test turns into a
        // skip instead of a failure.
        return socket.waitForConnected(1000);
    }

    static void openToServer(const QString& path)
    {
        // The server runs as its own user: it must reach the folders and the file.
        QString p = path;
        // Walks up from the file through each parent folder, adding read, write and execute for
        // others: /tmp/x/KOVA2014.FDB, then /tmp/x, then /tmp, stopping at "/".
        while (!p.isEmpty() && p != "/") {
            QFile::setPermissions(p,
                QFile::permissions(p) | QFileDevice::ReadOther | QFileDevice::WriteOther
                    | QFileDevice::ExeOther);
            p = QFileInfo(p).path();
        }
    }

private slots:
    void yearDatabaseThroughServer()
    {
        if (!serverReachable())
            QSKIP("No Firebird server on 127.0.0.1:3050; run scripts/start-firebird-server.sh to test server "
                  "mode");
        testsupport::TempSuite suite(2014);
        QVERIFY2(suite.isValid(), qPrintable(suite.error()));
        suite.sql("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA');"
                  "INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA) VALUES ('MUNICIPIO NO SERVIDOR', 2014, 1)");
        // Permissions are opened after the suite has created the database file and before any
        // connection goes through the server.
        openToServer(suite.tree().yearDatabase());
        suite.writeSettings({ { "Servidor", "127.0.0.1" } });
        // With Servidor set, location B is the server address, a colon, and the local year folder.
        QCOMPARE(shell::RetornaCaminho("B"), "127.0.0.1:" + suite.tree().yearDir());

        testsupport::DataModuleScope dm;
        shell::DM->Conexao.open();
        // The connection's database path carries the same host prefix, so the open went to the
        // server rather than to the bare file.
        QCOMPARE(shell::DM->Conexao.database, "127.0.0.1:" + suite.tree().yearDatabase());
        shell::DM->CdsAux.commandText = "select clnt1,mexer from cadcli";
        shell::DM->CdsAux.open();
        QCOMPARE(shell::DM->CdsAux.fieldByName("CLNT1").asString(), QString("MUNICIPIO NO SERVIDOR"));
        QCOMPARE(shell::DM->CdsAux.fieldByName("MEXER").asString(), QString("2014"));
        shell::DM->Conexao.close();
    }

    void wrongPasswordIsRefused()
    {
        if (!serverReachable())
            QSKIP("No Firebird server on 127.0.0.1:3050; run scripts/start-firebird-server.sh to test server "
                  "mode");
        testsupport::TempSuite suite(2014);
        openToServer(suite.tree().yearDatabase());
        platform::Connection c;
        c.database = "127.0.0.1:" + suite.tree().yearDatabase();
        c.password = "errada";
        // Only the password differs from a working connection, and open must throw DatabaseError
        // rather than return.
        QVERIFY_THROWS_EXCEPTION(platform::DatabaseError, c.open());
    }
};

COLVANE_TEST_MAIN(TstServer)
#include "tst_server.moc"
