/*
 * Builds and runs a throwaway Firebird server for a single test. The constructor runs prepare,
 * which fills a temporary folder with links to the installed server's files, a private copy of the
 * security database, a configuration on a free loopback port and a lock folder. It then creates
 * the suite's user through embedded isql-fb. Any failure leaves m_ready false and a reason in
 * m_whyNot. start launches the server through unshare, with the private firebird.conf bind-mounted
 * over the installed one, then polls the port. stop terminates the server, kills it after a grace
 * period, and also runs from the destructor.
 */
#include "PrivateServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <unistd.h>

namespace testsupport
{

namespace
{

// prepare requires the binary to be executable and the security database to be readable before it
// writes anything.
const QString kServer = QStringLiteral("/usr/sbin/firebird");
const QString kSecurity = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");

// The folder of the installed server that holds its messages, plugins and libraries.
QString installedRoot()
{
    // Takes the first subfolder of /usr/lib, in entryList's order, whose firebird/3.0 holds
    // firebird.msg; when none does, the empty result is reported as a missing package.
    for (const QString& lib : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString root = QStringLiteral("/usr/lib/") + lib + QStringLiteral("/firebird/3.0");
        if (QFileInfo::exists(root + QStringLiteral("/firebird.msg")))
            return root;
    }
    return {};
}

// Listening on port 0 lets the system pick a free loopback port, which is read back and freed
// again when the probe closes on return; a failed listen gives 0.
int freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

PrivateServer::PrivateServer()
{
    m_ready = prepare();
}

PrivateServer::~PrivateServer()
{
    stop();
}

QString PrivateServer::host() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

bool PrivateServer::prepare()
{
    const QString installed = installedRoot();
    if (!QFileInfo(kServer).isExecutable() || installed.isEmpty()) {
        m_whyNot = QStringLiteral("the Firebird server package is not installed (firebird3.0-server)");
        return false;
    }
    if (!QFileInfo(kSecurity).isReadable()) {
        m_whyNot = QStringLiteral("cannot read the server's security database %1 (CI runs the tests as root)")
                       .arg(kSecurity);
        return false;
    }
    // The port is chosen first because the configuration and the IPC names written below are built
    // from it.
    m_port = freePort();
    const QString root = m_root.path();
    // The runtime files are linked rather than copied, and entries the installed folder lacks are
    // skipped.
    for (const char* entry :
        { "firebird.msg", "intl", "lib", "plugins", "plugins.conf", "UDF", "fbtrace.conf" }) {
        const QString name = QString::fromLatin1(entry);
        if (QFileInfo::exists(installed + QLatin1Char('/') + name))
            QFile::link(installed + QLatin1Char('/') + name, root + QLatin1Char('/') + name);
    }
    const QString security = root + QStringLiteral("/security3.fdb");
    QDir().mkpath(root + QStringLiteral("/lock"));
    if (!QFile::copy(kSecurity, security)) {
        m_whyNot = QStringLiteral("cannot copy the security database");
        return false;
    }
    // The copy is left readable and writable by its owner alone.
    QFile::setPermissions(security, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile conf(root + QStringLiteral("/firebird.conf"));
    QFile aliases(root + QStringLiteral("/databases.conf"));
    if (!conf.open(QIODevice::WriteOnly) || !aliases.open(QIODevice::WriteOnly)) {
        m_whyNot = QStringLiteral("cannot write the server's configuration");
        return false;
    }
    // Deriving the IPC and pipe names from the port keeps servers on different ports apart in
    // local IPC.
    const QByteArray name = "colvane_" + QByteArray::number(m_port);
    conf.write("RemoteServicePort = " + QByteArray::number(m_port) + "\nRemoteBindAddress = 127.0.0.1\n"
        + "SecurityDatabase = " + QFile::encodeName(security) + "\nIpcName = " + name
        + "\nRemotePipeName = " + name + "\n");
    // The alias lets the name security.db reach the private copy.
    aliases.write("security.db = " + QFile::encodeName(security) + "\n");
    conf.close();
    aliases.close();

    // The server reads its configuration from the installed folder: in a mount namespace of
    // its own, this configuration stands over that file for the server alone.
    const QString installedConf = QFileInfo(installed + QStringLiteral("/firebird.conf")).canonicalFilePath();
    // A bind mount inside a new mount namespace needs root. canonicalFilePath is empty when the
    // installed firebird.conf is missing, and unshare must be found on PATH.
    if (::geteuid() != 0 || installedConf.isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty()) {
        m_whyNot
            = QStringLiteral("a server of the test's own needs root and unshare (CI runs the tests as root)");
        return false;
    }
    QProcessEnvironment serverEnv = QProcessEnvironment::systemEnvironment();
    serverEnv.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    // FIREBIRD is dropped so the server reads its installed root, where the bind mount puts the
    // private firebird.conf, but only inside the namespace.
    serverEnv.remove(QStringLiteral("FIREBIRD"));
    m_process.setProcessEnvironment(serverEnv);
    m_process.setWorkingDirectory(root);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setProgram(QStringLiteral("unshare"));
    // exec replaces the shell with the server, so the signals stop sends reach the server itself.
    m_process.setArguments({ QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
        QStringLiteral("mount --bind '%1' '%2' && exec %3").arg(conf.fileName(), installedConf, kServer) });

    // isql-fb instead gets FIREBIRD set to the private root, so its embedded engine reads the
    // private configuration directly, without any mount.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));

    // The suite's user, in this server's own copy of the security database (embedded access).
    QProcess isql;
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"),
        { QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), security });
    // A failure to start is taken to mean the utility is not installed.
    if (!isql.waitForStarted(10000)) {
        m_whyNot = QStringLiteral("isql-fb is not installed (firebird3.0-utils)");
        return false;
    }
    // CREATE OR ALTER keeps the statement valid if the user already exists. Closing the write
    // channel ends isql's input so that it exits.
    isql.write("CREATE OR ALTER USER ZWYFHAI3 PASSWORD 'ravu'; COMMIT;\n");
    isql.closeWriteChannel();
    // A timeout or a nonzero exit code is reported with isql's merged output.
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
        m_whyNot = QStringLiteral("cannot create the suite's user: %1")
                       .arg(QString::fromLocal8Bit(isql.readAll()));
        return false;
    }
    return true;
}

bool PrivateServer::listening() const
{
    // Makes a single connection attempt of at most 200 ms; it succeeds once the server accepts on
    // its port.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_port));
    return socket.waitForConnected(200);
}

bool PrivateServer::start()
{
    // After a failed prepare, m_whyNot already holds the reason. A server that is already running
    // is kept as it is.
    if (!m_ready)
        return false;
    if (running())
        return true;
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        m_whyNot = QStringLiteral("the server did not start: %1").arg(m_process.errorString());
        return false;
    }
    // Polls every 50 ms for up to 20 s. It leaves early when the process exits, and then reports
    // the server's merged output.
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (listening())
            return true;
        if (!running())
            break;
        QThread::msleep(50);
    }
    m_whyNot = QStringLiteral("the server does not take connections on port %1: %2")
                   .arg(m_port)
                   .arg(QString::fromLocal8Bit(m_process.readAll()));
    // Also takes down a server that is still running but never listened.
    stop();
    return false;
}

void PrivateServer::stop()
{
    if (!running())
        return;
    // Sends a terminate request first. After 15 s without exit the process is killed, with up to 5
    // s more to wait.
    m_process.terminate();
    if (!m_process.waitForFinished(15000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

} // namespace testsupport
