/*
 * Turns the values of a court file's query into the texts of its records. A Row reads a column of
 * the current result by name, from a dataset by fieldByName or from a stream through a column
 * position cached per literal name. Record::set finds the layout field's index, formats the value
 * by the field's format (formatValue), reports a value the field cannot hold through
 * Records::tooLong, and keeps the text as storedText gives it in Records::m_values. Records::start
 * empties every text, the Record fills them, and Records::end copies them to the design dataset,
 * counts the record and calls `added`; Records::add in the header runs these three in that order.
 */
#include "Record.h"

#include "Errors.h"
#include "FieldFormatter.h"
#include "Funcoes.h"

namespace generator
{

namespace
{

// A null value of a numeric type still counts as a number here, unlike isWhole.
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

// A number without a fraction, as the database gives whole numbers.
bool isWhole(const QVariant& value)
{
    // ULongLong is left out, so such a value reaches the digit-counting path of valueTooLong
    // instead.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return !value.isNull();
    default:
        return false;
    }
}

// The format's enumerator value is taken as a Latin-1 character, the letter FormataCampo expects.
QString letter(Format format)
{
    return QString(QLatin1Char(char(format)));
}

} // namespace

int Row::streamColumn(const char* name) const
{
    // The stream is searched only the first time a name's text is seen; a missing column gives a
    // negative position and the error below.
    const int i = m_columns.of(name, [this](QLatin1String text) { return m_stream->indexOf(text); });
    if (i < 0)
        throw platform::DatabaseError(QStringLiteral("Field '%1' not found").arg(QLatin1String(name)));
    return i;
}

std::pair<QVariant, platform::FieldKind> Row::column(const char* name) const
{
    // The kind goes with the value so that text, integer and date convert by the column's declared
    // kind.
    if (m_result) {
        const platform::Field& field = m_result->fieldByName(QLatin1String(name));
        return { field.value(), field.kind() };
    }
    const int i = streamColumn(name);
    return { m_stream->value(i), m_stream->column(i).kind };
}

QVariant Row::operator[](const char* column) const
{
    if (m_result)
        return m_result->fieldByName(QLatin1String(column)).value();
    return m_stream->value(streamColumn(column));
}

QString Row::text(const char* column) const
{
    const auto [value, kind] = this->column(column);
    return platform::displayText(kind, value);
}

bool Row::isNull(const char* column) const
{
    return this->column(column).first.isNull();
}

qint64 Row::integer(const char* column) const
{
    const auto [value, kind] = this->column(column);
    return platform::valueAsLargeInt(kind, value);
}

QDate Row::date(const char* column) const
{
    const auto [value, kind] = this->column(column);
    return platform::valueAsDate(kind, value);
}

QString valueText(const QVariant& value)
{
    // Null is tested first, so a null of any type reads as "" rather than "0".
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
    // The kinds most columns hold, read in place.
    case QMetaType::QString:
        // The type was checked just above, so the stored value is read directly instead of through
        // a converting copy.
        return *static_cast<const QString*>(value.constData());
    case QMetaType::LongLong:
        return QString::number(*static_cast<const qlonglong*>(value.constData()));
    case QMetaType::Int:
        return QString::number(*static_cast<const int*>(value.constData()));
    default:
        return value.toString();
    }
}

QString formatValue(const LayoutField& field, const QVariant& value)
{
    // Each format takes its direct path only for a value of the type it expects; any other value
    // breaks out to FormataCampo with the format letter and valueText. A V field given the text
    // "1234,5" ends up as FormataCampo("V", "1234,5", width).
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
    case Format::S:
        return shell::FormataTexto(valueText(value), field.width);
    case Format::I:
        if (isWhole(value))
            return shell::FormataInteiro(value.toLongLong(), field.width);
        break;
    }
    return shell::FormataCampo(letter(field.format), valueText(value), field.width);
}

