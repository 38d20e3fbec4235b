/*
 * Covers start-up: the data module's two connections, the main window's title and first showing,
 * its generator and exit buttons, its margin, and the rounding and version routines. Each test
 * that needs data builds a TempSuite first, then a DataModuleScope, through which shell::DM is
 * reached, and then, where boxes may appear, a ScriptedDialogs that records each box and returns
 * the scripted answers. An ending of the program shows up as a thrown platform::ProgramHalted
 * together with testsupport::haltCount(), so the test can still check what was left after the
 * halt. init() runs before every test and every data row, so each one starts with no halts counted
 * and a probe that reports the driver as present.
 */
#include "Application.h"
#include "DataModule.h"
#include "Errors.h"
#include "Funcoes.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "TestSupport.h"
#include "WaitWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QToolButton>
#include <cmath>
#include <memory>

namespace
{
// Expected whole text of the box for all three rows of connectionFailureEndsTheProgram; the
// comparison is exact, so the \r separators and accents must match as well.
const QString kConnectFailure = "Erro ao Conectar com a Base de Dados!\rO Módulo será Finalizado!!";

// Value the installed probe returns; init() puts it back to true, so only a test that sets it
// false sees a missing driver.
bool g_driver = true;
bool driverProbe()
{
    // Read at each call, so changing g_driver after setDriverProbe still changes what the data
    // module sees.
    return g_driver;
}

// One company and a client of 2014 tied to company 1; the first showing reads the CLNT1 name from
// here into the client label.
const char* kClient = "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL');"
                      "INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA) VALUES ('MUNICIPIO DE TESTE', 2014, 1);";
void addLinksOfTheYear(testsupport::TempSuite& suite)
{
    // One row in each of group, subgroup and link, the link with ANO 2014 under group '01' and
    // subgroup '01', so the year already has links and the first showing does not import.
    suite.sql("INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('01', 'G', 'S', 'N');"
              "INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('01', "
              "'01', 'S', 'S', 'N');"
              "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE, ANO) VALUES ('01', "
              "'01', '000', 'V', 'S', 2014);");
}

// A client row and links of the year, so that the first showing neither fails nor imports.
void addClientAndLinks(testsupport::TempSuite& suite)
{
    suite.sql(kClient);
    addLinksOfTheYear(suite);
}
} // namespace

