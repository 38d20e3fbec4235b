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
// found once per name: the same text is then found again by its address. A row or a record
// asks for its names in the same order every time, so the name expected next is tried
// first, without a search. The text is compared on every use, so a buffer reused for
// another name is never taken for the first.
class NamePositions
{
public:
    template <class Find> int of(const char* name, Find find) const
    {
        if (m_next < m_sequence.size()) {
            const Known& expected = m_sequence[m_next];
            if (expected.name == name && qstrcmp(expected.text.constData(), name) == 0) {
                m_next = m_next + 1 < m_sequence.size() ? m_next + 1 : 0;
                return expected.position;
            }
        }
        qsizetype at = -1;
        const auto known = m_index.constFind(name);
        if (known != m_index.constEnd() && qstrcmp(m_sequence[*known].text.constData(), name) == 0) {
            at = *known;
        } else {
            at = m_sequence.size();
            m_sequence.append({ name, QByteArray(name), find(QLatin1String(name)) });
            m_index.insert(name, at);
        }
        m_next = at + 1 < m_sequence.size() ? at + 1 : 0;
        return m_sequence[at].position;
    }

private:
    struct Known {
        const char* name;
        QByteArray text;
        int position;
    };
    // Every name in the order first asked; the index finds a name's place by its address.
    mutable QVector<Known> m_sequence;
    mutable QHash<const char*, qsizetype> m_index;
    mutable qsizetype m_next = 0;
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
    // The position of a column of a result read as it comes; DatabaseError when the query
    // has no such column.
    int streamColumn(const char* name) const;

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
    // The header most layouts open with (those of its fields the layout has): CodUndGestora
    // from `cnpj`, CodigoUA as `unidade` gives it for `empresa`, Bimestre and Exercicio. They
    // are formatted once per file, and the entity's again only when the entity changes.
    void setHeader(const QVariant& cnpj, const QVariant& empresa,
        const std::function<QString(const QVariant&)>& unidade, const QString& bimestre,
        const QString& exercicio);
    // The field's text as stored (after formatting).
    QString get(const QString& field) const;
    bool has(const char* field) const;

private:
    friend class Records;
    // The text last stored for a value, kept while the value stays the same.
    struct Memo {
        bool known = false;
        QVariant key;
        QString text;
    };
    void setAt(int index, const QVariant& value);
    void setAt(int index, platform::Currency amount);
    // Formats and keeps the value; false when it was too long for its field.
    bool store(int index, const LayoutField& field, const QVariant& value);
    // Keeps the value (nothing when the layout has no such field), formatted again only
    // when it differs from the memo's.
    void storeOnce(int index, const QVariant& value, Memo& memo);
    explicit Record(class Records& records)
        : m_records(records)
    {
    }
    class Records& m_records;
};

// The records of the file in progress: the record being made is held as the texts of its
// fields, in the layout's order, until the run writes it. The development copy of "design"
// keeps every record in the layout's dataset as well.
class Records
{
public:
    // `copy`, when given, is the layout's dataset, open and empty.
    explicit Records(const Layout& layout, platform::ClientDataSet* copy = nullptr);

    // Starts a record, lets `fill` (called with a Record&) set its fields and ends it.
    template <class Fill> void add(Fill&& fill)
    {
        start();
        Record record(*this);
        fill(record);
        end();
    }
    // The records added so far.
    int count() const { return m_count; }
    // The texts of the record last added, one per layout field in order ("" for a field
    // left unset).
    const QVector<QString>& values() const { return m_values; }
    // Called after each record is added (the run writes it to the file).
    std::function<void()> added;
    // Told of an amount or a number too long for its field: the field and the whole value.
    std::function<void(const QString& field, const QString& value)> tooLong;

private:
    friend class Record;
    // The position of an element; AppError when the layout has none.
    int fieldIndex(const QString& field) const;
    int fieldIndex(const char* field) const;
    // The position of an element, -1 when the layout has none.
    int lookup(const QString& field) const;
    int position(const char* field) const;
    // A record with every field empty.
    void start();
    // Copies the record for "design", counts it and hands it to `added`.
    void end();
    // Keeps the formatted text of a field as the layout's dataset holds it.
    void keep(int index, QString formatted);

    // The header fields' positions and their texts (Record::setHeader).
    struct Header {
        bool found = false;
        int codUndGestora = -1, codigoUA = -1, bimestre = -1, exercicio = -1;
        QVariant empresa; // the entity whose unit code `unidade` holds
        Record::Memo cnpj, unidade, bimestreMemo, exercicioMemo;
    };

    const Layout& m_layout;
    platform::ClientDataSet* m_copy;
    QHash<QString, int> m_index;
    NamePositions m_literals;
    QVector<QString> m_values;
    Header m_header;
    int m_count = 0;
};

// The text of a value as the court's formatter reads it: numbers in the module locale,
// dates "dd/mm/yyyy", "" for null.
QString valueText(const QVariant& value);
// A value written the way a layout field wants it.
QString formatValue(const LayoutField& field, const QVariant& value);
// A formatted text as a field of the layout's dataset holds it: a text cut to the field's
// size, an integer as its number ("" for none; ConversionError for a text that is none).
QString storedText(const LayoutField& field, QString formatted);
// The whole value of an amount ("V") or of a number of the database ("I") when the field
// cannot hold it: the field cuts an amount to its size and the formatter a number to its
// width. Codes given as text are cut to the court's width on purpose. Empty when it fits.
QString valueTooLong(const LayoutField& field, const QVariant& value, const QString& formatted);

} // namespace generator
