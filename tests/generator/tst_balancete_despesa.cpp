#include "Application.h"
#include "GeneratorFixture.h"

#include <QDir>
#include <QTreeWidget>

namespace
{

// Entity 1, classification 02/0201/04/122/0001/2001 and nature 3.3.90.xx.00 throughout:
// element 39 holds two lines under the default link (one without court code) and one under
// link 002002070; element 30 a line opened by a special credit, 36 by an extraordinary one,
// 14 by a special credit of March. Left out: an extra-budget line, a negative dotation, a
// line whose link row is missing, and entity 2's line.
const char* kRows = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL DE TESTE', '12.345.678/0001-95', 8, 12);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (2, 'CAMARA MUNICIPAL DE TESTE', '23.456.789/0001-05', 1, 7);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (3, 'FUNDO MUNICIPAL DE SAUDE', '34.567.890/0001-44', 2, NULL);
INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA, CGC) VALUES ('MUNICIPIO DE TESTE', 2014, 1, '12.345.678/0001-95');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '000', 'RECURSOS ORDINÁRIOS', '001000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('002', '070', 'FUNDEB 70%', '002002070');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('009', '001', 'CONVÊNIOS', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (1, 1, 'N', '02', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '39', '00', '001', '000', 1000.00, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (2, 1, 'N', '02', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '39', '00', '009', '001', 500.00, 'SU');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (3, 1, 'N', '02', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '39', '00', '002', '070', 2000.00, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (4, 1, 'N', '02', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '30', '00', '001', '000', 0, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (5, 1, 'N', '02', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '36', '00', '001', '000', 0, 'EX');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (6, 1, 'N', '02', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '14', '00', '001', '000', 0, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (7, 1, 'S', '02', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '39', '00', '001', '000', 100.00, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (8, 1, 'N', '02', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '47', '00', '001', '000', -50.00, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (9, 2, 'N', '02', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '39', '00', '001', '000', 700.00, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (10, 1, 'N', '02', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '39', '00', '005', '005', 100.00, NULL);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (1, 1, '1/2014', '2014-01-20', 200.00, 1);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (2, 3, '1/2014', '2014-01-20', -200.00, 1);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (3, 3, '2/2014', '2014-02-05', 150.00, 3);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (4, 1, '3/2014', '2014-02-06', 50.50, 5);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (5, 2, '4/2014', '2014-02-07', 25.00, 2);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (6, 1, '5/2014', '2014-02-08', 10.00, 4);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (7, 4, '6/2014', '2014-02-15', 300.00, 2);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (8, 5, '7/2014', '2014-01-10', 400.00, 2);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (9, 6, '8/2014', '2014-03-10', 80.00, 4);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (10, 1, '9/2014', '2014-03-10', 1000.00, 2);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO) VALUES (1, NULL, 1, 1, '2014-01-10', 300.00, 'OR', '001', '000');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO) VALUES (2, 1, 1, 1, '2014-02-20', -50.00, 'OR', '001', '000');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO) VALUES (3, NULL, 1, 2, '2014-01-15', 120.00, 'RD', '001', '000');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO) VALUES (4, 3, 1, 2, '2014-01-16', 30.00, 'OR', '001', '000');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO) VALUES (5, NULL, 3, 3, '2014-02-05', 500.00, 'GL', '002', '070');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO) VALUES (6, NULL, 1, 4, '2014-02-06', 40.00, 'OR', '002', '070');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO) VALUES (7, NULL, 1, 5, '2014-03-05', 60.00, 'OR', '001', '000');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO) VALUES (8, NULL, 1, 6, '2013-12-10', 70.00, 'OR', '001', '000');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO) VALUES (9, NULL, 4, 7, '2014-02-20', 350.00, 'OR', '001', '000');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2014-01-20', 100.00);
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, '2014-01-20', 120.00);
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (5, 1, '2014-02-10', 200.00);
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 2, '2014-03-05', 50.00);
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (8, 1, '2013-12-10', 70.00);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, VALOR, DTLAN) VALUES (1, NULL, 1, 1, 1, 80.00, '2014-01-25');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, VALOR, DTLAN) VALUES (2, NULL, 3, 1, 1, 120.00, '2014-01-25');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, VALOR, DTLAN) VALUES (3, NULL, 5, 1, 1, 200.00, '2014-02-20');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, VALOR, DTLAN) VALUES (4, NULL, 1, 2, 1, 50.00, '2014-03-10');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, VALOR, DTLAN) VALUES (5, NULL, 8, 1, 1, 70.00, '2013-12-20');
)";

