#include "Application.h"
#include "DateEditor.h"
#include "Dialogs.h"
#include "DiskCalls.h"
#include "Errors.h"
#include "FieldFormatter.h"
#include "Funcoes.h"
#include "GeneratorFixture.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "OpenFolder.h"
#include "ResultStream.h"
#include "Settings.h"
#include "TestSteps.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <new>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using generator::RunsIn;
using generator::TFrmGerador;
using teststeps::Row;

namespace
{

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(int& paints)
        : m_paints(paints)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    int& m_paints;
};

using courtfiles::readFile;

QString iniValue(const GeneratorFixture& f, const QString& key)
{
    return platform::IniFile(f.suite.tree().yearDir() + QStringLiteral("TCEALPARAM.INI"))
        .readString(QStringLiteral("PCETO"), key);
}

QStringList rowTexts(QTreeWidgetItem* item)
{
    QStringList texts;
    for (int c = 0; c < 6; ++c)
        texts << item->text(c);
    return texts;
}

bool controlsEnabled(const TFrmGerador& w)
{
    return w.CbRef->isEnabled() && w.CbEnt->isEnabled() && w.EdtLocal->isEnabled() && w.sb->isEnabled()
        && w.RzBitBtn1->isEnabled();
}

// Records what reaches the application exception handler.
struct HandlerRecorder {
    HandlerRecorder()
    {
        platform::setExceptionHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const platform::AppError& error) {
                messages << error.message();
            } catch (const std::exception& error) {
                messages << QString::fromUtf8(error.what());
            }
        });
    }
    ~HandlerRecorder() { platform::setExceptionHandler({}); }
    QStringList messages;
};

// Three files whose second one's statement fails: "Alfa.xml", "Quebra.xml", "Gama.xml".
QVector<generator::CourtFileRow> stepsBrokenInTheMiddle()
{
    return {
        teststeps::step(QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "" } })),
        teststeps::step(
            QStringLiteral("Quebra.xml"), RunsIn::Every, QStringLiteral("SELECT X FROM NAO_EXISTE")),
        teststeps::step(QStringLiteral("Gama.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "G1", "" } })),
    };
}

// Two one-record files of every run, for the folder checks.
QVector<generator::CourtFileRow> alfaAndGama()
{
    return {
        teststeps::step(QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "" } })),
        teststeps::step(QStringLiteral("Gama.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "G1", "" } })),
    };
}

// Protects a file against any change, or lifts the protection (as root, where the file
// system can); true when done.
bool setImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// What an earlier run's findings file holds, which a run stopped by its folder never touches.
const QByteArray kOlderFindings = "achados da geração anterior";

// Leaves an earlier run's findings file at `log`; true when it was written whole.
bool leaveOlderFindings(const QString& log)
{
    QFile older(log);
    return older.open(QIODevice::WriteOnly) && older.write(kOlderFindings) == kOlderFindings.size();
}

} // namespace

class TstGenerator : public QObject
{
    Q_OBJECT
private slots:
    void init() { shell::GeracaoCancelada = false; }

    void windowShowsReferencesEntitiesAndSettings();
    void referenceChangesTheDatePanelAndTheContractButton();
    void folderButtonAppendsTheSeparator();
    void folderChooserGivesTheFolderPickedInItsList();
    void typedPeriodDateIsTheOneUsed_data();
    void typedPeriodDateIsTheOneUsed();
    void validations_data();
    void validations();
    void listsShowTheFocusTheProgramGivesThem();
    void period_data();
    void period();
    void courtOrderSetsTheOverallTotal_data();
    void courtOrderSetsTheOverallTotal();
    void runWritesFilesRowsAndSizes();
    void rowStates_data();
    void rowStates();
    void emptyFileShowsNoRecordsAndZeroPercent_data();
    void emptyFileShowsNoRecordsAndZeroPercent();
    void impeditiveSticksForTheRun();
    void writeFailureIsNeverShownAsGenerated();
    void failedRenameIsNeverShownAsGenerated();
    void failureOfOneFilesWritingLeavesItOut_data();
    void failureOfOneFilesWritingLeavesItOut();
    void longFileOnAFullDiskIsLeftOut();
    void cancelInTheMiddleOfALongFileLeavesNothing();
    void errorInAStepEndsTheRunWithoutSuccess();
    void lostConnectionMidRunLeavesNoFileOfTheEarlierRun();
    void entityZeroKeepsEveryEntity();
    void cancelStopsTheStepAndTheRun();
    void cancelEnablesTheWindowBeforeItsBox();
    void resultFindsTheWindowUsable_data();
    void resultFindsTheWindowUsable();
    void windowStaysResponsiveAndRefusesToCloseDuringARun();
    void namesFromAReusedBufferFindTheirOwnColumnAndField();
    void aStreamedRowGivesItsOwnValuesAndNothingPastTheLast();
    void typedValuesFormatAsTheirText_data();
    void typedValuesFormatAsTheirText();
    void recordTextsAreWhatTheLayoutDatasetHolds();
    void integerFieldsOfARecordHoldTheirBits_data();
    void integerFieldsOfARecordHoldTheirBits();
    void codigoUA_data();
    void codigoUA();
    void courtCodesAreReadAgainEachRun();
    void findingsFileFollowsTheRun();
    void findingsFileThatCannotBeSavedIsToldAfterTheResult();
    void earlierRunsFilesAreGoneBeforeTheFirstFile();
    void longFolderTakesEveryFile();
    void longRunFolderCancelledMidwayHoldsOnlyItsOwnFiles_data();
    void longRunFolderCancelledMidwayHoldsOnlyItsOwnFiles();
    void chosenFolderAtTheLongestPaths_data();
    void chosenFolderAtTheLongestPaths();
    void markerThatCannotBeWrittenIsNamedWithItsCause();
    void folderThatRefusesFilesStopsWithOneMessage_data();
    void folderThatRefusesFilesStopsWithOneMessage();
    void earlierFileThatCannotBeRemovedStopsTheRun_data();
    void earlierFileThatCannotBeRemovedStopsTheRun();
    void errorsBeforeTheFilesLeaveTheWindowUsable_data();
    void errorsBeforeTheFilesLeaveTheWindowUsable();
    void contractButtonWritesIntoTheChosenFolder();
    void designModeKeepsADevelopmentCopy();
    void cancelWhileIdleClosesTheWindow();
    void cancelWithADateThatNamesNoDayClosesTheWindow();
    void mainWindowCannotReplaceTheWindowDuringARun();
    void sharedNumbers();
    void handlersRunInsideTheGuard();
};

void TstGenerator::windowShowsReferencesEntitiesAndSettings()
{
    // Settings of an earlier run: the folder and the list position of entity 2.
    WindowFixture f;
    QVERIFY(f.ok());
    delete f.window.data();
    platform::IniFile ini(f.suite.tree().yearDir() + QStringLiteral("TCEALPARAM.INI"));
    ini.writeString(QStringLiteral("PCETO"), QStringLiteral("CAMINHO"), QStringLiteral("/tmp/saida/"));
    ini.writeString(QStringLiteral("PCETO"), QStringLiteral("UNIDADE"), QStringLiteral("0"));
    f.window = new TFrmGerador;
    f.window->show();

    TFrmGerador& w = *f.window;
    QCOMPARE(w.windowTitle(), QStringLiteral("RAR-IZ (") + shell::VersaoExe() + QStringLiteral(")"));
    QCOMPARE(w.CbRef->count(), 9);
    QCOMPARE(w.CbRef->currentIndex(), -1);
    QCOMPARE(w.CbRef->itemText(0), QStringLiteral("00 - ORÇAMENTO"));
    QCOMPARE(w.CbRef->itemText(6), QStringLiteral("06 - BIMESTRE"));
    QCOMPARE(w.CbRef->itemText(7), QString(35, QLatin1Char('.')));
    QCOMPARE(w.CbRef->itemText(8), QStringLiteral("07 - PRESTAÇÃO DE CONTAS"));
    // Entities in the order of their names.
    QCOMPARE(w.CbEnt->count(), 3);
    QCOMPARE(w.CbEnt->itemText(0), QStringLiteral("00002 - CAMARA MUNICIPAL DE TESTE"));
    QCOMPARE(w.CbEnt->itemText(1), QStringLiteral("00003 - FUNDO MUNICIPAL DE SAUDE"));
    QCOMPARE(w.CbEnt->itemText(2), QStringLiteral("00001 - PREFEITURA MUNICIPAL DE TESTE"));
    // The stored position wins over the own entity.
    QCOMPARE(w.CbEnt->currentIndex(), 0);
    QCOMPARE(w.EdtLocal->text(), QStringLiteral("/tmp/saida/"));
    QVERIFY(w.pnlData->isHidden());
    QCOMPARE(w.CbEnt->width(), 625);

    // Without stored settings the own entity is chosen; a position beyond the list chooses none.
    delete f.window.data();
    QFile::remove(ini.path());
    f.window = new TFrmGerador;
    f.window->show();
    QCOMPARE(f.window->CbEnt->currentIndex(), 2);
    QCOMPARE(f.window->EdtLocal->text(), QString());
    delete f.window.data();
    platform::IniFile(ini.path())
        .writeString(QStringLiteral("PCETO"), QStringLiteral("UNIDADE"), QStringLiteral("7"));
    f.window = new TFrmGerador;
    f.window->show();
    QCOMPARE(f.window->CbEnt->currentIndex(), -1);
}

void TstGenerator::referenceChangesTheDatePanelAndTheContractButton()
{
    WindowFixture f;
    QVERIFY(f.ok());
    TFrmGerador& w = *f.window;
    for (int position = 0; position < 9; ++position) {
        w.CbRef->setCurrentIndex(position);
        QCOMPARE(w.pnlData->isVisible(), position == 8);
        QCOMPARE(w.CbEnt->width(), position == 8 ? 417 : 625);
        QCOMPARE(w.BtnExigibilidade->isEnabled(), position == 3 || position == 6);
    }
}

void TstGenerator::folderButtonAppendsTheSeparator()
{
    WindowFixture f;
    QVERIFY(f.ok());
    f.dialogs.answerFolder(QStringLiteral("/dados/remessa"));
    QTest::mouseClick(f.window->sb, Qt::LeftButton);
    QCOMPARE(f.dialogs.folderTitles, QStringList { QStringLiteral("Selecione onde o Arquivo será Gerado") });
    QCOMPARE(f.window->EdtLocal->text(), QStringLiteral("/dados/remessa/"));
    // A cancelled dialog leaves the folder as it was.
    QTest::mouseClick(f.window->sb, Qt::LeftButton);
    QCOMPARE(f.window->EdtLocal->text(), QStringLiteral("/dados/remessa/"));
}

// The real chooser of the folder button gives the folder the user picks in its list, not the
// folder whose contents it shows.
void TstGenerator::folderChooserGivesTheFolderPickedInItsList()
{
    WindowFixture f;
    QVERIFY(f.ok());
    QVERIFY(QDir(f.output).mkdir(QStringLiteral("REMESSA")));
    platform::QtDialogs chooser;
    platform::setDialogs(&chooser);
    const auto scripted = qScopeGuard([&] { platform::setDialogs(&f.dialogs); });
    QString shown, picked;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = dialog->directory().absolutePath();
        // The list shows the folder's subfolders once it has read them.
        QAbstractItemView* list = nullptr;
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
            if (view->isVisible() && (view->objectName() == "treeView" || view->objectName() == "listView"))
                list = view;
        }
        QModelIndex row;
        QDeadlineTimer deadline(5000);
        while (list && !row.isValid() && !deadline.hasExpired()) {
            QTest::qWait(20);
            const QModelIndex root = list->rootIndex();
            for (int r = 0; r < list->model()->rowCount(root); ++r) {
                if (list->model()->index(r, 0, root).data().toString() == QStringLiteral("REMESSA"))
                    row = list->model()->index(r, 0, root);
            }
        }
        if (row.isValid()) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            picked = buttons->button(QDialogButtonBox::Open)->text();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
        }
        if (dialog->isVisible())
            dialog->reject();
    });
    QTest::mouseClick(f.window->sb, Qt::LeftButton);
    QCOMPARE(shown + QLatin1Char('/'), f.output);
    QVERIFY2(!picked.isEmpty(), "the subfolder was listed and picked");
    QCOMPARE(f.window->EdtLocal->text(), f.output + QStringLiteral("REMESSA/"));
}

