// "ReceitaArrecadada.xml": the budget revenue entries of the period with the revenue code
// of their line, the receiving account, its resource link and the collection form.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Run.h"
#include "Statements.h"

namespace generator::files
{

namespace
{

// Budget revenue entries of the period, both days included, by the receiving account's
// entity; an account without a bank receives in cash. Each entry is one record: its number
// is selected (and not written) so that two entries alike in every column stay two.
const QString kReceitaArrecadada = QStringLiteral(R"(SELECT DISTINCT D.EMPRESA, E.CGC AS CODUNDGESTORA,
'99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
Z.CODRE AS CODCONTARECEITA,
CASE WHEN SUBSTRING(Z.CODRE FROM 1 FOR 1) = '9' THEN '62131000000000000' ELSE '62120000000000000' END AS BALCO_TCE,
R.DTLAN AS DATA, D.BANCO AS CODBANCO, D.AGENCIA AS CODAGENCIA, D.CONTAC AS NUMCONTA,
COALESCE(V.VINCULO_TCE, '001000000') AS CODRECVINCULADO,
CASE WHEN COALESCE(D.BANCO, '000') = '000' THEN '1' ELSE '2' END AS FORMA_ARRECADACAO,
D.BALCO_TCE AS CODCONTAATIVO, R.VAREC AS VALOR, R.NLANC
FROM RECEIT R
INNER JOIN RECDIS Z ON Z.FICHA = R.FICHA
INNER JOIN RECTAB Y ON Y.CODRE = Z.CODRE
INNER JOIN DESCON D ON D.CONTA = R.CONTA
INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA
INNER JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO
WHERE (Z.EXTRA = 'N') AND (R.VAREC <> 0)
AND (R.DTLAN >= ? AND R.DTLAN <= ?)
ORDER BY 6)");

void fill(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    setUnidadeOrcamentaria(record, row);
    record.set("CodContaReceita", row["CODCONTARECEITA"]);
    record.set("CodContaContabil", row["BALCO_TCE"]);
    record.set("CodBanco", row["CODBANCO"]);
    record.set("CodAgencia", row["CODAGENCIA"]);
    record.set("NumConta", row["NUMCONTA"]);
    record.set("CodContaAtivo", row["CODCONTAATIVO"]);
    record.set("DataArrecadacao", row["DATA"]);
    record.set("Valor", row["VALOR"]);
    record.set("CodRecVinculado", row["CODRECVINCULADO"]);
    record.set("FormaArrecadacao", row["FORMA_ARRECADACAO"]);
    record.set("DataRegistro", row["DATA"]);
}

} // namespace

const CourtFile ReceitaArrecadada {
    .layout = { QStringLiteral("ReceitaArrecadada"),
        withHeader({
            orcamento::contaDeReceita(),
            text("CodBanco", 5, Format::S),
            text("CodAgencia", 5, Format::S),
            text("NumConta", 20, Format::S),
            text("CodContaAtivo", 17, Format::I),
            text("DataArrecadacao", 10, Format::D),
            text("Valor", 20, Format::V),
            text("CodRecVinculado", 9, Format::S),
            text("FormaArrecadacao", 1, Format::S),
            text("DataRegistro", 10, Format::D),
        }) },
    .statement = readInPeriod(kReceitaArrecadada),
    .fill = fill,
};

} // namespace generator::files
