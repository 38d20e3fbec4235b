#pragma once

#include "Widgets.h"

#include <QDateEdit>

namespace platform
{

// A date edit with a calendar drop-down that can also be empty: its lowest date stands
// for "no date" and shows as a blank. A date is typed as the module writes it,
// "dd/mm/aaaa" (the slashes may be left out), always from its day, wherever the cursor or
// the selection stands: a digit typed over a date starts a new one, Backspace at its end
// takes back its last character and any other erase takes it whole. Typing that stops short
// keeps the parts of the date shown before (today's in the working year when there was
// none), and erasing every typed character empties the edit. The calendar opens on the
// edit's date, or on today's month of the working year when the edit is empty. Tab leaves
// the edit in one step, as it leaves any other input. A typed text that names no date
// (31/02/2024, 99/99/9999) is told when the user leaves the edit or an action of the window
// is pressed (finishTypingBefore); the edit keeps the focus until it holds a date or Esc
// gives it back its date. Another window taking the focus takes a typed text that names a
// date at once; one that names none waits for the user's return.
class DateEditor : public QDateEdit, public PendingInput
{
    Q_OBJECT
public:
    explicit DateEditor(QWidget* parent = nullptr);

    // The chosen date; a null date while empty.
    QDate value() const;
    void setValue(const QDate& date);
    void clearValue();
    bool isEmpty() const { return date() == minimumDate(); }
    // The year the user works in (the fiscal year); today's year unless set.
    void setWorkingYear(int year) { m_workingYear = year; }
    // Ends the typing as leaving the edit does.
    bool commitInput() override { return leaveTyping(); }
    void giveUpInput() override { restoreDate(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Starts typing with a text already typed.
    void startTyping(const QString& typed);
    void type(QChar c);
    // Shows the text typed so far.
    void showTyped();
    // The date the typed text names, its missing parts from the date shown before (today's
    // in the working year when there was none); a null date when it names none the edit
    // can hold.
    QDate typedDate() const;
    // Ends typing: the typed date is taken (erasing it all empties the edit). False when the
    // text names no date: typing goes on.
    bool finishTyping();
    // Ends typing as the user leaves the edit: a text that names no date is told, and the
    // edit keeps the focus (false). An edit being disabled or hidden gives the text up.
    bool leaveTyping();
    // Gives up typing: the edit shows its date again.
    void restoreDate();
    void showDate();
    // Today's day and month in the working year.
    QDate workingDay() const;

    int m_workingYear = 0;
    bool m_typing = false;
    // A whole date was just typed: the digits that follow it at once are one too many.
    bool m_complete = false;
    QString m_typed;
};

} // namespace platform
