#pragma once

// What the files that sum a source in memory share: amounts in exact cents, and the rows a
// DISTINCT over columns and amounts gives.
#include "Record.h"
#include "TextRules.h"

#include <QVariant>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace generator::files
{

// A sum of the database in cents (0 for null), so that adding sums up is exact.
inline qint64 centavos(const QVariant& soma)
{
    return soma.isNull() ? 0 : std::llround(soma.toDouble() * 100.0);
}

// An amount in cents as the record takes it.
inline platform::Currency quantia(qint64 centavos)
{
    return platform::Currency::fromUnits(centavos * 100);
}

// Two values of a row as a DISTINCT or a GROUP BY of the database tells them apart: nulls
// alike, texts as the database compares them (DbText), other values by value.
inline bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return withoutTrailingBlanks(a.toString()) == withoutTrailingBlanks(b.toString());
    return a == b;
}

inline bool sameValues(const QVector<QVariant>& a, const QVector<QVariant>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameValue(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

// The rows that a DISTINCT over their columns and their amounts gives, in its order, from
// rows read in the order of their columns without the amounts: among rows alike in every
// column the amounts set the order, and rows alike in the amounts too are one (the first
// of them read stands for all). `columns(row)` gives a row's columns, `amounts(row)`
// something ordered by < and ==.
template <class Row, class Columns, class Amounts>
QVector<const Row*> distinctByAmounts(const QVector<Row>& rows, Columns columns, Amounts amounts)
{
    QVector<const Row*> distinct;
    for (qsizetype start = 0; start < rows.size();) {
        qsizetype end = start + 1;
        while (end < rows.size() && sameValues(columns(rows[end]), columns(rows[start])))
            ++end;
        QVector<const Row*> alike;
        for (qsizetype i = start; i < end; ++i)
            alike.append(&rows[i]);
        std::stable_sort(alike.begin(), alike.end(),
            [&](const Row* a, const Row* b) { return amounts(*a) < amounts(*b); });
        for (qsizetype i = 0; i < alike.size(); ++i) {
            if (i == 0 || !(amounts(*alike[i]) == amounts(*alike[i - 1])))
                distinct.append(alike[i]);
        }
        start = end;
    }
    return distinct;
}

} // namespace generator::files
