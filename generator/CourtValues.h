#pragma once

#include <QString>

// How the court writes the values several files share: the entity-wide codes, commitment,
// liquidation and payment numbers, the creditor's key and bank codes. Every court file
// that writes one of them asks here, so that the files agree with one another.
namespace generator
{

// The entity-wide organ and budget unit: what belongs to no single organ (the chart of
// accounts, the revenue) goes under them, and the registry files declare them.
inline const QString CodOrgaoPadrao = QStringLiteral("99");
inline const QString CodUndOrcamentariaPadrao = QStringLiteral("9999");

// The commitment number: year, month "00" and number "0000000".
QString NumEmpenho(const QString& ano, int mes, qint64 numero);
// A creditor's key as the court matches it across files: the 11 digits of a CPF for a
// natural person (kind "02"), the 14 of a CNPJ for every other kind.
int LarguraCodCredor(const QString& codtip);
QString CodCredor(const QString& codtip, const QString& documento);
// Liquidation and payment numbers: thirteen digits, zero-padded.
QString NumeroTreze(qint64 numero);
// A bank or agency code as the court's five digits ("00001" for a stored 1 or 001); a code
// that is no whole number goes as "00000", like a cash account's.
QString CodigoBancario(const QString& codigo);

} // namespace generator
