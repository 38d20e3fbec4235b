#include "Application.h"
#include "CodeWindows.h"
#include "DataModule.h"
#include "Gerador.h"
#include "ImageModule.h"
#include "LayoutModule.h"
#include "MainWindow.h"
#include "Publicacao.h"
#include "SagreEntidade.h"
#include "Widgets.h"

// Start-up order: the data modules first, then the main window; the message loop
// runs until the user ends the program.
int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    shell::prepareApplication(app);

    shell::TDM dm(&app);
    shell::DM = &dm;
    shell::TDMImg images(&app);
    generator::TACP acp;
    generator::ACP = &acp;

    shell::TFrmPrincipalColvane window(app.arguments());
    window.setGeneratorFactory([] { return new generator::TFrmGerador; });
    window.setModalFactory(QStringLiteral("SpeedButton2"), [] { return new maintenance::TFrmUnidOrc; });
    window.setModalFactory(QStringLiteral("SpeedButton4"), [] { return new maintenance::TFrmContaBancaria; });
    window.setModalFactory(QStringLiteral("SpeedButton8"), [] { return new maintenance::TFrmExtra; });
    window.setModalFactory(QStringLiteral("SpeedButton5"), [] { return new maintenance::TFrmVinculo; });
    window.setModalFactory(QStringLiteral("SpeedButton10"), [] { return new maintenance::TFrmReceitaDed; });
    window.setModalFactory(QStringLiteral("SpeedButton11"), [] { return new maintenance::TFSagreEntidade; });
    window.setModalFactory(QStringLiteral("SpeedButton9"), [] { return new maintenance::TFrmPublicacao; });
    // SIGTERM and SIGINT end the program as closing its window does.
    platform::closeOnTerminationSignals(&window);
    platform::maximize(&window);
    window.show();
    return app.exec();
}
