/*
 * Checks the two commitment files, Empenho.xml and LancamentosEmpenho.xml, by running the real
 * generator over a small database built from three SQL scripts, or over the installed demo year.
 * start() builds a GeneratorFixture from the scripts, points m_g at it and limits the run to the
 * named steps; the demo test builds its own GeneratorScope on a temporary folder instead. Each
 * test then calls generate() on m_g and checks the result boxes, the written files, the list rows
 * and the folder contents. cleanup() drops everything after every test, so each test starts from a
 * fresh database.
 */
#include "Application.h"
#include "GeneratorFixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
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

// Budget lines: an expense line of entity 1, a line of entity 1 whose account begins with
// '3211', an extra-budget line and an expense line of entity 2.
// Creditors of the kinds '01' (CNPJ), '02' (CPF) and '03' (sent as a CNPJ); a mapped and an unmapped link;
// a price-registration bidding, a contract, a covenant and a public work.
const char* kRegistry = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, BALCO) VALUES (1, 1, 'N', '02', '02', '01', '04', '122', '0002', '2002', '522910101');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, BALCO) VALUES (2, 1, 'N', '03', '03', '02', '10', '301', '0003', '2003', '321110000');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, BALCO) VALUES (3, 1, 'S', '02', '02', '01', '04', '122', '0002', '2002', '218810000');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, BALCO) VALUES (4, 2, 'N', '01', '01', '01', '01', '031', '0001', '2001', '522910101');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (1, '01', '11.222.333/0001-81', 'FORNECEDORA DE TESTE LTDA');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (2, '02', '123.456.789-09', 'JOSÉ DA SILVA');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (3, '03', '98.765.432/0001-10', 'ENTIDADE ESTRANGEIRA');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '000', 'PRÓPRIOS', '001100000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('002', '001', 'SEM CÓDIGO DO TRIBUNAL', NULL);
INSERT INTO CADLIC (NUMLIC, REGISTROPRECO) VALUES (1, 'S');
INSERT INTO CADLIC (NUMLIC, REGISTROPRECO) VALUES (2, 'N');
INSERT INTO CONTRATOS (CODIGO, ANO, DTASSI, VALCON) VALUES ('0012/2014', 2014, '2014-01-05', 5000);
INSERT INTO CADCONV (CONVENIO, NUMCONV, DATA) VALUES (5, '123/2013', '2013-12-20');
INSERT INTO CADOBRA (SEQUENCIAL, NUMERO) VALUES (7, 'OB-45');
)";

