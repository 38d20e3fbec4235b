#include "TestSupport.h"

#include "Application.h"
#include "DiskCalls.h"
#include "DurableFile.h"
#include "Errors.h"
#include "FolderFiles.h"
#include "FolderLock.h"
#include "OpenFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>
#include <cerrno>
#include <climits>
#include <csignal>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::DurableFile;

namespace
{

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The text of the failure of an action, or "<no failure>".
QString failure(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::AppError& e) {
        return e.message();
    }
    return QStringLiteral("<no failure>");
}

// A device that takes `room` bytes and then reports the error, or that claims to take
// every byte while keeping only `room` of them.
struct FailingDevice {
    qint64 room;
    int error;
    bool lies = false;
    long operator()(int fd, const char* data, unsigned long size) const
    {
        const qint64 used = lseek(fd, 0, SEEK_CUR);
        const qint64 left = std::max<qint64>(0, room - used);
        const long taken = long(std::min<qint64>(left, qint64(size)));
        if (taken > 0 && ::write(fd, data, size_t(taken)) != taken)
            return -1;
        if (lies)
            return long(size);
        if (taken > 0)
            return taken;
        errno = error;
        return -1;
    }
};

// Takes the hold of the folder at `path`.
platform::FolderLock::Result holdFolder(platform::FolderLock& lock, const QString& path)
{
    return lock.tryLock(platform::OpenFolder(path));
}

// A child process that holds the folder until it is killed.
pid_t holdInChild(const QString& folder)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        platform::FolderLock held;
        const char answer = holdFolder(held, folder) == platform::FolderLock::Result::Held ? 'y' : 'n';
        (void)::write(ready[1], &answer, 1);
        ::pause();
        _exit(0);
    }
    char answer = 0;
    const bool holds = child > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
    if (!holds)
        qWarning("the child could not hold the folder");
    return child;
}

void killChild(pid_t child)
{
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

// The path of a file named `name` under `base`, through folders of names as long as
// allowed, `length` characters in all.
QString pathOfLength(const QString& base, int length, const QString& name)
{
    QString folder = base;
    const int room = length - int(name.size()) - 1; // the folder and its separator
    while (folder.size() < room) {
        const int part = std::min(200, room - int(folder.size()) - 1);
        folder += QLatin1Char('/') + QString(std::max(part, 1), QLatin1Char('p'));
    }
    return folder + QLatin1Char('/') + name;
}

} // namespace