// A period date typed over an earlier one is the one the run uses, whether "&Gerar Arquivos"
// is clicked in the active window or in one another window has put behind; an impossible date
// is told, and nothing runs.
void TstGenerator::typedPeriodDateIsTheOneUsed_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("behind");
    QTest::addColumn<QDate>("fim"); // null: told, nothing ran
    QTest::newRow("day and month, behind") << "3006" << true << QDate(2014, 6, 30);
    QTest::newRow("whole, behind") << "15062014" << true << QDate(2014, 6, 15);
    QTest::newRow("impossible, behind") << "31062014" << true << QDate();
    QTest::newRow("day and month, active") << "3006" << false << QDate(2014, 6, 30);
    QTest::newRow("impossible, active") << "31062014" << false << QDate();
}

void TstGenerator::typedPeriodDateIsTheOneUsed()
{
    QFETCH(QString, keys);
    QFETCH(bool, behind);
    QFETCH(QDate, fim);
    WindowFixture f;
    QVERIFY(f.ok());
    f.onlyFiles({ QStringLiteral("InfoRemessa") });
    TFrmGerador& g = *f.window;
    f.choose(8);
    g.EvDataIni->setValue(QDate(2014, 1, 1));
    g.EvDataFim->setValue(QDate(2014, 3, 1));
    QVERIFY(QTest::qWaitForWindowActive(&g));
    // The user clicks into the end date and types over it.
    QTest::mouseClick(g.EvDataFim->findChild<QLineEdit*>(), Qt::LeftButton);
    QVERIFY(g.EvDataFim->hasFocus());
    for (const QChar c : keys)
        QTest::keyClick(g.EvDataFim, c.toLatin1());
    QWidget other;
    if (behind) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    f.pressGenerate();

    const QString infoRemessa = f.folder(QStringLiteral("BIM072014")) + QStringLiteral("InfoRemessa.xml");
    if (!fim.isValid()) {
        QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Data inválida, favor redigitá-la.") });
        QVERIFY(!g.run());
        QVERIFY(!QFileInfo::exists(f.folder(QStringLiteral("BIM072014"))));
        QCOMPARE(g.focusWidget(), g.EvDataFim);
        QCOMPARE(g.EvDataFim->value(), QDate(2014, 3, 1));
        return;
    }
    QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });
    QCOMPARE(g.run()->period().dtfim, fim);
    const QVector<courtfiles::FileRecord> records = courtfiles::readRecords(infoRemessa, "InfoRemessa");
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].value(QStringLiteral("DataInicio")), QStringLiteral("01/01/2014"));
    QCOMPARE(records[0].value(QStringLiteral("DataFim")), fim.toString(QStringLiteral("dd/MM/yyyy")));
}

void TstGenerator::validations_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("folder"); // "ok" the fixture's folder, "missing" one that does not exist
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");

    const int warning = int(platform::MsgIcon::Warning);
    const int error = int(platform::MsgIcon::Error);
    const QString stop = QStringLiteral("Geração Interrompida!!!");
    const QDate d1(2014, 3, 15), d2(2014, 6, 30);
    QTest::newRow("no reference") << -1 << d1 << d2 << "ok"
                                  << "Selecione o Bimestre de Referência!"
                                  << "Atenção" << warning;
    QTest::newRow("separator") << 7 << d1 << d2 << "ok"
                               << "Selecione uma Referência Válida para Geração dos Arquivos!" << stop
                               << error;
    QTest::newRow("no start") << 8 << QDate() << d2 << "ok"
                              << "É necessário informar uma data Inicial!" << stop << error;
    QTest::newRow("no end") << 8 << d1 << QDate() << "ok"
                            << "É necessário informar uma data Final!" << stop << error;
    QTest::newRow("start of another year") << 8 << QDate(2013, 12, 31) << d2 << "ok"
                                           << "Data Inicial fora do Exercício Corrente!" << stop << error;
    QTest::newRow("end of another year") << 8 << d1 << QDate(2015, 1, 1) << "ok"
                                         << "Data Final fora do Exercício Corrente!" << stop << error;
    QTest::newRow("start after end") << 8 << d2 << d1 << "ok"
                                     << "Data Inicial não pode ser maior que a Data Final!" << stop << error;
    QTest::newRow("no folder") << 1 << d1 << d2 << "  "
                               << "Local onde o Arquivo será gerado deve ser informado!"
                               << "Atenção" << warning;
    QTest::newRow("missing folder") << 1 << d1 << d2 << "missing"
                                    << "Local onde o Arquivo será gerado Inexistente!"
                                    << "Atenção" << warning;
}

void TstGenerator::validations()
{
    QFETCH(int, reference);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, folder);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(int, icon);

    WindowFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps { teststeps::step(
        QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "" } })) };
    generator::setRunTable(&steps);
    f.choose(reference);
    // Dates left alone stay as the window opened them: empty.
    if (start.isValid())
        f.window->EvDataIni->setValue(start);
    if (end.isValid())
        f.window->EvDataFim->setValue(end);
    if (folder == QLatin1String("missing"))
        f.window->EdtLocal->setText(f.output + QStringLiteral("nao-existe/"));
    else if (folder != QLatin1String("ok"))
        f.window->EdtLocal->setText(folder);
    f.pressGenerate();

    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, text);
    QCOMPARE(f.dialogs.shown[0].caption, caption);
    QCOMPARE(int(f.dialogs.shown[0].icon), icon);
    QCOMPARE(f.dialogs.folderTitles.size(), folder == QLatin1String("missing") ? 1 : 0);
    // Nothing of the run happened.
    QVERIFY(controlsEnabled(*f.window));
    QCOMPARE(f.window->lstArqs->topLevelItemCount(), 0);
    QVERIFY(!QFile::exists(f.suite.tree().yearDir() + QStringLiteral("TCEALPARAM.INI")));
    QCOMPARE(QDir(f.output).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The reference list that the window points the user at, without a reference chosen,
// shows that it has the focus; so does the entity list. (The style draws a list's focus only
// once the keyboard has moved the focus in the window.)
void TstGenerator::listsShowTheFocusTheProgramGivesThem()
{
    WindowFixture f;
    QVERIFY(f.ok());
    TFrmGerador& g = *f.window;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    g.EdtLocal->setFocus(Qt::OtherFocusReason);
    const QImage reference = g.CbRef->grab().toImage();
    const QImage entity = g.CbEnt->grab().toImage();

    f.pressGenerate();
    QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Selecione o Bimestre de Referência!") });
    QVERIFY(g.CbRef->hasFocus());
    QVERIFY(g.CbRef->grab().toImage() != reference);
    QVERIFY(!g.window()->testAttribute(Qt::WA_KeyboardFocusChange));

    g.CbEnt->setFocus(Qt::MouseFocusReason);
    QVERIFY(g.CbEnt->grab().toImage() != entity);
    QVERIFY(g.CbRef->grab().toImage() == reference);
}

void TstGenerator::period_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("reference");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("expected"); // Mes1, Mes2, dtini, dtfim, subfolder

    QTest::newRow("01 leap") << 2016 << 1 << QDate() << QDate()
                             << QStringList { "01", "02", "01.01.2016", "29.02.2016", "BIM012016" };
    QTest::newRow("01 common") << 2014 << 1 << QDate() << QDate()
                               << QStringList { "01", "02", "01.01.2014", "28.02.2014", "BIM012014" };
    QTest::newRow("01 century") << 2100 << 1 << QDate() << QDate()
                                << QStringList { "01", "02", "01.01.2100", "28.02.2100", "BIM012100" };
    QTest::newRow("02") << 2014 << 2 << QDate() << QDate()
                        << QStringList { "03", "04", "01.03.2014", "30.04.2014", "BIM022014" };
    QTest::newRow("03") << 2014 << 3 << QDate() << QDate()
                        << QStringList { "05", "06", "01.05.2014", "30.06.2014", "BIM032014" };
    QTest::newRow("04") << 2014 << 4 << QDate() << QDate()
                        << QStringList { "07", "08", "01.07.2014", "31.08.2014", "BIM042014" };
    QTest::newRow("05") << 2014 << 5 << QDate() << QDate()
                        << QStringList { "09", "10", "01.09.2014", "31.10.2014", "BIM052014" };
    QTest::newRow("06") << 2014 << 6 << QDate() << QDate()
                        << QStringList { "11", "12", "01.11.2014", "31.12.2014", "BIM062014" };
    QTest::newRow("07 equal dates") << 2014 << 8 << QDate(2014, 3, 15) << QDate(2014, 3, 15)
                                    << QStringList { "03", "03", "15.03.2014", "15.03.2014", "BIM072014" };
    QTest::newRow("07") << 2014 << 8 << QDate(2014, 2, 15) << QDate(2014, 10, 31)
                        << QStringList { "02", "10", "15.02.2014", "31.10.2014", "BIM072014" };
    QTest::newRow("00") << 2014 << 0 << QDate() << QDate() << QStringList { "", "", "", "", "ORC_INICIAL" };
}

void TstGenerator::period()
{
    QFETCH(int, year);
    QFETCH(int, reference);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, expected);

    WindowFixture f(year);
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps;
    generator::setRunTable(&steps);
    f.choose(reference, 2);
    f.window->EvDataIni->setValue(start);
    f.window->EvDataFim->setValue(end);
    // Typed without its closing separator: the subfolder still goes inside the folder.
    const QString typed = f.output.chopped(1);
    f.window->EdtLocal->setText(typed);
    f.pressGenerate();

    QVERIFY(f.window->run());
    const generator::Run& w = *f.window->run();
    const generator::RunPeriod& p = w.period();
    const QString dateForm = QStringLiteral("dd.MM.yyyy");
    QCOMPARE(QStringList({ p.Mes1, p.Mes2, p.dtini.toString(dateForm), p.dtfim.toString(dateForm) }),
        expected.mid(0, 4));
    QCOMPARE(p.Bim, f.window->CbRef->currentText().left(2));
    QCOMPARE(p.Ano, QString::number(year));
    QCOMPARE(p.Entidade, 2);
    QCOMPARE(w.folder(), f.output + expected[4] + QLatin1Char('/'));
    QVERIFY(QFileInfo(f.output + expected[4]).isDir());
    QCOMPARE(
        w.fileType(), reference == 0 ? QStringLiteral("Orçamento") : p.Bim + QStringLiteral("º Bimestre"));
    // The setting keeps the folder as typed; "Unidade" is the list position.
    QCOMPARE(iniValue(f, QStringLiteral("CAMINHO")), typed);
    QCOMPARE(iniValue(f, QStringLiteral("UNIDADE")), QStringLiteral("0"));
    QCOMPARE(generator::CodOrgaoPadrao, QStringLiteral("99"));
    QCOMPARE(generator::CodUndOrcamentariaPadrao, QStringLiteral("9999"));
    QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("OK"));
    QCOMPARE(f.dialogs.shown[0].icon, platform::MsgIcon::Information);
}

void TstGenerator::courtOrderSetsTheOverallTotal_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("total");
    QTest::newRow("budget") << 0 << 16;
    QTest::newRow("bimester") << 3 << 35;
    QTest::newRow("accounts") << 8 << 35;
}

