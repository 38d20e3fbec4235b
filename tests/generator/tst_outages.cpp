// What a shared installation meets: the database server restarted while the program runs,
// two programs generating into one folder, a program killed in mid-file, a folder that
// refuses the run. The database is reached through a Firebird server of the test's own
// (PrivateServer), which the tests stop and start; other programs are real processes (this
// test program started again in its child mode).
#include "DiskCalls.h"
#include "FolderLock.h"
#include "GeneratorFixture.h"
#include "PrivateServer.h"
#include "SagreEntidade.h"
#include "TestSteps.h"

#include "Application.h"
#include "DataControls.h"
#include "DataSetTableModel.h"
#include "Errors.h"
#include "ExceptionHandler.h"
#include "Hooks.h"
#include "Widgets.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <csignal>
#include <cstdio>
#include <grp.h>
#include <iostream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using generator::RunsIn;

namespace
{

const QString kLost = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
const QString kInterrompida = QStringLiteral("Geração Interrompida!!!");
const QString kPaused = QStringLiteral("PAUSADO");
const QString kReopening
    = kLost + QStringLiteral("\rNão foi possível abrir o banco de dados novamente.\rErro: ");

const char* kEntities
    = "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', "
      "'12.345.678/0001-95', 8, 12);"
      "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (2, 'CAMARA', "
      "'23.456.789/0001-05', 1, 7);"
      "INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA, CGC) VALUES ('MUNICIPIO', 2014, 1, '12.345.678/0001-95')";

// Three files of every run: one per entity, a long one, one per entity. `onRecord` is called
// after each record of the long one, `onLast` after each of the last one.
QVector<generator::CourtFileRow> outageSteps(
    int longRows, teststeps::RowHook onRecord, teststeps::RowHook onLast = {})
{
    return {
        teststeps::step(QStringLiteral("Alfa.xml"), RunsIn::Every,
            teststeps::rowsQuery({ { 1, "A1", "" }, { 2, "A2", "" } })),
        teststeps::step(QStringLiteral("Longo.xml"), RunsIn::Every, teststeps::manyRowsQuery(longRows), false,
            std::move(onRecord)),
        teststeps::step(QStringLiteral("Omega.xml"), RunsIn::Every,
            teststeps::rowsQuery({ { 1, "O1", "" }, { 2, "O2", "" } }), true, std::move(onLast)),
    };
}

// Every entry of a folder, hidden ones included.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// How a child program runs (any of these together): on a file system without locks, or one
// that locks files but not folders; as another user, its files readable by that user alone;
// and where it pauses (at the long file's record `pauseAt` unless said otherwise).
enum ChildMode {
    Plain = 0,
    WithoutLocks = 1,
    AsAnotherUser = 2,
    PauseInLastFile = 4, // at the last file's record `pauseAt`
    PauseInSetAside = 8, // once the earlier file number `pauseAt` is set aside
    PauseInRemoval = 16, // once the earlier file number `pauseAt` set aside is removed
    PauseAtFirstWrite = 32, // before the first bytes of the first file
    PrivateFiles = 64, // umask 077
    WithoutFolderLocks = 128,
};

// The rows of a test on a file system that keeps locks and on one that keeps none.
void foldersWithAndWithoutLocks()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("folder lock") << int(Plain);
    QTest::newRow("without locks") << int(WithoutLocks);
}

// The locks of the file system a child's mode names, for this program too.
void takeLocksAsIn(int mode, platform::DiskCalls calls = {})
{
    if (mode & WithoutLocks)
        testsupport::withoutFileLocks(calls);
    else if (mode & WithoutFolderLocks)
        testsupport::withoutFolderLocks(calls);
    else
        platform::setDiskCalls(calls);
}

// Says "PAUSADO" and waits for a line on the input.
void pauseHere()
{
    std::cout << "PAUSADO" << std::endl;
    std::string line;
    std::getline(std::cin, line);
}