// Entity 3: two lines of one classification whose organ codes are '02' and '02 ' (a
// trailing blank), an alteration and a commitment on the second.
const char* kCodesWithBlanks = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (20, 3, 'N', '02', '02', '01', '10', '301', '0002', '2010', '3', '3', '90', '39', '00', '001', '000', 1000.00, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (21, 3, 'N', '02', '02 ', '01', '10', '301', '0002', '2010', '3', '3', '90', '39', '00', '001', '000', 500.00, NULL);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (20, 21, '20/2014', '2014-02-10', 60.00, 2);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO) VALUES (20, NULL, 21, 20, '2014-02-05', 90.00, 'OR', '001', '000');
)";

// Entity 3: one line, committed, liquidated and paid on the first bimester's last day and
// on the day after.
const char* kLastDay = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (22, 3, 'N', '02', '02', '01', '10', '301', '0002', '2010', '3', '3', '90', '30', '00', '001', '000', 1200.00, NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO) VALUES (21, NULL, 22, 21, '2014-02-28', 100.00, 'OR', '001', '000');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO) VALUES (22, NULL, 22, 22, '2014-03-01', 200.00, 'OR', '001', '000');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (21, 1, '2014-02-28', 70.00);
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (21, 2, '2014-03-01', 30.00);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, VALOR, DTLAN) VALUES (21, NULL, 21, 1, 3, 40.00, '2014-02-28');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, VALOR, DTLAN) VALUES (22, NULL, 21, 1, 3, 25.00, '2014-03-01');
)";

