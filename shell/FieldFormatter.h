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

} // namespace shell
