#pragma once

#include "ClientDataSet.h"

#include <QString>

// Small text helpers of the court-file routines.
namespace generator::files
{

// A column of the current result row as text ("" for null).
inline QString coluna(platform::ClientDataSet& linha, const char* nome)
{
    return linha.fieldByName(QLatin1String(nome)).asString();
}

// The text without blanks and control characters (codes up to 32) at both ends, the way
// the suite decides that a registry text is empty.
inline QString Trim(const QString& texto)
{
    int inicio = 0;
    int fim = int(texto.size());
    while (inicio < fim && texto.at(inicio).unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

} // namespace generator::files