void TstGenerator::courtOrderSetsTheOverallTotal()
{
    QFETCH(int, reference);
    QFETCH(int, total);
    QCOMPARE(generator::filesInRun(reference == 0 ? QStringLiteral("00") : QStringLiteral("03")), total);
    WindowFixture f;
    QVERIFY(f.ok());
    f.choose(reference);
    f.window->EvDataIni->setValue(QDate(2014, 1, 1));
    f.window->EvDataFim->setValue(QDate(2014, 1, 31));
    f.pressGenerate();
    QCOMPARE(f.window->p3->maximum(), total);
    // The court's order holds every file by name, the header last and the contract file apart.
    const auto& order = generator::courtFileTable();
    QCOMPARE(order.size(), 41);
    QCOMPARE(order.first().caption, QStringLiteral("Orgao.XML"));
    QCOMPARE(order.first().fileName, QStringLiteral("Orgao.xml"));
    QCOMPARE(order[38].caption, QStringLiteral("DeclaracaoPublicacaoRREO.XML"));
    QCOMPARE(order[39].step, QStringLiteral("InfoRemessa"));
    QCOMPARE(order[40].runs, RunsIn::OwnButton);
}

void TstGenerator::runWritesFilesRowsAndSizes()
{
    WindowFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps {
        teststeps::step(QStringLiteral("Beta.xml"), RunsIn::Period,
            teststeps::rowsQuery({ { 1, "B1", "" }, { 2, "B2", "" }, { 1, "B3", "" } })),
        teststeps::step(QStringLiteral("Alfa.xml"), RunsIn::Every,
            teststeps::rowsQuery({ { 2, "X9", "" }, { 1, "A1", "" }, { 3, "Y7", "" } })),
        teststeps::step(
            QStringLiteral("Orcamento.xml"), RunsIn::Budget, teststeps::rowsQuery({ { 1, "O1", "" } })),
        teststeps::step(
            QStringLiteral("Fim.xml"), RunsIn::Last, teststeps::rowsQuery({ { 1, "F1", "" } }), false),
    };
    generator::setRunTable(&steps);
    f.choose(1, 1);
    f.pressGenerate();

    QTreeWidget* list = f.window->lstArqs;
    QCOMPARE(list->topLevelItemCount(), 3);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString dir = f.output + QStringLiteral("BIM012014/");
    // Relational files first, then the period files, the last one at the end.
    const QStringList names { "Alfa.xml", "Beta.xml", "Fim.xml" };
    const QStringList types { "Relacional", "01º Bimestre", "01º Bimestre" };
    const QStringList counts { "1", "2", "1" };
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        const qint64 bytes = QFileInfo(dir + names[i]).size();
        QVERIFY2(bytes > 0, qPrintable(names[i]));
        const QString size
            = QString::number(bytes / 1024.0, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','))
            + QStringLiteral(" Kb");
        QCOMPARE(rowTexts(item),
            QStringList({ names[i], "Arquivo Gerado com Sucesso", types[i], counts[i], today, size }));
        QCOMPARE(item->data(0, TFrmGerador::StateImageRole).toInt(), int(generator::Run::ImgSucesso));
        QVERIFY(!item->icon(0).isNull());
        // The row's bar is hidden once the file is closed, uncovering the state.
        QProgressBar* bar = list->itemWidget(item, 1)->findChild<QProgressBar*>();
        QVERIFY(bar && bar->isHidden());
        QCOMPARE(bar->value(), counts[i].toInt());
    }
    QVERIFY(!QFile::exists(dir + QStringLiteral("Orcamento.xml")));
    // Only steps of the run count; every one advanced the overall bar.
    QCOMPARE(f.window->p3->maximum(), 3);
    QCOMPARE(f.window->p3->value(), 3);
    QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });

    // The chosen entity's rows only, with the record header of the court.
    const QByteArray expected
        = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n"
          "<Beta>\r\n<CodUndGestora>12345678000195</CodUndGestora>\r\n<CodigoUA>1200</CodigoUA>\r\n"
          "<Bimestre>1</Bimestre>\r\n<Exercicio>2014</Exercicio>\r\n<Codigo>B1</Codigo>\r\n"
          "</Beta>\r\n"
          "<Beta>\r\n<CodUndGestora>12345678000195</CodUndGestora>\r\n<CodigoUA>1200</CodigoUA>\r\n"
          "<Bimestre>1</Bimestre>\r\n<Exercicio>2014</Exercicio>\r\n<Codigo>B3</Codigo>\r\n"
          "</Beta>\r\n</Sicap>\r\n";
    QCOMPARE(readFile(dir + QStringLiteral("Beta.xml")), expected);
    // A file whose query is not filtered writes every entity's rows: here the one row.
    QVERIFY(readFile(dir + QStringLiteral("Fim.xml")).contains("<Codigo>F1</Codigo>"));

    // A second run over a file already in the folder replaces it.
    f.dialogs.clear();
    f.pressGenerate();
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(readFile(dir + QStringLiteral("Beta.xml")), expected);
}

void TstGenerator::rowStates_data()
{
    QTest::addColumn<QString>("findings"); // of the file's one record
    QTest::addColumn<int>("image");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("resultBox");

    QTest::newRow("none") << "" << int(generator::Run::ImgSucesso) << "Arquivo Gerado com Sucesso"
                          << "Arquivos gerados com sucesso!";
    QTest::newRow("indicative") << "I" << int(generator::Run::ImgIndicativo)
                                << "Arquivo com Erros Indicativos"
                                << "Arquivos gerados com erros Indicativos!";
    QTest::newRow("impeditive") << "E" << int(generator::Run::ImgImpeditivo)
                                << "Arquivo com Erros Impeditivos"
                                << "Arquivos gerados com erros Impeditivos!";
    // Whatever the order of its findings, a blocked file shows it is blocked.
    QTest::newRow("impeditive then indicative")
        << "EI" << int(generator::Run::ImgImpeditivo) << "Arquivo com Erros Impeditivos"
        << "Arquivos gerados com erros Impeditivos!";
    QTest::newRow("indicative then impeditive")
        << "IE" << int(generator::Run::ImgImpeditivo) << "Arquivo com Erros Impeditivos"
        << "Arquivos gerados com erros Impeditivos!";
}

void TstGenerator::rowStates()
{
    QFETCH(QString, findings);
    QFETCH(int, image);
    QFETCH(QString, status);
    QFETCH(QString, resultBox);

    WindowFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps { teststeps::step(
        QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", findings } })) };
    generator::setRunTable(&steps);
    f.choose(0);
    f.pressGenerate();

    QTreeWidgetItem* item = f.window->lstArqs->topLevelItem(0);
    QCOMPARE(item->text(1), status);
    QCOMPARE(item->data(0, TFrmGerador::StateImageRole).toInt(), image);
    QCOMPARE(f.dialogs.texts(), QStringList { resultBox });
    // The findings report follows the result box when there were findings.
    QCOMPARE(f.previews.shown, findings.isEmpty() ? 0 : 1);
    QCOMPARE(f.window->run()->findings().ErroGeral, !findings.isEmpty());
    QCOMPARE(f.window->run()->findings().ErroTipoGeral,
        findings.contains(QLatin1Char('E')) ? QStringLiteral("E") : findings);
    // Every finding is in the log, in order, under the file's name.
    platform::ClientDataSet& log = shell::DM->CdsLog;
    QCOMPARE(log.active() ? log.recordCount() : 0, int(findings.size()));
    int i = 0;
    for (log.active() ? log.first() : void(); log.active() && !log.eof(); log.next(), ++i) {
        QCOMPARE(log.fieldByName(QStringLiteral("ARQUIVO")).asString(), QStringLiteral("Alfa.xml"));
        QCOMPARE(log.fieldByName(QStringLiteral("TIPOERRO")).asString(),
            findings[i] == QLatin1Char('I') ? QStringLiteral("Indicativo") : QStringLiteral("Impeditivo"));
        QCOMPARE(log.fieldByName(QStringLiteral("PROBLEMA")).asString(), QStringLiteral("Problema em A1"));
        QCOMPARE(log.fieldByName(QStringLiteral("CORRECAO")).asString(), QStringLiteral("Corrija A1"));
    }
}

void TstGenerator::emptyFileShowsNoRecordsAndZeroPercent_data()
{
    QTest::addColumn<QString>("finding");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("image");
    QTest::addColumn<QString>("result");
    QTest::newRow("no finding") << QString() << QStringLiteral("Arquivo sem Registros")
                                << int(generator::Run::ImgSemRegistros)
                                << QStringLiteral("Arquivos gerados com sucesso!");
    QTest::newRow("indicative finding")
        << QStringLiteral("I") << QStringLiteral("Arquivo sem Registros")
        << int(generator::Run::ImgSemRegistros) << QStringLiteral("Arquivos gerados com erros Indicativos!");
    // An impeditive finding is never hidden behind "no records".
    QTest::newRow("impeditive finding")
        << QStringLiteral("E") << QStringLiteral("Arquivo com Erros Impeditivos")
        << int(generator::Run::ImgImpeditivo) << QStringLiteral("Arquivos gerados com erros Impeditivos!");
}

void TstGenerator::emptyFileShowsNoRecordsAndZeroPercent()
{
    QFETCH(QString, finding);
    QFETCH(QString, status);
    QFETCH(int, image);
    QFETCH(QString, result);
    WindowFixture f;
    QVERIFY(f.ok());
    const generator::CourtFileRow empty = teststeps::producing(
        QStringLiteral("Vazio.xml"), RunsIn::Every, [finding](generator::Run& run, generator::Records&) {
            run.forEachRow({ teststeps::rowsQuery({}) }, generator::EntityFilter::ChosenEntity,
                [](const generator::Row&) {});
            if (!finding.isEmpty())
                run.LOG(finding, QStringLiteral("Sem dados"), QStringLiteral("Informe os dados"));
            return true;
        });
    QVector<generator::CourtFileRow> steps { empty };
    generator::setRunTable(&steps);
    f.choose(0);
    f.pressGenerate();

    QTreeWidgetItem* item = f.window->lstArqs->topLevelItem(0);
    QCOMPARE(item->text(1), status);
    QCOMPARE(item->text(3), QStringLiteral("0"));
    QCOMPARE(item->data(0, TFrmGerador::StateImageRole).toInt(), image);
    QVERIFY(f.window->pb);
    QCOMPARE(f.window->pb->value(), 0);
    QVERIFY(f.window->pb->maximum() > 0); // never the busy animation
    QCOMPARE(readFile(f.output + QStringLiteral("ORC_INICIAL/Vazio.xml")),
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n</Sicap>\r\n"));
    QCOMPARE(f.dialogs.texts().last(), result);
}

void TstGenerator::impeditiveSticksForTheRun()
{
    WindowFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps {
        teststeps::step(
            QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "E" } })),
        teststeps::step(
            QStringLiteral("Beta.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "B1", "I" } })),
    };
    generator::setRunTable(&steps);
    f.choose(0);
    f.pressGenerate();
    QCOMPARE(f.window->lstArqs->topLevelItem(0)->text(1), QStringLiteral("Arquivo com Erros Impeditivos"));
    QCOMPARE(f.window->lstArqs->topLevelItem(1)->text(1), QStringLiteral("Arquivo com Erros Indicativos"));
    QCOMPARE(f.window->run()->findings().ErroTipoGeral, QStringLiteral("E"));
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("Arquivos gerados com erros Impeditivos!"));
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Erro"));
    QCOMPARE(f.dialogs.shown[0].icon, platform::MsgIcon::Error);

    // A run with indicative findings only warns.
    steps.removeFirst();
    f.dialogs.clear();
    f.pressGenerate();
    QCOMPARE(f.window->run()->findings().ErroTipoGeral, QStringLiteral("I"));
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("Arquivos gerados com erros Indicativos!"));
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Atenção"));
    QCOMPARE(f.dialogs.shown[0].icon, platform::MsgIcon::Warning);
    QCOMPARE(shell::DM->CdsLog.recordCount(), 1);
}

