#pragma once

#include <QString>

namespace generator
{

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

} // namespace generator
