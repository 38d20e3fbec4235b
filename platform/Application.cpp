#include "Application.h"

#include "Errors.h"

#include <QDebug>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdlib>

namespace platform
{

namespace
{
ExceptionHandler g_handler;
std::function<void(int)> g_halt;

// The module speaks Portuguese (Brazil) wherever it runs, as the systems it serves do:
// Qt's own buttons and dialogs (Yes/No boxes, the folder dialog, the print preview and
// print dialogs) in their translation, month and day names of the calendars in the
// language's own words.
void speakPortuguese(QApplication& app)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    auto* translator = new QTranslator(&app);
    if (translator->load(brazil, QStringLiteral("qt"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        qWarning() << "Qt's Portuguese (Brazil) translations are not installed";
}

// The pictures of the buttons come from one free icon theme, the same on every desktop.
void usePictures()
{
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = QDir(data).filePath(QStringLiteral("icons"));
        if (!paths.contains(icons) && QDir(icons).exists())
            paths.append(icons);
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QString::fromLatin1(kIconTheme));
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    speakPortuguese(*this);
    usePictures();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool result = false;
    guarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

void Application::handleException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort&) {
        return;
    } catch (...) {
    }
    if (g_handler) {
        g_handler(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning() << "unhandled exception:" << e.what();
    } catch (...) {
        qWarning() << "unhandled exception of unknown kind";
    }
}

void setExceptionHandler(ExceptionHandler handler)
{
    g_handler = std::move(handler);
}

bool hasExceptionHandler()
{
    return static_cast<bool>(g_handler);
}

void halt(int exitCode)
{
    if (g_halt)
        g_halt(exitCode);
    // A stand-in that returns still must not let the caller go on.
    if (g_halt)
        throw ProgramHalted();
    std::exit(exitCode);
}

void setHaltHandler(std::function<void(int)> handler)
{
    g_halt = std::move(handler);
}

void processMessages()
{
    QCoreApplication::processEvents();
}

void guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const SilentAbort&) {
    } catch (...) {
        Application::handleException(std::current_exception());
    }
}

} // namespace platform
