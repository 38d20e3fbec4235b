// The pending changes of a dataset: counted, merged, cancelled, and applied to a table on a
// connection; the current row read again from its query.
#include "ClientDataSet.h"

#include "Connection.h"
#include "Errors.h"

#include <QSqlRecord>
#include <algorithm>
#include <exception>

namespace platform
{

int ClientDataSet::changeCount() const
{
    // A row that was inserted and then edited counts once, because m_changed holds each row index
    // only once.
    return int(m_deleted.size() + m_changed.size());
}

void ClientDataSet::forgetChanged(int rowIndex)
{
    // The search runs over the pending rows only, not the whole table.
    const int at = int(m_changed.indexOf(rowIndex));
    if (at >= 0)
        m_changed.remove(at);
}

void ClientDataSet::cancelUpdates()
{
    // An open edit or insert is dropped first, so its buffer cannot be posted over the reverted
    // rows.
    cancel();
    QVector<Row> kept;
    // Inserted rows are dropped and modified ones take back their loaded values. Deleted rows
    // return after the kept ones, so they lose their old positions; the index, if set, reorders
    // the view.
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
    m_changed.clear();
    m_deleted.clear();
    rebuildView();
    emit dataChanged();
}

void ClientDataSet::mergeChangeLog()
{
    // Deleted rows are simply forgotten, so a later applyUpdates will not delete them.
    for (int r : std::as_const(m_changed)) {
        m_rows[r].original = m_rows[r].values;
        m_rows[r].status = RowStatus::Unchanged;
    }
    m_changed.clear();
    m_deleted.clear();
}

int ClientDataSet::applyUpdates(
    Connection& target, const QString& table, UpdateWhere where, QStringList* errors)
{
    // Posting first puts an open edit into the log. If beforePost throws, nothing has been written
    // yet.
    if (m_state != State::Browse && m_state != State::Inactive)
        post();
    // Rows are written in the order they stand in the dataset.
    std::sort(m_changed.begin(), m_changed.end());
    // A failure rolls the caller's transaction back, and with it the rows written
    // before it: they must stay pending for the next try, as the failed ones do. Only
    // the pending rows are kept aside, so that a row applied costs that row alone.
    QVector<Row> changedBefore;
    changedBefore.reserve(m_changed.size());
    for (int r : std::as_const(m_changed))
        changedBefore.append(m_rows[r]);
    const QVector<int> indexesBefore = m_changed;
    const QVector<Row> deletedBefore = m_deleted;
    // restore puts the rows, their statuses and both logs back exactly as they stood before the
    // apply.
    auto restore = [&] {
        for (int k = 0; k < indexesBefore.size(); ++k)
            m_rows[indexesBefore[k]] = changedBefore[k];
        m_changed = indexesBefore;
        m_deleted = deletedBefore;
    };
    int failed = 0;
    auto isWritable = [&](int i) { return !m_defs[i].readOnly; };
    // The WHERE is built from the original values of writable columns. AllColumns uses all of
    // them, KeyOnly uses the key, and KeyAndChanged adds changed columns for updates but not for
    // deletes. For example, key ID 7 with NAME changed from 'A' gives "ID = ? AND NAME = ?" with 7
    // and 'A'. A null old value becomes IS NULL and binds no parameter, so the placeholders stay
    // aligned.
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
    // Records the text and tells updateError, then returns false so the caller counts the row as
    // failed.
    auto fail = [&](const QString& text) {
        if (errors)
            *errors << text;
        if (updateError)
            updateError(*this, text);
        return false;
    };
    // A lost connection ends the apply: the transaction is gone with it, every change stays
    // pending, and the loss goes on to the caller (the program's handler reopens the database).
    std::exception_ptr lost;
    auto run = [&](const QString& sql, const QVariantList& params) {
        // Once the connection is lost, later statements are not sent, and their rows count as
        // failed.
        if (lost)
            return false;
        try {
            QSqlQuery q = target.query(sql, params);
            // Zero affected rows means the WHERE found nothing, so the row counts as failed like
            // an error.
            if (q.numRowsAffected() == 0)
                return fail(QStringLiteral("Record not found or changed by another user"));
            return true;
        } catch (const ConnectionLost&) {
            lost = std::current_exception();
            return false;
        } catch (const DatabaseError& e) {
            return fail(e.message());
        }
    };

    try {
        QVector<Row> stillDeleted;
        // Deletes run before inserts and updates.
        for (const Row& row : std::as_const(m_deleted)) {
            QVariantList params;
            const QString w = whereClause(row, params, true);
            if (!run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, w), params)) {
                ++failed;
                stillDeleted.append(row);
            }
        }
        m_deleted = stillDeleted;
        QVector<int> stillChanged;
        for (int r : std::as_const(indexesBefore)) {
            Row& row = m_rows[r];
            QVariantList params;
            QString sql;
            if (row.status == RowStatus::Inserted) {
                QStringList cols, marks;
                for (int i = 0; i < m_defs.size(); ++i) {
                    // An insert names only writable, non-null columns, so the table's defaults
                    // fill the rest.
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
                // A modified row that matches its loaded values (for example, edited back) needs
                // no statement. It leaves the log as unchanged.
                if (sets.isEmpty()) {
                    row.status = RowStatus::Unchanged;
                    continue;
                }
                // The SET parameters are already in params, and the WHERE ones follow, matching
                // the order of the placeholders.
                const QString w = whereClause(row, params, false);
                sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(table, sets.join(QStringLiteral(", ")), w);
            }
            if (run(sql, params)) {
                row.original = row.values;
                row.status = RowStatus::Unchanged;
            } else {
                ++failed;
                stillChanged.append(r);
            }
        }
        m_changed = stillChanged;
    } catch (...) {
        // Any other exception, such as one from updateError, restores the logs and goes on to the
        // caller.
        restore();
        throw;
    }
    // Rows that succeeded are restored too, since the caller's rollback undoes them.
    if (failed > 0)
        restore();
    emit dataChanged();
    // A loss always counts at least one failed row, so the logs are already restored when it is
    // rethrown.
    if (lost)
        std::rethrow_exception(lost);
    return failed;
}

void ClientDataSet::refreshRecord(const QString& keyFields)
{
    requireActive();
    const int r = currentRowIndex();
    // With no current row or no connection, nothing happens.
    if (r < 0 || !connection)
        return;
    QStringList conds;
    QVariantList p;
    // The key values come from the row's current values, not from its originals.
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
        // Columns are matched by field name; fields absent from the result keep their values.
        const int c = rec.indexOf(m_defs[i].name);
        if (c >= 0)
            m_rows[r].values[i] = m_rows[r].original[i]
                = normalise(m_defs[i].kind, m_defs[i].size, q.value(c));
    }
    // The row leaves the log, and its reread values become its originals.
    forgetChanged(r);
    m_rows[r].status = RowStatus::Unchanged;
    emit dataChanged();
}

} // namespace platform