// Start-up: the data module's connections, the main window's first showing, its
// buttons and the rounding and version routines it uses.
class TstStartup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Cleared before each test so that every haltCount() comparison counts only the halts of
        // the current test.
        testsupport::resetHalts();
        g_driver = true;
        shell::TDM::setDriverProbe(driverProbe);
    }
    // Removes the probe after each test so that the data module no longer calls into this file's
    // g_driver.
    void cleanup() { shell::TDM::setDriverProbe(nullptr); }

    void missingDriverEndsTheProgram()
    {
        testsupport::TempSuite suite;
        testsupport::DataModuleScope dm;
        ScriptedDialogs boxes;
        g_driver = false;
        // With the probe answering false, opening the main connection shows one error box and
        // halts; the checks below show that the connection was never opened.
        QVERIFY_THROWS_EXCEPTION(platform::ProgramHalted, shell::DM->Conexao.open());
        QCOMPARE(testsupport::haltCount(), 1);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(boxes.shown[0].text.startsWith(
            "Um arquivo DLL necessário para o correto funcionamento do sistema "
            "não foi encontrado (dbxfb.dll) !!! \r\rSOLUÇÃO:\r"));
        QVERIFY(
            boxes.shown[0].text.endsWith("\"Biblioteca para Conexão Nova\" .\r\rO Sistema será finalizado."));
        QCOMPARE(boxes.shown[0].caption, QString("Erro na Base de Dados"));
        QCOMPARE(boxes.shown[0].icon, platform::MsgIcon::Error);
        QVERIFY(!shell::DM->Conexao.isOpen());
    }

    // An empty or all-blank DLL setting falls back to gds32.DLL; any other value is used as
    // written.
    void clientLibrary_data()
    {
        QTest::addColumn<QString>("dll");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "gds32.DLL";
        QTest::newRow("blank") << "   "
                               << "gds32.DLL";
        QTest::newRow("set") << "fbclient.dll"
                             << "fbclient.dll";
    }
    void clientLibrary()
    {
        QFETCH(QString, dll);
        QFETCH(QString, expected);
        testsupport::TempSuite suite;
        suite.writeSettings({ { "DLL", dll } });
        testsupport::DataModuleScope dm;
        shell::DM->Conexao.open();
        // Both connections get the same client library from the one setting; the events connection
        // also uses WIN1252 as its server charset.
        QCOMPARE(shell::DM->Conexao.clientLibrary, expected);
        shell::DM->ConexaoPCASP.open();
        QCOMPARE(shell::DM->ConexaoPCASP.clientLibrary, expected);
        QCOMPARE(shell::DM->ConexaoPCASP.serverCharset, QString("WIN1252"));
    }

    void localModeDatabasePath()
    {
        testsupport::TempSuite suite(2014);
        testsupport::DataModuleScope dm;
        shell::DM->Conexao.open();
        // For year 2014 the year database resolves to ARQ2014/KOVA2014.FDB under the base folder,
        // the same path the suite itself reports.
        QCOMPARE(shell::DM->Conexao.database, suite.tree().baseDir() + "ARQ2014/KOVA2014.FDB");
        QCOMPARE(shell::DM->Conexao.database, suite.tree().yearDatabase());
    }

    void missingEventsDatabaseEndsTheProgram()
    {
        testsupport::TempSuite suite(2014, true, false);
        testsupport::DataModuleScope dm;
        ScriptedDialogs boxes;
        // On this suite, opening the events connection halts once with a single box naming
        // TCE_PCASP.FDB, and the connection stays closed.
        QVERIFY_THROWS_EXCEPTION(platform::ProgramHalted, shell::DM->ConexaoPCASP.open());
        QCOMPARE(testsupport::haltCount(), 1);
        QCOMPARE(boxes.texts(),
            QStringList {
                "Base de Dados com os Eventos Contábeis não encontrada TCE_PCASP.FDB!!! O Sistema será "
                "finalizado." });
        QCOMPARE(boxes.shown[0].caption, QString("Erro na Base de Dados"));
        QVERIFY(!shell::DM->ConexaoPCASP.isOpen());
    }

    // The full dated title appears only when the program folder holds a file named Colvane, in any
    // letter case and with or without .exe; otherwise the class name is used. " (Debug)" is added
    // only when an argument after the first is exactly "design" in lower case. The time part is
    // optional in the pattern because it is left out at midnight.
    void title_data()
    {
        QTest::addColumn<QString>("programFile");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("pattern");
        const QString dated
            = "^KOVA 8\\.0 - MÓDULO RAR/IZ - Atualizado dia \\d\\d/\\d\\d/\\d{4}( \\d\\d:\\d\\d:\\d\\d)? - "
              "Versão: \\d+\\.\\d+\\.\\d+\\.\\d+";
        QTest::newRow("own file") << "Colvane" << QStringList { "Colvane" } << dated + "$";
        QTest::newRow("own file .EXE any case") << "colvane.exe" << QStringList { "Colvane" } << dated + "$";
        QTest::newRow("design") << "Colvane" << QStringList { "Colvane", "design" }
                                << dated + " \\(Debug\\)$";
        // The first argument is the program's own name, so "design" in that place adds nothing.
        QTest::newRow("design first only") << "Colvane" << QStringList { "design" } << dated + "$";
        // "Design" with a capital D does not count, so the title has no Debug mark.
        QTest::newRow("Design in other case") << "Colvane" << QStringList { "x", "Design" } << dated + "$";
        QTest::newRow("other name") << "Outro" << QStringList { "Outro" } << "^FrmPrincipalColvane$";
        QTest::newRow("other name, design")
            << "Outro" << QStringList { "Outro", "design" } << "^FrmPrincipalColvane \\(Debug\\)$";
    }
    void title()
    {
        QFETCH(QString, programFile);
        QFETCH(QStringList, arguments);
        QFETCH(QString, pattern);
        // An empty file in a temporary folder is enough; the folder is passed with a trailing
        // slash. A pattern is matched instead of a fixed text because the date comes from the
        // file's modification time, which is the moment of the run.
        QTemporaryDir dir;
        QFile f(dir.path() + "/" + programFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString title = shell::mainWindowTitle(dir.path() + "/", arguments);
        QVERIFY2(QRegularExpression(pattern).match(title).hasMatch(), qPrintable(title));
    }

    void titleLeavesOutMidnight()
    {
        QTemporaryDir dir;
        QFile f(dir.path() + "/Colvane");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Set to exactly 00:00 on 5 March 2014, so the title reads 05/03/2014 with no time after
        // it.
        QVERIFY(f.setFileTime(QDateTime(QDate(2014, 3, 5), QTime(0, 0)), QFileDevice::FileModificationTime));
        f.close();
        QCOMPARE(shell::mainWindowTitle(dir.path() + "/", { "Colvane" }),
            "KOVA 8.0 - MÓDULO RAR/IZ - Atualizado dia 05/03/2014 - Versão: " + shell::VersaoExe());
    }

    // With a client and the year's links in place, the first showing opens the connection and
    // fills the year, client, SICAP and version labels. It shows no box, leaves no wait window,
    // and shows SpeedButton3 while SpeedButton10 stays hidden, though its caption is set.
    void firstShowingFillsThePanes()
    {
        testsupport::TempSuite suite(2014);
        suite.sql(kClient);
        // Links of the year exist: no import.
        addLinksOfTheYear(suite);
        testsupport::DataModuleScope dm;
        ScriptedDialogs boxes;
        shell::TFrmPrincipalColvane window({ "Colvane" });
        window.FormShow();
        QVERIFY(shell::DM->Conexao.isOpen());
        QCOMPARE(window.Exerc->text(), QString("Ex: 2014"));
        QCOMPARE(window.Scliente->text(), QString("MUNICIPIO DE TESTE"));
        QCOMPARE(window.lblAno->text(), QString("SICAP 2014"));
        QVERIFY(QRegularExpression("^Vrs: \\d+\\.\\d+\\.\\d+\\.\\d+$").match(window.VRS->text()).hasMatch());
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(!shell::frmAguardeVista);
        QVERIFY(window.button("SpeedButton3")->isVisibleTo(&window));
        QVERIFY(!window.button("SpeedButton10")->isVisibleTo(&window));
        QCOMPARE(window.button("SpeedButton10")->text(), QString("Receitas Deduç."));
    }

    // KOVA.INI missing, a year folder that does not exist: the same clear box, then the end.
    void connectionFailureEndsTheProgram_data()
    {
        // The settings file removed, a year (2031) with no folder in the suite, and a server
        // address that cannot be reached.
        QTest::addColumn<QString>("problem");
        QTest::newRow("no settings file") << "ini";
        QTest::newRow("no year database") << "year";
        QTest::newRow("unreachable server") << "server";
    }
    void connectionFailureEndsTheProgram()
    {
        QFETCH(QString, problem);
        testsupport::TempSuite suite(2014);
        if (problem == "ini")
            QFile::remove(suite.tree().programDir() + "KOVA.INI");
        else if (problem == "year")
            suite.writeSettings({ { "Ano", "2031" } });
        else
            suite.writeSettings({ { "Servidor", "127.0.0.1/1" } });
        testsupport::DataModuleScope dm;
        ScriptedDialogs boxes;
        shell::TFrmPrincipalColvane window({ "Colvane" });
        // All three end the same way: one box captioned Erro, one halt, and an empty Exerc label,
        // because the labels are filled only after the connection succeeds.
        QVERIFY_THROWS_EXCEPTION(platform::ProgramHalted, window.FormShow());
        QCOMPARE(testsupport::haltCount(), 1);
        QCOMPARE(boxes.texts(), QStringList { kConnectFailure });
        QCOMPARE(boxes.shown[0].caption, QString("Erro"));
        QCOMPARE(boxes.shown[0].icon, platform::MsgIcon::Error);
        QCOMPARE(window.Exerc->text(), QString());
    }

    void sairClosesTheChildFirst()
    {
        testsupport::TempSuite suite;
        addClientAndLinks(suite);
        testsupport::DataModuleScope dm;
        ScriptedDialogs boxes;
        shell::TFrmPrincipalColvane window({ "Colvane" });
        int created = 0;
        // The factory counts what it creates and names each child child1, child2 and so on, so
        // that the test can tell which instance is open.
        window.setGeneratorFactory([&] {
            ++created;
            auto* w = new QWidget;
            w->setObjectName(QString("child%1").arg(created));
            return w;
        });
        window.show();
        // Opening the generator hides the centre panel while the child window is shown.
        window.SpeedButton3Click();
        QVERIFY(window.FrmGerador);
        QCOMPARE(window.FrmGerador->objectName(), QString("child1"));
        QVERIFY(!window.PCenter->isVisible());

        // "Gerador XML" again: the open window is freed and a new one made.
        QPointer<QWidget> first = window.FrmGerador;
        window.SpeedButton3Click();
        // The QPointer becomes null only when the first child is deleted, which proves that it was
        // freed and not just hidden; the area still holds a single subwindow.
        QVERIFY(!first);
        QCOMPARE(window.FrmGerador->objectName(), QString("child2"));
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
        QVERIFY(!shell::frmAguardeVista);

        // With a child open, Sair only closes the child: no question is asked and there is no
        // halt.
        window.SpeedButton1Click();
        QVERIFY(!window.FrmGerador);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(testsupport::haltCount(), 0);

        // No child: the question, No keeps the program.
        boxes.answer(platform::BtnNo);
        // With no child open, Sair asks a Yes/No question whose default is No; the scripted No
        // leaves the program running and the halt count at 0.
        window.SpeedButton1Click();
        QCOMPARE(boxes.texts(), QStringList { "Deseja Finalizar o Módulo RAR/IZ?" });
        QCOMPARE(boxes.shown[0].caption, QString("Atenção"));
        QCOMPARE(boxes.shown[0].buttons, platform::BtnYes | platform::BtnNo);
        QCOMPARE(boxes.shown[0].defaultButton, int(platform::BtnNo));
        QCOMPARE(boxes.shown[0].icon, platform::MsgIcon::None);
        QCOMPARE(testsupport::haltCount(), 0);

        boxes.answer(platform::BtnYes);
        // The scripted Yes ends the program, which is seen as one halt.
        QVERIFY_THROWS_EXCEPTION(platform::ProgramHalted, window.SpeedButton1Click());
        QCOMPARE(testsupport::haltCount(), 1);
    }

    // A child that refuses to close (a run is active) keeps its place; no second window.
    void childThatRefusesToCloseStays()
    {
        testsupport::TempSuite suite;
        addClientAndLinks(suite);
        testsupport::DataModuleScope dm;
        ScriptedDialogs boxes;
        shell::TFrmPrincipalColvane window({ "Colvane" });
        struct Stubborn : QWidget {
            // Ignoring the close event makes every attempt to close this child fail, so the second
            // click cannot replace it.
            void closeEvent(QCloseEvent* e) override { e->ignore(); }
        };
        int created = 0;
        window.setGeneratorFactory([&] {
            ++created;
            return new Stubborn;
        });
        window.show();
        window.SpeedButton3Click();
        window.SpeedButton3Click();
        // Only one creation and one subwindow: when the open child refuses to close, no new one is
        // made.
        QCOMPARE(created, 1);
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
        QVERIFY(!shell::frmAguardeVista);
    }

    // A failing window class leaves no frozen main window and no wait window.
    void failingChildLeavesNothingBehind()
    {
        testsupport::TempSuite suite;
        addClientAndLinks(suite);
        testsupport::DataModuleScope dm;
        ScriptedDialogs boxes;
        shell::TFrmPrincipalColvane window({ "Colvane" });
        // The factory throws, so SpeedButton3Click lets the AppError out. The checks after it show
        // that the main window's updates are enabled again and that no wait window is left.
        window.setGeneratorFactory([]() -> QWidget* { throw platform::AppError("falhou"); });
        window.show();
        QVERIFY_THROWS_EXCEPTION(platform::AppError, window.SpeedButton3Click());
        QVERIFY(window.updatesEnabled());
        QVERIFY(!shell::frmAguardeVista);
    }

    // The main window destroyed with a child window open (the program ending by a signal
    // with the generator open): no slot of the window runs on a window being destroyed (the
    // sanitizers' build, scripts/sanitize.sh, reports any that does). Its centre panel, taken
    // out before the window goes, would be shown by the slot of a closed child. Once its own
    // destructor has run and before its widgets go (when the window says it is destroyed), no
    // signal of the child window, of its frame or of the widgets holding them reaches the
    // window any more.
    void destroyedWithAChildOpenRunsNoSlotOfItsOwn()
    {
        testsupport::TempSuite suite;
        addClientAndLinks(suite);
        testsupport::DataModuleScope dm;
        ScriptedDialogs boxes;
        // Held in a unique_ptr so that the test chooses the exact moment of destruction with
        // reset().
        auto window = std::make_unique<shell::TFrmPrincipalColvane>(QStringList { "Colvane" });
        window->setGeneratorFactory([] { return new QWidget; });
        window->show();
        window->SpeedButton3Click();
        QPointer<QWidget> child = window->FrmGerador;
        QVERIFY(child);
        QVERIFY(!window->PCenter->isVisible());
        // The centre panel is taken out of the window and owned here, so it outlives the window
        // and its hidden state can still be checked afterwards.
        std::unique_ptr<QWidget> panel(window->PCenter);
        panel->setParent(nullptr);
        QObject* whole = window.get();
        QStringList reaching;
        // QObject emits destroyed from its own destructor, after the destructors of the derived
        // classes have run and before the children are deleted. That is the moment described
        // above.
        QObject::connect(whole, &QObject::destroyed, [&] {
            // Disconnected here, a slot found cannot run on the window being destroyed.
            for (QObject* o = child; o && o != whole; o = o->parent()) {
                // disconnect returns true only if something was connected, so each object in the
                // chain from the child up to the window that still signals the window adds its
                // class name.
                if (QObject::disconnect(o, nullptr, whole, nullptr))
                    reaching << QString::fromLatin1(o->metaObject()->className());
            }
        });
        window.reset();
        // The list is empty because nothing below the window was still connected to it; the child
        // went with the window and the panel was never shown again.
        QCOMPARE(reaching, QStringList());
        QVERIFY(!child);
        QVERIFY(panel->isHidden());
    }

    void margins_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("margin");
        // The rows fit half the width beyond 1024, rounded half away from zero: (1280−1024)/2 =
        // 128, (1025−1024)/2 = 0.5 → 1, and (800−1024)/2 = −112, a negative margin for a narrow
        // window.
        QTest::newRow("1280") << 1280 << 128;
        QTest::newRow("1025 rounds half away") << 1025 << 1;
        QTest::newRow("narrow") << 800 << -112;
    }
    void margins()
    {
        QFETCH(int, width);
        QFETCH(int, margin);
        testsupport::DataModuleScope dm;
        shell::TFrmPrincipalColvane window({ "Colvane" });
        window.resize(width, 700);
        // The window is never shown, so the resize handler is called directly to compute the
        // margin from the new width.
        window.FormResize();
        QCOMPARE(window.marginWidth(), margin);
    }

    void arredonda_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // 1.125 is exact in binary, so the half rounds away from zero: 1.13 here and −1.13 for the
        // negative value.
        QTest::newRow("half up") << 2 << 1.125 << 1.13;
        QTest::newRow("half away negative") << 2 << -1.125 << -1.13;
        QTest::newRow("0.005") << 2 << 0.005 << 0.01;
        QTest::newRow("0.004") << 2 << 0.004 << 0.0;
        QTest::newRow("2.5") << 0 << 2.5 << 3.0;
        QTest::newRow("-2.5") << 0 << -2.5 << -3.0;
        // The rule works on the 18-digit expansion of the binary value: the double nearest
        // 2.345 is 2.34500000000000020 and goes up; the double below it goes down.
        QTest::newRow("double 2.345") << 2 << 2.345 << 2.35;
        QTest::newRow("double just below 2.345") << 2 << std::nextafter(2.345, 0.0) << 2.34;
        // Rounding 9.999 to two places carries through every digit, giving 10.00.
        QTest::newRow("nines carry") << 2 << 9.999 << 10.0;
        QTest::newRow("zero") << 2 << 0.0 << 0.0;
        QTest::newRow("below half a unit") << 0 << 0.4 << 0.0;
        QTest::newRow("large") << 2 << 123456789.125 << 123456789.13;
    }
    void arredonda()
    {
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(double, expected);
        // The routine's result is converted to double before the comparison, because
        // arredondaExtendedFromFixedPoint passes it a long double.
        QCOMPARE(double(shell::Arredonda(decimals, value)), expected);
    }

    // An amount that comes from four-decimal fixed point, divided in extended precision,
    // is exactly 2.345 and rounds up.
    void arredondaExtendedFromFixedPoint()
    {
        // 23450 / 10000 computed in long double, as an amount coming from four-decimal fixed point
        // would be, must still round 2.345 up to 2.35.
        const long double amount = 23450LL / 10000.0L;
        QCOMPARE(double(shell::Arredonda(2, amount)), 2.35);
    }

    void versaoExe()
    {
        // Four dot-separated numbers, the same shape the title and the VRS label rely on.
        QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(shell::VersaoExe()).hasMatch());
    }
};

COLVANE_TEST_MAIN(TstStartup)
#include "tst_startup.moc"
