// "BalanceteDespesa.xml": the expense budget execution of the chosen entity from the first
// day of the year to the end of the period, one record per allocation (a full budget
// classification with its court resource link).
//
// Each source is read once: the budget lines, the alteration entries, the commitments, the
// liquidations and the payments, each summed per classification and link by the database;
// the allocations are then put together here, in the order the database groups them, with
// every amount in exact cents. Codes are grouped and matched as the database compares them:
// lines whose codes differ only in trailing blanks are one allocation, under the codes of
// the first of them read.
#include "CourtFileTable.h"
#include "RollUp.h"
#include "Run.h"

#include <QHash>
#include <QSet>
#include <array>
#include <map>

namespace generator::files
{

namespace
{

// The thirteen codes of a budget classification, as every statement below names them for
// its alias.
QString classificacao(const char* alias)
{
    return QStringLiteral("%1.empresa, %1.poder, %1.orgao, %1.unidade, %1.funcao, %1.subfuncao, %1.programa, "
                          "%1.projativ, %1.categoria, %1.grupo, %1.modalidade, %1.elemento, %1.desdobro")
        .arg(QLatin1String(alias));
}

// The budget lines (no extra-budget lines) of an allocation, with their court link.
const QString kLinhasOrcamentarias = QStringLiteral(R"(select a.ficha, b.cgc, %1,
coalesce(c.vinculo_tce, '001000000') as vinculo, a.dotac
from desdis a
inner join tabempresa b on b.empresa = a.empresa
inner join vincodigo c on c.vingrupo = a.vingrupo and c.vincodigo = a.vincodigo
where (a.extra = 'N') and a.dotac >= 0)");

// The lines opened during the year: those with an alteration entry up to the period end.
const QString kLinhasAlteradas = QStringLiteral("select distinct z.ficha from desald z where z.dtlan <= ?");

// The alteration entries up to the period end per classification and court link of the
// entry's budget line. Kind 1 is a credit opened by reducing other dotations (positive) or
// the reduction (negative); 2 excess revenue; 3 and 5 the financial surplus; 4 a credit
// operation. A line with dotation receives supplementary credits, one without special
// credits, or extraordinary ones when its credit type is 'EX'.
const QString kAlteracoes = QStringLiteral(R"(select %1, coalesce(v.vinculo_tce, '001000000') as vinculo,
sum(case when y.dotac <> 0 and z.ie in (3, 5) and z.valor <> 0 then z.valor else 0 end) as cSuplSupeFinanceiro,
sum(case when y.dotac <> 0 and z.ie = 2 and z.valor <> 0 then z.valor else 0 end) as cSuplExcArrecadacao,
sum(case when y.dotac <> 0 and z.ie = 4 and z.valor <> 0 then z.valor else 0 end) as cSuplOpeCredito,
sum(case when (y.credito is null or y.credito <> 'EX') and z.valor > 0 and z.ie = 1 and y.dotac <> 0 then z.valor else 0 end) as cSuplRedDotacao,
sum(case when (y.credito is null or y.credito <> 'EX') and z.valor <> 0 and z.ie in (3, 5) and y.dotac = 0 then z.valor else 0 end) as cEspSupeFinanceiro,
sum(case when (y.credito is null or y.credito <> 'EX') and z.valor <> 0 and z.ie = 2 and y.dotac = 0 then z.valor else 0 end) as cEspExcArrecadacao,
sum(case when (y.credito is null or y.credito <> 'EX') and z.valor <> 0 and z.ie = 4 and y.dotac = 0 then z.valor else 0 end) as cEspOpeCredito,
sum(case when (y.credito is null or y.credito <> 'EX') and z.valor > 0 and z.ie = 1 and y.dotac = 0 then z.valor else 0 end) as cEspRedDotacao,
sum(case when z.valor <> 0 and y.dotac = 0 and (y.CREDITO = 'EX') then z.valor else 0 end) as cExtraordinario,
sum(case when z.valor < 0 and z.ie = 1 then -z.valor else 0 end) as redDotOrcamentaria,
sum(case when z.valor < 0 and z.ie = 1 and y.dotac = 0 and (y.CREDITO = 'EX') then -z.valor else 0 end) as redExtraordinario,
sum(case when z.valor > 0 and substring(coalesce(v.vinculo_tce, '001000000') from 1 for 4) <> '0010' then z.valor else 0 end) as suplRecVinculado,
sum(case when z.valor < 0 and substring(coalesce(v.vinculo_tce, '001000000') from 1 for 4) <> '0010' then -z.valor else 0 end) as redRecVinculado
from desald z
inner join desdis y on y.ficha = z.ficha
inner join vincodigo v on v.vingrupo = y.vingrupo and v.vincodigo = y.vincodigo
where z.dtlan <= ?
group by %1, coalesce(v.vinculo_tce, '001000000'))");

// The execution per classification and the commitment's own court link, in the year up to
// the period end. Commitments of type 'RD', or whose parent is, are not committed amounts.
const QString kEmpenhado
    = QStringLiteral(R"(select %1, coalesce(v.vinculo_tce, '001000000') as vinculo, sum(z.vadem) as valor
from despes z
inner join desdis y on y.ficha = z.ficha
inner join vincodigo v on v.vingrupo = z.vingrupo and v.vincodigo = z.vincodigo
where z.datae <= ? and extract(year from z.datae) = (select cadcli.mexer from cadcli)
and z.tpem not in ('RD')
and not exists (select 1 from despes p where p.pkemp = z.pkempa and p.tpem = 'RD')
group by %1, coalesce(v.vinculo_tce, '001000000'))");

// The amounts (column `valor`) of the entries of `lancamentos` (alias h) on the year's
// commitments, dated (column `data`) in the year up to the period end, per classification
// and the commitment's own court link. The classification stays %1, as in every statement
// here.
QString execucaoDosEmpenhos(const char* lancamentos, const char* valor, const char* data)
{
    return QStringLiteral(R"(select %1, coalesce(v.vinculo_tce, '001000000') as vinculo, sum(h.%3) as valor
from %2 h
inner join despes z on z.pkemp = h.pkemp
inner join desdis y on y.ficha = z.ficha
inner join vincodigo v on v.vingrupo = z.vingrupo and v.vincodigo = z.vincodigo
where h.%4 <= ? and extract(year from h.%4) = (select cadcli.mexer from cadcli)
group by %1, coalesce(v.vinculo_tce, '001000000'))")
        .arg(QStringLiteral("%1"), QLatin1String(lancamentos), QLatin1String(valor), QLatin1String(data));
}

const QString kLiquidado = execucaoDosEmpenhos("viewliq", "vadem", "datae");
const QString kPago = execucaoDosEmpenhos("rateio_pagamento", "valor", "dtlan");

const char* const kCodigos[] = { "EMPRESA", "PODER", "ORGAO", "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA",
    "PROJATIV", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "VINCULO" };

// The alteration columns, in the order of the statement.
const char* const kColunasAlteracao[] = { "CSUPLSUPEFINANCEIRO", "CSUPLEXCARRECADACAO", "CSUPLOPECREDITO",
    "CSUPLREDDOTACAO", "CESPSUPEFINANCEIRO", "CESPEXCARRECADACAO", "CESPOPECREDITO", "CESPREDDOTACAO",
    "CEXTRAORDINARIO", "REDDOTORCAMENTARIA", "REDEXTRAORDINARIO", "SUPLRECVINCULADO", "REDRECVINCULADO" };
enum {
    SuplSuperavit,
    SuplExcesso,
    SuplOpCredito,
    SuplReducao,
    EspSuperavit,
    EspExcesso,
    EspOpCredito,
    EspReducao,
    Extraordinario,
    Reducao,
    ReducaoExtraordinario,
    SuplVinculado,
    RedVinculado,
    Alteracoes
};

// An allocation: the classification and the court link. Codes that are null never match an
// alteration or an execution row (as an equality with null never holds).
using Chave = QVector<QVariant>;

Chave chave(const Row& row)
{
    Chave k;
    for (const char* codigo : kCodigos)
        k.append(row[codigo]);
    return k;
}

bool temNulo(const Chave& k)
{
    for (const QVariant& v : k) {
        if (v.isNull())
            return true;
    }
    return false;
}

// The allocation's codes as one text, to find its sums by: each code as the database
// compares it.
QString texto(const Chave& k)
{
    QStringList partes;
    for (const QVariant& v : k)
        partes.append(v.isNull() ? QStringLiteral("\x1e") : DbText(v.toString()).key());
    return partes.join(QChar(0x1f));
}

// The order in which the database groups the allocations: code by code, null first.
struct OrdemDoBanco {
    bool operator()(const std::pair<QVariant, Chave>& a, const std::pair<QVariant, Chave>& b) const
    {
        const int empresa = compara(a.second.at(0), b.second.at(0));
        if (empresa != 0)
            return empresa < 0;
        const int cnpj = compara(a.first, b.first);
        if (cnpj != 0)
            return cnpj < 0;
        for (int i = 1; i < a.second.size(); ++i) {
            const int c = compara(a.second.at(i), b.second.at(i));
            if (c != 0)
                return c < 0;
        }
        return false;
    }
    static int compara(const QVariant& a, const QVariant& b)
    {
        if (a.isNull() || b.isNull())
            return int(!a.isNull()) - int(!b.isNull());
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
            return compareAsDatabase(a.toString(), b.toString());
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : x > y ? 1 : 0;
    }
};

struct Alocacao {
    QVariant empresa;
    QVariant cnpj;
    Chave codigos; // poder to desdobro, and the link
    qint64 dotacao = 0;

