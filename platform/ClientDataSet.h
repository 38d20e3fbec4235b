#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QSqlField>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace platform
{

class Connection;
class ClientDataSet;

enum class FieldKind { String, Integer, LargeInt, Float, Date, DateTime, Time, Memo, Boolean };

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::String;
    int size = 0; // characters, for String fields
    bool required = false;
    bool readOnly = false;
    // Part of the key that finds a row when changes are applied by key.
    bool inKey = false;
};

// One column of the current row. Reads and writes go to the dataset's current
// record (its edit buffer while editing or inserting).
class Field
{
public:
    const FieldDef& def() const;
    const QString& name() const { return def().name; }
    FieldKind kind() const { return def().kind; }
    int size() const { return def().size; }
    int index() const { return m_index; }

    QVariant value() const;
    bool isNull() const;
    // The field's text as the platform shows it: amounts in the module locale
    // ("1234,5"), dates "dd/mm/yyyy", null as the empty text.
    QString asString() const;
    qint64 asLargeInt() const;
    int asInteger() const { return int(asLargeInt()); }
    double asFloat() const;
    QDate asDate() const;
    QDateTime asDateTime() const;

    // A text longer than a String field is cut to the field's size.
    void setValue(const QVariant& value);
    // Converts the text to the field's kind in the module locale (ConversionError on bad input).
    void setAsString(const QString& text);
    void clear() { setValue(QVariant()); }

    // The value before the pending change of the current row, as loaded.
    QVariant oldValue() const;

private:
    friend class ClientDataSet;
    Field(ClientDataSet* owner, int index)
        : m_owner(owner)
        , m_index(index)
    {
    }
    ClientDataSet* m_owner;
    int m_index;
};

// An in-memory table in the manner of the platform's client datasets: declared
// fields, rows, a cursor, browse/edit/insert states, events that may refuse an
// action silently (by throwing SilentAbort), a client-side filter, locate, one
// index, a log of pending changes that can be applied to a table, and filling from
// a query on a connection. All member functions are for the user-interface thread.
class ClientDataSet : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    // How an applied change finds its row: by every declared, writable column
    // compared with its old value, or by the key columns plus the changed ones.
    enum class UpdateWhere { AllColumns, KeyAndChanged, KeyOnly };

    explicit ClientDataSet(const QString& name = {}, QObject* parent = nullptr);
    ~ClientDataSet() override;

    // ---- definition
    QString name;
    void addFieldDef(const FieldDef& def);
    void addField(const QString& name, FieldKind kind, int size = 0, bool required = false);
    const QVector<FieldDef>& fieldDefs() const { return m_defs; }
    void clearFieldDefs();
    int fieldCount() const { return int(m_defs.size()); }
    Field& field(int index);
    // Raises AppError "Field 'X' not found" for an unknown name (case-insensitive).
    Field& fieldByName(const QString& name);
    Field* findField(const QString& name);

    // ---- source
    Connection* connection = nullptr;
    QString commandText;
    QVariantList params;
    // Runs commandText on connection; keeps the declared fields when there are any,
    // else takes the fields from the result.
    void open();
    void close();
    // An empty table from the declared fields.
    void createDataSet();
    // Takes the fields and rows (one value per field, of the field's kind) as its own, in
    // place of what it held: open on the first row, without pending changes, and without
    // running the events. On failure the dataset is left as it was.
    void loadRows(const QVector<FieldDef>& defs, QVector<QVector<QVariant>> rows);
    void emptyDataSet();
    bool active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // ---- cursor over the visible (filtered, ordered) rows
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.isEmpty(); }
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recNo() const { return m_cursor + 1; } // 1-based, 0 when empty
    void setRecNo(int recNo);
    // A value of a visible row (0-based) without moving the cursor, as stored and as text.
    QVariant valueAt(int row, int field) const;
    QString textAt(int row, int field) const;

    // ---- editing
    void append();
    void insert() { append(); }
    void edit();
    void post();
    void cancel();
    void remove();
    std::function<void(ClientDataSet&)> beforeInsert;
    std::function<void(ClientDataSet&)> beforePost;
    std::function<void(ClientDataSet&)> afterScroll;
    // Told the text of each row that fails while pending changes are applied; the row
    // still counts as failed.
    std::function<void(ClientDataSet&, const QString&)> updateError;

    // ---- filter, locate, index
    // Filter text of the form  NAME = 'value' [AND NAME <> 'value' ...] ; numbers may go unquoted.
    void setFilter(const QString& filter);
    const QString& filter() const { return m_filter; }
    void setFiltered(bool filtered);
    bool filtered() const { return m_filtered; }
    // Moves to the first visible row whose fields (";"-separated names) equal the values.
    bool locate(const QString& fieldNames, const QVariantList& values, bool caseInsensitive = false);
    // Orders the visible rows by the ";"-separated fields.
    void setIndexFieldNames(const QString& fieldNames);
    const QString& indexFieldNames() const { return m_index; }

    // ---- pending changes (each operation costs what the pending rows cost, not the table)
    int changeCount() const;
    // Writes the pending changes to table on connection (inside whatever transaction is
    // active there); returns the number of rows that failed (a row fails when its
    // statement raises or finds no row). When every row is written the log is empty;
    // when any row fails the whole log stays as it was, for the caller rolls back.
    int applyUpdates(
        Connection& target, const QString& table, UpdateWhere where, QStringList* errors = nullptr);
    void cancelUpdates();
    // Forgets the pending changes, keeping the rows as they are now.
    void mergeChangeLog();
    // Reads the current row again from the result of the query, found by the
    // ";"-separated key fields (a null key value matches a null); nothing changes when
    // it is gone.
    void refreshRecord(const QString& keyFields);

