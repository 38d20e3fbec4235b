#include "Hooks.h"

namespace shell {

void MostraLogErros(QWidget*) { }

} // namespace shell
