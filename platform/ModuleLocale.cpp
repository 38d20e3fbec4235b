#include "ModuleLocale.h"

#include "Errors.h"

#include <QRegularExpression>
#include <cmath>

namespace platform {

namespace ModuleLocale {

    QString floatToText(double value)
    {
        if (value == 0)
            return QStringLiteral("0");
        QString text = QString::number(value, 'g', 15);
        if (text.contains(QLatin1Char('e'))) {
            // The general format keeps plain notation while the exponent stays below 15.
            const int exponent = int(std::floor(std::log10(std::fabs(value))));
            if (exponent < 15 && exponent >= -5) {
                text = QString::number(value, 'f', std::max(0, 14 - exponent));
                if (text.contains(QLatin1Char('.'))) {
                    while (text.endsWith(QLatin1Char('0')))
                        text.chop(1);
                    if (text.endsWith(QLatin1Char('.')))
                        text.chop(1);
                }
            } else {
                text = text.toUpper();
            }
        }
        text.replace(QLatin1Char('.'), decimalSeparator());
        return text;
    }

    bool tryTextToFloat(const QString& text, double* value)
    {
        static const QRegularExpression pattern(QStringLiteral("^\\s*[-+]?(\\d+(,\\d*)?|,\\d+)([eE][-+]?\\d+)?\\s*$"));
        if (!pattern.match(text).hasMatch())
            return false;
        QString c = text.trimmed();
        c.replace(decimalSeparator(), QLatin1Char('.'));
        bool ok = false;
        const double v = c.toDouble(&ok);
        if (ok && value)
            *value = v;
        return ok;
    }

    double textToFloat(const QString& text)
    {
        double v = 0;
        if (!tryTextToFloat(text, &v))
            throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
        return v;
    }

    QString dateToText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

    QString dateTimeToText(const QDateTime& dateTime)
    {
        if (dateTime.time() == QTime(0, 0))
            return dateToText(dateTime.date());
        return dateToText(dateTime.date()) + QLatin1Char(' ') + dateTime.time().toString(QStringLiteral("HH:mm:ss"));
    }

    QDate textToDate(const QString& text)
    {
        static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})\\D(\\d{1,2})\\D(\\d{1,4})\\s*$"));
        const auto m = pattern.match(text);
        QDate date;
        if (m.hasMatch()) {
            int year = m.captured(3).toInt();
            if (m.captured(3).size() <= 2)
                year += 2000;
            date = QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
        }
        if (!date.isValid())
            throw ConversionError(QStringLiteral("'%1' is not a valid date").arg(text));
        return date;
    }

} // namespace ModuleLocale

} // namespace platform
