#pragma once

#include "Layout.h"
#include "ModuleLocale.h"
#include "ResultStream.h"

#include <QHash>
#include <QVariant>
#include <functional>

namespace generator
{

// The positions of names given as C strings (the literal names of columns and fields),
// found once per name: the same text is then found again by its address. The text is
// compared on every use, so a buffer reused for another name is never taken for the first.
class NamePositions
{
public:
    template <class Find> int of(const char* name, Find find) const
    {
        const auto known = m_positions.constFind(name);
        if (known != m_positions.constEnd() && qstrcmp(known->text.constData(), name) == 0)
            return known->position;
        const int position = find(QLatin1String(name));
        m_positions.insert(name, { QByteArray(name), position });
        return position;
    }

private:
    struct Known {
        QByteArray text;
        int position;
    };
    mutable QHash<const char*, Known> m_positions;
};

// The current row of a court file's query, read by column name (as the query names it):
// a row of a result read into a dataset, or of a result read as it comes.
class Row
{
public:
    explicit Row(platform::ClientDataSet& result)
        : m_result(&result)
    {
    }
    explicit Row(platform::ResultStream& result)
        : m_stream(&result)
    {
    }
    // The column's value as the database gave it (null when null).
    QVariant operator[](const char* column) const;
    // The column as text: "" for null, amounts in the module locale ("1234,5"), dates
    // "dd/mm/yyyy".
    QString text(const char* column) const;
    bool isNull(const char* column) const;
    // The column as a whole number (0 for null; ConversionError for a text that is none).
    qint64 integer(const char* column) const;
    // The column as a date (invalid for null).
    QDate date(const char* column) const;

private:
    // The value and kind of a column of the current row; AppError for an unknown column.
    std::pair<QVariant, platform::FieldKind> column(const char* name) const;

    platform::ClientDataSet* m_result = nullptr;
    platform::ResultStream* m_stream = nullptr;
    NamePositions m_columns;
};

// One record of a court file: fields are set by their element name, and each value is
// written the way the layout says (Layout.h). A value may be given as the database
// gave it (number, date, text) or as text in the module locale.
class Record
{
public:
    // The field by its element name, as a literal or as a text made at run time.
    void set(const char* field, const QVariant& value);
    void set(const QString& field, const QVariant& value);
    void set(const char* field, const char* value) { set(field, QVariant(QString::fromUtf8(value))); }
    void set(const QString& field, const char* value) { set(field, QVariant(QString::fromUtf8(value))); }
    void set(const char* field, platform::Currency amount);
    void set(const QString& field, platform::Currency amount);
    // For the one field whose width depends on the row (a creditor's CPF or CNPJ).
    void set(const char* field, const QVariant& value, int width);
    // The field's text as stored (after formatting).
    QString get(const QString& field) const;
    bool has(const char* field) const;

private:
    friend class Records;
    void setAt(int index, const QVariant& value);
    void setAt(int index, platform::Currency amount);
    void store(int index, const LayoutField& field, const QVariant& value);
    explicit Record(class Records& records)
        : m_records(records)
    {
    }
    class Records& m_records;
};

// The records of the file in progress, held in the file's layout dataset.
class Records
{
public:
    Records(const Layout& layout, platform::ClientDataSet& dataset);

    // Appends a record, lets `fill` set its fields and posts it.
    void add(const std::function<void(Record&)>& fill);
    // The records added so far.
    int count() const { return m_count; }
    // Called after each record is added (the run writes it to the file).
    std::function<void()> added;
    // Told of an amount or a number too long for its field: the field and the whole value.
    std::function<void(const QString& field, const QString& value)> tooLong;
    platform::ClientDataSet& dataset() { return m_dataset; }
    const Layout& layout() const { return m_layout; }

private:
    friend class Record;
    // The layout field and dataset field of an element; AppError when the layout has none.
    int fieldIndex(const QString& field) const;
    int fieldIndex(const char* field) const;
    // The position of an element, -1 when the layout has none.
    int lookup(const QString& field) const;
    int position(const char* field) const;

    const Layout& m_layout;
    platform::ClientDataSet& m_dataset;
    QHash<QString, int> m_index;
    NamePositions m_literals;
    int m_count = 0;
};

// The text of a value as the court's formatter reads it: numbers in the module locale,
// dates "dd/mm/yyyy", "" for null.
QString valueText(const QVariant& value);
// A value written the way a layout field wants it.
QString formatValue(const LayoutField& field, const QVariant& value);
// The whole value of an amount ("V") or of a number of the database ("I") when the field
// cannot hold it: the field cuts an amount to its size and the formatter a number to its
// width. Codes given as text are cut to the court's width on purpose. Empty when it fits.
QString valueTooLong(const LayoutField& field, const QVariant& value, const QString& formatted);

} // namespace generator
