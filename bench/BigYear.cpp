#include "BigYear.h"

#include "BigYearData.h"

#include <QElapsedTimer>
#include <stdexcept>

// The year is made in memory first (compact rows that refer to each other by index), in
// the order a municipality's year happens, then loaded table by table in key order:
// BigYearData.h holds the rows and the registries, BigYearMake.cpp makes them,
// BigYearLoad.cpp loads them.
namespace bench
{

using namespace bigyear;

void fillBigYear(const QString& yearDatabase, const QString& eventsDatabase, double scale,
    const std::function<void(const TableLoaded&)>& loaded)
{
    if (!(scale > 0.0))
        throw std::invalid_argument("the scale must be positive");
    QElapsedTimer timer;
    timer.start();
    Year y(scale);
    if (loaded)
        loaded({ "(year made in memory)", 0, timer.nsecsElapsed() / 1e9 });

    {
        FbDatabase db(yearDatabase, QString::fromLatin1(kUser), QString::fromLatin1(kPassword), 0);
        loadYear(db, y, loaded);
    }
    {
        FbDatabase db(eventsDatabase, QString::fromLatin1(kUser), QString::fromLatin1(kPassword), 0);
        loadEvents(db, loaded);
    }
}

int bigYearYear()
{
    return kYear;
}

} // namespace bench
