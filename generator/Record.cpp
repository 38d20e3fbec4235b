#include "Record.h"

#include "Errors.h"
#include "FieldFormatter.h"

namespace generator
{

namespace
{

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

QString letter(Format format)
{
    return QString(QLatin1Char(char(format)));
}

} // namespace

QVariant Row::operator[](const char* column) const
{
    return m_result.fieldByName(QLatin1String(column)).value();
}

QString Row::text(const char* column) const
{
    return m_result.fieldByName(QLatin1String(column)).asString();
}

bool Row::isNull(const char* column) const
{
    return m_result.fieldByName(QLatin1String(column)).isNull();
}

qint64 Row::integer(const char* column) const
{
    return m_result.fieldByName(QLatin1String(column)).asLargeInt();
}

QDate Row::date(const char* column) const
{
    return m_result.fieldByName(QLatin1String(column)).asDate();
}

QString valueText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return platform::ModuleLocale::floatToText(value.toDouble());
    case QMetaType::QDate:
        return platform::ModuleLocale::dateToText(value.toDate());
    case QMetaType::QDateTime:
        return platform::ModuleLocale::dateTimeToText(value.toDateTime());
    default:
        return value.toString();
    }
}

QString formatValue(const LayoutField& field, const QVariant& value)
{
    switch (field.format) {
    case Format::Plain:
        return valueText(value);
    case Format::V:
        // An amount the database gave goes straight to the court's fixed point.
        if (isNumber(value))
            return shell::FormataValor(platform::Currency::fromDouble(value.toDouble()), field.width);
        break;
    case Format::D:
        if (value.typeId() == QMetaType::QDate)
            return platform::ModuleLocale::dateToText(value.toDate());
        break;
    default:
        break;
    }
    return shell::FormataCampo(letter(field.format), valueText(value), field.width);
}

void Record::set(const QString& field, const QVariant& value)
{
    const int i = m_records.fieldIndex(field);
    m_records.m_dataset.field(i).setAsString(formatValue(m_records.m_layout.fields[i], value));
}

void Record::set(const QString& field, platform::Currency amount)
{
    const int i = m_records.fieldIndex(field);
    const LayoutField& f = m_records.m_layout.fields[i];
    m_records.m_dataset.field(i).setAsString(
        f.format == Format::V ? shell::FormataValor(amount, f.width)
                              : formatValue(f, QVariant::fromValue(double(amount.toExtended()))));
}

QString Record::get(const QString& field) const
{
    return m_records.m_dataset.field(m_records.fieldIndex(field)).asString();
}

bool Record::has(const QString& field) const
{
    return m_records.m_layout.indexOf(field) >= 0;
}

Records::Records(const Layout& layout, platform::ClientDataSet& dataset)
    : m_layout(layout)
    , m_dataset(dataset)
{
    for (int i = 0; i < layout.fields.size(); ++i)
        m_index.insert(layout.fields[i].name, i);
}

int Records::fieldIndex(const QString& field) const
{
    const auto found = m_index.constFind(field);
    if (found != m_index.constEnd())
        return *found;
    const int i = m_layout.indexOf(field);
    if (i < 0)
        throw platform::AppError(QStringLiteral("Field '%1' not found").arg(field));
    return i;
}

void Records::add(const std::function<void(Record&)>& fill)
{
    m_dataset.append();
    Record record(*this);
    fill(record);
    m_dataset.post();
}

void Records::change(const std::function<void(Record&)>& fill)
{
    m_dataset.edit();
    Record record(*this);
    fill(record);
    m_dataset.post();
}

} // namespace generator
