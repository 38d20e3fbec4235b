#include "FindingsLog.h"
#include "Widgets.h"

#include "DataModule.h"
#include "DataPacket.h"
#include "Dialogs.h"
#include "DurableFile.h"
#include "Errors.h"
#include "FindingsReport.h"
#include "FolderFiles.h"
#include "Hooks.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <optional>

namespace shell
{

namespace
{

const QString kArquivoLog = QStringLiteral("LOG_RARIZ.XML");
const QStringList kCampos { QStringLiteral("ARQUIVO"), QStringLiteral("TIPOERRO"), QStringLiteral("PROBLEMA"),
    QStringLiteral("CORRECAO") };

PreviewLog g_preview;

// The findings of the last run whose file could not be saved: "Log de Erros" shows them
// instead of an older file. Forgotten once a save succeeds, and with the data module.
struct NaoGravado {
    QPointer<QObject> dm;
    bool temLog;
    QVector<Achado> achados;
};
std::optional<NaoGravado> g_naoGravado;

const NaoGravado* naoGravado()
{
    if (g_naoGravado && (!g_naoGravado->dm || g_naoGravado->dm != DM))
        g_naoGravado.reset();
    return g_naoGravado ? &*g_naoGravado : nullptr;
}

// The report on the screen: the stand-in of the tests, or the maximised preview.
void mostraRelatorio(const RelLog& relatorio, QWidget* owner)
{
    if (g_preview) {
        g_preview(relatorio, owner);
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    RelLog::preparaPagina(printer);
    printer.setDocName(QStringLiteral("Report"));
    // Without a printer the preview offers the PDF file "Report.pdf" in the user's documents.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        printer.setOutputFileName(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            + QStringLiteral("/Report.pdf"));
    }

    QPrintPreviewDialog preview(&printer, owner);
    // The preview is titled by its report, not by the file name it proposes.
    preview.setWindowTitle(RelLog::titulo());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
        [&relatorio](QPrinter* p) { relatorio.imprime(*p); });
    if (auto* widget = preview.findChild<QPrintPreviewWidget*>()) {
        widget->setZoomMode(QPrintPreviewWidget::CustomZoom);
        widget->setZoomFactor(1.0);
    }
    platform::maximize(&preview);
    preview.exec();
}

void semRegistros()
{
    platform::messageBox(QString::fromUtf8("Não há registros de Log!"), QString::fromUtf8("Atenção"),
        platform::MsgIcon::Information);
}

} // namespace

QString caminhoLog()
{
    return programFolder() + kArquivoLog;
}

LogSaveResult SalvaLog()
{
    const QString caminho = caminhoLog();
    const bool temLog = DM->CdsLog.active();
    // The program folder is shared by every program of the installation: the hidden files
    // of saves that were killed go now, those of saves still in progress stay.
    platform::removeTemporaries(programFolder());
    try {
        if (temLog)
            platform::saveDataPacket(DM->CdsLog, caminho);
        else
            platform::removeFile(caminho);
        g_naoGravado.reset();
        return {};
    } catch (const platform::SilentAbort&) {
        throw;
    } catch (const platform::AppError& e) {
        // The older file is not this run's: it goes when the folder allows it, and until a
        // later save succeeds "Log de Erros" shows the run's own findings.
        if (temLog) {
            try {
                platform::removeFile(caminho);
            } catch (const platform::AppError&) {
            }
        }
        g_naoGravado = NaoGravado { DM, temLog, temLog ? RelLog::achadosDe(DM->CdsLog) : QVector<Achado>() };
        LogSaveResult result;
        result.saved = false;
        if (temLog) {
            result.message = QStringLiteral("O Log de Erros desta geração não foi gravado!\rErro: ")
                + e.message()
                + QStringLiteral(
                    "\rOs erros desta geração poderão ser vistos em \"Log de Erros\" até o Módulo "
                    "ser finalizado.");
        } else {
            result.message
                = QStringLiteral("O Log de Erros da geração anterior não pôde ser excluído!\rErro: ")
                + e.message();
        }
        return result;
    }
}

void showLogSaveFailure(const LogSaveResult& result)
{
    if (result.saved)
        return;
    platform::messageBox(result.message, QStringLiteral("Atenção"), platform::MsgIcon::Warning,
        platform::BtnOk, platform::BtnOk);
}

void CarregaLog(platform::ClientDataSet& log)
{
    const QString caminho = caminhoLog();
    platform::ClientDataSet lido;
    platform::loadDataPacket(lido, caminho);
    for (const QString& campo : kCampos) {
        if (!lido.findField(campo)) {
            throw platform::AppError(
                QStringLiteral("\"%1\" is not a findings file: the field '%2' is missing")
                    .arg(QDir::toNativeSeparators(caminho), campo));
        }
    }

    // The log keeps its own four fields and sizes; the file's rows fill them.
    log.close();
    if (log.fieldDefs().isEmpty()) {
        for (const platform::FieldDef& def : DM->CdsLog.fieldDefs())
            log.addFieldDef(def);
    }
    log.createDataSet();
    QVector<platform::Field*> origem, destino;
    for (const QString& campo : kCampos) {
        origem.append(&lido.fieldByName(campo));
        destino.append(&log.fieldByName(campo));
    }
    for (lido.first(); !lido.eof(); lido.next()) {
        log.append();
        for (int i = 0; i < kCampos.size(); ++i)
            destino[i]->setValue(origem[i]->asString());
        log.post();
    }
    log.mergeChangeLog();
    log.first();
}

void setPreviewLog(PreviewLog preview)
{
    g_preview = std::move(preview);
}

void ImprimeLog(QWidget* owner)
{
    mostraRelatorio(RelLog(RelLog::achadosDe(DM->CdsLog)), owner);
}

void MostraLogErros(QWidget* owner)
{
    std::optional<RelLog> relatorio;
    if (const NaoGravado* ultimo = naoGravado()) {
        if (!ultimo->temLog) {
            semRegistros();
            return;
        }
        relatorio.emplace(ultimo->achados);
    } else {
        if (!QFile::exists(caminhoLog())) {
            semRegistros();
            return;
        }
        platform::ClientDataSet salvo(QStringLiteral("CdsLogSalvo"));
        CarregaLog(salvo);
        relatorio.emplace(RelLog::achadosDe(salvo));
    }
    // As when the log is read back into it, the log counts as opened from here on (a later
    // run without findings saves an empty file); its rows are the run's and stay untouched.
    if (!DM->CdsLog.active())
        DM->CdsLog.createDataSet();
    mostraRelatorio(*relatorio, owner);
}

} // namespace shell
