#include "Application.h"
#include "DataModule.h"
#include "ImageModule.h"
#include "MainWindow.h"

#include <QIcon>

// Start-up order: the data modules first, then the main window; the message loop
// runs until the user ends the program.
int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("RAR-IZ"));
    app.setApplicationDisplayName(QStringLiteral("RAR-IZ"));

    shell::TDM dm(&app);
    shell::DM = &dm;
    shell::TDMImg images(&app);

    shell::TFrmPrincipalColvane window(app.arguments());
    window.showMaximized();
    return app.exec();
}
