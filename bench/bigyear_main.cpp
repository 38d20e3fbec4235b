// colvane-bigyear <folder> <N>: builds a suite installation in <folder> (removed first when it
// holds an earlier installation) whose fiscal year 2024 is that of a medium-large
// municipality at scale N (N may be fractional: 0.5 is half of every row count): bin/ with
// KOVA.INI in local mode, KOVA_8/ARQ2024/KOVA2024.FDB with the generated rows and
// LDOMETAS.XML, KOVA_8/TABDEF/ with the events database and the reference files. Prints the
// rows and time of every table, then the totals.
#include "BigYear.h"
#include "Errors.h"
#include "SuiteBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <stdexcept>

namespace
{

void build(const QString& folder, double scale)
{
    QElapsedTimer timer;
    timer.start();
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    suitedb::clearInstallationFolder(root);
    const suitedb::SuiteTree tree = suitedb::createTree(root, bench::bigYearYear());
    const double schemaSeconds = timer.nsecsElapsed() / 1e9;
    std::printf("%-22s %10s %9s %12s\n", "table", "rows", "seconds", "rows/s");
    std::printf("%-22s %10s %9.2f\n", "(empty databases)", "", schemaSeconds);
    std::int64_t rows = 0;
    double loading = 0;
    bench::fillBigYear(
        tree.yearDatabase(), tree.eventsDatabase(), scale, [&](const bench::TableLoaded& table) {
            if (table.rows > 0) {
                rows += table.rows;
                loading += table.seconds;
                std::printf("%-22s %10lld %9.2f %12.0f\n", table.table.c_str(),
                    static_cast<long long>(table.rows), table.seconds,
                    table.seconds > 0 ? table.rows / table.seconds : 0.0);
            } else {
                std::printf("%-22s %10s %9.2f\n", table.table.c_str(), "", table.seconds);
            }
            std::fflush(stdout);
        });
    suitedb::writeSettings(tree);
    suitedb::copyReferenceFiles(tree);
    const double total = timer.nsecsElapsed() / 1e9;
    std::printf("N=%g: %lld rows loaded in %.1f s (%.0f rows/s); %.1f s in all\n", scale,
        static_cast<long long>(rows), loading, loading > 0 ? rows / loading : 0.0, total);
    std::printf("Year built in %s\n", qPrintable(root));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool ok = false;
    const double scale = args.size() == 3 ? args.at(2).toDouble(&ok) : 0.0;
    if (!ok || !(scale > 0.0)) {
        std::fprintf(stderr, "Usage: colvane-bigyear <folder> <N>   (N > 0, e.g. 1, 0.5, 10)\n");
        return 2;
    }
    try {
        build(args.at(1), scale);
    } catch (const platform::AppError& e) {
        std::fprintf(stderr, "colvane-bigyear: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "colvane-bigyear: %s\n", e.what());
        return 1;
    }
    return 0;
}
