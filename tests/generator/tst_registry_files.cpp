/*
 * Checks the organisational registry files, the resource-link file and the remittance header that
 * the generator writes from the year database in kFixture. Each test slot gets its own
 * GeneratorFixture from init, narrowed to eight files, and releases it in cleanup. A test may
 * alter the database through suite.sql, then calls generate with a reference, an entity and
 * optional dates, and reads the output from folder(subfolder). That folder is ORC_INICIAL for
 * reference 0 and BIM012014, BIM032014 or BIM072014 for the bimester runs shown. Findings come
 * back as file|level|message|correction and list rows as caption|state|type|records, and both are
 * compared as ordered lists.
 */
#include "Application.h"
#include "GeneratorFixture.h"

#include <QTreeWidget>
#include <memory>

using namespace courtfiles;

namespace
{

// Two entities: the own entity 1 (type 8, court code 12) and entity 2 (type 10, code 7).
// Entity 1 budgets organs 01 and 03 and plans actions of three laws; its allocations use
// organ 01 (units 0201 with identifier 3 and 0202 without), an extra-budget organ 03 and a
// function without registry row. Entity 2 uses the legislative organ only.
const char* kFixture = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL DE TESTE', '12.345.678/0001-95', 8, 12);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL DE TESTE', '23.456.789/0001-05', 10, 7);
INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA, CGC) VALUES ('MUNICÍPIO DE TESTE', 2014, 1, '12.345.678/0001-95');

INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'PODER EXECUTIVO');
INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PODER LEGISLATIVO');
INSERT INTO TABPODER (PODER, NOME) VALUES ('03', 'FUNDO ESPECIAL');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP) VALUES ('01', '02', '01', 'SECRETARIA DE EDUCAÇÃO', 3);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP) VALUES ('01', '02', '02', 'SECRETARIA DE SAÚDE', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP) VALUES ('02', '01', '01', 'CÂMARA MUNICIPAL', 5);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP) VALUES ('03', '01', '01', 'FUNDO ESPECIAL', 9);
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('01', 'LEGISLATIVA');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRAÇÃO');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('08', 'ASSISTÊNCIA SOCIAL');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('09', 'PREVIDÊNCIA SOCIAL');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('10', 'SAÚDE');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('12', 'EDUCAÇÃO');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('99', 'RESERVA DE CONTINGÊNCIA');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('031', 'AÇÃO LEGISLATIVA');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('122', 'ADMINISTRAÇÃO GERAL');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('301', 'ATENÇÃO BÁSICA');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('361', 'ENSINO FUNDAMENTAL');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, PUBLICO) VALUES ('0001', 'GESTÃO ADMINISTRATIVA', 'Gerir a máquina pública', 'Servidores');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, PUBLICO) VALUES ('0002', 'EDUCAÇÃO BÁSICA', ASCII_CHAR(13) || ASCII_CHAR(10), NULL);
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, PUBLICO) VALUES ('0003', 'SAÚDE PARA TODOS', 'Saúde & bem-estar', 'População');
INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('1001', 'CONSTRUÇÃO DE ESCOLA');
INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2001', 'MANUTENÇÃO DA SECRETARIA');
INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('3001', 'REFORMA DO HOSPITAL');

INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, VINGRUPO, VINCODIGO) VALUES (1, 1, '01', '02', '01', '04', '122', '0001', '2001', '001', '001');
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) VALUES (2, 2, '02', '01', '01', '01', '031', '0001', '2001');
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) VALUES (3, 1, '03', '01', '01', '04', '122', '0001', '2001');

INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTINIALT) VALUES (1, '100/2013', NULL);
INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTINIALT) VALUES (2, '120/2013', '01.01.2014');
INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTINIALT) VALUES (3, '130/2014', '02.01.2014');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (1, '0003');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (2, '0002');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, TIPO_LANC) VALUES (1, 1, 1, 1, '01', '02', '02', '10', '301', '1001', 'NV');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, TIPO_LANC) VALUES (2, 1, 2, 1, '01', '02', '01', '08', '301', '1001', 'IN');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, TIPO_LANC) VALUES (3, 2, 3, 1, '02', '01', '01', '09', '361', '3001', 'IN');

INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, VINGRUPO, VINCODIGO) VALUES (1, 1, 'N', '01', '02', '01', '12', '361', '0002', '1001', '003', '002');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) VALUES (2, 1, 'N', '01', '02', '02', '10', '301', '0003', '2001');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) VALUES (3, 2, 'N', '02', '01', '01', '01', '031', '0001', '2001');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) VALUES (4, 1, 'S', '03', '01', '01', '99', '122', '0001', '2001');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) VALUES (5, 1, 'N', '01', '02', '01', '77', '361', '0002', '1001');

INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0001', 'G1', 'S', 'S');
INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0002', 'G2', 'S', 'S');
INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0003', 'G3', 'S', 'S');
INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0004', 'G4', 'S', 'S');
INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0005', 'G5', 'S', 'S');
INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0006', 'G6', 'S', 'S');
INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0001', '00', 'S1', 'S', 'S');
INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0002', '01', 'S2', 'S', 'S');
INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0003', '00', 'S3', 'S', 'S');
INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0004', '00', 'S4', 'S', 'S');
INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0005', '00', 'S5', 'S', 'S');
INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0006', '00', 'S6', 'S', 'S');
INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, FINALIDADE, TIPO, TCE, ANO) VALUES ('0001', '00', '000', 'RECURSOS ORDINÁRIOS', 'Livre aplicação', '03 - Municipal', 'S', 2014);
INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, FINALIDADE, TIPO, TCE, ANO) VALUES ('0001', '00', '000', 'RECURSOS ORDINÁRIOS', 'Livre aplicação', '03 - Municipal', 'S', 2013);
INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, FINALIDADE, TIPO, TCE, ANO) VALUES ('0002', '01', '060', 'FUNDEB 60%', '   ', '02 - Estadual', 'S', 2014);
INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE, ANO) VALUES ('0003', '00', '000', 'SAÚDE', 'S', 2014);
INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, FINALIDADE, TIPO, TCE) VALUES ('0004', '00', '000', 'CONVÊNIOS', 'Convênios com a União', '1', 'N');
INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, FINALIDADE, TIPO, TCE, ANO) VALUES ('0005', '00', '000', 'NÃO MAPEADO', 'x', '01 - Federal', 'S', 2014);
INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, FINALIDADE, TIPO, TCE, ANO) VALUES ('0006', '00', '000', 'SÓ ALOCAÇÃO', 'y', '01 - Federal', 'S', 2014);
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '001', 'ORDINARIO', '000100000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '002', 'FUNDEB', '000201060');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('002', '001', 'SAUDE', '000300000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('002', '002', 'CONVENIO', '000400000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('003', '002', 'SO ALOCACAO', '000600000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('003', '003', 'SEM CODIGO', NULL);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO) VALUES (1, 1, '1112.02.00.00.00.00.00.00', '001', '002');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO) VALUES (2, 2, '1112.02.00.00.00.00.00.00', '001', '001');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO) VALUES (3, 1, '1112.02.00.00.00.00.00.00', '003', '003');
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, EMPRESA) VALUES ('001', '1001', '111111', '002', '001', 1);
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, EMPRESA) VALUES ('001', '1002', '111111', '002', '002', 1);
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, EMPRESA) VALUES ('001', '1003', '311100', '001', '001', 1);
)";

// The names compareFiles checks byte for byte, in the order the run's list rows appear.
const QStringList kFiles = { "Orgao.xml", "UndOrcamentaria.xml", "Funcao.xml", "SubFuncao.xml",
    "Programa.xml", "ProjAtividade.xml", "RecursoVinculado.xml", "InfoRemessa.xml" };

// Correction texts form the last field of each finding and are compared character for character
// with what the generator writes, so any change to their spelling or punctuation breaks the
// comparisons.
const QString kProgramaCorrecao
    = "Entre no Módulo PPA/LDO, clique no Menu Tabelas Auxiliares > 05 - Programas.";
const QString kUnidadeCorrecao
    = "Entre no Módulo RAR/IZ, clique no botão \"Tipo Unid.Orçam.\" e efetue o acerto.";
const QString kVinculoCorrecao = "Clique no botão Cadatro de Vinculos e efetue o acerto.";
const QString kCnpjCorrecao
    = "Entre no Módulo Contas, em \"Paramêtros\", \"Sistema\" acesse \"Informações da "
      "Entidade\"> Clique em Alterar e Selecione o Campo \"Minha Entidade é\"!";

