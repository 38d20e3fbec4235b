#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform
{
class ClientDataSet;
}

namespace shell
{

class RelLog;
// The report's first name, still used by the generator's tests.
using RelatorioLog = RelLog;

// The findings file "LOG_RARIZ.XML" beside the program.
QString caminhoLog();

// What became of the findings file at the end of a run.
struct LogSaveResult {
    bool saved = true;
    // For the user when the file could not be saved (Portuguese).
    QString message;
};

// Replaces the findings file by the findings of the run: DM->CdsLog saved as a data
// packet when it is open, otherwise no file. The new file is written beside the old one
// and takes its place in one step, so that the old file stays whole until the new one is.
// A file that cannot be written or removed (a full or read-only program folder) raises
// nothing: the result says so, the older file is removed when the folder allows it, and
// until a later save succeeds "Log de Erros" shows this run's findings, never the older file.
LogSaveResult SalvaLog();

// The box for a findings file that could not be saved; nothing when it was saved.
void showLogSaveFailure(const LogSaveResult& result);

// Loads the findings file into a dataset, which takes (or keeps) the log's four fields and
// sizes. A file that is no data packet with ARQUIVO, TIPOERRO, PROBLEMA and CORRECAO
// raises AppError naming the file, and the dataset is left as it was.
void CarregaLog(platform::ClientDataSet& log);
// The findings report RelLog of DM->CdsLog in a maximised print preview at 100 %, from
// which the user prints it or saves it as a PDF file.
void ImprimeLog(QWidget* owner);

// How ImprimeLog puts the report on the screen. Tests that run the generator install a
// stand-in that receives the report instead of the modal preview; an empty function
// restores the preview.
using PreviewLog = std::function<void(const RelLog& relatorio, QWidget* owner)>;
void setPreviewLog(PreviewLog preview);

} // namespace shell
