#include "Application.h"
#include "DataModule.h"
#include "DateEdit.h"
#include "Errors.h"
#include "FileSteps.h"
#include "FindingsLog.h"
#include "Gerador.h"
#include "Layouts.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "SuiteBuilder.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

namespace
{

// Entity 1 (court code 12) and entity 2 (code 7) of the year 2014.
const char* kEntities = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL DE TESTE', '12.345.678/0001-95', 8, 12);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL DE TESTE', '23.456.789/0001-05', 10, 7);
INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA, CGC) VALUES ('MUNICÍPIO DE TESTE', 2014, 1, '12.345.678/0001-95');
)";

// The ledger of entity 1: a receipt on the period's first day (entered twice), a second
// debit of the same event and account on the period's last day, a commitment of the
// month after, an opening entry without event, both amounts zero, a sequence of eight
// digits and a line break in its history, and events the court's list lacks for the
// state 'SP' or for the year. Entity 2 has one receipt.
const char* kLedger = R"(
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) VALUES (1, '2014-01-01', '111111900', 1500.50, 0, 2, 1001, 'ARRECADAÇÃO DA RECEITA', 10);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) VALUES (1, '2014-01-01', '621100000', 0, 1500.50, 2, 1001, 'ARRECADAÇÃO DA RECEITA', 10);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) VALUES (1, '2014-01-01', '111111900', 1500.50, 0, 2, 1001, 'ARRECADAÇÃO DA RECEITA', 10);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) VALUES (1, '2014-02-28', '111111900', 250, 0, 2, 1001, 'ARRECADAÇÃO DA RECEITA', 11);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) VALUES (1, '2014-03-01', '522910101', 99.99, 0, 2, 2001, 'EMPENHO DE MARÇO', 12);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) VALUES (1, '2014-02-10', '0111', 0, 0, 1, NULL, 'SALDO' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'ANTERIOR', 12345678);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) VALUES (1, '2014-02-15', '218810000', NULL, 75.3, 2, 9001, 'RETENÇÃO DO ISS', 13);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) VALUES (1, '2014-01-20', '113510000', 42, 0, 2, 3001, 'LIQUIDAÇÃO', 14);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) VALUES (1, '2014-02-05', '111111900', 10, 0, 2, 4001, 'PAGAMENTO', 15);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) VALUES (2, '2014-01-15', '111111900', 300, 0, 2, 1001, 'RECEITA DA CÂMARA', 20);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) VALUES (2, '2014-01-15', '621100000', 0, 300, 2, 1001, 'RECEITA DA CÂMARA', 20);
)";

// The court's events: 9001 only for 'AL', 3001 only for 2013, 4001 with a sequence
// number of seven digits.
const char* kEvents = R"(
INSERT INTO EVENTO (EVENTO, NOME, SEQ_EVENTO, ANO, UF) VALUES ('1001', 'ARRECADAÇÃO DE RECEITA ORÇAMENTÁRIA', 100, 2014, 'SP');
INSERT INTO EVENTO (EVENTO, NOME, SEQ_EVENTO, ANO, UF) VALUES ('2001', 'EMISSÃO DE EMPENHO', 200, 2014, 'SP');
INSERT INTO EVENTO (EVENTO, NOME, SEQ_EVENTO, ANO, UF) VALUES ('4001', 'PAGAMENTO & BAIXA', 1234567, 2014, 'SP');
INSERT INTO EVENTO (EVENTO, NOME, SEQ_EVENTO, ANO, UF) VALUES ('9001', 'ABERTURA DO EXERCÍCIO', 1, 2014, 'AL');
INSERT INTO EVENTO (EVENTO, NOME, SEQ_EVENTO, ANO, UF) VALUES ('3001', 'LIQUIDAÇÃO DE DESPESA', 300, 2013, 'SP');
)";

const QString kRelacao = QStringLiteral("RelEventosContabeis.xml");
const QString kLancamentos = QStringLiteral("EventosContabeis.xml");

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing " + path.toUtf8() + ">";
    return f.readAll();
}

} // namespace

