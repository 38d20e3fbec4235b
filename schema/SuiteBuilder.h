#pragma once

#include <QMap>
#include <QString>

// Builds the suite's folder tree and databases from the scripts of this folder:
// the year database "KOVA<year>.FDB" in "ARQ<year>", the events database
// "TCE_PCASP.FDB" in "TABDEF", and the settings file "KOVA.INI" that points at them.
// Used by the tests (a fresh tree per test) and by the demo command.
namespace suitedb
{

struct SuiteTree {
    QString root; // holds "KOVA_8/" and the program folder "bin/"
    int year = 0;
    QString baseDir() const; // root + "/KOVA_8/"
    QString yearDir() const; // baseDir + "ARQ<year>/"
    QString yearDatabase() const; // yearDir + "KOVA<year>.FDB"
    QString tabdefDir() const; // baseDir + "TABDEF/"
    QString eventsDatabase() const; // tabdefDir + "TCE_PCASP.FDB"
    QString programDir() const; // root + "/bin/"
};

// The folder that holds the scripts (compiled in; COLVANE_SCHEMA_DIR overrides).
QString schemaDir();

// How a database is made: by running the scripts, or by copying a database that this process
// built once from the same scripts (the same result, much faster; used by the tests).
enum class Creation { FromScripts, TemplateCopy };

// Creates an empty year database and applies every script of schema/year in name order.
void createYearDatabase(const QString& path, Creation how = Creation::FromScripts);
// Creates the events database from schema/events.
void createEventsDatabase(const QString& path, Creation how = Creation::FromScripts);
// Runs one script file (or text) on the database at path.
void runScriptFile(const QString& databasePath, const QString& scriptPath);
void runScript(const QString& databasePath, const QString& script);

// Lays out the tree under root for year: folders, both databases (unless told not to).
SuiteTree createTree(const QString& root, int year, bool withYearDatabase = true,
    bool withEventsDatabase = true, Creation how = Creation::FromScripts);

// Removes the folder an installation is about to be built in, when it is empty or holds an
// earlier installation (bin/KOVA.INI and KOVA_8/); a folder of anything else is never touched
// (AppError).
void clearInstallationFolder(const QString& root);
// Copies a file over any file of that name (AppError when the copy fails).
void copyFile(const QString& from, const QString& to);
// Copies the court's reference files of schema/demo/files into the tree: the group,
// subgroup and breakdown tables into TABDEF, the fiscal goals into the year's folder.
void copyReferenceFiles(const SuiteTree& tree);

// Writes "KOVA.INI" (section KOVA) into the program folder for local mode over the tree;
// extra keys are added or override the defaults.
void writeSettings(const SuiteTree& tree, const QMap<QString, QString>& extra = {});

} // namespace suitedb
