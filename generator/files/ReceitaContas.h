#pragma once

#include <QString>

// The revenue accounts of the chart by level, shared by "BalanceteReceita.xml" and
// "Receita.xml".
namespace generator
{
class Run;

namespace files
{

// The revenue code XXXX.XX.XX.XX.XX.XX.XX.XX of the suite has ten levels: the first
// `prefixo` characters of a code are significant at a level and the rest are zeros.
struct NivelReceita {
    int nivel;
    int prefixo;
    const char* zeros; // what follows the prefix in the level's code
};
// The level 1 to 10; level 10 for any other number.
const NivelReceita& nivelReceita(int nivel);

// True when the run's valid code list holds an analytic code under the code's prefix at
// the level ("01" to "10").
bool TemContaAnalitica(const QString& codigo, const QString& nivel);

// The statement pieces of the revenue accounts of one level.
namespace receita
{
// The code an account reports: itself below an imported synthetic code, else its origin.
QString codigoInformado();
// The level code of the reported code, as a statement expression.
QString codigoNivel(const NivelReceita& n);
// SELECT DISTINCT and the columns both files read: the entity (a number), its CNPJ, the
// entity-wide organ and unit, the level code, the ledger account, the peculiar
// characteristic and the reported code's type.
QString colunas(const Run& run, const NivelReceita& n);
// Joins and conditions: the valid accounts of the level, imported or derived from an
// imported synthetic code, not yet sent to the court.
QString contasDoNivel(const NivelReceita& n);
// Condition on the joined RECTAB of a sum: the lines under the account, deductions ('95')
// and '9999' left out.
QString linhasDaConta(const NivelReceita& n);
} // namespace receita

} // namespace files
} // namespace generator