// The accounting-event files, written by real runs of the generator window over a small
// ledger and a small list of the court's events.
class TstEventosContabeis : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<testsupport::DataModuleScope> m_dm;
    std::unique_ptr<generator::TACP> m_acp;
    std::unique_ptr<ScriptedDialogs> m_boxes;
    QPointer<generator::TFrmGerador> m_window;
    std::unique_ptr<QTemporaryDir> m_out;
    std::unique_ptr<QTemporaryDir> m_demo;
    QVector<generator::FileStep> m_steps;

    void start(bool withEvents = true)
    {
        m_suite = std::make_unique<testsupport::TempSuite>(2014, true, withEvents);
        QVERIFY2(m_suite->isValid(), qPrintable(m_suite->error()));
        m_suite->sql(kEntities);
        m_suite->sql(kLedger);
        if (withEvents)
            suitedb::runScript(m_suite->tree().eventsDatabase(), kEvents);
        openGenerator();
    }

    // The data module on the current suite, the two files under test and the window.
    void openGenerator()
    {
        m_dm = std::make_unique<testsupport::DataModuleScope>();
        shell::DM->Conexao.open();
        m_acp = std::make_unique<generator::TACP>();
        generator::ACP = m_acp.get();
        m_boxes = std::make_unique<ScriptedDialogs>();
        m_out = std::make_unique<QTemporaryDir>();
        // Only the files under test run, in the court's order.
        generator::setFileSteps(nullptr);
        m_steps.clear();
        for (const generator::FileStep& step : generator::fileSteps()) {
            if (step.method == "RelEventosContabeis" || step.method == "EventosContabeis")
                m_steps << step;
        }
        QCOMPARE(m_steps.size(), 2);
        generator::setFileSteps(&m_steps);
        shell::GeracaoCancelada = false;
        testsupport::resetHalts();
        shell::setPreviewLog([](const auto&, QWidget*) {});
        m_window = new generator::TFrmGerador;
        m_window->show();
        m_window->EdtLocal->setText(QDir(m_out->path()).absolutePath() + "/");
    }

    // Runs the reference (list position) for the entity (code); dates only for "07".
    void run(int reference, int entity, const QDate& begin = {}, const QDate& end = {})
    {
        m_window->CbRef->setCurrentIndex(reference);
        for (int i = 0; i < m_window->CbEnt->count(); ++i) {
            if (m_window->CbEnt->itemText(i).left(5).toInt() == entity)
                m_window->CbEnt->setCurrentIndex(i);
        }
        if (begin.isValid())
            m_window->EvDataIni->setValue(begin);
        if (end.isValid())
            m_window->EvDataFim->setValue(end);
        m_boxes->clear();
        m_window->RzBitBtn1Click();
    }

    QString folder(const QString& sub) const { return QDir(m_out->path()).absolutePath() + "/" + sub + "/"; }

    void compareFile(const QString& folderPath, const QString& expectedCase, const QString& name)
    {
        const QString source = QFINDTESTDATA("expected/eventos/" + expectedCase + "/" + name);
        QVERIFY2(!source.isEmpty(), qPrintable(expectedCase + "/" + name));
        const QByteArray expected = readFile(source);
        const QByteArray actual = readFile(folderPath + name);
        QVERIFY2(actual == expected,
            qPrintable(name + "\n--- written:\n" + QString::fromLatin1(actual) + "\n--- expected:\n"
                + QString::fromLatin1(expected)));
    }

    // Caption, status, file type and record count of each list row.
    QStringList listRows() const
    {
        QStringList out;
        for (int i = 0; i < m_window->lstArqs->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = m_window->lstArqs->topLevelItem(i);
            out << QStringList { item->text(0), item->text(1), item->text(2), item->text(3) }.join('|');
        }
        return out;
    }

