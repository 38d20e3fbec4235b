// colvane-demo <demo-folder>: builds the demo installation of the fictional municipality of
// Colvane do Norte, fiscal year 2024, in <demo-folder> (removed first when it holds an earlier
// demo): bin/ with the program and KOVA.INI in local mode, KOVA_8/ARQ2024/KOVA2024.FDB with the
// demo rows and LDOMETAS.XML, KOVA_8/TABDEF/ with the events database and the reference files.
#include "Errors.h"
#include "SuiteBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace
{
const int kDemoYear = 2024;

void fail(const QString& text)
{
    throw platform::AppError(text);
}

void runScripts(const QString& database, const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name))
        suitedb::runScriptFile(database, dir.filePath(name));
}

void buildDemo(const QString& folder)
{
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString demo = suitedb::schemaDir() + QStringLiteral("/demo/");
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Colvane");
    if (!QFileInfo::exists(program))
        fail(QStringLiteral("The program %1 is missing: build the target Colvane first").arg(program));

    suitedb::clearInstallationFolder(root);
    const suitedb::SuiteTree tree = suitedb::createTree(root, kDemoYear);
    runScripts(tree.yearDatabase(), demo + QStringLiteral("year"));
    runScripts(tree.eventsDatabase(), demo + QStringLiteral("events"));
    suitedb::writeSettings(tree);

    suitedb::copyReferenceFiles(tree);
    suitedb::copyFile(program, tree.programDir() + QStringLiteral("Colvane"));
    std::printf("Demo built in %s (the program: %s)\n", qPrintable(root),
        qPrintable(tree.programDir() + QStringLiteral("Colvane")));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "Usage: colvane-demo <demo-folder>\n");
        return 2;
    }
    try {
        buildDemo(args.at(1));
    } catch (const platform::AppError& e) {
        std::fprintf(stderr, "colvane-demo: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
