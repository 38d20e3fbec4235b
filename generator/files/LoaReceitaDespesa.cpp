// The initial budget: "LoaReceita.xml" (budgeted revenue per court account and link, with
// its goal per bimester) and "LoaDespesa.xml" (initial dotation per budget classification
// and link, with its share per month).
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Run.h"
#include "Statements.h"

namespace generator::files
{

namespace
{

// One record per entity, court link and court revenue account, under the entity-wide organ
// and unit. The yearly estimate is spread in twelfths brought to cents by the database, two
// per bimester; the sixth bimester also takes what the cents left over, so the six goals add
// up to the estimate. Deductions (accounts beginning with 9) are sent negative.
const QString kLoaReceita = QStringLiteral(R"(SELECT A.EMPRESA, C.CGC AS CODUNDGESTORA,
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

// One record per full budget classification and court link: suite links that map to the
// same court link are summed. The dotation is spread in twelfths brought to cents by the
// database; December also takes what the cents left over.
const QString kLoaDespesa = QStringLiteral(R"(SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA,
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

// The bimesters' revenue targets and the months' expense amounts: each a field of the layout
// and the statement's column of the same name.
const char* const kBimestres[]
    = { "MetaArrecadacao1Bimestre", "MetaArrecadacao2Bimestre", "MetaArrecadacao3Bimestre",
          "MetaArrecadacao4Bimestre", "MetaArrecadacao5Bimestre", "MetaArrecadacao6Bimestre" };

const char* const kMeses[] = { "Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto",
    "Setembro", "Outubro", "Novembro", "Dezembro" };

// The query's column of the same name, upper-cased, as an amount.
void valor(const Row& row, Record& record, const char* field)
{
    record.set(field, row[QByteArray(field).toUpper().constData()]);
}

void fillLOAReceita(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    setUnidadeOrcamentaria(record, row);
    record.set("CodRecVinculado", row["CODRECVINCULADO"]);
    record.set("CodContaReceita", row["CODCONTARECEITA"]);
    valor(row, record, "ValorReceitaOrcada");
    record.set("Descricao", row["DESCRICAO"]);
    record.set("TipoNivelConta", row["TIPONIVELCONTA"]);
    record.set("NumNivelConta", row["NUMNIVELCONTA"]);
    for (const char* bimestre : kBimestres)
        valor(row, record, bimestre);
}

void fillLOADespesa(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    setDotacao(record, row);
    valor(row, record, "DotacaoInicial");
    for (const char* mes : kMeses)
        valor(row, record, mes);
}

} // namespace

const CourtFile LOAReceita {
    .layout = { QStringLiteral("LoaReceita"),
        withYearHeader({
            text("CodOrgao", 2, Format::S),
            text("CodUndOrcamentaria", 4, Format::S),
            text("CodRecVinculado", 9, Format::S),
            text("CodContaReceita", 17, Format::S),
            text("ValorReceitaOrcada", 17, Format::V),
            text("Descricao", 255, Format::S),
            // An account that is none of its chart row's levels is sent as level 0.
            orcamento::nivelDaContaReceita(),
            quantias(kBimestres),
        }) },
    .statement = readAsWritten(kLoaReceita),
    .fill = fillLOAReceita,
};

const CourtFile LOADespesa {
    .layout = { QStringLiteral("LoaDespesa"),
        withYearHeader({
            orcamento::programaDeTrabalho(),
            orcamento::codContaDespesa(),
            text("CodRecVinculado", 9, Format::S),
            text("DotacaoInicial", 15, Format::V),
            quantias(kMeses),
        }) },
    .statement = readAsWritten(kLoaDespesa),
    .fill = fillLOADespesa,
};

} // namespace generator::files
