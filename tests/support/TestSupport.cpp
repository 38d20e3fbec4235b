#include "TestSupport.h"

#include "Application.h"
#include "Connection.h"
#include "DataModule.h"
#include "Errors.h"
#include "Settings.h"

#include <QDir>
#include <QSqlQuery>
#include <memory>
#include <unistd.h>

namespace testsupport
{

namespace
{
int g_halts = 0;
std::unique_ptr<shell::TDM> g_dm;
} // namespace

void prepareEnvironment()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The embedded engine keeps its lock files here when not run as root.
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString lock = QDir::tempPath() + QStringLiteral("/colvane-fblock-%1").arg(getuid());
        QDir().mkpath(lock);
        qputenv("FIREBIRD_LOCK", lock.toLocal8Bit());
    }
}

void installHaltRecorder()
{
    platform::setHaltHandler([](int) {
        ++g_halts;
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
    return q.next() ? q.value(0).toInt() : -1;
}

void killAttachment(platform::Connection& victim)
{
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

DataModuleScope::DataModuleScope()
{
    g_dm = std::make_unique<shell::TDM>();
    shell::DM = g_dm.get();
}

DataModuleScope::~DataModuleScope()
{
    g_dm.reset();
    shell::DM = nullptr;
}

} // namespace testsupport
