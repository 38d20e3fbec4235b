#include "Application.h"

#include "Errors.h"

#include <QDebug>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <cstdlib>
#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <ibase.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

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

#ifdef Q_OS_UNIX
int g_stopPipe[2] = { -1, -1 };

// What the stop pipe carries: a stop was asked for; the database engine has let go of
// every attachment.
const char kStopAsked = 's';
const char kEngineClosed = 'c';

void tell(char what)
{
    [[maybe_unused]] const ssize_t written = ::write(g_stopPipe[1], &what, 1);
}

// The handler of SIGINT and SIGTERM (the embedded database engine, once in use, takes them
// first and passes them on).
void onStopSignal(int)
{
    tell(kStopAsked);
}

// The program ends when the system asks it to (Ctrl+C in its terminal, kill). The embedded
// database engine first lets go of every attachment through its own shutdown, on a thread
// of its own: after such a signal, closing the connections one by one can lock up in the
// engine. Then every event loop ends, also one that starts later (a box that an interrupted
// start-up still shows, or the main loop when the signal came before it ran), and the
// program ends as when the user leaves. Should the engine not finish in time, the program
// ends at once.
void endOnStopSignals(QApplication& app)
{
    if (g_stopPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_stopPipe) != 0)
        return;
    auto* ending = new QTimer(&app);
    QObject::connect(ending, &QTimer::timeout, &app, [] { QCoreApplication::exit(0); });
    auto* notifier = new QSocketNotifier(g_stopPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [ending] {
        static bool stopping = false;
        char what = kStopAsked;
        [[maybe_unused]] const ssize_t read = ::read(g_stopPipe[0], &what, 1);
        if (what == kEngineClosed) {
            QCoreApplication::exit(0);
            ending->start(50);
        } else if (!stopping) {
            stopping = true;
            std::thread([] {
                fb_shutdown(10000, fb_shutrsn_app_stopped);
                tell(kEngineClosed);
            }).detach();
            QTimer::singleShot(15000, [] { ::_exit(0); });
        }
    });
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
#else
void endOnStopSignals(QApplication&) { }
#endif

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    speakPortuguese(*this);
    usePictures();
    endOnStopSignals(*this);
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
