/*
 * Builds the suite's installation tree for tests and the demo: SuiteTree turns a root and a year
 * into folder and database paths, createTree makes the folders and then the databases, and the
 * helpers copy files and write KOVA.INI into the folders it made. A database is made by running
 * every *.sql script of a schema folder on a new file, or by copying a per-process template. The
 * template cache is static and shared by every call in the process. writeSettings and
 * copyReferenceFiles need createTree to have run first, since they write into its folders without
 * creating them.
 */
#include "SuiteBuilder.h"

#include "Ansi.h"
#include "Connection.h"
#include "Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <memory>

namespace suitedb
{

QString SuiteTree::baseDir() const
{
    // Every folder path ends in '/', so callers append file names directly; createTree cleans
    // root, so it carries no trailing slash to double.
    return root + QStringLiteral("/KOVA_8/");
}
QString SuiteTree::yearDir() const
{
    return baseDir() + QStringLiteral("ARQ%1/").arg(year);
}
QString SuiteTree::yearDatabase() const
{
    return yearDir() + QStringLiteral("KOVA%1.FDB").arg(year);
}
QString SuiteTree::tabdefDir() const
{
    return baseDir() + QStringLiteral("TABDEF/");
}
QString SuiteTree::eventsDatabase() const
{
    return tabdefDir() + QStringLiteral("TCE_PCASP.FDB");
}
QString SuiteTree::programDir() const
{
    return root + QStringLiteral("/bin/");
}

QString schemaDir()
{
    const QString env = qEnvironmentVariable("COLVANE_SCHEMA_DIR");
    // An empty COLVANE_SCHEMA_DIR counts as unset and falls back to the compiled-in folder.
    return env.isEmpty() ? QStringLiteral(COLVANE_SCHEMA_DIR) : env;
}

namespace
{
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::AppError(QStringLiteral("Cannot read %1").arg(path));
    // The whole script is read as UTF-8; a missing or unreadable file raises AppError instead of
    // running an empty script.
    return QString::fromUtf8(file.readAll());
}

void createFromScripts(const QString& path, const QString& folder)
{
    // An earlier file at path is removed before the new database is created there.
    QFile::remove(path);
    platform::Connection::createDatabase(path);
    platform::Connection c;
    c.database = path;
    c.open();
    const QDir dir(schemaDir() + QLatin1Char('/') + folder);
    // Scripts run in file-name order, so 01_tables.sql runs before 02_data.sql; files not ending
    // in .sql are ignored.
    for (const QString& name : dir.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name))
        c.executeScript(readText(dir.filePath(name)));
    c.close();
}

// Databases built once per process from the scripts, by script folder.
struct TemplateCache {
    // Made on the first template request; when the static cache is destroyed at process end,
    // QTemporaryDir deletes the folder and every template in it.
    std::unique_ptr<QTemporaryDir> dir;
    QMap<QString, QString> files;
};

TemplateCache& templates()
{
    static TemplateCache cache;
    return cache;
}

void create(const QString& path, const QString& folder, Creation how)
{
    if (how == Creation::FromScripts) {
        createFromScripts(path, folder);
        return;
    }
    TemplateCache& cache = templates();
    const QString key = schemaDir() + QLatin1Char('/') + folder;
    // The key includes schemaDir() at call time, so a changed COLVANE_SCHEMA_DIR builds a new
    // template rather than copying one made from another folder.
    if (!cache.files.contains(key)) {
        if (!cache.dir)
            cache.dir = std::make_unique<QTemporaryDir>();
        // Templates are numbered by how many already exist: year first, then events, gives T0.FDB
        // and T1.FDB.
        const QString file = cache.dir->filePath(QStringLiteral("T%1.FDB").arg(cache.files.size()));
        createFromScripts(file, folder);
        cache.files.insert(key, file);
    }
    QFile::remove(path);
    // QFile::copy refuses to overwrite an existing file, hence the remove just before.
    if (!QFile::copy(cache.files.value(key), path))
        throw platform::AppError(QStringLiteral("Cannot copy the template database to %1").arg(path));
}
} // namespace

