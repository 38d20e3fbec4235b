#pragma once

#include "CourtFileTable.h"
#include "DataModule.h"
#include "DateEditor.h"
#include "FindingsLog.h"
#include "Gerador.h"
#include "LayoutModule.h"
#include "ModuleLocale.h"
#include "Run.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <memory>

// Closes the findings report's preview as soon as it shows, and counts the previews.
struct PreviewCloser {
    PreviewCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
                if (preview && preview->isVisible()) {
                    ++shown;
                    preview->reject();
                }
            }
        });
        timer.start(10);
    }
    QTimer timer;
    int shown = 0;
};

// Reading and comparing written files, and the demo installation, for the court-file suites.
namespace courtfiles
{

// The file's bytes, or a marker naming the file when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing " + path.toUtf8() + ">";
    return f.readAll();
}

// Today's date as the files write it; hand-written expected files write "{HOJE}" for it.
inline QString today()
{
    return platform::ModuleLocale::dateToText(QDate::currentDate());
}

// A record of a written court file: each element's text by its name.
using FileRecord = QMap<QString, QString>;

// The records `element` of a written court file, in order; none when it cannot be read.
inline QVector<FileRecord> readRecords(const QString& path, const QString& element)
{
    QVector<FileRecord> records;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return records;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != element)
            continue;
        FileRecord record;
        while (xml.readNextStartElement())
            record.insert(xml.name().toString(), xml.readElementText());
        records.append(record);
    }
    return records;
}

// The records whose element `key` holds `value`.
inline QVector<FileRecord> recordsWith(
    const QVector<FileRecord>& records, const QString& key, const QString& value)
{
    QVector<FileRecord> found;
    for (const FileRecord& record : records) {
        if (record.value(key) == value)
            found.append(record);
    }
    return found;
}

// The written bytes of a file against the expected ones, both shown when they differ.
inline void compareBytes(const QString& name, const QByteArray& actual, const QByteArray& expected)
{
    QVERIFY2(actual == expected,
        qPrintable(name + "\n--- written:\n" + QString::fromLatin1(actual) + "\n--- expected:\n"
            + QString::fromLatin1(expected)));
}

// The written file `name` of `folder` byte for byte against its hand-written copy
// "expected/<expectedCase>/<name>", today's date standing for "{HOJE}".
inline void compareFile(const QString& folder, const QString& expectedCase, const QString& name)
{
    const QString source = QFINDTESTDATA("expected/" + expectedCase + "/" + name);
    QVERIFY2(!source.isEmpty(), qPrintable(expectedCase + "/" + name));
    QByteArray expected = readFile(source);
    expected.replace("{HOJE}", today().toLatin1());
    compareBytes(name, readFile(folder + name), expected);
}

// The files written in `folder` are exactly `names`, each as compareFile() wants it.
inline void compareFiles(const QString& folder, const QString& expectedCase, const QStringList& names)
{
    QStringList expectedNames = names;
    expectedNames.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expectedNames);
    for (const QString& name : names) {
        compareFile(folder, expectedCase, name);
        if (QTest::currentTestFailed())
            return;
    }
}

// The demo installation written into `folder` by the demo program, its program folder
// made current.
inline void installDemo(const QString& folder)
{
    QString program = qEnvironmentVariable("COLVANE_DEMO_PROGRAM");
    if (program.isEmpty())
        program = QCoreApplication::applicationDirPath() + "/../bin/colvane-demo";
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, { folder });
    QVERIFY2(p.waitForFinished(120000), qPrintable(program + ": " + p.errorString()));
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().constData());
    shell::setProgramFolder(folder + "/bin/");
}

} // namespace courtfiles

// The generator on the current program folder: the data module, scripted boxes, the
// findings report's previews closed and counted, the layout data module, the court files
// under test and an output folder. Court-file suites run a generator::Run on it without the
// window; the window's own tests open the generator window on it.
struct GeneratorScope {
    GeneratorScope() = default;
    GeneratorScope(const GeneratorScope&) = delete;
    GeneratorScope& operator=(const GeneratorScope&) = delete;
    ~GeneratorScope()
    {
        delete window.data();
        run.reset();
        shell::setPreviewLog({});
        generator::setRunTable(nullptr);
        generator::ACP = nullptr;
    }