// The entries of entity 1: a commitment with every reference (type 'GL'), its
// reinforcement in March (own classification, creditor '02') and its annulment on the
// second bimester's last day (own type 'ES', parent 'GL'), an annulment whose parent is
// missing, a commitment on the year's first day with a number of eight digits and empty
// classification, one on the '3211' line, one without a rule for its type, and two in April.
// Left out: an entry of type 'RD', a reinforcement of it, a zero amount, an extra-budget
// line, an entry after the second bimester, one without a type and one of the year before.
// Entity 2 has one commitment in February.
const char* kEntries = R"(
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (1, NULL, 1, 1, 10, '2014-01-15', 1500.50, 'GL', NULL, 'N', '001', '000', 1, '0012/2014', 5, 7, NULL, NULL, '3.3.90.30.00', 'AQUISIÇÃO DE MATERIAL' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'DE EXPEDIENTE & CONSUMO', 'PREGÃO ELETRÔNICO 01/2014');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (2, 1, 1, 2, 25, '2014-03-10', 200, 'OR', NULL, 'S', '001', '000', 2, NULL, NULL, NULL, '020301', '12.361.0004.2004', '3.3.90.36.00', 'REFORÇO DO EMPENHO 10', 'PREGAO ELETRONICO 01/2014');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (3, 1, 1, 1, 30, '2014-04-30', -100.25, 'ES', NULL, 'N', '001', '000', NULL, NULL, NULL, NULL, NULL, NULL, '3.3.90.30.00', 'ANULAÇÃO PARCIAL', 'DISPENSA E CONVITE');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (4, 99, 1, 1, 40, '2014-02-20', -50, 'DA', NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '3.3.90.39.00', 'ANULAÇÃO SEM EMPENHO', NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (5, NULL, 1, 3, 12345678, '2014-01-01', 10, 'ES', NULL, 'N', '001', '000', NULL, NULL, NULL, NULL, '', '', '3.1.90.11.00', 'FOLHA', ' CONVITE 2/2014');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (6, NULL, 2, 1, 50, '2014-01-20', 300, 'AD', 'ES', 'N', '002', '001', NULL, NULL, NULL, NULL, NULL, NULL, '3.1.90.11.00', 'RESTOS', 'TOMADA DE PREÇOS 1/2014');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (7, NULL, 1, 1, 60, '2014-03-01', 70, 'XX', NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '3.3.90.30.00', 'SEM TIPO', 'CONCORRÊNCIA 1/2014');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (8, NULL, 1, 1, 80, '2014-04-15', 1234.56, 'OR', NULL, 'N', '001', '000', NULL, NULL, NULL, NULL, NULL, NULL, '3.3.90.30.00', 'INEXIGÍVEL', 'INEXIGIBILIDADE');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (9, NULL, 1, 1, 90, '2014-04-16', 99.9, 'OR', NULL, 'N', '001', '000', NULL, NULL, NULL, NULL, NULL, NULL, '3.3.90.30.00', 'PREGÃO', 'PREGÃO PRESENCIAL 3/2014');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (10, NULL, 1, 1, 15, '2014-01-10', 800, 'RD', NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '3.3.90.30.00', 'RESTOS A PAGAR', NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (11, 10, 1, 1, 16, '2014-02-10', 80, 'OR', NULL, 'S', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '3.3.90.30.00', 'REFORÇO DE RESTOS', NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (12, NULL, 1, 1, 17, '2014-02-11', 0, 'OR', NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '3.3.90.30.00', 'VALOR ZERO', NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (13, NULL, 3, 1, 18, '2014-02-12', 45, 'OR', NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '3.3.90.30.00', 'EXTRAORÇAMENTÁRIA', NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (14, NULL, 1, 1, 19, '2014-05-02', 60, 'OR', NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '3.3.90.30.00', 'MAIO', NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (15, NULL, 1, 1, 20, '2014-02-13', 65, NULL, NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '3.3.90.30.00', 'SEM TIPO DE EMPENHO', NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (16, NULL, 1, 1, 5, '2013-12-30', 55, 'OR', NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '3.3.90.30.00', 'ANO ANTERIOR', NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, VINGRUPO, VINCODIGO, NUMLIC, CONTRATO, CONVENIO, CODOBRA, CODLO_ANT, CFPRO_ANT, CATEC, PRODU, LICIT) VALUES (20, NULL, 4, 2, 1, '2014-02-10', 999.99, 'OR', NULL, 'N', '001', '000', NULL, NULL, NULL, NULL, NULL, NULL, '3.1.90.11.00', 'FOLHA DA CÂMARA', 'CONCORRÊNCIA 1/2014');
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) SELECT D.EMPRESA, E.DATAE, '522920101', E.VADEM, 0, 2, 2001, 'EMISSÃO DO EMPENHO', E.PKEMP FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N' AND E.TPEM IN ('OR', 'GL', 'ES', 'AD') AND E.VADEM > 0;
)";

// Used both as the directory entries that must be written and as the first field of each expected
// list row.
const QString kEmpenho = QStringLiteral("Empenho.xml");
// Sorts after kEmpenho by name, which is the order the entry-list comparison in runWritesTheFiles
// expects.
const QString kLancamentos = QStringLiteral("LancamentosEmpenho.xml");

} // namespace

// The commitment files, written by real generation runs over a small year of commitments,
// reinforcements and annulments.
class TstEmpenhoFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;
    // Holds the installed demo year; cleanup() drops m_demoScope before this folder.
    std::unique_ptr<QTemporaryDir> m_demo;
    // Only set by demoRunWritesTheFiles; the other tests run on m_f.
    std::unique_ptr<GeneratorScope> m_demoScope;
    // The generator of the running test: the fixture's, or the one on the demo year.
    GeneratorScope* m_g = nullptr;

    // By default both steps under test run; creditorKeysMatchTheCreditorsFile adds "Credor" so the
    // creditors file is written in the same run.
    void start(const QStringList& methods = { "Empenhos", "LancamentosEmpenho" })
    {
        // The scripts run in this order because the last statement of kEntries fills CONDIA_TCE by
        // joining DESPES with DESDIS, so both the budget lines and the entries must already exist.
        m_f = std::make_unique<GeneratorFixture>(
            QString::fromUtf8(kEntities) + QString::fromUtf8(kRegistry) + QString::fromUtf8(kEntries));
        // A GeneratorFixture is used through the GeneratorScope pointer, so the tests call the
        // same members whichever generator runs.
        m_g = m_f.get();
        // Fails the test with the suite's own error text when the database could not be built.
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        // onlyFiles() must enable exactly as many steps as were named, so a misspelled step name
        // makes the counts differ and fails the test.
        onlyFiles(methods);
    }

    // Only the files under test run, in the court's order.
    void onlyFiles(const QStringList& methods) { QCOMPARE(m_g->onlyFiles(methods), methods.size()); }

    // The file `name` written in `folderPath` against "expected/empenho/<expectedCase>/".
    static void compareFile(const QString& folderPath, const QString& expectedCase, const QString& name)
    {
        // The case folder is prefixed with "empenho/", which keeps these expected files apart from
        // those of other generator tests.
        courtfiles::compareFile(folderPath, "empenho/" + expectedCase, name);
    }

private slots:
    // Runs after every test function; m_g is cleared first so it never points at a freed
    // generator, and the demo scope goes before its folder.
    void cleanup()
    {
        m_g = nullptr;
        m_f.reset();
        m_demoScope.reset();
        m_demo.reset();
    }

    // Each row is one generation: the reference index (0 budget, 1–6 bimesters, 8 the rendering of
    // accounts), the entity, the period dates (used only by reference 8), the run's subfolder, the
    // expected case folder and the expected list rows.
    void runWritesTheFiles_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("entity");
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("rows");

        // Each status is framed by '|' so that caption + status + type + "|count" gives the row as
        // listRows() returns it.
        const QString ok = "|Arquivo Gerado com Sucesso|";
        const QString none = "|Arquivo sem Registros|";
        // The nine Empenho records are entity 1's fourteen 2014 entries up to April 30, less the
        // five that kEntries' comment says are left out.
        QTest::newRow("second bimester, entity 1")
            << 2 << 1 << QDate() << QDate() << "BIM022014"
            << "bim02_ent1"
            << QStringList { kEmpenho + ok + "02º Bimestre|9", kLancamentos + ok + "02º Bimestre|5" };
        // Seven Empenho records are entity 1's kept entries dated up to the period's end, April 15
        // (PKEMP 1, 2, 4, 5, 6, 7 and 8), not only those from March 10; the two ledger records are
        // the March 10 and April 15 commitments.
        QTest::newRow("rendering of accounts, entity 1")
            << 8 << 1 << QDate(2014, 3, 10) << QDate(2014, 4, 15) << "BIM072014"
            << "bim07_ent1"
            << QStringList { kEmpenho + ok + "07º Bimestre|7", kLancamentos + ok + "07º Bimestre|2" };
        // Entity 2 has a single February commitment, so each file has one record.
        QTest::newRow("first bimester, entity 2")
            << 1 << 2 << QDate() << QDate() << "BIM012014"
            << "bim01_ent2"
            << QStringList { kEmpenho + ok + "01º Bimestre|1", kLancamentos + ok + "01º Bimestre|1" };
        // The February commitment still counts in Empenho for the second bimester, but
        // LancamentosEmpenho finds no record for it and reports zero.
        QTest::newRow("second bimester without entries, entity 2")
            << 2 << 2 << QDate() << QDate() << "BIM022014"
            << "bim02_ent2"
            << QStringList { kEmpenho + ok + "02º Bimestre|1", kLancamentos + none + "02º Bimestre|0" };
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
        // Each data row builds a fresh database, so earlier rows cannot leave files or findings
        // behind.
        start();
        // Null dates are passed for the bimester rows, which take their period from the reference.
        m_g->generate(reference, entity, begin, end);
        // Exactly one box, the success box: any warning or failure box makes the lists differ.
        QCOMPARE(m_g->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        // Only the two files may be in the subfolder, in name order.
        QCOMPARE(QDir(m_g->folder(subfolder)).entryList(QDir::Files, QDir::Name),
            (QStringList { kEmpenho, kLancamentos }));
        // Each written file is compared byte by byte with its expected copy in the case folder.
        compareFile(m_g->folder(subfolder), expected, kEmpenho);
        compareFile(m_g->folder(subfolder), expected, kLancamentos);
        // The list rows carry caption, status, period type and record count, joined by '|'.
        QCOMPARE(m_g->listRows(), rows);
        // Neither file records findings.
        QVERIFY(!shell::DM->CdsLog.active() || shell::DM->CdsLog.isEmpty());
    }

    // The budget run writes neither file.
    void budgetRunWritesNeither()
    {
        start();
        // Reference 0 is the budget run, which writes into ORC_INICIAL.
        m_g->generate(0, 1);
        // No step started at all, so the two files were not just left empty.
        QCOMPARE(m_g->started, QStringList());
        QVERIFY(!QFileInfo::exists(m_g->folder("ORC_INICIAL") + kEmpenho));
        QVERIFY(!QFileInfo::exists(m_g->folder("ORC_INICIAL") + kLancamentos));
    }

    // Every commitment's creditor key is one the creditors file sends, whatever the
    // creditor's kind.
    void creditorKeysMatchTheCreditorsFile()
    {
        // The creditors step is enabled alongside the commitments so both files come from the same
        // data.
        start({ "Credor", "Empenhos" });
        m_g->generate(2, 1);
        // Collects each whole line that starts with the CodCredor tag, tag and value together; a
        // set, so repeated creditors count once.
        const auto keys = [](const QByteArray& bytes) {
            QSet<QByteArray> out;
            for (const QByteArray& line : bytes.split('\n')) {
                if (line.startsWith("<CodCredor>"))
                    out.insert(line.trimmed());
            }
            return out;
        };
        const QSet<QByteArray> commitments = keys(readFile(m_g->folder("BIM022014") + kEmpenho));
        const QSet<QByteArray> creditors = keys(readFile(m_g->folder("BIM022014") + "Credor.xml"));
        // Entity 1's commitments up to April use creditors 1, 2 and 3, one of each kind, so three
        // distinct keys are expected.
        QCOMPARE(commitments.size(), 3);
        // Each commitment key must appear verbatim in the creditors file; a failure prints the key
        // that is missing.
        for (const QByteArray& key : commitments)
            QVERIFY2(creditors.contains(key), key.constData());
    }

    // The demo year: the prefecture's first bimester writes both files, its February
    // reinforcement under the January commitment's number.
    void demoRunWritesTheFiles()
    {
        m_demo = std::make_unique<QTemporaryDir>();
        // installDemo reports its own failures through the test macros, so the next line stops the
        // test instead of running on a half-installed year.
        courtfiles::installDemo(m_demo->filePath("demo"));
        if (QTest::currentTestFailed())
            return;
        m_demoScope = std::make_unique<GeneratorScope>();
        m_g = m_demoScope.get();
        // The court files are started before onlyFiles() selects the steps.
        m_g->startCourtFiles();
        onlyFiles({ "Empenhos", "LancamentosEmpenho" });
        // The first bimester of entity 1; on the demo year this writes into BIM012024.
        m_g->generate(1, 1);
        shell::setProgramFolder(QString());
        QCOMPARE(m_g->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        // Only counts and statuses are checked here, since the demo data has no expected files.
        const QStringList rows = m_g->listRows();
        QCOMPARE(rows.size(), 2);
        // section(1, 1) is the status field and section(3) the record count, which must be
        // positive for both files.
        for (const QString& row : rows)
            QVERIFY2(
                row.section('|', 1, 1) == "Arquivo Gerado com Sucesso" && row.section('|', 3).toInt() > 0,
                qPrintable(row));
        // 2024010000001 is the year, the January commitment's month 01 and its number 1 padded to
        // seven digits, while the record itself is dated February 26; the lines end with CRLF.
        QVERIFY(readFile(m_g->folder("BIM012024") + kEmpenho)
                    .contains(
                        "<NumEmpenho>2024010000001</NumEmpenho>\r\n<DataEmpenho>26/02/2024</DataEmpenho>\r\n"
                        "<Valor>500.00</Valor>\r\n<Sinal>+</Sinal>\r\n"));
        // The ledger file carries the same commitment number for the reinforcement, with its
        // sixteen-digit expense account.
        QVERIFY(readFile(m_g->folder("BIM012024") + kLancamentos)
                    .contains("<NumEmpenho>2024010000001</NumEmpenho>\r\n<CodContaDespesa>3339030000000000</"
                              "CodContaDespesa>\r\n<Valor>500.00</Valor>\r\n<Sinal>+</Sinal>\r\n"));
    }
};

// Supplies the test program's main for this class.
COLVANE_TEST_MAIN(TstEmpenhoFiles)
#include "tst_empenho_files.moc"
