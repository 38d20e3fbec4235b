#pragma once

#include "ModuleLocale.h"

#include <QString>

namespace shell
{

// Formats one exported value for a court file by kind: "D" date, "V" amount with a
// point as decimal separator, "S" text cleaned and cut, "I" digits zero-padded.
// The kind letter is compared in upper case.
QString FormataCampo(const QString& tipo, const QString& valor, int tamanho);
// An amount as "V" writes it: a point and two decimals (one when `tamanho` is 1).
QString FormataValor(platform::Currency quantia, int tamanho);
// A text as "S" writes it.
QString FormataTexto(const QString& valor, int tamanho);
// A whole number as "I" writes its text (the digits of the number, without its sign),
// without going through that text.
QString FormataInteiro(qint64 numero, int tamanho);

} // namespace shell
