// "BalanceteDespesa.xml": the expense budget execution of the chosen entity from the first
// day of the year to the end of the period, one record per allocation (a full budget
// classification with its court resource link).
#include "ModuleLocale.h"
#include "CourtFileTable.h"
#include "Run.h"

namespace generator::files
{

namespace
{

// The alteration entries of the allocation up to the period end: same classification, same
// court link of the entry's budget line. %1 period end.
const QString kMesmaDotacao = QStringLiteral(R"(from desald z
 inner join desdis y on y.ficha = z.ficha
 inner join vincodigo v on v.vingrupo = y.vingrupo and v.vincodigo = y.vincodigo
 where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
 and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa
 and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo
 and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro
 and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000')
 and z.dtlan <= '%1')");

// The execution of the allocation: same classification, the commitment's own court link.
const QString kMesmaClassificacao = QStringLiteral(R"(inner join desdis y on y.ficha = z.ficha
 inner join vincodigo v on v.vingrupo = z.vingrupo and v.vincodigo = z.vincodigo
 where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
 and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa
 and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo
 and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro
 and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000'))");

// One row per allocation: budget lines (no extra-budget lines) with dotation, or opened
// during the year by an alteration up to the period end. %1 alteration filter, %2 execution
// filter, %3 period end, %4 December's share of the schedule (the twelfth or the twelfth
// plus what rounding left over).
const QString kBalanceteDespesa = QStringLiteral(R"(select a.empresa, b.cgc as codundgestora,
(select cadcli.mexer from cadcli) as exercicio,
a.poder as CodOrgao, a.orgao||a.unidade as CodUndOrcamentaria,
a.funcao as CodFuncao, a.subfuncao as CodSubFuncao, a.programa as CodPrograma,
a.projativ as CodProjAtividade,
'3'||a.categoria||a.grupo||a.modalidade||a.elemento||a.desdobro||'000000000' as CodRubrica,
coalesce(c.vinculo_tce, '001000000') as CodRecVinculado,
sum(a.dotac) as dotacaoInicial,
cast(0 as numeric(14,2)) as atualizacaoMonetaria,
coalesce((select sum(z.valor) %1 and y.dotac <> 0 and z.ie in (3, 5) and z.valor <> 0), 0) as cSuplSupeFinanceiro,
coalesce((select sum(z.valor) %1 and y.dotac <> 0 and z.ie = 2 and z.valor <> 0), 0) as cSuplExcArrecadacao,
coalesce((select sum(z.valor) %1 and y.dotac <> 0 and z.ie = 4 and z.valor <> 0), 0) as cSuplOpeCredito,
coalesce((select sum(z.valor) %1 and (y.credito is null or y.credito <> 'EX') and z.valor > 0 and z.ie = 1 and y.dotac <> 0), 0) as cSuplRedDotacao,
coalesce((select sum(z.valor) %1 and (y.credito is null or y.credito <> 'EX') and z.valor <> 0 and z.ie in (3, 5) and y.dotac = 0), 0) as cEspSupeFinanceiro,
coalesce((select sum(z.valor) %1 and (y.credito is null or y.credito <> 'EX') and z.valor <> 0 and z.ie = 2 and y.dotac = 0), 0) as cEspExcArrecadacao,
coalesce((select sum(z.valor) %1 and (y.credito is null or y.credito <> 'EX') and z.valor <> 0 and z.ie = 4 and y.dotac = 0), 0) as cEspOpeCredito,
coalesce((select sum(z.valor) %1 and (y.credito is null or y.credito <> 'EX') and z.valor > 0 and z.ie = 1 and y.dotac = 0), 0) as cEspRedDotacao,
coalesce((select sum(z.valor) %1 and z.valor <> 0 and y.dotac = 0 and (y.CREDITO = 'EX')), 0) as cExtraordinario,
coalesce((select sum(z.valor) * -1 %1 and z.valor < 0 and z.ie = 1), 0) as redDotOrcamentaria,
coalesce((select sum(z.valor) * -1 %1 and z.valor < 0 and z.ie = 1 and y.dotac = 0 and (y.CREDITO = 'EX')), 0) as redExtraordinario,
coalesce((select sum(z.valor) %1 and z.valor > 0 and substring(coalesce(v.vinculo_tce, '001000000') from 1 for 4) <> '0010'), 0) as suplRecVinculado,
coalesce((select sum(z.valor) * -1 %1 and z.valor < 0 and substring(coalesce(v.vinculo_tce, '001000000') from 1 for 4) <> '0010'), 0) as redRecVinculado,
coalesce((select sum(z.vadem) from despes z %2
 and z.datae <= '%3' and extract(year from z.datae) = (select cadcli.mexer from cadcli)
 and Z.TPEM NOT IN ('RD')
 and not exists (select 1 from despes p where p.pkemp = z.pkempa and p.tpem = 'RD')), 0) as valorEmpenhado,
coalesce((select sum(h.vadem) from viewliq h inner join despes z on z.pkemp = h.pkemp %2
 and h.datae <= '%3' and extract(year from h.datae) = (select cadcli.mexer from cadcli)), 0) as valorLiquidado,
coalesce((select sum(h.valor) from rateio_pagamento h inner join despes z on z.pkemp = h.pkemp %2
 and h.dtlan <= '%3' and extract(year from h.dtlan) = (select cadcli.mexer from cadcli)), 0) as valorPago,
cast(0 as numeric(14,2)) as ValorLimitadoLRF,
cast(0 as numeric(14,2)) as ValorRecLRF,
cast(0 as numeric(14,2)) as ValorPrevLRF,
cast(sum(a.dotac) as numeric(14,2)) / 12 as cronoDesenMensal1,
%4 as cronoDesenMensal2
from desdis a
inner join tabempresa b on b.empresa = a.empresa
inner join vincodigo c on c.vingrupo = a.vingrupo and c.vincodigo = a.vincodigo
where (a.extra = 'N')
and (a.dotac > 0 or (a.dotac = 0 and exists (select 1 from desald z where z.ficha = a.ficha and z.dtlan <= '%3')))
group by a.empresa, b.cgc, a.poder, a.orgao, a.unidade, a.funcao, a.subfuncao, a.programa,
a.projativ, a.categoria, a.grupo, a.modalidade, a.elemento, a.desdobro,
coalesce(c.vinculo_tce, '001000000'))");

const QString kDozeAvos = QStringLiteral("cast(sum(a.dotac) as numeric(14,2)) / 12");
// December closes the year's schedule: its share takes what the twelfths left over.
const QString kDozeAvosDezembro
    = QStringLiteral("cast(sum(a.dotac) as numeric(14,2)) / 12 + (CAST(SUM(A.DOTAC) AS NUMERIC(14,2)) - "
                     "(CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) * 12))");

// An amount column, exact to the cent.
qint64 centavos(const Row& row, const char* nome)
{
    const QVariant valor = row[nome];
    return valor.isNull() ? 0 : platform::Currency::fromDouble(valor.toDouble()).units();
}

// Amount columns of the query, in layout order.
const std::pair<const char*, const char*> kValores[] = {
    { "DotacaoInicial", "DOTACAOINICIAL" },
    { "AtualizacaoMonetaria", "ATUALIZACAOMONETARIA" },
    { "CreditoSupSuperavit", "CSUPLSUPEFINANCEIRO" },
    { "CreditoSupExcessoArrecadacao", "CSUPLEXCARRECADACAO" },
    { "CreditoSupOpCredito", "CSUPLOPECREDITO" },
    { "CreditoSupReducao", "CSUPLREDDOTACAO" },
    { "CredEspSuperavit", "CESPSUPEFINANCEIRO" },
    { "CredEspExcessoArrecadacao", "CESPEXCARRECADACAO" },
    { "CredEspOpCredito", "CESPOPECREDITO" },
    { "CredEspReducao", "CESPREDDOTACAO" },
    { "CreditoExtraordinario", "CEXTRAORDINARIO" },
    { "ReducaoDotacoes", "REDDOTORCAMENTARIA" },
    { "SupRecVinculado", "SUPLRECVINCULADO" },
    { "RedRecVinculado", "REDRECVINCULADO" },
    { "ValorEmpenhado", "VALOREMPENHADO" },
    { "ValorLiquidado", "VALORLIQUIDADO" },
    { "ValorPago", "VALORPAGO" },
    { "ValorLimitadoLRF", "VALORLIMITADOLRF" },
    { "ValorRecLRF", "VALORRECLRF" },
    { "ValorPrevLRF", "VALORPREVLRF" },
    { "CronDesenvMensal1", "CRONODESENMENSAL1" },
    { "CronDesenvMensal2", "CRONODESENMENSAL2" },
};

void fill(Run& run, const Row& row, Record& record)
{
    run.setRecordHeader(record, row["CODUNDGESTORA"], row["EMPRESA"]);
    record.set("CodOrgao", row["CODORGAO"]);
    record.set("CodUndOrcamentaria", row["CODUNDORCAMENTARIA"]);
    record.set("CodFuncao", row["CODFUNCAO"]);
    record.set("CodSubFuncao", row["CODSUBFUNCAO"]);
    record.set("CodPrograma", row["CODPROGRAMA"]);
    record.set("CodProjAtividade", row["CODPROJATIVIDADE"]);
    record.set("CodContaDespesa", row["CODRUBRICA"]);
    record.set("CodContaContabil", QStringLiteral("62292020100000000"));
    record.set("CodRecVinculado", row["CODRECVINCULADO"]);
    for (const auto& [campo, coluna] : kValores)
        record.set(campo, row[coluna]);

    // The updated dotation: the initial one with the year's credits, less the reductions,
    // each reduction once (an extraordinary credit is already net of the reductions of its
    // line); the balance is what the commitments have not taken of it.
    qint64 atualizada = centavos(row, "DOTACAOINICIAL") - centavos(row, "REDDOTORCAMENTARIA")
        + centavos(row, "REDEXTRAORDINARIO");
    for (const char* credito : { "CSUPLSUPEFINANCEIRO", "CSUPLEXCARRECADACAO", "CSUPLOPECREDITO", "CSUPLREDDOTACAO",
             "CESPSUPEFINANCEIRO", "CESPEXCARRECADACAO", "CESPOPECREDITO", "CESPREDDOTACAO", "CEXTRAORDINARIO" })
        atualizada += centavos(row, credito);
    record.set("DotacaoAtualizada", platform::Currency::fromUnits(atualizada));
    record.set("SaldoDotacao", platform::Currency::fromUnits(atualizada - centavos(row, "VALOREMPENHADO")));
}

// The period's end goes into the statement's many subqueries as a date literal.
Statement consulta(const Run& run)
{
    const QString fim = run.dataFim();
    return { kBalanceteDespesa.arg(kMesmaDotacao.arg(fim), kMesmaClassificacao, fim,
        run.Mes2 == QLatin1String("12") ? kDozeAvosDezembro : kDozeAvos) };
}

} // namespace

const CourtFile BalanceteDespesa {
    .layout = { QStringLiteral("BalanceteDespesa"),
        {
            text("CodUndGestora", 14, Format::I),
            text("CodigoUA", 4, Format::S),
            integer("Bimestre", Format::I, 1),
            text("Exercicio", 4, Format::S),
            text("CodOrgao", 2, Format::S),
            text("CodUndOrcamentaria", 4, Format::S),
            text("CodFuncao", 2, Format::S),
            text("CodSubFuncao", 3, Format::S),
            text("CodPrograma", 4, Format::S),
            text("CodProjAtividade", 4, Format::S),
            text("CodContaDespesa", 17, Format::S, 16),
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
        } },
    .statement = consulta,
    .fill = fill,
};

} // namespace generator::files
