#pragma once

#include "Ansi.h"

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
// The suite's database holds its texts in Windows-1252 (WIN1252) under that character set's
// own collation, which compares two texts by their bytes once the blanks at their ends are
// set aside: '02' equals '02 ', a code of a fixed-width (CHAR) column, which arrives padded
// to the column's width, equals the same code of a variable-width one, a text sorts before
// every longer text it begins ('A' before 'A' followed by a tab), and a character sorts by
// its byte in the character set, not by its Unicode number (the characters of 0x80 to 0x9F,
// such as Š, Œ, Ž, € and ‘, come before À to ÿ). Wherever a map, set, sort or join here
// stands in for a comparison the database would make (a GROUP BY, a DISTINCT, an ORDER BY,
// a join or an equality in a statement), texts are keyed and ordered by this rule, through
// compareAsDatabase and DbText. What a record writes is still the text as the database
// delivered it.

// The text without the blanks at its end: the form in which two texts the database finds
// equal are equal.
inline QStringView withoutTrailingBlanks(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.first(end);
}

// The rank by which the database orders a character: its byte in Windows-1252. A character
// the character set cannot hold (no text of the database has one) ranks after all of them.
inline int databaseByte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u;
    const int byte = platform::ansiByte(c);
    return byte >= 0 ? byte : 0x100 + u;
}

// Below, equal to or above 0 as `a` sorts before, with or after `b` in the database.
inline int compareAsDatabase(QStringView a, QStringView b)
{
    a = withoutTrailingBlanks(a);
    b = withoutTrailingBlanks(b);
    const qsizetype size = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < size; ++i) {
        if (a.at(i) == b.at(i))
            continue;
        const int x = databaseByte(a.at(i));
        const int y = databaseByte(b.at(i));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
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
