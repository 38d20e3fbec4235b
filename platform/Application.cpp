#include "Application.h"

#include "Connection.h"
#include "Errors.h"

#include <QDebug>
#include <QPointer>
#include <QSocketNotifier>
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

void onTerminationSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}
} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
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
        if (g_closedBySignal)
            guarded([] { g_closedBySignal->close(); });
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
