#pragma once

#include <QString>

namespace generator::files
{

// The level "00" to "07" of a nine-digit court account code, read from its trailing
// zeros.
QString NivelContaContabil(const QString& codigo);

} // namespace generator::files
