#include "BalanceteReceita.h"

#include "DataModule.h"
#include "Gerador.h"
#include "RowText.h"

#include <algorithm>

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("BalanceteReceita"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodOrgao"), FieldKind::String, 2 },
        { QStringLiteral("CodUndOrcamentaria"), FieldKind::String, 4 },
        { QStringLiteral("CodContaReceita"), FieldKind::String, 17 },
        { QStringLiteral("CodContaContabil"), FieldKind::String, 17 },
        { QStringLiteral("PrevInicialReceita"), FieldKind::String, 17 },
        { QStringLiteral("PrevAtualizadaReceita"), FieldKind::String, 17 },
        { QStringLiteral("ReceitaRealizada"), FieldKind::String, 17 },
        { QStringLiteral("MetaArrecadacaoBimestral"), FieldKind::String, 15 },
        { QStringLiteral("TipoNivelConta"), FieldKind::String, 1 },
        { QStringLiteral("NumNivelConta"), FieldKind::Integer, 0 },
        { QStringLiteral("CodRecVinculado"), FieldKind::String, 9 },
        { QStringLiteral("Descricao"), FieldKind::String, 255 },
        { QStringLiteral("CaracPeculiar"), FieldKind::String, 3 },
    },
    // The court reads the accounts in code order: an account before those below it.
    QStringLiteral("CodContaReceita") };

const NivelReceita kNiveis[] = {
    { 1, 1, "000.00.00.00.00.00.00.00" },
    { 2, 2, "00.00.00.00.00.00.00.00" },
    { 3, 3, "0.00.00.00.00.00.00.00" },
    { 4, 4, ".00.00.00.00.00.00.00" },
    { 5, 8, "00.00.00.00.00.00" },
    { 6, 11, "00.00.00.00.00" },
    { 7, 14, "00.00.00.00" },
    { 8, 17, "00.00.00" },
    { 9, 20, "00.00" },
    { 10, 23, "00" },
};

const QString kCodigoInformado
    = QStringLiteral("(CASE WHEN Z.CODRE IS NOT NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END)");

// An imported code, or a valid local code whose origin is an imported synthetic code.
const QString kContas = QStringLiteral(R"(FROM RECTAB A
LEFT JOIN RECTAB Z ON Z.CODRE = A.CODRE_ORIGEM AND Z.TIPO = 'S'
WHERE (A.VALIDO = 'S')
AND ((A.IMPORTADO = 'S') OR EXISTS (SELECT 1 FROM RECTAB L WHERE L.IMPORTADO = 'N' AND L.VALIDO = 'S'
 AND EXISTS (SELECT 1 FROM RECTAB Y WHERE Y.IMPORTADO = 'S' AND L.VALIDO = 'S' AND Y.TIPO = 'S'
 AND Y.CODRE = L.CODRE_ORIGEM) AND A.CODRE = L.CODRE))
AND (COALESCE(A.ENVIADO_TCE,'N') <> 'S')
AND (A.NIVEL = %1))");

// Deduction ('95') and '9999' lines never enter the sums of an account.
const QString kForaDasSomas = QStringLiteral("SUBSTRING(RECTAB.CODRE FROM 1 FOR 4) NOT IN ('9999') AND "
                                             "SUBSTRING(RECTAB.CODRE FROM 1 FOR 2) NOT IN ('95')");

