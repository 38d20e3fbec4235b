// "BalanceteVerificacao.xml": the trial balance of the court's chart of accounts for the
// chosen entity, level by level, summed over the court ledger of each account's subtree.
//
// The ledger is read once, summed per account by the database; each account's sums are
// then added to its ancestors at every level through the chart's level codes N1 to N10.
// The sums are exact cents: the records carry what sums over each subtree would give. The
// ledger finds its account, and an account its level, by codes compared as the database
// compares them (a code delivered with trailing blanks is the same code; a null code is
// equal to none).
#include "CourtFileTable.h"
#include "Errors.h"
#include "Funcoes.h"
#include "RollUp.h"
#include "Run.h"

#include <QHash>
#include <array>
#include <cmath>

namespace generator::files
{

namespace
{

// The trial balance always names the installation's own entity in its header.
const QString kCabecalho = QStringLiteral(
    "SELECT TABEMPRESA.CGC, TABEMPRESA.EMPRESA FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = (SELECT "
    "CADCLI.EMPRESA FROM CADCLI)");

// The chart in the database's own order: each level lists its accounts in that order.
const QString kPlano = QStringLiteral(
    "SELECT A.BALCO, A.TITCO, A.TIPO, A.D_C, A.N1, A.N2, A.N3, A.N4, A.N5, A.N6, A.N7, A.N8, "
    "A.N9, A.N10 FROM CONPLA_TCE A");

// The entity's ledger summed per account: the balance before the period (%1: the opening
// entries in a period that starts in January, otherwise every entry before it), the
// period's movements and the year's movements up to the period's end.
const QString kRazao = QStringLiteral(R"(SELECT Z.BALCO,
SUM(CASE WHEN %1 THEN Z.DEBIT ELSE 0 END) AS SALDOANTDEBITO,
SUM(CASE WHEN %1 THEN Z.CREDI ELSE 0 END) AS SALDOANTCREDITO,
SUM(CASE WHEN Z.DATAE >= ? AND Z.DATAE <= ? AND Z.IE > 1 AND Z.IE <= 30 THEN Z.DEBIT ELSE 0 END) AS DEBITOPERIODO,
SUM(CASE WHEN Z.DATAE >= ? AND Z.DATAE <= ? AND Z.IE > 1 AND Z.IE <= 30 THEN Z.CREDI ELSE 0 END) AS CREDITOPERIODO,
SUM(CASE WHEN Z.DATAE <= ? AND Z.IE > 1 AND Z.IE <= 30 THEN Z.DEBIT ELSE 0 END) AS DEBITOATEFIM,
SUM(CASE WHEN Z.DATAE <= ? AND Z.IE > 1 AND Z.IE <= 30 THEN Z.CREDI ELSE 0 END) AS CREDITOATEFIM
FROM CONDIA_TCE Z
WHERE Z.UG = ?
GROUP BY Z.BALCO)");

// The six sums of an account, in cents.
struct Somas {
    std::array<qint64, 6> centavos {};
    Somas& operator+=(const Somas& outra)
    {
        for (size_t i = 0; i < centavos.size(); ++i)
            centavos[i] += outra.centavos[i];
        return *this;
    }
    double valor(size_t i) const { return double(centavos[i]) / 100.0; }
};
enum { SaldoAntDebito, SaldoAntCredito, DebitoPeriodo, CreditoPeriodo, DebitoAteFim, CreditoAteFim };

struct Conta {
    QString codigo; // as stored: the record writes it so
    QString descricao;
    QString tipo;
    QString dc;
    DbText chave; // the code as the database compares it
    std::array<DbText, 10> nivel; // N1 to N10
    std::array<bool, 10> temNivel {}; // false where the level code is null
};

Statement razao(const Run& run)
{
    const bool janeiro = run.period().Mes1 == QLatin1String("01");
    QVariantList params;
    if (!janeiro)
        params << run.period().dtini << run.period().dtini;
    params << run.period().dtini << run.period().dtfim << run.period().dtini << run.period().dtfim
           << run.period().dtfim << run.period().dtfim << run.period().Entidade;
    // The entries before the period count only in periods after January.
    const QString anterior
        = janeiro ? QStringLiteral("Z.IE <= 1") : QStringLiteral("Z.IE <= 30 AND Z.DATAE < ?");
    return { kRazao.arg(anterior), params };
}

QVector<Statement> statements(const Run& run)
{
    return { { kCabecalho }, { kPlano }, razao(run) };
}

// An account belongs to the level whose code is its own and differs from the level above.
bool daNivel(const Conta& conta, int i)
{
    if (!conta.temNivel[size_t(i)] || conta.nivel[size_t(i)] != conta.chave)
        return false;
    return i == 0 || (conta.temNivel[size_t(i - 1)] && conta.nivel[size_t(i)] != conta.nivel[size_t(i - 1)]);
}

// A synthetic account takes its nature from the class its code begins with: odd classes
// are debit, even ones credit. An analytic account keeps its own.
bool naturezaDevedora(const QString& codigo, const QString& tipo, const QString& dc)
{
    if (tipo != QLatin1String("S"))
        return dc == QLatin1String("D");
    const QString primeiro = codigo.left(1);
    if (primeiro.isEmpty() || primeiro.at(0) < QLatin1Char('0') || primeiro.at(0) > QLatin1Char('9'))
        throw platform::ConversionError::notInteger(primeiro).inColumn(
            QStringLiteral("CONPLA_TCE"), QStringLiteral("BALCO"));
    return (primeiro.at(0).unicode() - '0') % 2 == 1;
}

void fillConta(Run& run, const QVariant& cnpj, const QVariant& empresa, const Conta& conta, const Somas& s,
    Record& record)
{
    run.setRecordHeader(record, cnpj, empresa);
    record.set("CodOrgao", CodOrgaoPadrao);
    record.set("CodUndOrcamentaria", CodUndOrcamentariaPadrao);
    record.set("CodContaBalancete", shell::StrZero(conta.codigo, 17));
    record.set("Descricao", conta.descricao);

    const bool devedora = naturezaDevedora(conta.codigo, conta.tipo, conta.dc);
    const double sad = s.valor(SaldoAntDebito);
    const double sac = s.valor(SaldoAntCredito);
    const double mda = s.valor(DebitoAteFim);
    const double mca = s.valor(CreditoAteFim);
    const double anterior = devedora ? sad - sac : sac - sad;
    // The year's net movement signed by the nature; the side it falls on is never negative.
    const double liquido = devedora ? mda - mca : mca - mda;
    const bool doLado = liquido >= 0;
    const double debito = devedora == doLado ? std::abs(liquido) : 0.0;
    const double credito = devedora == doLado ? 0.0 : std::abs(liquido);

    record.set("SaldoAnterior", anterior);
    record.set("MovDebitoNoMes", s.valor(DebitoPeriodo));
    record.set("MovDebitoAteMes", debito);
    record.set("MovCreditoNoMes", s.valor(CreditoPeriodo));
    record.set("MovCreditoAteMes", credito);
    record.set("SaldoAtual", liquido);
    record.set("TipoNivelConta", conta.tipo);
    record.set("TipoBalancete", QStringLiteral("1"));
}

bool produce(Run& run, Records& records)
{
    QVariant cnpj, empresa;
    run.readRows({ kCabecalho }, [&](const Row& row) {
        if (cnpj.isNull() && empresa.isNull()) {
            cnpj = row["CGC"];
            empresa = row["EMPRESA"];
        }
    });

    QVector<Conta> plano;
    QHash<DbText, int> porCodigo;
    run.readRows({ kPlano }, [&](const Row& row) {
        Conta conta { row.text("BALCO"), row.text("TITCO"), row.text("TIPO"), row.text("D_C"), {}, {}, {} };
        conta.chave = DbText(conta.codigo);
        for (int i = 0; i < 10; ++i) {
            const QByteArray coluna = "N" + QByteArray::number(i + 1);
            conta.temNivel[size_t(i)] = !row.isNull(coluna.constData());
            conta.nivel[size_t(i)] = DbText(row.text(coluna.constData()));
        }
        porCodigo.insert(conta.chave, int(plano.size()));
        plano.append(conta);
    });

    // Each account's sums reach the subtree of its code at every level.
    std::array<QHash<DbText, Somas>, 10> porNivel;
    run.readRows(razao(run), [&](const Row& row) {
        // An entry without a code, or with one outside the chart, belongs to no account: the
        // ledger's join finds no account whose code equals a null, not even an empty one.
        if (row.isNull("BALCO"))
            return;
        const auto conta = porCodigo.constFind(DbText(row.text("BALCO")));
        if (conta == porCodigo.constEnd())
            return;
        Somas somas;
        const char* columns[] = { "SALDOANTDEBITO", "SALDOANTCREDITO", "DEBITOPERIODO", "CREDITOPERIODO",
            "DEBITOATEFIM", "CREDITOATEFIM" };
        for (size_t i = 0; i < 6; ++i)
            somas.centavos[i] = centavos(row[columns[i]]);
        const Conta& c = plano[*conta];
        for (size_t i = 0; i < 10; ++i) {
            if (c.temNivel[i])
                porNivel[i][c.nivel[i]] += somas;
        }
    });

    // Level by level, each level's accounts in the chart's order.
    QVector<std::pair<const Conta*, int>> recordsToWrite;
    for (int i = 0; i < 10; ++i) {
        for (const Conta& conta : plano) {
            if (daNivel(conta, i))
                recordsToWrite.append({ &conta, i });
        }
    }
    return run.addRecords(
        records, recordsToWrite, [&](const std::pair<const Conta*, int>& r, Record& record) {
            const auto [conta, i] = r;
            fillConta(run, cnpj, empresa, *conta, porNivel[size_t(i)].value(conta->nivel[size_t(i)]), record);
        });
}

} // namespace

const CourtFile BalanceteVerificacao {
    .layout = { QStringLiteral("BalanceteVerificacao"),
        withHeader({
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
        }) },
    .produce = produce,
    .statements = statements,
};

} // namespace generator::files