void TstGenerator::writeFailureIsNeverShownAsGenerated()
{
    WindowFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps {
        teststeps::step(QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "" } })),
        teststeps::step(QStringLiteral("Beta.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "B1", "" } })),
    };
    generator::setRunTable(&steps);
    // A folder in the way of the file: it can be neither removed nor written over.
    QVERIFY(QDir().mkpath(f.output + QStringLiteral("ORC_INICIAL/Alfa.xml/dentro")));
    f.choose(0);
    f.pressGenerate();

    QTreeWidgetItem* failed = f.window->lstArqs->topLevelItem(0);
    QCOMPARE(failed->text(1), QStringLiteral("Erro ao Gravar o Arquivo"));
    QCOMPARE(failed->data(0, TFrmGerador::StateImageRole).toInt(), int(generator::Run::ImgImpeditivo));
    QCOMPARE(failed->text(5), QString()); // no invented size
    // The run goes on with the next file.
    QCOMPARE(f.window->lstArqs->topLevelItem(1)->text(1), QStringLiteral("Arquivo Gerado com Sucesso"));
    platform::ClientDataSet& log = shell::DM->CdsLog;
    QVERIFY(log.active());
    QVERIFY(log.locate(QStringLiteral("ARQUIVO"), { QStringLiteral("Alfa.xml") }));
    QCOMPARE(log.fieldByName(QStringLiteral("TIPOERRO")).asString(), QStringLiteral("Impeditivo"));
    QVERIFY(
        log.fieldByName(QStringLiteral("PROBLEMA")).asString().startsWith(QStringLiteral("Erro ao Gravar")));
    // The writer's own box, then the run's result reports errors.
    QVERIFY(f.dialogs.texts().size() >= 2);
    QCOMPARE(f.dialogs.texts().last(), QStringLiteral("Arquivos gerados com erros Impeditivos!"));
    QVERIFY(!f.dialogs.texts().contains(QStringLiteral("Arquivos gerados com sucesso!")));
}

void TstGenerator::failedRenameIsNeverShownAsGenerated()
{
    WindowFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps { teststeps::step(
        QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "" } })) };
    generator::setRunTable(&steps);
    // Every record reaches the disk; only the final rename onto the court file's name fails.
    platform::DiskCalls calls;
    calls.rename = [](int folder, const char* from, const char* to) {
        if (QFileInfo(QFile::decodeName(to)).fileName() == QLatin1String("Alfa.xml")) {
            errno = EACCES;
            return -1;
        }
        return ::renameat(folder, from, folder, to);
    };
    platform::setDiskCalls(calls);
    f.choose(0);
    f.pressGenerate();
    platform::setDiskCalls({});

    QTreeWidgetItem* failed = f.window->lstArqs->topLevelItem(0);
    QCOMPARE(failed->text(1), QStringLiteral("Erro ao Gravar o Arquivo"));
    QCOMPARE(failed->data(0, TFrmGerador::StateImageRole).toInt(), int(generator::Run::ImgImpeditivo));
    QCOMPARE(QDir(f.output + QStringLiteral("ORC_INICIAL")).entryList(QDir::Files), QStringList());
    QCOMPARE(f.window->run()->outcomes().size(), 1);
    QCOMPARE(f.window->run()->outcomes()[0].status, QStringLiteral("Erro ao Gravar o Arquivo"));
    QVERIFY(!f.dialogs.texts().contains(QStringLiteral("Arquivos gerados com sucesso!")));
    QCOMPARE(f.dialogs.texts().last(), QStringLiteral("Arquivos gerados com erros Impeditivos!"));
}

void TstGenerator::failureOfOneFilesWritingLeavesItOut_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("cause"); // empty: the failure ends the run
    // 8,000 records are written by the writer's own thread, a megabyte at a time: the first
    // write fails in the middle of the file while the run still makes its records. Five
    // records are written at the file's end, on the run's thread.
    for (int records : { 8000, 5 }) {
        const QByteArray size = records > 5 ? "long file: " : "short file: ";
        QTest::newRow(size + "the device refuses a write")
            << records << "errno" << QString::fromUtf8("erro de leitura ou gravação no dispositivo");
        QTest::newRow(size + "no memory")
            << records << "bad_alloc" << QString::fromUtf8("não há memória suficiente");
        QTest::newRow(size + "no thread")
            << records << "system_error" << QString::fromUtf8("não há recursos do sistema suficientes");
        QTest::newRow(size + "a failure without text")
            << records << "empty" << QString::fromUtf8("erro não identificado (sem descrição).");
        QTest::newRow(size + "the program ends") << records << "halt" << QString();
        QTest::newRow(size + "a silent abort") << records << "silent" << QString();
    }
}

// Whatever fails while one file is written (the disk, memory, a thread) leaves that file out:
// the writer's box names the cause, the file's row and a finding say it was not written, no
// file of its name (not even a hidden one) stays, and the run goes on with the next file. The
// end of the program and a silent abort are no failure of the file: they pass on as before.
void TstGenerator::failureOfOneFilesWritingLeavesItOut()
{
    QFETCH(int, records);
    QFETCH(QString, failure);
    QFETCH(QString, cause);
    GeneratorFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps {
        teststeps::step(QStringLiteral("Longo.xml"), RunsIn::Every, teststeps::manyRowsQuery(records)),
        teststeps::step(QStringLiteral("Gama.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "G1", "" } })),
    };
    generator::setRunTable(&steps);
    const QString dir = f.output + QStringLiteral("ORC_INICIAL/");
    // An earlier run's file of the same name goes too.
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(leaveOlderFindings(dir + QStringLiteral("Longo.xml")));
    // The first write to the disk fails, or throws what the row says; the later ones pass.
    int writes = 0;
    platform::DiskCalls calls;
    calls.write = [&writes, failure](int fd, const char* data, unsigned long size) -> long {
        if (++writes == 1) {
            if (failure == QLatin1String("bad_alloc"))
                throw std::bad_alloc();
            if (failure == QLatin1String("system_error"))
                throw std::system_error(EAGAIN, std::generic_category());
            if (failure == QLatin1String("empty"))
                throw platform::AppError(QString());
            if (failure == QLatin1String("halt"))
                throw platform::ProgramHalted();
            if (failure == QLatin1String("silent"))
                throw platform::SilentAbort();
            errno = EIO;
            return -1;
        }
        return ::write(fd, data, size);
    };
    platform::setDiskCalls(calls);
    auto restore = qScopeGuard([] { platform::setDiskCalls({}); });

    bool halted = false;
    bool aborted = false;
    try {
        QVERIFY(f.generate(0, 1));
    } catch (const platform::ProgramHalted&) {
        halted = true;
    } catch (const platform::SilentAbort&) {
        aborted = true;
    }
    restore.dismiss();
    platform::setDiskCalls({});
    QVERIFY(writes >= 1);
    QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    left.removeAll(QStringLiteral(".colvane.lock"));

    if (cause.isEmpty()) {
        QCOMPARE(halted, failure == QLatin1String("halt"));
        QCOMPARE(aborted, failure == QLatin1String("silent"));
        QCOMPARE(f.started, QStringList { QStringLiteral("Longo.xml") });
        QCOMPARE(left, QStringList());
        for (const QString& text : f.dialogs.texts())
            QVERIFY2(!text.startsWith(QStringLiteral("Arquivos gerados"))
                    && !text.startsWith(QStringLiteral("Ocorreu um erro ao gerar")),
                qPrintable(text));
        return;
    }
    QCOMPARE(f.dialogs.texts(),
        (QStringList { QStringLiteral("Ocorreu um erro ao gerar o arquivo XML para Longo!\rErro: ")
                + (failure == QLatin1String("errno")
                        ? QStringLiteral("Não foi possível gravar o arquivo \"%1\": ").arg(dir + "Longo.xml")
                        : QString())
                + cause + QStringLiteral("\rArquivo será ignorado!"),
            QStringLiteral("Arquivos gerados com erros Impeditivos!") }));
    QCOMPARE(f.listRows(),
        (QStringList { QStringLiteral("Longo.xml|Erro ao Gravar o Arquivo|Relacional|%1").arg(records),
            QStringLiteral("Gama.xml|Arquivo Gerado com Sucesso|Relacional|1") }));
    QCOMPARE(GeneratorScope::findings().size(), 1);
    QVERIFY(GeneratorScope::findings().first().startsWith(
        QStringLiteral("Longo.xml|Impeditivo|Erro ao Gravar o Arquivo Longo.xml!|")));
    QCOMPARE(left, QStringList { QStringLiteral("Gama.xml") });
    QVERIFY(readFile(dir + QStringLiteral("Gama.xml")).contains("<Codigo>G1</Codigo>"));
}

// A real disk that fills while the writer's thread writes a long file: that file is left out
// and told, nothing of it stays, and the next file, which fits, is written.
void TstGenerator::longFileOnAFullDiskIsLeftOut()
{
    testsupport::SmallDisk disk(256 * 1024);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.whyNot()));
    GeneratorFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps {
        teststeps::step(QStringLiteral("Longo.xml"), RunsIn::Every, teststeps::manyRowsQuery(8000)),
        teststeps::step(QStringLiteral("Gama.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "G1", "" } })),
    };
    generator::setRunTable(&steps);
    f.setOutput(disk.path());
    QVERIFY(f.generate(0, 1));
    QCOMPARE(f.dialogs.texts().size(), 2);
    QVERIFY2(f.dialogs.texts().first().startsWith(
                 QStringLiteral("Ocorreu um erro ao gerar o arquivo XML para Longo!\rErro: "))
            && f.dialogs.texts().first().contains(QString::fromUtf8("não há espaço suficiente no disco")),
        qPrintable(f.dialogs.texts().first()));
    QCOMPARE(f.listRows(),
        (QStringList { QStringLiteral("Longo.xml|Erro ao Gravar o Arquivo|Relacional|8000"),
            QStringLiteral("Gama.xml|Arquivo Gerado com Sucesso|Relacional|1") }));
    QStringList left
        = QDir(disk.path() + QStringLiteral("ORC_INICIAL")).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral(".colvane.lock"));
    QCOMPARE(left, QStringList { QStringLiteral("Gama.xml") });
}

// "Cancela&r" while the writer's own thread writes a long file: the file is dropped whole (no
// part of it, no hidden file) and no later file starts.
void TstGenerator::cancelInTheMiddleOfALongFileLeavesNothing()
{
    GeneratorFixture f;
    QVERIFY(f.ok());
    int lastRecord = 0;
    auto hook = [&lastRecord](generator::Run&, int record) {
        lastRecord = record;
        if (record == 7000)
            shell::GeracaoCancelada = true;
    };
    QVector<generator::CourtFileRow> steps {
        teststeps::step(
            QStringLiteral("Longo.xml"), RunsIn::Every, teststeps::manyRowsQuery(8000), true, hook),
        teststeps::step(QStringLiteral("Gama.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "G1", "" } })),
    };
    generator::setRunTable(&steps);
    QVERIFY(f.generate(0, 1));
    QCOMPARE(lastRecord, 7000);
    QCOMPARE(f.started, QStringList { QStringLiteral("Longo.xml") });
    QCOMPARE(f.dialogs.texts(), QStringList());
    QStringList left = QDir(f.output + QStringLiteral("ORC_INICIAL")).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral(".colvane.lock"));
    QCOMPARE(left, QStringList());
}

void TstGenerator::errorInAStepEndsTheRunWithoutSuccess()
{
    WindowFixture f;
    QVERIFY(f.ok());
    HandlerRecorder handler;
    QVector<generator::CourtFileRow> steps = stepsBrokenInTheMiddle();
    generator::setRunTable(&steps);
    QFile::remove(shell::programFolder() + QStringLiteral("LOG_RARIZ.XML"));
    f.choose(0);
    f.pressGenerate();

    QVERIFY(controlsEnabled(*f.window));
    QVERIFY(!f.window->active());
    // No result box: the user is told that the run was interrupted and its files are not
    // whole, and the application's exception handler reports the database error (it may
    // have replaced the recorder when the settings were read).
    for (const QString& text : f.dialogs.texts())
        QVERIFY2(!text.startsWith(QStringLiteral("Arquivos gerados")), qPrintable(text));
    QCOMPARE(handler.messages.size() + f.dialogs.shown.size(), 2);
    QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Geração Interrompida!!!"));
    QVERIFY(f.dialogs.texts().first().startsWith(QStringLiteral("A geração dos arquivos foi interrompida")));
    QVERIFY((handler.messages + f.dialogs.texts()).last().contains(QStringLiteral("NAO_EXISTE")));
    QCOMPARE(f.window->lstArqs->topLevelItemCount(), 2); // the third step never started
    QCOMPARE(f.window->lstArqs->topLevelItem(1)->text(1), QString());
    QVERIFY(!QFile::exists(f.output + QStringLiteral("ORC_INICIAL/Gama.xml")));

    // The window is usable again.
    steps.remove(1);
    f.dialogs.clear();
    f.pressGenerate();
    QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });
    QCOMPARE(f.window->lstArqs->topLevelItemCount(), 2);
}

