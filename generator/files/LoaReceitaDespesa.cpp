#include "LoaReceitaDespesa.h"

#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

LayoutField texto(const char* nome, int tamanho)
{
    return { QString::fromLatin1(nome), FieldKind::String, tamanho };
}

const Layout kReceita { QStringLiteral("LoaReceita"),
    {
        texto("CodUndGestora", 14),
        texto("CodigoUA", 4),
        texto("Exercicio", 4),
        texto("CodOrgao", 2),
        texto("CodUndOrcamentaria", 4),
        texto("CodRecVinculado", 9),
        texto("CodContaReceita", 17),
        texto("ValorReceitaOrcada", 17),
        texto("Descricao", 255),
        texto("TipoNivelConta", 1),
        { QStringLiteral("NumNivelConta"), FieldKind::Integer, 0 },
        texto("MetaArrecadacao1Bimestre", 15),
        texto("MetaArrecadacao2Bimestre", 15),
        texto("MetaArrecadacao3Bimestre", 15),
        texto("MetaArrecadacao4Bimestre", 15),
        texto("MetaArrecadacao5Bimestre", 15),
        texto("MetaArrecadacao6Bimestre", 15),
    },
    {} };

const Layout kDespesa { QStringLiteral("LoaDespesa"),
    {
        texto("CodUndGestora", 14),
        texto("CodigoUA", 4),
        texto("Exercicio", 4),
        texto("CodOrgao", 2),
        texto("CodUndOrcamentaria", 4),
        texto("CodFuncao", 2),
        texto("CodSubFuncao", 3),
        texto("CodPrograma", 4),
        texto("CodProjAtividade", 4),
        texto("CodContaDespesa", 17),
        texto("CodRecVinculado", 9),
        texto("DotacaoInicial", 15),
        texto("Janeiro", 15),
        texto("Fevereiro", 15),
        texto("Marco", 15),
        texto("Abril", 15),
        texto("Maio", 15),
        texto("Junho", 15),
        texto("Julho", 15),
        texto("Agosto", 15),
        texto("Setembro", 15),
        texto("Outubro", 15),
        texto("Novembro", 15),
        texto("Dezembro", 15),
    },
    {} };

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

const char* const kBimestres[]
    = { "MetaArrecadacao1Bimestre", "MetaArrecadacao2Bimestre", "MetaArrecadacao3Bimestre",
          "MetaArrecadacao4Bimestre", "MetaArrecadacao5Bimestre", "MetaArrecadacao6Bimestre" };

const char* const kMeses[] = { "Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto",
    "Setembro", "Outubro", "Novembro", "Dezembro" };

void setS(platform::ClientDataSet& registro, const char* campo, const QString& valor, int tamanho)
{
    TFrmGerador::setField(registro, QString::fromLatin1(campo), QStringLiteral("S"), valor, tamanho);
}

// The query's column of the same name, upper-cased, as an amount.
void setV(platform::ClientDataSet& registro, platform::ClientDataSet& linha, const char* campo)
{
    const QString nome = QString::fromLatin1(campo);
    TFrmGerador::setField(
        registro, nome, QStringLiteral("V"), linha.fieldByName(nome.toUpper()).asString(), 2);
}

} // namespace

QVector<Layout> loaLayouts()
{
    return { kReceita, kDespesa };
}

void LOAReceita(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("LoaReceita.xml");
    file.dataset = kReceita.dataset;
    file.query = kLoaReceita;
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        setS(registro, "CodOrgao", coluna(linha, "CODORGAO"), 2);
        setS(registro, "CodUndOrcamentaria", coluna(linha, "CODUNDORCAMENTARIA"), 4);
        setS(registro, "CodRecVinculado", coluna(linha, "CODRECVINCULADO"), 9);
        setS(registro, "CodContaReceita", coluna(linha, "CODCONTARECEITA"), 17);
        setV(registro, linha, "ValorReceitaOrcada");
        setS(registro, "Descricao", coluna(linha, "DESCRICAO"), 255);
        setS(registro, "TipoNivelConta", coluna(linha, "TIPONIVELCONTA"), 1);
        // An account that is none of its chart row's levels is sent as level 0.
        TFrmGerador::setField(registro, QStringLiteral("NumNivelConta"), QStringLiteral("I"),
            coluna(linha, "NUMNIVELCONTA"), 2);
        for (const char* bimestre : kBimestres)
            setV(registro, linha, bimestre);
    };
    g.runCourtFile(file);
}

void LOADespesa(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("LoaDespesa.xml");
    file.dataset = kDespesa.dataset;
    file.query = kLoaDespesa;
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        setS(registro, "CodOrgao", coluna(linha, "CODORGAO"), 2);
        setS(registro, "CodUndOrcamentaria", coluna(linha, "CODUNDORCAMENTARIA"), 4);
        setS(registro, "CodFuncao", coluna(linha, "CODFUNCAO"), 2);
        setS(registro, "CodSubFuncao", coluna(linha, "CODSUBFUNCAO"), 3);
        setS(registro, "CodPrograma", coluna(linha, "CODPROGRAMA"), 4);
        setS(registro, "CodProjAtividade", coluna(linha, "CODPROJATIVIDADE"), 4);
        // The court takes sixteen characters of the seventeen-character rubric.
        setS(registro, "CodContaDespesa", coluna(linha, "CODRUBRICA"), 16);
        setS(registro, "CodRecVinculado", coluna(linha, "CODRECVINCULADO"), 9);
        setV(registro, linha, "DotacaoInicial");
        for (const char* mes : kMeses)
            setV(registro, linha, mes);
    };
    g.runCourtFile(file);
}

} // namespace generator::files
