#include "Application.h"
#include "Connection.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QWidget>
#include <csignal>
#include <functional>
#include <unistd.h>

namespace
{

const char* kClientAndLinks
    = "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL');"
      "INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA) VALUES ('MUNICIPIO DE TESTE', 2014, 1);"
      "INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('01', 'G', 'S', 'N');"
      "INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('01', '01', 'S', 'S', "
      "'N');"
      "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE, ANO) VALUES ('01', '01', '000', "
      "'V', 'S', 2014);";

// Whether a process holds a file open.
bool holdsOpen(qint64 pid, const QString& file)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == QFileInfo(file).canonicalFilePath())
            return true;
    }
    return false;
}

const char* kClientOnly
    = "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL');"
      "INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA) VALUES ('MUNICIPIO DE TESTE', 2014, 1);";

// Reference files large enough for an import of many seconds: one group, a hundred
// subgroups, a thousand links under each of the first `subgroups` of them.
void writeLargeReferenceFiles(const QString& folder, int subgroups)
{
    auto packet
        = [&](const char* name, const QByteArray& fields, const std::function<void(QByteArray&)>& rows) {
              QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
                               "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                  + fields + "</FIELDS></METADATA><ROWDATA>\r\n";
              rows(xml);
              xml += "</ROWDATA></DATAPACKET>\r\n";
              QFile f(folder + QLatin1String(name));
              QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
              QCOMPARE(f.write(xml), xml.size());
          };
    const QByteArray text = "fieldtype=\"string\" WIDTH=";
    packet("RARIZ_GRUPO.XML",
        "<FIELD attrname=\"GRUPO\" " + text + "\"4\"/><FIELD attrname=\"DESCRICAO\" " + text
            + "\"255\"/><FIELD attrname=\"TCE\" " + text + "\"1\"/><FIELD attrname=\"DESDOBRA\" " + text
            + "\"1\"/>",
        [](QByteArray& xml) {
            xml += "<ROW GRUPO=\"0010\" DESCRICAO=\"Grupo\" TCE=\"S\" DESDOBRA=\"S\"/>\r\n";
        });
    packet("RARIZ_SUBGRUPO.XML",
        "<FIELD attrname=\"GRUPO\" " + text + "\"4\"/><FIELD attrname=\"SUBGRUPO\" " + text
            + "\"2\"/><FIELD attrname=\"DESCRICAO\" " + text + "\"255\"/><FIELD attrname=\"TCE\" " + text
            + "\"1\"/><FIELD attrname=\"DESDOBRA\" " + text + "\"1\"/>",
        [](QByteArray& xml) {
            for (int s = 0; s < 100; ++s)
                xml += "<ROW GRUPO=\"0010\" SUBGRUPO=\"" + QByteArray::number(s).rightJustified(2, '0')
                    + "\" DESCRICAO=\"Subgrupo\" TCE=\"S\" DESDOBRA=\"S\"/>\r\n";
        });
    packet("RARIZ_DESDOBRO.XML",
        "<FIELD attrname=\"GRUPO\" " + text + "\"4\"/><FIELD attrname=\"SUBGRUPO\" " + text
            + "\"2\"/><FIELD attrname=\"DESDOBRO\" " + text + "\"3\"/><FIELD attrname=\"DESCRICAO\" " + text
            + "\"150\"/><FIELD attrname=\"TCE\" " + text + "\"1\"/>",
        [&](QByteArray& xml) {
            for (int s = 0; s < subgroups; ++s) {
                for (int d = 0; d < 1000; ++d)
                    xml += "<ROW GRUPO=\"0010\" SUBGRUPO=\"" + QByteArray::number(s).rightJustified(2, '0')
                        + "\" DESDOBRO=\"" + QByteArray::number(d).rightJustified(3, '0')
                        + "\" DESCRICAO=\"Recursos vinculados\" TCE=\"S\"/>\r\n";
            }
        });
}

int rowsOf(platform::Connection& c, const QString& table)
{
    QSqlQuery q = c.query(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return q.next() ? q.value(0).toInt() : -1;
}

// Starts a copy of the program in the suite's program folder, on the offscreen platform.
void startProgram(QProcess& colvane, testsupport::TempSuite& suite)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Colvane");
    QVERIFY2(QFile::exists(program), qPrintable(program));
    const QString copy = suite.tree().programDir() + QStringLiteral("Colvane");
    QVERIFY(QFile::copy(program, copy));
    colvane.setProcessChannelMode(QProcess::MergedChannels);
    colvane.setWorkingDirectory(suite.tree().programDir());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    colvane.setProcessEnvironment(env);
    colvane.start(copy, {});
    QVERIFY2(colvane.waitForStarted(10000), qPrintable(colvane.errorString()));
}

