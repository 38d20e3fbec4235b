#include "Application.h"
#include "Connection.h"
#include "Errors.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QSqlQuery>

// The suite's database stand-in: the scripts apply to empty databases, every statement the
// module sends prepares against them, and the rules the module relies on hold.
class TstSchema : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void appliesTwiceFromScratch();
    void statementPrepares_data();
    void statementPrepares();
    void joinedColumnsStayUnambiguous_data();
    void joinedColumnsStayUnambiguous();
    void linkCodeIsFilledByDatabase();
    void linkYearsAndDuplicates();
    void singleRowTablesRefuseSecondRow_data();
    void singleRowTablesRefuseSecondRow();
    void importRefusesExistingGroup();
    void tempSuiteIsFast();

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<platform::Connection> m_year;
    std::unique_ptr<platform::Connection> m_events;
};

namespace
{
// Every relation of the year database the module reads or writes.
const QStringList kYearRelations { "CADCLI", "CADCONV", "CADDECRETO", "CADLIC", "CADOBRA", "CONDIA_TCE",
    "CONPLA_TCE", "CONTRATOS", "DESALD", "DESCON", "DESCSUB", "DESDIS", "DESFOR", "DESORC", "DESPES",
    "DESPESAD", "DESSUB", "EXTRA", "NOTA", "ORDPAG", "PARAMORC", "PPA_ACAOALT", "PPA_ACOES", "PPA_CADASTRO",
    "PPA_PROGRAMA", "PT_CADPAT", "PT_CADPATD", "PT_CADPATS", "PT_CADPAT_EMPEN", "PT_MOVBEM", "RARIZ_GRUPO",
    "RARIZ_PUBL", "RARIZ_SUBGRUPO", "RARIZ_VINCULO", "RATEIO_PAGAMENTO", "RECALP", "RECDIS", "RECEIT",
    "RECORC", "RECORC_DEDUCOES", "RECTAB", "SUBORD", "TABCATEC_SUB", "TABEMPRESA", "TABFUNCAO", "TABPODER",
    "TABPROGRAMA", "TABPROJATIV", "TABSUBFUNCAO", "TABUNIDADE", "TRANSFERENCIA", "VINCODIGO", "VIEWLIQ" };

QStringList relationsOf(platform::Connection& c)
{
    QStringList names;
    QSqlQuery q = c.query(QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

std::unique_ptr<platform::Connection> openDatabase(const QString& path)
{
    auto c = std::make_unique<platform::Connection>();
    c->database = path;
    c->open();
    return c;
}

QString scalar(platform::Connection& c, const QString& sql)
{
    QSqlQuery q = c.query(sql);
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

void addRow(const char* name, const char* database, const QString& sql)
{
    QTest::newRow(name) << QString::fromLatin1(database) << sql;
}
} // namespace

void TstSchema::initTestCase()
{
    m_suite = std::make_unique<testsupport::TempSuite>(2024);
    QVERIFY2(m_suite->isValid(), qPrintable(m_suite->error()));
    m_year = openDatabase(m_suite->tree().yearDatabase());
    m_events = openDatabase(m_suite->tree().eventsDatabase());
}

void TstSchema::cleanupTestCase()
{
    m_year.reset();
    m_events.reset();
    m_suite.reset();
}

void TstSchema::appliesTwiceFromScratch()
{
    for (int round = 0; round < 2; ++round) {
        QTemporaryDir dir;
        const QString year = dir.filePath(QStringLiteral("KOVA2024.FDB"));
        const QString events = dir.filePath(QStringLiteral("TCE_PCASP.FDB"));
        try {
            suitedb::createYearDatabase(year, suitedb::Creation::FromScripts);
            suitedb::createEventsDatabase(events, suitedb::Creation::FromScripts);
        } catch (const platform::AppError& e) {
            QFAIL(qPrintable(e.message()));
        }
        auto c = openDatabase(year);
        const QStringList names = relationsOf(*c);
        for (const QString& name : kYearRelations)
            QVERIFY2(names.contains(name), qPrintable(name));
        QCOMPARE(scalar(*c,
                     QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL AND "
                                    "COALESCE(RDB$SYSTEM_FLAG, 0) = 0")),
            QStringLiteral("1"));
        QCOMPARE(scalar(*c, QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE")).trimmed(),
            QStringLiteral("WIN1252"));
        QCOMPARE(scalar(*c,
                     QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS WHERE RDB$FIELD_NAME = 'INTEIRO' AND "
                                    "RDB$FIELD_TYPE = 8")),
            QStringLiteral("1"));
        auto e = openDatabase(events);
        QVERIFY(relationsOf(*e).contains(QStringLiteral("EVENTO")));
    }
}

// One row per statement the module sends, named by the window or court file that sends it.
// Run-time values are filled with sample values. A column a later court file needs makes
// its row fail here until the schema gains it.
void TstSchema::statementPrepares_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("sql");

    // Start-up, data module, reference import, error translator.
    addRow("main window: client and year", "year", "select clnt1,mexer from cadcli");
    addRow("main window: links of the year", "year", "select * from RARIZ_VINCULO where ano = 2024");
    addRow("data module: events list", "events",
        "SELECT EVENTO, NOME, SEQ_EVENTO FROM EVENTO\r\nWHERE\r\n    ANO =:ANO\r\nAND UF =:UF\r\nORDER BY "
        "SEQ_EVENTO");
    addRow("reference import: groups", "year", "SELECT A.* FROM RARIZ_GRUPO A");
    addRow("reference import: subgroups", "year", "SELECT A.* FROM RARIZ_SUBGRUPO A");
    addRow("reference import: links", "year", "SELECT A.* FROM RARIZ_VINCULO A");
    addRow("error translator: maintenance lock", "year", "SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI");

    // Generator window and pre-checks.
    addRow("generator window: entities", "year", "SELECT * FROM TABEMPRESA ORDER BY  NOME ASC");
    addRow("generator window: own entity", "year", "SELECT EMPRESA FROM CADCLI ");
    addRow("generator window: year", "year", "SELECT MEXER FROM CADCLI");
    addRow("pre-check: unsplit payments", "year",
        "SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG WHERE ID IS "
        "NULL "
        "AND ORDPAG.COMP='S' AND EXTRACT(MONTH FROM ORDPAG.DTPAG) <= '02' AND EXTRACT(YEAR FROM "
        "ORDPAG.DTPAG)='2024'");
    addRow("pre-check: revenue of the module", "year",
        "SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER JOIN RECDIS ON "
        "RECDIS.FICHA=RECEIT.FICHA WHERE RECEIT.DTLAN>='01.01.2024' AND RECEIT.DTLAN<='29.02.2024' AND "
        "EXTRA='N' AND RECDIS.EMPRESA = '1'");
    addRow("pre-check: revenue of the ledger", "year",
        "SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM CONDIA_TCE WHERE DATAE>='01.01.2024' "
        "AND DATAE<='29.02.2024' AND ((BALCO LIKE '6212%') OR (BALCO LIKE '6213%'))AND IE NOT IN "
        "('32','33','34') AND UG = '1'");
    addRow("pre-check: commitments of the module", "year",
        "SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE "
        "DESPES.DATAE>='01.01.2024' AND DESPES.DATAE<='29.02.2024' AND EXTRA='N'  AND TPEM IN "
        "('OR','GL','ES','AD')  AND VADEM>0 AND DESDIS.EMPRESA = '1'");
    addRow("pre-check: commitments of the ledger", "year",
        "SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE>='01.01.2024' AND "
        "DATAE<='29.02.2024' "
        "AND BALCO LIKE '52292%' AND IE NOT IN ('32','33','34') AND UG = '1'");
    addRow("pre-check: valid revenue codes", "year",
        "SELECT DISTINCT (CASE WHEN  Z.CODRE IS NOT NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END) AS CODRE, "
        "(SELECT FIRST 1 V.NIVEL FROM RECTAB V WHERE V.VALIDO = 'S' AND V.CODRE = (CASE WHEN  Z.CODRE IS NOT "
        "NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END)) AS NIVEL, "
        "(SELECT FIRST 1 V.TIPO FROM RECTAB V WHERE V.VALIDO = 'S' AND V.CODRE = (CASE WHEN  Z.CODRE IS NOT "
        "NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END)) AS TIPO "
        "FROM RECTAB A LEFT JOIN RECTAB Z ON Z.CODRE = A.CODRE_ORIGEM AND Z.TIPO = 'S' "
        "WHERE A.VALIDO = 'S' AND ((A.IMPORTADO = 'S') OR EXISTS (SELECT 1 FROM RECTAB X WHERE X.IMPORTADO = "
        "'N' AND X.VALIDO = 'S' AND X.CODRE = A.CODRE AND EXISTS (SELECT 1 FROM RECTAB Y WHERE Y.IMPORTADO = "
        "'S' AND Y.TIPO = 'S' AND Y.CODRE = X.CODRE_ORIGEM))) AND (COALESCE(A.ENVIADO_TCE,'N') <> 'S')");
    addRow("layout module: managing units", "year", "SELECT EMPRESA, CGC, CODAUDESP FROM TABEMPRESA");

    // Court files.
    addRow("LdoMetasFiscaisAnexoI.xml: guidelines law", "year",
        "select CGC, EMPRESA,        (select Z.LEI         from PPA_CADASTRO Z         where Z.MODULO = "
        "'LDO') "
        "as NUMLDO from TABEMPRESA A where A.EMPRESA = (select CADCLI.EMPRESA                    from "
        "CADCLI)");
    addRow("LeisOrcamentarias.xml: laws", "year",
        "select a.empresa, (select z.cgc from tabempresa z where z.empresa = a.empresa) as codundgestora, "
        "(select z.lei from ppa_cadastro z where z.modulo = 'PPA') as NumLeiPPA, (select z.dtlei from "
        "ppa_cadastro z where z.modulo = 'PPA') as DataLeiPPA, (select z.dtpubl from ppa_cadastro z where "
        "z.modulo = 'PPA') as DataPubLeiPPA, (select z.lei from ppa_cadastro z where z.modulo = 'LDO') as "
        "NumLDO, (select z.lei from paramorc z) as NumLOA, (select z.dtlei from paramorc z) as DataLOA, "
        "(select "
        "z.dtpublicacao from paramorc z) as DataPubLOA, (select z.perce from paramorc z) as "
        "PercCreditoAdicional, 0 as PercOpCreditoantecipacao from cadcli a");
    addRow("PPA.xml: plan actions", "year",
        "select a.empresa, c.cgc as codundgestora, a.poder as codOrgao, a.Orgao||a.Unidade as "
        "codundorcamentaria, b.programa as codprograma, a.projativ as codprojatividade, "
        "sum(coalesce(a.meta1,0)) + coalesce((select sum(z.meta1) from ppa_acaoalt z inner join ppa_acoes y "
        "on "
        "y.codacao = z.codacao inner join ppa_programa w on w.codprog = y.codprog inner join ppa_cadastro x "
        "on "
        "x.codlei = z.codlei where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and "
        "y.unidade = a.unidade and y.projativ = a.projativ and w.programa = b.programa and x.dtinialt < "
        "'01.01.'||(select cadcli.mexer from cadcli)), 0) as metafisica1ano, sum(coalesce(a.ano4,0)) as "
        "MetaFinanceira4ano from ppa_acoes a inner join ppa_programa b on b.codprog = a.codprog inner join "
        "tabempresa c on c.empresa = a.empresa inner join ppa_cadastro d on d.codlei = a.codlei where "
        "(a.tipo_lanc = 'NV' or (a.tipo_lanc = 'IN' and d.dtinialt < '01.01.'||(select cadcli.mexer from "
        "cadcli))) group by a.empresa, c.cgc, a.poder,  a.Orgao, a.Unidade, b.programa, a.projativ");
    addRow("RecursoVinculado.xml: court links in use", "year",
        "SELECT DISTINCT C.EMPRESA, D.CGC AS CODUNDGESTORA, A.VINCULO_TCE AS CODRECVINCULADO, A.DESCRICAO AS "
        "NOME, A.FINALIDADE, SUBSTRING(A.TIPO FROM 2 FOR 1) AS TIPO FROM RARIZ_VINCULO A INNER JOIN "
        "VINCODIGO B "
        "ON B.VINCULO_TCE = A.VINCULO_TCE INNER JOIN DESORC C ON C.VINGRUPO = B.VINGRUPO AND B.VINCODIGO = "
        "C.VINCODIGO INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
        "UNION "
        "SELECT DISTINCT C.EMPRESA, D.CGC, A.VINCULO_TCE, A.DESCRICAO, A.FINALIDADE, SUBSTRING(A.TIPO FROM 2 "
        "FOR "
        "1) FROM RARIZ_VINCULO A INNER JOIN VINCODIGO B ON B.VINCULO_TCE = A.VINCULO_TCE INNER JOIN RECORC C "
        "ON "
        "C.VINGRUPO = B.VINGRUPO AND B.VINCODIGO = C.VINCODIGO INNER JOIN TABEMPRESA D ON D.EMPRESA = "
        "C.EMPRESA "
        "UNION "
        "SELECT DISTINCT C.EMPRESA, D.CGC, A.VINCULO_TCE, A.DESCRICAO, A.FINALIDADE, SUBSTRING(A.TIPO FROM 2 "
        "FOR "
        "1) FROM RARIZ_VINCULO A INNER JOIN VINCODIGO B ON B.VINCULO_TCE = A.VINCULO_TCE INNER JOIN DESCON C "
        "ON "
        "C.VINGRUPO = B.VINGRUPO AND B.VINCODIGO = C.VINCODIGO INNER JOIN TABEMPRESA D ON D.EMPRESA = "
        "C.EMPRESA");
    addRow("ReceitaArrecadada.xml: revenue entries", "year",
        "SELECT DISTINCT D.EMPRESA, E.CGC AS CODUNDGESTORA, '99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, "
        "(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, Z.CODRE AS CODCONTARECEITA, CASE WHEN "
        "SUBSTRING(Z.CODRE FROM 1 FOR 1) = '9' THEN '62131000000000000' ELSE '62120000000000000' END AS "
        "BALCO_TCE, R.DTLAN AS DATA, D.BANCO AS CODBANCO, D.AGENCIA AS CODAGENCIA, D.CONTAC AS NUMCONTA, "
        "COALESCE(V.VINCULO_TCE, '001000000') AS CODRECVINCULADO, CASE WHEN COALESCE(D.BANCO, '000') = '000' "
        "THEN '1' ELSE '2' END AS FORMA_ARRECADACAO, D.BALCO_TCE AS CODCONTAATIVO, R.VAREC AS VALOR FROM "
        "RECEIT "
        "R INNER JOIN RECDIS Z ON Z.FICHA = R.FICHA INNER JOIN RECTAB Y ON Y.CODRE = Z.CODRE INNER JOIN "
        "DESCON D "
        "ON D.CONTA = R.CONTA INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA INNER JOIN VINCODIGO V ON "
        "V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO WHERE (Z.EXTRA = 'N') AND (R.VAREC <> 0) AND "
        "(R.DTLAN >= '01.01.2024' AND R.DTLAN <= '29.02.2024') ORDER BY 6");
    addRow("ContaDisponibilidade.xml: accounts", "year",
        "SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, '99' AS "
        "CODOrgao, '9999' AS CODUNDORCAMENTARIA, A.BALCO_TCE AS CODCONTABALANCETE, COALESCE(C.vinculo_tce, "
        "'001000000') AS CODRECVINCULADO, CASE WHEN A.BALCO LIKE '3111%' THEN '00000' ELSE A.BANCO END AS "
        "CODBANCO, CASE WHEN A.BALCO LIKE '3111%' THEN '00000' ELSE A.AGENCIA END AS CODAGENCIABANCO, "
        "COALESCE(A.CONTA_XML, A.CONTA) AS NUMCONTACORRENTE, A.TIPO_AL AS TIPO, A.class_al AS CLASSIFICACAO "
        "FROM "
        "DESCON A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN VINCODIGO C ON C.VINGRUPO = "
        "A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO");
    addRow("Empenhos.xml: commitments", "year",
        "SELECT B.EMPRESA, C.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, CASE WHEN "
        "A.REFORCO = 'S' OR A.VADEM < 0 THEN COALESCE(D.NEMPG, A.NEMPG) ELSE A.NEMPG END AS NUMEROEMPENHO, "
        "CASE "
        "WHEN A.REFORCO = 'S' OR A.VADEM < 0 THEN COALESCE(EXTRACT(YEAR FROM D.DATAE), EXTRACT(YEAR FROM "
        "A.DATAE)) ELSE EXTRACT(YEAR FROM A.DATAE) END AS ANOEMPENHO, CAST(A.DATAE AS DATE) AS DATA, CASE "
        "WHEN "
        "A.VADEM < 0 THEN A.VADEM * -1 ELSE A.VADEM END AS VALOR, COALESCE(SUBSTRING(A.CODLO_ANT FROM 1 FOR "
        "2), "
        "B.PODER) AS CODORGAO, COALESCE(SUBSTRING(A.CODLO_ANT FROM 3 FOR 4), B.ORGAO || B.UNIDADE) AS "
        "CODUNDORCAMENTARIA, COALESCE(SUBSTRING(A.CFPRO_ANT FROM 13 FOR 4), B.PROJATIV) AS CODPROJATIVIDADE, "
        "'3'||(REPLACE(A.CATEC,'.','')||'000000000') AS CODRUBRICA, COALESCE(E.VINCULO_TCE, '001000000') AS "
        "CODRECVINCULADO, F.INSMF AS CODCREDOR, F.CODTIP, CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS "
        "VARCHAR(255)) AS HISTORICO, A.LICIT, A.TPEM_RESTO, B.BALCO, CASE WHEN G.REGISTROPRECO = 'S' THEN "
        "'1' "
        "ELSE '2' END AS REGISTROPRECO, A.NEMPG AS NUMPROCESSO, A.DATAE AS DATAPROCESSO, "
        "SUBSTRING(A.CONTRATO "
        "FROM 1 FOR 4) || H.ANO AS NUMCONTRATO, H.DTASSI AS DATACONTRATO, I.NUMCONV AS NUMCONVENIO, I.DATA "
        "AS "
        "DATACONVENIO, J.NUMERO AS NUMOBRA FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN "
        "TABEMPRESA C ON C.EMPRESA = B.EMPRESA LEFT JOIN DESPES D ON D.PKEMP = A.PKEMPA LEFT JOIN VINCODIGO "
        "E ON "
        "E.VINGRUPO = A.VINGRUPO AND E.VINCODIGO = A.VINCODIGO INNER JOIN DESFOR F ON F.CODIF = A.CODIF LEFT "
        "JOIN CADLIC G ON G.NUMLIC = A.NUMLIC LEFT JOIN CONTRATOS H ON H.CODIGO = A.CONTRATO LEFT JOIN "
        "CADCONV I "
        "ON I.CONVENIO = A.CONVENIO LEFT JOIN CADOBRA J ON J.SEQUENCIAL = A.CODOBRA WHERE B.EXTRA = 'N' AND "
        "A.TPEM NOT IN ('RD') AND A.VADEM <> 0 AND NOT EXISTS (SELECT 1 FROM DESPES X WHERE X.PKEMP = "
        "A.PKEMPA "
        "AND X.TPEM = 'RD') AND A.DATAE <= '29.02.2024' AND EXTRACT(YEAR FROM A.DATAE) = (SELECT "
        "CADCLI.MEXER "
        "FROM CADCLI) ORDER BY EXTRACT(YEAR FROM A.DATAE), A.NEMPG");
    addRow("Empenho.xml: every commitment entry of the year up to the period's end", "year",
        R"(SELECT B.EMPRESA, C.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
CASE WHEN A.REFORCO = 'S' OR A.VADEM < 0 THEN COALESCE(D.NEMPG, A.NEMPG) ELSE A.NEMPG END AS NUMEROEMPENHO,
CASE WHEN A.REFORCO = 'S' OR A.VADEM < 0 THEN COALESCE(EXTRACT(YEAR FROM D.DATAE), EXTRACT(YEAR FROM A.DATAE))
ELSE EXTRACT(YEAR FROM A.DATAE) END AS ANOEMPENHO,
CASE WHEN A.REFORCO = 'S' OR A.VADEM < 0 THEN COALESCE(EXTRACT(MONTH FROM D.DATAE), EXTRACT(MONTH FROM A.DATAE))
ELSE EXTRACT(MONTH FROM A.DATAE) END AS MESEMPENHO,
CASE WHEN A.VADEM < 0 THEN A.VADEM * -1 ELSE A.VADEM END AS VALOR,
CASE WHEN A.VADEM < 0 THEN '-' ELSE '+' END AS SINAL,
'3'||(REPLACE(A.CATEC,'.','')||'000000000') AS CODRUBRICA,
CAST(A.DATAE AS DATE) AS DATA,
COALESCE(SUBSTRING(A.CODLO_ANT FROM 1 FOR 2), B.PODER) AS CODORGAO,
COALESCE(SUBSTRING(A.CODLO_ANT FROM 3 FOR 4), B.ORGAO || B.UNIDADE) AS CODUNDORCAMENTARIA
, COALESCE(SUBSTRING(A.CFPRO_ANT FROM 1 FOR 2), B.FUNCAO) AS CODFUNCAO,
COALESCE(SUBSTRING(A.CFPRO_ANT FROM 4 FOR 3), B.SUBFUNCAO) AS CODSUBFUNCAO,
COALESCE(SUBSTRING(A.CFPRO_ANT FROM 8 FOR 4), B.PROGRAMA) AS CODPROGRAMA,
COALESCE(SUBSTRING(A.CFPRO_ANT FROM 13 FOR 4), B.PROJATIV) AS CODPROJATIVIDADE,
COALESCE(E.VINCULO_TCE, '001000000') AS CODRECVINCULADO,
F.INSMF AS CODCREDOR, F.CODTIP,
CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS HISTORICO,
CASE WHEN A.LICIT IS NULL OR SUBSTRING(A.LICIT FROM 1 FOR 1) = '' THEN '01'
WHEN A.LICIT LIKE '%DISPENSA%' THEN '01'
WHEN A.LICIT LIKE '%INEX%' THEN '02'
WHEN A.LICIT LIKE '%CONVITE%' THEN '03'
WHEN A.LICIT LIKE '%TOMADA%' THEN '04'
WHEN A.LICIT LIKE '%CONCORR%' THEN '05'
WHEN A.LICIT LIKE '%PREGÃO PRESENCIAL%' THEN '07'
WHEN A.LICIT LIKE '%PREGÃO ELETRÔNICO%' THEN '08'
ELSE '99' END AS MODALLICITA,
CASE WHEN G.REGISTROPRECO = 'S' THEN '1' ELSE '2' END AS REGISTROPRECO,
'000' AS CARACPECULIAR,
A.NEMPG AS NUMPROCESSO, A.DATAE AS DATAPROCESSO,
SUBSTRING(A.CONTRATO FROM 1 FOR 4) || H.ANO AS NUMCONTRATO, H.DTASSI AS DATACONTRATO,
I.NUMCONV AS NUMCONVENIO, I.DATA AS DATACONVENIO,
J.NUMERO AS NUMOBRA,
CASE WHEN B.BALCO LIKE '3211%' AND A.TPEM_RESTO = 'GL' THEN 1
WHEN A.VADEM > 0 AND A.TPEM = 'GL' THEN 1
WHEN A.VADEM < 0 AND D.TPEM = 'GL' THEN 1
WHEN B.BALCO LIKE '3211%' AND A.TPEM_RESTO = 'ES' THEN 2
WHEN A.VADEM > 0 AND A.TPEM = 'ES' THEN 2
WHEN A.VADEM < 0 AND D.TPEM = 'ES' THEN 2
WHEN B.BALCO LIKE '3211%' AND A.TPEM_RESTO = 'OR' THEN 3
WHEN A.VADEM > 0 AND A.TPEM = 'OR' THEN 3
WHEN A.VADEM < 0 AND D.TPEM = 'OR' THEN 3
WHEN A.VADEM > 0 AND A.TPEM = 'AD' THEN 3
WHEN A.VADEM < 0 AND A.TPEM = 'DA' THEN 3
END AS TIPO,
'62213010000000000' AS CONTACONTABIL
FROM DESPES A
INNER JOIN DESDIS B ON B.FICHA = A.FICHA
INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA
LEFT JOIN DESPES D ON D.PKEMP = A.PKEMPA
LEFT JOIN VINCODIGO E ON E.VINGRUPO = A.VINGRUPO AND E.VINCODIGO = A.VINCODIGO
INNER JOIN DESFOR F ON F.CODIF = A.CODIF
LEFT JOIN CADLIC G ON G.NUMLIC = A.NUMLIC
LEFT JOIN CONTRATOS H ON H.CODIGO = A.CONTRATO
LEFT JOIN CADCONV I ON I.CONVENIO = A.CONVENIO
LEFT JOIN CADOBRA J ON J.SEQUENCIAL = A.CODOBRA
WHERE B.EXTRA = 'N' AND A.TPEM NOT IN ('RD') AND A.VADEM <> 0
AND NOT EXISTS (SELECT 1 FROM DESPES X WHERE X.PKEMP = A.PKEMPA AND X.TPEM = 'RD')
AND A.DATAE <= '29.02.2024' AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI)
ORDER BY EXTRACT(YEAR FROM A.DATAE), A.NEMPG)");
    addRow("LancamentosEmpenho.xml: the commitment entries of the period", "year",
        R"(SELECT B.EMPRESA, C.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
CASE WHEN A.REFORCO = 'S' OR A.VADEM < 0 THEN COALESCE(D.NEMPG, A.NEMPG) ELSE A.NEMPG END AS NUMEROEMPENHO,
CASE WHEN A.REFORCO = 'S' OR A.VADEM < 0 THEN COALESCE(EXTRACT(YEAR FROM D.DATAE), EXTRACT(YEAR FROM A.DATAE))
ELSE EXTRACT(YEAR FROM A.DATAE) END AS ANOEMPENHO,
CASE WHEN A.REFORCO = 'S' OR A.VADEM < 0 THEN COALESCE(EXTRACT(MONTH FROM D.DATAE), EXTRACT(MONTH FROM A.DATAE))
ELSE EXTRACT(MONTH FROM A.DATAE) END AS MESEMPENHO,
CASE WHEN A.VADEM < 0 THEN A.VADEM * -1 ELSE A.VADEM END AS VALOR,
CASE WHEN A.VADEM < 0 THEN '-' ELSE '+' END AS SINAL,
'3'||(REPLACE(A.CATEC,'.','')||'000000000') AS CODRUBRICA,
COALESCE(SUBSTRING(A.CODLO_ANT FROM 1 FOR 2), B.PODER) AS CODORGAO,
COALESCE(SUBSTRING(A.CODLO_ANT FROM 3 FOR 4), B.ORGAO || B.UNIDADE) AS CODUNDORCAMENTARIA
FROM DESPES A
INNER JOIN DESDIS B ON B.FICHA = A.FICHA
INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA
LEFT JOIN DESPES D ON D.PKEMP = A.PKEMPA
WHERE B.EXTRA = 'N' AND A.TPEM NOT IN ('RD') AND A.VADEM <> 0
AND NOT EXISTS (SELECT 1 FROM DESPES X WHERE X.PKEMP = A.PKEMPA AND X.TPEM = 'RD')
AND A.DATAE >= '01.01.2024' AND A.DATAE <= '29.02.2024'
ORDER BY EXTRACT(YEAR FROM A.DATAE), A.NEMPG)");
    addRow("DocumentoLiquidacao.xml: liquidation vouchers", "year",
        "SELECT C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, B.NEMPG "
        "AS "
        "NUMEMPENHO, EXTRACT(MONTH FROM B.DATAE) AS MESEMPENHO, A.NUMSUB AS NUMLIQUIDACAO, "
        "B.NEMPG||'.'||A.NUMSUB AS NUMDOC, CASE WHEN A.DOC LIKE '%NOTA%' THEN F.NOTA WHEN A.DOC LIKE "
        "'%BILHETE%' "
        "THEN E.NUMBILH ELSE NULL END AS NUMDOCUMENTO, CASE WHEN A.DOC LIKE '%NOTA%' THEN CAST(F.DTLAN AS "
        "DATE) "
        "WHEN A.DOC LIKE '%DIÁRIA%' THEN CAST(A.DATAE AS DATE) WHEN A.DOC LIKE '%BILHETE%' THEN "
        "CAST(E.DATABILH "
        "AS DATE) END AS DATADOCUMENTO, CASE WHEN A.DOC LIKE '%NOTA%' THEN F.VALOR WHEN A.DOC LIKE "
        "'%BILHETE%' "
        "THEN COALESCE(E.VALORBILH, 0) ELSE A.VADEM END AS VALOR, CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS "
        "VARCHAR(255)) AS DESCRICAO, F.autorizanf AS AUTORIZACAONOTAFISCAL, F.SERIE AS MODELONOTAFISCAL FROM "
        "VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER "
        "JOIN "
        "TABEMPRESA D ON D.EMPRESA = C.EMPRESA LEFT JOIN DESPESAD E ON E.PKEMP = A.PKEMP AND E.NUMSUB = "
        "A.NUMSUB LEFT JOIN NOTA F ON F.PKEMP = A.PKEMP AND F.NUMSUB = A.NUMSUB WHERE C.EXTRA = 'N' AND "
        "A.VADEM "
        "> 0 AND A.DATAE <= '29.02.2024' AND (EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM "
        "CADCLI)) ");
    addRow("ObrigacoesContratuais.xml: contract obligations", "year",
        "select DISTINCT C.cgc AS CODUNDGESTORA, C.empresa, D.mexer AS EXERCICIO, E.vinculo_tce AS "
        "CODRECVINCULADO, REPLACE(A.catec, '.', '') AS CATEC, REPLACE(REPLACE(REPLACE(G.insmf, '.', ''), "
        "'-', "
        "''), '/', '') AS CODCREDOR, A.nempg AS NUMEMPRENHO, A.datae AS DATAEMP, A.vadem AS VALOREMP, "
        "COALESCE(B.numsub,0) AS NUMLIQ, B.datae AS DATALIQ, B.vadem AS VALORLIQ, COALESCE(K.ordpg,0) AS "
        "NUMPAG, "
        "K.datae AS DATAPAG, K.valor AS VALORPAG, 'N' AS JUSTIFICATIVA, '' AS LOCALPUBLICACAO, '' AS "
        "DATAPUBLICACAO, '' AS HISTORICO, A.produ AS HISTORICO FROM despes A INNER JOIN CONTRATOS CON ON "
        "CON.CODIGO = A.CONTRATO INNER JOIN DESDIS F ON F.FICHA = A.FICHA INNER JOIN TABEMPRESA C ON "
        "C.empresa = "
        "F.empresa INNER JOIN CADCLI D ON D.empresa = C.empresa INNER JOIN VINCODIGO E ON E.vingrupo = "
        "A.vingrupo AND E.vincodigo = A.vincodigo INNER JOIN DESFOR G ON G.CODIF = A.CODIF LEFT JOIN viewliq "
        "B "
        "ON B.pkemp = A.pkemp LEFT JOIN DESSUB I ON I.PKEMP = B.PKEMP AND I.NUMLIQ = B.NUMSUB LEFT JOIN "
        "SUBORD J "
        "ON J.pkemp = I.PKEMP AND J.NUMSUB = I.NUMSUB LEFT JOIN ORDPAG K ON K.ORDPG = J.ORDPG WHERE "
        "CON.valcon > 650000 AND a.datae BETWEEN '01.01.2024' AND '30.06.2024' AND (b.datae BETWEEN "
        "'01.01.2024' AND '30.06.2024' OR b.datae IS NULL) AND (k.datae BETWEEN '01.01.2024' AND "
        "'30.06.2024' "
        "OR k.datae IS NULL) order by a.datae ");
    addRow("DepositoPagamento.xml: withholdings", "year",
        "SELECT C.EMPRESA, G.CGC AS CODUNDGESTORA, (select CADCLI.MEXER from CADCLI) AS EXERC, E.NEMPG AS "
        "NUMEMPENHO, extract(month from E.DATAE) AS MESEMPENHO, extract(year from E.DATAE) AS ANOEMPENHO, "
        "C.ORDPGSEQ AS NUMPAGAMENTO, H.NUMLIQ AS NUMLIQUIDACAO, '3'||(REPLACE(E.CATEC,'.','')||'000000000') "
        "AS "
        "CODCONTABALANCETE, CASE WHEN sum(A.VALOR) >= 0 THEN '+' ELSE '-' END AS SINAL, '2' AS TIPO, CASE "
        "WHEN "
        "sum(A.VALOR) < 0 THEN sum(A.VALOR) * -1 ELSE sum(A.VALOR) END AS VALOR FROM DESCSUB A INNER JOIN "
        "SUBORD B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB INNER JOIN ORDPAG C ON C.ORDPG = B.ORDPG "
        "INNER "
        "JOIN RECDIS D ON D.FICHA = A.FICHA INNER JOIN DESPES E ON E.PKEMP = A.PKEMP INNER JOIN DESDIS F ON "
        "F.FICHA = E.FICHA INNER JOIN TABEMPRESA G ON G.EMPRESA = F.EMPRESA INNER JOIN DESSUB H ON H.PKEMP = "
        "B.PKEMP AND H.NUMSUB = B.NUMSUB WHERE (C.COMP = 'S') AND (F.EXTRA = 'N') AND C.DTPAG <= "
        "'29.02.2024' "
        "AND (extract(year from C.DTPAG) = (select CADCLI.MEXER from CADCLI)) GROUP BY C.EMPRESA, G.CGC, "
        "E.NEMPG, extract(month from E.DATAE), extract(year from E.DATAE), C.ORDPGSEQ, E.CATEC, H.NUMLIQ");
    addRow("PagamentoFinanceiro.xml: financial payments", "year",
        "SELECT B.CGC AS CODUNDGESTORA, A.EMPRESA, (select CADCLI.MEXER from CADCLI) AS EXERC, A.NEMPG AS "
        "NUMEMPENHO, extract(month from C.DATAE) AS MESEMPENHO, extract(year from C.DATAE) AS ANOEMPENHO, "
        "coalesce(F.NUMLIQ, H.NUMSUB) AS NUMLIQUIDACAO, A.ORDPGSEQ AS NUMPAGAMENTO, D.BALCO_TCE AS "
        "CODCONTABALANCETE, D.BANCO AS CODBANCO, D.AGENCIA AS CODAGENCIABANCO, coalesce(D.CONTA_XML, "
        "D.CONTA) "
        "AS NUMCONTACORRENTE, A.CHEQN AS NUMDOCUMENTO, CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END "
        "AS "
        "TIPOPAGAMENTO, sum(A.VALOR) AS VALOR FROM RATEIO_PAGAMENTO A INNER JOIN TABEMPRESA B ON B.EMPRESA = "
        "A.EMPRESA INNER JOIN DESPES C ON C.PKEMP = A.PKEMP INNER JOIN DESCON D ON D.CONTA = A.CONTA INNER "
        "JOIN "
        "DESDIS E ON E.FICHA = C.FICHA INNER JOIN DESSUB F ON F.PKEMP = A.PKEMP AND F.NUMSUB = A.NUMSUB LEFT "
        "JOIN DESPES G ON G.PKEMP = C.PKEMPA LEFT JOIN VIEWLIQ H ON H.PKEMP = G.PKEMP WHERE A.DTLAN <= "
        "'29.02.2024' AND extract(year from A.DTLAN) = (select CADCLI.MEXER from CADCLI) AND (E.EXTRA = 'N') "
        "AND "
        "(A.CHEQN IS NULL OR A.CHEQN NOT LIKE 'DESCON%') GROUP BY A.EMPRESA, B.CGC, A.NEMPG, extract(month "
        "from "
        "C.DATAE), extract(year from C.DATAE), A.ORDPGSEQ, D.BALCO_TCE, D.BANCO, D.AGENCIA, "
        "coalesce(D.CONTA_XML, D.CONTA), A.CHEQN, coalesce(F.NUMLIQ, H.NUMSUB), CASE WHEN A.TIPODOCFINAN = "
        "'2' "
        "THEN '2' ELSE '1' END");
    addRow("Orgao.xml: organs of the bimester", "year",
        "SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PODER AS ORGAO, C.NOME FROM DESDIS A INNER "
        "JOIN "
        "TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN TABPODER C ON C.PODER = A.PODER WHERE A.EXTRA = "
        "'N' "
        "UNION SELECT B.EMPRESA, B.CGC, '99', B.CLNT1 FROM CADCLI B");
    addRow("UnidadeOrcamentaria.xml: budget units of the budget", "year",
        "SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PODER AS CODORGAO, A.ORGAO||A.UNIDADE AS "
        "CODUNDORCAMENTARIA, C.NOME, B.CGC AS CNPJ, C.CODAUDESP AS IDENTIFICADOR FROM DESORC A INNER JOIN "
        "TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = "
        "A.ORGAO AND C.UNIDADE = A.UNIDADE "
        "UNION SELECT DISTINCT A.EMPRESA, B.CGC, A.PODER, A.ORGAO||A.UNIDADE, C.NOME, B.CGC, C.CODAUDESP "
        "FROM "
        "PPA_ACOES A INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI INNER JOIN TABEMPRESA B ON B.EMPRESA = "
        "A.EMPRESA INNER JOIN TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = A.ORGAO AND C.UNIDADE = "
        "A.UNIDADE "
        "WHERE (A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND D.DTINIALT <= '01.01.'||(SELECT CADCLI.MEXER "
        "FROM "
        "CADCLI))) "
        "UNION SELECT B.EMPRESA, B.CGC, '99', '9999', B.NOME, B.CGC, (SELECT FIRST 1 UC.CODAUDESP FROM "
        "DESDIS Z "
        "INNER JOIN TABUNIDADE UC ON UC.PODER = Z.PODER AND UC.ORGAO = Z.ORGAO AND UC.UNIDADE = Z.UNIDADE "
        "WHERE "
        "Z.EMPRESA = B.EMPRESA) FROM TABEMPRESA B WHERE B.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)");
    addRow("Programa.xml: programmes of the bimester", "year",
        "SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PROGRAMA AS CODPROGRAMA, C.NOME, C.OBJETIVO, "
        "C.PUBLICO AS PUBLICOALVO FROM DESDIS A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN "
        "TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA");
    addRow("ProjetoAtividade.xml: projects of the bimester", "year",
        "SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PROJATIV AS CODPROJATIVIDADE, C.NOME, CASE "
        "WHEN "
        "B.TIPO = 8 THEN '01' ELSE '02' END AS IDENTIFICADOR FROM DESDIS A INNER JOIN TABEMPRESA B ON "
        "B.EMPRESA "
        "= A.EMPRESA INNER JOIN TABPROJATIV C ON C.PROJATIV = A.PROJATIV");
    addRow("RubricasRecDesp.xml: rubrics", "year",
        "SELECT 'R' AS GRUPO, (SELECT CADCLI.EMPRESA FROM CADCLI) AS EMPRESA, (SELECT Z.CGC FROM TABEMPRESA "
        "Z "
        "WHERE Z.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)) AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM "
        "CADCLI) AS EXERCICIO, A.CODRE AS CODRUBRICA, A.NOMRE AS ESPECIFICACAO, A.TIPO AS TIPONIVELCONTA, "
        "A.NIVEL FROM RECTAB A WHERE A.VALIDO = 'S' "
        "UNION SELECT 'D', (SELECT CADCLI.EMPRESA FROM CADCLI), (SELECT Z.CGC FROM TABEMPRESA Z WHERE "
        "Z.EMPRESA "
        "= (SELECT CADCLI.EMPRESA FROM CADCLI)), (SELECT CADCLI.MEXER FROM CADCLI), ('3'||B.CATECSUB||'0'), "
        "B.NOME, CASE WHEN B.TIPO_CAT IS NULL THEN 'A' WHEN B.TIPO_CAT = '' THEN 'A' ELSE B.TIPO_CAT END, "
        "'X' "
        "FROM TABCATEC_SUB B WHERE B.VALIDO = 'S' ORDER BY 1, 5");
    addRow("BalanceteReceita.xml: revenue alterations and receipts", "year",
        "SELECT RECTAB.CODRE, (SELECT COALESCE(SUM(RECORC.TOTOR), 0) FROM RECORC WHERE RECTAB.CODRE = "
        "RECORC.CODRE AND RECORC.EMPRESA = 1) AS PREVISAO, (SELECT COALESCE(SUM(RECALP.VALOR), 0) FROM "
        "RECALP "
        "INNER JOIN RECDIS ON RECDIS.FICHA = RECALP.FICHA WHERE RECTAB.CODRE = RECDIS.CODRE AND "
        "(RECALP.DTLAN <= "
        "'29.02.2024')) AS ALTERACAO, (SELECT COALESCE(SUM(RECEIT.VAREC), 0) FROM RECEIT INNER JOIN RECDIS "
        "ON "
        "RECDIS.FICHA = RECEIT.FICHA WHERE RECTAB.CODRE = RECDIS.CODRE AND (EXTRACT(MONTH FROM RECEIT.DTLAN) "
        "IN "
        "(1, 2))) AS BIM, (SELECT COALESCE(SUM(RECEIT.VAREC), 0) FROM RECEIT INNER JOIN RECDIS ON "
        "RECDIS.FICHA "
        "= RECEIT.FICHA INNER JOIN RECTAB Z ON Z.CODRE = RECDIS.CODRE WHERE RECTAB.CODRE = RECDIS.CODRE AND "
        "(DTLAN <= '29.02.2024')) AS BIM_ACUMULADO, (SELECT FIRST 1 VINCODIGO.VINCULO_TCE FROM RECDIS LEFT "
        "JOIN "
        "VINCODIGO ON RECDIS.VINGRUPO = VINCODIGO.VINGRUPO AND RECDIS.VINCODIGO = VINCODIGO.VINCODIGO WHERE "
        "RECTAB.CODRE = RECDIS.CODRE) AS VINCULO FROM RECTAB WHERE (RECTAB.VALIDO = 'S') AND "
        "SUBSTRING(RECTAB.CODRE FROM 1 FOR 4) NOT IN ('9999') AND SUBSTRING(RECTAB.CODRE FROM 1 FOR 2) NOT "
        "IN "
        "('95')");
    addRow("InfoRemessa.xml: own entity", "year",
        "select a.empresa, b.cgc, b.tipo from cadcli a inner join tabempresa b on b.empresa = a.empresa");
    addRow("RelEventosContabeis.xml: events", "year",
        "SELECT DISTINCT UG AS EMPRESA, (SELECT CGC FROM TABEMPRESA WHERE EMPRESA = UG) AS CODUNDGESTORA, "
        "(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, UG, COALESCE(EVENTO,0) AS EVENTO, BALCO, CASE      "
        "WHEN DEBIT<>0 THEN 'D'      ELSE 'C'    END D_C FROM CONDIA_TCE");
    addRow("EventosContabeis.xml: ledger entries", "year",
        "SELECT DISTINCT UG AS EMPRESA, (SELECT CGC FROM TABEMPRESA WHERE EMPRESA = UG) AS CODUNDGESTORA, "
        "(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, UG, SEQUENCIA AS NUMEVENTO, COALESCE(EVENTO, 0) AS "
        "EVENTO, DISCRI, DATAE, CASE      WHEN DEBIT<>0 THEN 'D'      ELSE 'C'    END D_C, BALCO, CASE      "
        "WHEN DEBIT<>0 THEN DEBIT      ELSE CREDI    END VALOR FROM CONDIA_TCE WHERE (DATAE >= '01.01.2024'  "
        "AND DATAE <= '29.02.2024' )");
    addRow("BalanceteVerificacao.xml: own entity", "year",
        "SELECT TABEMPRESA.CGC, TABEMPRESA.EMPRESA FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = (SELECT "
        "CADCLI.EMPRESA FROM CADCLI)");
    addRow("BalanceteVerificacao.xml: accounts of level 3", "year",
        "SELECT A.BALCO AS CODCONTABALANCETE, A.TITCO AS DESCRICAO, A.TIPO AS TIPONIVELCONTA, A.D_C, '1' AS "
        "TIPOBALANCETE, CASE  WHEN '01' = '01' THEN (SELECT COALESCE(SUM(Z.DEBIT),0) FROM CONDIA_TCE Z INNER "
        "JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE (Y.N3 = A.N3) AND (Z.UG =  '1') AND (Z.IE <= 1)) ELSE "
        "(SELECT COALESCE(SUM(Z.DEBIT),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO "
        "WHERE "
        "(Y.N3 = A.N3) AND (Z.UG =  '1') AND (Z.IE <= 30) AND (Z.DATAE < '01.01.2024')) END AS "
        "SaldoAntContaDevedora, (SELECT COALESCE(SUM(Z.CREDI),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y "
        "ON "
        "Y.BALCO = Z.BALCO WHERE (Y.N3 = A.N3) AND (Z.UG =  '1') AND (Z.IE > 1) AND (Z.IE <= 30)) AS "
        "MovContaCredoraMes FROM CONPLA_TCE A WHERE A.BALCO = A.N3 AND A.N3 <> A.N2");
    addRow("BalanceteVerificacao.xml: accounts of level 1", "year",
        "SELECT A.BALCO, A.TITCO FROM CONPLA_TCE A WHERE A.BALCO = A.N1 ");
    addRow("RelDeclaracaoPublicacaoRGF.xml: declarations", "year",
        "select  (select tabempresa.cgc from tabempresa where tabempresa.empresa = (select cadcli.empresa "
        "from "
        "cadcli)) as cgc, (select cadcli.empresa from cadcli) as empresa,a.* from rariz_publ a where "
        "a.bimestre "
        "= '1' and a.exercicio = (select cadcli.mexer from cadcli) and a.tipo = 'RGF'");
    addRow("RelDeclaracaoPublicacaoRREO.xml: declarations", "year",
        "select  (select tabempresa.cgc from tabempresa where tabempresa.empresa = (select cadcli.empresa "
        "from "
        "cadcli)) as cgc, (select cadcli.empresa from cadcli) as empresa, a.* from rariz_publ a where "
        "a.bimestre = '1' and a.exercicio = (select cadcli.mexer from cadcli) and a.tipo = 'RREO'");
    addRow("BemPatrimonial.xml: assets", "year",
        "SELECT (D.ORGAO_DES||D.UNIDADE_DES) AS CODUNDORCAMENTARIA, (P.CODIGO_GRU_PAT||P.CHAPA_PAT) AS "
        "NUMERO, "
        "P.DISCR_PAT, S.NOSET_SET, M.CODIGO_CPL_MOV, M.VALOR_MOV, M.PERCENTUAL_MOV, R.NEMPG AS NUMEMPENHO, "
        "EXTRACT(MONTH FROM R.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM R.DATAE) AS ANOEMPENHO, CAST(2 AS "
        "INTEIRO) AS ESTADOBEM, CASE WHEN M.TIPO_MOV = 'A' THEN '01' WHEN ((M.TIPO_MOV = 'R') AND "
        "(M.DEPRECIACAO_MOV = 'S')) THEN '02' WHEN ((M.TIPO_MOV = 'R') AND (COALESCE(M.DEPRECIACAO_MOV, 'N') "
        "<> "
        "'S')) THEN '06' WHEN M.TIPO_MOV = 'B' THEN '11' END AS TIPO FROM PT_MOVBEM M INNER JOIN PT_CADPAT P "
        "ON "
        "P.CODIGO_PAT = M.CODIGO_PAT_MOV INNER JOIN PT_CADPATS S ON S.CODIGO_SET = M.CODIGO_SET_MOV INNER "
        "JOIN "
        "PT_CADPATD D ON D.CODIGO_DES = S.CODIGO_DES_SET INNER JOIN TABEMPRESA T ON T.EMPRESA = "
        "D.EMPRESA_DES "
        "LEFT JOIN TABUNIDADE U ON U.PODER = D.PODER_DES AND U.ORGAO = D.ORGAO_DES AND U.UNIDADE = "
        "D.UNIDADE_DES LEFT JOIN DESPES R ON R.PKEMP = (SELECT FIRST 1 E.PKEMP_PTE FROM PT_CADPAT_EMPEN E "
        "WHERE "
        "E.CODIGO_PAT_PTE = P.CODIGO_PAT ORDER BY E.CODIGO_PTE) WHERE M.TIPO_MOV IN ('A', 'B', 'R') AND "
        "(M.DATA_MOV >= '01.01.2024' AND M.DATA_MOV <= '29.02.2024')");
    addRow("RecDespExtraOrcamentarias.xml: movements", "year",
        "SELECT A.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, "
        "A.ORDPGSEQ AS "
        "NUMERODAEXTRAORCAMENTARIA, E.BALCO_TCE AS CODCONTABALANCETE, F.D_C AS IDENTIFICADORDC, CASE WHEN "
        "SUM(A.VALOR) < 0 THEN SUM(A.VALOR) * -1 else SUM(A.VALOR) END VALOR, 'D' AS IDENTIFICADORDR, CASE "
        "WHEN "
        "SUM(A.VALOR) > 0 THEN '01'  ELSE '03' END AS TIPOMOVIMENTACAO, '0'||E.tipo_tce AS CLASSIFICACAO, "
        "CASE "
        "WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.BANCO END AS CODBANCO, CASE WHEN G.BALCO LIKE '3111%' "
        "THEN '00000' ELSE G.AGENCIA END AS CODAGENCIABANCO, COALESCE(G.CONTA_XML, G.CONTA) AS "
        "NUMCONTACORRENTE, A.CHEQN AS NUMCHEQUE, CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END AS "
        "TIPOPAGAMENTO FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C "
        "ON "
        "C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA INNER JOIN EXTRA E ON E.EXTRA = "
        "C.FICHA_EXTRA INNER JOIN CONPLA_TCE F ON F.BALCO = E.BALCO_TCE INNER JOIN DESCON G ON G.CONTA = "
        "A.CONTA "
        "WHERE (A.DTLAN >= '01.01.2024' and A.DTLAN <= '29.02.2024') AND (C.EXTRA = 'S') GROUP BY A.EMPRESA, "
        "D.CGC, A.ORDPGSEQ, E.BALCO_TCE, E.TIPO_TCE, F.D_C, CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE "
        "G.BANCO END, CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.AGENCIA END, A.CHEQN, "
        "COALESCE(G.CONTA_XML, G.CONTA), CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END "
        "UNION ALL "
        "SELECT C.EMPRESA, D.CGC, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, A.NLANC AS "
        "NUMERODAEXTRAORCAMENTARIA, E.BALCO_TCE, F.D_C, CASE WHEN SUM(A.VAREC) < 0 THEN SUM(A.VAREC) * -1 "
        "else "
        "SUM(A.VAREC) END, 'R' AS IDENTIFICADORDR, CASE WHEN SUM(A.VAREC) > 0 THEN '02' ELSE '03' END, "
        "'0'||E.tipo_tce, CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.BANCO END, CASE WHEN G.BALCO "
        "LIKE "
        "'3111%' THEN '00000' ELSE G.AGENCIA END, COALESCE(G.CONTA_XML, G.CONTA), A.NLANC AS NUMCHEQUE, CASE "
        "WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END FROM RECEIT A INNER JOIN RECDIS C ON C.FICHA = "
        "A.FICHA "
        "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA INNER JOIN EXTRA E ON E.EXTRA = C.FICHA_EXTRA "
        "INNER "
        "JOIN CONPLA_TCE F ON F.BALCO = E.BALCO_TCE INNER JOIN DESCON G ON G.CONTA = A.CONTA WHERE (A.DTLAN "
        ">= "
        "'01.01.2024' and A.DTLAN <= '29.02.2024') AND (C.EXTRA = 'S') GROUP BY C.EMPRESA, D.CGC, A.NLANC, "
        "E.BALCO_TCE, E.TIPO_TCE, F.D_C, CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.BANCO END, CASE "
        "WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.AGENCIA END, A.CHEQUE, COALESCE(G.CONTA_XML, "
        "G.CONTA), "
        "CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END ORDER BY 8,4 ");
    addRow("Transferencias.xml: transfers", "year",
        "select D.EMPRESA, D.CGC as CODUNDGESTORA, (select CADCLI.MEXER from CADCLI) as EXERCICIO, case when "
        "B.BALCO like '3111%' then '00000' else B.BANCO end as CODBANCODEBITADO, case when B.BALCO like "
        "'3111%' "
        "then '00000' else B.AGENCIA end as CODAGENCIADEBITADA, coalesce(B.CONTA_XML, B.CONTA) as "
        "NUMCONTADEBITADA, case when C.BALCO like '3111%' then '00000' else C.BANCO end as "
        "CODBANCOCREDITADO, "
        "case when C.BALCO like '3111%' then '00000' else C.AGENCIA end as CODAGENCIACREDITADA, "
        "coalesce(C.CONTA_XML, C.CONTA) as NUMCONTACREDITADA, cast('TRANSFERENCIA ENTRE CONTAS' as "
        "varchar(255)) as DESCRICAO, A.DTLAN, B.BALCO_TCE, d.NOME as titular, sum(A.VALOR) as VALOR from "
        "TRANSFERENCIA A inner join DESCON B on B.CONTA = A.CONTAORIGEM inner join DESCON C on C.CONTA = "
        "A.CONTADESTINO inner join TABEMPRESA D on D.EMPRESA = B.EMPRESA where (A.DTLAN >= '01.01.2024' and "
        "A.DTLAN <= '29.02.2024') group by 1,2,3,4,5,6,7,8,9,10,11,12,13");
    addRow("AlteracaoLeiOrcamentaria.xml: decrees and laws", "year",
        "SELECT DISTINCT CAST(A.DTLAN AS DATE) AS DATA, COALESCE(CAST(A.DATAPUB AS DATE), CAST(A.DTLEI AS "
        "DATE)) "
        "AS DATAPUB, CAST('3' AS VARCHAR(12)) AS TIPO, CAST(A.LEI AS VARCHAR(12)) AS LEI, A.DECRETO AS "
        "DOCUMENTO, A.HISTORICO FROM CADDECRETO A INNER JOIN DESALD C ON C.DECRETO = A.DECRETO INNER JOIN "
        "DESDIS B ON B.FICHA = C.FICHA INNER JOIN PARAMORC Z ON Z.LEI = A.LEI WHERE EXTRACT(YEAR FROM "
        "A.DTLEI) "
        "= EXTRACT(YEAR FROM Z.DTLEI) AND B.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI) "
        "UNION ALL "
        "SELECT DISTINCT P.DTINIALT, P.DTPUBL, CAST('1' AS VARCHAR(2)), P.LEI, CAST(P.CODLEI AS "
        "VARCHAR(20)), "
        "CAST(SUBSTRING(P.JUSTIFICA FROM 1 FOR 250) AS VARCHAR(250)) FROM PPA_CADASTRO P WHERE (P.MODULO = "
        "'ALT')");
    addRow("Pagamentos.xml: payment description", "year",
        "select a.pkemp, sum(a.valor), (select cast(substring(ordpag.produ from 1 for 255) as varchar(255)) "
        "from ordpag  where ordpag.ordpgseq = coalesce(c.ordpgseq, k.ordpgseq) and ordpag.empresa = "
        "a.empresa) "
        "from rateio_pagamento a left join ordpag c on c.ordpg = a.ordpg left join ordpag k on k.ordpg = "
        "a.ordpg "
        "where (extract(year from a.dtlan) = (select cadcli.mexer from cadcli)) group by a.pkemp, "
        "c.ordpgseq, "
        "k.ordpgseq, a.empresa");