// The system calls of a child that pauses in the removal of an earlier remittance or at its
// first write.
platform::DiskCalls pausingCalls(int mode, int pauseAt)
{
    platform::DiskCalls calls;
    if (mode & PauseInSetAside) {
        calls.rename = [pauseAt, count = 0](int folder, const char* from, const char* to) mutable {
            const int done = ::renameat(folder, from, folder, to);
            if (QByteArray(to).endsWith(".old") && ++count == pauseAt)
                pauseHere();
            return done;
        };
    }
    if (mode & PauseInRemoval) {
        calls.remove = [pauseAt, count = 0](int folder, const char* name) mutable {
            const int done = ::unlinkat(folder, name, 0);
            if (QByteArray(name).endsWith(".old") && ++count == pauseAt)
                pauseHere();
            return done;
        };
    }
    if (mode & PauseAtFirstWrite) {
        calls.write = [first = true](int fd, const char* data, unsigned long size) mutable {
            if (std::exchange(first, false))
                pauseHere();
            return long(::write(fd, data, size));
        };
    }
    return calls;
}

// The user the other user's programs run as.
const uid_t kNobody = 65534;
const gid_t kNogroup = 65534;

// The child mode: one program generating a reference for an entity into a folder, on the
// program folder given, through the server its settings name. At the long file's record
// `pauseAt` (0: never) it says "PAUSADO" and waits for a line on its input. Every box it
// showed is printed, one per line, CR as "|".
int childRun(int argc, char** argv)
{
    testsupport::prepareEnvironment();
    platform::Application app(argc, argv);
    if (argc < 8)
        return 3;
    const int mode = QByteArray(argv[7]).toInt();
    if (mode & PrivateFiles)
        ::umask(077);
    shell::setProgramFolder(QString::fromLocal8Bit(argv[2]));
    const QString output = QString::fromLocal8Bit(argv[3]);
    const int reference = QByteArray(argv[4]).toInt();
    const int entity = QByteArray(argv[5]).toInt();
    const int pauseAt = QByteArray(argv[6]).toInt();
    takeLocksAsIn(mode, pausingCalls(mode, pauseAt));
    int code = 0;
    {
        GeneratorScope g;
        g.startCourtFiles();
        g.acp->declare(testLayout());
        g.setOutput(output);
        const teststeps::RowHook pause = [pauseAt](generator::Run&, int record) {
            if (record == pauseAt)
                pauseHere();
        };
        const bool elsewhere = mode & (PauseInSetAside | PauseInRemoval | PauseAtFirstWrite);
        auto steps = (mode & PauseInLastFile) ? outageSteps(2000, {}, pause)
                                              : outageSteps(2000, elsewhere ? teststeps::RowHook() : pause);
        generator::setRunTable(&steps);
        try {
            g.generate(reference, entity);
        } catch (const platform::AppError& e) {
            std::cout << "ERRO " << e.message().toStdString() << std::endl;
            code = 2;
        }
        for (QString text : g.dialogs.texts())
            std::cout << "BOX " << text.replace(QLatin1Char('\r'), QLatin1Char('|')).toStdString()
                      << std::endl;
    }
    return code;
}

// A child program started on the suite: it generates and, when asked, pauses in mid-file.
class Child
{
public:
    Child(const QString& programFolder, const QString& output, int reference, int entity, int pauseAt,
        int mode = Plain)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        if (mode & AsAnotherUser) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(
                QStringLiteral("FIREBIRD_LOCK"), QDir::tempPath() + QStringLiteral("/colvane-fblock-nobody"));
            env.insert(QStringLiteral("HOME"), QDir::tempPath());
            m_process.setProcessEnvironment(env);
            m_process.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
                    ::_exit(126);
            });
        }
        m_process.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--child"), programFolder, output, QString::number(reference),
                QString::number(entity), QString::number(pauseAt), QString::number(mode) });
    }
    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool waitForPause()
    {
        QDeadlineTimer deadline(60000);
        while (!m_output.contains(kPaused) && !deadline.hasExpired()) {
            if (!m_process.waitForReadyRead(1000) && m_process.state() == QProcess::NotRunning)
                break;
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        }
        return m_output.contains(kPaused);
    }
    void resume() { m_process.write("\n"); }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    // Waits for the end; true when it ended by itself with exit code 0.
    bool finish()
    {
        m_process.closeWriteChannel();
        const bool ended = m_process.waitForFinished(120000);
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    qint64 pid() const { return m_process.processId(); }
    int exitCode() const { return m_process.exitCode(); }
    QString output() const { return m_output; }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    QString m_output;
};

