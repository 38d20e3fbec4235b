#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>

namespace platform
{

// A connection to one Firebird database through Qt's "QIBASE" driver. It carries the
// connection parameters the suite's modules use, a before-connect step that fills them,
// and explicit transactions. Every failure raises DatabaseError with the driver's text.
// All member functions are to be called from the user-interface thread only.
class Connection
{
public:
    explicit Connection(const QString& name = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Parameters. The database is "host:path" for a server, or a bare path that the
    // embedded engine opens in-process.
    QString database;
    QString userName = QStringLiteral("ZWYFHAI3");
    QString password = QStringLiteral("ravu");
    QString roleName = QStringLiteral("RoleName");
    QString serverCharset;
    // The client library the suite's settings name. Kept for the record: Qt's driver
    // always uses the system's Firebird client.
    QString clientLibrary;

    // Runs before every connection attempt; may fill the parameters or refuse by throwing.
    std::function<void(Connection&)> beforeConnect;

    void open();
    void close();
    bool isOpen() const;

    bool inTransaction() const { return m_inTransaction; }
    void startTransaction();
    void commit();
    void rollback();

    // Runs a statement without result rows.
    void execute(const QString& sql, const QVariantList& params = {});
    // Prepares and runs a statement; the query is positioned before its first row.
    QSqlQuery query(const QString& sql, const QVariantList& params = {});
    // Checks that a statement prepares, without running it.
    void prepare(const QString& sql);

    QSqlDatabase db() const;
    const QString& connectionName() const { return m_name; }

    // Creates an empty database file (the driver cannot) in the suite's code page.
    static void createDatabase(const QString& path, const QString& userName = QStringLiteral("ZWYFHAI3"),
        const QString& password = QStringLiteral("ravu"));
    // Runs a script of statements separated by ";" (with SET TERM for bodies), each committed.
    void executeScript(const QString& script);
    static QStringList splitScript(const QString& script);

    // The text of a failed driver call, unchanged.
    static QString driverText(const QSqlError& error);

private:
    QString m_name;
    bool m_inTransaction = false;
};

} // namespace platform