// The findings expected of entity 1 in a run (the programme findings only where programme
// 0002 is in use, that is outside the budget run).
QStringList findingsOfEntity1(bool budget)
{
    // Unit 01/02/02 (SECRETARIA DE SAÚDE) has no CODAUDESP; its poder, orgao and unidade joined
    // give the 010202 in the message. This finding appears in both budget and bimester runs.
    QStringList f { "UndOrcamentaria.xml|Impeditivo|Identificador da Unidade Executora 010202 deverá ser "
                    "informado!!!|"
        + kUnidadeCorrecao };
    // Programme 0002 has an objective made only of CR and LF and a NULL target public, and both
    // are reported as empty with indicative level.
    if (!budget)
        f << "Programa.xml|Indicativo|Objetivo do Programa 0002 vazio!!!|" + kProgramaCorrecao
          << "Programa.xml|Indicativo|Público Alvo do Programa 0002 vazio!!!|" + kProgramaCorrecao;
    // Link 000201060 pairs with the row 0002/01/060, whose purpose is three blanks and is reported
    // as empty. 000300000 has neither purpose nor type, which gives two findings. 000400000 is
    // reported without type although its row holds TIPO '1', with TCE 'N' and no ANO. 000100000
    // and 000600000 give no finding.
    f << "RecursoVinculado.xml|Indicativo|Finalidade do Vinculo do RAR/IZ (000201060) vazio!!!|"
            + kVinculoCorrecao
      << "RecursoVinculado.xml|Indicativo|Finalidade do Vinculo do RAR/IZ (000300000) vazio!!!|"
            + kVinculoCorrecao
      << "RecursoVinculado.xml|Impeditivo|Tipo do Vinculo do RAR/IZ (000300000) não pode ser vazio!!!|"
            + kVinculoCorrecao
      << "RecursoVinculado.xml|Impeditivo|Tipo do Vinculo do RAR/IZ (000400000) não pode ser vazio!!!|"
            + kVinculoCorrecao;
    // The order is unit, then programme, then links, following kFiles, because findings() is
    // compared as an ordered list.
    return f;
}

} // namespace

// The organisational registry files, the resource-link file and the remittance header,
// written by real generation runs over a small year database.
class TstRegistryFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;

    // Each file byte for byte against its hand-written copy; today's date stands for {HOJE}.
    void compareFiles(const QString& folderPath, const QString& expectedCase)
    {
        // The expected copies live under registry/<case> in the test data, and kFiles names the
        // files compared.
        courtfiles::compareFiles(folderPath, "registry/" + expectedCase, kFiles);
    }