void TstGenerator::lostConnectionMidRunLeavesNoFileOfTheEarlierRun()
{
    // The database goes away while the second file is read (its attachment is ended from
    // another connection, as a server restart does). An earlier run's files of the same
    // reference are in the folder.
    WindowFixture f;
    QVERIFY(f.ok());
    HandlerRecorder handler;
    QVector<generator::CourtFileRow> steps {
        teststeps::step(QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "" } })),
        teststeps::producing(QStringLiteral("Perde.xml"), RunsIn::Every,
            [](generator::Run& run, generator::Records&) {
                testsupport::killAttachment(shell::DM->Conexao);
                return run.forEachRow({ QStringLiteral("SELECT 1 AS X FROM RDB$DATABASE") },
                    generator::EntityFilter::AllEntities, [](const generator::Row&) {});
            }),
        teststeps::step(QStringLiteral("Gama.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "G1", "" } })),
    };
    generator::setRunTable(&steps);
    const QString dir = f.output + QStringLiteral("ORC_INICIAL/");
    QVERIFY(QDir().mkpath(dir));
    for (const char* name : { "Perde.xml", "Gama.xml" }) {
        QFile earlier(dir + QLatin1String(name));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("<Sicap>da semana passada</Sicap>");
    }
    f.choose(0);
    f.pressGenerate();

    for (const QString& text : f.dialogs.texts())
        QVERIFY2(!text.startsWith(QStringLiteral("Arquivos gerados")), qPrintable(text));
    QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Geração Interrompida!!!"));
    const QString told = (handler.messages + f.dialogs.texts()).join(QLatin1Char('\n'));
    QVERIFY2(told.contains(QStringLiteral("shutdown"), Qt::CaseInsensitive), qPrintable(told));
    QVERIFY(QFile::exists(dir + QStringLiteral("Alfa.xml")));
    QVERIFY(!QFile::exists(dir + QStringLiteral("Perde.xml")));
    QVERIFY(!QFile::exists(dir + QStringLiteral("Gama.xml")));
    QVERIFY(controlsEnabled(*f.window));
}

void TstGenerator::entityZeroKeepsEveryEntity()
{
    WindowFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps { teststeps::step(QStringLiteral("Alfa.xml"), RunsIn::Every,
        teststeps::rowsQuery({ { 1, "A1", "" }, { 2, "A2", "" }, { 3, "A3", "" } })) };
    generator::setRunTable(&steps);
    f.choose(0);
    f.window->CbEnt->setItemText(f.window->CbEnt->currentIndex(), QStringLiteral("00000 - TODAS"));
    f.pressGenerate();
    QCOMPARE(f.window->run()->period().Entidade, 0);
    QCOMPARE(f.window->lstArqs->topLevelItem(0)->text(3), QStringLiteral("3"));
}

void TstGenerator::cancelStopsTheStepAndTheRun()
{
    WindowFixture f;
    QVERIFY(f.ok());
    bool cancelOnce = true;
    int lastRecord = 0;
    // The user presses "Cancela&r" while the long file is at its tenth record, which takes
    // long enough for the window to serve its messages right after it.
    TFrmGerador& g = *f.window;
    auto hook = [&](generator::Run&, int record) {
        lastRecord = record;
        if (record == 10 && cancelOnce) {
            cancelOnce = false;
            QTimer::singleShot(0, &g, [&g] { QTest::mouseClick(g.RzBitBtn2, Qt::LeftButton); });
            QTest::qSleep(50);
        }
    };
    QVector<generator::CourtFileRow> steps {
        teststeps::step(
            QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "I" } })),
        teststeps::step(
            QStringLiteral("Longo.xml"), RunsIn::Every, teststeps::manyRowsQuery(500), true, hook),
        teststeps::step(
            QStringLiteral("Depois.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "D1", "" } })),
    };
    generator::setRunTable(&steps);
    const QString log = shell::programFolder() + QStringLiteral("LOG_RARIZ.XML");
    QFile::remove(log);
    f.choose(1);
    f.pressGenerate();

    QVERIFY(shell::GeracaoCancelada);
    QCOMPARE(lastRecord, 10); // left after the record in progress
    QCOMPARE(f.dialogs.shown.size(), 1); // the cancel box only: no result box
    QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("Geração dos Arquivos!"));
    QCOMPARE(f.previews.shown, 0);
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Atenção"));
    QCOMPARE(f.dialogs.shown[0].icon, platform::MsgIcon::Information);
    const QString dir = f.output + QStringLiteral("BIM012014/");
    QVERIFY(QFile::exists(dir + QStringLiteral("Alfa.xml")));
    QVERIFY(!QFile::exists(dir + QStringLiteral("Longo.xml")));
    QCOMPARE(f.window->lstArqs->topLevelItemCount(), 2); // no later step started
    QTreeWidgetItem* cancelled = f.window->lstArqs->topLevelItem(1);
    QCOMPARE(cancelled->text(1), QString());
    QVERIFY(f.window->pb);
    QVERIFY(!f.window->pb->isHidden()); // keeps its bar
    QCOMPARE(f.window->pb->value(), 10);
    QVERIFY(!QFile::exists(log));
    QVERIFY(controlsEnabled(*f.window));
    QCOMPARE(f.window->p3->value(), 1);

    // The next run starts normally and writes all its files.
    f.dialogs.clear();
    f.pressGenerate();
    QVERIFY(!shell::GeracaoCancelada);
    QCOMPARE(f.window->lstArqs->topLevelItemCount(), 3);
    QCOMPARE(f.window->lstArqs->topLevelItem(1)->text(3), QStringLiteral("500"));
    QVERIFY(QFile::exists(dir + QStringLiteral("Longo.xml")));
    QVERIFY(QFile::exists(dir + QStringLiteral("Depois.xml")));
    QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com erros Indicativos!") });
}

// Boxes answered at once that note whether the window's controls were enabled while each
// box was up.
struct ControlsAtBoxes : ScriptedDialogs {
    const TFrmGerador* window = nullptr;
    QList<bool> enabled;
    int message(const platform::MessageRequest& request) override
    {
        enabled << controlsEnabled(*window);
        return ScriptedDialogs::message(request);
    }
};

void TstGenerator::cancelEnablesTheWindowBeforeItsBox()
{
    WindowFixture f;
    QVERIFY(f.ok());
    TFrmGerador& g = *f.window;
    // The third record takes long enough for the window to serve the click right after it.
    auto hook = [&g](generator::Run&, int record) {
        if (record == 3) {
            QTimer::singleShot(0, &g, [&g] { QTest::mouseClick(g.RzBitBtn2, Qt::LeftButton); });
            QTest::qSleep(50);
        }
    };
    QVector<generator::CourtFileRow> steps { teststeps::step(
        QStringLiteral("Longo.xml"), RunsIn::Every, teststeps::manyRowsQuery(200), true, hook) };
    generator::setRunTable(&steps);
    f.choose(1);
    {
        ControlsAtBoxes boxes;
        boxes.window = &g;
        f.pressGenerate();
        QCOMPARE(boxes.texts(), QStringList { QStringLiteral("Geração dos Arquivos!") });
        QCOMPARE(boxes.enabled, QList<bool> { true });
    }
    platform::setDialogs(&f.dialogs);
    QVERIFY(shell::GeracaoCancelada);
    QVERIFY(controlsEnabled(g));
}

void TstGenerator::resultFindsTheWindowUsable_data()
{
    QTest::addColumn<QString>("findings"); // of the file's one record
    QTest::addColumn<bool>("broken"); // the file's statement fails
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("reports");
    QTest::newRow("success") << "" << false << "Arquivos gerados com sucesso!" << 0;
    QTest::newRow("indicative") << "I" << false << "Arquivos gerados com erros Indicativos!" << 1;
    QTest::newRow("impeditive") << "E" << false << "Arquivos gerados com erros Impeditivos!" << 1;
    QTest::newRow("ended by an error") << "" << true << "A geração dos arquivos foi interrompida" << 0;
}

