#pragma once

#include <QString>

class QWidget;

namespace shell {

// The findings file "LOG_RARIZ.XML" beside the program.
QString caminhoLog();
// Saves DM->CdsLog as the findings file.
void SalvaLog();
// Loads the findings file into DM->CdsLog (AppError with a clear message when damaged).
void CarregaLog();
// The findings report RelLog of DM->CdsLog in a maximised print preview.
void ImprimeLog(QWidget* owner);

} // namespace shell