signals:
    void dataChanged();
    void cursorMoved();
    // A data-aware control changed a field of the row being edited or inserted (the
    // dataset itself says nothing per field, for its fills are long loops).
    void currentRowEdited();

private:
    friend class Field;
    enum class RowStatus { Unchanged, Inserted, Modified };
    struct Row {
        QVector<QVariant> values;
        QVector<QVariant> original;
        RowStatus status = RowStatus::Unchanged;
    };

    QVariant currentValue(int index) const;
    QVariant currentOriginal(int index) const;
    void setCurrentValue(int index, const QVariant& value);
    void rebuildView(int keepRow = -1);
    // The rows the filter now lets through, from the first, when the dataset is open.
    void showFilteredRows();
    bool rowPasses(const Row& row) const;
    void requireActive() const;
    void resetFields();
    void moveTo(int cursor);
    int currentRowIndex() const;
    void forgetChanged(int rowIndex);
    struct Condition;
    QVector<Condition> conditionsOf(const QString& filterText, const QVector<FieldDef>& defs) const;

    QVector<FieldDef> m_defs;
    QVector<Field*> m_fields;
    QVector<Row> m_rows;
    // The rows of m_rows that are inserted or modified, once each, in no order.
    QVector<int> m_changed;
    QVector<Row> m_deleted;
    QVector<int> m_view;
    int m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    struct Condition {
        int field;
        bool equal;
        QVariant value;
    };
    Row m_buffer;
    int m_editRow = -1;
    QString m_filter;
    bool m_filtered = false;
    QVector<Condition> m_conditions;
    QString m_index;
    bool m_fieldsFromQuery = false;
};

// How a query's column becomes a field (name upper-cased, kind, size) and how its value is
// kept in a row of that kind (texts cut to the size, dates and numbers of one type).
FieldDef columnDef(const QSqlField& field);
QVariant normalise(FieldKind kind, int size, QVariant value);

// A value of a field of that kind read as the platform reads it: a whole number (0 for null,
// ConversionError for a text that is none) or a date (invalid for null).
qint64 valueAsLargeInt(FieldKind kind, const QVariant& value);
QDate valueAsDate(FieldKind kind, const QVariant& value);

// The platform's name of a field type, as data packets write it.
QString fieldKindName(FieldKind kind);

// A value as the platform shows it: amounts in the module locale, dates "dd/mm/yyyy",
// null as the empty text.
QString displayText(FieldKind kind, const QVariant& value);

} // namespace platform
