#include "ReceitaArrecadada.h"

#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("ReceitaArrecadada"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodOrgao"), FieldKind::String, 2 },
        { QStringLiteral("CodUndOrcamentaria"), FieldKind::String, 4 },
        { QStringLiteral("CodContaReceita"), FieldKind::String, 17 },
        { QStringLiteral("CodContaContabil"), FieldKind::String, 17 },
        { QStringLiteral("CodBanco"), FieldKind::String, 5 },
        { QStringLiteral("CodAgencia"), FieldKind::String, 5 },
        { QStringLiteral("NumConta"), FieldKind::String, 20 },
        { QStringLiteral("CodContaAtivo"), FieldKind::String, 17 },
        { QStringLiteral("DataArrecadacao"), FieldKind::String, 10 },
        { QStringLiteral("Valor"), FieldKind::String, 20 },
        { QStringLiteral("CodRecVinculado"), FieldKind::String, 9 },
        { QStringLiteral("FormaArrecadacao"), FieldKind::String, 1 },
        { QStringLiteral("DataRegistro"), FieldKind::String, 10 },
    },
    {} };

// Budget revenue entries of the period, both days included, by the receiving account's
// entity; an account without a bank receives in cash. %1 first day, %2 last day.
const QString kReceitaArrecadada = QStringLiteral(R"(SELECT DISTINCT D.EMPRESA, E.CGC AS CODUNDGESTORA,
'99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
Z.CODRE AS CODCONTARECEITA,
CASE WHEN SUBSTRING(Z.CODRE FROM 1 FOR 1) = '9' THEN '62131000000000000' ELSE '62120000000000000' END AS BALCO_TCE,
R.DTLAN AS DATA, D.BANCO AS CODBANCO, D.AGENCIA AS CODAGENCIA, D.CONTAC AS NUMCONTA,
COALESCE(V.VINCULO_TCE, '001000000') AS CODRECVINCULADO,
CASE WHEN COALESCE(D.BANCO, '000') = '000' THEN '1' ELSE '2' END AS FORMA_ARRECADACAO,
D.BALCO_TCE AS CODCONTAATIVO, R.VAREC AS VALOR
FROM RECEIT R
INNER JOIN RECDIS Z ON Z.FICHA = R.FICHA
INNER JOIN RECTAB Y ON Y.CODRE = Z.CODRE
INNER JOIN DESCON D ON D.CONTA = R.CONTA
INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA
INNER JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO
WHERE (Z.EXTRA = 'N') AND (R.VAREC <> 0)
AND (R.DTLAN >= '%1' AND R.DTLAN <= '%2')
ORDER BY 6)");

void setField(
    platform::ClientDataSet& registro, const char* nome, const char* tipo, const QString& valor, int largura)
{
    TFrmGerador::setField(registro, QLatin1String(nome), QLatin1String(tipo), valor, largura);
}

} // namespace

Layout receitaArrecadadaLayout()
{
    return kLayout;
}

void ReceitaArrecadada(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("ReceitaArrecadada.xml");
    file.dataset = kLayout.dataset;
    file.query = kReceitaArrecadada.arg(g.dtini, g.dtfim);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        setField(registro, "CodOrgao", "S", coluna(linha, "CODORGAO"), 2);
        setField(registro, "CodUndOrcamentaria", "S", coluna(linha, "CODUNDORCAMENTARIA"), 4);
        setField(registro, "CodContaReceita", "I", coluna(linha, "CODCONTARECEITA"), 16);
        setField(registro, "CodContaContabil", "I", coluna(linha, "BALCO_TCE"), 17);
        setField(registro, "CodBanco", "S", coluna(linha, "CODBANCO"), 5);
        setField(registro, "CodAgencia", "S", coluna(linha, "CODAGENCIA"), 5);
        setField(registro, "NumConta", "S", coluna(linha, "NUMCONTA"), 20);
        setField(registro, "CodContaAtivo", "I", coluna(linha, "CODCONTAATIVO"), 17);
        setField(registro, "DataArrecadacao", "D", coluna(linha, "DATA"), 10);
        setField(registro, "Valor", "V", coluna(linha, "VALOR"), 2);
        setField(registro, "CodRecVinculado", "S", coluna(linha, "CODRECVINCULADO"), 9);
        setField(registro, "FormaArrecadacao", "S", coluna(linha, "FORMA_ARRECADACAO"), 1);
        setField(registro, "DataRegistro", "D", coluna(linha, "DATA"), 10);
    };
    g.runCourtFile(file);
}

} // namespace generator::files
