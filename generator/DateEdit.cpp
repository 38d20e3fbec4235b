#include "DateEdit.h"

#include <QCalendarWidget>
#include <QEvent>

namespace generator
{

// The smallest date of the edit stands for "no date": it shows as a blank.
QDate DateEdit::emptyMarker()
{
    return QDate(1752, 9, 14);
}

DateEdit::DateEdit(QWidget* parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setMinimumDate(emptyMarker());
    setSpecialValueText(QStringLiteral(" "));
    clearValue();
    calendarWidget()->installEventFilter(this);
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The calendar of an empty edit opens on the current month, not on the marker's.
    if (watched == calendarWidget() && event->type() == QEvent::Show && isEmpty())
        calendarWidget()->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    return QDateEdit::eventFilter(watched, event);
}

QDate DateEdit::value() const
{
    const QDate d = date();
    return d == emptyMarker() ? QDate() : d;
}

void DateEdit::setValue(const QDate& d)
{
    setDate(d.isValid() ? d : emptyMarker());
}

void DateEdit::clearValue()
{
    setDate(emptyMarker());
}

} // namespace generator