    // Maintenance windows.
    addRow("code lookup: groups", "year", "SELECT A.* FROM RARIZ_GRUPO A ORDER BY A.GRUPO");
    addRow("code lookup: subgroups", "year", "select * from rariz_subgrupo order by grupo, subgrupo");
    addRow("code lookup: links", "year", "select a.* from rariz_vinculo a");
    addRow("budget-unit window", "year",
        "SELECT A.* FROM TABUNIDADE A WHERE EXISTS (SELECT Z.FICHA FROM DESDIS Z WHERE Z.PODER = A.PODER AND "
        "Z.ORGAO = A.ORGAO AND Z.UNIDADE = A.UNIDADE AND Z.EXTRA = 'N') OR EXISTS (SELECT Z.CODACAO FROM "
        "PPA_ACOES Z WHERE Z.PODER = A.PODER AND Z.ORGAO = A.ORGAO AND Z.UNIDADE = A.UNIDADE) ORDER BY "
        "A.CODLO "
        "ASC");
    addRow("bank-account window", "year", "SELECT A.* FROM DESCON A");
    addRow("extra-budget window", "year", "SELECT * FROM EXTRA ORDER BY EXTRA");
    addRow("resource-link window", "year",
        "select a.* from vincodigo a where exists (select b.vingrupo from desdis b where b.vingrupo = "
        "a.vingrupo and b.vincodigo = a.vincodigo) or exists (select b.vingrupo from recdis b where "
        "b.vingrupo "
        "= a.vingrupo and b.vincodigo = a.vincodigo) or exists (select b.vingrupo from descon b where "
        "b.vingrupo = a.vingrupo and b.vincodigo = a.vincodigo) order by a.vingrupo, a.vincodigo");
    addRow("revenue-deduction window", "year",
        "SELECT DISTINCT D.CODRE_REF, D.FICHA, D.CODRE, T.NOMRE, T.TIPO, T.NIVEL, D.COD_TCE FROM "
        "RECORC_DEDUCOES D INNER JOIN RECDIS R ON R.CODRE  = D.CODRE INNER JOIN RECTAB T ON T.CODRE  = "
        "D.CODRE "
        "WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S')");
    addRow("entity code window", "year", "select * from TABEMPRESA");
    addRow("subgroup window", "year", "SELECT * FROM RARIZ_SUBGRUPO ORDER BY GRUPO, SUBGRUPO");
    addRow("link window", "year", "select * from rariz_vinculo order by grupo, subgrupo, desdobro");
    addRow("publication window", "year", "SELECT * FROM RARIZ_PUBL ORDER BY EXERCICIO,BIMESTRE,TIPO DESC");
    addRow("RubricasRecDesp.xml: revenue rubrics and expense categories", "year",
        "SELECT 'R' AS GRUPO, (SELECT CADCLI.EMPRESA FROM CADCLI) AS EMPRESA, (SELECT T.CGC FROM TABEMPRESA "
        "T "
        "WHERE T.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)) AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM "
        "CADCLI) AS EXERCICIO, A.CODRE AS CODRUBRICA, A.NOMRE AS ESPECIFICACAO, A.TIPO AS TIPONIVELCONTA, "
        "A.NIVEL "
        "FROM RECTAB A WHERE A.VALIDO = 'S' UNION SELECT 'D' AS GRUPO, (SELECT CADCLI.EMPRESA FROM CADCLI) "
        "AS "
        "EMPRESA, (SELECT T.CGC FROM TABEMPRESA T WHERE T.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)) AS "
        "CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, ('3'||B.CATECSUB||'0') AS "
        "CODRUBRICA, "
        "B.NOME AS ESPECIFICACAO, CASE WHEN B.TIPO_CAT IS NULL THEN 'A' WHEN B.TIPO_CAT = '' THEN 'A' ELSE "
        "B.TIPO_CAT END AS TIPONIVELCONTA, 'X' AS NIVEL FROM TABCATEC_SUB B WHERE B.VALIDO = 'S' ORDER BY 1, "
        "5");
    addRow("AtribContContabeis.xml: account attributes", "year",
        "SELECT (SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = '2') AS EMPRESA, (SELECT CGC FROM TABEMPRESA "
        "WHERE EMPRESA = '2') AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, P.BALCO, "
        "P.TITCO, P.TIPO, CASE WHEN(P.ESCRITURACAO = '') OR (P.ESCRITURACAO IS NULL) THEN 'S' ELSE "
        "P.ESCRITURACAO END AS ESCRITURACAO, CASE WHEN SUBSTRING(P.BALCO FROM 1 FOR 1) IN ('0', '1', '2', "
        "'3', "
        "'4') THEN 'P' WHEN SUBSTRING(P.BALCO FROM 1 FOR 1) IN ('6', '7') THEN 'O' ELSE 'C' END AS GRUPO, "
        "CASE "
        "WHEN(P.IDENTIFICADOR_SUP_FINAN = '') OR (P.IDENTIFICADOR_SUP_FINAN IS NULL) THEN 'X' ELSE "
        "P.IDENTIFICADOR_SUP_FINAN END AS IDENTIFICADOR_SUP_FINAN FROM CONPLA_TCE P order by P.BALCO");
    addRow("LeisOrcamentarias.xml: plan, guidelines and budget laws", "year",
        R"(select a.empresa,
(select z.cgc from tabempresa z where z.empresa = a.empresa) as codundgestora,
(select z.lei from ppa_cadastro z where z.modulo = 'PPA') as NumLeiPPA,
(select z.dtlei from ppa_cadastro z where z.modulo = 'PPA') as DataLeiPPA,
(select z.dtpubl from ppa_cadastro z where z.modulo = 'PPA') as DataPubLeiPPA,
(select z.lei from ppa_cadastro z where z.modulo = 'LDO') as NumLDO,
(select z.dtlei from ppa_cadastro z where z.modulo = 'LDO') as DataLDO,
(select z.dtpubl from ppa_cadastro z where z.modulo = 'LDO') as DataPubLDO,
(select z.lei from paramorc z) as NumLOA,
(select z.dtlei from paramorc z) as DataLOA,
(select z.dtpublicacao from paramorc z) as DataPubLOA,
(select z.perce from paramorc z) as PercCreditoAdicional,
0 as PercOpCreditoantecipacao,
0 as PercOpCreditoInterno,
0 as PercOpCreditoExterno
from cadcli a)");
    addRow("Ppa.xml: plan actions with their altered goals", "year",
        R"(select a.empresa, c.cgc as codundgestora, a.poder as codOrgao,
a.Orgao||a.Unidade as codundorcamentaria, b.programa as codprograma, a.projativ as codprojatividade,
sum(coalesce(a.meta1,0)) + coalesce((select sum(z.meta1) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as metafisica1ano,
sum(coalesce(a.meta2,0)) + coalesce((select sum(z.meta2) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as metafisica2ano,
sum(coalesce(a.meta3,0)) + coalesce((select sum(z.meta3) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as metafisica3ano,
sum(coalesce(a.meta4,0)) + coalesce((select sum(z.meta4) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as metafisica4ano,
sum(coalesce(a.ano1,0)) + coalesce((select sum(z.ano1) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as MetaFinanceira1ano,
sum(coalesce(a.ano2,0)) + coalesce((select sum(z.ano2) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as MetaFinanceira2ano,
sum(coalesce(a.ano3,0)) + coalesce((select sum(z.ano3) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as MetaFinanceira3ano,
sum(coalesce(a.ano4,0)) + coalesce((select sum(z.ano4) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as MetaFinanceira4ano
from ppa_acoes a
inner join ppa_programa b on b.codprog = a.codprog
inner join tabempresa c on c.empresa = a.empresa
inner join ppa_cadastro d on d.codlei = a.codlei
where (a.tipo_lanc = 'NV' or (a.tipo_lanc = 'IN' and d.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)))
group by a.empresa, c.cgc, a.poder,  a.Orgao, a.Unidade, b.programa, a.projativ)");
    addRow("LoaReceita.xml: budgeted revenue by bimester", "year",
        R"(SELECT A.EMPRESA, C.CGC AS CODUNDGESTORA,
'99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA,
COALESCE(D.VINCULO_TCE,'001000000') AS CODRECVINCULADO,
B.BALCO_TCE AS CODCONTARECEITA, E.TITCO AS DESCRICAO, E.TIPO AS TIPONIVELCONTA,
CASE WHEN B.balco_tce = E.N1 THEN '1' WHEN B.balco_tce = E.N2 THEN '2' WHEN B.balco_tce = E.N3 THEN '3'
WHEN B.balco_tce = E.N4 THEN '4' WHEN B.balco_tce = E.N5 THEN '5' WHEN B.balco_tce = E.N6 THEN '6'
WHEN B.balco_tce = E.N7 THEN '7' WHEN B.balco_tce = E.N8 THEN '8' WHEN B.balco_tce = E.N9 THEN '9'
WHEN B.balco_tce = E.N10 THEN '10' END AS NUMNIVELCONTA,
CASE WHEN B.BALCO_TCE LIKE '9%' THEN SUM(A.TOTOR) * -1 ELSE SUM(A.TOTOR) END VALORRECEITAORCADA,
CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 2
ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS METAARRECADACAO1BIMESTRE,
CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 2
ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS METAARRECADACAO2BIMESTRE,
CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 2
ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS METAARRECADACAO3BIMESTRE,
CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 2
ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS METAARRECADACAO4BIMESTRE,
CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 2
ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS METAARRECADACAO5BIMESTRE,
CASE WHEN B.BALCO_TCE LIKE '9%' THEN (CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 2)
+ (CAST(SUM(A.TOTOR * -1) AS NUMERIC(14,2)) - (CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 12))
ELSE (CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2)
+ (CAST(SUM(A.TOTOR) AS NUMERIC(14,2)) - (CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 12))
END AS METAARRECADACAO6BIMESTRE
FROM RECORC A
INNER JOIN RECDIS B ON B.FICHA = A.FICHA
INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA
INNER JOIN VINCODIGO D ON D.VINGRUPO = A.VINGRUPO AND D.VINCODIGO = A.VINCODIGO
INNER JOIN CONPLA_TCE E ON E.BALCO = B.BALCO_TCE
GROUP BY A.EMPRESA, C.CGC, COALESCE(D.VINCULO_TCE,'001000000'), B.BALCO_TCE, E.TITCO, E.TIPO,
CASE WHEN B.balco_tce = E.N1 THEN '1' WHEN B.balco_tce = E.N2 THEN '2' WHEN B.balco_tce = E.N3 THEN '3'
WHEN B.balco_tce = E.N4 THEN '4' WHEN B.balco_tce = E.N5 THEN '5' WHEN B.balco_tce = E.N6 THEN '6'
WHEN B.balco_tce = E.N7 THEN '7' WHEN B.balco_tce = E.N8 THEN '8' WHEN B.balco_tce = E.N9 THEN '9'
WHEN B.balco_tce = E.N10 THEN '10' END)");
    addRow("LoaDespesa.xml: initial dotation by month", "year",
        R"(SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA,
A.PODER AS CODORGAO, A.ORGAO||A.UNIDADE AS CODUNDORCAMENTARIA,
A.FUNCAO AS CODFUNCAO, A.SUBFUNCAO AS CODSUBFUNCAO, A.PROGRAMA AS CODPROGRAMA, A.PROJATIV AS CODPROJATIVIDADE,
'3'||A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||A.DESDOBRO||'00000000' AS CODRUBRICA,
COALESCE(C.VINCULO_TCE, '001000000') AS CODRECVINCULADO,
CAST(SUM(A.DOTAC) AS NUMERIC(14,2)) AS DOTACAOINICIAL,
CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS JANEIRO,
CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS FEVEREIRO,
CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS MARCO,
CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS ABRIL,
CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS MAIO,
CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS JUNHO,
CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS JULHO,
CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS AGOSTO,
CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS SETEMBRO,
CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS OUTUBRO,
CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS NOVEMBRO,
(CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2))) + (CAST(SUM(A.DOTAC) AS NUMERIC(14,2))
- (CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) * 12)) AS DEZEMBRO
FROM DESORC A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO
GROUP BY A.EMPRESA, B.CGC, A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, A.PROJATIV,
A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, COALESCE(C.VINCULO_TCE, '001000000'))");
    addRow("BalanceteVerificacao.xml: own entity of the header", "year",
        "SELECT TABEMPRESA.CGC, TABEMPRESA.EMPRESA FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = (SELECT "
        "CADCLI.EMPRESA FROM CADCLI)");
    addRow("BalanceteVerificacao.xml: accounts of level 2 with their ledger sums", "year",
        R"(SELECT A.BALCO AS CODCONTABALANCETE, A.TITCO AS DESCRICAO, A.TIPO AS TIPONIVELCONTA, A.D_C, '1' AS TIPOBALANCETE,
CASE  WHEN '03' = '01' THEN (SELECT COALESCE(SUM(Z.DEBIT),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE (Y.N2 = A.N2) AND (Z.UG =  '1') AND (Z.IE <= 1)) ELSE (SELECT COALESCE(SUM(Z.DEBIT),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE (Y.N2 = A.N2) AND (Z.UG =  '1') AND (Z.IE <= 30) AND (Z.DATAE < '01.03.2024')) END AS SaldoAntContaDevedora,
CASE  WHEN '03' = '01' THEN (SELECT COALESCE(SUM(Z.CREDI),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE (Y.N2 = A.N2) AND (Z.UG =  '1') AND (Z.IE <= 1)) ELSE (SELECT COALESCE(SUM(Z.CREDI),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE (Y.N2 = A.N2) AND (Z.UG =  '1') AND (Z.IE <= 30) AND (Z.DATAE < '01.03.2024')) END AS SaldoAntContaCredora,
(SELECT COALESCE(SUM(Z.DEBIT),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE (Y.N2 = A.N2) AND (Z.UG =  '1') AND (Z.DATAE >= '01.03.2024') AND (Z.DATAE <= '30.04.2024') AND (Z.IE > 1) AND (Z.IE <= 30)) AS MovContaDevedoraMes,
(SELECT COALESCE(SUM(Z.CREDI),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE (Y.N2 = A.N2) AND (Z.UG =  '1') AND (Z.DATAE >= '01.03.2024') AND (Z.DATAE <= '30.04.2024') AND (Z.IE > 1) AND (Z.IE <= 30)) AS MovContaCredoraMes,
(SELECT COALESCE(SUM(Z.DEBIT),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE (Y.N2 = A.N2) AND (Z.UG =  '1') AND (Z.DATAE <= '30.04.2024') AND (Z.IE > 1) AND (Z.IE <= 30)) AS MovContaDevedoraAteMes,
(SELECT COALESCE(SUM(Z.CREDI),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE (Y.N2 = A.N2) AND (Z.UG =  '1') AND (Z.DATAE <= '30.04.2024') AND (Z.IE > 1) AND (Z.IE <= 30)) AS MovContaCredoraAteMes
FROM CONPLA_TCE A WHERE A.BALCO = A.N2 AND A.N2 <> A.N1 )");
    addRow("ContaDisponibilidade.xml: bank and cash accounts with their court codes", "year",
        R"(SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
'99' AS CODOrgao, '9999' AS CODUNDORCAMENTARIA, A.BALCO_TCE AS CODCONTABALANCETE,
COALESCE(C.vinculo_tce, '001000000') AS CODRECVINCULADO,
CASE WHEN A.BALCO LIKE '3111%' THEN '00000' ELSE A.BANCO END AS CODBANCO,
CASE WHEN A.BALCO LIKE '3111%' THEN '00000' ELSE A.AGENCIA END AS CODAGENCIABANCO,
COALESCE(A.CONTA_XML, A.CONTA) AS NUMCONTACORRENTE, A.TIPO_AL AS TIPO, A.class_al AS CLASSIFICACAO
FROM DESCON A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO)");
    addRow("Credor.xml: creditors with a commitment up to the period's end", "year",
        R"(SELECT distinct A.CODIF, C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
A.CODTIP, A.INSMF AS CODCREDOR, A.NOME, A.INEST AS INSCRICAOESTADUAL, A.INSCIM AS INSCRICAOMUNICIPAL,
A.ender AS ENDERECO, A.CEPCI AS CIDADE, A.UF, A.CEP, A.TELEF AS FONE, A.FAX, '2' AS TIPO
FROM DESFOR A
INNER JOIN DESPES B ON B.CODIF = A.CODIF
INNER JOIN DESDIS C ON C.ficha = B.FICHA
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
WHERE C.EXTRA = 'N' AND B.DATAE <= '28.02.2024')");
}

void TstSchema::statementPrepares()
{
    QFETCH(QString, database);
    QFETCH(QString, sql);
    platform::Connection& c = database == QLatin1String("events") ? *m_events : *m_year;
    try {
        c.prepare(sql);
    } catch (const platform::AppError& e) {
        QFAIL(qPrintable(e.message()));
    }
}

// Columns the court queries name unqualified across a join: each must live in one table
// only, so the other table must not have it (and the preparation must say so).
void TstSchema::joinedColumnsStayUnambiguous_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    const char* pairs[][2] = { { "ORDPAG", "ID" }, { "RECDIS", "VAREC" }, { "RECDIS", "DTLAN" },
        { "RECTAB", "DTLAN" }, { "RECEIT", "EXTRA" }, { "DESPES", "EXTRA" }, { "DESDIS", "TPEM" },
        { "DESDIS", "VADEM" }, { "TABEMPRESA", "UG" } };
    for (const auto& p : pairs)
        QTest::addRow("%s.%s", p[0], p[1]) << QString::fromLatin1(p[0]) << QString::fromLatin1(p[1]);
}

void TstSchema::joinedColumnsStayUnambiguous()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    m_year->prepare(QStringLiteral("SELECT * FROM %1").arg(table));
    try {
        m_year->prepare(QStringLiteral("SELECT %1 FROM %2").arg(column, table));
        QFAIL("the column exists");
    } catch (const platform::DatabaseError& e) {
        QVERIFY2(e.message().contains(column), qPrintable(e.message()));
    }
}

void TstSchema::linkCodeIsFilledByDatabase()
{
    platform::Connection& c = *m_year;
    c.execute(QStringLiteral("INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0010', 'G', "
                             "'S', 'S')"));
    c.execute(QStringLiteral("INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
                             "('0010', '00', 'S', 'S', 'S')"));
    // As the import writes it (no code), and as the link window writes it (no code, no year).
    c.execute(QStringLiteral("INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE, ANO) "
                             "VALUES ('0010', '00', '000', 'Ordinarios', 'S', '2024')"));
    c.execute(
        QStringLiteral("INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TIPO, "
                       "FINALIDADE, TCE, VINCULO_TCE) VALUES ('0010', '00', '123', 'Nova', '03 - Municipal', "
                       "'', 'N', 'ignored')"));
    QCOMPARE(scalar(c, QStringLiteral("SELECT VINCULO_TCE FROM RARIZ_VINCULO WHERE ANO = 2024")),
        QStringLiteral("001000000"));
    QCOMPARE(scalar(c, QStringLiteral("SELECT VINCULO_TCE FROM RARIZ_VINCULO WHERE ANO IS NULL")),
        QStringLiteral("001000123"));
    // A changed breakdown changes the code.
    c.execute(QStringLiteral("UPDATE RARIZ_VINCULO SET DESDOBRO = '124' WHERE ANO IS NULL"));
    QCOMPARE(scalar(c, QStringLiteral("SELECT VINCULO_TCE FROM RARIZ_VINCULO WHERE ANO IS NULL")),
        QStringLiteral("001000124"));
    c.execute(QStringLiteral("DELETE FROM RARIZ_VINCULO"));
    c.execute(QStringLiteral("DELETE FROM RARIZ_SUBGRUPO"));
    c.execute(QStringLiteral("DELETE FROM RARIZ_GRUPO"));
}

void TstSchema::linkYearsAndDuplicates()
{
    testsupport::TempSuite suite(2024);
    QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    suite.sql(
        QStringLiteral("INSERT INTO RARIZ_GRUPO (GRUPO, TCE, DESDOBRA) VALUES ('0020', 'S', 'S');"
                       "INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, TCE, DESDOBRA) VALUES ('0020', '01', "
                       "'S', 'S');"
                       "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, TCE, ANO) VALUES ('0020', "
                       "'01', '000', 'S', 2023);"
                       "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, TCE, ANO) VALUES ('0020', "
                       "'01', '000', 'S', 2024);"
                       "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, TCE) VALUES ('0020', '01', "
                       "'000', 'N')"));
    // The same link twice in one year, or twice without a year, is refused; a link under an
    // unknown subgroup too.
    const QStringList refused {
        QStringLiteral(
            "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, TCE, ANO) VALUES ('0020', '01', "
            "'000', 'S', 2024)"),
        QStringLiteral(
            "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, TCE) VALUES ('0020', '01', '000', "
            "'N')"),
        QStringLiteral(
            "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, TCE, ANO) VALUES ('0020', '02', "
            "'000', 'S', 2024)"),
    };
    const QStringList names { QStringLiteral("UNQ_RARIZ_VINCULO"), QStringLiteral("UNQ_RARIZ_VINCULO"),
        QStringLiteral("FK_RARIZ_VINCULO_SUBGRUPO") };
    for (int i = 0; i < refused.size(); ++i) {
        try {
            suite.sql(refused[i]);
            QFAIL(qPrintable(QStringLiteral("accepted: ") + refused[i]));
        } catch (const platform::DatabaseError& e) {
            QVERIFY2(e.message().contains(names[i]), qPrintable(e.message()));
        }
    }
}

void TstSchema::singleRowTablesRefuseSecondRow_data()
{
    QTest::addColumn<QString>("insert");
    QTest::newRow("CADCLI") << QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('X', 2024)");
    QTest::newRow("PARAMORC") << QStringLiteral("INSERT INTO PARAMORC (LEI) VALUES ('1/2023')");
}

void TstSchema::singleRowTablesRefuseSecondRow()
{
    QFETCH(QString, insert);
    testsupport::TempSuite suite(2024);
    QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    suite.sql(insert);
    try {
        suite.sql(insert);
        QFAIL("second row accepted");
    } catch (const platform::DatabaseError& e) {
        QVERIFY2(e.message().contains(QLatin1String("E_LINHA_UNICA")), qPrintable(e.message()));
    }
}

void TstSchema::importRefusesExistingGroup()
{
    testsupport::TempSuite suite(2024);
    QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    suite.sql(QStringLiteral("INSERT INTO RARIZ_GRUPO (GRUPO, TCE) VALUES ('0030', 'S');"
                             "INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, TCE) VALUES ('0030', '01', 'S')"));
    const QStringList again { QStringLiteral("INSERT INTO RARIZ_GRUPO (GRUPO, TCE) VALUES ('0030', 'S')"),
        QStringLiteral("INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, TCE) VALUES ('0030', '01', 'S')") };
    const QStringList keys { QStringLiteral("PK_RARIZ_GRUPO"), QStringLiteral("PK_RARIZ_SUBGRUPO") };
    for (int i = 0; i < again.size(); ++i) {
        try {
            suite.sql(again[i]);
            QFAIL(qPrintable(QStringLiteral("accepted: ") + again[i]));
        } catch (const platform::DatabaseError& e) {
            QVERIFY2(e.message().contains(keys[i]), qPrintable(e.message()));
        }
    }
}

// Each test may build its own suite: report what one costs.
void TstSchema::tempSuiteIsFast()
{
    const int rounds = 10;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        testsupport::TempSuite suite(2024);
        QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    }
    const qint64 perSuite = timer.elapsed() / rounds;
    QElapsedTimer scripts;
    scripts.start();
    {
        QTemporaryDir dir;
        suitedb::createYearDatabase(dir.filePath(QStringLiteral("Y.FDB")), suitedb::Creation::FromScripts);
        suitedb::createEventsDatabase(dir.filePath(QStringLiteral("E.FDB")), suitedb::Creation::FromScripts);
    }
    qInfo("TempSuite: %lld ms each (copies of the template); from the scripts: %lld ms", perSuite,
        scripts.elapsed());
    QVERIFY2(perSuite < scripts.elapsed(), "the suites are not copied from a template");
}

COLVANE_TEST_MAIN(TstSchema)
#include "tst_schema.moc"
