#pragma once

#include <QDateEdit>

namespace generator
{

// A date edit with a calendar drop-down that can also be empty: it starts empty
// and shows no text until a date is chosen or typed.
class DateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The chosen date; a null date while empty.
    QDate value() const;
    void setValue(const QDate& date);
    void clearValue();
    bool isEmpty() const { return !value().isValid(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QDate emptyMarker();
};

} // namespace generator
