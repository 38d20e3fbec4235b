#pragma once

#include <QString>

namespace generator::files
{

// The level "01" to "09" of an expense code of nine point-separated groups (1, 1, 2, 2,
// 2, 2, 2, 2 and 2 digits): the number of its first all-zero group.
QString NivelNaturezaDespesa(const QString& codigo);

} // namespace generator::files
