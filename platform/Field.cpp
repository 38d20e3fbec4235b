// Fields and the values they hold: kinds, how a value is kept in a row of a kind, how it
// reads as text, a number or a date, and how a query's column becomes a field.
#include "ClientDataSet.h"

#include "Errors.h"
#include "ModuleLocale.h"

#include <QMetaType>
#include <QSqlField>
#include <cmath>

namespace platform
{

// Returns each kind's type name as text; a value outside the enumeration gives an empty string.
QString fieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::String:
        return QStringLiteral("string");
    case FieldKind::Integer:
        return QStringLiteral("i4");
    case FieldKind::LargeInt:
        return QStringLiteral("i8");
    case FieldKind::Float:
        return QStringLiteral("r8");
    case FieldKind::Date:
        return QStringLiteral("date");
    case FieldKind::DateTime:
        return QStringLiteral("dateTime");
    case FieldKind::Time:
        return QStringLiteral("time");
    case FieldKind::Memo:
        return QStringLiteral("bin.hex");
    case FieldKind::Boolean:
        return QStringLiteral("boolean");
    }
    return {};
}

namespace
{

// The type a field of this kind holds its values in.
int heldType(FieldKind kind)
{
    // Integer and LargeInt share qlonglong, and String and Memo share QString, so the width limit
    // of an integer field is checked only where text is read.
    switch (kind) {
    case FieldKind::String:
    case FieldKind::Memo:
        return QMetaType::QString;
    case FieldKind::Integer:
    case FieldKind::LargeInt:
        return QMetaType::LongLong;
    case FieldKind::Float:
        return QMetaType::Double;
    case FieldKind::Date:
        return QMetaType::QDate;
    case FieldKind::DateTime:
        return QMetaType::QDateTime;
    case FieldKind::Time:
        return QMetaType::QTime;
    case FieldKind::Boolean:
        return QMetaType::Bool;
    }
    return QMetaType::UnknownType;
}

} // namespace

QVariant normalise(FieldKind kind, int size, QVariant value)
{
    // A null value of any type becomes an invalid QVariant.
    if (value.isNull())
        return QVariant();
    // Most values already come in the field's own type: they are kept as they are.
    if (value.typeId() == heldType(kind)
        && (kind != FieldKind::String || size <= 0
            || static_cast<const QString*>(value.constData())->size() <= size))
        return value;
    // Reached when the type differs from the held one, or when a String value is longer than its
    // size: with size 3, "abcd" becomes "abc".
    switch (kind) {
    case FieldKind::String: {
        QString text = value.toString();
        // A size of zero or less puts no limit on the length.
        if (size > 0 && text.size() > size)
            text.truncate(size);
        return text;
    }
    case FieldKind::Memo:
        return value.toString();
    case FieldKind::Integer:
    case FieldKind::LargeInt:
        // The driver gives an INTEGER column as int.
        if (value.typeId() == QMetaType::Int)
            return qlonglong(*static_cast<const int*>(value.constData()));
        return value.toLongLong();
    case FieldKind::Float:
        return value.toDouble();
    case FieldKind::Date:
        // A date-time stored in a Date field loses its time, and a date stored in a DateTime field
        // starts at midnight local time.
        return value.typeId() == QMetaType::QDateTime ? QVariant(value.toDateTime().date())
                                                      : QVariant(value.toDate());
    case FieldKind::DateTime:
        return value.typeId() == QMetaType::QDate ? QVariant(value.toDate().startOfDay())
                                                  : QVariant(value.toDateTime());
    case FieldKind::Time:
        return value.toTime();
    case FieldKind::Boolean:
        return value.toBool();
    }
    return value;
}

namespace
{

// Every whole-number type of 32 bits or fewer is Integer, and both 64-bit types are LargeInt; any
// type not listed, text included, becomes String.
FieldKind kindOf(const QSqlField& f)
{
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
        return FieldKind::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldKind::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::Float;
    case QMetaType::QDate:
        return FieldKind::Date;
    case QMetaType::QDateTime:
        return FieldKind::DateTime;
    case QMetaType::QTime:
        return FieldKind::Time;
    case QMetaType::QByteArray:
        return FieldKind::Memo;
    case QMetaType::Bool:
        return FieldKind::Boolean;
    default:
        return FieldKind::String;
    }
}
} // namespace

FieldDef columnDef(const QSqlField& f)
{
    FieldDef def;
    // Upper-cased, so names are compared in one case whatever case the driver reports.
    def.name = f.name().toUpper();
    def.kind = kindOf(f);
    // The driver attaches as UTF8 and reports four bytes a character.
    if (def.kind == FieldKind::String)
        def.size = std::max(1, f.length() / 4);
    return def;
}