    // The generator as the court-file suites run it: the data module connected, the
    // court's layouts declared, the findings report counted, the output folder chosen.
    void startCourtFiles()
    {
        shell::DM->Conexao.open();
        declareLayouts();
        shell::GeracaoCancelada = false;
        countPreviews();
        setOutput();
    }

    // A layout data module of the court's layouts, made the current one.
    void declareLayouts()
    {
        acp = std::make_unique<generator::TACP>();
        generator::ACP = acp.get();
    }

    // Only the court files whose step is one of `names` run, in the court's order; gives
    // how many there are.
    int onlyFiles(const QStringList& names)
    {
        generator::setRunTable(nullptr);
        steps.clear();
        for (const generator::CourtFileRow& row : generator::courtFileTable()) {
            if (names.contains(row.step))
                steps << row;
        }
        generator::setRunTable(&steps);
        return int(steps.size());
    }

    // The findings report is counted instead of put on the screen.
    void countPreviews()
    {
        shell::setPreviewLog([this](const auto&, QWidget*) { ++previews.shown; });
    }

    // The folder runs write into (the scope's own folder if empty).
    void setOutput(const QString& folder = QString())
    {
        output = QDir(folder.isEmpty() ? outDir.path() : folder).absolutePath() + QLatin1Char('/');
    }

    // The reference code of a position in the window's list ("07" at 8, after the separator).
    static QString referenceCode(int position)
    {
        return position == 8 ? QStringLiteral("07")
                             : QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
    }

    // What the window chooses for a reference (list position) and an entity (code): the
    // database's year and the output folder; the period's dates only where given.
    generator::RunChoice choice(
        int reference, int entity, const QDate& start = {}, const QDate& end = {}) const
    {
        generator::RunChoice c;
        c.Bim = referenceCode(reference);
        c.Ano = generator::anoDoExercicio();
        c.Entidade = entity;
        c.inicio = start;
        c.fim = end;
        c.pasta = output;
        return c;
    }

    // Runs the reference (list position) for the entity (code) the way the generate button
    // does once its checks passed, without the window; the boxes of earlier runs are
    // forgotten. False when a pre-check stopped the run; a run-ending error is raised.
    bool generate(int reference, int entity, const QDate& start = {}, const QDate& end = {})
    {
        startRun(choice(reference, entity, start, end));
        return run->execute();
    }

    // The contract-obligations file of the reference's semester, written straight into the
    // output folder as its own button writes it.
    void generateOwnButton(int reference, int entity)
    {
        startRun(choice(reference, entity));
        run->executeOwnButton(QStringLiteral("RelExigibilidades"));
    }

    // The subfolder of a reference in the output folder ("ORC_INICIAL", "BIM012014").
    QString folder(const QString& sub) const { return output + sub + "/"; }

    // Each finding of the log as "ARQUIVO|TIPOERRO|PROBLEMA|CORRECAO".
    static QStringList findings()
    {
        QStringList out;
        platform::ClientDataSet& log = shell::DM->CdsLog;
        if (!log.active())
            return out;
        for (log.first(); !log.eof(); log.next()) {
            out << QStringList { log.fieldByName("ARQUIVO").asString(),
                log.fieldByName("TIPOERRO").asString(), log.fieldByName("PROBLEMA").asString(),
                log.fieldByName("CORRECAO").asString() }
                       .join('|');
        }
        return out;
    }

    // Caption, status, file type and record count of each file the last run closed, as
    // its list row shows them.
    QStringList listRows() const
    {
        QStringList out;
        if (!run)
            return out;
        for (const generator::FileOutcome& o : run->outcomes())
            out << QStringList { o.caption, o.status, o.type, o.records }.join('|');
        return out;
    }

    // ---- the generator window, for the tests of the window itself

    // A new generator window, shown, writing into `folder` (the output folder if empty).
    void openWindow(const QString& folder = QString())
    {
        delete window.data();
        window = new generator::TFrmGerador;
        window->show();
        setOutput(folder);
        window->EdtLocal->setText(output);
    }

    // Chooses the reference by list position and the entity by code in the window.
    void choose(int reference, int entity = 1)
    {
        window->CbRef->setCurrentIndex(reference);
        for (int i = 0; i < window->CbEnt->count(); ++i) {
            if (window->CbEnt->itemText(i).left(5).toInt() == entity)
                window->CbEnt->setCurrentIndex(i);
        }
    }
    // Presses the window's generate button.
    void pressGenerate() { QTest::mouseClick(window->RzBitBtn1, Qt::LeftButton); }