// The result box, and the findings report after it, find the window's controls enabled, as
// the box of a cancel does.
void TstGenerator::resultFindsTheWindowUsable()
{
    QFETCH(QString, findings);
    QFETCH(bool, broken);
    QFETCH(QString, box);
    QFETCH(int, reports);
    WindowFixture f;
    QVERIFY(f.ok());
    HandlerRecorder handler;
    TFrmGerador& g = *f.window;
    QVector<generator::CourtFileRow> steps { broken
            ? teststeps::step(
                QStringLiteral("Alfa.xml"), RunsIn::Every, QStringLiteral("SELECT X FROM NAO_EXISTE"))
            : teststeps::step(
                QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", findings } })) };
    generator::setRunTable(&steps);
    QList<bool> atReports;
    shell::setPreviewLog([&](const auto&, QWidget*) { atReports << controlsEnabled(g); });
    f.choose(0);
    {
        ControlsAtBoxes boxes;
        boxes.window = &g;
        f.pressGenerate();
        // A run ended by an error tells the error itself after its box.
        QVERIFY(!boxes.shown.isEmpty());
        QVERIFY2(boxes.texts().first().startsWith(box), qPrintable(boxes.texts().first()));
        QCOMPARE(boxes.enabled, QList<bool>(boxes.shown.size(), true));
    }
    platform::setDialogs(&f.dialogs);
    QCOMPARE(atReports, QList<bool>(reports, true));
    QVERIFY(controlsEnabled(g));
    QVERIFY(!g.active());
}

void TstGenerator::windowStaysResponsiveAndRefusesToCloseDuringARun()
{
    WindowFixture f;
    QVERIFY(f.ok());
    // The window as the main window holds it: an MDI child closed through its frame.
    QMdiArea area;
    QMdiSubWindow* sub = area.addSubWindow(f.window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.show();

    // Each record takes a millisecond or more: the window serves its messages every few
    // hundredths of a second, so a few times in the file but not once a record.
    const int records = 200;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(0);
    int ticksAtFirst = -1, ticksAtLast = -1;
    bool closeRefused = false, secondRunRefused = false;
    TFrmGerador& g = *f.window;
    // The file's bar counts the records; it is painted now and then, not once a record.
    int barPaints = 0;
    PaintCounter counter(barPaints);
    auto hook = [&](generator::Run&, int record) {
        QTest::qSleep(1);
        if (record == 1) {
            ticksAtFirst = ticks;
            g.pb->installEventFilter(&counter);
        }
        if (record == records)
            ticksAtLast = ticks;
        if (record == 5) {
            QVERIFY(g.active());
            QVERIFY(!g.RzBitBtn1->isEnabled());
            closeRefused = !sub->close();
            const int rows = g.lstArqs->topLevelItemCount();
            g.RzBitBtn1Click(); // neither the run button nor the contract button may start anything
            g.BtnExigibilidadeClick();
            secondRunRefused = g.lstArqs->topLevelItemCount() == rows && !shell::GeracaoCancelada;
        }
    };
    QVector<generator::CourtFileRow> steps { teststeps::step(
        QStringLiteral("Longo.xml"), RunsIn::Every, teststeps::manyRowsQuery(records), true, hook) };
    generator::setRunTable(&steps);
    f.choose(3);
    QElapsedTimer clock;
    clock.start();
    f.pressGenerate();
    const qint64 elapsed = clock.elapsed();
    qInfo("%d records in %lld ms, %d timer ticks processed during the loop", records, elapsed,
        ticksAtLast - ticksAtFirst);

    QVERIFY(f.window); // never freed during the run
    QVERIFY(closeRefused);
    QVERIFY(secondRunRefused);
    QVERIFY(ticksAtLast - ticksAtFirst >= records / 25);
    QVERIFY(ticksAtLast - ticksAtFirst <= records / 2);
    QCOMPARE(f.window->pb->value(), records);
    QVERIFY2(barPaints < records / 10, qPrintable(QString::number(barPaints)));
    QCOMPARE(f.window->lstArqs->topLevelItem(0)->text(3), QString::number(records));
    // Once the run is over the window closes again.
    QVERIFY(!f.window->active());
    QVERIFY(sub->close());
    QTRY_VERIFY(!f.window);
}

void TstGenerator::aStreamedRowGivesItsOwnValuesAndNothingPastTheLast()
{
    // Values are made as they are asked for: each row's own, with the column's type and
    // size, as often as asked, and null once the rows are over.
    WindowFixture f;
    QVERIFY(f.ok());
    platform::ResultStream result(shell::DM->Conexao,
        QStringLiteral("SELECT CAST(N AS VARCHAR(3)) AS CODIGO, N * 2 AS DOBRO FROM (SELECT 1 AS N FROM "
                       "RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE) ORDER BY 1"),
        {});
    const int codigo = result.indexOf(QStringLiteral("codigo"));
    const int dobro = result.indexOf(QStringLiteral("DOBRO"));
    QVERIFY(codigo >= 0 && dobro >= 0);
    for (const int n : { 1, 2 }) {
        QVERIFY(result.next());
        QCOMPARE(result.value(codigo).typeId(), QMetaType::QString);
        QCOMPARE(result.value(codigo).toString(), QString::number(n));
        QCOMPARE(result.value(dobro).toLongLong(), 2 * n);
        QCOMPARE(result.value(dobro).toLongLong(), 2 * n);
    }
    QVERIFY(!result.next());
    QVERIFY(result.value(codigo).isNull());
    QVERIFY(result.value(dobro).isNull());
}

void TstGenerator::namesFromAReusedBufferFindTheirOwnColumnAndField()
{
    // Column and field names are found once by their address; a name built in a buffer that
    // then holds another name must still find its own.
    WindowFixture f;
    QVERIFY(f.ok());
    platform::ResultStream result(
        shell::DM->Conexao, QStringLiteral("SELECT 1 AS UM, 2 AS DOIS FROM RDB$DATABASE"), {});
    QVERIFY(result.next());
    const generator::Row row(result);
    char name[8];
    qstrcpy(name, "UM");
    QCOMPARE(row.integer(name), 1);
    qstrcpy(name, "DOIS");
    QCOMPARE(row.integer(name), 2);

    const generator::Layout layout { QStringLiteral("Nomes"),
        { generator::text("Primeiro", 10, generator::Format::S),
            generator::text("Segundo", 10, generator::Format::S) } };
    platform::ClientDataSet dataset(QStringLiteral("Nomes"));
    dataset.addField(QStringLiteral("Primeiro"), platform::FieldKind::String, 10);
    dataset.addField(QStringLiteral("Segundo"), platform::FieldKind::String, 10);
    dataset.createDataSet();
    generator::Records records(layout, &dataset);
    records.add([&](generator::Record& record) {
        qstrcpy(name, "Primeiro");
        record.set(name, QStringLiteral("A"));
        qstrcpy(name, "Segundo");
        record.set(name, QStringLiteral("B"));
        // A name in another case is the layout's field, as the court's layouts are read.
        record.set("segundo", QStringLiteral("C"));
        QVERIFY(!record.has("Terceiro"));
    });
    QCOMPARE(dataset.fieldByName(QStringLiteral("Primeiro")).asString(), QStringLiteral("A"));
    QCOMPARE(dataset.fieldByName(QStringLiteral("Segundo")).asString(), QStringLiteral("C"));
}

void TstGenerator::typedValuesFormatAsTheirText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<QVariant>("value");
    const auto null = [](QMetaType::Type type) { return QVariant(QMetaType(type)); };
    QTest::newRow("S text") << "S" << 10 << QVariant(QStringLiteral("Ação\r\nfeita"));
    QTest::newRow("S cut") << "S" << 3 << QVariant(QStringLiteral("abcdef"));
    QTest::newRow("S null text") << "S" << 5 << null(QMetaType::QString);
    QTest::newRow("I zero") << "I" << 4 << QVariant(qlonglong(0));
    QTest::newRow("I whole") << "I" << 4 << QVariant(qlonglong(42));
    QTest::newRow("I negative int") << "I" << 3 << QVariant(-7);
    QTest::newRow("I longer than the width") << "I" << 2 << QVariant(qlonglong(12345));
    QTest::newRow("I null whole") << "I" << 4 << null(QMetaType::LongLong);
}

void TstGenerator::typedValuesFormatAsTheirText()
{
    // A value the database gave is formatted without its text, to the same bytes.
    QFETCH(QString, kind);
    QFETCH(int, width);
    QFETCH(QVariant, value);
    const generator::Format format = kind == QLatin1String("S") ? generator::Format::S : generator::Format::I;
    const generator::LayoutField field = generator::text("Campo", 20, format, width);
    const QString asText = shell::FormataCampo(kind, generator::valueText(value), width);
    QCOMPARE(generator::formatValue(field, value), asText);
    const QString whole = generator::valueTooLong(field, value, asText);
    QCOMPARE(whole.isEmpty(), !(kind == QLatin1String("I") && width == 2));
}

void TstGenerator::recordTextsAreWhatTheLayoutDatasetHolds()
{
    // The texts written are those the layout's dataset holds: a text cut to its size, an
    // integer field's number without its padding, an unset field empty.
    const generator::Layout layout { QStringLiteral("Textos"),
        { generator::text("Curto", 3, generator::Format::S, 10),
            generator::integer("Nivel", generator::Format::I, 2),
            generator::text("Codigo", 5, generator::Format::I),
            generator::integer("Vazio", generator::Format::I, 2),
            generator::text("Nada", 5, generator::Format::S) } };
    platform::ClientDataSet copy(QStringLiteral("Textos"));
    for (const generator::LayoutField& f : layout.fields)
        copy.addField(f.name, f.kind, f.kind == platform::FieldKind::String ? f.size : 0);
    copy.createDataSet();
    generator::Records records(layout, &copy);
    records.add([](generator::Record& record) {
        record.set("Curto", QStringLiteral("abcdef"));
        record.set("Nivel", qlonglong(1));
        record.set("Codigo", QStringLiteral("42"));
        record.set("Vazio", QString());
    });
    const QStringList expected { QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("00042"),
        QStringLiteral("0"), QString() };
    QCOMPARE(QStringList(records.values().cbegin(), records.values().cend()), expected);
    for (int i = 0; i < layout.fields.size(); ++i)
        QCOMPARE(copy.field(i).asString(), expected[i]);
}

void TstGenerator::integerFieldsOfARecordHoldTheirBits_data()
{
    testsupport::integerEdgeRows();
}

// A court file's integer field holds 32 bits, as the platform's did: a number beyond is a
// conversion error (the file is not written with a wrapped number); a large one holds 64.
void TstGenerator::integerFieldsOfARecordHoldTheirBits()
{
    QFETCH(bool, large);
    QFETCH(QString, text);
    QFETCH(QString, held);
    generator::LayoutField field = generator::integer("Numero", generator::Format::Plain, 20);
    if (large)
        field.kind = platform::FieldKind::LargeInt;
    if (held.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(platform::ConversionError, generator::storedText(field, text));
        return;
    }
    QCOMPARE(generator::storedText(field, text), held);
}

void TstGenerator::codigoUA_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("code");
    QTest::newRow("12") << "1"
                        << "1200";
    QTest::newRow("7") << "2"
                       << "7000";
    QTest::newRow("null") << "3"
                          << "0000";
    QTest::newRow("unknown entity") << "99"
                                    << "0000";
    QTest::newRow("not a code") << ""
                                << "0000";
}

void TstGenerator::codigoUA()
{
    QFETCH(QString, entity);
    QFETCH(QString, code);
    GeneratorFixture f;
    QVERIFY(f.ok());
    generator::Run run(f.choice(0, 1));
    QCOMPARE(run.CodigoUA(entity), code);
}

void TstGenerator::courtCodesAreReadAgainEachRun()
{
    WindowFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps { teststeps::step(
        QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "" } })) };
    generator::setRunTable(&steps);
    f.choose(0);
    f.pressGenerate();
    QVERIFY(
        readFile(f.output + QStringLiteral("ORC_INICIAL/Alfa.xml")).contains("<CodigoUA>1200</CodigoUA>"));
    // The code is corrected in "Unidade Gestora" while the window stays open.
    shell::DM->Conexao.execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 34 WHERE EMPRESA = 1"));
    f.pressGenerate();
    QVERIFY(
        readFile(f.output + QStringLiteral("ORC_INICIAL/Alfa.xml")).contains("<CodigoUA>3400</CodigoUA>"));
}

void TstGenerator::findingsFileFollowsTheRun()
{
    WindowFixture f;
    QVERIFY(f.ok());
    const QString log = shell::programFolder() + QStringLiteral("LOG_RARIZ.XML");
    QVector<generator::CourtFileRow> clean { teststeps::step(
        QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "" } })) };
    QVector<generator::CourtFileRow> withFinding { teststeps::step(
        QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "I" } })) };
    f.choose(0);

    // The log never opened since the start: the old file goes and none is saved.
    QFile old(log);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();
    generator::setRunTable(&clean);
    f.pressGenerate();
    QVERIFY(!shell::DM->CdsLog.active());
    QVERIFY(!QFile::exists(log));

    // Findings: saved.
    generator::setRunTable(&withFinding);
    f.pressGenerate();
    QVERIFY(QFile::exists(log));
    QVERIFY(QFileInfo(log).size() > 0);

    // Without findings once the log is open: an empty log is saved.
    generator::setRunTable(&clean);
    f.pressGenerate();
    QVERIFY(shell::DM->CdsLog.active());
    QCOMPARE(shell::DM->CdsLog.recordCount(), 0);
    QVERIFY(QFile::exists(log));
}

// The program folder cannot take the findings file: the run's result and its report come
// first, then the box that says the findings of this run were not saved.
void TstGenerator::findingsFileThatCannotBeSavedIsToldAfterTheResult()
{
    WindowFixture f;
    QVERIFY(f.ok());
    platform::DiskCalls logFull;
    logFull.write = [](int fd, const char* data, unsigned long size) -> long {
        const QString file = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
        if (file.contains(QStringLiteral("/.LOG_RARIZ.XML.")) && file.endsWith(QStringLiteral(".tmp"))) {
            errno = ENOSPC;
            return -1;
        }
        return long(::write(fd, data, size));
    };
    QVector<generator::CourtFileRow> steps { teststeps::step(
        QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "I" } })) };
    generator::setRunTable(&steps);
    f.choose(0);
    platform::setDiskCalls(logFull);
    f.pressGenerate();
    platform::setDiskCalls({});

    QCOMPARE(f.dialogs.texts().size(), 2);
    QCOMPARE(f.dialogs.texts().first(), QStringLiteral("Arquivos gerados com erros Indicativos!"));
    QCOMPARE(f.previews.shown, 1);
    const QString logBox = f.dialogs.texts().last();
    QVERIFY2(logBox.startsWith(QString::fromUtf8("O Log de Erros desta geração não foi gravado!\rErro: ")),
        qPrintable(logBox));
    QVERIFY2(logBox.contains(QString::fromUtf8("não há espaço suficiente no disco")), qPrintable(logBox));
    QVERIFY(QFileInfo(f.output + QStringLiteral("ORC_INICIAL/Alfa.xml")).size() > 0);
    QVERIFY(!QFile::exists(shell::caminhoLog()));
    QVERIFY(controlsEnabled(*f.window));
}

