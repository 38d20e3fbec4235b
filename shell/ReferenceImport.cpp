#include "Hooks.h"

namespace shell {

void ImportaTabelasReferencia(QWidget*) { }

} // namespace shell
