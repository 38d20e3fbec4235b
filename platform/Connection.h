#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace platform
{

// A connection to one Firebird database through Qt's "QIBASE" driver. It carries the
// connection parameters the suite's modules use, a before-connect step that fills them,
// and explicit transactions. Every failure raises DatabaseError with the driver's text.
// All member functions are to be called from the user-interface thread only.
//
// Writes never wait without limit for a row that another transaction holds: Qt's driver
// starts every transaction with the engine's defaults (wait for ever), so transactions are
// begun here through the Firebird client on the driver's attachment, with a lock timeout,
// and the statements that change rows (INSERT, UPDATE, DELETE, MERGE) run in them through
// the client as well. A write outside an explicit transaction runs in one of its own,
// committed at once. Reads run through the driver, each in a transaction of its own: they
// never wait for locks, and they do not see the rows of a transaction not yet committed.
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
    // Seconds a write waits for a row that another transaction holds; after that it fails
    // with the engine's update conflict. Taken when a transaction begins (at least 1).
    int lockTimeout = 10;

    // Runs before every connection attempt; may fill the parameters or refuse by throwing.
    std::function<void(Connection&)> beforeConnect;

    // Opens the connection; a connection found lost is opened anew (before-connect step
    // included), and a failure then raises ConnectionLost with reopenFailed set.
    void open();
    void close();
    bool isOpen() const;

    // A connection once opened and not closed on purpose stays wanted: when its attachment
    // is found gone (a failed call, then a ping that fails too), the call raises
    // ConnectionLost and the next use opens it again, as at its first opening. So a server
    // restart or a network drop costs the action that met it, never the program.
    bool lost() const { return m_lost; }
    // Drops the attachment and opens the database again (after a lost connection).
    void reopen();
    // Pings the attachment of an open connection; one found gone is reopened at its next use.
    void checkAttachment();
    // Raises the failure of a call on this connection with the driver's text: ConnectionLost
    // when the attachment is found gone, DriverError otherwise.
    [[noreturn]] void raise(const QString& text);

    bool inTransaction() const;
    void startTransaction();
    // A commit that fails undoes the transaction before it raises: nothing stays half-saved.
    void commit();
    void rollback();

    // Runs a statement without result rows.
    void execute(const QString& sql, const QVariantList& params = {});
    // Prepares and runs a statement; the query is positioned before its first row. For a
    // write the query holds no rows, only the number of rows it changed.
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

    // The Firebird client ends every attachment of the process when it receives SIGINT or
    // SIGTERM, and leaves the program running without its databases. A program that ends
    // itself on those signals refuses that shutdown here; the client still passes the
    // signal on to the program's own handler.
    static void keepAttachmentsOnSignals();

    // Whether a statement changes rows (and so runs in this connection's transactions).
    static bool isWrite(const QString& sql);

private:
    struct Transaction;
    int write(const QString& sql, const QVariantList& params);
    void dropTransaction();
    bool attachmentGone() const;
    void reopenWhenLost();

    QString m_name;
    bool m_wanted = false;
    bool m_lost = false;
    std::unique_ptr<Transaction> m_transaction;
};

} // namespace platform