void createYearDatabase(const QString& path, Creation how)
{
    create(path, QStringLiteral("year"), how);
}

void createEventsDatabase(const QString& path, Creation how)
{
    create(path, QStringLiteral("events"), how);
}

void runScript(const QString& databasePath, const QString& script)
{
    platform::Connection c;
    c.database = databasePath;
    c.open();
    c.executeScript(script);
    c.close();
}

void runScriptFile(const QString& databasePath, const QString& scriptPath)
{
    runScript(databasePath, readText(scriptPath));
}

SuiteTree createTree(
    const QString& root, int year, bool withYearDatabase, bool withEventsDatabase, Creation how)
{
    SuiteTree tree { QDir::cleanPath(root), year };
    // mkpath also creates the missing parents (root and KOVA_8) and succeeds when the folders
    // already exist.
    QDir().mkpath(tree.yearDir());
    QDir().mkpath(tree.tabdefDir());
    QDir().mkpath(tree.programDir());
    if (withYearDatabase)
        createYearDatabase(tree.yearDatabase(), how);
    if (withEventsDatabase)
        createEventsDatabase(tree.eventsDatabase(), how);
    return tree;
}

void clearInstallationFolder(const QString& root)
{
    QDir dir(root);
    if (!dir.exists())
        return;
    // Hidden and system entries count, so a folder holding only dot files is not taken as empty.
    const bool empty = dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    const bool earlier = QFileInfo::exists(dir.filePath(QStringLiteral("bin/KOVA.INI")))
        && QFileInfo(dir.filePath(QStringLiteral("KOVA_8"))).isDir();
    if (!empty && !earlier)
        throw platform::AppError(
            QStringLiteral("%1 is neither empty nor an earlier installation: not touched").arg(root));
    // The root itself goes too; createTree's mkpath creates it again.
    if (!dir.removeRecursively())
        throw platform::AppError(QStringLiteral("Cannot remove %1").arg(root));
}

void copyFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw platform::AppError(QStringLiteral("Cannot copy %1 to %2").arg(from, to));
}

void copyReferenceFiles(const SuiteTree& tree)
{
    const QString files = schemaDir() + QStringLiteral("/demo/files/");
    for (const char* name : { "RARIZ_GRUPO.XML", "RARIZ_SUBGRUPO.XML", "RARIZ_DESDOBRO.XML" })
        copyFile(files + QLatin1String(name), tree.tabdefDir() + QLatin1String(name));
    copyFile(files + QStringLiteral("LDOMETAS.XML"), tree.yearDir() + QStringLiteral("LDOMETAS.XML"));
}

void writeSettings(const SuiteTree& tree, const QMap<QString, QString>& extra)
{
    // QMap keeps its keys sorted, so the file lists them in key order (Ano, Caminho_Base_Dados,
    // DLL, ...), not in the order written here.
    QMap<QString, QString> keys {
        { QStringLiteral("Ano"), QString::number(tree.year) },
        { QStringLiteral("Servidor"), QString() },
        { QStringLiteral("SO_Servidor"), QStringLiteral("LINUX") },
        { QStringLiteral("Caminho_Base_Dados"), tree.baseDir() },
        { QStringLiteral("Diretorio_Servidor"), tree.baseDir() },
        { QStringLiteral("DLL"), QStringLiteral("libfbclient.so.2") },
        { QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N") },
    };
    for (auto it = extra.begin(); it != extra.end(); ++it)
        keys[it.key()] = it.value();
    QString text = QStringLiteral("[KOVA]\r\n");
    for (auto it = keys.begin(); it != keys.end(); ++it)
        text += it.key() + QLatin1Char('=') + it.value() + QStringLiteral("\r\n");
    QFile file(tree.programDir() + QStringLiteral("KOVA.INI"));
    // Truncate keeps an older, longer KOVA.INI from leaving text after the new lines; the bin
    // folder must already exist.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw platform::AppError(QStringLiteral("Cannot write %1").arg(file.fileName()));
    file.write(platform::toAnsi(text));
}

} // namespace suitedb
