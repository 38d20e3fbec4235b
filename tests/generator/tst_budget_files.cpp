/*
 * Tests the budget run (reference 0) over a small year database seeded from kFixture, with a
 * fiscal-goals packet placed in the year folder. Each test gets a new GeneratorFixture in init,
 * which writes the goals file and limits the run to the five budget files; cleanup drops the
 * fixture again. budgetRunWritesTheFiles compares all five written files byte for byte with the
 * copies under budget/, and also checks the findings log and the list rows. The other tests change
 * the database or the goals file first, then compare a single file with a record built by
 * oneRecord.
 */
#include "Application.h"
#include "GeneratorFixture.h"

#include <QFile>
#include <QTreeWidget>
#include <memory>

using namespace courtfiles;

namespace
{

// The own entity 1 (court code 12) and entity 2 (code 7), the year 2014.
// Laws: the plan, the guidelines law, an alteration law in force on 31/12/2013 and one from
// 01/01/2014. Plan actions of entity 1: two actions of programme code 0001 that make one
// record (one altered by the earlier law, and by the later one, which does not count); an
// action with a financial goal but no physical goal in year 2 and a negative one in year 4;
// an action with financial goals only; an inclusion by the earlier law (counted) and one by
// the later law (not counted). Entity 2 has one action.
// Revenue: an account that is level 1 of its chart row, one that is level 10 (two lines
// whose links both go to "001000000"), a deduction (code beginning with 9) of no level, a
// line of an account missing from the chart, a line without link row, and entity 2's line.
// Expense: one classification with two court links (three suite links), a dotation of 0, a
// negative dotation, entity 2's line and a line without link row.
const char* kFixture = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL DE TESTE', '12.345.678/0001-95', 8, 12);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL DE TESTE', '23.456.789/0001-05', 10, 7);
INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA, CGC) VALUES ('MUNICÍPIO DE TESTE', 2014, 1, '12.345.678/0001-95');

INSERT INTO PARAMORC (LEI, DTLEI, DTPUBLICACAO, PERCE) VALUES ('50/2013', '2013-12-20', '2013-12-23', 20.00);
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, DTINIALT) VALUES (1, 'PPA', '10/2013', '2013-06-10', '2013-06-12', NULL);
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, DTINIALT) VALUES (2, 'LDO', '25/2013', '2013-08-01', '2013-08-05', NULL);
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, DTINIALT) VALUES (3, 'ALT', '30/2013', '2013-12-01', '2013-12-02', '2013-12-31');
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, DTINIALT) VALUES (4, 'ALT', '31/2013', '2013-12-01', '2013-12-02', '2014-01-01');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (1, '0001');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (2, '0002');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (3, '0001');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, TIPO_LANC, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4) VALUES (1, 1, 1, 1, '01', '02', '01', '2001', 'NV', 10, 20, 30, 40, 1000, 2000, 3000, 4000);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, TIPO_LANC, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4) VALUES (2, 3, 1, 1, '01', '02', '01', '2001', 'NV', 1, 1, 1, 1, 100, 100, 100, 100);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, TIPO_LANC, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4) VALUES (3, 2, 1, 1, '01', '02', '02', '1001', 'NV', 5, 0, NULL, NULL, 500, 1500, 0, -100);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, TIPO_LANC, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4) VALUES (4, 2, 1, 1, '01', '02', '02', '1002', 'NV', NULL, 0, 0, 0, 1, 2, 3, 4);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, TIPO_LANC, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4) VALUES (5, 2, 3, 1, '02', '01', '01', '3001', 'IN', 1, 1, 1, 1, 10, 10, 10, 10);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, TIPO_LANC, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4) VALUES (6, 2, 4, 1, '02', '01', '01', '3002', 'IN', 1, 1, 1, 1, 10, 10, 10, 10);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, TIPO_LANC, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4) VALUES (7, 1, 1, 2, '02', '01', '01', '2001', 'NV', 1, 2, 3, 4, 250.5, 250.5, 250.5, 250.5);
INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, META1, ANO1) VALUES (1, 3, 5, 50);
INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, META2, ANO2) VALUES (1, 4, 100, 1000);

INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '001', 'ORDINARIO', '000100000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '009', 'PADRAO', '001000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('003', '003', 'SEM CODIGO', NULL);

INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('411100000', 'RECEITA TRIBUTÁRIA', 'S', '411100000', '411100000', '411100000', '411100000', '411100000', '411100000', '411100000', '411100000', '411100000', '411100000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('411210100', 'IPTU', 'A', '400000000', '410000000', '411000000', '411200000', '411210000', '411210010', '411210020', '411210030', '411210040', '411210100');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('951000000', 'DEDUÇÃO DA RECEITA', 'A', '900000000', '950000000', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (1, 1, 'N', '411100000');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (2, 1, 'N', '411210100');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (3, 1, 'N', '951000000');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (4, 2, 'N', '411100000');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (5, 1, 'N', '499999999');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (6, 1, 'N', '411210100');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (7, 1, 'N', '411210100');
INSERT INTO RECORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) VALUES (1, 1, '001', '001', 1000.00);
INSERT INTO RECORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) VALUES (2, 1, '003', '003', 1000.00);
INSERT INTO RECORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) VALUES (3, 1, '001', '001', 1000.00);
INSERT INTO RECORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) VALUES (4, 2, '001', '001', 240.00);
INSERT INTO RECORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) VALUES (5, 1, '001', '001', 100.00);
INSERT INTO RECORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) VALUES (6, 1, '009', '009', 100.00);
INSERT INTO RECORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) VALUES (7, 1, '001', '009', 700.00);

INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC) VALUES (1, 1, '01', '02', '01', '12', '361', '0002', '1001', '3', '3', '90', '39', '00', '001', '001', 1000.00);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC) VALUES (2, 1, '01', '02', '01', '12', '361', '0002', '1001', '3', '3', '90', '39', '00', '003', '003', 600.00);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC) VALUES (3, 1, '01', '02', '01', '12', '361', '0002', '1001', '3', '3', '90', '39', '00', '001', '009', 0.00);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC) VALUES (4, 1, '01', '02', '02', '10', '301', '0003', '2001', '4', '4', '90', '52', '00', '001', '001', 0.00);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC) VALUES (5, 1, '01', '02', '02', '10', '301', '0003', '2001', '3', '1', '90', '11', '00', '001', '001', -130.00);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC) VALUES (6, 2, '02', '01', '01', '01', '031', '0001', '2001', '3', '1', '90', '11', '00', '001', '001', 1200.00);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC) VALUES (7, 1, '01', '02', '01', '12', '361', '0002', '1001', '3', '3', '90', '39', '00', '009', '009', 50.00);
)";

// The fiscal goals: code 3 twice (the first in code order counts), code 7 beyond the width.
const char* kMetas = R"(<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="COD" fieldtype="string" WIDTH="1"/><FIELD attrname="DESCRICAO" fieldtype="string" WIDTH="60"/><FIELD attrname="VCRRA" fieldtype="r8"/></FIELDS></METADATA><ROWDATA>
<ROW COD="8" DESCRICAO="Divida Consolidada Liquida" VCRRA="980000"/>
<ROW COD="3" DESCRICAO="Despesa Total" VCRRA="8170000"/>
<ROW COD="1" DESCRICAO="Receita Total" VCRRA="8170000.1"/>
<ROW COD="2" DESCRICAO="Receitas Primarias" VCRRA="8050000"/>
<ROW COD="3" DESCRICAO="Repetida" VCRRA="1"/>
<ROW COD="4" DESCRICAO="Despesas Primarias" VCRRA="7980000.5"/>
<ROW COD="5" DESCRICAO="Resultado Primario" VCRRA="69999.5"/>
<ROW COD="6" DESCRICAO="Resultado Nominal" VCRRA="-15250.75"/>
<ROW COD="7" DESCRICAO="Divida Publica Consolidada" VCRRA="1234567890123.45"/>
</ROWDATA></DATAPACKET>
)";

