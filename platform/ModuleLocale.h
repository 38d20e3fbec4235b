#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform {

// The module always converts numbers and dates as on the systems it serves,
// Portuguese (Brazil): "," decimal separator, "." thousands separator, short date
// "dd/mm/yyyy". No conversion in the module goes through the machine's C locale.
namespace ModuleLocale {
    inline constexpr QChar decimalSeparator() { return QLatin1Char(','); }
    inline constexpr QChar thousandSeparator() { return QLatin1Char('.'); }

    // A floating-point value as the platform's general format writes it: up to 15
    // significant digits, no trailing zeros, "," as decimal separator.
    QString floatToText(double value);
    // Reads a number written with "," (a "." is refused, as the platform does);
    // raises ConversionError on bad input.
    double textToFloat(const QString& text);
    bool tryTextToFloat(const QString& text, double* value);

    // "dd/mm/yyyy".
    QString dateToText(const QDate& date);
    // "dd/mm/yyyy hh:mm:ss", the time left out at exactly midnight.
    QString dateTimeToText(const QDateTime& dateTime);
    // Reads a day/month/year date (separator "/" or any non-digit); raises ConversionError.
    QDate textToDate(const QString& text);
} // namespace ModuleLocale

} // namespace platform
