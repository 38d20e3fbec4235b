#include "Application.h"

#include "Connection.h"
#include "Errors.h"
#include "Widgets.h"

#include <QDebug>
#include <QDir>
#include <QHash>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{

namespace
{
ExceptionHandler g_handler;
std::function<void(int)> g_halt;

// The signal handler only writes a byte into this pipe; the event loop does the rest.
int g_signalPipe[2] = { -1, -1 };
QPointer<QWidget> g_closedBySignal;

volatile std::sig_atomic_t g_terminationRequested = 0;

void onTerminationSignal(int)
{
    g_terminationRequested = 1;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

// Closing the window ends the program when the main loop runs and no box is open. A signal
// met while the start-up still shows the window, or while a box waits for an answer, leaves
// a loop that closing does not end: from then on every loop running, and one that starts
// later, is told to end, until the window is gone with the program.
void endEveryLoopFrom(QWidget* window)
{
    if (window->findChild<QTimer*>(QStringLiteral("endEveryLoop"), Qt::FindDirectChildrenOnly))
        return;
    auto* ending = new QTimer(window);
    ending->setObjectName(QStringLiteral("endEveryLoop"));
    QObject::connect(ending, &QTimer::timeout, [] { QCoreApplication::exit(0); });
    ending->start(50);
}

// The words of Qt's own dialogs that the distribution's Portuguese (Brazil) catalogue lacks:
// the kinds of entry the folder dialog lists (Qt 6 asks for them under a context the
// catalogue does not hold yet). Asked after the catalogue, it answers only these.
class MissingQtWords : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(
        const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        static const QHash<QByteArray, QString> kinds {
            { "Folder", QStringLiteral("Pasta") },
            { "Drive", QStringLiteral("Unidade") },
            { "File", QStringLiteral("Arquivo") },
            { "Shortcut", QStringLiteral("Atalho") },
            { "Unknown", QStringLiteral("Desconhecido") },
        };
        return kinds.value(QByteArray(sourceText));
    }
    bool isEmpty() const override { return false; }
};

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
    QCoreApplication::installTranslator(new MissingQtWords(&app));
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
    guarded([&] {
        // An action's press or mnemonic goes on only once the window's typing is finished.
        // Asked here, before the toolkit gives the focus for a click, so that a text that
        // names no value is told once and the button is not pressed after it.
        if (finishTypingBefore(receiver, event))
            result = QApplication::notify(receiver, event);
        else
            result = true;
    });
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

void closeOnTerminationSignals(QWidget* window)
{
    g_closedBySignal = window;
    if (g_signalPipe[0] >= 0)
        return;
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "no pipe for the termination signals:" << strerror(errno);
        return;
    }
    auto* notifier
        = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[64];
        while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) { }
        if (g_closedBySignal) {
            guarded([] { g_closedBySignal->close(); });
            endEveryLoopFrom(g_closedBySignal);
        }
    });
    Connection::keepAttachmentsOnSignals();
    struct sigaction action {
    };
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

bool terminationRequested()
{
    return g_terminationRequested != 0;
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
