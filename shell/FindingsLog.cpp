#include "FindingsLog.h"
#include "Hooks.h"

namespace shell {

QString caminhoLog() { return {}; }
void SalvaLog() { }
void CarregaLog() { }
void ImprimeLog(QWidget*) { }
void MostraLogErros(QWidget*) { }

} // namespace shell
