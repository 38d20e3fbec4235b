#pragma once

#include "DiskCalls.h"

#include "SuiteBuilder.h"

#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

namespace platform
{
class Connection;
}

// Runs a Qt Test class inside the module's application object, on the offscreen
// platform, with "the end of the program" recorded instead of carried out.
#define COLVANE_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        testsupport::prepareEnvironment();                                                                   \
        platform::Application app(argc, argv);                                                               \
        testsupport::installHaltRecorder();                                                                  \
        TestClass test;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

// Prints the driver's text when a statement fails in a test.
#define QVERIFY_SQL(query, ok) QVERIFY2((query).ok, qPrintable((query).lastError().text()))

namespace testsupport
{

void prepareEnvironment();
void installHaltRecorder();
// How many times the program was ended since the last reset, and the last exit code.
int haltCount();
void resetHalts();

// The attachment number of a connection, and ending that attachment from a second
// connection as an administrator would (the connection is then lost).
int currentAttachment(platform::Connection& connection);
void killAttachment(platform::Connection& victim);

// Makes every lock of files and folders fail, as on a file system that keeps none (some
// network shares), beside the other calls given; platform::setDiskCalls({}) gives the locks
// back.
void withoutFileLocks(platform::DiskCalls calls = {});
// Makes only the locks of folders fail, as on a network file system that locks files open
// for writing alone.
void withoutFolderLocks(platform::DiskCalls calls = {});

// The rows of a test of whole numbers at the edges of 32 and 64 bits: "large" (a 64-bit field
// or a 32-bit one), the "text" typed and the number "held" (empty when it is refused).
void integerEdgeRows();

// A fresh suite tree in a temporary folder: the year database, the events database,
// "KOVA.INI" in the program folder (local mode), and the program folder made current.
// Removed with the object.
class TempSuite
{
public:
    explicit TempSuite(int year = 2014, bool withYearDatabase = true, bool withEventsDatabase = true);
    ~TempSuite();
    bool isValid() const { return m_ok; }
    const suitedb::SuiteTree& tree() const { return m_tree; }
    QString root() const { return m_dir.path(); }
    // Rewrites KOVA.INI with extra keys.
    void writeSettings(const QMap<QString, QString>& extra = {});
    // Runs SQL on the year database (statements separated by ";").
    void sql(const QString& script);
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    suitedb::SuiteTree m_tree;
    bool m_ok = false;
    QString m_error;
};

// A small file system of its own (tmpfs) mounted on a temporary folder, for the cases of
// a full or read-only disk. Mounting needs root (as CI runs the tests); otherwise the
// object is not mounted and whyNot() says so for QSKIP. Unmounted with the object.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    // The mount point, with a closing separator.
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    // Fills the free space with a file of its own; true when the disk is then full.
    bool fill();
    // Mounts it again read-only (what is on it stays).
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

// The module's data module with its connections, for tests that need DM.
class DataModuleScope
{
public:
    DataModuleScope();
    ~DataModuleScope();
};

} // namespace testsupport
