#include "Application.h"

#include "Errors.h"

#include <QDebug>
#include <cstdlib>

namespace platform
{

namespace
{
ExceptionHandler g_handler;
std::function<void(int)> g_halt;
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