// Entity 3: five lines of one classification but for their project code, which holds a
// letter, the euro sign (0x80 in the code page), Š (0x8A), ‘ (0x91) or À (0xC0); their
// dotations tell them apart.
const char* kCodesOfTheCodePage = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (30, 3, 'N', '02', '02', '01', '10', '301', '0002', '20À1', '3', '3', '90', '39', '00', '001', '000', 100.00, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (31, 3, 'N', '02', '02', '01', '10', '301', '0002', '20‘1', '3', '3', '90', '39', '00', '001', '000', 200.00, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (32, 3, 'N', '02', '02', '01', '10', '301', '0002', '20€1', '3', '3', '90', '39', '00', '001', '000', 300.00, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (33, 3, 'N', '02', '02', '01', '10', '301', '0002', '20a1', '3', '3', '90', '39', '00', '001', '000', 400.00, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (34, 3, 'N', '02', '02', '01', '10', '301', '0002', '20Š1', '3', '3', '90', '39', '00', '001', '000', 500.00, NULL);
)";

// Entity 3: a line numbered 0 without dotation, and an alteration entry of the period that
// names no line.
const char* kEntryWithoutLine = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (0, 3, 'N', '02', '02', '01', '10', '301', '0002', '2010', '3', '3', '90', '39', '00', '001', '000', 0, NULL);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (30, NULL, '30/2014', '2014-01-20', 75.00, 2);
)";

const QString kArquivo = QStringLiteral("BalanceteDespesa.xml");

// The elements of a record, by name.
QStringList fieldsOf(const courtfiles::FileRecord& record, const QStringList& names)
{
    QStringList values;
    for (const QString& name : names)
        values << name + "=" + record.value(name);
    return values;
}

} // namespace

// The expense balance file, written by real generation runs.
class TstBalanceteDespesa : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;

    QStringList listRows() const { return m_f->listRows(); }

private slots:
    void init()
    {
        m_f = std::make_unique<GeneratorFixture>(QString::fromUtf8(kRows));
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        QCOMPARE(m_f->onlyFiles({ "BalanceteDespesa" }), 1);
    }
    void cleanup() { m_f.reset(); }

    void periods_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("entity");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("row");
        // The first bimester: the year's alterations and execution up to February only.
        QTest::newRow("first bimester")
            << 1 << 1 << "BIM012014"
            << "bim01_ent1" << kArquivo + "|Arquivo Gerado com Sucesso|01º Bimestre|4";
        // The last bimester: March's line appears, and December's share of the schedule
        // takes what the twelfths left over.
        QTest::newRow("last bimester")
            << 6 << 1 << "BIM062014"
            << "bim06_ent1" << kArquivo + "|Arquivo Gerado com Sucesso|06º Bimestre|5";
        // An entity without budget lines: the root element only.
        QTest::newRow("no budget lines")
            << 1 << 3 << "BIM012014"
            << "bim01_ent3" << kArquivo + "|Arquivo sem Registros|01º Bimestre|0";
    }
    void periods()
    {
        QFETCH(int, reference);
        QFETCH(int, entity);
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QFETCH(QString, row);
        m_f->generate(reference, entity);
        courtfiles::compareFiles(m_f->output + folder + "/", "balancete_despesa/" + expected, { kArquivo });
        QCOMPARE(listRows(), QStringList { row });
        QVERIFY(!shell::DM->CdsLog.active() || shell::DM->CdsLog.recordCount() == 0);
    }

    // A reduction of a line opened by an extraordinary credit counts once: the credit is
    // already net of it (400.00 opened, 200.00 taken back by kind 1 gives 200.00 updated).
    void extraordinaryCreditNetOfItsReduction()
    {
        m_f->suite.sql(
            "INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (11, 5, '10/2014', "
            "'2014-02-10', -200.00, 1);");
        m_f->generate(1, 1);
        const QByteArray file = courtfiles::readFile(m_f->output + "BIM012014/" + kArquivo);
        const qsizetype at = file.indexOf("<CodContaDespesa>3339036000000000</CodContaDespesa>");
        QVERIFY(at > 0);
        const QByteArray record = file.mid(at, file.indexOf("</BalanceteDespesa>", at) - at);
        for (const char* field : { "<CreditoExtraordinario>200.00</CreditoExtraordinario>",
                 "<ReducaoDotacoes>200.00</ReducaoDotacoes>", "<DotacaoAtualizada>200.00</DotacaoAtualizada>",
                 "<SaldoDotacao>200.00</SaldoDotacao>" })
            QVERIFY2(record.contains(field), record.constData());
    }

    // Lines whose codes differ only in a trailing blank are one allocation, as the database
    // groups them, under the codes of the first; the alteration and the commitment of the
    // second are the allocation's.
    void codesComparedAsTheDatabaseDoes()
    {
        m_f->suite.sql(kCodesWithBlanks);
        m_f->generate(1, 3);
        const auto records
            = courtfiles::readRecords(m_f->output + "BIM012014/" + kArquivo, "BalanceteDespesa");
        QCOMPARE(records.size(), 1);
        QCOMPARE(fieldsOf(records.first(),
                     { "CodOrgao", "CodUndOrcamentaria", "DotacaoInicial", "CreditoSupExcessoArrecadacao",
                         "DotacaoAtualizada", "ValorEmpenhado", "SaldoDotacao", "CronDesenvMensal1",
                         "CronDesenvMensal2" }),
            (QStringList { "CodOrgao=02", "CodUndOrcamentaria=0201", "DotacaoInicial=1500.00",
                "CreditoSupExcessoArrecadacao=60.00", "DotacaoAtualizada=1560.00", "ValorEmpenhado=90.00",
                "SaldoDotacao=1470.00", "CronDesenvMensal1=125.00", "CronDesenvMensal2=125.00" }));
    }

    // The allocations follow the order in which the database groups them, its code page's
    // byte order: the letter, then €, Š and ‘ (0x80 to 0x9F), then À.
    void allocationsInTheOrderOfTheCodePage()
    {
        m_f->suite.sql(kCodesOfTheCodePage);
        m_f->generate(1, 3);
        const auto records
            = courtfiles::readRecords(m_f->output + "BIM012014/" + kArquivo, "BalanceteDespesa");
        QStringList dotacoes;
        for (const courtfiles::FileRecord& record : records)
            dotacoes << record.value("DotacaoInicial");
        QCOMPARE(dotacoes, (QStringList { "400.00", "300.00", "500.00", "200.00", "100.00" }));
    }

    // A line without dotation is opened only by an alteration entry of its own: an entry
    // that names no line opens none, not even line 0.
    void entryWithoutLineOpensNoLine()
    {
        m_f->suite.sql(kEntryWithoutLine);
        m_f->generate(1, 3);
        QCOMPARE(
            courtfiles::readRecords(m_f->output + "BIM012014/" + kArquivo, "BalanceteDespesa").size(), 0);
        QCOMPARE(listRows(), QStringList { kArquivo + "|Arquivo sem Registros|01º Bimestre|0" });
    }

    // What is committed, liquidated and paid on the period's last day counts; what is dated
    // the day after does not.
    void executionOnThePeriodsLastDay()
    {
        m_f->suite.sql(kLastDay);
        m_f->generate(1, 3);
        const auto records
            = courtfiles::readRecords(m_f->output + "BIM012014/" + kArquivo, "BalanceteDespesa");
        QCOMPARE(records.size(), 1);
        QCOMPARE(
            fieldsOf(records.first(), { "ValorEmpenhado", "ValorLiquidado", "ValorPago", "SaldoDotacao" }),
            (QStringList { "ValorEmpenhado=100.00", "ValorLiquidado=70.00", "ValorPago=40.00",
                "SaldoDotacao=1100.00" }));
    }

    // The budget run writes no expense balance.
    void budgetRunLeavesItOut()
    {
        m_f->generate(0, 1);
        QCOMPARE(QDir(m_f->output + "ORC_INICIAL").entryList(QDir::Files), QStringList());
    }
};

COLVANE_TEST_MAIN(TstBalanceteDespesa)
#include "tst_balancete_despesa.moc"
