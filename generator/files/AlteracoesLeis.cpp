#include "AlteracoesLeis.h"

#include "Ansi.h"
#include "Funcoes.h"
#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("AlteracoesLeis"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("NumDocumentoAlteracao"), FieldKind::String, 20 },
        { QStringLiteral("DataDocumentoAlteracao"), FieldKind::String, 10 },
        { QStringLiteral("DataPublicacaoDocumentoAlteracao"), FieldKind::String, 10 },
        { QStringLiteral("LeiAlterada"), FieldKind::String, 1 },
        { QStringLiteral("NumLeiAlterada"), FieldKind::String, 20 },
        { QStringLiteral("DescricaoAlteracao"), FieldKind::String, 2000 },
    },
    {} };

// The acts of the period (%1 to %2, 'DD.MM.YYYY', both included). Decrees with at least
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
AND A.DTLAN >= '%1' AND A.DTLAN <= '%2'
UNION ALL
SELECT B.EMPRESA, B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
P.CODLEI AS DOCUMENTO, P.DTINIALT AS DATADOCUMENTO, P.DTPUBL AS DATAPUBLEIALTERACAO,
CAST('1' AS VARCHAR(2)) AS LEIALTERADA, P.LEI AS NUMLEIALTERACAO,
CAST(SUBSTRING(P.JUSTIFICA FROM 1 FOR 250) AS VARCHAR(250)) AS HISTORICO
FROM PPA_CADASTRO P
INNER JOIN TABEMPRESA B ON B.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)
WHERE (P.MODULO = 'ALT') AND P.DTINIALT >= '%1' AND P.DTINIALT <= '%2')");

// The description as the court wants it: in the suite's code page, accents folded and
// line breaks dropped.
QString descricao(const QString& historico)
{
    return shell::TiraEnter(shell::TiraAcentos(platform::fromAnsi(platform::toAnsi(historico))));
}

} // namespace

Layout alteracoesLeisLayout()
{
    return kLayout;
}

void AlteracoesLeis(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("AlteracoesLeis.xml");
    file.dataset = kLayout.dataset;
    file.query = kAlteracoesLeis.arg(g.dtini, g.dtfim);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        auto campo = [&registro](const char* nome, const char* tipo, const QString& valor, int tamanho) {
            TFrmGerador::setField(registro, QLatin1String(nome), QLatin1String(tipo), valor, tamanho);
        };
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        campo("NumDocumentoAlteracao", "S", coluna(linha, "DOCUMENTO"), 20);
        campo("DataDocumentoAlteracao", "D", coluna(linha, "DATADOCUMENTO"), 10);
        campo("DataPublicacaoDocumentoAlteracao", "D", coluna(linha, "DATAPUBLEIALTERACAO"), 10);
        campo("LeiAlterada", "S", coluna(linha, "LEIALTERADA"), 1);
        campo("NumLeiAlterada", "S", coluna(linha, "NUMLEIALTERACAO"), 20);
        campo("DescricaoAlteracao", "S", descricao(coluna(linha, "HISTORICO")), 2000);
    };
    g.runCourtFile(file);
}

} // namespace generator::files
