#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

// A fiscal year of a medium-large municipality, generated at a scale: the benchmark's
// stand-in for a real year database. At scale 1 it holds about 320 budget allocations,
// 2,000 creditors, 8,000 commitment entries, 10,000 liquidations, 12,000 payment orders,
// 5,000 budget revenue entries, 400 bank accounts and 71,000 court-ledger rows; every
// count but those of the charts, the entities and the calendar grows with the scale. The
// ledger is made from the revenue, commitment, liquidation and payment rows, so that the
// run's cross-checks of revenue and commitments against the ledger hold for every entity
// and period. The same scale always gives the same rows.
namespace bench
{

struct TableLoaded {
    std::string table;
    std::int64_t rows = 0;
    double seconds = 0;
};

// Fills the empty year database (made from schema/year) and the events database (made
// from schema/events) of the year 2024 at the scale; `loaded` hears of each table.
void fillBigYear(const QString& yearDatabase, const QString& eventsDatabase, double scale,
    const std::function<void(const TableLoaded&)>& loaded);

// The fiscal year the generated databases hold.
int bigYearYear();

} // namespace bench
