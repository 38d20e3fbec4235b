#include "Application.h"
#include "Errors.h"
#include "GeneratorFixture.h"
#include "SuiteBuilder.h"

#include <QFileInfo>
#include <QTreeWidget>
#include <memory>

using namespace courtfiles;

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

} // namespace

// The accounting-event files, written by real generation runs over a small ledger and a
// small list of the court's events.
class TstEventosContabeis : public QObject
{
    Q_OBJECT

    // The small suite, or the demo year with the generator on it; m_g is the one in use.
    std::unique_ptr<GeneratorFixture> m_f;
    std::unique_ptr<QTemporaryDir> m_demo;
    std::unique_ptr<GeneratorScope> m_demoGenerator;
    GeneratorScope* m_g = nullptr;

    void start(bool withEvents = true)
    {
        m_f = std::make_unique<GeneratorFixture>(QString(kEntities) + kLedger, withEvents);
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        if (withEvents)
            suitedb::runScript(m_f->suite.tree().eventsDatabase(), kEvents);
        useGenerator(*m_f);
    }

    // The two files under test on the generator.
    void useGenerator(GeneratorScope& generator)
    {
        m_g = &generator;
        QCOMPARE(m_g->onlyFiles({ "RelEventosContabeis", "EventosContabeis" }), 2);
        testsupport::resetHalts();
    }

    void compareFile(const QString& folderPath, const QString& expectedCase, const QString& name)
    {
        courtfiles::compareFile(folderPath, "eventos/" + expectedCase, name);
    }

private slots:
    void cleanup()
    {
        m_g = nullptr;
        m_demoGenerator.reset();
        m_f.reset();
        m_demo.reset();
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
        m_g->generate(reference, entity, begin, end);
        QCOMPARE(m_g->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        // The budget run writes the relation only.
        compareFiles(m_g->folder(subfolder), "eventos/" + expected,
            reference == 0 ? QStringList { kRelacao } : QStringList { kLancamentos, kRelacao });
        QCOMPARE(m_g->listRows(), rows);
        QVERIFY(!shell::DM->CdsLog.active() || shell::DM->CdsLog.isEmpty());
    }

    // The list of the court's events is read once, for the year of the run that opened it,
    // and then serves every later run unchanged.
    void eventsListKeptAcrossRuns()
    {
        start();
        m_g->generate(1, 1);
        QVERIFY(shell::DM->cdsEventos.active());
        suitedb::runScript(m_f->suite.tree().eventsDatabase(),
            "DELETE FROM EVENTO; INSERT INTO EVENTO (EVENTO, NOME, SEQ_EVENTO, ANO, UF) VALUES ('1001', "
            "'OUTRO TITULO', 5, 2014, 'SP');");
        m_g->generate(1, 1);
        compareFile(m_g->folder("BIM012014"), "bim01_ent1", kRelacao);
        compareFile(m_g->folder("BIM012014"), "bim01_ent1", kLancamentos);
        m_g->generate(0, 1);
        compareFile(m_g->folder("ORC_INICIAL"), "orc_ent1", kRelacao);
    }

    // The demo year: a bimester run writes both files with records, every event of its
    // ledger found in the court's list.
    void demoRunWritesTheFiles()
    {
        m_demo = std::make_unique<QTemporaryDir>();
        installDemo(m_demo->filePath("demo"));
        if (QTest::currentTestFailed())
            return;
        m_demoGenerator = std::make_unique<GeneratorScope>();
        m_demoGenerator->startCourtFiles();
        useGenerator(*m_demoGenerator);
        // The own entity, as the window chooses it on the demo year.
        m_g->generate(1, 1);
        shell::setProgramFolder(QString());
        QCOMPARE(m_g->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        QCOMPARE(m_g->run->outcomes().size(), 2);
        for (const generator::FileOutcome& row : m_g->run->outcomes()) {
            QVERIFY2(row.records.toInt() > 0, qPrintable(row.caption));
            QCOMPARE(row.status, QString("Arquivo Gerado com Sucesso"));
            const QByteArray bytes = readFile(m_g->folder("BIM012024") + row.caption);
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
            m_g->generate(1, 1);
        } catch (const platform::ProgramHalted&) {
            halted = true;
        }
        QVERIFY(halted);
        QCOMPARE(testsupport::haltCount(), 1);
        QCOMPARE(m_g->dialogs.texts(),
            QStringList {
                "Base de Dados com os Eventos Contábeis não encontrada TCE_PCASP.FDB!!! O Sistema será "
                "finalizado." });
        QVERIFY(!QFileInfo::exists(m_g->folder("BIM012014") + kRelacao));
    }
};

COLVANE_TEST_MAIN(TstEventosContabeis)
#include "tst_eventos_contabeis.moc"
