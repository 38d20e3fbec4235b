#pragma once

#include "CourtFile.h"
#include "ModuleLocale.h"

#include <QDate>

#include <QString>
#include <QVariant>
#include <QVector>

// The checks a period run makes before it writes any file, and the list of valid
// revenue codes that the monthly revenue file consults. All run on the year's database.
namespace generator
{

// Payment orders paid in the year up to the period's last month must be split per
// commitment (of every entity). False after telling the user that some are not.
bool ConferePagamentosRateados(int mes2, int ano);

// The entity's budget revenue of the period against the court ledger. False after
// showing both totals when they differ (rounded to cents).
bool ConfereReceitaDiario(const QDate& inicio, const QDate& fim, int entidade);
// The entity's positive commitments of the period against the court ledger, likewise.
bool ConfereDespesaDiario(const QDate& inicio, const QDate& fim, int entidade);
// Asks whether to go on with inconsistent data; true for Yes.
bool ConfirmaInconsistencia();

// A valid revenue code of the chart, with its level and type ("S" synthetic, "A" analytic).
struct ReceitaValida {
    QString CODRE;
    int NIVEL = 0;
    QString TIPO;
};
// The valid revenue codes, read once per run for the monthly revenue file.
QVector<ReceitaValida> CarregaReceitasValidas();

// Every statement the checks and the list of valid codes send, in order: a period run's,
// or only the valid codes for the budget.
QVector<Statement> preCheckStatements(
    bool periodo, int mes2, int ano, const QDate& inicio, const QDate& fim, int entidade);

// A ledger or module total as the platform's four-decimal amount (a null total reads as 0).
platform::Currency fixedPoint(const QVariant& total);
// The amount rounded to cents, as the comparison sees it.
long double roundedCents(platform::Currency amount);
// A rounded total as the boxes show it: "#,##0.00" in the module locale ("1.234.567,89").
QString formatAmount(long double rounded);

} // namespace generator
