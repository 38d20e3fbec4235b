// "AlteracoesLeis.xml": the decrees and plan laws of the period that alter the budget
// laws.
#include "Ansi.h"
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Funcoes.h"
#include "Run.h"
#include "Statements.h"

namespace generator::files
{

namespace
{

// The acts of the period, both ends included. Decrees with at least
// one alteration entry, once per entity of their budget lines, unless they cite the
// year's budget law as the budget-law parameters register it (altered law "3"); then the
// plan's alteration laws, which belong to the installation's own entity (altered law "1").
const QString kAlteracoesLeis = QStringLiteral(R"(SELECT DISTINCT C.EMPRESA, D.CGC AS CODUNDGESTORA,
(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, A.DECRETO AS DOCUMENTO, CAST(A.DTLAN AS DATE) AS DATADOCUMENTO,
COALESCE(CAST(A.DATAPUB AS DATE), CAST(A.DTLEI AS DATE)) AS DATAPUBLEIALTERACAO,
CAST('3' AS VARCHAR(12)) AS LEIALTERADA, CAST(A.LEI AS VARCHAR(12)) AS NUMLEIALTERACAO, A.HISTORICO
FROM CADDECRETO A
INNER JOIN DESALD B ON B.DECRETO = A.DECRETO
INNER JOIN DESDIS C ON C.FICHA = B.FICHA
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
WHERE NOT EXISTS (SELECT 1 FROM PARAMORC Z WHERE Z.LEI = A.LEI
  AND EXTRACT(YEAR FROM A.DTLEI) = EXTRACT(YEAR FROM Z.DTLEI))
AND A.DTLAN >= ? AND A.DTLAN <= ?
UNION ALL
SELECT B.EMPRESA, B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
P.CODLEI AS DOCUMENTO, P.DTINIALT AS DATADOCUMENTO, P.DTPUBL AS DATAPUBLEIALTERACAO,
CAST('1' AS VARCHAR(2)) AS LEIALTERADA, P.LEI AS NUMLEIALTERACAO,
CAST(SUBSTRING(P.JUSTIFICA FROM 1 FOR 250) AS VARCHAR(250)) AS HISTORICO
FROM PPA_CADASTRO P
INNER JOIN TABEMPRESA B ON B.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)
WHERE (P.MODULO = 'ALT') AND P.DTINIALT >= ? AND P.DTINIALT <= ?)");

// The description as the court wants it: in the suite's code page, accents folded and
// line breaks dropped.
QString descricao(const QString& historico)
{
    return shell::TiraEnter(shell::TiraAcentos(platform::fromAnsi(platform::toAnsi(historico))));
}

void fill(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    record.set("NumDocumentoAlteracao", row["DOCUMENTO"]);
    record.set("DataDocumentoAlteracao", row["DATADOCUMENTO"]);
    record.set("DataPublicacaoDocumentoAlteracao", row["DATAPUBLEIALTERACAO"]);
    record.set("LeiAlterada", row["LEIALTERADA"]);
    record.set("NumLeiAlterada", row["NUMLEIALTERACAO"]);
    record.set("DescricaoAlteracao", descricao(row.text("HISTORICO")));
}

} // namespace

const CourtFile AlteracoesLeis {
    .layout = { QStringLiteral("AlteracoesLeis"),
        withHeader({
            text("NumDocumentoAlteracao", 20, Format::S),
            text("DataDocumentoAlteracao", 10, Format::D),
            text("DataPublicacaoDocumentoAlteracao", 10, Format::D),
            text("LeiAlterada", 1, Format::S),
            text("NumLeiAlterada", 20, Format::S),
            text("DescricaoAlteracao", 2000, Format::S),
        }) },
    .statement = readInPeriod(kAlteracoesLeis, 2),
    .fill = fill,
};

} // namespace generator::files