// Files written whole or not at all: the court files, the findings file and every data
// packet the module saves go through this one writer.
class TestDurableFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->filePath(name); }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup()
    {
        platform::setDiskCalls({});
        m_dir.reset();
    }

    void wholeFileReplacesTheOlderOne()
    {
        write(path("Orgao.xml"), "older");
        QVERIFY(::chmod(QFile::encodeName(path("Orgao.xml")).constData(), 0640) == 0);
        const QByteArray bytes(200000, 'x');
        platform::writeFileWhole(path("Orgao.xml"), bytes);
        QCOMPARE(read(path("Orgao.xml")), bytes);
        QCOMPARE(entries(m_dir->path()), QStringList { "Orgao.xml" });
        struct stat st {
        };
        QVERIFY(::stat(QFile::encodeName(path("Orgao.xml")).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0640);
    }

    // Every way a device can fail: the failure names the file and its cause, the older
    // file stays as it was and nothing else is left in the folder.
    void failingDeviceNeverReplacesTheFile_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("lies");
        QTest::addColumn<bool>("syncFails");
        QTest::addColumn<QString>("cause");
        QTest::newRow("full at once") << qint64(0) << ENOSPC << false << false
                                      << QString::fromUtf8("não há espaço suficiente no disco");
        QTest::newRow("full after a block") << qint64(4096) << ENOSPC << false << false
                                            << QString::fromUtf8("não há espaço suficiente no disco");
        QTest::newRow("quota") << qint64(10000) << EDQUOT << false << false
                               << QString::fromUtf8("a cota de disco do usuário foi excedida");
        QTest::newRow("device error") << qint64(100) << EIO << false << false
                                      << QString::fromUtf8("erro de leitura ou gravação no dispositivo");
        QTest::newRow("claims more than it keeps")
            << qint64(4096) << 0 << true << false << QString::fromUtf8("4096 de 20000 bytes");
        QTest::newRow("sync fails") << qint64(1 << 30) << 0 << false << true
                                    << QString::fromUtf8("erro de leitura ou gravação no dispositivo");
    }
    void failingDeviceNeverReplacesTheFile()
    {
        QFETCH(qint64, room);
        QFETCH(int, error);
        QFETCH(bool, lies);
        QFETCH(bool, syncFails);
        QFETCH(QString, cause);
        write(path("LOG_RARIZ.XML"), "older findings");
        platform::DiskCalls calls;
        calls.write = FailingDevice { room, error, lies };
        if (syncFails) {
            calls.sync = [](int) {
                errno = EIO;
                return -1;
            };
        }
        platform::setDiskCalls(calls);

        const QString text
            = failure([&] { platform::writeFileWhole(path("LOG_RARIZ.XML"), QByteArray(20000, 'n')); });
        QVERIFY2(text.contains(QDir::toNativeSeparators(path("LOG_RARIZ.XML"))), qPrintable(text));
        QVERIFY2(text.contains(cause), qPrintable(text));
        QCOMPARE(read(path("LOG_RARIZ.XML")), QByteArray("older findings"));
        QCOMPARE(entries(m_dir->path()), QStringList { "LOG_RARIZ.XML" });
    }

    // The last step, the rename over the older file, can fail too (a file in use, a read-only
    // entry): the file is then not written, and says so.
    void failedRenameIsAFailure()
    {
        write(path("Empenho.xml"), "older");
        int renames = 0;
        platform::DiskCalls calls;
        calls.rename = [&renames](int, const char*, const char*) {
            ++renames;
            errno = EACCES;
            return -1;
        };
        platform::setDiskCalls(calls);

        const QString text = failure([&] { platform::writeFileWhole(path("Empenho.xml"), "newer"); });
        QCOMPARE(renames, 1);
        QVERIFY2(text.startsWith(QStringLiteral("Não foi possível substituir o arquivo")), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(path("Empenho.xml"))), qPrintable(text));
        QCOMPARE(read(path("Empenho.xml")), QByteArray("older"));
        QCOMPARE(entries(m_dir->path()), QStringList { "Empenho.xml" });
    }

    void unfinishedFileIsDiscarded()
    {
        write(path("Empenho.xml"), "older");
        {
            DurableFile file(path("Empenho.xml"));
            file.open();
            file.write("half of a file");
            QCOMPARE(file.size(), qint64(14));
        }
        QCOMPARE(read(path("Empenho.xml")), QByteArray("older"));
        QCOMPARE(entries(m_dir->path()), QStringList { "Empenho.xml" });
    }

    // A file given up drops the older file of its name, which is no longer the file meant,
    // but never a file that another program put under the name since it was begun.
    void fileGivenUpDropsOnlyTheOlderFile()
    {
        write(path("Empenho.xml"), "older");
        {
            DurableFile file(path("Empenho.xml"));
            file.open();
            file.write("half");
            file.discardWithOlder();
        }
        QCOMPARE(entries(m_dir->path()), QStringList());

        write(path("Empenho.xml"), "older");
        DurableFile file(path("Empenho.xml"));
        file.open();
        platform::writeFileWhole(path("Empenho.xml"), "another program's");
        file.discardWithOlder();
        QCOMPARE(read(path("Empenho.xml")), QByteArray("another program's"));
        QCOMPARE(entries(m_dir->path()), QStringList { "Empenho.xml" });
    }

    void missingFolderOrFolderInTheWay()
    {
        QString text = failure([&] { platform::writeFileWhole(path("nao/existe.xml"), "x"); });
        QVERIFY2(text.startsWith(QString::fromUtf8("Não foi possível criar o arquivo \"")), qPrintable(text));
        QVERIFY2(text.endsWith(QString::fromUtf8("a pasta não existe")), qPrintable(text));
        QVERIFY(QDir(m_dir->path()).mkdir("Orgao.xml"));
        text = failure([&] { platform::writeFileWhole(path("Orgao.xml"), "x"); });
        QVERIFY2(text.endsWith(QString::fromUtf8("existe uma pasta com este nome")), qPrintable(text));
        QCOMPARE(entries(m_dir->path()), QStringList());
    }

    // The process killed while writing or just before the rename: the older file is
    // whole; the hidden leftover is the killed process's own (another process's writes of
    // the same file never touch it) until the folder's leftovers are removed.
    void killedProcessLeavesTheOlderFile_data()
    {
        QTest::addColumn<bool>("atSync");
        QTest::newRow("while writing") << false;
        QTest::newRow("before the rename") << true;
    }
    void killedProcessLeavesTheOlderFile()
    {
        QFETCH(bool, atSync);
        write(path("LOG_RARIZ.XML"), "older findings");
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            platform::DiskCalls calls;
            if (atSync) {
                calls.sync = [](int) { return ::raise(SIGKILL); };
            } else {
                calls.write = [](int fd, const char* data, unsigned long) {
                    ::write(fd, data, 10);
                    return long(::raise(SIGKILL));
                };
            }
            platform::setDiskCalls(calls);
            try {
                platform::writeFileWhole(path("LOG_RARIZ.XML"), QByteArray(50000, 'n'));
            } catch (...) {
            }
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        QCOMPARE(read(path("LOG_RARIZ.XML")), QByteArray("older findings"));

        const QString leftover = QStringLiteral(".LOG_RARIZ.XML.%1.tmp").arg(child);
        QCOMPARE(entries(m_dir->path()), (QStringList { leftover, "LOG_RARIZ.XML" }));
        platform::writeFileWhole(path("LOG_RARIZ.XML"), "new findings");
        QCOMPARE(read(path("LOG_RARIZ.XML")), QByteArray("new findings"));
        QCOMPARE(entries(m_dir->path()), (QStringList { leftover, "LOG_RARIZ.XML" }));
        write(path("notas.tmp"), "the user's own");
        QCOMPARE(platform::removeTemporaries(m_dir->path()), 1);
        QCOMPARE(entries(m_dir->path()), (QStringList { "LOG_RARIZ.XML", "notas.tmp" }));
    }

    // A real full disk: a file bigger than the free space, and a small file written when
    // no space is left at all (the small write that buffered writers report as done).
    void realFullDisk()
    {
        testsupport::SmallDisk disk(64 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.whyNot()));
        write(disk.path() + "Orgao.xml", QByteArray(20000, 'o'));

        QString text
            = failure([&] { platform::writeFileWhole(disk.path() + "Orgao.xml", QByteArray(60000, 'n')); });
        QVERIFY2(text.endsWith(QString::fromUtf8("não há espaço suficiente no disco")), qPrintable(text));
        QCOMPARE(read(disk.path() + "Orgao.xml"), QByteArray(20000, 'o'));
        QCOMPARE(entries(disk.path()), QStringList { "Orgao.xml" });

        QVERIFY(disk.fill());
        text = failure([&] { platform::writeFileWhole(disk.path() + "Funcao.xml", QByteArray(500, 'f')); });
        QVERIFY2(text.endsWith(QString::fromUtf8("não há espaço suficiente no disco")), qPrintable(text));
        QCOMPARE(entries(disk.path()), (QStringList { "Orgao.xml", "filler" }));
    }

    // A folder held by one writer refuses a second one, in this process or in a child; the
    // hold ends with the process that held it, even one killed. Nothing in the folder holds
    // it, so nothing a user deletes, protects or leaves there breaks it or blocks the next.
    void folderLockHoldsTheFolderForOneWriter()
    {
        using platform::FolderLock;
        FolderLock first;
        QCOMPARE(holdFolder(first, m_dir->path()), FolderLock::Result::Held);
        QCOMPARE(entries(m_dir->path()), QStringList());
        // Whatever the folder holds, even a lock file of another program that cannot be read.
        write(path(FolderLock::markerName()), "");
        QVERIFY(::chmod(QFile::encodeName(path(FolderLock::markerName())).constData(), 0) == 0);
        FolderLock second;
        QCOMPARE(holdFolder(second, m_dir->path()), FolderLock::Result::HeldByAnother);
        QVERIFY(!second.byMarker());
        QVERIFY(QFile::remove(path(FolderLock::markerName())));
        QCOMPARE(holdFolder(second, m_dir->path()), FolderLock::Result::HeldByAnother);
        QVERIFY(first.stillHeld());
        first.release();
        QCOMPARE(holdFolder(second, m_dir->path()), FolderLock::Result::Held);
        second.release();

        const pid_t child = holdInChild(m_dir->path());
        QCOMPARE(holdFolder(second, m_dir->path()), FolderLock::Result::HeldByAnother);
        killChild(child);
        QCOMPARE(holdFolder(second, m_dir->path()), FolderLock::Result::Held);
        second.release();
        QCOMPARE(entries(m_dir->path()), QStringList());
    }

    // On a file system without locks the hold is a marker made only where none is: a second
    // writer is refused, a killed holder's marker is taken over, a marker of another computer
    // is refused with that computer's name, and a marker removed under its holder is told.
    void folderWithoutLocksIsHeldByAMarker()
    {
        using platform::FolderLock;
        testsupport::withoutFileLocks();
        FolderLock first;
        QCOMPARE(holdFolder(first, m_dir->path()), FolderLock::Result::Held);
        QCOMPARE(entries(m_dir->path()), QStringList { FolderLock::markerName() });
        struct stat marker {
        };
        QVERIFY(::stat(QFile::encodeName(path(FolderLock::markerName())).constData(), &marker) == 0);
        QCOMPARE(int(marker.st_mode & 0777), 0666); // any user may take over a killed run's
        FolderLock second;
        QCOMPARE(holdFolder(second, m_dir->path()), FolderLock::Result::HeldByAnother);
        QVERIFY(second.byMarker());
        QCOMPARE(second.otherComputer(), QString());
        first.release();
        QCOMPARE(entries(m_dir->path()), QStringList());

        killChild(holdInChild(m_dir->path()));
        QCOMPARE(entries(m_dir->path()), QStringList { FolderLock::markerName() });
        QCOMPARE(holdFolder(second, m_dir->path()), FolderLock::Result::Held);

        // Removed under its holder: the holder can tell, and its release leaves the next
        // holder's marker alone.
        QVERIFY(QFile::remove(path(FolderLock::markerName())));
        QVERIFY(!second.stillHeld());
        QCOMPARE(holdFolder(first, m_dir->path()), FolderLock::Result::Held);
        second.release();
        QVERIFY(first.stillHeld());
        first.release();

        write(path(FolderLock::markerName()), "colvane\nhost=outro-computador\nboot=x\npid=1\nstart=1\n");
        QCOMPARE(holdFolder(second, m_dir->path()), FolderLock::Result::HeldByAnother);
        QCOMPARE(second.otherComputer(), QStringLiteral("outro-computador"));
    }

    // A marker names its holder by process number and start: a live holder keeps the folder,
    // while a marker whose number another process took since (its start differs) is a dead
    // holder's and is taken over.
    void markerOfAProcessNumberTakenSinceIsTakenOver()
    {
        using platform::FolderLock;
        testsupport::withoutFileLocks();
        QVERIFY(QDir(m_dir->path()).mkdir("outra"));
        const pid_t holder = holdInChild(path("outra"));
        QVERIFY(holder > 0);
        const auto cleanup = qScopeGuard([holder] { killChild(holder); });
        // The start as the system tells it: the 22nd field of the process's stat line.
        const QByteArray stat = read(QStringLiteral("/proc/%1/stat").arg(holder));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        QVERIFY(fields.size() > 19);
        const qint64 start = fields.at(19).toLongLong();
        const QByteArray boot = read(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed();
        const auto marker = [&](qint64 startTime) {
            return "colvane\nhost=" + QSysInfo::machineHostName().toUtf8() + "\nboot=" + boot + "\npid="
                + QByteArray::number(qint64(holder)) + "\nstart=" + QByteArray::number(startTime) + "\n";
        };
        FolderLock hold;
        write(path(FolderLock::markerName()), marker(start));
        QCOMPARE(holdFolder(hold, m_dir->path()), FolderLock::Result::HeldByAnother);
        write(path(FolderLock::markerName()), marker(start + 1));
        QCOMPARE(holdFolder(hold, m_dir->path()), FolderLock::Result::Held);
    }

    // A folder that lets only a file's owner remove it (the sticky bit): the marker a killed
    // program of another user left is written over in place by the next holder, and a
    // marker that cannot be removed at the release says that the folder is free.
    void markerThatCannotBeRemovedIsTakenOverInPlace()
    {
        using platform::FolderLock;
        if (::geteuid() != 0)
            QSKIP("a program of another user needs root to be started (CI runs the tests as root)");
        testsupport::withoutFileLocks();
        QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 01777) == 0);
        killChild(holdInChild(m_dir->path()));
        QCOMPARE(entries(m_dir->path()), QStringList { FolderLock::markerName() });

        // Another user takes the folder, holds it and releases it.
        int answer[2];
        QVERIFY(::pipe(answer) == 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            char result = 'u';
            if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
                FolderLock held;
                const bool took = holdFolder(held, m_dir->path()) == FolderLock::Result::Held;
                const bool inPlace
                    = ::unlink(QFile::encodeName(path(FolderLock::markerName())).constData()) != 0;
                held.release();
                result = took && inPlace ? 'y' : 'n';
            }
            (void)::write(answer[1], &result, 1);
            _exit(0);
        }
        char result = 0;
        QCOMPARE(::read(answer[0], &result, 1), 1);
        ::close(answer[0]);
        ::close(answer[1]);
        ::waitpid(child, nullptr, 0);
        if (result == 'u')
            QSKIP("no program of another user can be started here");
        QCOMPARE(result, 'y');
        QCOMPARE(read(path(FolderLock::markerName())), QByteArray("colvane\nfree\n"));
        FolderLock next;
        QCOMPARE(holdFolder(next, m_dir->path()), FolderLock::Result::Held);
    }

    // The hidden files of writes: a killed writer's is removed, a live writer's never, in
    // this process or another; the user's own hidden files stay whatever their names, and so
    // do earlier files a killed run set aside (they are taken back: recoverSetAside). In a
    // folder held for the caller on a file system without locks, every leftover goes.
    void leftoversAreThoseNoLiveWriterHolds()
    {
        write(path(".notas.tmp"), "the user's own");
        write(path(".LOG_RARIZ.XML.123.tmp"), "a killed writer's");
        write(path(".Orgao.xml.123.old"), "an earlier file set aside by a killed run");
        DurableFile live(path("Empenho.xml"));
        live.open();
        live.write("in progress");
        const QString liveName = QStringLiteral(".Empenho.xml.%1.tmp").arg(::getpid());
        QCOMPARE(entries(m_dir->path()),
            (QStringList { liveName, ".LOG_RARIZ.XML.123.tmp", ".Orgao.xml.123.old", ".notas.tmp" }));
        QCOMPARE(platform::removeTemporaries(m_dir->path()), 1);
        QCOMPARE(entries(m_dir->path()), (QStringList { liveName, ".Orgao.xml.123.old", ".notas.tmp" }));
        QVERIFY(QFile::remove(path(".Orgao.xml.123.old")));
        live.commit();
        QCOMPARE(read(path("Empenho.xml")), QByteArray("in progress"));

        testsupport::withoutFileLocks();
        write(path(".Funcao.xml.77.tmp"), "x");
        QCOMPARE(platform::removeTemporaries(m_dir->path()), 0); // no lock tells it is dead
        QCOMPARE(platform::removeTemporaries(m_dir->path(), platform::FolderUse::Held), 1);
        QCOMPARE(entries(m_dir->path()), (QStringList { ".notas.tmp", "Empenho.xml" }));
    }

    // A cleaner may remove a killed program's hidden file of the same name between its
    // opening and its lock: the writer then makes it again, and the file is written whole.
    void hiddenFileRemovedBeforeItsLockIsMadeAgain()
    {
        int locks = 0;
        platform::DiskCalls calls;
        calls.lock = [&locks](int fd) {
            if (++locks == 1) {
                const QString opened = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
                QFile::remove(opened);
            }
            return ::flock(fd, LOCK_EX | LOCK_NB);
        };
        platform::setDiskCalls(calls);
        platform::writeFileWhole(path("Empenho.xml"), "whole");
        QCOMPARE(locks, 2);
        QCOMPARE(read(path("Empenho.xml")), QByteArray("whole"));
        QCOMPARE(entries(m_dir->path()), QStringList { "Empenho.xml" });
    }

    // An earlier remittance goes whole or not at all: when one file cannot be removed,
    // every file is still there and the failure names the one that stays.
    void filesRemovedWholeOrNotAtAll()
    {
        const QStringList files { "Orgao.xml", "Funcao.xml", "Programa.xml" };
        for (const QString& file : files)
            write(path(file), "earlier " + file.toLatin1());
        const platform::OpenFolder folder(m_dir->path());
        platform::DiskCalls calls;
        calls.rename = [](int folder, const char* from, const char* to) {
            if (qstrcmp(from, "Funcao.xml") == 0) {
                errno = EBUSY;
                return -1;
            }
            return ::renameat(folder, from, folder, to);
        };
        platform::setDiskCalls(calls);
        const QString text = failure([&] { platform::removeFilesWhole(folder, files); });
        QCOMPARE(text,
            QString::fromUtf8("Não foi possível excluir o arquivo \"%1\": o arquivo está em uso")
                .arg(QDir::toNativeSeparators(path("Funcao.xml"))));
        QCOMPARE(entries(m_dir->path()), (QStringList { "Funcao.xml", "Orgao.xml", "Programa.xml" }));
        QCOMPARE(read(path("Orgao.xml")), QByteArray("earlier Orgao.xml"));

        platform::setDiskCalls({});
        platform::removeFilesWhole(folder, files + QStringList { "nao_existe.xml" });
        QCOMPARE(entries(m_dir->path()), QStringList());
    }

    // A program killed while it removes an earlier remittance whole: until every file is
    // set aside, the next holder of the folder gives each its name back; once the removal
    // has begun, it removes the rest. Nothing is left half of one and half of the other.
    void killedRemovalIsPutBackOrFinishedWhole_data()
    {
        QTest::addColumn<bool>("whileRemoving");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("while setting aside")
            << false << QStringList { "Funcao.xml", "Orgao.xml", "Programa.xml", "notas.txt" };
        QTest::newRow("while removing") << true << QStringList { "notas.txt" };
    }
    void killedRemovalIsPutBackOrFinishedWhole()
    {
        QFETCH(bool, whileRemoving);
        QFETCH(QStringList, left);
        const QStringList files { "Orgao.xml", "Funcao.xml", "Programa.xml" };
        for (const QString& file : files)
            write(path(file), "earlier " + file.toLatin1());
        write(path("notas.txt"), "the user's own");
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            platform::DiskCalls calls;
            if (whileRemoving) {
                calls.remove = [](int folder, const char* name) {
                    static int removals = 0;
                    return ++removals == 2 ? ::raise(SIGKILL) : ::unlinkat(folder, name, 0);
                };
            } else {
                calls.rename = [](int folder, const char* from, const char* to) {
                    return qstrcmp(from, "Programa.xml") == 0 ? ::raise(SIGKILL)
                                                              : ::renameat(folder, from, folder, to);
                };
            }
            platform::setDiskCalls(calls);
            try {
                platform::removeFilesWhole(platform::OpenFolder(m_dir->path()), files);
            } catch (...) {
            }
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        QVERIFY(entries(m_dir->path()).filter(QStringLiteral(".old")).size() >= 1);

        const platform::OpenFolder folder(m_dir->path());
        QVERIFY(platform::recoverSetAside(folder) >= 1);
        QCOMPARE(entries(m_dir->path()), left);
        if (!whileRemoving) {
            for (const QString& file : files)
                QCOMPARE(read(path(file)), "earlier " + file.toLatin1());
        }
    }

    // While a program sets an earlier remittance aside, the files already aside are locked:
    // another program settling the folder (one that took it when its marker was removed)
    // leaves them to it, and they go with the rest.
    void filesSetAsideAreLeftToTheLiveRemoval()
    {
        const QStringList files { "Orgao.xml", "Funcao.xml", "Programa.xml" };
        for (const QString& file : files)
            write(path(file), "earlier " + file.toLatin1());
        const platform::OpenFolder folder(m_dir->path());
        int settled = -1;
        platform::DiskCalls calls;
        calls.rename = [&](int at, const char* from, const char* to) {
            if (qstrcmp(from, "Programa.xml") == 0)
                settled = platform::recoverSetAside(platform::OpenFolder(m_dir->path()));
            return ::renameat(at, from, at, to);
        };
        platform::setDiskCalls(calls);
        platform::removeFilesWhole(folder, files);
        QCOMPARE(settled, 0);
        QCOMPARE(entries(m_dir->path()), QStringList());
    }

    // A killed program's hidden file of the same name as this write's (the same process
    // number, a later boot) is longer than the new file: it is written over from its start.
    void leftoverOfTheSameNameIsWrittenOverFromItsStart()
    {
        write(path(QStringLiteral(".Empenho.xml.%1.tmp").arg(::getpid())), QByteArray(5000, 'k'));
        QCOMPARE(failure([&] { platform::writeFileWhole(path("Empenho.xml"), "whole"); }),
            QStringLiteral("<no failure>"));
        QCOMPARE(read(path("Empenho.xml")), QByteArray("whole"));
        QCOMPARE(entries(m_dir->path()), QStringList { "Empenho.xml" });
    }

    // A file of a folder the caller keeps open goes where that folder is: renamed, it takes
    // the file, and a new folder under the old path takes none. Deleted, or the unfinished
    // file removed by another program, the failure says which.
    void fileOfAnOpenFolderFollowsItsFolder()
    {
        QVERIFY(QDir(m_dir->path()).mkdir("BIM012024"));
        const platform::OpenFolder folder(path("BIM012024"));
        DurableFile file(folder, QStringLiteral("Orgao.xml"));
        QCOMPARE(file.path(), path("BIM012024/Orgao.xml"));
        file.open();
        file.write("the run's own");
        QVERIFY(QDir(m_dir->path()).rename("BIM012024", "renomeada"));
        QVERIFY(QDir(m_dir->path()).mkdir("BIM012024"));
        file.commit();
        QCOMPARE(read(path("renomeada/Orgao.xml")), QByteArray("the run's own"));
        QCOMPARE(entries(path("BIM012024")), QStringList());
        QCOMPARE(folder.currentPath(), path("renomeada"));
    }
    void unfinishedFileLostUnderItsWrite_data()
    {
        QTest::addColumn<bool>("folderDeleted");
        QTest::addColumn<QString>("cause");
        QTest::newRow("folder deleted")
            << true << QString::fromUtf8("a pasta foi excluída durante a gravação");
        QTest::newRow("file removed")
            << false << QString::fromUtf8("o arquivo em gravação foi excluído por outro programa");
    }
    void unfinishedFileLostUnderItsWrite()
    {
        QFETCH(bool, folderDeleted);
        QFETCH(QString, cause);
        QVERIFY(QDir(m_dir->path()).mkdir("BIM012024"));
        const platform::OpenFolder folder(path("BIM012024"));
        DurableFile file(folder, QStringLiteral("Orgao.xml"));
        file.open();
        file.write("half");
        for (const QString& name : entries(path("BIM012024")))
            QVERIFY(QFile::remove(path("BIM012024/") + name));
        if (folderDeleted)
            QVERIFY(QDir(m_dir->path()).rmdir("BIM012024"));
        const QString text = failure([&] { file.commit(); });
        QVERIFY2(text.endsWith(cause), qPrintable(text));
        QVERIFY(!QFile::exists(path("BIM012024/Orgao.xml")));
        if (folderDeleted) {
            QVERIFY(folder.removed());
            DurableFile next(folder, QStringLiteral("Funcao.xml"));
            const QString again = failure([&] { next.open(); });
            QVERIFY2(again.endsWith(cause), qPrintable(again));
        }
    }

    // A folder whose path leaves room only for the file's own name: the hidden file beside
    // it, longer by its process number, is made all the same.
    void longFolderTakesTheHiddenName()
    {
        const QString target = pathOfLength(m_dir->path(), PATH_MAX - 1, QStringLiteral("Empenho.xml"));
        QCOMPARE(int(QFile::encodeName(target).size()), PATH_MAX - 1);
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        platform::writeFileWhole(target, "whole");
        QCOMPARE(read(target), QByteArray("whole"));
        QCOMPARE(entries(QFileInfo(target).path()), QStringList { "Empenho.xml" });
    }

    void removingAFile()
    {
        platform::removeFile(path("nao_existe.xml")); // nothing to remove is no failure
        write(path("LOG_RARIZ.XML"), "x");
        platform::removeFile(path("LOG_RARIZ.XML"));
        QVERIFY(!QFile::exists(path("LOG_RARIZ.XML")));
        QVERIFY(QDir(m_dir->path()).mkdir("pasta"));
        const QString text = failure([&] { platform::removeFile(path("pasta")); });
        QVERIFY2(
            text.startsWith(QString::fromUtf8("Não foi possível excluir o arquivo \"")), qPrintable(text));
    }
};

COLVANE_TEST_MAIN(TestDurableFile)
#include "tst_durablefile.moc"
