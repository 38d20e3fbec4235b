#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace shell
{

// The application exception handler: every exception that no code of the module
// catches (a silent abort aside) is turned here into a Portuguese message box.
// Known texts of the data-access layer become fixed sentences, structure errors get
// advice on updating the database, a lost connection is reopened, anything else is
// shown with a short preface; a programming fault also leaves one line on standard
// error. The program goes on afterwards.
class TfrmAppException : public QObject
{
    Q_OBJECT
public:
    explicit TfrmAppException(QObject* parent = nullptr);
    ~TfrmAppException() override;

    // The application's exception event. Runs on the user-interface thread and
    // raises nothing; sender may be null.
    void AppException(QObject* sender, std::exception_ptr error);

private:
    void databaseError(const QString& m);
    void driverError(const QString& m);
    void lostConnection(const QString& m, bool reopen);
    // The database could not be opened again after a lost connection: the driver's text
    // follows a sentence that says so.
    void reopeningFailed(const QString& m);
    void recordLocked();
    void conversionError(const QString& m);
    void internalFault(const QString& m);
    void otherError(const QString& m);
    void genericBox(const QString& m);
    // Closes and reopens the main connection after a lost connection.
    void reconnect();

    bool m_reconnecting = false;
};

// The single handler, owned by the application; null until the first installation.
extern TfrmAppException* frmAppException;

// The window that owns the module's boxes: the main window when there is one.
QWidget* applicationWindow();

// Upper-cases the letters a to z only; accented letters keep their case, as the
// message literals of the data-access layer and the suite's database expect.
QString upperAZ(const QString& text);

// Whether the engine's text (upper-cased by upperAZ) tells of a row another transaction holds:
// an update conflict after the lock timeout of a save, or a lock conflict.
bool isLockConflict(const QString& u);

// A save of a maintenance window whose rows failed: when a row's text (the engine's, after
// the connection's lock timeout) says another user holds it, the user is told so with the
// box for a record in use by another user. True when told.
bool avisaRegistroEmUso(const QStringList& erros);

// Whether a debugger is attached to the process (internal faults then get the box of
// an access violation).
bool debuggerAttached();
// Tests stand in for the debugger check; an empty function restores the real one.
void setDebuggerProbe(std::function<bool()> probe);

// The address of the supplier's download site named in the structure-error advice.
QString enderecoDownloads();

} // namespace shell
