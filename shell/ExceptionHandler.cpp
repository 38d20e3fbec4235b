#include "Hooks.h"

namespace shell {

void InstalaTrataExcecao() { }

} // namespace shell
