#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace shell
{

class RelLog;
// The report's first name, still used by the generator's tests.
using RelatorioLog = RelLog;

// The findings file "LOG_RARIZ.XML" beside the program.
QString caminhoLog();
// Replaces the findings file by the findings of the run: the old file is deleted, and
// DM->CdsLog is saved as a data packet when it is open.
void SalvaLog();
// Loads the findings file into DM->CdsLog, which keeps its four fields and sizes. A file
// that is no data packet with ARQUIVO, TIPOERRO, PROBLEMA and CORRECAO raises AppError
// naming the file, and the log is left as it was.
void CarregaLog();
// The findings report RelLog of DM->CdsLog in a maximised print preview at 100 %, from
// which the user prints it or saves it as a PDF file.
void ImprimeLog(QWidget* owner);

// How ImprimeLog puts the report on the screen. Tests that run the generator install a
// stand-in that receives the report instead of the modal preview; an empty function
// restores the preview.
using PreviewLog = std::function<void(const RelLog& relatorio, QWidget* owner)>;
void setPreviewLog(PreviewLog preview);

} // namespace shell
