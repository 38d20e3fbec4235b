#include "RecursoVinculado.h"

#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("RecursoVinculado"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodRecVinculado"), FieldKind::String, 9 },
        { QStringLiteral("Nome"), FieldKind::String, 100 },
        { QStringLiteral("Finalidade"), FieldKind::String, 255 },
        { QStringLiteral("Tipo"), FieldKind::String, 1 },
    },
    {} };

// A court link counts once per entity when a suite link code mapped to it is used by a
// budget expense line, a budget revenue line or a bank or cash account. The sphere
// "02 - Estadual" is sent as its second character.
const QString kRecursoVinculado
    = QStringLiteral(R"(SELECT DISTINCT C.EMPRESA, D.CGC AS CODUNDGESTORA, A.VINCULO_TCE AS CODRECVINCULADO,
A.DESCRICAO AS NOME, A.FINALIDADE, SUBSTRING(A.TIPO FROM 2 FOR 1) AS TIPO
FROM RARIZ_VINCULO A
INNER JOIN VINCODIGO B ON B.VINCULO_TCE = A.VINCULO_TCE
INNER JOIN DESORC C ON C.VINGRUPO = B.VINGRUPO AND B.VINCODIGO = C.VINCODIGO
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
UNION
SELECT DISTINCT C.EMPRESA, D.CGC AS CODUNDGESTORA, A.VINCULO_TCE AS CODRECVINCULADO,
A.DESCRICAO AS NOME, A.FINALIDADE, SUBSTRING(A.TIPO FROM 2 FOR 1) AS TIPO
FROM RARIZ_VINCULO A
INNER JOIN VINCODIGO B ON B.VINCULO_TCE = A.VINCULO_TCE
INNER JOIN RECORC C ON C.VINGRUPO = B.VINGRUPO AND B.VINCODIGO = C.VINCODIGO
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
UNION
SELECT DISTINCT C.EMPRESA, D.CGC AS CODUNDGESTORA, A.VINCULO_TCE AS CODRECVINCULADO,
A.DESCRICAO AS NOME, A.FINALIDADE, SUBSTRING(A.TIPO FROM 2 FOR 1) AS TIPO
FROM RARIZ_VINCULO A
INNER JOIN VINCODIGO B ON B.VINCULO_TCE = A.VINCULO_TCE
INNER JOIN DESCON C ON C.VINGRUPO = B.VINGRUPO AND B.VINCODIGO = C.VINCODIGO
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA)");

const QString kCorrecao = QStringLiteral("Clique no botão Cadatro de Vinculos e efetue o acerto.");

} // namespace

Layout recursoVinculadoLayout()
{
    return kLayout;
}

void RecursoVinculado(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("RecursoVinculado.xml");
    file.dataset = kLayout.dataset;
    file.query = kRecursoVinculado;
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        const QString codigo = coluna(linha, "CODRECVINCULADO");
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        TFrmGerador::setField(registro, QStringLiteral("CodRecVinculado"), QStringLiteral("S"), codigo, 9);
        TFrmGerador::setField(
            registro, QStringLiteral("Nome"), QStringLiteral("S"), coluna(linha, "NOME"), 100);
        TFrmGerador::setField(
            registro, QStringLiteral("Finalidade"), QStringLiteral("S"), coluna(linha, "FINALIDADE"), 255);
        if (Trim(coluna(linha, "FINALIDADE")).isEmpty())
            g.LOG(QStringLiteral("I"),
                QStringLiteral("Finalidade do Vinculo do RAR/IZ (") + codigo + QStringLiteral(") vazio!!!"),
                kCorrecao);
        TFrmGerador::setField(
            registro, QStringLiteral("Tipo"), QStringLiteral("I"), coluna(linha, "TIPO"), 1);
        if (Trim(coluna(linha, "TIPO")).isEmpty())
            g.LOG(QStringLiteral("E"),
                QStringLiteral("Tipo do Vinculo do RAR/IZ (") + codigo
                    + QStringLiteral(") não pode ser vazio!!!"),
                kCorrecao);
    };
    g.runCourtFile(file);
}

} // namespace generator::files
