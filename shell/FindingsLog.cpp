#include "FindingsLog.h"
#include "Widgets.h"

#include "DataModule.h"
#include "DataPacket.h"
#include "Dialogs.h"
#include "Errors.h"
#include "FindingsReport.h"
#include "Hooks.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace shell
{

namespace
{

const QString kArquivoLog = QStringLiteral("LOG_RARIZ.XML");
const QStringList kCampos { QStringLiteral("ARQUIVO"), QStringLiteral("TIPOERRO"), QStringLiteral("PROBLEMA"),
    QStringLiteral("CORRECAO") };

PreviewLog g_preview;

} // namespace

QString caminhoLog()
{
    return programFolder() + kArquivoLog;
}

void SalvaLog()
{
    const QString caminho = caminhoLog();
    if (QFile::exists(caminho) && !QFile::remove(caminho))
        throw platform::AppError(
            QStringLiteral("Cannot delete file \"%1\"").arg(QDir::toNativeSeparators(caminho)));
    if (DM->CdsLog.active())
        platform::saveDataPacket(DM->CdsLog, caminho);
}

void CarregaLog()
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
    platform::ClientDataSet& log = DM->CdsLog;
    log.close();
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
    const RelLog relatorio(RelLog::achadosDe(DM->CdsLog));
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
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
        [&relatorio](QPrinter* p) { relatorio.imprime(*p); });
    if (auto* widget = preview.findChild<QPrintPreviewWidget*>()) {
        widget->setZoomMode(QPrintPreviewWidget::CustomZoom);
        widget->setZoomFactor(1.0);
    }
    platform::maximize(&preview);
    preview.exec();
}

void MostraLogErros(QWidget* owner)
{
    if (!QFile::exists(caminhoLog())) {
        platform::messageBox(QString::fromUtf8("Não há registros de Log!"), QString::fromUtf8("Atenção"),
            platform::MsgIcon::Information);
        return;
    }
    CarregaLog();
    ImprimeLog(owner);
}

} // namespace shell