// Whether a child of another user could not be started here.
bool noOtherUser(Child& child)
{
    return child.exitCode() == 126 || child.errors().contains(QStringLiteral("Permission denied"));
}

// The first bimester for entity 2 generated by a program of another user, on a file system
// with the locks of `mode`: the run must end with success. False when no program of another
// user can be started here.
bool runsAsAnotherUser(const QString& output, int mode)
{
    Child other(shell::programFolder(), output, 1, 2, 0, mode | AsAnotherUser);
    const bool ended = other.finish();
    if (noOtherUser(other))
        return false;
    [&] {
        QVERIFY2(ended, qPrintable(other.output() + other.errors()));
        QVERIFY2(other.output().contains(QStringLiteral("BOX Arquivos gerados com sucesso!")),
            qPrintable(other.output()));
    }();
    return true;
}

// A folder's court files are the three of one program's run, for the entity (1 or 2) it
// wrote them for.
void holdsTheFilesOf(const QString& dir, int entity)
{
    QCOMPARE(entries(dir), (QStringList { "Alfa.xml", "Longo.xml", "Omega.xml" }));
    const QByteArray own = QByteArray::number(entity), other = QByteArray::number(3 - entity);
    const QByteArray alfa = readAll(dir + QStringLiteral("Alfa.xml"));
    QVERIFY(alfa.contains("<Codigo>A" + own + "</Codigo>"));
    QVERIFY(!alfa.contains("<Codigo>A" + other + "</Codigo>"));
    QVERIFY(readAll(dir + QStringLiteral("Omega.xml")).contains("<Codigo>O" + own + "</Codigo>"));
    QVERIFY(readAll(dir + QStringLiteral("Longo.xml")).contains("<Codigo>1999</Codigo>"));
}

// A paused program resumed ends with success, and the run's folder holds its three files,
// whole, of the entity (1 or 2) it wrote them for.
void endsWithItsOwnFiles(Child& program, const QString& dir, int entity)
{
    program.resume();
    QVERIFY2(program.finish(), qPrintable(program.output() + program.errors()));
    QVERIFY2(program.output().contains(QStringLiteral("BOX Arquivos gerados com sucesso!")),
        qPrintable(program.output()));
    holdsTheFilesOf(dir, entity);
}

// A paused program resumed ends without success: the run's box of an interruption, and the
// error that ended it.
void endsInterrupted(Child& program, const QString& cause)
{
    program.resume();
    QVERIFY(!program.finish());
    QVERIFY2(!program.output().contains(QStringLiteral("Arquivos gerados com sucesso!")),
        qPrintable(program.output()));
    QVERIFY2(
        program.output().contains(QStringLiteral("BOX A geração dos arquivos foi interrompida por um erro.")),
        qPrintable(program.output()));
    QVERIFY2(program.output().contains(cause), qPrintable(program.output()));
}

// The chosen folder and the program folder as an office shares them: the chosen folder with
// the permissions given, the program folder open to every user, the folders above them
// letting every user through.
void shareWithEveryUser(const QString& output, mode_t outputMode)
{
    for (const QString& shared : { output, shell::programFolder() }) {
        QString folder = QDir::cleanPath(shared);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), shared == output ? outputMode : 0777) == 0);
        while ((folder = QFileInfo(folder).path()) != QDir::tempPath() && folder.size() > 1)
            ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
}

// The generator on a fresh suite whose databases are reached through the test's server.
struct ServerFixture : SuiteHolder, GeneratorScope {
    explicit ServerFixture(const testsupport::PrivateServer& server)
        : SuiteHolder(2014, true)
    {
        if (!suite.isValid())
            return;
        suite.sql(QString::fromLatin1(kEntities));
        suite.writeSettings({ { QStringLiteral("Servidor"), server.host() } });
        startCourtFiles();
        acp->declare(testLayout());
        generator::setRunTable(&steps);
        dir = folder(QStringLiteral("BIM012014"));
    }
    bool ok() const { return suite.isValid(); }