    // Codes joined as the database joins them: null when one of them is.
    QString junta(int de, int ate, const QString& antes = {}, const QString& depois = {}) const
    {
        QString texto = antes;
        for (int i = de; i <= ate; ++i) {
            if (codigos.at(i).isNull())
                return QString();
            texto += codigos.at(i).toString();
        }
        return texto + depois;
    }
};

struct Somas {
    std::array<qint64, Alteracoes> alteracoes {};
    qint64 empenhado = 0, liquidado = 0, pago = 0;
};

Statement comFim(const QString& sql, const Run& run)
{
    return upToPeriodEnd(sql.arg(classificacao("y")), run);
}

Statement linhasOrcamentarias(const Run& run)
{
    // Entity 0 keeps every entity's allocations.
    if (run.period().Entidade == 0)
        return { kLinhasOrcamentarias.arg(classificacao("a")) };
    return { kLinhasOrcamentarias.arg(classificacao("a")) + QStringLiteral(" and a.empresa = ?"),
        { run.period().Entidade } };
}

QVector<Statement> statements(const Run& run)
{
    return { linhasOrcamentarias(run), upToPeriodEnd(kLinhasAlteradas, run), comFim(kAlteracoes, run),
        comFim(kEmpenhado, run), comFim(kLiquidado, run), comFim(kPago, run) };
}

bool produce(Run& run, Records& records)
{
    // An alteration entry without a line opens none: its null equals no line's number.
    QSet<qint64> alteradas;
    run.readRows(upToPeriodEnd(kLinhasAlteradas, run), [&](const Row& row) {
        if (!row.isNull("FICHA"))
            alteradas.insert(row.integer("FICHA"));
    });

    // A line with dotation always counts; one without only once an alteration opened it.
    std::map<std::pair<QVariant, Chave>, Alocacao, OrdemDoBanco> alocacoes;
    run.readRows(linhasOrcamentarias(run), [&](const Row& row) {
        const qint64 dotacao = centavos(row["DOTAC"]);
        if (dotacao == 0 && !alteradas.contains(row.integer("FICHA")))
            return;
        const Chave k = chave(row);
        Alocacao& a = alocacoes[{ row["CGC"], k }];
        if (a.codigos.isEmpty()) {
            a.empresa = k.at(0);
            a.cnpj = row["CGC"];
            a.codigos = k.mid(1);
        }
        a.dotacao += dotacao;
    });

    QHash<QString, Somas> somas;
    run.readRows(comFim(kAlteracoes, run), [&](const Row& row) {
        Somas& s = somas[texto(chave(row))];
        for (int i = 0; i < Alteracoes; ++i)
            s.alteracoes[size_t(i)] += centavos(row[kColunasAlteracao[i]]);
    });
    run.readRows(comFim(kEmpenhado, run),
        [&](const Row& row) { somas[texto(chave(row))].empenhado += centavos(row["VALOR"]); });
    run.readRows(comFim(kLiquidado, run),
        [&](const Row& row) { somas[texto(chave(row))].liquidado += centavos(row["VALOR"]); });
    run.readRows(
        comFim(kPago, run), [&](const Row& row) { somas[texto(chave(row))].pago += centavos(row["VALOR"]); });

    return run.addRecords(records, alocacoes, [&](const auto& alocacao, Record& record) {
        const auto& [k, a] = alocacao;
        const Somas s = temNulo(k.second) ? Somas {} : somas.value(texto(k.second));
        // A twelfth of the dotation, cut to the cent as the database divides; December also
        // takes what the twelfths left over.
        const qint64 dozeAvos = a.dotacao / 12;
        const qint64 segundoMes
            = run.period().Mes2 == QLatin1String("12") ? dozeAvos + (a.dotacao - dozeAvos * 12) : dozeAvos;
        // The updated dotation: the initial one with the year's credits, less the reductions,
        // each reduction once (an extraordinary credit is already net of the reductions of
        // its line); the balance is what the commitments have not taken of it.
        qint64 atualizada = a.dotacao - s.alteracoes[Reducao] + s.alteracoes[ReducaoExtraordinario];
        for (int credito = SuplSuperavit; credito <= Extraordinario; ++credito)
            atualizada += s.alteracoes[size_t(credito)];

        run.setRecordHeader(record, a.cnpj, a.empresa);
        record.set("CodOrgao", a.codigos.at(0));
        record.set("CodUndOrcamentaria", a.junta(1, 2));
        record.set("CodFuncao", a.codigos.at(3));
        record.set("CodSubFuncao", a.codigos.at(4));
        record.set("CodPrograma", a.codigos.at(5));
        record.set("CodProjAtividade", a.codigos.at(6));
        record.set("CodContaDespesa", a.junta(7, 11, QStringLiteral("3"), QStringLiteral("000000000")));
        record.set("CodContaContabil", QStringLiteral("62292020100000000"));
        record.set("CodRecVinculado", a.codigos.at(12));
        record.set("DotacaoInicial", quantia(a.dotacao));
        record.set("AtualizacaoMonetaria", quantia(0));
        record.set("CreditoSupSuperavit", quantia(s.alteracoes[SuplSuperavit]));
        record.set("CreditoSupExcessoArrecadacao", quantia(s.alteracoes[SuplExcesso]));
        record.set("CreditoSupOpCredito", quantia(s.alteracoes[SuplOpCredito]));
        record.set("CreditoSupReducao", quantia(s.alteracoes[SuplReducao]));
        record.set("CredEspSuperavit", quantia(s.alteracoes[EspSuperavit]));
        record.set("CredEspExcessoArrecadacao", quantia(s.alteracoes[EspExcesso]));
        record.set("CredEspOpCredito", quantia(s.alteracoes[EspOpCredito]));
        record.set("CredEspReducao", quantia(s.alteracoes[EspReducao]));
        record.set("CreditoExtraordinario", quantia(s.alteracoes[Extraordinario]));
        record.set("ReducaoDotacoes", quantia(s.alteracoes[Reducao]));
        record.set("DotacaoAtualizada", quantia(atualizada));
        record.set("SupRecVinculado", quantia(s.alteracoes[SuplVinculado]));
        record.set("RedRecVinculado", quantia(s.alteracoes[RedVinculado]));
        record.set("ValorEmpenhado", quantia(s.empenhado));
        record.set("ValorLiquidado", quantia(s.liquidado));
        record.set("ValorPago", quantia(s.pago));
        record.set("ValorLimitadoLRF", quantia(0));
        record.set("ValorRecLRF", quantia(0));
        record.set("ValorPrevLRF", quantia(0));
        record.set("SaldoDotacao", quantia(atualizada - s.empenhado));
        record.set("CronDesenvMensal1", quantia(dozeAvos));
        record.set("CronDesenvMensal2", quantia(segundoMes));
    });
}

} // namespace

const CourtFile BalanceteDespesa {
    .layout = { QStringLiteral("BalanceteDespesa"),
        withHeader({
            orcamento::programaDeTrabalho(),
            orcamento::codContaDespesa(),
            text("CodContaContabil", 17, Format::S),
            text("CodRecVinculado", 9, Format::S),
            text("DotacaoInicial", 15, Format::V),
            text("AtualizacaoMonetaria", 15, Format::V),
            text("CreditoSupSuperavit", 17, Format::V),
            text("CreditoSupExcessoArrecadacao", 15, Format::V),
            text("CreditoSupOpCredito", 17, Format::V),
            text("CreditoSupReducao", 17, Format::V),
            text("CredEspSuperavit", 15, Format::V),
            text("CredEspExcessoArrecadacao", 15, Format::V),
            text("CredEspOpCredito", 15, Format::V),
            text("CredEspReducao", 15, Format::V),
            text("CreditoExtraordinario", 17, Format::V),
            text("ReducaoDotacoes", 15, Format::V),
            text("DotacaoAtualizada", 17, Format::V),
            text("SupRecVinculado", 15, Format::V),
            text("RedRecVinculado", 15, Format::V),
            text("ValorEmpenhado", 15, Format::V),
            text("ValorLiquidado", 15, Format::V),
            text("ValorPago", 15, Format::V),
            text("ValorLimitadoLRF", 15, Format::V),
            text("ValorRecLRF", 15, Format::V),
            text("ValorPrevLRF", 15, Format::V),
            text("SaldoDotacao", 17, Format::V),
            text("CronDesenvMensal1", 15, Format::V),
            text("CronDesenvMensal2", 15, Format::V),
        }) },
    .produce = produce,
    .statements = statements,
};

} // namespace generator::files
