// colvane-run: drives the generator window headless over a suite installation and writes
// the remittances of the references asked for, timing each run and reporting the peak
// memory of the process. Used to compare the files of two builds byte for byte and to
// measure whole runs.
//
//   colvane-run <program-folder> <output-folder> <reference>[:<entity>[:<start>:<end>]] ...
//
// The reference is the two-digit code ("00" to "07"); the entity its code (the installation's
// own by default); "07" takes its period as dd/mm/yyyy dates. Every confirmation is answered
// Yes, every other box is printed on standard error.
#include "Application.h"
#include "DataModule.h"
#include "DateEdit.h"
#include "Dialogs.h"
#include "FindingsLog.h"
#include "Gerador.h"
#include "Hooks.h"
#include "Layout.h"
#include "Settings.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextStream>
#include <cstdio>
#include <sys/resource.h>

namespace
{

class AnsweringDialogs : public platform::Dialogs
{
public:
    int message(const platform::MessageRequest& request) override
    {
        std::fprintf(stderr, "  [%s] %s\n", qPrintable(request.caption),
            qPrintable(QString(request.text).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        return (request.buttons & platform::BtnYes) ? platform::BtnYes : request.defaultButton;
    }
    QString chooseFolder(const QString&, const QString&, QWidget*) override { return QString(); }
};

long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The list position of a reference code in the window's reference list.
int referencePosition(const QString& code)
{
    return code == QLatin1String("07") ? 8 : code.toInt();
}

bool chooseEntity(QComboBox* list, int entity)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).left(5).toInt() == entity) {
            list->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr,
            "usage: colvane-run <program-folder> <output-folder> <ref>[:<entity>[:<start>:<end>]] ...\n");
        return 2;
    }
    AnsweringDialogs dialogs;
    platform::setDialogs(&dialogs);
    shell::setPreviewLog([](const auto&, QWidget*) {});
    shell::setProgramFolder(QDir(args.at(1)).absolutePath() + QLatin1Char('/'));
    const QString output = QDir(args.at(2)).absolutePath() + QLatin1Char('/');
    QDir().mkpath(output);

    shell::TDM dm;
    shell::DM = &dm;
    generator::TACP acp;
    generator::ACP = &acp;
    int status = 0;
    try {
        dm.Conexao.open();
        // The first start of a year fills the link tables, as the main window does.
        dm.CdsAux.close();
        dm.CdsAux.commandText
            = QStringLiteral("select * from RARIZ_VINCULO where ano = (select mexer from cadcli)");
        dm.CdsAux.open();
        if (dm.CdsAux.isEmpty())
            shell::ImportaTabelasReferencia(nullptr);
        auto* window = new generator::TFrmGerador;
        window->show();
        window->EdtLocal->setText(output);
        for (int i = 3; i < args.size(); ++i) {
            const QStringList parts = args.at(i).split(QLatin1Char(':'));
            window->CbRef->setCurrentIndex(referencePosition(parts.at(0)));
            if (parts.size() > 1 && !chooseEntity(window->CbEnt, parts.at(1).toInt())) {
                std::fprintf(stderr, "no entity %s\n", qPrintable(parts.at(1)));
                return 2;
            }
            if (parts.size() > 3) {
                window->EvDataIni->setValue(QDate::fromString(parts.at(2), QStringLiteral("dd/MM/yyyy")));
                window->EvDataFim->setValue(QDate::fromString(parts.at(3), QStringLiteral("dd/MM/yyyy")));
            }
            std::fprintf(stderr, "run %s\n", qPrintable(args.at(i)));
            shell::GeracaoCancelada = false;
            QElapsedTimer timer;
            timer.start();
            window->RzBitBtn1Click();
            std::printf("%s\t%.3f s\tpeak %ld KB\n", qPrintable(args.at(i)), timer.nsecsElapsed() / 1e9,
                peakKilobytes());
            std::fflush(stdout);
        }
        delete window;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        status = 1;
    }
    platform::setDialogs(nullptr);
    return status;
}