    // The files of every run, unless a test sets its own; and the first bimester's folder.
    QVector<generator::CourtFileRow> steps = outageSteps(2000, {});
    QString dir;
};

} // namespace

class TstOutages : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::PrivateServer> m_server;

    bool serverUp()
    {
        if (!m_server->ready() || (!m_server->running() && !m_server->start())) {
            qWarning().noquote() << "No Firebird server of the test's own:" << m_server->whyNot();
            return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        shell::InstalaTrataExcecao();
        m_server = std::make_unique<testsupport::PrivateServer>();
    }
    void cleanupTestCase() { m_server.reset(); }
    void cleanup() { platform::setDiskCalls({}); }
    // Every test here stops and starts the test's own server: without one, each is skipped.
    void init()
    {
        if (!serverUp())
            QSKIP("No Firebird server can be started here (CI runs the tests as root with the server "
                  "packages)");
    }

    // The server stops while the long file is read and starts again later. The run ends as
    // an interrupted one (its box, then the loss in Portuguese; the reopening at once fails,
    // and says so); the next run, in the same program, opens the database again and writes
    // every file.
    void serverRestartInMidRunThenTheNextRunCompletes()
    {
        ServerFixture f(*m_server);
        QVERIFY(f.ok());
        bool stopOnce = true;
        auto steps = outageSteps(3000, [&](generator::Run&, int record) {
            if (record == 5 && stopOnce) {
                stopOnce = false;
                m_server->stop();
            }
        });
        generator::setRunTable(&steps);
        f.openWindow();
        f.choose(1, 1);
        f.pressGenerate();

        const QStringList told = f.dialogs.texts();
        QVERIFY2(told.size() >= 2, qPrintable(told.join('\n')));
        QCOMPARE(f.dialogs.shown.first().caption, kInterrompida);
        QVERIFY(
            told.first().startsWith(QStringLiteral("A geração dos arquivos foi interrompida por um erro.")));
        // The loss in the driver's words after the Portuguese one; the failed reopening with
        // a sentence of its own before the driver's text.
        QVERIFY2(told.size() == 3, qPrintable(told.join('\n')));
        QVERIFY2(told[1].startsWith(kLost) && told[1].size() > kLost.size(), qPrintable(told[1]));
        QVERIFY2(told[2].startsWith(kReopening) && told[2].size() > kReopening.size(), qPrintable(told[2]));
        for (const QString& text : told)
            QVERIFY2(!text.startsWith(QStringLiteral("Arquivos gerados")), qPrintable(text));
        const QString& dir = f.dir;
        QVERIFY(QFile::exists(dir + QStringLiteral("Alfa.xml")));
        QVERIFY(!QFile::exists(dir + QStringLiteral("Omega.xml")));

        // Still down: the next run says so in the same words, and writes nothing.
        f.dialogs.clear();
        f.pressGenerate();
        QVERIFY2(!f.dialogs.texts().isEmpty() && f.dialogs.texts().first().startsWith(kReopening)
                && f.dialogs.texts().first().size() > kReopening.size(),
            qPrintable(f.dialogs.texts().join('\n')));

        // Back again: the next run completes without the program being started again.
        QVERIFY2(m_server->start(), qPrintable(m_server->whyNot()));
        f.dialogs.clear();
        f.pressGenerate();
        QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });
        QCOMPARE(entries(dir), (QStringList { "Alfa.xml", "Longo.xml", "Omega.xml" }));
        QVERIFY(readAll(dir + QStringLiteral("Longo.xml")).contains("<Codigo>2999</Codigo>"));
        QVERIFY(shell::DM->Conexao.isOpen());
    }

    // The server restarts between two saves of the entity code window: the save that meets
    // the loss says so in Portuguese (never an English text alone), and once the server is
    // back a save goes through without the program being started again.
    void serverRestartBetweenTwoSaves()
    {
        ServerFixture f(*m_server);
        QVERIFY(f.ok());
        maintenance::TFSagreEntidade window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto typeCode = [&](int row, const QString& code) {
            platform::DBGrid* grid = window.DBGrid1;
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(row, 2));
            QTest::keyClick(grid, Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Delete);
            QTest::keyClicks(editor, code);
        };
        const auto code = [](int entity) {
            QSqlQuery q = shell::DM->Conexao.query(
                QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"), { entity });
            return q.next() ? q.value(0).toString() : QString();
        };
        const QString saved = QStringLiteral("Alteração Salva Com Sucesso!");
        typeCode(0, QStringLiteral("21"));
        QTest::mouseClick(window.btnOK, Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList { saved });

        m_server->stop();
        f.dialogs.clear();
        typeCode(0, QStringLiteral("22"));
        QTest::mouseClick(window.btnOK, Qt::LeftButton);
        QVERIFY(!f.dialogs.texts().isEmpty());
        for (const QString& text : f.dialogs.texts())
            QVERIFY2(text.startsWith(kLost) && text.size() > kLost.size(), qPrintable(text));

        QVERIFY2(m_server->start(), qPrintable(m_server->whyNot()));
        f.dialogs.clear();
        QTest::mouseClick(window.btnOK, Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList { saved });
        QCOMPARE(code(1), QStringLiteral("22"));
    }

    // Two programs generate the same reference into one folder, for two entities: the
    // second is refused before it touches any file, with the folder named; the first writes
    // all its files, whole and its own.
    void secondProgramIntoTheSameFolderIsRefused()
    {
        ServerFixture f(*m_server);
        QVERIFY(f.ok());
        const QString& dir = f.dir;
        QVERIFY(QDir().mkpath(dir));
        {
            QFile earlier(dir + QStringLiteral("Omega.xml"));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("<Sicap>da semana passada</Sicap>");
        }
        Child first(shell::programFolder(), f.output, 1, 1, 50);
        QVERIFY2(first.waitForPause(), qPrintable(first.output() + first.errors()));
        const QStringList during = entries(dir);

        // The second program: this one, for the other entity.
        QVERIFY(!f.generate(1, 2));
        QCOMPARE(f.dialogs.texts().size(), 1);
        QCOMPARE(f.dialogs.shown.first().caption, kInterrompida);
        QVERIFY2(f.dialogs.texts().first().contains(dir), qPrintable(f.dialogs.texts().first()));
        QVERIFY2(
            f.dialogs.texts().first().startsWith(QStringLiteral("Outra geração de arquivos está gravando")),
            qPrintable(f.dialogs.texts().first()));
        QCOMPARE(entries(dir), during);
        QVERIFY(f.started.isEmpty());

        endsWithItsOwnFiles(first, dir, 1);
        if (QTest::currentTestFailed())
            return;

        // The folder is free again once the first program is done.
        QVERIFY(f.generate(1, 2));
        QVERIFY(readAll(dir + QStringLiteral("Alfa.xml")).contains("<Codigo>A2</Codigo>"));
    }

    // Whatever is deleted from a folder under a run (a cleanup of hidden files, another
    // user), a second program into it is refused and the first writes its files whole. On a
    // file system without locks the hold is a marker: deleted under the run, the folder may be
    // taken by the next program, and the first then stops at its next file, told, never
    // successful and without touching the other's files.
    void holdOnTheFolderSurvivesItsFilesBeingDeleted_data() { foldersWithAndWithoutLocks(); }
    void holdOnTheFolderSurvivesItsFilesBeingDeleted()
    {
        QFETCH(int, mode);
        ServerFixture f(*m_server);
        QVERIFY(f.ok());
        const QString& dir = f.dir;
        Child first(shell::programFolder(), f.output, 1, 1, 50, mode);
        QVERIFY2(first.waitForPause(), qPrintable(first.output() + first.errors()));
        if (mode == WithoutLocks) {
            // While the marker is there, the refusal names it.
            testsupport::withoutFileLocks();
            QVERIFY(!f.generate(1, 2));
            QCOMPARE(f.dialogs.texts(),
                QStringList { QStringLiteral("Outra geração de arquivos está gravando na pasta:\r") + dir
                    + QStringLiteral(
                        "\rAguarde o término dessa geração e gere novamente.\rA pasta está reservada "
                        "pelo arquivo \"")
                    + dir
                    + QStringLiteral(".colvane.lock\". Se nenhuma geração estiver em andamento, exclua esse "
                                     "arquivo e gere novamente.") });
            f.dialogs.clear();
        }
        // Every hidden file of the folder but the run's write in progress.
        for (const QString& name : entries(dir)) {
            if (name.startsWith(QLatin1Char('.')) && !name.startsWith(QStringLiteral(".Longo.xml.")))
                QVERIFY(QFile::remove(dir + name));
        }
        if (mode == Plain) {
            QVERIFY(!f.generate(1, 2));
            QCOMPARE(f.dialogs.texts().size(), 1);
            QVERIFY2(f.dialogs.texts().first().startsWith(
                         QStringLiteral("Outra geração de arquivos está gravando na pasta:\r") + dir),
                qPrintable(f.dialogs.texts().first()));
            endsWithItsOwnFiles(first, dir, 1);
            return;
        }
        QVERIFY(f.generate(1, 2));
        QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });
        endsInterrupted(first, QStringLiteral("deixou de estar reservada para esta geração"));
        // The folder holds the second program's files, whole.
        holdsTheFilesOf(dir, 2);
    }

    // A program of one user killed in mid-file, then a run of another user into the same
    // folder: nothing the killed program left (its hidden file, its marker where the file
    // system keeps no locks, the folder it made) blocks or misleads the other, whose run
    // writes every file.
    void killedRunOfAnotherUserNeverBlocks_data()
    {
        foldersWithAndWithoutLocks();
        // Its files, hidden ones included, readable by its own user alone.
        QTest::newRow("folder lock, private files") << int(PrivateFiles);
        QTest::newRow("without locks, private files") << int(WithoutLocks | PrivateFiles);
    }
    void killedRunOfAnotherUserNeverBlocks()
    {
        QFETCH(int, mode);
        if (::geteuid() != 0)
            QSKIP("a program of another user needs root to be started (CI runs the tests as root)");
        ServerFixture f(*m_server);
        QVERIFY(f.ok());
        // A folder every user of the office writes into, and a program folder likewise.
        shareWithEveryUser(f.output, 0777);
        const QString& dir = f.dir;
        {
            Child victim(shell::programFolder(), f.output, 1, 1, 1500, mode);
            QVERIFY2(victim.waitForPause(), qPrintable(victim.output() + victim.errors()));
            victim.kill();
        }
        QVERIFY(entries(dir).contains(QStringLiteral("Alfa.xml")));
        if (mode & WithoutLocks)
            QVERIFY(entries(dir).contains(platform::FolderLock::markerName()));

        if (!runsAsAnotherUser(f.output, mode & WithoutLocks))
            QSKIP("no program of another user can be started here");
        holdsTheFilesOf(dir, 2);
    }

    // The run's folder renamed, or deleted, under a paused run; then a second program runs
    // into the same chosen folder. The second makes the folder anew and writes its own files
    // there, none of the first's; the renamed folder holds the first's files, whole, and the
    // first tells where they went; the first whose folder was deleted stops, told.
    void runFolderRenamedOrDeletedUnderARun_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("renamed") << false;
        QTest::newRow("deleted") << true;
    }
    void runFolderRenamedOrDeletedUnderARun()
    {
        QFETCH(bool, deleted);
        ServerFixture f(*m_server);
        QVERIFY(f.ok());
        const QString& dir = f.dir;
        const QString renamed = f.folder(QStringLiteral("remessa-de-janeiro"));
        Child first(shell::programFolder(), f.output, 1, 1, 50);
        QVERIFY2(first.waitForPause(), qPrintable(first.output() + first.errors()));
        if (deleted)
            QVERIFY(QDir(dir).removeRecursively());
        else
            QVERIFY(QDir().rename(dir, renamed));

        QVERIFY(f.generate(1, 2));
        QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });
        holdsTheFilesOf(dir, 2);

        if (deleted) {
            endsInterrupted(first,
                QStringLiteral(
                    "ERRO A pasta onde os arquivos estão sendo gerados foi excluída durante a geração:"));
        } else {
            endsWithItsOwnFiles(first, renamed, 1);
            QVERIFY2(
                first.output().contains(
                    QStringLiteral("BOX A pasta da geração foi renomeada ou movida enquanto "
                                   "os arquivos eram gerados:|")
                    + dir + QStringLiteral("|Os arquivos desta geração estão em:|") + renamed.chopped(1)),
                qPrintable(first.output()));
        }
        holdsTheFilesOf(dir, 2);
    }

    // The hold's marker removed while a program writes its last file (a folder that takes no
    // lock of its own, on a file system without locks or one that locks files alone), and a
    // second program takes the folder: the first never tells success, and the folder holds
    // the second's files, whole.
    void markerRemovedInTheLastFileIsNeverSuccess_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("without locks") << int(WithoutLocks);
        QTest::newRow("files locked, folders not") << int(WithoutFolderLocks);
    }
    void markerRemovedInTheLastFileIsNeverSuccess()
    {
        QFETCH(int, mode);
        ServerFixture f(*m_server);
        QVERIFY(f.ok());
        const QString& dir = f.dir;
        Child first(shell::programFolder(), f.output, 1, 1, 1, mode | PauseInLastFile);
        QVERIFY2(first.waitForPause(), qPrintable(first.output() + first.errors()));
        QVERIFY(QFile::remove(dir + platform::FolderLock::markerName()));
        takeLocksAsIn(mode);
        QVERIFY(f.generate(1, 2));
        QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });

        endsInterrupted(first, QStringLiteral("deixou de estar reservada para esta geração"));
        holdsTheFilesOf(dir, 2);
    }

    // A program killed while it removes the earlier remittance of its folder; the next run
    // into another folder of the same chosen folder settles it: files only set aside take
    // their names back, all of them; once their removal had begun, all of them go.
    void killedRemovalOfAnEarlierRemittance_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("back");
        QTest::newRow("while setting aside") << int(PauseInSetAside) << true;
        QTest::newRow("while removing") << int(PauseInRemoval) << false;
    }
    void killedRemovalOfAnEarlierRemittance()
    {
        QFETCH(int, mode);
        QFETCH(bool, back);
        ServerFixture f(*m_server);
        QVERIFY(f.ok());
        const QString& dir = f.dir;
        QVERIFY(f.generate(1, 1));
        {
            Child killed(shell::programFolder(), f.output, 1, 2, 2, mode);
            QVERIFY2(killed.waitForPause(), qPrintable(killed.output() + killed.errors()));
            killed.kill();
        }
        QVERIFY(!entries(dir).filter(QRegularExpression(QStringLiteral("\\.old$"))).isEmpty());

        QVERIFY(f.generate(2, 1));
        if (back)
            holdsTheFilesOf(dir, 1);
        else
            QCOMPARE(entries(dir), QStringList());
    }

    // A chosen folder with the sticky bit, on a file system without locks: a killed program's
    // marker there cannot be removed by another user, whose run takes it over in place and
    // leaves it saying that the folder is free.
    void markerOfAKilledRunInAStickyFolder()
    {
        if (::geteuid() != 0)
            QSKIP("a program of another user needs root to be started (CI runs the tests as root)");
        ServerFixture f(*m_server);
        QVERIFY(f.ok());
        shareWithEveryUser(f.output, 01777);
        const QString& dir = f.dir;
        {
            Child victim(shell::programFolder(), f.output, 1, 1, 0, WithoutLocks | PauseAtFirstWrite);
            QVERIFY2(victim.waitForPause(), qPrintable(victim.output() + victim.errors()));
            victim.kill();
        }
        QVERIFY(entries(dir).contains(platform::FolderLock::markerName()));

        if (!runsAsAnotherUser(f.output, WithoutLocks))
            QSKIP("no program of another user can be started here");
        QCOMPARE(readAll(dir + platform::FolderLock::markerName()), QByteArray("colvane\nfree\n"));
        const QStringList court = entries(dir).filter(QRegularExpression(QStringLiteral("^[^.]")));
        QCOMPARE(court, (QStringList { "Alfa.xml", "Longo.xml", "Omega.xml" }));
        QVERIFY(readAll(dir + QStringLiteral("Alfa.xml")).contains("<Codigo>A2</Codigo>"));
    }

    // A chosen folder another user may write into but not list: the run is held by a marker,
    // finds the earlier files by their names, and writes every file.
    void folderOneMayWriteIntoButNotList()
    {
        if (::geteuid() != 0)
            QSKIP("a program of another user needs root to be started (CI runs the tests as root)");
        ServerFixture f(*m_server);
        QVERIFY(f.ok());
        QVERIFY(f.generate(1, 1));
        const QString& dir = f.dir;
        shareWithEveryUser(f.output, 0333);
        QVERIFY(::chmod(QFile::encodeName(dir).constData(), 0333) == 0);
        for (const QString& name : entries(dir))
            QVERIFY(::chmod(QFile::encodeName(dir + name).constData(), 0666) == 0);

        if (!runsAsAnotherUser(f.output, Plain))
            QSKIP("no program of another user can be started here");
        holdsTheFilesOf(dir, 2);
    }

    // A program killed in mid-file leaves its hidden file; the next run, of another
    // reference and so of another folder, removes it, while a folder another program still
    // writes into keeps its own.
    void killedProgramsLeftoverIsRemovedByTheNextRun()
    {
        ServerFixture f(*m_server);
        QVERIFY(f.ok());
        const QString killed = f.folder(QStringLiteral("BIM012014"));
        const QString held = f.folder(QStringLiteral("BIM032014"));
        const QRegularExpression hidden(QStringLiteral("^\\.Longo\\.xml\\.[0-9]+\\.tmp$"));
        const auto leftovers = [&](const QString& dir) { return entries(dir).filter(hidden); };
        {
            Child victim(shell::programFolder(), f.output, 1, 1, 1500);
            QVERIFY2(victim.waitForPause(), qPrintable(victim.output() + victim.errors()));
            QCOMPARE(leftovers(killed).size(), 1);
            victim.kill();
        }
        QVERIFY(entries(killed).contains(QStringLiteral("Alfa.xml")));
        QCOMPARE(leftovers(killed).size(), 1);

        Child writing(shell::programFolder(), f.output, 3, 1, 1500);
        QVERIFY2(writing.waitForPause(), qPrintable(writing.output() + writing.errors()));
        QCOMPARE(leftovers(held).size(), 1);

        QVERIFY(f.generate(2, 1));
        QCOMPARE(leftovers(killed), QStringList());
        QCOMPARE(entries(killed), QStringList { "Alfa.xml" });
        QCOMPARE(leftovers(held).size(), 1); // a live run's file is never touched
        QCOMPARE(entries(f.folder(QStringLiteral("BIM022014"))),
            (QStringList { "Alfa.xml", "Longo.xml", "Omega.xml" }));

        writing.resume();
        QVERIFY2(writing.finish(), qPrintable(writing.output() + writing.errors()));
        QCOMPARE(entries(held), (QStringList { "Alfa.xml", "Longo.xml", "Omega.xml" }));

        // A leftover in the run's own folder goes with the run's start too.
        {
            QFile leftover(killed + QStringLiteral(".Longo.xml.4711.tmp"));
            QVERIFY(leftover.open(QIODevice::WriteOnly));
        }
        QVERIFY(f.generate(1, 1));
        QCOMPARE(entries(killed), (QStringList { "Alfa.xml", "Longo.xml", "Omega.xml" }));
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return childRun(argc, argv);
    testsupport::prepareEnvironment();
    platform::Application app(argc, argv);
    testsupport::installHaltRecorder();
    TstOutages test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_outages.moc"
