// The visible rows of a dataset: the client-side filter, the index that orders them and
// locate over them.
#include "ClientDataSet.h"

#include "Errors.h"

#include <QRegularExpression>
#include <algorithm>

namespace platform
{

namespace
{

// Orders two values for sorting and locate: a null sorts before any non-null value (null against 5
// gives 0 - 1 = -1, two nulls give 0). Values Qt can order are compared directly; values it leaves
// unordered fall back to comparing their texts.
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

bool ClientDataSet::rowPasses(const Row& row) const
{
    if (!m_filtered)
        return true;
    for (const Condition& c : m_conditions) {
        const QVariant& v = row.values[c.field];
        // A null value never equals the literal, so NAME = 'x' drops null rows while NAME <> 'x'
        // keeps them. Both sides are compared as trimmed text, so a stored 5 matches '5' or a bare
        // 5, and 'ab ' matches 'ab'.
        const bool eq = !v.isNull() && v.toString().trimmed() == c.value.toString().trimmed();
        if (eq != c.equal)
            return false;
    }
    return true;
}

void ClientDataSet::rebuildView(int keepRow)
{
    // The current row is taken as an index into m_rows before the view is cleared, so the cursor
    // can land on the same row after filtering and sorting. keepRow lets a caller name that row
    // instead. If the row no longer passes, the cursor goes to the first visible row, or to -1
    // when none is visible.
    const int before = keepRow >= 0 ? keepRow : currentRowIndex();
    m_view.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (rowPasses(m_rows[i]))
            m_view.append(i);
    }
    if (!m_index.isEmpty()) {
        QVector<int> keys;
        // Names in the index that match no field are skipped silently, unlike locate, which raises
        // for them.
        for (const QString& n : m_index.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (Field* f = findField(n.trimmed()))
                keys.append(f->index());
        }
        // The sort is stable, so rows with equal keys keep their table order.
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
    // Both flags are set only for an empty view; a rebuild that finds rows clears any eof or bof
    // left from before.
    m_eof = m_bof = m_view.isEmpty();
}

QVector<ClientDataSet::Condition> ClientDataSet::conditionsOf(
    const QString& filterText, const QVector<FieldDef>& defs) const
{
    QVector<Condition> conditions;
    // The pattern takes a name, then = or <>, then either a quoted text with no quote inside or a
    // bare run of word characters, minus signs, dots and commas. For example "QTY <> 5" gives
    // field QTY, equal false, literal "5". Parts are split on AND in any case, so a part holding
    // OR fails the match and raises.
    static const QRegularExpression cond(
        QStringLiteral("^\\s*(\\w+)\\s*(=|<>)\\s*(?:'([^']*)'|([-\\w.,]+))\\s*$"));
    const QStringList parts = filterText.split(
        QRegularExpression(QStringLiteral("\\s+AND\\s+"), QRegularExpression::CaseInsensitiveOption),
        Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const auto m = cond.match(part);
        if (!m.hasMatch())
            throw DatabaseError(QStringLiteral("%1: Invalid filter '%2'").arg(name, filterText));
        int field = -1;
        for (int i = 0; i < defs.size() && field < 0; ++i) {
            if (defs[i].name.compare(m.captured(1), Qt::CaseInsensitive) == 0)
                field = i;
        }
        if (field < 0)
            throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(name, m.captured(1)));
        // A quoted literal is told apart by where its group starts, so '' yields an empty text
        // rather than falling through to the bare group.
        const QString literal = m.capturedStart(3) >= 0 ? m.captured(3) : m.captured(4);
        conditions.append({ field, m.captured(2) == QLatin1String("="), literal });
    }
    return conditions;
}

void ClientDataSet::setFilter(const QString& filterText)
{
    // The conditions are parsed before the text is stored, so a bad filter raises and leaves the
    // previous filter in force. Parsing happens even while filtering is off.
    m_conditions = conditionsOf(filterText, m_defs);
    m_filter = filterText;
    showFilteredRows();
}

void ClientDataSet::setFiltered(bool on)
{
    m_filtered = on;
    showFilteredRows();
}

void ClientDataSet::showFilteredRows()
{
    if (active()) {
        rebuildView();
        // Although rebuildView tries to keep the row, showing a new filter always moves to the
        // first visible row. eof is then set only when nothing passes.
        moveTo(0);
        m_bof = true;
        m_eof = m_view.isEmpty();
        emit dataChanged();
    }
}

bool ClientDataSet::locate(const QString& fieldNames, const QVariantList& values, bool caseInsensitive)
{
    requireActive();
    // An edit or insert in progress is posted first, so beforePost runs and may abort the locate.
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
            // A missing value reads as null, so when fewer values than fields are given, the extra
            // fields match only null.
            const QVariant want = values.value(k);
            if (v.isNull() || want.isNull()) {
                all = v.isNull() && want.isNull();
            } else if (m_defs[idx[k]].kind == FieldKind::String) {
                // String fields compare as text, honouring caseInsensitive. For other kinds, the
                // wanted value is first brought to the field's kind by normalise, so it compares
                // like a stored value.
                all = v.toString().compare(
                          want.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive)
                    == 0;
            } else {
                all = compareValues(v, normalise(m_defs[idx[k]].kind, 0, want)) == 0;
            }
        }
        if (all) {
            // When no row matches, the cursor stays where it was.
            moveTo(pos);
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

void ClientDataSet::setIndexFieldNames(const QString& fieldNames)
{
    // The order is stored even when the dataset is inactive; it takes effect at the next rebuild.
    m_index = fieldNames;
    if (active()) {
        rebuildView();
        emit dataChanged();
    }
}
} // namespace platform
