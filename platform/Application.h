#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace platform
{

// The application object. It routes an exception that leaves an event handler to
// the installed application exception handler (a silent abort is dropped), it has a
// window's typing finished before a press or a mnemonic acts (finishTypingBefore), and
// it owns "the end of the program at once".
class Application : public QApplication
{
    Q_OBJECT
public:
    // Also sets the language of Qt's own dialogs and the pictures of the buttons, and
    // ends the program when the system asks it to (SIGINT, SIGTERM).
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Reports an exception that left an event handler: the installed handler when
    // there is one, else it is written to standard error.
    static void handleException(std::exception_ptr error);
};

// The desktop icon theme the button pictures come from (Debian package tango-icon-theme).
inline constexpr char kIconTheme[] = "Tango";

using ExceptionHandler = std::function<void(std::exception_ptr)>;

// The module's application exception handler; empty until one is installed.
void setExceptionHandler(ExceptionHandler handler);
bool hasExceptionHandler();

// Ends the program at once. The default stand-in calls std::exit; tests install a
// recorder that throws ProgramHalted so that nothing further of the caller runs.
[[noreturn]] void halt(int exitCode = 0);
void setHaltHandler(std::function<void(int)> handler);

// Ends the program on SIGTERM and SIGINT as closing the window would: the signal posts a
// close to the window through a pipe that the event loop watches (then every loop still
// running is ended, a box's or a main loop not yet started), and the databases stay
// attached until the program has ended its own way.
void closeOnTerminationSignals(QWidget* window);

// Whether SIGTERM or SIGINT has arrived since closeOnTerminationSignals. A long piece of work
// that runs before the event loop can close the window (the start-up) asks this now and
// then, undoes what it did and returns: the window then closes as the signal asked.
bool terminationRequested();

// Processes pending window messages once (long loops keep the windows responsive).
void processMessages();

// Runs a piece of an event handler the way the event loop would: an escaping
// exception reaches the application exception handler, a silent abort is dropped.
void guarded(const std::function<void()>& action);

} // namespace platform