QString valueTooLong(const LayoutField& field, const QVariant& value, const QString& formatted)
{
    // An amount is reported only for a text field whose formatted value exceeds its size, the case
    // storedText would truncate.
    if (field.format == Format::V)
        return field.kind == platform::FieldKind::String && formatted.size() > field.size ? formatted
                                                                                          : QString();
    // A code (a text of digits) is cut to the court's width on purpose; a number of the
    // database that loses a significant digit is shortened.
    if (field.format == Format::I && isWhole(value)) {
        const qint64 n = value.toLongLong();
        // The magnitude is taken in unsigned arithmetic so even the most negative qint64 yields
        // its digits; zero gives no digits and is never reported. With width 4, -12345 gives
        // "12345", five digits, and is reported.
        const QString digits = n == 0 ? QString() : QString::number(n < 0 ? 0 - quint64(n) : quint64(n));
        return digits.size() > std::min(field.width, 20) ? digits : QString();
    }
    if (field.format == Format::I && isNumber(value)) {
        // A non-whole number is counted by its digits in the module locale without leading zeros:
        // 0.5 gives "0,5", then "05", then "5".
        QString digits = shell::SoNumeros(valueText(value));
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        return digits.size() > std::min(field.width, 20) ? digits : QString();
    }
    return QString();
}

QString storedText(const LayoutField& field, QString formatted)
{
    switch (field.kind) {
    case platform::FieldKind::Integer:
    case platform::FieldKind::LargeInt: {
        // An unset field stays "" instead of failing the integer conversion.
        if (formatted.isEmpty())
            return QString();
        bool ok = false;
        const qint64 n = formatted.trimmed().toLongLong(&ok);
        // An integer field holds 32 bits, as the platform's did.
        const bool fits = field.kind == platform::FieldKind::LargeInt || (n >= INT32_MIN && n <= INT32_MAX);
        if (!ok || !fits)
            throw platform::ConversionError(
                platform::quotedValue(formatted) + QStringLiteral(" is not a valid integer value"));
        return QString::number(n);
    }
    case platform::FieldKind::String:
        // A size of zero or less places no limit on the text.
        if (field.size > 0 && formatted.size() > field.size)
            formatted.truncate(field.size);
        return formatted;
    default:
        return formatted;
    }
}

void Record::set(const char* field, const QVariant& value)
{
    // The C-string overloads use the cached literal positions, the QString ones the hash; both
    // throw AppError for an unknown field.
    setAt(m_records.fieldIndex(field), value);
}

void Record::set(const QString& field, const QVariant& value)
{
    setAt(m_records.fieldIndex(field), value);
}

void Record::set(const char* field, platform::Currency amount)
{
    setAt(m_records.fieldIndex(field), amount);
}

void Record::set(const QString& field, platform::Currency amount)
{
    setAt(m_records.fieldIndex(field), amount);
}

void Record::setAt(int i, const QVariant& value)
{
    store(i, m_records.m_layout.fields[i], value);
}

// The width is changed on a copy, so the layout's field keeps its own width for other records.
void Record::set(const char* field, const QVariant& value, int width)
{
    const int i = m_records.fieldIndex(field);
    LayoutField f = m_records.m_layout.fields[i];
    f.width = width;
    store(i, f, value);
}

bool Record::store(int i, const LayoutField& f, const QVariant& value)
{
    // The formatted text is kept even when too long; the check runs only when a tooLong handler is
    // set, and only a reported value returns false.
    QString formatted = formatValue(f, value);
    bool fits = true;
    if (m_records.tooLong) {
        const QString whole = valueTooLong(f, value, formatted);
        if (!whole.isEmpty()) {
            m_records.tooLong(f.name, whole);
            fits = false;
        }
    }
    m_records.keep(i, std::move(formatted));
    return fits;
}

void Record::setAt(int i, platform::Currency amount)
{
    const LayoutField& f = m_records.m_layout.fields[i];
    // A non-amount field receives the amount as a double and takes the general path.
    if (f.format != Format::V) {
        setAt(i, QVariant::fromValue(double(amount.toExtended())));
        return;
    }
    QString formatted = shell::FormataValor(amount, f.width);
    // This repeats valueTooLong's rule for amounts, without passing the amount through a double.
    if (m_records.tooLong && f.kind == platform::FieldKind::String && formatted.size() > f.size)
        m_records.tooLong(f.name, formatted);
    m_records.keep(i, std::move(formatted));
}

