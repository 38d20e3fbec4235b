/*
 * Formats the values several court files share as fixed-width digit strings: commitment numbers,
 * creditor keys whose width follows the creditor kind, thirteen-digit numbers and five-digit bank
 * codes.
 */
#include "CourtValues.h"

#include "FieldFormatter.h"
#include "Funcoes.h"

namespace generator
{

QString NumEmpenho(const QString& ano, int mes, qint64 numero)
{
    return ano + shell::StrZero(mes, 2) + shell::StrZero(numero, 7);
}

int LarguraCodCredor(const QString& codtip)
{
    // Kind "02" gives 11; any other kind, an empty one included, gives 14.
    return codtip == QLatin1String("02") ? 11 : 14;
}

QString CodCredor(const QString& codtip, const QString& documento)
{
    return shell::FormataCampo(QStringLiteral("I"), documento, LarguraCodCredor(codtip));
}

QString NumeroTreze(qint64 numero)
{
    return shell::StrZero(numero, 13);
}

QString CodigoBancario(const QString& codigo)
{
    const QString digitos = codigo.trimmed();
    bool numero = !digitos.isEmpty();
    for (QChar c : digitos)
        numero = numero && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!numero)
        return QStringLiteral("00000");
    // Leading zeros dropped, then padded back to five; a longer code is cut by the field.
    QString valor = digitos;
    // Example: " 001" trims to "001", loses its zeros to "1" and pads to "00001"; "0" keeps its
    // single zero and becomes "00000".
    while (valor.size() > 1 && valor.at(0) == QLatin1Char('0'))
        valor.remove(0, 1);
    return valor.rightJustified(5, QLatin1Char('0'));
}

} // namespace generator
