// "BalanceteVerificacao.xml": the trial balance of the court's chart of accounts for the
// chosen entity, level by level, summed over the court ledger of each account's subtree.
#include "DataModule.h"
#include "Errors.h"
#include "Funcoes.h"
#include "CourtFileTable.h"
#include "Run.h"

namespace generator::files
{

namespace
{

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

void preenche(Run& run, const Row& cabecalho, const Row& row, Record& record)
{
    const bool temCabecalho = !cabecalho.result().eof();
    run.setRecordHeader(record, temCabecalho ? cabecalho["CGC"] : QVariant(), temCabecalho ? cabecalho["EMPRESA"] : QVariant());
    record.set("CodOrgao", QStringLiteral("99"));
    record.set("CodUndOrcamentaria", QStringLiteral("9999"));
    const QString codigo = row.text("CODCONTABALANCETE");
    record.set("CodContaBalancete", shell::StrZero(codigo, 17));
    record.set("Descricao", row["DESCRICAO"]);

    const QString tipo = row.text("TIPONIVELCONTA");
    const bool devedora = naturezaDevedora(codigo, tipo, row.text("D_C"));
    const auto valor = [&row](const char* nome) { return row.isNull(nome) ? 0.0 : row[nome].toDouble(); };
    const double sad = valor("SALDOANTCONTADEVEDORA");
    const double sac = valor("SALDOANTCONTACREDORA");
    const double mda = valor("MOVCONTADEVEDORAATEMES");
    const double mca = valor("MOVCONTACREDORAATEMES");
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

    record.set("SaldoAnterior", anterior);
    record.set("MovDebitoNoMes", row["MOVCONTADEVEDORAMES"]);
    record.set("MovDebitoAteMes", debito);
    record.set("MovCreditoNoMes", row["MOVCONTACREDORAMES"]);
    record.set("MovCreditoAteMes", credito);
    record.set("SaldoAtual", liquido);
    record.set("TipoNivelConta", tipo);
    record.set("TipoBalancete", row["TIPOBALANCETE"]);
}

// The statement of the accounts of one level (1 to 10) with their six ledger sums; the
// entity, month and dates are the run's own, written into the statement.
QString balanceteNivel(int nivel, const QString& entidade, const QString& mes1, const QString& dtini, const QString& dtfim)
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

QVector<Statement> balanceteStatements(const Run& run)
{
    QVector<Statement> statements { { kCabecalho } };
    for (int nivel = 1; nivel <= 10; ++nivel)
        statements.append(
            { balanceteNivel(nivel, QString::number(run.Entidade), run.Mes1, run.dataIni(), run.dataFim()) });
    return statements;
}

} // namespace

const CourtFile BalanceteVerificacao {
    .layout = { QStringLiteral("BalanceteVerificacao"),
        {
            text("CodUndGestora", 14, Format::I),
            text("CodigoUA", 4, Format::S),
            integer("Bimestre", Format::I, 1),
            text("Exercicio", 4, Format::S),
            text("CodOrgao", 2, Format::S),
            text("CodUndOrcamentaria", 4, Format::S),
            text("CodContaBalancete", 17, Format::S),
            text("Descricao", 255, Format::S),
            text("SaldoAnterior", 17, Format::V),
            text("MovDebitoNoMes", 17, Format::V),
            text("MovDebitoAteMes", 17, Format::V),
            text("MovCreditoNoMes", 17, Format::V),
            text("MovCreditoAteMes", 17, Format::V),
            text("SaldoAtual", 17, Format::V),
            text("TipoNivelConta", 1, Format::S),
            text("TipoBalancete", 1, Format::S),
        } },
    .produce =
        [](Run& run, Records& records) {
            const QVector<Statement> statements = balanceteStatements(run);
            platform::ClientDataSet& cabecalho = shell::DM->CdsAux;
            cabecalho.close();
            cabecalho.commandText = kCabecalho;
            cabecalho.params.clear();
            cabecalho.open();
            const Row linhaCabecalho(cabecalho);
            for (int nivel = 1; nivel <= 10; ++nivel) {
                const bool completo = run.forEachRow(statements[nivel], false, [&](const Row& row) {
                    records.add([&](Record& record) { preenche(run, linhaCabecalho, row, record); });
                });
                if (!completo)
                    return false;
            }
            return true;
        },
    .statements = balanceteStatements,
};

} // namespace generator::files
