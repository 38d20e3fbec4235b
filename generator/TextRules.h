#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <algorithm>

namespace generator
{

// The text without blanks and control characters (codes up to 32) at both ends, the way
// the suite decides that a registry text is empty.
inline QString Trim(const QString& texto)
{
    int inicio = 0;
    int fim = int(texto.size());
    while (inicio < fim && texto.at(inicio).unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// ---- Texts as the database compares them
//
// The database compares two texts as if the shorter were filled up with blanks: '02'
// equals '02 ', and a code of a fixed-width (CHAR) column, which arrives padded to the
// column's width, equals the same code of a variable-width one. Wherever a map, set, sort
// or join here stands in for a comparison the database would make (a GROUP BY, a DISTINCT,
// a join or an equality in a statement), texts are keyed and ordered by this rule, through
// DbText. What a record writes is still the text as the database delivered it.

// The text without the blanks at its end: the form in which two texts the database finds
// equal are equal.
inline QStringView withoutTrailingBlanks(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.first(end);
}

// Below, equal to or above 0 as `a` sorts before, with or after `b` in the database: the
// shorter text is read on as blanks.
inline int compareAsDatabase(QStringView a, QStringView b)
{
    const qsizetype size = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t x = i < a.size() ? a.at(i).unicode() : u' ';
        const char16_t y = i < b.size() ? b.at(i).unicode() : u' ';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// A text of the database as a key of a map or a set: equal, ordered and hashed as the
// database compares it.
class DbText
{
public:
    DbText() = default;
    explicit DbText(QStringView text)
        : m_key(withoutTrailingBlanks(text).toString())
    {
    }
    // The text without its trailing blanks.
    const QString& key() const { return m_key; }

    friend bool operator==(const DbText& a, const DbText& b) { return a.m_key == b.m_key; }
    friend bool operator!=(const DbText& a, const DbText& b) { return a.m_key != b.m_key; }
    friend bool operator<(const DbText& a, const DbText& b)
    {
        return compareAsDatabase(a.m_key, b.m_key) < 0;
    }
    friend size_t qHash(const DbText& text, size_t seed = 0) { return qHash(text.m_key, seed); }

private:
    QString m_key;
};

} // namespace generator