void Record::storeOnce(int i, const QVariant& value, Memo& memo)
{
    // A negative position means the layout has no such field.
    if (i < 0)
        return;
    // On a hit the stored text is copied straight in, skipping formatting and storedText.
    if (memo.known && memo.key == value) {
        m_records.m_values[i] = memo.text;
        return;
    }
    // A value too long for its field is told on every record that has it.
    memo.known = store(i, m_records.m_layout.fields[i], value);
    memo.key = value;
    memo.text = m_records.m_values[i];
}

void Record::setHeader(const QVariant& cnpj, const QVariant& empresa,
    const std::function<QString(const QVariant&)>& unidade, const QString& bimestre, const QString& exercicio)
{
    Records::Header& h = m_records.m_header;
    // Positions are found once per Records, which is once per file.
    if (!h.found) {
        h.codUndGestora = m_records.position("CodUndGestora");
        h.codigoUA = m_records.position("CodigoUA");
        h.bimestre = m_records.position("Bimestre");
        h.exercicio = m_records.position("Exercicio");
        h.found = true;
    }
    storeOnce(h.codUndGestora, cnpj, h.cnpj);
    if (h.codigoUA >= 0) {
        // While the entity stays the same, `unidade` is not called; for another entity, clearing
        // `known` makes its code be formatted afresh even if it equals the last one.
        if (h.unidade.known && h.empresa == empresa) {
            m_records.m_values[h.codigoUA] = h.unidade.text;
        } else {
            h.unidade.known = false;
            storeOnce(h.codigoUA, unidade(empresa), h.unidade);
            h.empresa = empresa;
        }
    }
    storeOnce(h.bimestre, bimestre, h.bimestreMemo);
    storeOnce(h.exercicio, exercicio, h.exercicioMemo);
}

QString Record::get(const QString& field) const
{
    // An unknown field throws AppError through fieldIndex.
    return m_records.m_values[m_records.fieldIndex(field)];
}

bool Record::has(const char* field) const
{
    return m_records.position(field) >= 0;
}

Records::Records(const Layout& layout, platform::ClientDataSet* copy)
    : m_layout(layout)
    , m_copy(copy)
    , m_values(layout.fields.size())
{
    // QHash::insert replaces an earlier entry, so a duplicate name maps to its last position.
    for (int i = 0; i < layout.fields.size(); ++i)
        m_index.insert(layout.fields[i].name, i);
}

int Records::lookup(const QString& field) const
{
    const auto found = m_index.constFind(field);
    // A name missing from the hash is still tried with the layout's own indexOf.
    return found != m_index.constEnd() ? *found : m_layout.indexOf(field);
}

int Records::fieldIndex(const QString& field) const
{
    const int i = lookup(field);
    if (i < 0)
        throw platform::AppError(QStringLiteral("Field '%1' not found").arg(field));
    return i;
}

int Records::position(const char* field) const
{
    return m_literals.of(field, [this](QLatin1String text) { return lookup(QString(text)); });
}

int Records::fieldIndex(const char* field) const
{
    const int i = position(field);
    if (i < 0)
        throw platform::AppError(QStringLiteral("Field '%1' not found").arg(QLatin1String(field)));
    return i;
}

void Records::keep(int i, QString formatted)
{
    // m_values holds the text as the layout's dataset would, which is also what `added` writes.
    m_values[i] = storedText(m_layout.fields[i], std::move(formatted));
}

void Records::start()
{
    // Every record starts from empty texts, so a field left unset is written as "".
    for (QString& value : m_values)
        value = QString();
}

void Records::end()
{
    if (m_copy) {
        m_copy->append();
        // Field i of the dataset receives the layout's field i, so the dataset's fields must
        // follow the layout's order.
        for (int i = 0; i < m_values.size(); ++i)
            m_copy->field(i).setAsString(m_values[i]);
        m_copy->post();
    }
    // The count rises before `added` runs, so count() includes the record being written.
    ++m_count;
    if (added)
        added();
}

} // namespace generator