// ---------------------------------------------------------------- Field

const FieldDef& Field::def() const
{
    return m_owner->m_defs[m_index];
}

QVariant Field::value() const
{
    return m_owner->currentValue(m_index);
}

bool Field::isNull() const
{
    return value().isNull();
}

QString displayText(FieldKind kind, const QVariant& v)
{
    // A null value reads as empty text in every kind.
    if (v.isNull())
        return {};
    switch (kind) {
    case FieldKind::Float:
        return ModuleLocale::floatToText(v.toDouble());
    case FieldKind::Date:
        return ModuleLocale::dateToText(v.toDate());
    case FieldKind::DateTime:
        return ModuleLocale::dateTimeToText(v.toDateTime());
    case FieldKind::Time:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldKind::Boolean:
        // English words, whatever the locale.
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        // Whole numbers are held as qlonglong and texts as QString: read in place.
        if (v.typeId() == QMetaType::LongLong)
            return QString::number(*static_cast<const qlonglong*>(v.constData()));
        if (v.typeId() == QMetaType::QString)
            return *static_cast<const QString*>(v.constData());
        return v.toString();
    }
}

QString Field::asString() const
{
    return displayText(kind(), value());
}

// A null value reads as 0.
qint64 valueAsLargeInt(FieldKind kind, const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (kind == FieldKind::String || kind == FieldKind::Memo) {
        bool ok = false;
        // Surrounding blanks are trimmed, so " 42 " gives 42, while "4.5" or "abc" fails and
        // throws with the untrimmed text quoted.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw ConversionError::notInteger(v.toString());
        return n;
    }
    if (kind == FieldKind::Float) {
        const double d = v.toDouble();
        // Beyond a whole number of 64 bits the rounding has no defined result.
        if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0))
            throw ConversionError::notInteger(displayText(kind, v));
        // Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
        return qint64(std::llround(d));
    }
    return v.toLongLong();
}

qint64 Field::asLargeInt() const
{
    return valueAsLargeInt(kind(), value());
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    // Text is read in the module locale, not in QVariant's own format.
    if (kind() == FieldKind::String || kind() == FieldKind::Memo)
        return ModuleLocale::textToFloat(v.toString());
    return v.toDouble();
}

QDate valueAsDate(FieldKind kind, const QVariant& v)
{
    if (v.isNull())
        return {};
    // Only String parses its text as a date; any other kind converts by QVariant.
    if (kind == FieldKind::String)
        return ModuleLocale::textToDate(v.toString());
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QDate Field::asDate() const
{
    return valueAsDate(kind(), value());
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    // A Date field, or a date held in a field of another kind, gives the day's start in local
    // time.
    if (kind() == FieldKind::Date || v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

void Field::setValue(const QVariant& value)
{
    // Normalised first, so a String field's size and the kind's held type apply to every value set
    // here.
    m_owner->setCurrentValue(m_index, normalise(kind(), size(), value));
}

namespace
{

// A text read as a value of the kind, in the module locale.
QVariant valueOfText(FieldKind kind, const QString& text)
{
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::LargeInt: {
        bool ok = false;
        const qint64 n = text.trimmed().toLongLong(&ok);
        // An integer field holds 32 bits, as the platform's did.
        const bool fits = kind == FieldKind::LargeInt || (n >= INT32_MIN && n <= INT32_MAX);
        if (!ok || !fits)
            throw ConversionError::notInteger(text);
        return n;
    }
    case FieldKind::Float:
        return ModuleLocale::textToFloat(text);
    case FieldKind::Date:
        return ModuleLocale::textToDate(text);
    case FieldKind::DateTime:
        // Only a date is read, and the time is midnight local time.
        return ModuleLocale::textToDate(text).startOfDay();
    default:
        // Any other kind keeps the text, and setValue then converts it through normalise.
        return text;
    }
}

} // namespace

void Field::setAsString(const QString& text)
{
    // Empty text clears a field of any kind but String and Memo, which take the empty string as
    // their value.
    if (text.isEmpty() && kind() != FieldKind::String && kind() != FieldKind::Memo) {
        clear();
        return;
    }
    QVariant value;
    try {
        value = valueOfText(kind(), text);
    } catch (const ConversionError& e) {
        // The same message with the field's name added, so the user learns which field held the
        // value.
        throw e.inField(name());
    }
    setValue(value);
}

QVariant Field::oldValue() const
{
    return m_owner->currentOriginal(m_index);
}

} // namespace platform
