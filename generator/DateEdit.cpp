#include "DateEdit.h"

#include <QCalendarWidget>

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
    // Opening the calendar on an empty edit starts at today, not at the marker.
    connect(calendarWidget(), &QCalendarWidget::activated, this, [this](const QDate& d) { setValue(d); });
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
    calendarWidget()->setSelectedDate(QDate::currentDate());
}

} // namespace generator