// Holds codes 5 and 1 only, in reverse order and without the DESCRICAO field. fiscalGoals uses it
// to show that goals are found by code and not by position, and that codes 2, 3, 4, 6, 7 and 8
// give 0.00.
const char* kMetasUmECinco = R"(<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="COD" fieldtype="string" WIDTH="1"/><FIELD attrname="VCRRA" fieldtype="r8"/></FIELDS></METADATA><ROWDATA>
<ROW COD="5" VCRRA="69999.5"/>
<ROW COD="1" VCRRA="8170000"/>
</ROWDATA></DATAPACKET>
)";

// These are the file names compareFiles checks after each budget run. They are the names the files
// are written under, not the step names passed to onlyFiles in init.
const QStringList kFiles
    = { "LeisOrcamentarias.xml", "Ppa.xml", "LoaReceita.xml", "LoaDespesa.xml", "LdoMetasFiscaisAnexoI.xml" };

// This is the correction field that closes every plan-goal finding. QCOMPARE on the findings list
// needs it to match the written text exactly.
const QString kMetaCorrecao
    = "Entre no Módulo PPA/LDO, em \"Programas PPA\" acesse \"Programas\"> Preencha os Campo Necessários!";

// Builds the expected "file|kind|problem|correction" line for an action whose physical goal for
// year ano is zero or null while its value is not. Example: action 3 (programme 0002, action 1001)
// has META2 0 and ANO2 1500, so it gives metaFinding("0002", "1001", 2). Its null META3 with ANO3
// 0 gives none, and so does its null META4 with ANO4 -100.
QString metaFinding(const QString& programa, const QString& acao, int ano)
{
    // The first arg call fills %1 and %2 in one pass. The second arg call replaces both
    // occurrences of %3, because QString::arg substitutes every occurrence of the lowest remaining
    // marker.
    return QString("Ppa.xml|Impeditivo|Programa: %1 ProjetoAtiv: %2 - Se o Campo \"Meta\" para o Ano %3 for "
                   "Igual a Zero ou Vázio, Não poderá haver Valor no Campo \"Valor\" para o ano %3!, "
                   "Inválido!!!|")
               .arg(programa, acao)
               .arg(ano)
        + kMetaCorrecao;
}

// Writes bytes to a file, replacing what is already there, since a QFile opened WriteOnly is
// truncated.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // If the open fails, QVERIFY marks the test failed and returns from this helper only. The
    // caller goes on running after that.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A one-record file from its fields written "<A>x</A>|<B>y</B>".
QByteArray oneRecord(const QString& record, const QString& fields)
{
    // Example: oneRecord("A", "<B>1</B>|<C>2</C>") gives the declaration, <Sicap>, <A>, <B>1</B>,
    // <C>2</C>, </A> and </Sicap>. Each of these ends in CRLF, including the last.
    QString text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>|<Sicap>|<" + record + ">|" + fields
        + "|</" + record + ">|</Sicap>|";
    // The replacement runs after the fields are inserted, so a '|' inside a field value would also
    // become a line break. Expected values must therefore never contain '|'.
    text.replace('|', "\r\n");
    // Encodes in Latin-1 to match the ISO-8859-1 declaration, so accented characters come out as
    // single bytes like in the written files.
    return text.toLatin1();
}

} // namespace

// The plan, budget-law and initial-budget files, written by real budget runs over a small
// year database.
class TstBudgetFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;

    // The budget run ("00") for the entity (code).
    void run(int entity) { m_f->generate(0, entity); }

    // This is the output subfolder of the budget run. Every file the tests read lives here.
    QString folder() const { return m_f->folder("ORC_INICIAL"); }
    // This is where the goals packet is placed. fiscalGoals removes it and rewrites it here.
    QString metasFile() const { return m_f->suite.tree().yearDir() + "LDOMETAS.XML"; }

