#include "Application.h"
#include "DataModule.h"
#include "GeneratorFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTreeWidget>

namespace
{

// Revenue codes: synthetic heads at levels 1 and 2 (one without any analytic code under
// it), analytic codes at levels 5 and 10, a deduction ('95') code, a code beginning with
// '917', an imported code whose origin has no row, a local code derived from an imported
// synthetic code, a local code derived from an analytic one, an invalid and a sent code.
const char* kCodes = R"(
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('1000.00.00.00.00.00.00.00', 'RECEITAS CORRENTES', 'S', 1, 'S', 'S', '1000.00.00.00.00.00.00.00', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('9000.00.00.00.00.00.00.00', 'DEDUÇÕES E OUTRAS', 'S', 1, 'S', 'S', '9000.00.00.00.00.00.00.00', 'N');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('1100.00.00.00.00.00.00.00', 'IMPOSTOS, TAXAS E CONTRIBUIÇÕES', 'S', 2, 'S', 'S', '1000.00.00.00.00.00.00.00', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('1300.00.00.00.00.00.00.00', 'RECEITA PATRIMONIAL', 'S', 2, 'S', 'S', '1000.00.00.00.00.00.00.00', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('1112.02.00.00.00.00.00.00', 'IPTU', 'A', 5, 'S', 'S', '1100.00.00.00.00.00.00.00', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('1112.02.01.00.00.00.00.00', 'IPTU - DÍVIDA LOCAL', 'A', 6, 'S', 'N', '1112.02.00.00.00.00.00.00', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('1112.06.00.00.00.00.00.00', 'TAXA LOCAL', 'A', 5, 'S', 'N', '1100.00.00.00.00.00.00.00', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('1112.04.10.01.02.03.04.05', 'ITBI DETALHADO', 'A', 10, 'S', 'S', '1100.00.00.00.00.00.00.00', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('1112.03.00.00.00.00.00.00', 'INVÁLIDA', 'A', 5, 'N', 'S', '1100.00.00.00.00.00.00.00', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('1112.05.00.00.00.00.00.00', 'JÁ ENVIADA', 'A', 5, 'S', 'S', '1100.00.00.00.00.00.00.00', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('1721.01.00.00.00.00.00.00', 'FPM SEM ORIGEM', 'A', 5, 'S', 'S', '1721.01.02.00.00.00.00.00', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('9517.01.00.00.00.00.00.00', 'DEDUÇÃO DO FUNDEB', 'A', 5, 'S', 'S', '9000.00.00.00.00.00.00.00', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('9172.01.00.00.00.00.00.00', 'TRANSFERÊNCIA 917', 'A', 5, 'S', 'S', '9000.00.00.00.00.00.00.00', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, ENVIADO_TCE) VALUES ('9999.01.00.00.00.00.00.00', 'EXTRA', 'A', 5, 'N', 'S', NULL, NULL);
)";

// Budget lines, estimates and alterations: entity 1 and one line of entity 2; an extra
// line; links with and without a court code.
const char* kBudget = R"(
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('01', '001', 'PRÓPRIOS', '001100000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('01', '002', 'SAÚDE', '002100000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('01', '003', 'SEM CÓDIGO', NULL);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, VINGRUPO, VINCODIGO) VALUES (101, 1, 'N', '1112.02.00.00.00.00.00.00', '01', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, VINGRUPO, VINCODIGO) VALUES (102, 1, 'N', '1112.02.01.00.00.00.00.00', '01', '002');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, VINGRUPO, VINCODIGO) VALUES (103, 1, 'N', '1112.04.10.01.02.03.04.05', '01', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, VINGRUPO, VINCODIGO) VALUES (104, 1, 'N', '9517.01.00.00.00.00.00.00', NULL, NULL);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, VINGRUPO, VINCODIGO) VALUES (105, 1, 'N', '9172.01.00.00.00.00.00.00', NULL, NULL);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, VINGRUPO, VINCODIGO) VALUES (106, 1, 'N', '1721.01.00.00.00.00.00.00', NULL, NULL);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, VINGRUPO, VINCODIGO) VALUES (107, 2, 'N', '1112.02.00.00.00.00.00.00', '01', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, VINGRUPO, VINCODIGO) VALUES (108, 1, 'S', '9999.01.00.00.00.00.00.00', NULL, NULL);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, VINGRUPO, VINCODIGO) VALUES (109, 2, 'N', '9517.01.00.00.00.00.00.00', NULL, NULL);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (1, 1, '1112.02.00.00.00.00.00.00', 100000.00);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (2, 1, '1112.04.10.01.02.03.04.05', 5000.50);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (3, 1, '9517.01.00.00.00.00.00.00', -2000.00);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (4, 2, '1112.02.00.00.00.00.00.00', 777.00);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (5, 1, '9172.01.00.00.00.00.00.00', 300.00);
INSERT INTO RECALP (FICHA, VALOR, DTLAN) VALUES (101, 1000.00, '2014-02-10');
INSERT INTO RECALP (FICHA, VALOR, DTLAN) VALUES (101, 500.00, '2014-03-05');
)";

// Accounts: a bank account with an agency longer than five characters, a cash account
// whose link has no court code, an account whose link row is missing, an account of
// entity 2.
const char* kAccounts = R"(
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTAC) VALUES ('001', '1001', '111111', '01', '001', '1234-5', '111111900', 1, '12345-6');
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTAC) VALUES ('000', '2001', '111110', '01', '003', NULL, '111110100', 1, 'CAIXA');
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTAC) VALUES ('104', '1002', '111111', '09', '999', '0001', '111111900', 1, '777');
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTAC) VALUES ('001', '3001', '111111', '01', '001', '4321', '111111900', 2, '999-9');
)";

