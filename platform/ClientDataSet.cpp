#include "ClientDataSet.h"

#include "Connection.h"
#include "Errors.h"
#include "ModuleLocale.h"

#include <QMetaType>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

namespace platform
{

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

QVariant normalise(FieldKind kind, int size, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    // Most values already come in the field's own type: they are kept as they are.
    if (value.typeId() == heldType(kind)
        && (kind != FieldKind::String || size <= 0
            || static_cast<const QString*>(value.constData())->size() <= size))
        return value;
    switch (kind) {
    case FieldKind::String: {
        QString text = value.toString();
        if (size > 0 && text.size() > size)
            text.truncate(size);
        return text;
    }
    case FieldKind::Memo:
        return value.toString();
    case FieldKind::Integer:
    case FieldKind::LargeInt:
        return value.toLongLong();
    case FieldKind::Float:
        return value.toDouble();
    case FieldKind::Date:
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

int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    if (order == QPartialOrdering::Equivalent)
        return 0;
    return QString::compare(a.toString(), b.toString());
}
} // namespace

FieldDef columnDef(const QSqlField& f)
{
    FieldDef def;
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
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

QString Field::asString() const
{
    return displayText(kind(), value());
}

qint64 valueAsLargeInt(FieldKind kind, const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (kind == FieldKind::String || kind == FieldKind::Memo) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return n;
    }
    if (kind == FieldKind::Float)
        return qint64(std::llround(v.toDouble()));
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
    if (kind() == FieldKind::String || kind() == FieldKind::Memo)
        return ModuleLocale::textToFloat(v.toString());
    return v.toDouble();
}

QDate valueAsDate(FieldKind kind, const QVariant& v)
{
    if (v.isNull())
        return {};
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
    if (kind() == FieldKind::Date || v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

void Field::setValue(const QVariant& value)
{
    m_owner->setCurrentValue(m_index, normalise(kind(), size(), value));
}

void Field::setAsString(const QString& text)
{
    if (text.isEmpty() && kind() != FieldKind::String && kind() != FieldKind::Memo) {
        clear();
        return;
    }
    switch (kind()) {
    case FieldKind::Integer:
    case FieldKind::LargeInt: {
        bool ok = false;
        const qint64 n = text.trimmed().toLongLong(&ok);
        // An integer field holds 32 bits, as the platform's did.
        const bool fits = kind() == FieldKind::LargeInt || (n >= INT32_MIN && n <= INT32_MAX);
        if (!ok || !fits)
            throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        setValue(n);
        break;
    }
    case FieldKind::Float:
        setValue(ModuleLocale::textToFloat(text));
        break;
    case FieldKind::Date:
        setValue(ModuleLocale::textToDate(text));
        break;
    case FieldKind::DateTime:
        setValue(ModuleLocale::textToDate(text).startOfDay());
        break;
    default:
        setValue(text);
    }
}

QVariant Field::oldValue() const
{
    return m_owner->currentOriginal(m_index);
}

// ---------------------------------------------------------------- ClientDataSet

ClientDataSet::ClientDataSet(const QString& name_, QObject* parent)
    : QObject(parent)
    , name(name_)
{
}

ClientDataSet::~ClientDataSet()
{
    qDeleteAll(m_fields);
}

void ClientDataSet::addFieldDef(const FieldDef& def)
{
    m_defs.append(def);
    m_fields.append(new Field(this, int(m_defs.size()) - 1));
}

void ClientDataSet::addField(const QString& fieldName, FieldKind kind, int size, bool required)
{
    FieldDef def;
    def.name = fieldName;
    def.kind = kind;
    def.size = size;
    def.required = required;
    addFieldDef(def);
}

void ClientDataSet::clearFieldDefs()
{
    close();
    resetFields();
}

void ClientDataSet::resetFields()
{
    qDeleteAll(m_fields);
    m_fields.clear();
    m_defs.clear();
}

Field& ClientDataSet::field(int index)
{
    return *m_fields.at(index);
}

Field* ClientDataSet::findField(const QString& fieldName)
{
    for (Field* f : m_fields) {
        if (f->name().compare(fieldName, Qt::CaseInsensitive) == 0)
            return f;
    }
    return nullptr;
}

Field& ClientDataSet::fieldByName(const QString& fieldName)
{
    Field* f = findField(fieldName);
    if (!f)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(name, fieldName));
    return *f;
}

void ClientDataSet::requireActive() const
{
    if (m_state == State::Inactive)
        throw DatabaseError(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(name));
}

void ClientDataSet::open()
{
    if (active())
        return;
    if (!connection)
        throw DatabaseError(QStringLiteral("%1: Missing connection").arg(name));
    QSqlQuery q = connection->query(commandText, params);
    const QSqlRecord record = q.record();
    const bool declared = !m_defs.isEmpty();
    QVector<int> columnOf;
    if (!declared) {
        for (int i = 0; i < record.count(); ++i) {
            addFieldDef(columnDef(record.field(i)));
            columnOf.append(i);
        }
        m_fieldsFromQuery = true;
    } else {
        for (const FieldDef& def : m_defs)
            columnOf.append(record.indexOf(def.name));
    }
    m_rows.clear();
    m_deleted.clear();
    while (q.next()) {
        Row row;
        row.values.resize(m_defs.size());
        for (int i = 0; i < m_defs.size(); ++i) {
            if (columnOf[i] >= 0)
                row.values[i] = normalise(m_defs[i].kind, m_defs[i].size, q.value(columnOf[i]));
        }
        row.original = row.values;
        m_rows.append(std::move(row));
    }
    m_state = State::Browse;
    rebuildView();
    first();
    emit dataChanged();
}

void ClientDataSet::close()
{
    // Fields that came from a query belong to that query; the next one brings its own.
    if (m_fieldsFromQuery) {
        resetFields();
        m_fieldsFromQuery = false;
    }
    m_rows.clear();
    m_deleted.clear();
    m_view.clear();
    m_cursor = -1;
    m_eof = m_bof = true;
    m_state = State::Inactive;
    m_editRow = -1;
    emit dataChanged();
}

void ClientDataSet::createDataSet()
{
    close();
    m_state = State::Browse;
    rebuildView();
    emit dataChanged();
}

void ClientDataSet::emptyDataSet()
{
    requireActive();
    m_rows.clear();
    m_deleted.clear();
    m_state = State::Browse;
    rebuildView();
    emit dataChanged();
}

int ClientDataSet::currentRowIndex() const
{
    if (m_cursor < 0 || m_cursor >= m_view.size())
        return -1;
    return m_view[m_cursor];
}

QVariant ClientDataSet::currentValue(int index) const
{
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.values.value(index);
    const int r = currentRowIndex();
    return r < 0 ? QVariant() : m_rows[r].values.value(index);
}

QVariant ClientDataSet::currentOriginal(int index) const
{
    const int r = (m_state == State::Edit) ? m_editRow : currentRowIndex();
    if (m_state == State::Insert || r < 0)
        return QVariant();
    return m_rows[r].original.value(index);
}

void ClientDataSet::setCurrentValue(int index, const QVariant& value)
{
    requireActive();
    if (m_state == State::Browse)
        edit();
    m_buffer.values[index] = value;
}

void ClientDataSet::moveTo(int cursor)
{
    if (m_view.isEmpty()) {
        m_cursor = -1;
        m_eof = m_bof = true;
    } else {
        m_cursor = std::clamp(cursor, 0, int(m_view.size()) - 1);
    }
    if (afterScroll)
        afterScroll(*this);
    emit cursorMoved();
}

void ClientDataSet::first()
{
    requireActive();
    if (m_state != State::Browse)
        post();
    moveTo(0);
    m_bof = true;
    m_eof = m_view.isEmpty();
}

void ClientDataSet::last()
{
    requireActive();
    if (m_state != State::Browse)
        post();
    moveTo(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.isEmpty();
}

void ClientDataSet::next()
{
    requireActive();
    if (m_state != State::Browse)
        post();
    if (m_cursor + 1 >= m_view.size()) {
        m_eof = true;
        return;
    }
    m_bof = false;
    moveTo(m_cursor + 1);
    m_eof = false;
}

void ClientDataSet::prior()
{
    requireActive();
    if (m_state != State::Browse)
        post();
    if (m_cursor <= 0) {
        m_bof = true;
        return;
    }
    m_eof = false;
    moveTo(m_cursor - 1);
    m_bof = false;
}

void ClientDataSet::setRecNo(int recNo)
{
    requireActive();
    moveTo(recNo - 1);
    m_eof = m_bof = m_view.isEmpty();
}

QVariant ClientDataSet::valueAt(int row, int field) const
{
    if (row < 0 || row >= m_view.size() || field < 0 || field >= m_defs.size())
        return QVariant();
    if (row == m_cursor && m_state == State::Edit)
        return m_buffer.values.value(field);
    return m_rows[m_view[row]].values.value(field);
}

QString ClientDataSet::textAt(int row, int field) const
{
    if (field < 0 || field >= m_defs.size())
        return {};
    return displayText(m_defs[field].kind, valueAt(row, field));
}

void ClientDataSet::append()
{
    requireActive();
    if (m_state != State::Browse)
        post();
    if (beforeInsert)
        beforeInsert(*this);
    m_buffer = Row();
    m_buffer.values.resize(m_defs.size());
    m_buffer.status = RowStatus::Inserted;
    m_state = State::Insert;
    m_editRow = -1;
    // A grid shows the new row below the others while it is inserted.
    emit dataChanged();
}

void ClientDataSet::edit()
{
    requireActive();
    if (m_state != State::Browse)
        return;
    const int r = currentRowIndex();
    if (r < 0) {
        append();
        return;
    }
    m_buffer = m_rows[r];
    m_editRow = r;
    m_state = State::Edit;
}

void ClientDataSet::post()
{
    requireActive();
    if (m_state == State::Browse)
        return;
    if (beforePost)
        beforePost(*this);
    for (int i = 0; i < m_defs.size(); ++i) {
        if (m_defs[i].required && m_buffer.values[i].isNull())
            throw DatabaseError(QStringLiteral("Field '%1' must have a value").arg(m_defs[i].name));
    }
    int rowIndex;
    if (m_state == State::Insert) {
        m_rows.append(m_buffer);
        rowIndex = int(m_rows.size()) - 1;
    } else {
        Row& row = m_rows[m_editRow];
        if (row.values != m_buffer.values && row.status == RowStatus::Unchanged)
            row.status = RowStatus::Modified;
        row.values = m_buffer.values;
        rowIndex = m_editRow;
    }
    const bool appended = m_state == State::Insert;
    m_state = State::Browse;
    m_editRow = -1;
    if (appended && !m_filtered && m_index.isEmpty()) {
        // Filling a layout appends row after row: the view just grows at its end.
        m_view.append(rowIndex);
        m_cursor = int(m_view.size()) - 1;
        m_eof = m_bof = false;
    } else {
        rebuildView(rowIndex);
    }
    emit dataChanged();
}

void ClientDataSet::cancel()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        m_state = State::Browse;
        m_editRow = -1;
        emit dataChanged();
    }
}

void ClientDataSet::remove()
{
    requireActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    cancel();
    const int r = currentRowIndex();
    if (r < 0)
        throw DatabaseError(
            QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(name));
    if (m_rows[r].status != RowStatus::Inserted)
        m_deleted.append(m_rows[r]);
    m_rows.remove(r);
    const int keep = m_cursor;
    rebuildView();
    moveTo(keep);
    m_eof = m_bof = m_view.isEmpty();
    emit dataChanged();
}

bool ClientDataSet::rowPasses(const Row& row) const
{
    if (!m_filtered)
        return true;
    for (const Condition& c : m_conditions) {
        const QVariant& v = row.values[c.field];
        const bool eq = !v.isNull() && v.toString().trimmed() == c.value.toString().trimmed();
        if (eq != c.equal)
            return false;
    }
    return true;
}

void ClientDataSet::rebuildView(int keepRow)
{
    const int before = keepRow >= 0 ? keepRow : currentRowIndex();
    m_view.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (rowPasses(m_rows[i]))
            m_view.append(i);
    }
    if (!m_index.isEmpty()) {
        QVector<int> keys;
        for (const QString& n : m_index.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (Field* f = findField(n.trimmed()))
                keys.append(f->index());
        }
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            for (int k : keys) {
                const int c = compareValues(m_rows[a].values[k], m_rows[b].values[k]);
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
    }
    const int pos = int(m_view.indexOf(before));
    m_cursor = pos >= 0 ? pos : (m_view.isEmpty() ? -1 : 0);
    m_eof = m_bof = m_view.isEmpty();
}

void ClientDataSet::setFilter(const QString& filterText)
{
    m_filter = filterText;
    m_conditions.clear();
    static const QRegularExpression cond(
        QStringLiteral("^\\s*(\\w+)\\s*(=|<>)\\s*(?:'([^']*)'|([-\\w.,]+))\\s*$"));
    const QStringList parts = filterText.split(
        QRegularExpression(QStringLiteral("\\s+AND\\s+"), QRegularExpression::CaseInsensitiveOption),
        Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const auto m = cond.match(part);
        if (!m.hasMatch())
            throw DatabaseError(QStringLiteral("%1: Invalid filter '%2'").arg(name, filterText));
        Field& f = fieldByName(m.captured(1));
        const QString literal = m.capturedStart(3) >= 0 ? m.captured(3) : m.captured(4);
        m_conditions.append({ f.index(), m.captured(2) == QLatin1String("="), literal });
    }
    if (active()) {
        rebuildView();
        moveTo(0);
        m_bof = true;
        m_eof = m_view.isEmpty();
        emit dataChanged();
    }
}

void ClientDataSet::setFiltered(bool on)
{
    m_filtered = on;
    if (active()) {
        rebuildView();
        moveTo(0);
        m_bof = true;
        m_eof = m_view.isEmpty();
        emit dataChanged();
    }
}

bool ClientDataSet::locate(const QString& fieldNames, const QVariantList& values, bool caseInsensitive)
{
    requireActive();
    if (m_state != State::Browse)
        post();
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVector<int> idx;
    for (const QString& n : names)
        idx.append(fieldByName(n.trimmed()).index());
    for (int pos = 0; pos < m_view.size(); ++pos) {
        const Row& row = m_rows[m_view[pos]];
        bool all = true;
        for (int k = 0; k < idx.size() && all; ++k) {
            const QVariant& v = row.values[idx[k]];
            const QVariant want = values.value(k);
            if (v.isNull() || want.isNull()) {
                all = v.isNull() && want.isNull();
            } else if (m_defs[idx[k]].kind == FieldKind::String) {
                all = v.toString().compare(
                          want.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive)
                    == 0;
            } else {
                all = compareValues(v, normalise(m_defs[idx[k]].kind, 0, want)) == 0;
            }
        }
        if (all) {
            moveTo(pos);
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

void ClientDataSet::setIndexFieldNames(const QString& fieldNames)
{
    m_index = fieldNames;
    if (active()) {
        rebuildView();
        emit dataChanged();
    }
}

int ClientDataSet::changeCount() const
{
    int n = int(m_deleted.size());
    for (const Row& r : m_rows)
        n += r.status != RowStatus::Unchanged ? 1 : 0;
    return n;
}

void ClientDataSet::cancelUpdates()
{
    cancel();
    QVector<Row> kept;
    for (Row& r : m_rows) {
        if (r.status == RowStatus::Inserted)
            continue;
        r.values = r.original;
        r.status = RowStatus::Unchanged;
        kept.append(r);
    }
    for (Row& r : m_deleted) {
        r.values = r.original;
        r.status = RowStatus::Unchanged;
        kept.append(r);
    }
    m_rows = kept;
    m_deleted.clear();
    rebuildView();
    emit dataChanged();
}

void ClientDataSet::mergeChangeLog()
{
    for (Row& r : m_rows) {
        r.original = r.values;
        r.status = RowStatus::Unchanged;
    }
    m_deleted.clear();
}

int ClientDataSet::applyUpdates(
    Connection& target, const QString& table, UpdateWhere where, QStringList* errors)
{
    if (m_state != State::Browse && m_state != State::Inactive)
        post();
    // A failure rolls the caller's transaction back, and with it the rows written
    // before it: they must stay pending for the next try, as the failed ones do.
    const QVector<Row> rowsBefore = m_rows;
    const QVector<Row> deletedBefore = m_deleted;
    int failed = 0;
    auto isWritable = [&](int i) { return !m_defs[i].readOnly; };
    auto whereClause = [&](const Row& row, QVariantList& params, bool forDelete) {
        QStringList parts;
        for (int i = 0; i < m_defs.size(); ++i) {
            if (!isWritable(i))
                continue;
            const bool changed = row.values.value(i) != row.original.value(i);
            const bool use = where == UpdateWhere::AllColumns || m_defs[i].inKey
                || (where == UpdateWhere::KeyAndChanged && changed && !forDelete);
            if (!use)
                continue;
            const QVariant& old = row.original[i];
            if (old.isNull()) {
                parts << QStringLiteral("%1 IS NULL").arg(m_defs[i].name);
            } else {
                parts << QStringLiteral("%1 = ?").arg(m_defs[i].name);
                params << old;
            }
        }
        return parts.join(QStringLiteral(" AND "));
    };
    auto fail = [&](const QString& text) {
        if (errors)
            *errors << text;
        if (updateError)
            updateError(*this, text);
        return false;
    };
    auto run = [&](const QString& sql, const QVariantList& params) {
        try {
            QSqlQuery q = target.query(sql, params);
            if (q.numRowsAffected() == 0)
                return fail(QStringLiteral("Record not found or changed by another user"));
            return true;
        } catch (const DatabaseError& e) {
            return fail(e.message());
        }
    };

    QVector<Row> stillDeleted;
    for (const Row& row : m_deleted) {
        QVariantList params;
        const QString w = whereClause(row, params, true);
        if (!run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, w), params)) {
            ++failed;
            stillDeleted.append(row);
        }
    }
    m_deleted = stillDeleted;
    for (Row& row : m_rows) {
        if (row.status == RowStatus::Unchanged)
            continue;
        QVariantList params;
        QString sql;
        if (row.status == RowStatus::Inserted) {
            QStringList cols, marks;
            for (int i = 0; i < m_defs.size(); ++i) {
                if (!isWritable(i) || row.values[i].isNull())
                    continue;
                cols << m_defs[i].name;
                marks << QStringLiteral("?");
                params << row.values[i];
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        } else {
            QStringList sets;
            for (int i = 0; i < m_defs.size(); ++i) {
                if (!isWritable(i) || row.values[i] == row.original[i])
                    continue;
                sets << QStringLiteral("%1 = ?").arg(m_defs[i].name);
                params << row.values[i];
            }
            if (sets.isEmpty()) {
                row.status = RowStatus::Unchanged;
                continue;
            }
            const QString w = whereClause(row, params, false);
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), w);
        }
        if (run(sql, params)) {
            row.original = row.values;
            row.status = RowStatus::Unchanged;
        } else {
            ++failed;
        }
    }
    if (failed > 0) {
        m_rows = rowsBefore;
        m_deleted = deletedBefore;
    }
    emit dataChanged();
    return failed;
}

void ClientDataSet::refreshRecord(const QString& keyFields)
{
    requireActive();
    const int r = currentRowIndex();
    if (r < 0 || !connection)
        return;
    QStringList conds;
    QVariantList p;
    for (const QString& k : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        Field& f = fieldByName(k.trimmed());
        const QVariant& v = m_rows[r].values[f.index()];
        if (v.isNull()) {
            conds << QStringLiteral("%1 IS NULL").arg(f.name());
        } else {
            conds << QStringLiteral("%1 = ?").arg(f.name());
            p << v;
        }
    }
    const QString sql
        = QStringLiteral("SELECT * FROM (%1) WHERE %2").arg(commandText, conds.join(QStringLiteral(" AND ")));
    QSqlQuery q = connection->query(sql, p);
    if (!q.next())
        return;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < m_defs.size(); ++i) {
        const int c = rec.indexOf(m_defs[i].name);
        if (c >= 0)
            m_rows[r].values[i] = m_rows[r].original[i]
                = normalise(m_defs[i].kind, m_defs[i].size, q.value(c));
    }
    m_rows[r].status = RowStatus::Unchanged;
    emit dataChanged();
}

} // namespace platform
