/*
 * Converts currency amounts, floating-point values and dates to and from the module's fixed text
 * formats without going through the C locale. Currency::fromExtended scales a value into units and
 * reports an out-of-range one using floatToText. Each try function checks its text against a
 * regular expression and reports failure by its return value. textToFloat and textToDate call them
 * and throw ConversionError instead. formatCurrency and dateToText write their characters into a
 * local buffer rather than through a format string.
 */
#include "ModuleLocale.h"

#include "Errors.h"

#include <QRegularExpression>
#include <cmath>
#include <iterator>

namespace platform
{

Currency Currency::fromExtended(long double value)
{
    // 2^63 is exact in extended precision; the rounded amount must stay below it.
    constexpr long double limit = 9223372036854775808.0L;
    // Ties to even in the default rounding mode; rint rounds as nearbyint does, without
    // saving and restoring the floating-point environment on every amount.
    const long double scaled = std::rint(value * 10000.0L);
    // A value of 1e15 scaled by 10000 exceeds 2^63 and is refused, as is NaN or infinity; exactly
    // -2^63 units is still accepted because it fits qint64.
    if (!std::isfinite(scaled) || scaled >= limit || scaled < -limit)
        throw ConversionError::outOfRange(ModuleLocale::floatToText(double(value)));
    return Currency(static_cast<qint64>(scaled));
}

namespace ModuleLocale
{

QString floatToText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");
    // 15 significant digits, correctly rounded: "-d.dddddddddddddde+XX".
    const QString sci = QString::number(value, 'e', 14);
    const bool negative = sci.startsWith(QLatin1Char('-'));
    const int ePos = int(sci.indexOf(QLatin1Char('e')));
    // Example: 1234.5 gives "1.23450000000000e+03", so digits is "123450000000000" and exponent is
    // 3; trimming the zeros leaves "12345", which prints as "1234,5".
    QString digits = sci.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    digits.remove(QLatin1Char('.'));
    const int exponent = sci.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString text;
    // Plain notation covers 0,00001 up to 15 integral digits; 1e15 already prints as "1E15".
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            // Example: 0.00012 has exponent -4 and digits "12", so three zeros follow "0," to give
            // "0,00012".
            text = QStringLiteral("0") + decimalSeparator() + QString(-exponent - 1, QLatin1Char('0'))
                + digits;
        } else if (digits.size() <= exponent + 1) {
            // Example: 1500 has digits "15" and exponent 3, so two zeros are appended to give
            // "1500".
            text = digits + QString(exponent + 1 - int(digits.size()), QLatin1Char('0'));
        } else {
            text = digits.left(exponent + 1) + decimalSeparator() + digits.mid(exponent + 1);
        }
    } else {
        text = digits.left(1);
        if (digits.size() > 1)
            text += decimalSeparator() + digits.mid(1);
        // The exponent has no padding or plus sign: 1.5e-7 gives "1,5E-7".
        text += QLatin1Char('E') + QString::number(exponent);
    }
    return negative ? QLatin1Char('-') + text : text;
}

bool tryTextToFloat(const QString& text, double* value)
{
    // Only spaces (not tabs) may surround the number; "12," and ",5" pass, while "." or a
    // thousands separator fails.
    static const QRegularExpression pattern(
        QStringLiteral("^ *[-+]?(\\d+(,\\d*)?|,\\d+)([eE][-+]?\\d+)? *$"));
    if (!pattern.match(text).hasMatch())
        return false;
    QString c = text.trimmed();
    c.replace(decimalSeparator(), QLatin1Char('.'));
    bool ok = false;
    double v = c.toDouble(&ok);
    if (!ok) {
        // Qt refuses a value that underflows to zero; the platform reads it as 0.
        if (std::isinf(v))
            return false;
        v = 0;
    }
    if (value)
        *value = v;
    return true;
}

double textToFloat(const QString& text)
{
    double v = 0;
    if (!tryTextToFloat(text, &v))
        throw ConversionError::notNumber(text);
    return v;
}