// Entries: the period's first and last day, an annulment, a zero entry, an entry twice,
// deductions with and without their deduction line (one in March, one of entity 2), March
// and November entries, an entry into an account without link row and one of an extra
// line. The ledger agrees with the budget entries.
const char* kEntries = R"(
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (1, 101, '2014-01-01', 1500.50, '1001', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (2, 102, '2014-02-28', 250.00, '1001', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (3, 103, '2014-01-15', 300.00, '2001', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (4, 103, '2014-01-15', 300.00, '2001', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (5, 101, '2014-02-10', -150.00, '1001', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (6, 101, '2014-02-11', 0, '1001', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (7, 104, '2014-02-05', -80.00, '1001', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (8, 104, '2014-01-06', -20.00, '1001', 105);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (9, 104, '2014-03-03', -10.00, '1001', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (10, 107, '2014-01-20', 999.00, '3001', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (11, 105, '2014-03-10', 70.00, '1001', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (12, 106, '2014-02-01', 40.00, '1002', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (13, 108, '2014-01-10', 55.00, '1001', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (14, 105, '2014-11-10', 30.00, '1001', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ) VALUES (15, 109, '2014-02-01', -5.00, '3001', NULL);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) SELECT C.EMPRESA, R.DTLAN, '621200000', 0, R.VAREC, 2, 1001, 'RECEITA', R.NLANC FROM RECEIT R INNER JOIN RECDIS C ON C.FICHA = R.FICHA WHERE C.EXTRA = 'N';
)";

const QStringList kFiles { "BalanceteReceita.xml", "Receita.xml", "ReceitaArrecadada.xml" };

QString finding(const QString& nlanc)
{
    return "Receita.xml|Impeditivo|Lançamento da Receita de Dedução com Problema, Nº Lanc. " + nlanc
        + ", sem informação de Retenção da Ficha de Receita!!!|Entre no Módulo Contas, clique no botão "
          "\"Receitas/Lançamento\" e efetue o acerto.";
}

using courtfiles::readFile;

// The value of an element in the record whose CodContaReceita is `conta`.
QString elementOf(const QByteArray& file, const QString& record, const QString& conta, const QString& element)
{
    const QString text = QString::fromLatin1(file);
    const QRegularExpression re("<" + record + ">\r\n((?:(?!</" + record + ">).)*<CodContaReceita>" + conta
            + "</CodContaReceita>.*?)</" + record + ">",
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return "<no record " + conta + ">";
    const auto e = QRegularExpression("<" + element + ">([^<]*)</" + element + ">").match(m.captured(1));
    return e.hasMatch() ? e.captured(1) : "<no element " + element + ">";
}

} // namespace

// The revenue balance, monthly revenue and revenue entries files, written by real
// generation runs over a small year database.
class TstReceitaFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;

    QString folder(const QString& sub) const { return m_f->output + sub + "/"; }

    QStringList listRows() const { return m_f->listRows(); }

    void generate(int reference, int entity, const QDate& start = {}, const QDate& end = {})
    {
        m_f->generate(reference, entity, start, end);
    }

private slots:
    void init()
    {
        m_f = std::make_unique<GeneratorFixture>();
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        m_f->suite.sql(kCodes);
        m_f->suite.sql(kBudget);
        m_f->suite.sql(kAccounts);
        m_f->suite.sql(kEntries);
        QCOMPARE(m_f->onlyFiles({ "BalanceteReceita", "Receita", "ReceitaArrecadada" }), 3);
    }
    void cleanup() { m_f.reset(); }

    // First bimester of entity 1: the three files byte for byte, the deduction findings of
    // every entity and the rows' states. Entries of one revenue code come in the server's
    // order; entries 3 and 4, alike in every column but their number, are two records.
    void firstBimesterWritesTheThreeFiles()
    {
        generate(1, 1);
        QCOMPARE(m_f->dialogs.texts(), QStringList { "Arquivos gerados com erros Impeditivos!" });
        const QString out = folder("BIM012014");
        QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name), kFiles);
        for (const QString& name : kFiles) {
            const QByteArray expected = readFile(QFINDTESTDATA("expected/receita/bim01_ent1/" + name));
            const QByteArray actual = readFile(out + name);
            QVERIFY2(actual == expected,
                qPrintable(name + "\n--- written:\n" + QString::fromLatin1(actual) + "\n--- expected:\n"
                    + QString::fromLatin1(expected)));
        }
        QCOMPARE(GeneratorScope::findings(), (QStringList { finding("7"), finding("15") }));
        QCOMPARE(listRows(),
            (QStringList { "BalanceteReceita.xml|Arquivo Gerado com Sucesso|01º Bimestre|10",
                "Receita.xml|Arquivo com Erros Impeditivos|01º Bimestre|9",
                "ReceitaArrecadada.xml|Arquivo Gerado com Sucesso|01º Bimestre|7" }));
    }

    // Rendering of accounts from February to November: the period's amount of the balance
    // counts the first and the last month only, the monthly file fills the whole year and
    // the deduction check reaches November.
    void renderingOfAccounts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("value");
        const QString b = "BalanceteReceita.xml", r = "Receita.xml";
        QTest::newRow("balance, February and November only") << b << "BalanceteReceita"
                                                             << "9172010000000000"
                                                             << "MetaArrecadacaoBimestral"
                                                             << "30.00";
        QTest::newRow("balance, realised up to the end date") << b << "BalanceteReceita"
                                                              << "9172010000000000"
                                                              << "ReceitaRealizada"
                                                              << "100.00";
        QTest::newRow("balance, alteration up to the end date") << b << "BalanceteReceita"
                                                                << "1112020000000000"
                                                                << "PrevAtualizadaReceita"
                                                                << "101500.00";
        QTest::newRow("balance, months between left out") << b << "BalanceteReceita"
                                                          << "1000000000000000"
                                                          << "MetaArrecadacaoBimestral"
                                                          << "140.00";
        QTest::newRow("balance, reference 7") << b << "BalanceteReceita"
                                              << "1000000000000000"
                                              << "Bimestre"
                                              << "7";
        QTest::newRow("monthly, March") << r << "Receita"
                                        << "9172010000000000"
                                        << "RealizadaMarco"
                                        << "70.00";
        QTest::newRow("monthly, November") << r << "Receita"
                                           << "9000000000000000"
                                           << "RealizadaNovembro"
                                           << "30.00";
        QTest::newRow("monthly, January before the start date") << r << "Receita"
                                                                << "1112020000000000"
                                                                << "RealizadaJaneiro"
                                                                << "1500.50";
        QTest::newRow("monthly, December without entries") << r << "Receita"
                                                           << "1000000000000000"
                                                           << "RealizadaDezembro"
                                                           << "0.00";
        QTest::newRow("monthly, synthetic without analytic code") << r << "Receita"
                                                                  << "1300000000000000"
                                                                  << "RealizadaJaneiro"
                                                                  << "<no record 1300000000000000>";
    }
    void renderingOfAccounts()
    {
        QFETCH(QString, file);
        QFETCH(QString, record);
        QFETCH(QString, conta);
        QFETCH(QString, element);
        QFETCH(QString, value);
        generate(8, 1, QDate(2014, 2, 1), QDate(2014, 11, 30));
        QCOMPARE(elementOf(readFile(folder("BIM072014") + file), record, conta, element), value);
        QCOMPARE(GeneratorScope::findings(), (QStringList { finding("7"), finding("9"), finding("15") }));
    }

    // An estimate alteration on the period's last day updates the estimate; one of the day
    // after does not (the first bimester before: 100000.00 and 1000.00 of 10 February).
    void estimateAlterationOnThePeriodsLastDay()
    {
        m_f->suite.sql("INSERT INTO RECALP (FICHA, VALOR, DTLAN) VALUES (101, 40.00, '2014-02-28');"
                       "INSERT INTO RECALP (FICHA, VALOR, DTLAN) VALUES (101, 80.00, '2014-03-01');");
        generate(1, 1);
        const QByteArray balancete = readFile(folder("BIM012014") + "BalanceteReceita.xml");
        QCOMPARE(elementOf(balancete, "BalanceteReceita", "1112020000000000", "PrevInicialReceita"),
            QString("100000.00"));
        QCOMPARE(elementOf(balancete, "BalanceteReceita", "1112020000000000", "PrevAtualizadaReceita"),
            QString("101040.00"));
    }

    // Entity 2: its own entries and estimate, its own header; the deduction check is the same.
    void anotherEntity()
    {
        generate(1, 2);
        const QByteArray arrecadada = readFile(folder("BIM012014") + "ReceitaArrecadada.xml");
        QCOMPARE(arrecadada.count("<ReceitaArrecadada>"), 2);
        QCOMPARE(elementOf(arrecadada, "ReceitaArrecadada", "1112020000000000", "CodigoUA"), QString("7000"));
        QCOMPARE(elementOf(arrecadada, "ReceitaArrecadada", "1112020000000000", "Valor"), QString("999.00"));
        const QByteArray balancete = readFile(folder("BIM012014") + "BalanceteReceita.xml");
        QCOMPARE(elementOf(balancete, "BalanceteReceita", "1112020000000000", "PrevInicialReceita"),
            QString("777.00"));
        QCOMPARE(elementOf(balancete, "BalanceteReceita", "1112020000000000", "CodUndGestora"),
            QString("23456789000105"));
        QCOMPARE(GeneratorScope::findings(), (QStringList { finding("7"), finding("15") }));
    }

    // Without any valid revenue code both account files hold the root element only; the
    // deduction check still runs, and the empty file's state wins over its findings.
    void noValidCode()
    {
        m_f->suite.sql("UPDATE RECTAB SET VALIDO = 'N';");
        generate(1, 1);
        const QByteArray empty = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n</Sicap>\r\n";
        QCOMPARE(readFile(folder("BIM012014") + "BalanceteReceita.xml"), empty);
        QCOMPARE(readFile(folder("BIM012014") + "Receita.xml"), empty);
        QCOMPARE(GeneratorScope::findings(), (QStringList { finding("7"), finding("15") }));
        // The deduction findings are impeditive: they show even though the file has no record.
        QCOMPARE(listRows().mid(0, 2),
            (QStringList { "BalanceteReceita.xml|Arquivo sem Registros|01º Bimestre|0",
                "Receita.xml|Arquivo com Erros Impeditivos|01º Bimestre|0" }));
    }
};

COLVANE_TEST_MAIN(TstReceitaFiles)
#include "tst_receita_files.moc"