private slots:
    void cleanup()
    {
        delete m_window.data();
        shell::setPreviewLog({});
        generator::setFileSteps(nullptr);
        generator::ACP = nullptr;
        m_acp.reset();
        m_boxes.reset();
        m_dm.reset();
        m_suite.reset();
        m_demo.reset();
        m_out.reset();
    }

    void runWritesTheFiles_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("entity");
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("rows");

        const QString ok = "Arquivo Gerado com Sucesso";
        QTest::newRow("first bimester, entity 1") << 1 << 1 << QDate() << QDate() << "BIM012014"
                                                  << "bim01_ent1"
                                                  << QStringList { kRelacao + "|" + ok + "|Relacional|7",
                                                         kLancamentos + "|" + ok + "|01º Bimestre|7" };
        QTest::newRow("budget, entity 1")
            << 0 << 1 << QDate() << QDate() << "ORC_INICIAL"
            << "orc_ent1" << QStringList { kRelacao + "|" + ok + "|Relacional|7" };
        QTest::newRow("rendering of accounts, entity 1")
            << 8 << 1 << QDate(2014, 2, 10) << QDate(2014, 3, 1) << "BIM072014"
            << "bim07_ent1"
            << QStringList { kRelacao + "|" + ok + "|Relacional|7",
                   kLancamentos + "|" + ok + "|07º Bimestre|4" };
        QTest::newRow("first bimester, entity 2") << 1 << 2 << QDate() << QDate() << "BIM012014"
                                                  << "bim01_ent2"
                                                  << QStringList { kRelacao + "|" + ok + "|Relacional|2",
                                                         kLancamentos + "|" + ok + "|01º Bimestre|2" };
        QTest::newRow("third bimester without entries, entity 2")
            << 3 << 2 << QDate() << QDate() << "BIM032014"
            << "bim03_ent2"
            << QStringList { kRelacao + "|" + ok + "|Relacional|2",
                   kLancamentos + "|Arquivo sem Registros|03º Bimestre|0" };
    }
    void runWritesTheFiles()
    {
        QFETCH(int, reference);
        QFETCH(int, entity);
        QFETCH(QDate, begin);
        QFETCH(QDate, end);
        QFETCH(QString, subfolder);
        QFETCH(QString, expected);
        QFETCH(QStringList, rows);
        start();
        run(reference, entity, begin, end);
        QCOMPARE(m_boxes->texts(), QStringList { "Arquivos gerados com sucesso!" });
        // The budget run writes the relation only.
        const QStringList names = QDir(folder(subfolder)).entryList(QDir::Files, QDir::Name);
        QCOMPARE(names, (reference == 0 ? QStringList { kRelacao } : QStringList { kLancamentos, kRelacao }));
        for (const QString& name : names)
            compareFile(folder(subfolder), expected, name);
        QCOMPARE(listRows(), rows);
        QVERIFY(!shell::DM->CdsLog.active() || shell::DM->CdsLog.isEmpty());
    }

    // The list of the court's events is read once, for the year of the run that opened it,
    // and then serves every later run unchanged.
    void eventsListKeptAcrossRuns()
    {
        start();
        run(1, 1);
        QVERIFY(shell::DM->cdsEventos.active());
        suitedb::runScript(m_suite->tree().eventsDatabase(),
            "DELETE FROM EVENTO; INSERT INTO EVENTO (EVENTO, NOME, SEQ_EVENTO, ANO, UF) VALUES ('1001', "
            "'OUTRO TITULO', 5, 2014, 'SP');");
        run(1, 1);
        compareFile(folder("BIM012014"), "bim01_ent1", kRelacao);
        compareFile(folder("BIM012014"), "bim01_ent1", kLancamentos);
        run(0, 1);
        compareFile(folder("ORC_INICIAL"), "orc_ent1", kRelacao);
    }

    // The demo year: a bimester run writes both files with records, every event of its
    // ledger found in the court's list.
    void demoRunWritesTheFiles()
    {
        m_demo = std::make_unique<QTemporaryDir>();
        const QString demo = m_demo->filePath("demo");
        QString program = qEnvironmentVariable("COLVANE_DEMO_PROGRAM");
        if (program.isEmpty())
            program = QCoreApplication::applicationDirPath() + "/../bin/colvane-demo";
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, { demo });
        QVERIFY2(p.waitForFinished(120000), qPrintable(program + ": " + p.errorString()));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().constData());
        shell::setProgramFolder(demo + "/bin/");
        openGenerator();
        m_window->CbRef->setCurrentIndex(1);
        m_boxes->clear();
        m_window->RzBitBtn1Click();
        shell::setProgramFolder(QString());
        QCOMPARE(m_boxes->texts(), QStringList { "Arquivos gerados com sucesso!" });
        QCOMPARE(m_window->lstArqs->topLevelItemCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const QTreeWidgetItem* row = m_window->lstArqs->topLevelItem(i);
            QVERIFY2(row->text(3).toInt() > 0, qPrintable(row->text(0)));
            QCOMPARE(row->text(1), QString("Arquivo Gerado com Sucesso"));
            const QByteArray bytes = readFile(folder("BIM012024") + row->text(0));
            QVERIFY2(!bytes.contains("<CodEvento>0</CodEvento>"), bytes.constData());
            QVERIFY2(bytes.contains("<CodEvento>1</CodEvento>"), bytes.constData());
        }
    }

    // Without the events database the program says so and ends, in the first file.
    void eventsDatabaseMissing()
    {
        start(false);
        bool halted = false;
        try {
            run(1, 1);
        } catch (const platform::ProgramHalted&) {
            halted = true;
        }
        QVERIFY(halted);
        QCOMPARE(testsupport::haltCount(), 1);
        QCOMPARE(m_boxes->texts(),
            QStringList {
                "Base de Dados com os Eventos Contábeis não encontrada TCE_PCASP.FDB!!! O Sistema será "
                "finalizado." });
        QVERIFY(!QFileInfo::exists(folder("BIM012014") + kRelacao));
    }
};

COLVANE_TEST_MAIN(TstEventosContabeis)
#include "tst_eventos_contabeis.moc"