// A run that an error ends never leaves an earlier run's file of its own order beside its
// own files: they are gone before its first file. Other files of the folder stay.
void TstGenerator::earlierRunsFilesAreGoneBeforeTheFirstFile()
{
    WindowFixture f;
    QVERIFY(f.ok());
    HandlerRecorder handler;
    QVector<generator::CourtFileRow> steps = stepsBrokenInTheMiddle();
    generator::setRunTable(&steps);
    const QString pasta = f.output + QStringLiteral("ORC_INICIAL/");
    QVERIFY(QDir().mkpath(pasta));
    for (const char* antigo : { "Gama.xml", "Alfa.xml", "notas.txt" }) {
        QFile file(pasta + QLatin1String(antigo));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("da semana passada");
    }
    f.choose(0);
    f.pressGenerate();

    QVERIFY(!QFile::exists(pasta + QStringLiteral("Gama.xml")));
    QVERIFY(readFile(pasta + QStringLiteral("Alfa.xml")).startsWith("<?xml"));
    QCOMPARE(readFile(pasta + QStringLiteral("notas.txt")), QByteArray("da semana passada"));
}

// A folder whose path leaves room just for the court files' own names: every file is
// written, although the hidden files they are written through have longer names.
void TstGenerator::longFolderTakesEveryFile()
{
    WindowFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps = alfaAndGama();
    generator::setRunTable(&steps);
    // The output folder, through folders of the longest names, so that "ORC_INICIAL/Gama.xml"
    // ends the longest path the system takes.
    const QString tail = QStringLiteral("/ORC_INICIAL/Gama.xml");
    QString folder = QDir::cleanPath(f.output);
    while (folder.size() + tail.size() < PATH_MAX - 1)
        folder += QLatin1Char('/')
            + QString(std::min<int>(250, PATH_MAX - 2 - int(folder.size() + tail.size())), QLatin1Char('p'));
    QCOMPARE(int(QFile::encodeName(folder + tail).size()), PATH_MAX - 1);
    QVERIFY(QDir().mkpath(folder));
    f.setOutput(folder);
    QVERIFY(f.generate(0, 1));
    QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });
    const QString pasta = folder + QStringLiteral("/ORC_INICIAL/");
    QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden), (QStringList { "Alfa.xml", "Gama.xml" }));
    QVERIFY(readFile(pasta + QStringLiteral("Gama.xml")).contains("<Codigo>G1</Codigo>"));
}

namespace
{

// A path of `length` characters under `base`, through folders of names as long as allowed.
QString pathOfLength(const QString& base, int length)
{
    QString folder = QDir::cleanPath(base);
    while (folder.size() < length)
        folder += QLatin1Char('/') + QString(std::clamp<int>(length - int(folder.size()) - 1, 1, 250), 'p');
    return folder;
}

// Makes a folder folder by folder, each inside the one before, so that its path may be
// longer than the system takes. True when it is there.
bool makeDeepFolder(const QString& base, const QString& path)
{
    int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const QString& part : path.mid(base.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QByteArray name = QFile::encodeName(part);
        ::mkdirat(fd, name.constData(), 0755);
        const int inner = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = inner;
    }
    ::close(fd);
    return fd >= 0;
}

// The entries of a run's folder in the chosen folder, reached through the chosen folder.
QStringList runFolderEntries(const QString& chosen, const QString& name)
{
    const platform::OpenFolder parent(chosen);
    platform::OpenFolder folder;
    if (!folder.openIn(parent, name))
        return { QStringLiteral("<no folder>") };
    QStringList names = folder.entries();
    names.sort();
    return names;
}

// A file of a run's folder, read through the chosen folder.
QByteArray runFolderFile(const QString& chosen, const QString& name, const QString& file)
{
    const platform::OpenFolder parent(chosen);
    platform::OpenFolder folder;
    const int fd = folder.openIn(parent, name)
        ? ::openat(folder.fd(), QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC)
        : -1;
    QFile f;
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return "<missing>";
    return f.readAll();
}

} // namespace

void TstGenerator::longRunFolderCancelledMidwayHoldsOnlyItsOwnFiles_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("4,080 characters") << 4080;
    QTest::newRow("the last court file at the longest path") << PATH_MAX - 1 - int(strlen("/Gama.xml"));
    QTest::newRow("4,094 characters") << PATH_MAX - 2;
    QTest::newRow("4,095 characters") << PATH_MAX - 1;
    QTest::newRow("4,096 characters") << PATH_MAX;
}

// A run folder whose path is near or beyond the longest the system takes: the earlier
// remittance is found and set aside through the folder, so that a run cancelled in its
// second file leaves its first file alone, none of the earlier run's.
void TstGenerator::longRunFolderCancelledMidwayHoldsOnlyItsOwnFiles()
{
    QFETCH(int, length);
    WindowFixture f;
    QVERIFY(f.ok());
    bool cancel = false;
    QVector<generator::CourtFileRow> steps {
        teststeps::step(QStringLiteral("Alfa.xml"), RunsIn::Every,
            teststeps::rowsQuery({ { 1, "A1", "" }, { 2, "A2", "" } })),
        teststeps::step(QStringLiteral("Beta.xml"), RunsIn::Every,
            teststeps::rowsQuery({ { 1, "B1", "" }, { 2, "B2", "" } }), true,
            [&cancel](generator::Run&, int) {
                if (cancel)
                    shell::GeracaoCancelada = true;
            }),
        teststeps::step(QStringLiteral("Gama.xml"), RunsIn::Every,
            teststeps::rowsQuery({ { 1, "G1", "" }, { 2, "G2", "" } })),
    };
    generator::setRunTable(&steps);
    const QString chosen = pathOfLength(f.output, length - int(strlen("/ORC_INICIAL")));
    QVERIFY(QDir().mkpath(chosen));
    f.setOutput(chosen);

    QVERIFY(f.generate(0, 2));
    QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });
    QCOMPARE(runFolderEntries(chosen, "ORC_INICIAL"), (QStringList { "Alfa.xml", "Beta.xml", "Gama.xml" }));
    QVERIFY(runFolderFile(chosen, "ORC_INICIAL", "Gama.xml").contains("<Codigo>G2</Codigo>"));

    f.dialogs.clear();
    cancel = true;
    const auto uncancel = qScopeGuard([] { shell::GeracaoCancelada = false; });
    QVERIFY(f.generate(0, 1));
    QCOMPARE(f.dialogs.texts(), QStringList());
    QCOMPARE(runFolderEntries(chosen, "ORC_INICIAL"), QStringList { "Alfa.xml" });
    QVERIFY(runFolderFile(chosen, "ORC_INICIAL", "Alfa.xml").contains("<Codigo>A1</Codigo>"));
}

void TstGenerator::chosenFolderAtTheLongestPaths_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("taken");
    QTest::newRow("4,095 characters") << PATH_MAX - 1 << true;
    QTest::newRow("4,096 characters") << PATH_MAX << false;
}

// A chosen folder of the longest path the system takes is taken, its run folder reached
// through it; one longer is told as too long, never as missing.
void TstGenerator::chosenFolderAtTheLongestPaths()
{
    QFETCH(int, length);
    QFETCH(bool, taken);
    WindowFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps = alfaAndGama();
    generator::setRunTable(&steps);
    const QString chosen = pathOfLength(f.output, length);
    QVERIFY(makeDeepFolder(QDir::cleanPath(f.output), chosen));
    f.window->EdtLocal->setText(chosen + QLatin1Char('/'));
    f.choose(0);
    f.pressGenerate();
    if (taken) {
        QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });
        QCOMPARE(runFolderEntries(chosen, "ORC_INICIAL"), (QStringList { "Alfa.xml", "Gama.xml" }));
        return;
    }
    QCOMPARE(f.dialogs.texts(),
        QStringList {
            QStringLiteral("O caminho do local onde os arquivos serão gerados é longo demais para o "
                           "sistema!\rEscolha uma pasta de caminho mais curto.") });
    QCOMPARE(f.window->lstArqs->topLevelItemCount(), 0);
}

// On a file system without locks, a full disk that keeps the folder's marker from being
// written refuses the run with that cause and the marker named, before any file.
void TstGenerator::markerThatCannotBeWrittenIsNamedWithItsCause()
{
    testsupport::SmallDisk disk(1 << 20);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.whyNot()));
    WindowFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps = alfaAndGama();
    generator::setRunTable(&steps);
    QVERIFY(QDir().mkpath(disk.path() + QStringLiteral("ORC_INICIAL")));
    QVERIFY(disk.fill());
    testsupport::withoutFileLocks();
    const auto locks = qScopeGuard([] { platform::setDiskCalls({}); });
    f.window->EdtLocal->setText(disk.path());
    f.choose(0);
    f.pressGenerate();

    const QString pasta = disk.path() + QStringLiteral("ORC_INICIAL/");
    QCOMPARE(f.dialogs.texts(),
        QStringList {
            QStringLiteral("Não é possível gravar arquivos no local onde os arquivos serão gerados:\r")
            + pasta + QStringLiteral("\rErro: Não foi possível gravar o arquivo \"") + pasta
            + QStringLiteral(
                ".colvane.lock\", que reserva a pasta para esta geração: não há espaço suficiente no "
                "disco\rLibere espaço no disco e gere novamente.") });
    QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(f.window->lstArqs->topLevelItemCount(), 0);
}

void TstGenerator::folderThatRefusesFilesStopsWithOneMessage_data()
{
    QTest::addColumn<bool>("subfolderExists");
    QTest::newRow("the run's subfolder exists") << true;
    QTest::newRow("the subfolder is to be made (first run of the reference)") << false;
}

// A folder that takes no file stops the run with one message before the first file, instead
// of a failure box per file; the findings file of the last run stays as it was.
void TstGenerator::folderThatRefusesFilesStopsWithOneMessage()
{
    QFETCH(bool, subfolderExists);
    testsupport::SmallDisk disk(1 << 20);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.whyNot()));
    WindowFixture f;
    QVERIFY(f.ok());
    HandlerRecorder handler;
    QVector<generator::CourtFileRow> steps = alfaAndGama();
    generator::setRunTable(&steps);
    const QString log = shell::programFolder() + QStringLiteral("LOG_RARIZ.XML");
    QVERIFY(leaveOlderFindings(log));
    if (subfolderExists)
        QVERIFY(QDir().mkpath(disk.path() + QStringLiteral("ORC_INICIAL")));
    QVERIFY(disk.makeReadOnly());
    f.window->EdtLocal->setText(disk.path());
    f.choose(0);
    f.pressGenerate();

    QCOMPARE(handler.messages, QStringList());
    QCOMPARE(f.dialogs.texts().size(), 1);
    QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Geração Interrompida!!!"));
    QCOMPARE(f.dialogs.texts().first(),
        QStringLiteral("Não é possível gravar arquivos no local onde os arquivos serão gerados:\r")
            + disk.path()
            + QStringLiteral("ORC_INICIAL/\rErro: a pasta só permite leitura\rVerifique se o local permite "
                             "gravação e gere novamente."));
    QCOMPARE(f.window->lstArqs->topLevelItemCount(), 0);
    QCOMPARE(readFile(log), kOlderFindings);
    QVERIFY(controlsEnabled(*f.window));
}

