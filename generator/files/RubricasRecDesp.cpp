#include "RubricasRecDesp.h"

#include "Errors.h"
#include "Funcoes.h"
#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("RubricasRecDesp"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("GrupoConta"), FieldKind::String, 1 },
        { QStringLiteral("CodRubrica"), FieldKind::String, 17 },
        { QStringLiteral("Especificacao"), FieldKind::String, 255 },
        { QStringLiteral("TipoNivelConta"), FieldKind::String, 1 },
        { QStringLiteral("NumNivelConta"), FieldKind::String, 2 },
    },
    {} };

// Revenue rubrics ('R') and expense categories ('D', level 'X': its level comes from the
// code) of the whole suite, under the installation's own entity; expense first, then by
// code. An expense category without a type is analytic.
const QString kRubricas
    = QStringLiteral(R"(SELECT 'R' AS GRUPO, (SELECT CADCLI.EMPRESA FROM CADCLI) AS EMPRESA,
(SELECT T.CGC FROM TABEMPRESA T WHERE T.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)) AS CODUNDGESTORA,
(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, A.CODRE AS CODRUBRICA, A.NOMRE AS ESPECIFICACAO,
A.TIPO AS TIPONIVELCONTA, A.NIVEL
FROM RECTAB A
WHERE A.VALIDO = 'S'
UNION
SELECT 'D' AS GRUPO, (SELECT CADCLI.EMPRESA FROM CADCLI) AS EMPRESA,
(SELECT T.CGC FROM TABEMPRESA T WHERE T.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)) AS CODUNDGESTORA,
(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, ('3'||B.CATECSUB||'0') AS CODRUBRICA, B.NOME AS ESPECIFICACAO,
CASE WHEN B.TIPO_CAT IS NULL THEN 'A' WHEN B.TIPO_CAT = '' THEN 'A' ELSE B.TIPO_CAT END AS TIPONIVELCONTA,
'X' AS NIVEL
FROM TABCATEC_SUB B
WHERE B.VALIDO = 'S'
ORDER BY 1, 5)");

// The revenue level as stored, with at least two digits; a level that is not a whole
// number ends the run.
QString nivelReceita(const QString& nivel)
{
    bool ok = false;
    const int n = nivel.toInt(&ok);
    if (!ok)
        throw platform::ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(nivel));
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

Layout rubricasRecDespLayout()
{
    return kLayout;
}

QString NivelNaturezaDespesa(const QString& codigo)
{
    // Position (from 1) and width of the nine groups, tested in order.
    struct Grupo {
        int posicao;
        int largura;
    };
    static const Grupo grupos[]
        = { { 1, 1 }, { 3, 1 }, { 5, 2 }, { 8, 2 }, { 11, 2 }, { 14, 2 }, { 17, 2 }, { 20, 2 }, { 23, 2 } };
    int nivel = 0;
    for (const Grupo& g : grupos) {
        ++nivel;
        if (codigo.mid(g.posicao - 1, g.largura) == QString(g.largura, QLatin1Char('0')))
            return QStringLiteral("%1").arg(nivel, 2, 10, QLatin1Char('0'));
    }
    // A code filled down to its last group (or too short to reach an empty one) is taken
    // as of the deepest level the court knows.
    return QStringLiteral("09");
}

void RubricaRecDespesa(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("RubricasRecDesp.xml");
    file.dataset = kLayout.dataset;
    file.query = kRubricas;
    file.entityFilter = false;
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        const QString codigo = coluna(linha, "CODRUBRICA");
        const QString nivel = coluna(linha, "NIVEL");
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        TFrmGerador::setField(
            registro, QStringLiteral("GrupoConta"), QStringLiteral("S"), coluna(linha, "GRUPO"), 1);
        // At most sixteen digits of the code are sent, though the field holds seventeen.
        TFrmGerador::setField(
            registro, QStringLiteral("CodRubrica"), QStringLiteral("S"), shell::SoNumeros(codigo), 16);
        TFrmGerador::setField(registro, QStringLiteral("Especificacao"), QStringLiteral("S"),
            coluna(linha, "ESPECIFICACAO"), 255);
        TFrmGerador::setField(registro, QStringLiteral("TipoNivelConta"), QStringLiteral("S"),
            coluna(linha, "TIPONIVELCONTA"), 1);
        if (nivel == QLatin1String("X"))
            TFrmGerador::setField(registro, QStringLiteral("NumNivelConta"), QStringLiteral("I"),
                NivelNaturezaDespesa(codigo), 2);
        else
            TFrmGerador::setField(
                registro, QStringLiteral("NumNivelConta"), QStringLiteral("S"), nivelReceita(nivel), 2);
    };
    g.runCourtFile(file);
}

} // namespace generator::files
