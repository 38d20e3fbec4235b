#include "Connection.h"

#include "Errors.h"

#include <QAtomicInt>
#include <QSqlError>
#include <ibase.h>

namespace platform
{

namespace
{
QAtomicInt g_counter;
const char* kDriver = "QIBASE";
} // namespace

Connection::Connection(const QString& name)
    : m_name(name.isEmpty() ? QStringLiteral("colvane-%1").arg(g_counter.fetchAndAddRelaxed(1)) : name)
{
    QSqlDatabase::addDatabase(QLatin1String(kDriver), m_name);
}

Connection::~Connection()
{
    {
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::db() const
{
    return QSqlDatabase::database(m_name, false);
}

QString Connection::driverText(const QSqlError& error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    return text;
}

void Connection::open()
{
    if (isOpen())
        return;
    if (beforeConnect)
        beforeConnect(*this);
    QSqlDatabase d = db();
    if (!d.isValid())
        throw DriverError(QStringLiteral("Driver QIBASE not loaded"));
    d.setDatabaseName(database);
    d.setUserName(userName);
    d.setPassword(password);
    QStringList options;
    if (!roleName.isEmpty())
        options << QStringLiteral("ISC_DPB_SQL_ROLE_NAME=%1").arg(roleName);
    d.setConnectOptions(options.join(QLatin1Char(';')));
    if (!d.open())
        throw DriverError(driverText(d.lastError()));
}

void Connection::close()
{
    QSqlDatabase d = db();
    if (d.isOpen()) {
        if (m_inTransaction)
            d.rollback();
        d.close();
    }
    m_inTransaction = false;
}

bool Connection::isOpen() const
{
    return db().isOpen();
}

void Connection::startTransaction()
{
    QSqlDatabase d = db();
    if (!d.transaction())
        throw DriverError(driverText(d.lastError()));
    m_inTransaction = true;
}

void Connection::commit()
{
    QSqlDatabase d = db();
    m_inTransaction = false;
    if (!d.commit())
        throw DriverError(driverText(d.lastError()));
}

void Connection::rollback()
{
    QSqlDatabase d = db();
    m_inTransaction = false;
    if (!d.rollback())
        throw DriverError(driverText(d.lastError()));
}

QSqlQuery Connection::query(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DriverError(driverText(q.lastError()));
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        throw DriverError(driverText(q.lastError()));
    return q;
}

void Connection::execute(const QString& sql, const QVariantList& params)
{
    query(sql, params);
}

void Connection::prepare(const QString& sql)
{
    QSqlQuery q(db());
    if (!q.prepare(sql))
        throw DriverError(driverText(q.lastError()));
}

QStringList Connection::splitScript(const QString& script)
{
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    int i = 0;
    const int n = script.size();
    auto flush = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty()) {
            const QString upper = s.toUpper();
            if (upper.startsWith(QLatin1String("SET TERM"))) {
                QString rest = s.mid(8).trimmed();
                terminator = rest;
            } else {
                statements << s;
            }
        }
        current.clear();
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = script.indexOf(c, i + 1);
            const int stop = end < 0 ? n : end + 1;
            current += script.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            const int end = script.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            const int end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (script.mid(i, terminator.size()) == terminator) {
            i += terminator.size();
            // "SET TERM ^ ;" ends with the old terminator; the statement text holds the new one.
            flush();
        } else {
            current += c;
            ++i;
        }
    }
    flush();
    return statements;
}

void Connection::executeScript(const QString& script)
{
    for (const QString& statement : splitScript(script)) {
        QSqlQuery q(db());
        if (!q.exec(statement))
            throw DriverError(driverText(q.lastError()) + QStringLiteral("\n") + statement.left(200));
    }
}

void Connection::createDatabase(const QString& path, const QString& userName, const QString& password)
{
    const QByteArray sql = QStringLiteral(
        "CREATE DATABASE '%1' USER '%2' PASSWORD '%3' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252")
                               .arg(path, userName, password)
                               .toUtf8();
    ISC_STATUS_ARRAY status {};
    isc_db_handle dbHandle = 0;
    isc_tr_handle trHandle = 0;
    if (isc_dsql_execute_immediate(status, &dbHandle, &trHandle, 0, sql.constData(), 3, nullptr)) {
        char buffer[512];
        const ISC_STATUS* vector = status;
        QString text;
        while (fb_interpret(buffer, sizeof buffer, &vector)) {
            if (!text.isEmpty())
                text += QLatin1Char('\n');
            text += QString::fromLocal8Bit(buffer);
        }
        throw DriverError(text);
    }
    isc_detach_database(status, &dbHandle);
}

} // namespace platform
