#pragma once

#include "CourtFile.h"
#include "TextRules.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <array>

// The revenue accounts of the chart by level, shared by "BalanceteReceita.xml" and
// "Receita.xml".
//
// An account of a level is a valid code of the revenue chart (imported, or derived from an
// imported synthetic code, not yet sent) reported under its level code. Its amounts sum the
// revenue lines under it: below an imported synthetic code the lines whose own code shares
// the account's first characters, otherwise those whose origin code does; deduction ("95")
// and "9999" lines never count. Each source of amounts is read once, summed per line code
// by the database, and added here to every account it falls under, in exact cents; the
// first characters are compared as the database compares them.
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
// The ten levels in order.
const std::array<NivelReceita, 10>& niveisReceita();

// True when the run's valid code list holds an analytic code under the code's prefix at
// the level ("01" to "10").
bool TemContaAnalitica(const Run& run, const QString& codigo, const QString& nivel);

// The statement of the accounts of one level, DISTINCT over: EMPRESA, CODUNDGESTORA,
// EXERCICIO, BALCO_TCE, CARACTERISTICA, CODORGAO, CODUNDORCAMENTARIA, CODCONTARECEITA, TIPO,
// then `extras` (the file's further columns), then what the account's amounts are found by:
// ABAIXODESINTETICA (1 below an imported synthetic code) and CHAVE (its first characters).
Statement contasDoNivel(const Run& run, const NivelReceita& n, const QString& extras = {});

// Amounts of lines, in cents, one per column of a source.
using Quantias = QVector<qint64>;

// The sums of one source per account of every level.
class SomasDasContas
{
public:
    // Reads the source once: `statement` selects CODRE, CODRE_ORIGEM and the sums in `columns`,
    // over lines already free of deductions (see foraDasSomas).
    SomasDasContas(Run& run, const Statement& statement, const QVector<const char*>& columns);
    // The sums of the account of an account row of the level.
    Quantias da(const NivelReceita& n, const Row& conta) const;

private:
    int m_columns;
    std::array<QHash<DbText, Quantias>, 10> m_porCodigo;
    std::array<QHash<DbText, Quantias>, 10> m_porOrigem;
};

// The condition that leaves deduction ("95") and "9999" lines out of every sum.
QString foraDasSomas();

} // namespace files
} // namespace generator
