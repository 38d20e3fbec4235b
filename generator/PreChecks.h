#pragma once

#include "ModuleLocale.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The checks a period run makes before it writes any file, and the list of valid
// revenue codes that the monthly revenue file consults. All run on the year's database.
namespace generator
{

// Payment orders paid in the year up to the period's last month must be split per
// commitment (of every entity). False after telling the user that some are not.
bool ConferePagamentosRateados(const QString& mes2, const QString& ano);

// The entity's budget revenue of the period against the court ledger. False after
// showing both totals when they differ (rounded to cents).
bool ConfereReceitaDiario(const QString& dataIni, const QString& dataFim, const QString& entidade);
// The entity's positive commitments of the period against the court ledger, likewise.
bool ConfereDespesaDiario(const QString& dataIni, const QString& dataFim, const QString& entidade);
// Asks whether to go on with inconsistent data; true for Yes.
bool ConfirmaInconsistencia();

// Opens DM->cdsVer with the valid revenue codes (CODRE, NIVEL, TIPO).
void CarregaReceitasValidas();

// Every statement the checks and the list of valid codes send, in order: a period run's,
// or only the valid codes for the budget.
QStringList preCheckStatements(bool periodo, const QString& mes2, const QString& ano, const QString& dataIni,
    const QString& dataFim, const QString& entidade);

// A ledger or module total as the platform's four-decimal amount (a null total reads as 0).
platform::Currency fixedPoint(const QVariant& total);
// The amount rounded to cents, as the comparison sees it.
long double roundedCents(platform::Currency amount);
// A rounded total as the boxes show it: "#,##0.00" in the module locale ("1.234.567,89").
QString formatAmount(long double rounded);

} // namespace generator