// Columns of the chosen entity and of the reported code's own row. %1 entity, %2 reported
// code, %3 level code.
const QString kColunas = QStringLiteral(R"(SELECT DISTINCT
(SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = %1) AS EMPRESA,
(SELECT CGC FROM TABEMPRESA WHERE EMPRESA = %1) AS CODUNDGESTORA,
(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
CASE WHEN SUBSTRING(%2 FROM 1 FOR 1) = '9' THEN '62131000000000000' ELSE '62120000000000000' END AS BALCO_TCE,
CASE WHEN SUBSTRING(%2 FROM 1 FOR 3) = '917' THEN '105' ELSE '000' END AS CARACTERISTICA,
'%4' AS CODORGAO, '%5' AS CODUNDORCAMENTARIA,
%3 AS CODCONTARECEITA,
(SELECT RECTAB.TIPO FROM RECTAB WHERE (RECTAB.VALIDO = 'S') AND RECTAB.CODRE = %2) AS TIPO)");

// The balance's own columns. %1 entity, %2 reported code, %3 level code, %4 lines under
// the account, %5 lines not left out, %6 first month, %7 last month, %8 last day.
const QString kColunasBalancete = QStringLiteral(R"(,
(SELECT RECTAB.NOMRE FROM RECTAB WHERE (RECTAB.VALIDO = 'S') AND RECTAB.CODRE = %2) AS NOMRE,
(SELECT RECTAB.NIVEL FROM RECTAB WHERE (RECTAB.VALIDO = 'S') AND RECTAB.CODRE = %2) AS NIVEL,
COALESCE((SELECT FIRST 1 VINCODIGO.VINCULO_TCE FROM RECDIS
 INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
 LEFT JOIN VINCODIGO ON RECDIS.VINGRUPO = VINCODIGO.VINGRUPO AND RECDIS.VINCODIGO = VINCODIGO.VINCODIGO
 WHERE RECTAB.CODRE_ORIGEM = %3 AND %5), '001000000') AS VINCULO,
(SELECT CAST(COALESCE(SUM(RECORC.TOTOR), 0) AS NUMERIC(14,2)) FROM RECORC
 INNER JOIN RECTAB ON RECTAB.CODRE = RECORC.CODRE
 WHERE %4 AND RECORC.EMPRESA = %1) AS ORC_INCIAL,
(SELECT CAST(COALESCE(SUM(RECORC.TOTOR), 0) AS NUMERIC(14,2)) FROM RECORC
 INNER JOIN RECTAB ON RECTAB.CODRE = RECORC.CODRE
 WHERE %4 AND RECORC.EMPRESA = %1)
+ (SELECT CAST(COALESCE(SUM(RECALP.VALOR), 0) AS NUMERIC(14,2)) FROM RECALP
 INNER JOIN RECDIS ON RECDIS.FICHA = RECALP.FICHA
 INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
 WHERE %4 AND RECDIS.EMPRESA = %1 AND (RECALP.DTLAN <= '%8') ) AS ORC_ATUAL,
(SELECT CAST(COALESCE(SUM(RECEIT.VAREC), 0) AS NUMERIC(14,2)) FROM RECEIT
 INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA
 INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
 WHERE %4 AND RECDIS.EMPRESA = %1 AND (EXTRACT(MONTH FROM RECEIT.DTLAN) IN (%6,%7))) AS BIMESTRE,
(SELECT CAST(COALESCE(SUM(RECEIT.VAREC), 0) AS NUMERIC(14,2)) FROM RECEIT
 INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA
 INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
 WHERE %4 AND RECDIS.EMPRESA = %1 AND (DTLAN <= '%8') ) AS BIM_ACUMULADO
)");

// The entity code as a number in the statement; an empty code counts as entity 0.
QString entidade(const TFrmGerador& g)
{
    return QString::number(g.Entidade.toLongLong());
}

QString consulta(const TFrmGerador& g, const NivelReceita& n)
{
    const QString e = entidade(g);
    const QString informado = receita::codigoInformado();
    const QString codigo = receita::codigoNivel(n);
    return receita::colunas(e, n)
        + kColunasBalancete.arg(e, informado, codigo, receita::linhasDaConta(n), kForaDasSomas,
            g.dtini.mid(3, 2), g.dtfim.mid(3, 2), g.dtfim)
        + receita::contasDoNivel(n);
}

void preenche(TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro)
{
    const auto campo = [&registro](const char* nome, const char* tipo, const QString& valor, int largura) {
        TFrmGerador::setField(registro, QLatin1String(nome), QLatin1String(tipo), valor, largura);
    };
    g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
    campo("CodOrgao", "S", coluna(linha, "CODORGAO"), 2);
    campo("CodUndOrcamentaria", "S", coluna(linha, "CODUNDORCAMENTARIA"), 4);
    campo("CodContaReceita", "I", coluna(linha, "CODCONTARECEITA"), 16);
    campo("CodContaContabil", "I", coluna(linha, "BALCO_TCE"), 17);
    campo("PrevInicialReceita", "V", coluna(linha, "ORC_INCIAL"), 2);
    campo("PrevAtualizadaReceita", "V", coluna(linha, "ORC_ATUAL"), 2);
    campo("ReceitaRealizada", "V", coluna(linha, "BIM_ACUMULADO"), 2);
    campo("MetaArrecadacaoBimestral", "V", coluna(linha, "BIMESTRE"), 2);
    const QString tipo = coluna(linha, "TIPO");
    campo("TipoNivelConta", "S", tipo, 1);
    campo("NumNivelConta", "I", coluna(linha, "NIVEL"), 2);
    // Only an analytic account carries its budget lines' resource link.
    if (tipo == QLatin1String("A"))
        campo("CodRecVinculado", "S", coluna(linha, "VINCULO"), 9);
    else
        registro.fieldByName(QStringLiteral("CodRecVinculado")).setAsString(QStringLiteral("000000000"));
    campo("Descricao", "S", coluna(linha, "NOMRE"), 255);
    campo("CaracPeculiar", "S", coluna(linha, "CARACTERISTICA"), 3);
}

} // namespace

