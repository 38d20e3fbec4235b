#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform
{

// Message boxes and the folder choice go through one interface so that tests can
// record every box and answer it. Texts stay as the module writes them (with CR);
// only the on-screen implementation turns CR and CR LF into line breaks.
enum class MsgIcon { None, Information, Warning, Error, Question };

enum MsgButton {
    BtnOk = 0x1,
    BtnCancel = 0x2,
    BtnYes = 0x4,
    BtnNo = 0x8,
};

struct MessageRequest {
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::None;
    int buttons = BtnOk;
    int defaultButton = BtnOk;
    QWidget* owner = nullptr;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // Shows the box and returns the button pressed (one of MsgButton).
    virtual int message(const MessageRequest& request) = 0;
    // Titled folder selection; an empty text when the user cancels.
    virtual QString chooseFolder(const QString& title, const QString& start, QWidget* owner) = 0;
};

// The installed implementation (the Qt one unless a test installed its own).
Dialogs& dialogs();
// Installs an implementation; nullptr restores the Qt one. Ownership stays with the caller.
void setDialogs(Dialogs* implementation);

// The parent a box is shown over: the active modal window, else the active window, else
// the owner asked for. A box owned by the application window stands above every window
// of the program, and the window it speaks of stays visible beneath it: the window
// manager never raises the main window over a modal window for it.
QWidget* boxParent(QWidget* owner);

// Shorthand used across the module; the box's owner is boxParent(owner).
int messageBox(const QString& text, const QString& caption, MsgIcon icon, int buttons = BtnOk,
    int defaultButton = BtnOk, QWidget* owner = nullptr);

// The Qt implementation.
class QtDialogs : public Dialogs
{
public:
    int message(const MessageRequest& request) override;
    QString chooseFolder(const QString& title, const QString& start, QWidget* owner) override;
    // CR LF and lone CR become line feeds for the screen.
    static QString screenText(const QString& text);
};

} // namespace platform
