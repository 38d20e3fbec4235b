#include "BalanceteVerificacao.h"

#include "DataModule.h"
#include "Errors.h"
#include "Funcoes.h"
#include "Gerador.h"
#include "ModuleLocale.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("BalanceteVerificacao"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodOrgao"), FieldKind::String, 2 },
        { QStringLiteral("CodUndOrcamentaria"), FieldKind::String, 4 },
        { QStringLiteral("CodContaBalancete"), FieldKind::String, 17 },
        { QStringLiteral("Descricao"), FieldKind::String, 255 },
        { QStringLiteral("SaldoAnterior"), FieldKind::String, 17 },
        { QStringLiteral("MovDebitoNoMes"), FieldKind::String, 17 },
        { QStringLiteral("MovDebitoAteMes"), FieldKind::String, 17 },
        { QStringLiteral("MovCreditoNoMes"), FieldKind::String, 17 },
        { QStringLiteral("MovCreditoAteMes"), FieldKind::String, 17 },
        { QStringLiteral("SaldoAtual"), FieldKind::String, 17 },
        { QStringLiteral("TipoNivelConta"), FieldKind::String, 1 },
        { QStringLiteral("TipoBalancete"), FieldKind::String, 1 },
    },
    {} };

// The trial balance always names the installation's own entity in its header.
const QString kCabecalho = QStringLiteral(
    "SELECT TABEMPRESA.CGC, TABEMPRESA.EMPRESA FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = (SELECT "
    "CADCLI.EMPRESA FROM CADCLI)");

// One ledger sum over the entries of the account's subtree at the level, for the entity.
QString soma(const QString& coluna, const QString& n, const QString& entidade, const QString& condicao)
{
    return QStringLiteral("(SELECT COALESCE(SUM(Z.") + coluna
        + QStringLiteral("),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE (Y.N") + n
        + QStringLiteral(" = A.N") + n + QStringLiteral(") AND (Z.UG =  '") + entidade
        + QStringLiteral("') AND ") + condicao + QStringLiteral(")");
}

// The balance before the period: the opening entries in a period that starts in January,
// otherwise every entry up to the eve of the period.
QString saldoAnterior(const QString& coluna, const QString& alias, const QString& n, const QString& entidade,
    const QString& mes1, const QString& dtini)
{
    return QStringLiteral("CASE  WHEN '") + mes1 + QStringLiteral("' = '01' THEN ")
        + soma(coluna, n, entidade, QStringLiteral("(Z.IE <= 1)")) + QStringLiteral(" ELSE ")
        + soma(coluna, n, entidade,
            QStringLiteral("(Z.IE <= 30) AND (Z.DATAE < '") + dtini + QStringLiteral("')"))
        + QStringLiteral(" END AS ") + alias;
}

double valor(platform::ClientDataSet& linha, const char* nome)
{
    return linha.fieldByName(QLatin1String(nome)).asFloat();
}

// A synthetic account takes its nature from the class its code begins with: odd classes
// are debit, even ones credit. An analytic account keeps its own.
bool naturezaDevedora(const QString& codigo, const QString& tipo, const QString& dc)
{
    if (tipo != QLatin1String("S"))
        return dc == QLatin1String("D");
    const QString primeiro = codigo.left(1);
    if (primeiro.isEmpty() || primeiro.at(0) < QLatin1Char('0') || primeiro.at(0) > QLatin1Char('9'))
        throw platform::ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(primeiro));
    return (primeiro.at(0).unicode() - '0') % 2 == 1;
}

void valorCampo(platform::ClientDataSet& registro, const QString& campo, double quantia)
{
    TFrmGerador::setField(
        registro, campo, QStringLiteral("V"), platform::ModuleLocale::floatToText(quantia), 2);
}