const NivelReceita& nivelReceita(int nivel)
{
    return kNiveis[std::clamp(nivel, 1, 10) - 1];
}

namespace receita
{

QString codigoInformado()
{
    return kCodigoInformado;
}

QString codigoNivel(const NivelReceita& n)
{
    return QStringLiteral("(SUBSTRING(%1 FROM 1 FOR %2) || '%3')")
        .arg(kCodigoInformado)
        .arg(n.prefixo)
        .arg(QLatin1String(n.zeros));
}

QString colunas(const QString& entidade, const NivelReceita& n)
{
    return kColunas.arg(entidade, kCodigoInformado, codigoNivel(n), CodOrgaoPadrao, CodUndOrcamentariaPadrao);
}

QString contasDoNivel(const NivelReceita& n)
{
    return kContas.arg(n.nivel);
}

QString linhasDaConta(const NivelReceita& n)
{
    // Below an imported synthetic code the lines are found by their own code, otherwise by
    // their origin code.
    return QStringLiteral(
        "(SUBSTRING((case when z.TIPO = 'S' then RECTAB.CODRE else RECTAB.CODRE_ORIGEM end) "
        "FROM 1 FOR %1) = SUBSTRING(%2 FROM 1 FOR %1)) AND %3")
        .arg(n.prefixo)
        .arg(kCodigoInformado, kForaDasSomas);
}

} // namespace receita

Layout balanceteReceitaLayout()
{
    return kLayout;
}

void BalanceteReceita(TFrmGerador& g)
{
    CodOrgaoPadrao = QStringLiteral("99");
    CodUndOrcamentariaPadrao = QStringLiteral("9999");
    g.CRIAR_ARQ(g.Tipo_Arq, QStringLiteral("BalanceteReceita.xml"));
    if (shell::GeracaoCancelada)
        return;
    platform::ClientDataSet& registro = g.layoutDataset(kLayout.dataset);
    platform::ClientDataSet& linha = shell::DM->CdsGeral;
    for (const NivelReceita& n : kNiveis) {
        g.SQL(consulta(g, n), true);
        for (; !linha.eof(); linha.next()) {
            registro.append();
            preenche(g, linha, registro);
            registro.post();
            if (!g.recordDone())
                return;
        }
    }
    g.Fecha_arq(g.Tipo_Arq, QStringLiteral("BalanceteReceita.xml"), registro.recordCount(), registro);
}

} // namespace generator::files
