// A dataset: its fields, its source query, its rows with the cursor over them, and editing
// them (append, edit, post, cancel, delete). The filter and index are in
// ClientDataSetFilter.cpp, the pending changes in ClientDataSetUpdates.cpp, the fields and
// their values in Field.cpp.
#include "ClientDataSet.h"

#include "Connection.h"
#include "Errors.h"

#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>

namespace platform
{

// Named for its error messages; the dataset starts Inactive with no fields until defs are added or
// a query supplies them.
ClientDataSet::ClientDataSet(const QString& name_, QObject* parent)
    : QObject(parent)
    , name(name_)
{
}

// The dataset owns its Field objects and deletes them here.
ClientDataSet::~ClientDataSet()
{
    qDeleteAll(m_fields);
}

// Each Field is bound to the index of its def, so the third def added makes a Field with index 2;
// defs and fields always grow together.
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

// Closing first drops the rows, which were laid out by the old defs, before the defs and fields
// are deleted.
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

// Names are matched without regard to case; when no field matches, this throws, while findField
// returns null.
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

// Opening an open dataset does nothing. Without declared defs, each query column becomes a field
// and close() drops them again; with declared defs, each def reads the column of its name, so defs
// A, B over columns (B) give columnOf {-1, 0} and A stays null in every row.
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
    m_changed.clear();
    m_deleted.clear();
    while (q.next()) {
        Row row;
        row.values.resize(m_defs.size());
        for (int i = 0; i < m_defs.size(); ++i) {
            if (columnOf[i] >= 0)
                row.values[i] = normalise(m_defs[i].kind, m_defs[i].size, q.value(columnOf[i]));
        }
        // The fetched values are kept apart so currentOriginal can still answer after an edit
        // changes the row.
        row.original = row.values;
        m_rows.append(std::move(row));
    }
    // Rows cut short by a failed fetch (a lost connection) are never taken for the result.
    if (q.lastError().isValid()) {
        m_rows.clear();
        connection->raise(Connection::driverText(q.lastError()));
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
    m_changed.clear();
    m_deleted.clear();
    m_view.clear();
    m_cursor = -1;
    m_eof = m_bof = true;
    m_state = State::Inactive;
    m_editRow = -1;
    emit dataChanged();
}

// Gives an empty, browsable dataset over the current defs; fields taken from an earlier query are
// dropped by close().
void ClientDataSet::createDataSet()
{
    close();
    m_state = State::Browse;
    rebuildView();
    emit dataChanged();
}

// Rows shorter or longer than the defs are padded with nulls or cut to fit. The filter's
// conditions are worked out against the new defs before anything is replaced.
void ClientDataSet::loadRows(const QVector<FieldDef>& defs, QVector<QVector<QVariant>> rows)
{
    // Everything new is built aside; only then does the dataset take it, by swaps that
    // cannot fail.
    const QVector<Condition> conditions = conditionsOf(m_filter, defs);
    QVector<Row> newRows;
    newRows.reserve(rows.size());
    for (QVector<QVariant>& values : rows) {
        values.resize(defs.size());
        for (int i = 0; i < defs.size(); ++i)
            values[i] = normalise(defs[i].kind, defs[i].size, std::move(values[i]));
        Row row;
        row.values = std::move(values);
        row.original = row.values;
        newRows.append(std::move(row));
    }
    rows.clear();
    QVector<Field*> newFields;
    newFields.reserve(defs.size());
    for (int i = 0; i < defs.size(); ++i)
        newFields.append(new Field(this, i));

    qDeleteAll(m_fields);
    m_fields = std::move(newFields);
    m_defs = defs;
    m_fieldsFromQuery = false;
    m_conditions = conditions;
    m_rows = std::move(newRows);
    m_changed.clear();
    m_deleted.clear();
    m_editRow = -1;
    m_state = State::Browse;
    m_cursor = -1;
    rebuildView();
    // With a filter that hides every row, the cursor is -1 and both BOF and EOF hold.
    m_cursor = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    emit dataChanged();
    emit cursorMoved();
}

// Discards rows and pending changes, and any edit in progress, but keeps the fields.
void ClientDataSet::emptyDataSet()
{
    requireActive();
    m_rows.clear();
    m_changed.clear();
    m_deleted.clear();
    m_state = State::Browse;
    rebuildView();
    emit dataChanged();
}

// Maps the cursor's position in the view to the row's index in m_rows; -1 when the cursor is
// outside the view.
int ClientDataSet::currentRowIndex() const
{
    if (m_cursor < 0 || m_cursor >= m_view.size())
        return -1;
    return m_view[m_cursor];
}

// While a row is being edited or inserted, its value comes from the buffer; an index out of range
// gives a null value.
QVariant ClientDataSet::currentValue(int index) const
{
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.values.value(index);
    const int r = currentRowIndex();
    return r < 0 ? QVariant() : m_rows[r].values.value(index);
}

// An inserted row has no original, so this gives null.
QVariant ClientDataSet::currentOriginal(int index) const
{
    const int r = (m_state == State::Edit) ? m_editRow : currentRowIndex();
    if (m_state == State::Insert || r < 0)
        return QVariant();
    return m_rows[r].original.value(index);
}

// Setting a value in Browse starts an edit, which becomes an append on an empty view.
void ClientDataSet::setCurrentValue(int index, const QVariant& value)
{
    requireActive();
    if (m_state == State::Browse)
        edit();
    m_buffer.values[index] = value;
}

// The position is clamped to the view: with 5 rows, 7 becomes 4 and -1 becomes 0. afterScroll runs
// even when the view is empty.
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

// Navigation posts a pending edit or insert first, so a missing required value throws from here
// and the cursor stays put.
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

// At the last row, only EOF is set; the cursor does not move and no signal is emitted.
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

// Record numbers count from 1: recNo 1 is view position 0.
void ClientDataSet::setRecNo(int recNo)
{
    requireActive();
    moveTo(recNo - 1);
    m_eof = m_bof = m_view.isEmpty();
}

// The row is a view position. The row under the cursor shows its edit buffer; an inserted row is
// not in the view until it is posted.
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

// beforeInsert runs before the buffer is set up; a hook that throws stops the append and leaves
// the dataset in Browse.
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

// Editing while already editing or inserting does nothing.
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

// The required check runs after beforePost; when it throws, the state stays Edit or Insert so the
// values can be corrected.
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
        m_changed.append(rowIndex);
    } else {
        // A row enters m_changed only once, on its first change from Unchanged. An inserted row
        // that is edited keeps the Inserted status, and an edit that changes nothing records
        // nothing.
        Row& row = m_rows[m_editRow];
        if (row.values != m_buffer.values && row.status == RowStatus::Unchanged) {
            row.status = RowStatus::Modified;
            m_changed.append(m_editRow);
        }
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

// Only the buffer is dropped; the stored row was never touched during the edit.
void ClientDataSet::cancel()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        m_state = State::Browse;
        m_editRow = -1;
        emit dataChanged();
    }
}

// A row not yet posted is simply cancelled. An edit in progress is cancelled first, so the stored
// row is the one deleted.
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
    // Only rows already in the database are remembered as deletions; an inserted row just
    // disappears.
    if (m_rows[r].status != RowStatus::Inserted)
        m_deleted.append(m_rows[r]);
    forgetChanged(r);
    m_rows.remove(r);
    // Removing a row shifts the later rows down, so changed indexes above it drop by one: {2, 5}
    // after removing row 3 become {2, 4}.
    for (int& changed : m_changed) {
        if (changed > r)
            --changed;
    }
    // The cursor keeps its position, clamped to the shorter view: deleting the last of 4 rows at
    // position 3 lands on position 2.
    const int keep = m_cursor;
    rebuildView();
    moveTo(keep);
    m_eof = m_bof = m_view.isEmpty();
    emit dataChanged();
}

} // namespace platform