    testsupport::DataModuleScope dm;
    ScriptedDialogs dialogs;
    PreviewCloser previews;
    std::unique_ptr<generator::TACP> acp;
    QVector<generator::CourtFileRow> steps;
    QPointer<generator::TFrmGerador> window;
    // The last run of generate() or generateOwnButton().
    std::unique_ptr<generator::Run> run;
    // The captions of the files that run started, in order (a file that ended the run
    // started without being closed).
    QStringList started;
    QTemporaryDir outDir;
    QString output;

private:
    void startRun(const generator::RunChoice& c)
    {
        dialogs.clear();
        shell::GeracaoCancelada = false;
        started.clear();
        run = std::make_unique<generator::Run>(c);
        QObject::connect(run.get(), &generator::Run::fileStarted,
            [this](const QString& caption, const QString&) { started << caption; });
    }
};

namespace courtfiles
{

// The generator on the demo year installed into "demo" of `dir`, as the demo suites start
// it once for all their tests: the data module connected, the court's layouts declared and
// the findings report counted. Null when the installation failed.
inline std::unique_ptr<GeneratorScope> startOnDemo(const QTemporaryDir& dir)
{
    installDemo(dir.filePath("demo"));
    if (QTest::currentTestFailed())
        return nullptr;
    auto g = std::make_unique<GeneratorScope>();
    g->startCourtFiles();
    return g;
}

// Ends a demo suite: its generator closed and the program folder forgotten.
inline void stopDemo(std::unique_ptr<GeneratorScope>& g)
{
    g.reset();
    shell::setProgramFolder(QString());
}

} // namespace courtfiles

// The record layout of the court files that exist only in the tests (TestSteps.h).
inline generator::Layout testLayout()
{
    using generator::Format;
    return { QStringLiteral("Teste"),
        { generator::text("CodUndGestora", 14, Format::I), generator::text("CodigoUA", 4, Format::S),
            generator::integer("Bimestre", Format::I, 1), generator::text("Exercicio", 4, Format::S),
            generator::text("Codigo", 10, Format::S) } };
}

// The fresh suite of a fixture, made before the generator and removed after it.
struct SuiteHolder {
    SuiteHolder(int year, bool eventsDatabase)
        : suite(year, true, eventsDatabase)
    {
    }
    testsupport::TempSuite suite;
};

// A fresh suite for one test with the generator on it, as the court-file suites run it. By
// default the year database has three entities (the own entity 1 with court code 12,
// entity 2 with code 7, entity 3 without code) and the layout data module has the test
// layout "Teste" as well; a suite may give its own rows instead.
struct GeneratorFixture : SuiteHolder, GeneratorScope {
    explicit GeneratorFixture(int year = 2014)
        : SuiteHolder(year, true)
    {
        if (!suite.isValid())
            return;
        suite.sql(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL "
            "DE "
            "TESTE', '12.345.678/0001-95', 8, 12);"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (2, 'CAMARA MUNICIPAL DE "
            "TESTE', "
            "'23.456.789/0001-05', 1, 7);"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (3, 'FUNDO MUNICIPAL DE "
            "SAUDE', "
            "'34.567.890/0001-44', 2, NULL);"
            "INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA, CGC) VALUES ('MUNICIPIO DE TESTE', %1, 1, "
            "'12.345.678/0001-95');")
                      .arg(year));
        startCourtFiles();
        acp->declare(testLayout());
    }

    // A court-file suite: the year database holds `rows` (its entities among them), the
    // events database only with `eventsDatabase`.
    explicit GeneratorFixture(const QString& rows, bool eventsDatabase = true, int year = 2014)
        : SuiteHolder(year, eventsDatabase)
    {
        if (!suite.isValid())
            return;
        suite.sql(rows);
        startCourtFiles();
    }

    bool ok() const { return suite.isValid(); }
};

// The generator window's own tests: the default fixture with the window open on it, the
// findings report's preview shown and closed.
struct WindowFixture : GeneratorFixture {
    explicit WindowFixture(int year = 2014)
        : GeneratorFixture(year)
    {
        if (!ok())
            return;
        shell::setPreviewLog({});
        openWindow();
    }
};
