#include "FieldFormatter.h"

namespace shell {

QString FormataCampo(const QString&, const QString& valor, int) { return valor; }

} // namespace shell
