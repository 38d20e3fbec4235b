// "RubricasRecDesp.xml": the valid revenue rubrics and expense categories of the suite,
// with their group, code, description, type and level, under the own entity's header.
#include "RubricasRecDesp.h"
#include "CommonFields.h"

#include "CourtFileTable.h"
#include "Errors.h"
#include "Funcoes.h"
#include "Run.h"
#include "Statements.h"

namespace generator::files
{

namespace
{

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
        throw platform::ConversionError::notInteger(nivel).inColumn(
            QStringLiteral("RECTAB"), QStringLiteral("NIVEL"));
    return shell::StrZero(n, 2);
}

void fill(Run& run, const Row& row, Record& record)
{
    const QString codigo = row.text("CODRUBRICA");
    const QString nivel = row.text("NIVEL");
    setHeader(run, row, record);
    record.set("GrupoConta", row["GRUPO"]);
    record.set("CodRubrica", shell::SoNumeros(codigo));
    record.set("Especificacao", row["ESPECIFICACAO"]);
    record.set("TipoNivelConta", row["TIPONIVELCONTA"]);
    record.set(
        "NumNivelConta", nivel == QLatin1String("X") ? NivelNaturezaDespesa(codigo) : nivelReceita(nivel));
}

} // namespace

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
            return shell::StrZero(nivel, 2);
    }
    // A code filled down to its last group (or too short to reach an empty one) is taken
    // as of the deepest level the court knows.
    return QStringLiteral("09");
}

const CourtFile RubricaRecDespesa {
    .layout = { QStringLiteral("RubricasRecDesp"),
        withHeader({
            text("GrupoConta", 1, Format::S),
            // At most sixteen digits of the code are sent, though the field holds seventeen.
            text("CodRubrica", 17, Format::S, 16),
            text("Especificacao", 255, Format::S),
            text("TipoNivelConta", 1, Format::S),
            // Both kinds of level arrive as two digits.
            text("NumNivelConta", 2, Format::S),
        }) },
    .statement = readAsWritten(kRubricas),
    .entities = EntityFilter::AllEntities,
    .fill = fill,
};

} // namespace generator::files