private slots:
    // The fixture has to exist before metasFile() is called, because the path is built from its
    // suite tree. That is why the goals file is written only after the fixture is created.
    void init()
    {
        m_f = std::make_unique<GeneratorFixture>(kFixture);
        // On failure, the suite's error text becomes the message of the failed check.
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        writeFile(metasFile(), kMetas);
        // The check expects 5, so each of the five step names must have selected a file for the
        // run.
        QCOMPARE(
            m_f->onlyFiles({ "LeisOrcamentarias", "PPA", "LOAReceita", "LOADespesa", "MetasFiscaisAnexoI" }),
            5);
    }
    // Dropping the fixture here means every test starts from the unchanged kFixture data. This
    // matters because laws, fiscalGoals and budgetWithoutRevenue all change the database or the
    // goals file.
    void cleanup() { m_f.reset(); }

    // Each row sets the entity to run, the subfolder of expected files under budget/, the exact
    // findings in log order, and the list rows as "caption|status|type|records".
    void budgetRunWritesTheFiles_data()
    {
        QTest::addColumn<int>("entity");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("findings");
        QTest::addColumn<QStringList>("rows");

        // The goals file holds a debt too long for its field: the court never receives a
        // shortened amount without an impeditive finding that names it.
        const QString divida = QStringLiteral(
            "LdoMetasFiscaisAnexoI.xml|Impeditivo|Valor 1234567890123.45 não cabe no campo "
            "DividaPublicaConsolidada do arquivo!!!|Verifique o valor no módulo de origem e gere os arquivos "
            "novamente.");
        // Plan count for entity 1 is 4: actions 1 and 2 share programme code 0001 and make one
        // record, then action 3, action 4, and inclusion 5 under the law in force on 31/12/2013.
        // Inclusion 6 comes from the later law and is left out. The five plan findings come first,
        // in action and year order, and the debt finding comes last.
        QTest::newRow("own entity")
            << 1 << "ent1"
            << QStringList { metaFinding("0002", "1001", 2), metaFinding("0002", "1002", 1),
                   metaFinding("0002", "1002", 2), metaFinding("0002", "1002", 3),
                   metaFinding("0002", "1002", 4), divida }
            << QStringList { "LeisOrcamentarias.xml|Arquivo Gerado com Sucesso|Orçamento|1",
                   "Ppa.xml|Arquivo com Erros Impeditivos|Orçamento|4",
                   "LoaReceita.xml|Arquivo Gerado com Sucesso|Orçamento|3",
                   "LoaDespesa.xml|Arquivo Gerado com Sucesso|Orçamento|4",
                   "LdoMetasFiscaisAnexoI.xml|Arquivo com Erros Impeditivos|Orçamento|1" };
        // The laws and the fiscal goals still describe the own entity.
        QTest::newRow("another entity")
            << 2 << "ent2" << QStringList { divida }
            << QStringList { "LeisOrcamentarias.xml|Arquivo Gerado com Sucesso|Orçamento|1",
                   "Ppa.xml|Arquivo Gerado com Sucesso|Orçamento|1",
                   "LoaReceita.xml|Arquivo Gerado com Sucesso|Orçamento|1",
                   "LoaDespesa.xml|Arquivo Gerado com Sucesso|Orçamento|1",
                   "LdoMetasFiscaisAnexoI.xml|Arquivo com Erros Impeditivos|Orçamento|1" };
    }
    // Runs the budget for the row's entity, then checks three things: the file bytes, the findings
    // log and the list rows.
    void budgetRunWritesTheFiles()
    {
        QFETCH(int, entity);
        QFETCH(QString, expected);
        QFETCH(QStringList, findings);
        QFETCH(QStringList, rows);
        run(entity);
        // Compares every file in kFiles from the run folder with its copy under budget/ent1 or
        // budget/ent2.
        compareFiles(folder(), "budget/" + expected, kFiles);
        // This is a list comparison, so the order of the findings counts, not just which findings
        // are present.
        QCOMPARE(m_f->findings(), findings);
        QCOMPARE(m_f->listRows(), rows);
    }

    // Law rows missing or without number and dates give empty elements.
    void laws_data()
    {
        // An SQL script applied to the seeded database before the run.
        QTest::addColumn<QString>("change");
        // The law elements that sit between Complementacao and PercOpCreditoAntecipacao in the
        // expected record.
        QTest::addColumn<QString>("laws");
        // Dates are written as dd/MM/yyyy; for example, DTLEI 2013-06-10 becomes 10/06/2013. The
        // unchanged PERCE of 20.00 is written as 20, without decimals.
        QTest::newRow("guidelines law without number and dates")
            << "UPDATE PPA_CADASTRO SET LEI = NULL, DTLEI = NULL, DTPUBL = NULL WHERE MODULO = 'LDO';"
            << "<NumLeiPPA>10/2013</NumLeiPPA>|<DataLeiPPA>10/06/2013</DataLeiPPA>|"
               "<DataPubLeiPPA>12/06/2013</DataPubLeiPPA>|<NumLDO></NumLDO>|<DataLDO></DataLDO>|"
               "<DataPubLDO></DataPubLDO>|<NumLOA>50/2013</NumLOA>|<DataLOA>20/12/2013</DataLOA>|"
               "<DataPubLOA>23/12/2013</DataPubLOA>|<PercCreditoAdicional>20</PercCreditoAdicional>";
        // The alteration rows and the actions of law 1 are deleted before the plan law itself.
        // Without a PARAMORC row, both the budget law and the percentage become empty elements
        // rather than 0.
        QTest::newRow("no plan law and no budget parameters")
            << "DELETE FROM PPA_ACAOALT; DELETE FROM PPA_ACOES WHERE CODLEI = 1; DELETE FROM PPA_CADASTRO "
               "WHERE MODULO = 'PPA';"
               "DELETE FROM PARAMORC;"
            << "<NumLeiPPA></NumLeiPPA>|<DataLeiPPA></DataLeiPPA>|<DataPubLeiPPA></DataPubLeiPPA>|"
               "<NumLDO>25/2013</NumLDO>|<DataLDO>01/08/2013</DataLDO>|<DataPubLDO>05/08/2013</DataPubLDO>|"
               "<NumLOA></NumLOA>|<DataLOA></DataLOA>|<DataPubLOA></DataPubLOA>|"
               "<PercCreditoAdicional></PercCreditoAdicional>";
        // The court reads a fractional percentage with a point; the field keeps four characters.
        QTest::newRow("fractional percentage")
            << "UPDATE PARAMORC SET PERCE = 12.5;"
            << "<NumLeiPPA>10/2013</NumLeiPPA>|<DataLeiPPA>10/06/2013</DataLeiPPA>|"
               "<DataPubLeiPPA>12/06/2013</DataPubLeiPPA>|<NumLDO>25/2013</NumLDO>|<DataLDO>01/08/2013</"
               "DataLDO>|"
               "<DataPubLDO>05/08/2013</DataPubLDO>|<NumLOA>50/2013</NumLOA>|<DataLOA>20/12/2013</DataLOA>|"
               "<DataPubLOA>23/12/2013</DataPubLOA>|<PercCreditoAdicional>12.5</PercCreditoAdicional>";
        // 7.25 uses all four characters of the field and is written unrounded.
        QTest::newRow("percentage of two decimals")
            << "UPDATE PARAMORC SET PERCE = 7.25;"
            << "<NumLeiPPA>10/2013</NumLeiPPA>|<DataLeiPPA>10/06/2013</DataLeiPPA>|"
               "<DataPubLeiPPA>12/06/2013</DataPubLeiPPA>|<NumLDO>25/2013</NumLDO>|<DataLDO>01/08/2013</"
               "DataLDO>|"
               "<DataPubLDO>05/08/2013</DataPubLDO>|<NumLOA>50/2013</NumLOA>|<DataLOA>20/12/2013</DataLOA>|"
               "<DataPubLOA>23/12/2013</DataPubLOA>|<PercCreditoAdicional>7.25</PercCreditoAdicional>";
    }
    // Entity 1's CGC 12.345.678/0001-95 is expected as the digits 12345678000195, and its court
    // code 12 as CodigoUA 1200. The three credit-operation percentages are expected as 0 in every
    // row.
    void laws()
    {
        QFETCH(QString, change);
        QFETCH(QString, laws);
        // The change runs on the live fixture database before the run, so it affects only this
        // row.
        m_f->suite.sql(change);
        run(1);
        QCOMPARE(readFile(folder() + "LeisOrcamentarias.xml"),
            oneRecord("LeisOrcamentarias",
                "<CodUndGestora>12345678000195</CodUndGestora>|<CodigoUA>1200</CodigoUA>|"
                "<Exercicio>2014</Exercicio>|<Complementacao></Complementacao>|"
                    + laws
                    + "|<PercOpCreditoAntecipacao>0</PercOpCreditoAntecipacao>|"
                      "<PercOpCreditoInterno>0</PercOpCreditoInterno>|<PercOpCreditoExterno>0</"
                      "PercOpCreditoExterno>"));
    }

    // The goals come from "LDOMETAS.XML" by code; codes the file lacks, or a missing file,
    // give zeros.
    void fiscalGoals_data()
    {
        // These bytes are written as LDOMETAS.XML. An empty array means no goals file is written
        // at all.
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<QString>("goals");
        // Code 1 gives 8170000.00 and code 5 gives 69999.50. Every other element is 0.00, because
        // the packet has no row for it.
        QTest::newRow("codes 1 and 5 only")
            << QByteArray(kMetasUmECinco)
            << "<MetasReceitasAnuais>8170000.00</MetasReceitasAnuais>|<ReceitasPrimarias>0.00</"
               "ReceitasPrimarias>|"
               "<MetasDespesasAnuais>0.00</MetasDespesasAnuais>|<DespesasPrimarias>0.00</DespesasPrimarias>|"
               "<ResultadoPrimario>69999.50</ResultadoPrimario>|<ResultadoNominal>0.00</ResultadoNominal>|"
               "<DividaPublicaConsolidada>0.00</DividaPublicaConsolidada>|"
               "<DividaConsolidadaLiquida>0.00</DividaConsolidadaLiquida>";
        QTest::newRow("no goals file")
            << QByteArray()
            << "<MetasReceitasAnuais>0.00</MetasReceitasAnuais>|<ReceitasPrimarias>0.00</ReceitasPrimarias>|"
               "<MetasDespesasAnuais>0.00</MetasDespesasAnuais>|<DespesasPrimarias>0.00</DespesasPrimarias>|"
               "<ResultadoPrimario>0.00</ResultadoPrimario>|<ResultadoNominal>0.00</ResultadoNominal>|"
               "<DividaPublicaConsolidada>0.00</DividaPublicaConsolidada>|"
               "<DividaConsolidadaLiquida>0.00</DividaConsolidadaLiquida>";
    }
    // The run is for entity 2, yet the record still carries entity 1's CGC, CodigoUA 1200 and the
    // guidelines law 25/2013. The fields around the goals therefore describe the own entity
    // whichever entity is run.
    void fiscalGoals()
    {
        QFETCH(QByteArray, packet);
        QFETCH(QString, goals);
        // QVERIFY makes sure init's goals file existed and was removed. Without this, a stale
        // packet could fill the goals in the "no goals file" row.
        QVERIFY(QFile::remove(metasFile()));
        if (!packet.isEmpty())
            writeFile(metasFile(), packet);
        run(2);
        QCOMPARE(readFile(folder() + "LdoMetasFiscaisAnexoI.xml"),
            oneRecord("LdoMetasFiscaisAnexoI",
                "<CodUndGestora>12345678000195</CodUndGestora>|<CodigoUA>1200</CodigoUA>|<Bimestre>0</"
                "Bimestre>|"
                "<Exercicio>2014</Exercicio>|<NumLDO>25/2013</NumLDO>|"
                    + goals));
        // No row has code 7, so the debt that is too long for its field is never written, and the
        // log stays empty.
        QCOMPARE(m_f->findings(), QStringList());
    }

    // Without revenue lines the revenue file holds the root element only.
    void budgetWithoutRevenue()
    {
        // Deletes every revenue line, for both entities.
        m_f->suite.sql("DELETE FROM RECORC;");
        run(1);
        // When there are no records, the file still carries the declaration and an empty Sicap
        // root, each on its own CRLF line.
        QCOMPARE(readFile(folder() + "LoaReceita.xml"),
            QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n</Sicap>\r\n"));
        // contains is used here because the other list rows do not matter to this test. The record
        // count must be 0 and the status must be the no-records one.
        QVERIFY(m_f->listRows().contains("LoaReceita.xml|Arquivo sem Registros|Orçamento|0"));
    }
};

// This is the test entry point. The moc include below provides the Q_OBJECT code for a class
// declared inside a .cpp file.
COLVANE_TEST_MAIN(TstBudgetFiles)
#include "tst_budget_files.moc"
