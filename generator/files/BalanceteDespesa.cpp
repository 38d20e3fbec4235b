#include "BalanceteDespesa.h"

#include "Gerador.h"
#include "ModuleLocale.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("BalanceteDespesa"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodOrgao"), FieldKind::String, 2 },
        { QStringLiteral("CodUndOrcamentaria"), FieldKind::String, 4 },
        { QStringLiteral("CodFuncao"), FieldKind::String, 2 },
        { QStringLiteral("CodSubFuncao"), FieldKind::String, 3 },
        { QStringLiteral("CodPrograma"), FieldKind::String, 4 },
        { QStringLiteral("CodProjAtividade"), FieldKind::String, 4 },
        { QStringLiteral("CodContaDespesa"), FieldKind::String, 17 },
        { QStringLiteral("CodContaContabil"), FieldKind::String, 17 },
        { QStringLiteral("CodRecVinculado"), FieldKind::String, 9 },
        { QStringLiteral("DotacaoInicial"), FieldKind::String, 15 },
        { QStringLiteral("AtualizacaoMonetaria"), FieldKind::String, 15 },
        { QStringLiteral("CreditoSupSuperavit"), FieldKind::String, 17 },
        { QStringLiteral("CreditoSupExcessoArrecadacao"), FieldKind::String, 15 },
        { QStringLiteral("CreditoSupOpCredito"), FieldKind::String, 17 },
        { QStringLiteral("CreditoSupReducao"), FieldKind::String, 17 },
        { QStringLiteral("CredEspSuperavit"), FieldKind::String, 15 },
        { QStringLiteral("CredEspExcessoArrecadacao"), FieldKind::String, 15 },
        { QStringLiteral("CredEspOpCredito"), FieldKind::String, 15 },
        { QStringLiteral("CredEspReducao"), FieldKind::String, 15 },
        { QStringLiteral("CreditoExtraordinario"), FieldKind::String, 17 },
        { QStringLiteral("ReducaoDotacoes"), FieldKind::String, 15 },
        { QStringLiteral("DotacaoAtualizada"), FieldKind::String, 17 },
        { QStringLiteral("SupRecVinculado"), FieldKind::String, 15 },
        { QStringLiteral("RedRecVinculado"), FieldKind::String, 15 },
        { QStringLiteral("ValorEmpenhado"), FieldKind::String, 15 },
        { QStringLiteral("ValorLiquidado"), FieldKind::String, 15 },
        { QStringLiteral("ValorPago"), FieldKind::String, 15 },
        { QStringLiteral("ValorLimitadoLRF"), FieldKind::String, 15 },
        { QStringLiteral("ValorRecLRF"), FieldKind::String, 15 },
        { QStringLiteral("ValorPrevLRF"), FieldKind::String, 15 },
        { QStringLiteral("SaldoDotacao"), FieldKind::String, 17 },
        { QStringLiteral("CronDesenvMensal1"), FieldKind::String, 15 },
        { QStringLiteral("CronDesenvMensal2"), FieldKind::String, 15 },
    },
    {} };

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
qint64 centavos(platform::ClientDataSet& linha, const char* nome)
{
    const QString texto = coluna(linha, nome);
    if (texto.isEmpty())
        return 0;
    return platform::Currency::fromDouble(platform::ModuleLocale::textToFloat(texto)).units();
}

QString valor(qint64 unidades)
{
    return platform::ModuleLocale::formatCurrency(platform::Currency::fromUnits(unidades), 2, false);
}

void fill(TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro)
{
    const auto campo = [&registro](const char* nome, const char* tipo, const QString& texto, int largura) {
        TFrmGerador::setField(registro, QLatin1String(nome), QLatin1String(tipo), texto, largura);
    };
    g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
    campo("CodOrgao", "S", coluna(linha, "CODORGAO"), 2);
    campo("CodUndOrcamentaria", "S", coluna(linha, "CODUNDORCAMENTARIA"), 4);
    campo("CodFuncao", "S", coluna(linha, "CODFUNCAO"), 2);
    campo("CodSubFuncao", "S", coluna(linha, "CODSUBFUNCAO"), 3);
    campo("CodPrograma", "S", coluna(linha, "CODPROGRAMA"), 4);
    campo("CodProjAtividade", "S", coluna(linha, "CODPROJATIVIDADE"), 4);
    campo("CodContaDespesa", "S", coluna(linha, "CODRUBRICA"), 16);
    campo("CodContaContabil", "S", QStringLiteral("62292020100000000"), 17);
    campo("CodRecVinculado", "S", coluna(linha, "CODRECVINCULADO"), 9);

    // Amount columns of the query, in layout order.
    static const std::pair<const char*, const char*> kValores[] = {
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
    for (const auto& [campoXml, col] : kValores)
        campo(campoXml, "V", coluna(linha, col), 2);

    // The updated dotation: the initial one with the year's credits, less the reductions;
    // the balance is what the commitments have not taken of it.
    qint64 atualizada = centavos(linha, "DOTACAOINICIAL") - centavos(linha, "REDDOTORCAMENTARIA");
    for (const char* credito : { "CSUPLSUPEFINANCEIRO", "CSUPLEXCARRECADACAO", "CSUPLOPECREDITO",
             "CSUPLREDDOTACAO", "CESPSUPEFINANCEIRO", "CESPEXCARRECADACAO", "CESPOPECREDITO",
             "CESPREDDOTACAO", "CEXTRAORDINARIO" })
        atualizada += centavos(linha, credito);
    campo("DotacaoAtualizada", "V", valor(atualizada), 2);
    campo("SaldoDotacao", "V", valor(atualizada - centavos(linha, "VALOREMPENHADO")), 2);
}

QString consulta(const TFrmGerador& g)
{
    return kBalanceteDespesa.arg(kMesmaDotacao.arg(g.dtfim), kMesmaClassificacao, g.dtfim,
        g.Mes2 == QLatin1String("12") ? kDozeAvosDezembro : kDozeAvos);
}

} // namespace

Layout balanceteDespesaLayout()
{
    return kLayout;
}

void BalanceteDespesa(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("BalanceteDespesa.xml");
    file.dataset = kLayout.dataset;
    file.query = consulta(g);
    file.fillRecord = fill;
    g.runCourtFile(file);
}

} // namespace generator::files