// Sends the signal: the program ends as closing its window does, normally and with exit
// code 0 (a program that goes on running is killed, and the test fails).
void signalEndsTheProgram(QProcess& colvane, int signal)
{
    QVERIFY(::kill(pid_t(colvane.processId()), signal) == 0);
    const bool ended = colvane.waitForFinished(20000);
    if (!ended) {
        colvane.kill();
        colvane.waitForFinished();
    }
    QVERIFY2(ended, "the program went on running after the signal");
    QCOMPARE(colvane.exitStatus(), QProcess::NormalExit);
    QVERIFY2(colvane.exitCode() == 0, colvane.readAll().constData());
}

} // namespace

// SIGTERM and SIGINT end the program as closing its main window does, with its databases
// attached to the end, instead of leaving it running without them.
class TstSignals : public QObject
{
    Q_OBJECT

private slots:
    // The handler goes in before the first attachment, as the program body does it; the
    // Firebird client, starting later, passes the signal on and keeps the attachment.
    void signalClosesTheWindowAndKeepsTheDatabase_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void signalClosesTheWindowAndKeepsTheDatabase()
    {
        QFETCH(int, signal);
        QWidget window;
        window.show();
        platform::closeOnTerminationSignals(&window);
        testsupport::TempSuite suite(2014);
        QVERIFY2(suite.isValid(), qPrintable(suite.error()));
        platform::Connection connection;
        connection.database = suite.tree().yearDatabase();
        connection.open();

        QVERIFY(::kill(getpid(), signal) == 0);
        QTRY_VERIFY(!window.isVisible());
        QSqlQuery q = connection.query(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }

    // The program itself, started on a suite of its own: the signal ends it normally, with
    // exit code 0, and its database is free again.
    void programEndsCleanlyOnTheSignal_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void programEndsCleanlyOnTheSignal()
    {
        QFETCH(int, signal);
        testsupport::TempSuite suite(2014);
        QVERIFY2(suite.isValid(), qPrintable(suite.error()));
        suite.sql(QString::fromLatin1(kClientAndLinks));
        QProcess colvane;
        startProgram(colvane, suite);
        if (QTest::currentTestFailed())
            return;
        // Up and attached: it holds the year's database open.
        QElapsedTimer timer;
        timer.start();
        while (!holdsOpen(colvane.processId(), suite.tree().yearDatabase()) && timer.elapsed() < 30000
            && colvane.state() == QProcess::Running)
            QTest::qWait(50);
        QVERIFY2(colvane.state() == QProcess::Running, colvane.readAll().constData());
        QVERIFY(holdsOpen(colvane.processId(), suite.tree().yearDatabase()));

        signalEndsTheProgram(colvane, signal);
        if (QTest::currentTestFailed())
            return;

        platform::Connection after;
        after.database = suite.tree().yearDatabase();
        after.open();
        QVERIFY(after.query(QStringLiteral("SELECT COUNT(*) FROM CADCLI")).next());
    }

    // The signal in the middle of the first start's import of the reference files: the
    // import stops, everything it wrote is rolled back, and the program ends as closing its
    // window does. The next start finds the year without links and imports again.
    void signalDuringTheImportRollsItBack()
    {
        testsupport::TempSuite suite(2014);
        QVERIFY2(suite.isValid(), qPrintable(suite.error()));
        suite.sql(QString::fromLatin1(kClientOnly));
        writeLargeReferenceFiles(suite.tree().tabdefDir(), 100);
        QProcess colvane;
        startProgram(colvane, suite);
        if (QTest::currentTestFailed())
            return;
        // The links are being written: the process reads their file.
        const QString links = suite.tree().tabdefDir() + QStringLiteral("RARIZ_DESDOBRO.XML");
        QElapsedTimer timer;
        timer.start();
        while (!holdsOpen(colvane.processId(), links) && timer.elapsed() < 60000
            && colvane.state() == QProcess::Running)
            QTest::qWait(20);
        QVERIFY2(colvane.state() == QProcess::Running, colvane.readAll().constData());
        QVERIFY(holdsOpen(colvane.processId(), links));
        QTest::qWait(1500);
        QVERIFY2(colvane.state() == QProcess::Running, "the import ended before the signal");

        signalEndsTheProgram(colvane, SIGTERM);
        if (QTest::currentTestFailed())
            return;

        platform::Connection after;
        after.database = suite.tree().yearDatabase();
        after.open();
        QCOMPARE(rowsOf(after, QStringLiteral("RARIZ_GRUPO")), 0);
        QCOMPARE(rowsOf(after, QStringLiteral("RARIZ_SUBGRUPO")), 0);
        QCOMPARE(rowsOf(after, QStringLiteral("RARIZ_VINCULO")), 0);
    }
};

COLVANE_TEST_MAIN(TstSignals)
#include "tst_signals.moc"