void preenche(TFrmGerador& g, platform::ClientDataSet& cabecalho, platform::ClientDataSet& linha,
    platform::ClientDataSet& registro)
{
    const bool temCabecalho = !cabecalho.eof();
    g.setRecordHeader(registro, temCabecalho ? coluna(cabecalho, "CGC") : QString(),
        temCabecalho ? coluna(cabecalho, "EMPRESA") : QString());
    TFrmGerador::setField(registro, QStringLiteral("CodOrgao"), QStringLiteral("S"), QStringLiteral("99"), 2);
    TFrmGerador::setField(
        registro, QStringLiteral("CodUndOrcamentaria"), QStringLiteral("S"), QStringLiteral("9999"), 4);
    const QString codigo = coluna(linha, "CODCONTABALANCETE");
    TFrmGerador::setField(
        registro, QStringLiteral("CodContaBalancete"), QStringLiteral("S"), shell::StrZero(codigo, 17), 17);
    TFrmGerador::setField(
        registro, QStringLiteral("Descricao"), QStringLiteral("S"), coluna(linha, "DESCRICAO"), 255);

    const QString tipo = coluna(linha, "TIPONIVELCONTA");
    const bool devedora = naturezaDevedora(codigo, tipo, coluna(linha, "D_C"));
    const double sad = valor(linha, "SALDOANTCONTADEVEDORA");
    const double sac = valor(linha, "SALDOANTCONTACREDORA");
    const double mda = valor(linha, "MOVCONTADEVEDORAATEMES");
    const double mca = valor(linha, "MOVCONTACREDORAATEMES");
    const double anterior = devedora ? sad - sac : sac - sad;
    // The year's net movement signed by the nature; the side it falls on is never negative.
    const double liquido = devedora ? mda - mca : mca - mda;
    double debito = 0;
    double credito = 0;
    if (devedora) {
        if (liquido >= 0)
            debito = liquido;
        else
            credito = -liquido;
    } else {
        if (liquido >= 0)
            credito = liquido;
        else
            debito = -liquido;
    }

    valorCampo(registro, QStringLiteral("SaldoAnterior"), anterior);
    TFrmGerador::setField(registro, QStringLiteral("MovDebitoNoMes"), QStringLiteral("V"),
        coluna(linha, "MOVCONTADEVEDORAMES"), 2);
    valorCampo(registro, QStringLiteral("MovDebitoAteMes"), debito);
    TFrmGerador::setField(registro, QStringLiteral("MovCreditoNoMes"), QStringLiteral("V"),
        coluna(linha, "MOVCONTACREDORAMES"), 2);
    valorCampo(registro, QStringLiteral("MovCreditoAteMes"), credito);
    valorCampo(registro, QStringLiteral("SaldoAtual"), liquido);
    TFrmGerador::setField(registro, QStringLiteral("TipoNivelConta"), QStringLiteral("S"), tipo, 1);
    TFrmGerador::setField(
        registro, QStringLiteral("TipoBalancete"), QStringLiteral("S"), coluna(linha, "TIPOBALANCETE"), 1);
}

} // namespace

Layout balanceteVerificacaoLayout()
{
    return kLayout;
}

QString balanceteNivel(
    int nivel, const QString& entidade, const QString& mes1, const QString& dtini, const QString& dtfim)
{
    const QString n = QString::number(nivel);
    // An account belongs to the level whose code is its own and differs from the level above.
    const QString condicao = nivel == 1
        ? QStringLiteral(" WHERE A.BALCO = A.N1 ")
        : QStringLiteral(" WHERE A.BALCO = A.N") + n + QStringLiteral(" AND A.N") + n
            + QStringLiteral(" <> A.N") + QString::number(nivel - 1) + QStringLiteral(" ");
    const QString periodo = QStringLiteral("(Z.DATAE >= '") + dtini + QStringLiteral("') AND (Z.DATAE <= '")
        + dtfim + QStringLiteral("') AND (Z.IE > 1) AND (Z.IE <= 30)");
    const QString ateFim
        = QStringLiteral("(Z.DATAE <= '") + dtfim + QStringLiteral("') AND (Z.IE > 1) AND (Z.IE <= 30)");
    return QStringLiteral("SELECT A.BALCO AS CODCONTABALANCETE, A.TITCO AS DESCRICAO, A.TIPO AS "
                          "TIPONIVELCONTA, A.D_C, '1' AS TIPOBALANCETE,\n")
        + saldoAnterior(
            QStringLiteral("DEBIT"), QStringLiteral("SaldoAntContaDevedora"), n, entidade, mes1, dtini)
        + QStringLiteral(",\n")
        + saldoAnterior(
            QStringLiteral("CREDI"), QStringLiteral("SaldoAntContaCredora"), n, entidade, mes1, dtini)
        + QStringLiteral(",\n") + soma(QStringLiteral("DEBIT"), n, entidade, periodo)
        + QStringLiteral(" AS MovContaDevedoraMes,\n") + soma(QStringLiteral("CREDI"), n, entidade, periodo)
        + QStringLiteral(" AS MovContaCredoraMes,\n") + soma(QStringLiteral("DEBIT"), n, entidade, ateFim)
        + QStringLiteral(" AS MovContaDevedoraAteMes,\n") + soma(QStringLiteral("CREDI"), n, entidade, ateFim)
        + QStringLiteral(" AS MovContaCredoraAteMes\nFROM CONPLA_TCE A") + condicao;
}

void BalanceteVerificacao(TFrmGerador& g)
{
    const QString arquivo = QStringLiteral("BalanceteVerificacao.xml");
    g.CRIAR_ARQ(g.Tipo_Arq, arquivo);
    if (shell::GeracaoCancelada)
        return;
    platform::ClientDataSet& registro = g.layoutDataset(kLayout.dataset);
    const QString entidade = g.Entidade;
    platform::ClientDataSet& linha = shell::DM->CdsGeral;
    platform::ClientDataSet& cabecalho = shell::DM->CdsAux;
    for (int nivel = 1; nivel <= 10; ++nivel) {
        g.SQL(balanceteNivel(nivel, entidade, g.Mes1, g.dtini, g.dtfim), false);
        cabecalho.close();
        cabecalho.commandText = kCabecalho;
        cabecalho.open();
        while (!linha.eof()) {
            registro.append();
            preenche(g, cabecalho, linha, registro);
            registro.post();
            linha.next();
            if (!g.recordDone())
                return;
        }
    }
    g.Fecha_arq(g.Tipo_Arq, arquivo, registro.recordCount(), registro);
}

} // namespace generator::files