// An earlier run's file of this run's names that cannot be removed (held by the system: a
// mount over it, as a file in use on a share; or protected against any change) stops the
// run before its first file, with a box that names it. The earlier remittance stays whole:
// the files before it in the run's order are kept too. The findings file of the last run
// stays as it was.
void TstGenerator::earlierFileThatCannotBeRemovedStopsTheRun_data()
{
    QTest::addColumn<bool>("immutable");
    QTest::addColumn<QString>("cause");
    QTest::newRow("in use") << false << QStringLiteral("o arquivo está em uso");
    QTest::newRow("protected") << true << QStringLiteral("acesso negado");
}

void TstGenerator::earlierFileThatCannotBeRemovedStopsTheRun()
{
    QFETCH(bool, immutable);
    QFETCH(QString, cause);
    if (geteuid() != 0)
        QSKIP("a file held by a mount or protected needs root (CI runs the tests as root)");
    WindowFixture f;
    QVERIFY(f.ok());
    HandlerRecorder handler;
    QVector<generator::CourtFileRow> steps = alfaAndGama();
    generator::setRunTable(&steps);
    const QString pasta = f.output + QStringLiteral("ORC_INICIAL/");
    QVERIFY(QDir().mkpath(pasta));
    const QString before = pasta + QStringLiteral("Alfa.xml");
    const QString held = pasta + QStringLiteral("Gama.xml");
    const QString elsewhere = f.output + QStringLiteral("fora.xml");
    for (const QString& path : { before, held, elsewhere }) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("da semana passada");
    }
    std::function<void()> release;
    if (immutable) {
        if (!setImmutable(held, true))
            QSKIP("this file system cannot protect a file against changes");
        release = [&] { setImmutable(held, false); };
    } else {
        QVERIFY(::mount(QFile::encodeName(elsewhere).constData(), QFile::encodeName(held).constData(),
                    nullptr, MS_BIND, nullptr)
            == 0);
        release = [&] { ::umount2(QFile::encodeName(held).constData(), MNT_DETACH); };
    }
    const auto releaseAtTheEnd = qScopeGuard([&] { release(); });
    const QString log = shell::programFolder() + QStringLiteral("LOG_RARIZ.XML");
    QVERIFY(leaveOlderFindings(log));
    f.choose(0);
    f.pressGenerate();

    QCOMPARE(handler.messages, QStringList());
    QCOMPARE(f.dialogs.texts().size(), 1);
    QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Geração Interrompida!!!"));
    const QString box = f.dialogs.texts().first();
    QVERIFY2(box.startsWith(QStringLiteral("Um arquivo de uma geração anterior não pôde ser excluído:\r")),
        qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("\"") + held + QStringLiteral("\": ") + cause), qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("os arquivos da geração anterior foram mantidos")), qPrintable(box));
    QCOMPARE(f.window->lstArqs->topLevelItemCount(), 0);
    QCOMPARE(readFile(before), QByteArray("da semana passada"));
    QCOMPARE(readFile(held), QByteArray("da semana passada"));
    release();
    release = [] {};
    QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden), (QStringList { "Alfa.xml", "Gama.xml" }));
    QCOMPARE(readFile(log), kOlderFindings);
    QVERIFY(controlsEnabled(*f.window));
}

void TstGenerator::errorsBeforeTheFilesLeaveTheWindowUsable_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("entity");
    QTest::newRow("no entity chosen") << "" << 1 << -1;
    QTest::newRow("payment check") << "DROP TABLE RATEIO_PAGAMENTO" << 1 << 1;
    QTest::newRow("ledger comparison") << "DROP TABLE CONDIA_TCE" << 1 << 1;
    QTest::newRow("revenue codes") << "ALTER TABLE RECTAB DROP ENVIADO_TCE" << 0 << 1;
}

void TstGenerator::errorsBeforeTheFilesLeaveTheWindowUsable()
{
    QFETCH(QString, damage);
    QFETCH(int, reference);
    QFETCH(int, entity);
    WindowFixture f;
    QVERIFY(f.ok());
    if (!damage.isEmpty())
        f.suite.sql(damage);
    HandlerRecorder handler;
    QVector<generator::CourtFileRow> steps { teststeps::step(
        QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "" } })) };
    generator::setRunTable(&steps);
    f.choose(reference, entity);
    if (entity < 0)
        f.window->CbEnt->setCurrentIndex(-1);
    f.pressGenerate();

    QCOMPARE(handler.messages.size() + f.dialogs.shown.size(), 1); // the error, reported once
    for (const QString& text : f.dialogs.texts())
        QVERIFY2(!text.startsWith(QStringLiteral("Arquivos gerados")), qPrintable(text));
    QVERIFY(controlsEnabled(*f.window));
    QVERIFY(!f.window->active());
    QCOMPARE(f.window->lstArqs->topLevelItemCount(), 0);
    QVERIFY(!QFileInfo::exists(f.output + QStringLiteral("BIM012014")));
}

void TstGenerator::contractButtonWritesIntoTheChosenFolder()
{
    WindowFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps {
        teststeps::step(
            QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "I" } })),
        teststeps::step(QStringLiteral("RelExigibilidades.xml"), RunsIn::OwnButton,
            teststeps::rowsQuery({ { 1, "R1", "" } })),
    };
    steps[1].step = QStringLiteral("RelExigibilidades");
    generator::setRunTable(&steps);
    f.choose(3);
    f.pressGenerate();
    QCOMPARE(f.window->lstArqs->topLevelItemCount(), 1); // the contract file is not part of a run
    const QString log = shell::programFolder() + QStringLiteral("LOG_RARIZ.XML");
    QFile::remove(log);
    f.dialogs.clear();
    // Typed without its separator: the file still goes into the folder itself.
    f.window->EdtLocal->setText(f.output.chopped(1));
    QTest::mouseClick(f.window->BtnExigibilidade, Qt::LeftButton);

    QVERIFY(QFile::exists(f.output + QStringLiteral("RelExigibilidades.xml")));
    QCOMPARE(f.window->lstArqs->topLevelItemCount(), 2);
    QCOMPARE(f.window->lstArqs->topLevelItem(0)->text(0), QStringLiteral("Alfa.xml"));
    QCOMPARE(f.window->lstArqs->topLevelItem(1)->text(2), QStringLiteral("03º Bimestre"));
    QCOMPARE(f.dialogs.texts(), QStringList()); // no result box
    QVERIFY(!QFile::exists(log));
    QCOMPARE(shell::DM->CdsLog.recordCount(), 1); // the run's findings stay
    QVERIFY(controlsEnabled(*f.window));
    QVERIFY(!f.window->active());

    // Without the file in the order the button does nothing.
    steps.removeLast();
    QFile::remove(f.output + QStringLiteral("RelExigibilidades.xml"));
    QTest::mouseClick(f.window->BtnExigibilidade, Qt::LeftButton);
    QVERIFY(!QFile::exists(f.output + QStringLiteral("RelExigibilidades.xml")));
}

void TstGenerator::designModeKeepsADevelopmentCopy()
{
    QTemporaryDir temp;
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    WindowFixture f;
    QVERIFY(f.ok());
    QVector<generator::CourtFileRow> steps { teststeps::step(
        QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "" } })) };
    generator::setRunTable(&steps);
    f.window->designMode = true;
    f.choose(0);
    f.pressGenerate();
    qputenv("TMPDIR", before);
    QVERIFY(QFileInfo(temp.path() + QStringLiteral("/AL/Alfa.xml")).size() > 0);
    QVERIFY(QFile::exists(f.output + QStringLiteral("ORC_INICIAL/Alfa.xml")));
}

void TstGenerator::cancelWhileIdleClosesTheWindow()
{
    WindowFixture f;
    QVERIFY(f.ok());
    QTest::mouseClick(f.window->RzBitBtn2, Qt::LeftButton);
    QVERIFY(!shell::GeracaoCancelada);
    QTRY_VERIFY(!f.window);
}

// A period date that names no day never keeps the window open: its typing is given up.
void TstGenerator::cancelWithADateThatNamesNoDayClosesTheWindow()
{
    WindowFixture g;
    QVERIFY(g.ok());
    g.choose(8);
    QVERIFY(QTest::qWaitForWindowActive(g.window));
    QTest::mouseClick(g.window->EvDataFim->findChild<QLineEdit*>(), Qt::LeftButton);
    for (const QChar c : QStringLiteral("31042014"))
        QTest::keyClick(g.window->EvDataFim, c.toLatin1());
    QTest::mouseClick(g.window->RzBitBtn2, Qt::LeftButton);
    QCOMPARE(g.dialogs.texts(), QStringList());
    QTRY_VERIFY(!g.window);
}

void TstGenerator::mainWindowCannotReplaceTheWindowDuringARun()
{
    WindowFixture f;
    QVERIFY(f.ok());
    delete f.window.data();
    // Links of the year exist, so the main window imports nothing when it is shown.
    f.suite.sql(QStringLiteral(
        "INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE) VALUES ('0010', 'GRUPO', 'S');"
        "INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE) VALUES ('0010', '00', 'SUBGRUPO', 'S');"
        "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE, ANO) VALUES ('0010', '00', "
        "'000', "
        "'VINCULO', 'S', 2014);"));
    shell::TFrmPrincipalColvane main(QStringList { QStringLiteral("Colvane") });
    int created = 0;
    main.setGeneratorFactory([&created] {
        ++created;
        return new TFrmGerador;
    });
    main.show();
    main.SpeedButton3Click(); // "Gerador XML"
    QCOMPARE(created, 1);
    f.window = qobject_cast<TFrmGerador*>(main.FrmGerador.data());
    QVERIFY(f.window);
    f.window->EdtLocal->setText(f.output);

    QPointer<TFrmGerador> during;
    int createdDuring = -1;
    auto hook = [&](generator::Run&, int record) {
        if (record != 5)
            return;
        main.SpeedButton3Click(); // "Gerador XML" again
        main.SpeedButton1Click(); // "Sair"
        createdDuring = created;
        during = qobject_cast<TFrmGerador*>(main.FrmGerador.data());
    };
    QVector<generator::CourtFileRow> steps { teststeps::step(
        QStringLiteral("Longo.xml"), RunsIn::Every, teststeps::manyRowsQuery(50), true, hook) };
    generator::setRunTable(&steps);
    f.choose(0);
    f.pressGenerate();

    QCOMPARE(createdDuring, 1); // no second window
    QVERIFY(during);
    QCOMPARE(during.data(), f.window.data());
    QCOMPARE(testsupport::haltCount(), 0);
    QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });
    // Idle again: "Gerador XML" replaces the window.
    main.SpeedButton3Click();
    QCOMPARE(created, 2);
    QTRY_VERIFY(!during);
}

void TstGenerator::sharedNumbers()
{
    QCOMPARE(generator::NumEmpenho(QStringLiteral("2014"), 3, 45), QStringLiteral("2014030000045"));
    QCOMPARE(generator::NumEmpenho(QStringLiteral("2014"), 12, 12345678), QStringLiteral("20141212345678"));
    QCOMPARE(generator::NumeroTreze(987), QStringLiteral("0000000000987"));
}

void TstGenerator::handlersRunInsideTheGuard()
{
    WindowFixture f;
    QVERIFY(f.ok());
    HandlerRecorder handler;
    f.choose(3);
    // Without its database every button fails; the failure reaches the handler and
    // never the code that pressed the button.
    shell::DM->Conexao.close();
    f.window->RzBitBtn1->click();
    QCOMPARE(handler.messages.size(), 1);
    QVERIFY(f.window->BtnExigibilidade->isEnabled());
    f.window->BtnExigibilidade->click();
    QCOMPARE(handler.messages.size(), 2);
    QVERIFY(controlsEnabled(*f.window));
}

COLVANE_TEST_MAIN(TstGenerator)
#include "tst_generator.moc"