private slots:
    // Built anew from kFixture for every test slot; if the database cannot be set up,
    // suite.error() becomes the failure message.
    void init()
    {
        m_f = std::make_unique<GeneratorFixture>(kFixture);
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        // The returned count must equal the eight names given, or every test in the class fails at
        // set-up.
        QCOMPARE(m_f->onlyFiles({ "Orgao", "Unidade", "Funcao", "SubFuncao", "Programa", "ProjAtiv",
                     "RecursoVinculado", "InfoRemessa" }),
            8);
    }
    // Each slot's fixture is released here, so init builds the next one from kFixture again.
    void cleanup() { m_f.reset(); }

    // Each row gives the run's reference and entity, the output subfolder, the expected-files
    // case, the findings, the list rows and the closing dialog text.
    void runWritesTheFiles_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("entity");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("findings");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("result");

        // Entity 1's first bimester: the impeditive unit and link findings choose the error
        // dialog, while Programa.xml has only indicative findings and so gets the indicative
        // state.
        QTest::newRow("bimester, own entity")
            << 1 << 1 << "BIM012014"
            << "bim01_ent1" << findingsOfEntity1(false)
            << QStringList { "Orgao.XML|Arquivo Gerado com Sucesso|Relacional|2",
                   "UndOrcamentaria.xml|Arquivo com Erros Impeditivos|Relacional|3",
                   "Funcao.xml|Arquivo Gerado com Sucesso|Relacional|3",
                   "SubFuncao.xml|Arquivo Gerado com Sucesso|Relacional|3",
                   "Programa.xml|Arquivo com Erros Indicativos|Relacional|3",
                   "ProjAtividade.xml|Arquivo Gerado com Sucesso|Relacional|2",
                   "RecursoVinculado.xml|Arquivo com Erros Impeditivos|Relacional|4",
                   "InfoRemessa.xml|Arquivo Gerado com Sucesso|01º Bimestre|1" }
            << "Arquivos gerados com erros Impeditivos!";
        // The budget run has no programme findings, so Programa.xml is a plain success. The files
        // go to ORC_INICIAL, and the header's type column reads Orçamento instead of a bimester.
        QTest::newRow("budget, own entity")
            << 0 << 1 << "ORC_INICIAL"
            << "orc_ent1" << findingsOfEntity1(true)
            << QStringList { "Orgao.XML|Arquivo Gerado com Sucesso|Relacional|3",
                   "UndOrcamentaria.xml|Arquivo com Erros Impeditivos|Relacional|4",
                   "Funcao.xml|Arquivo Gerado com Sucesso|Relacional|3",
                   "SubFuncao.xml|Arquivo Gerado com Sucesso|Relacional|2",
                   "Programa.xml|Arquivo Gerado com Sucesso|Relacional|2",
                   "ProjAtividade.xml|Arquivo Gerado com Sucesso|Relacional|2",
                   "RecursoVinculado.xml|Arquivo com Erros Impeditivos|Relacional|4",
                   "InfoRemessa.xml|Arquivo Gerado com Sucesso|Orçamento|1" }
            << "Arquivos gerados com erros Impeditivos!";
        // Entity 2 has only the legislative unit, with identifier 5, programme 0001 with both
        // texts filled, and link 000100000 with purpose and type. As a result every file has one
        // record, there are no findings, and the success dialog shows.
        QTest::newRow("bimester, another entity")
            << 1 << 2 << "BIM012014"
            << "bim01_ent2" << QStringList()
            << QStringList { "Orgao.XML|Arquivo Gerado com Sucesso|Relacional|1",
                   "UndOrcamentaria.xml|Arquivo Gerado com Sucesso|Relacional|1",
                   "Funcao.xml|Arquivo Gerado com Sucesso|Relacional|1",
                   "SubFuncao.xml|Arquivo Gerado com Sucesso|Relacional|1",
                   "Programa.xml|Arquivo Gerado com Sucesso|Relacional|1",
                   "ProjAtividade.xml|Arquivo Gerado com Sucesso|Relacional|1",
                   "RecursoVinculado.xml|Arquivo Gerado com Sucesso|Relacional|1",
                   "InfoRemessa.xml|Arquivo Gerado com Sucesso|01º Bimestre|1" }
            << "Arquivos gerados com sucesso!";
    }
    void runWritesTheFiles()
    {
        QFETCH(int, reference);
        QFETCH(int, entity);
        QFETCH(QString, subfolder);
        QFETCH(QString, expected);
        QFETCH(QStringList, findings);
        QFETCH(QStringList, rows);
        QFETCH(QString, result);
        m_f->generate(reference, entity);
        QCOMPARE(m_f->dialogs.texts(), QStringList { result });
        // A preview is shown exactly once when the run has findings and not at all when it has
        // none.
        QCOMPARE(m_f->previews.shown, findings.isEmpty() ? 0 : 1);
        compareFiles(m_f->folder(subfolder), expected);
        QCOMPARE(m_f->findings(), findings);
        QCOMPARE(m_f->listRows(), rows);
    }

    // The same run twice, then the other reference: the same bytes, states and findings
    // every time, each reference in its own folder.
    void runAfterRun()
    {
        // Two identical runs into the same folder must leave the same bytes and eight rows each
        // time. findings() holds only the last run's set, never both runs concatenated.
        for (int i = 0; i < 2; ++i) {
            m_f->generate(1, 1);
            compareFiles(m_f->folder("BIM012014"), "bim01_ent1");
            QCOMPARE(m_f->findings(), findingsOfEntity1(false));
            QCOMPARE(m_f->listRows().size(), 8);
        }
        // The budget run writes ORC_INICIAL and leaves BIM012014 untouched, while the findings
        // switch to the budget set without the programme entries.
        m_f->generate(0, 1);
        compareFiles(m_f->folder("ORC_INICIAL"), "orc_ent1");
        compareFiles(m_f->folder("BIM012014"), "bim01_ent1");
        QCOMPARE(m_f->findings(), findingsOfEntity1(true));
    }

    // Without allocations of the own entity its entity-wide unit has no identifier.
    void entityWideUnitWithoutAllocations()
    {
        // With no DESDIS rows left for entity 1, the budget run writes the entity-wide unit 9999
        // with the entity's CNPJ digits and name but an empty identifier.
        m_f->suite.sql("DELETE FROM DESDIS WHERE EMPRESA = 1;");
        m_f->generate(0, 1);
        const QByteArray unidades = readFile(m_f->folder("ORC_INICIAL") + "UndOrcamentaria.xml");
        // The expected text is the exact CRLF-separated run of four elements, and the whole file
        // becomes the failure message.
        QVERIFY2(unidades.contains("<CodUndOrcamentaria>9999</CodUndOrcamentaria>\r\n"
                                   "<CNPJ>12345678000195</CNPJ>\r\n"
                                   "<Nome>PREFEITURA MUNICIPAL DE TESTE</Nome>\r\n"
                                   "<Identificador></Identificador>\r\n"),
            unidades.constData());
        // The finding names that unit as 999999, in the same six-digit form as 010202 above.
        QVERIFY(m_f->findings().contains(
            "UndOrcamentaria.xml|Impeditivo|Identificador da Unidade Executora 999999 "
            "deverá ser informado!!!|"
            + kUnidadeCorrecao));
    }

    // Links are read whatever their year: a court code kept in two years with different
    // purposes gives one record per variant.
    void linksOfAnotherYearAreNotSent()
    {
        // The court's tables of 2013 stay in the database after the import of 2014; a copy of
        // a link that changed since must not send the code a second time.
        m_f->suite.sql(
            "UPDATE RARIZ_VINCULO SET FINALIDADE = 'Aplicação livre' WHERE GRUPO = '0001' AND ANO = 2013;");
        // Entity 2's only revenue line uses link 001/001, whose code 000100000 has rows for both
        // 2014 and 2013. Even after the 2013 purpose is changed, the file holds one record
        // carrying the 2014 purpose.
        m_f->generate(1, 2);
        // Accents are dropped in the file: ORDINÁRIOS becomes ORDINARIOS and aplicação becomes
        // aplicacao. The type '03 - Municipal' is written as 3, CodigoUA 7000 follows entity 2's
        // CODAUDESP 7, and CodUndGestora is its CGC without punctuation.
        QString expected = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>|<Sicap>|"
                           "<RecursoVinculado>|<CodUndGestora>23456789000105</CodUndGestora>|"
                           "<CodigoUA>7000</CodigoUA>|<Bimestre>1</Bimestre>|<Exercicio>2014</Exercicio>|"
                           "<CodRecVinculado>000100000</CodRecVinculado>|<Nome>RECURSOS ORDINARIOS</Nome>|"
                           "<Finalidade>Livre aplicacao</Finalidade>|<Tipo>3</Tipo>|</RecursoVinculado>|"
                           "</Sicap>|";
        // Pipes mark line breaks in the literal and become CRLF, the line ending the files use;
        // toLatin1 matches the ISO-8859-1 declaration.
        expected.replace('|', "\r\n");
        QCOMPARE(readFile(m_f->folder("BIM012014") + "RecursoVinculado.xml"), expected.toLatin1());
    }

    // The remittance header always describes the own entity, over the run's period.
    void infoRemessa_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("finding");
        // A third bimester without dates covers 1 May to 30 June 2014. CodigoUA 1200 comes from
        // entity 1's CODAUDESP 12, and Tipo 8 from its TIPO.
        QTest::newRow("third bimester") << 3 << QDate() << QDate() << ""
                                        << "<CodUndGestora>12345678000195</CodUndGestora>|<CodigoUA>1200</"
                                           "CodigoUA>|<Bimestre>3</Bimestre>|"
                                           "<Exercicio>2014</Exercicio>|<DataInicio>01/05/2014</"
                                           "DataInicio>|<DataFim>30/06/2014</DataFim>|"
                                           "<DataGeracao>{HOJE}</DataGeracao>|<Tipo>8</Tipo>"
                                        << false;
        // Reference 8 with explicit dates writes Bimestre 7 and copies both given dates into
        // DataInicio and DataFim, even though neither falls on a month boundary.
        QTest::newRow("rendering of accounts")
            << 8 << QDate(2014, 2, 15) << QDate(2014, 10, 31) << ""
            << "<CodUndGestora>12345678000195</CodUndGestora>|<CodigoUA>1200</CodigoUA>|<Bimestre>7</"
               "Bimestre>|"
               "<Exercicio>2014</Exercicio>|<DataInicio>15/02/2014</DataInicio>|<DataFim>31/10/2014</"
               "DataFim>|"
               "<DataGeracao>{HOJE}</DataGeracao>|<Tipo>8</Tipo>"
            << false;
        // With TIPO 10 and CODAUDESP 7 the header reads Tipo 1 and CodigoUA 7000. A budget run
        // gives Bimestre 0 and 01/01/2014 as both dates.
        QTest::newRow("type of two digits")
            << 0 << QDate() << QDate() << "UPDATE TABEMPRESA SET TIPO = 10, CODAUDESP = 7 WHERE EMPRESA = 1;"
            << "<CodUndGestora>12345678000195</CodUndGestora>|<CodigoUA>7000</CodigoUA>|<Bimestre>0</"
               "Bimestre>|"
               "<Exercicio>2014</Exercicio>|<DataInicio>01/01/2014</DataInicio>|<DataFim>01/01/2014</"
               "DataFim>|"
               "<DataGeracao>{HOJE}</DataGeracao>|<Tipo>1</Tipo>"
            << false;
        // A CGC of blanks writes CodUndGestora 0 and raises the impeditive CNPJ finding, while
        // CodigoUA and Tipo still come from entity 1.
        QTest::newRow("own entity without CNPJ")
            << 0 << QDate() << QDate() << "UPDATE TABEMPRESA SET CGC = '  ' WHERE EMPRESA = 1;"
            << "<CodUndGestora>0</CodUndGestora>|<CodigoUA>1200</CodigoUA>|<Bimestre>0</Bimestre>|"
               "<Exercicio>2014</Exercicio>|<DataInicio>01/01/2014</DataInicio>|<DataFim>01/01/2014</"
               "DataFim>|"
               "<DataGeracao>{HOJE}</DataGeracao>|<Tipo>8</Tipo>"
            << true;
        // With no entity on the client record, the header holds 0, 0000 and an empty Tipo, and the
        // CNPJ finding appears too.
        QTest::newRow("client record without entity")
            << 0 << QDate() << QDate() << "UPDATE CADCLI SET EMPRESA = NULL;"
            << "<CodUndGestora>0</CodUndGestora>|<CodigoUA>0000</CodigoUA>|<Bimestre>0</Bimestre>|"
               "<Exercicio>2014</Exercicio>|<DataInicio>01/01/2014</DataInicio>|<DataFim>01/01/2014</"
               "DataFim>|"
               "<DataGeracao>{HOJE}</DataGeracao>|<Tipo></Tipo>"
            << true;
    }
    void infoRemessa()
    {
        QFETCH(int, reference);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, change);
        QFETCH(QString, record);
        QFETCH(bool, finding);
        // An empty change leaves the kFixture database as it is.
        if (!change.isEmpty())
            m_f->suite.sql(change);
        // Entity 2 chosen: the header still describes the own entity.
        m_f->generate(reference, 2, start, end);
        QString text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>|<Sicap>|<InfoRemessa>|" + record
            + "|</InfoRemessa>|</Sicap>|";
        // {HOJE} is replaced by today() before the pipes become CRLF, so the generation date must
        // equal the day the test runs.
        text.replace("{HOJE}", today());
        text.replace('|', "\r\n");
        // The folder follows the reference: 0 is ORC_INICIAL, 8 is BIM072014, and the only other
        // reference used, 3, is BIM032014.
        const QString sub = reference == 0 ? "ORC_INICIAL" : reference == 8 ? "BIM072014" : "BIM032014";
        QCOMPARE(readFile(m_f->folder(sub) + "InfoRemessa.xml"), text.toLatin1());
        // Only findings whose text mentions InfoRemessa.xml are kept, so findings of entity 2's
        // other files in the same run do not count here.
        const QStringList header = m_f->findings().filter("InfoRemessa.xml");
        if (finding)
            QCOMPARE(header,
                QStringList { "InfoRemessa.xml|Impeditivo|O Campo CNPJ não foi encontrado!, Inválido!!!|"
                    + kCnpjCorrecao });
        else
            QCOMPARE(header, QStringList());
    }
};

// Test entry point for the class; the moc include below supplies the code Q_OBJECT needs for the
// slots.
COLVANE_TEST_MAIN(TstRegistryFiles)
#include "tst_registry_files.moc"
