#pragma once

#include <QString>

namespace shell {

// Formats one exported value for a court file by kind: "D" date, "V" amount with a
// point as decimal separator, "S" text cleaned and cut, "I" digits zero-padded.
// The kind letter is compared in upper case.
QString FormataCampo(const QString& tipo, const QString& valor, int tamanho);

} // namespace shell