QString formatCurrency(Currency amount, int decimals, bool groupThousands)
{
    decimals = qBound(0, decimals, 4);
    static constexpr quint64 powers[] = { 1, 10, 100, 1000, 10000 };
    // Example: 2 decimals gives divisor 100, dropping the last two of the four unit digits.
    const quint64 divisor = powers[4 - decimals];
    const qint64 units = amount.units();
    const bool negative = units < 0;
    // The magnitude of the most negative amount does not fit in a signed integer.
    const quint64 magnitude = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    quint64 kept = magnitude / divisor;
    const quint64 rest = magnitude % divisor;
    // Ties go to even: 12350 units at 2 decimals keeps 123 with rest 50 and becomes 124 ("1,24"),
    // while 12250 stays 122 ("1,22").
    if (rest * 2 > divisor || (rest * 2 == divisor && (kept & 1)))
        ++kept;

    // Written digit by digit from the right: the files hold amounts in most records.
    char16_t text[48];
    char16_t* const end = text + std::size(text);
    char16_t* p = end;
    quint64 fraction = kept % powers[decimals];
    for (int i = 0; i < decimals; ++i, fraction /= 10)
        *--p = char16_t(u'0' + fraction % 10);
    if (decimals > 0)
        *--p = decimalSeparator().unicode();
    quint64 integral = kept / powers[decimals];
    // The loop runs at least once, so zero prints as "0"; with grouping, 1234567 prints as
    // "1.234.567".
    for (int digits = 0; digits == 0 || integral != 0; ++digits, integral /= 10) {
        if (groupThousands && digits > 0 && digits % 3 == 0)
            *--p = thousandSeparator().unicode();
        *--p = char16_t(u'0' + integral % 10);
    }
    // Example: -40 units at 2 decimals rounds to 0 and prints "0,00" with no sign.
    if (negative && kept != 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

QString dateToText(const QDate& date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // The buffer holds exactly four year digits, so invalid dates and years outside 1..9999 go to
    // Qt's own formatting.
    if (!date.isValid() || year < 1 || year > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    // Written digit by digit: the files hold one date or more per record.
    const char16_t text[] = { char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/',
        char16_t(u'0' + month / 10), char16_t(u'0' + month % 10), u'/', char16_t(u'0' + year / 1000),
        char16_t(u'0' + year / 100 % 10), char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10) };
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString dateTimeToText(const QDateTime& dateTime)
{
    // Only an exact midnight drops the time; any nonzero milliseconds keep it as "00:00:00".
    if (dateTime.time() == QTime(0, 0))
        return dateToText(dateTime.date());
    return dateToText(dateTime.date()) + QLatin1Char(' ')
        + dateTime.time().toString(QStringLiteral("HH:mm:ss"));
}

bool tryTextToDate(const QString& text, QDate* date)
{
    static const QRegularExpression pattern(
        QStringLiteral("^ *(\\d{1,4}) */ *(\\d{1,4})(?: */ *(\\d{1,4}))? *$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    int year = QDate::currentDate().year();
    if (m.capturedLength(3) > 0) {
        year = m.captured(3).toInt();
        // A two-digit year y becomes windowStart's century plus y, plus 100 when that falls before
        // windowStart, so the year lies in windowStart..windowStart+99; three or four digits are
        // taken literally, and "025" is year 25.
        if (m.capturedLength(3) <= 2) {
            // Two-digit years fall within the 50 years around today.
            const int windowStart = QDate::currentDate().year() - 50;
            year += windowStart / 100 * 100;
            if (year < windowStart)
                year += 100;
        }
    }
    const QDate result(year, month, day);
    // QDate takes years below 1, so they are refused here; an impossible day or month, such as
    // 31/02, fails isValid.
    if (year < 1 || !result.isValid())
        return false;
    if (date)
        *date = result;
    return true;
}

QDate textToDate(const QString& text)
{
    QDate date;
    if (!tryTextToDate(text, &date))
        throw ConversionError::notDate(text);
    return date;
}

} // namespace ModuleLocale

} // namespace platform
