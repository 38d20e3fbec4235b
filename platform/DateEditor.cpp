#include "DateEditor.h"

#include "Dialogs.h"
#include "ModuleLocale.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

namespace platform
{

namespace
{
const QChar kSeparator = QLatin1Char('/');

// The digits typed so far in the part being typed (day, month or year).
int lastPartLength(const QString& typed)
{
    return int(typed.size()) - int(typed.lastIndexOf(kSeparator)) - 1;
}
} // namespace

DateEditor::DateEditor(QWidget* parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setSpecialValueText(QStringLiteral(" "));
    clearValue();
    calendarWidget()->installEventFilter(this);
}

QDate DateEditor::value() const
{
    return isEmpty() ? QDate() : date();
}

void DateEditor::setValue(const QDate& d)
{
    setDate(d.isValid() ? d : minimumDate());
}

void DateEditor::clearValue()
{
    setDate(minimumDate());
}

QDate DateEditor::workingDay() const
{
    const QDate today = QDate::currentDate();
    if (m_workingYear <= 0 || m_workingYear == today.year())
        return today;
    const QDate month(m_workingYear, today.month(), 1);
    return QDate(m_workingYear, today.month(), std::min(today.day(), month.daysInMonth()));
}

void DateEditor::showDate()
{
    // Setting the date it holds writes the edit's text again.
    setDate(date());
}

void DateEditor::showTyped()
{
    // The edit's own reading of its text would make a date of a text of no date ("31/02"
    // becomes "29/02"): the typed text is shown as it was typed, and the edit reads it only
    // once typing ends.
    QLineEdit* line = lineEdit();
    const QSignalBlocker quiet(line);
    const QValidator* validator = line->validator();
    line->setValidator(nullptr);
    line->setText(m_typed);
    line->setValidator(validator);
}

void DateEditor::type(QChar c)
{
    const int parts = int(m_typed.count(kSeparator));
    const int length = lastPartLength(m_typed);
    if (c == kSeparator) {
        if (length > 0 && parts < 2)
            m_typed += c;
    } else if (parts < 2 && length == 2) {
        m_typed += kSeparator;
        m_typed += c;
    } else if (parts < 2 || length < 4) {
        m_typed += c;
    }
    // The text is shown as typed; the edit's own parsing stays out of the way until the end.
    showTyped();
    // A whole date is taken at once, and digits typed on after it are not a new date; a
    // whole text that names none stays until the user leaves the edit, which then tells it.
    if (m_typed.count(kSeparator) == 2 && lastPartLength(m_typed) == 4)
        m_complete = finishTyping();
}

QDate DateEditor::typedDate() const
{
    const QStringList parts = m_typed.split(kSeparator);
    const QDate before = isEmpty() ? workingDay() : date();
    QString month = parts.value(1);
    QString year = parts.value(2);
    if (month.isEmpty())
        month = QString::number(before.month());
    if (year.isEmpty())
        year = QString::number(before.year());
    QDate typed;
    if (ModuleLocale::tryTextToDate(parts.value(0) + kSeparator + month + kSeparator + year, &typed)
        && typed > minimumDate() && typed <= maximumDate())
        return typed;
    return QDate();
}

bool DateEditor::finishTyping()
{
    if (!m_typing)
        return true;
    const QDate typed = m_typed.isEmpty() ? QDate() : typedDate();
    if (!m_typed.isEmpty() && !typed.isValid())
        return false;
    m_typing = false;
    m_typed.clear();
    setKeyboardTracking(true);
    if (!typed.isValid()) {
        clearValue();
        return true;
    }
    setDate(typed);
    // The date was typed to its end: Tab goes on to the next control.
    setCurrentSection(QDateTimeEdit::YearSection);
    return true;
}

bool DateEditor::leaveTyping()
{
    if (finishTyping())
        return true;
    // An edit put away (disabled or hidden by its window) is not left by the user: its
    // typed text is given up without a word.
    if (!isEnabled() || !isVisible()) {
        restoreDate();
        return true;
    }
    // The sentence the program gives for a date that does not exist.
    messageBox(QStringLiteral("Data inválida, favor redigitá-la."), QStringLiteral("Atenção"),
        MsgIcon::Information, BtnOk, BtnOk, this);
    setFocus(Qt::OtherFocusReason);
    showTyped();
    return false;
}

void DateEditor::restoreDate()
{
    m_typing = false;
    m_typed.clear();
    setKeyboardTracking(true);
    showDate();
}

void DateEditor::startTyping(const QString& typed)
{
    m_typing = true;
    m_typed = typed;
    setKeyboardTracking(false);
}

void DateEditor::keyPressEvent(QKeyEvent* event)
{
    // A modifier held down for the next key (Shift of Shift+Tab, Alt of a mnemonic) is no
    // key of its own: typing goes on.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return;
    default:
        break;
    }
    const QString text = event->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    const bool separator = text.size() == 1 && text.at(0) == kSeparator;
    if (std::exchange(m_complete, false) && (digit || separator))
        return;
    if (m_typing) {
        if (digit || separator) {
            type(text.at(0));
            return;
        }
        if (event->key() == Qt::Key_Backspace) {
            m_typed.chop(1);
            showTyped();
            return;
        }
        // The typing stands at the end of its text: there is nothing after it to delete.
        if (event->key() == Qt::Key_Delete)
            return;
        if (event->key() == Qt::Key_Escape) {
            restoreDate();
            return;
        }
        if (!leaveTyping())
            return;
    } else if (digit) {
        // A date is typed whole from its day: typed into one of its parts, the edit's own
        // editing would mix the digits with the parts around them.
        startTyping(QString());
        type(text.at(0));
        return;
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // Erasing starts typing too, so that the text shown is the one taken: Backspace at
        // the end of the date takes back its last character; any other erase takes the whole
        // date, which is then typed again from its day.
        const QLineEdit* line = lineEdit();
        const bool atEnd = event->key() == Qt::Key_Backspace && !line->hasSelectedText()
            && line->cursorPosition() == line->text().size();
        startTyping(atEnd && !isEmpty() ? line->text().chopped(1) : QString());
        showTyped();
        return;
    } else if (separator) {
        // A part that is complete has already moved on to the next one: the slash typed
        // after it is not a second move.
        const QLineEdit* line = lineEdit();
        const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        if (at > 0 && line->text().at(at - 1) == kSeparator)
            return;
    }
    QDateEdit::keyPressEvent(event);
}

void DateEditor::focusOutEvent(QFocusEvent* event)
{
    m_complete = false;
    const bool finished = finishTyping();
    // The edit's own ending never reads a text of no date (it would make one of it).
    if (!finished)
        showDate();
    QDateEdit::focusOutEvent(event);
    if (finished)
        return;
    // Another window or a popup took the focus for a while: the typed text waits for the
    // user's return. Any other control that took it is left for this edit again.
    showTyped();
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && reason != Qt::MenuBarFocusReason)
        leaveTyping();
}

void DateEditor::mousePressEvent(QMouseEvent* event)
{
    m_complete = false;
    if (!leaveTyping())
        return;
    QDateEdit::mousePressEvent(event);
}

bool DateEditor::focusNextPrevChild(bool next)
{
    // Tab leaves the edit rather than moving to the date's next part: one stop per date.
    if (!leaveTyping())
        return true;
    return QAbstractSpinBox::focusNextPrevChild(next);
}

bool DateEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The calendar of an empty edit opens on the current month of the working year, not
    // on the blank's.
    if (watched == calendarWidget() && event->type() == QEvent::Show && isEmpty()) {
        const QDate day = workingDay();
        calendarWidget()->setCurrentPage(day.year(), day.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

} // namespace platform
