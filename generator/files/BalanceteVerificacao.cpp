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

// One ledger sum (%1 DEBIT or CREDI) over the entries of the account's subtree at the
// level (%2) for the entity (%3), with the further condition %4.
const QString kSoma = QStringLiteral(
    "(SELECT COALESCE(SUM(Z.%1),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE "
    "(Y.N%2 = A.N%2) AND (Z.UG =  '%3') AND %4)");

// The balance before the period (%1 first month, %2 and %3 the two sums, %4 the name): the
// opening entries in a period that starts in January, otherwise every entry before it.
const QString kSaldoAnterior = QStringLiteral("CASE  WHEN '%1' = '01' THEN %2 ELSE %3 END AS %4");

// The accounts of one level (%7) with their six sums.
const QString kNivel = QStringLiteral(
    "SELECT A.BALCO AS CODCONTABALANCETE, A.TITCO AS DESCRICAO, A.TIPO AS TIPONIVELCONTA, A.D_C, '1' AS "
    "TIPOBALANCETE,\n%1,\n%2,\n%3 AS MovContaDevedoraMes,\n%4 AS MovContaCredoraMes,\n%5 AS "
    "MovContaDevedoraAteMes,\n%6 AS MovContaCredoraAteMes\nFROM CONPLA_TCE A%7");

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
        : QStringLiteral(" WHERE A.BALCO = A.N%1 AND A.N%1 <> A.N%2 ").arg(n, QString::number(nivel - 1));
    const QString debito = QStringLiteral("DEBIT");
    const QString credito = QStringLiteral("CREDI");
    const QString abertura = QStringLiteral("(Z.IE <= 1)");
    const QString antes = QStringLiteral("(Z.IE <= 30) AND (Z.DATAE < '%1')").arg(dtini);
    const QString periodo
        = QStringLiteral("(Z.DATAE >= '%1') AND (Z.DATAE <= '%2') AND (Z.IE > 1) AND (Z.IE <= 30)")
              .arg(dtini, dtfim);
    const QString ateFim = QStringLiteral("(Z.DATAE <= '%1') AND (Z.IE > 1) AND (Z.IE <= 30)").arg(dtfim);
    const auto soma = [&](const QString& coluna, const QString& filtro) {
        return kSoma.arg(coluna, n, entidade, filtro);
    };
    return kNivel.arg(kSaldoAnterior.arg(mes1, soma(debito, abertura), soma(debito, antes),
                          QStringLiteral("SaldoAntContaDevedora")),
        kSaldoAnterior.arg(
            mes1, soma(credito, abertura), soma(credito, antes), QStringLiteral("SaldoAntContaCredora")),
        soma(debito, periodo), soma(credito, periodo), soma(debito, ateFim), soma(credito, ateFim), condicao);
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
