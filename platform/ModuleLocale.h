#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace platform
{

// A four-decimal fixed-point amount, the way the platform keeps currency values:
// units of 1/10000, at most about 922 trillion either way.
class Currency
{
public:
    constexpr Currency() = default;
    static constexpr Currency fromUnits(qint64 units) { return Currency(units); }
    // value × 10000 in extended precision, rounded to the nearest unit with ties to
    // even; ConversionError when the value is not finite or out of range.
    static Currency fromExtended(long double value);
    static Currency fromDouble(double value) { return fromExtended(static_cast<long double>(value)); }

    constexpr qint64 units() const { return m_units; }
    // units / 10000 computed in extended precision.
    long double toExtended() const { return static_cast<long double>(m_units) / 10000.0L; }

    constexpr bool operator==(const Currency& other) const { return m_units == other.m_units; }
    constexpr bool operator!=(const Currency& other) const { return m_units != other.m_units; }

private:
    constexpr explicit Currency(qint64 units)
        : m_units(units)
    {
    }
    qint64 m_units = 0;
};

// The module always converts numbers and dates as on the systems it serves,
// Portuguese (Brazil): "," decimal separator, "." thousands separator, short date
// "dd/mm/yyyy". No conversion in the module goes through the machine's C locale.
namespace ModuleLocale
{
inline constexpr QChar decimalSeparator()
{
    return QLatin1Char(',');
}
inline constexpr QChar thousandSeparator()
{
    return QLatin1Char('.');
}

// A floating-point value as the platform's general format writes it: up to 15
// significant digits, no trailing zeros, "," as decimal separator; scientific
// ("1,5E-7", "1E20") below 0.00001 or from 16 integer digits on.
QString floatToText(double value);
// Reads a number written with "," and no thousands separators, blanks allowed
// around it (a "." is refused, as the platform does); raises ConversionError
// "O valor 'x' não é um número válido" on bad input.
double textToFloat(const QString& text);
bool tryTextToFloat(const QString& text, double* value);

// The amount rounded to 0..4 decimals with ties to even and written with ","
// as decimal separator, "." between thousands when asked ("#,##0.00") or none
// ("#0.00"), a leading "-" when negative; an amount that rounds to zero has no sign.
QString formatCurrency(Currency amount, int decimals, bool groupThousands);

// "dd/mm/yyyy".
QString dateToText(const QDate& date);
// "dd/mm/yyyy hh:mm:ss", the time left out at exactly midnight.
QString dateTimeToText(const QDateTime& dateTime);
// Reads a day/month/year date with "/" between the numbers (blanks allowed around
// them); a year of one or two digits falls within 50 years of today, a missing
// year is the current one. Raises ConversionError "O valor 'x' não é uma data válida".
QDate textToDate(const QString& text);
bool tryTextToDate(const QString& text, QDate* date);
} // namespace ModuleLocale

} // namespace platform
