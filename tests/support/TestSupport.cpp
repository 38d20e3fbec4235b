/*
 * Helpers shared by the tests. They cover environment setup, disk-call overrides that make locks
 * fail, rows for integer-boundary tests and a halt handler that counts and throws. They also find
 * and end database attachments through the monitoring table. Scopes manage a temporary suite, a
 * size-limited tmpfs and the global data module. g_halts and g_dm live for the whole test process,
 * so tests rely on resetHalts and on DataModuleScope to bound them.
 */
#include "TestSupport.h"

#include "DiskCalls.h"

#include "Application.h"
#include "Connection.h"
#include "DataModule.h"
#include "Errors.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport
{

namespace
{
// Counts halts since the last resetHalts, raised by the handler that installHaltRecorder sets.
int g_halts = 0;
// Owns the data module that shell::DM points at while a DataModuleScope exists.
std::unique_ptr<shell::TDM> g_dm;
} // namespace

void prepareEnvironment()
{
    // The offscreen platform lets widgets run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The embedded engine keeps its lock files here when not run as root.
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        // The folder name holds the user id, so different users get separate lock folders; a
        // FIREBIRD_LOCK already set is kept.
        const QString lock = QDir::tempPath() + QStringLiteral("/colvane-fblock-%1").arg(getuid());
        QDir().mkpath(lock);
        qputenv("FIREBIRD_LOCK", lock.toLocal8Bit());
    }
}

// The calls are taken by value and only lock is replaced, so the other calls stay as passed.
void withoutFileLocks(platform::DiskCalls calls)
{
    // Every lock fails with ENOLCK.
    calls.lock = [](int) {
        errno = ENOLCK;
        return -1;
    };
    platform::setDiskCalls(calls);
}

void withoutFolderLocks(platform::DiskCalls calls)
{
    // Only directories fail with ENOLCK. Files get a real exclusive non-blocking flock, so a lock
    // already held still fails as it normally would.
    calls.lock = [](int fd) {
        struct stat st {
        };
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            errno = ENOLCK;
            return -1;
        }
        return ::flock(fd, LOCK_EX | LOCK_NB);
    };
    platform::setDiskCalls(calls);
}

void integerEdgeRows()
{
    // "held" is the text expected to be kept, and empty means the input is rejected. For example,
    // 2147483648 is one past the 32-bit maximum, so an integer rejects it while a large value
    // keeps it.
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("held");
    QTest::newRow("integer highest") << false << "2147483647"
                                     << "2147483647";
    QTest::newRow("integer beyond") << false << "2147483648"
                                    << "";
    QTest::newRow("integer lowest") << false << "-2147483648"
                                    << "-2147483648";
    QTest::newRow("integer below the lowest") << false << "-2147483649"
                                              << "";
    QTest::newRow("large beyond 32 bits") << true << "4294967297"
                                          << "4294967297";
    QTest::newRow("large below 32 bits") << true << "-2147483649"
                                         << "-2147483649";
    QTest::newRow("large highest") << true << "9223372036854775807"
                                   << "9223372036854775807";
    QTest::newRow("large lowest") << true << "-9223372036854775808"
                                  << "-9223372036854775808";
    QTest::newRow("large beyond") << true << "9223372036854775808"
                                  << "";
    QTest::newRow("large below the lowest") << true << "-9223372036854775809"
                                            << "";
}

void installHaltRecorder()
{
    platform::setHaltHandler([](int) {
        ++g_halts;
        // Throwing stops the code after the halt, and the test can catch ProgramHalted.
        throw platform::ProgramHalted();
    });
}

int haltCount()
{
    return g_halts;
}

void resetHalts()
{
    g_halts = 0;
}

int currentAttachment(platform::Connection& connection)
{
    QSqlQuery q = connection.query(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    // Gives -1 when the query returns no row.
    return q.next() ? q.value(0).toInt() : -1;
}

void killAttachment(platform::Connection& victim)
{
    // The victim's attachment id is read through the victim itself. A second connection to the
    // same database then deletes that row from MON$ATTACHMENTS, which ends that attachment.
    const int id = currentAttachment(victim);
    platform::Connection admin;
    admin.database = victim.database;
    admin.open();
    admin.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"), { id });
    admin.close();
}

TempSuite::TempSuite(int year, bool withYearDatabase, bool withEventsDatabase)
{
    try {
        // Copies of databases built once per test process: each test can afford its own suite.
        m_tree = suitedb::createTree(
            m_dir.path(), year, withYearDatabase, withEventsDatabase, suitedb::Creation::TemplateCopy);
        suitedb::writeSettings(m_tree);
        shell::setProgramFolder(m_tree.programDir());
        m_ok = true;
    } catch (const platform::AppError& e) {
        m_error = e.message();
    }
}

TempSuite::~TempSuite()
{
    // The program folder is cleared even when construction failed.
    shell::setProgramFolder(QString());
}

void TempSuite::writeSettings(const QMap<QString, QString>& extra)
{
    suitedb::writeSettings(m_tree, extra);
}

void TempSuite::sql(const QString& script)
{
    suitedb::runScript(m_tree.yearDatabase(), script);
}

SmallDisk::SmallDisk(qint64 bytes)
{
    if (geteuid() != 0) {
        m_whyNot = QStringLiteral("mounting a small tmpfs needs root (CI runs the tests as root)");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes);
    // The tmpfs is mounted over the temporary folder, with its size limited to the given number of
    // bytes.
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_whyNot
            = QStringLiteral("cannot mount a tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallDisk::fill()
{
    QFile filler(path() + QStringLiteral("filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    // Whole 4 KiB blocks are written until one fails.
    while (filler.write(block) > 0) { }
    // The last partial block, byte by byte.
    while (filler.write(block.constData(), 1) == 1) { }
    filler.close();
    QFile probe(path() + QStringLiteral("probe"));
    // The disk counts as full when a new file cannot be opened or a single byte cannot be written.
    // The probe is removed, so only the filler remains.
    const bool full = !probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || probe.write("x", 1) != 1;
    probe.close();
    probe.remove();
    return full;
}

bool SmallDisk::makeReadOnly()
{
    // Remounts the tmpfs read-only; gives false when it was never mounted or the remount fails.
    return m_mounted
        && ::mount(
               "tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr)
        == 0;
}

DataModuleScope::DataModuleScope()
{
    // A second scope destroys the first one's module and points DM at its own.
    g_dm = std::make_unique<shell::TDM>();
    shell::DM = g_dm.get();
}

DataModuleScope::~DataModuleScope()
{
    g_dm.reset();
    shell::DM = nullptr;
}

} // namespace testsupport
