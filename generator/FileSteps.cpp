/*
 * Holds the court's order of file steps and answers which of them a run of a given reference
 * writes. courtOrder builds the rows through row once, into the static list that fileSteps
 * returns. setFileSteps points fileSteps at a caller's list until nullptr is passed again.
 * ownButtonStep and filesInRun both walk whatever fileSteps returns at that moment, so a replaced
 * list changes both the step found and the overall bar's total.
 */
#include "FileSteps.h"

#include "files/AlteracaoOrcamentaria.h"
#include "files/AlteracoesLeis.h"
#include "files/AtribContContabeis.h"
#include "files/BalanceteDespesa.h"
#include "files/BalanceteVerificacao.h"
#include "files/ContaDisponibilidade.h"
#include "files/ComprovanteLiquidacao.h"
#include "files/CourtFiles.h"
#include "files/DeclaracaoPublicacao.h"
#include "files/DepositoPagamento.h"
#include "files/Credor.h"
#include "files/Empenho.h"
#include "files/EventosContabeis.h"
#include "files/InfoRemessa.h"
#include "files/LeisPpaLdo.h"
#include "files/Liquidacao.h"
#include "files/LoaReceitaDespesa.h"
#include "files/Pagamento.h"
#include "files/RecDespExtraOrcamentarias.h"
#include "files/ReceitaFiles.h"
#include "files/RecursoVinculado.h"
#include "files/RegistryFiles.h"
#include "files/RelExigibilidades.h"
#include "files/RubricasRecDesp.h"
#include "files/Transferencias.h"

namespace generator
{

namespace
{

// The list caption defaults to the file name, so only the two rows whose caption ends in ".XML"
// pass one. An omitted routine leaves run empty, and built() then reports false.
FileStep row(const char* method, const char* file, const char* dataset, RunsIn runs,
    std::function<void(TFrmGerador&)> run = {}, const char* caption = nullptr)
{
    const QString name = QString::fromUtf8(file);
    return FileStep { QString::fromUtf8(method), name, caption ? QString::fromUtf8(caption) : name,
        QString::fromUtf8(dataset), runs, std::move(run) };
}

// The order the court expects: the relational files, then the budget files or the
// period files, and the remittance header last. A court file whose routine is not
// built yet stays in the order without a routine.
QVector<FileStep> courtOrder()
{
    // Short aliases keep the rows below compact; Last and OwnButton are each used by a single row
    // and are spelled out there.
    const RunsIn E = RunsIn::Every, B = RunsIn::Budget, P = RunsIn::Period;
    return {
        row("Orgao", "Orgao.xml", "Orgao", E, files::Orgao, "Orgao.XML"),
        row("Unidade", "UndOrcamentaria.xml", "UndOrcamentaria", E, files::Unidade),
        row("Funcao", "Funcao.xml", "Funcao", E, files::Funcao),
        row("SubFuncao", "SubFuncao.xml", "SubFuncao", E, files::SubFuncao),
        row("Programa", "Programa.xml", "Programa", E, files::Programa),
        row("ProjAtiv", "ProjAtividade.xml", "ProjetoAtividade", E, files::ProjAtiv),
        row("RecursoVinculado", "RecursoVinculado.xml", "RecursoVinculado", E, files::RecursoVinculado),
        row("RubricaRecDespesa", "RubricasRecDesp.xml", "RubricasRecDesp", E, files::RubricaRecDespesa),
        row("AtribContContabeis", "AtribContContabeis.xml", "AtribContContabeis", E,
            files::AtribContContabeis),
        row("RelEventosContabeis", "RelEventosContabeis.xml", "RelEventosContabeis", E,
            files::RelEventosContabeis),
        row("LeisOrcamentarias", "LeisOrcamentarias.xml", "LeisOrcamentarias", B, files::LeisOrcamentarias),
        row("PPA", "Ppa.xml", "PPA", B, files::PPA),
        row("LOAReceita", "LoaReceita.xml", "LoaReceita", B, files::LOAReceita),
        row("LOADespesa", "LoaDespesa.xml", "LoaDespesa", B, files::LOADespesa),
        row("MetasFiscaisAnexoI", "LdoMetasFiscaisAnexoI.xml", "LdoMetasFiscaisAnexoI", B,
            files::MetasFiscaisAnexoI),
        row("Credor", "Credor.xml", "Credor", P, files::Credor),
        row("AlteracoesLeis", "AlteracoesLeis.xml", "AlteracoesLeis", P, files::AlteracoesLeis),
        row("AlteracaoOrcamentaria", "AlteracaoOrcamentaria.xml", "AlteracaoOrcamentaria", P,
            files::AlteracaoOrcamentaria),
        row("BalanceteVerificacao", "BalanceteVerificacao.xml", "BalanceteVerificacao", P,
            files::BalanceteVerificacao),
        row("BalanceteDespesa", "BalanceteDespesa.xml", "BalanceteDespesa", P, files::BalanceteDespesa),
        row("BalanceteReceita", "BalanceteReceita.xml", "BalanceteReceita", P, files::BalanceteReceita),
        row("Receita", "Receita.xml", "Receita", P, files::Receita),
        row("ReceitaArrecadada", "ReceitaArrecadada.xml", "ReceitaArrecadada", P, files::ReceitaArrecadada),
        row("Empenhos", "Empenho.xml", "Empenhos", P, files::Empenhos),
        row("LancamentosEmpenho", "LancamentosEmpenho.xml", "LacamentosEmpenho", P,
            files::LancamentosEmpenho),
        row("Liquidacao", "Liquidacao.xml", "Liquidacao", P, files::Liquidacao),
        row("ComprovanteLiquidacao", "ComprovanteLiquidacao.xml", "ComprovanteLiquidacao", P,
            files::ComprovanteLiquidacao),
        row("Pagamento", "Pagamento.xml", "Pagamento", P, files::Pagamento),
        row("DepositoPagamento", "DepositoPagamento.xml", "DepositoPagamento", P, files::DepositoPagamento),
        row("PagamentoFinanceiro", "PagamentoFinanceiro.xml", "PagamentoFinanceiro", P,
            files::PagamentoFinanceiro),
        row("ContaDisponibilidade", "ContaDisponibilidade.xml", "ContaDisponibilidade", P,
            files::ContaDisponibilidade),
        row("Transferencias", "Transferencias.xml", "Transferencias", P, files::Transferencias),
        row("RecDespExtraOrcamentarias", "RecDespExtraOrcamentarias.xml", "RecDespExtraOrcamentarias", P,
            files::RecDespExtraOrcamentarias),
        row("AtivoPermanente", "AtivoPermanente.xml", "AtivoPemanente", P),
        row("BemVinculado", "BemVinculado.xml", "BemVinculado", P),
        row("EventosContabeis", "EventosContabeis.xml", "EventosContabeis", P, files::EventosContabeis),
        row("DecretoAltOrcamentaria", "DecretoAltOrcamentaria.xml", "AlteracaoDotacao", P,
            files::DecretoAltOrcamentaria),
        row("DeclaracaoPublicacaoRGF", "DeclaracaoPublicacaoRGF.xml", "DeclaracaoPublicacaoRGF", P,
            files::DeclaracaoPublicacaoRGF),
        row("DeclaracaoPublicacaoRREO", "DeclaracaoPublicacaoRREO.xml", "DeclaracaoPublicacaoRREO", P,
            files::DeclaracaoPublicacaoRREO, "DeclaracaoPublicacaoRREO.XML"),
        row("InfoRemessa", "InfoRemessa.xml", "InfoRemessa", RunsIn::Last, files::InfoRemessa),
        row("RelExigibilidades", "RelExigibilidades.xml", "RelExigibilidades", RunsIn::OwnButton,
            files::RelExigibilidades),
    };
}

// The list set through setFileSteps is not owned here, so it must outlive its use until nullptr is
// set again. While this is null, the court's order is used.
const QVector<FileStep>* g_override = nullptr;

} // namespace

// Reference "00" is the budget and any other code is a period. For "00", Every, Budget and Last
// rows run; for "03", Every, Period and Last rows run. OwnButton rows never count for any
// reference.
bool FileStep::runsFor(const QString& bim) const
{
    switch (runs) {
    case RunsIn::Every:
    case RunsIn::Last:
        return true;
    case RunsIn::Budget:
        return bim == QLatin1String("00");
    case RunsIn::Period:
        return bim != QLatin1String("00");
    case RunsIn::OwnButton:
        return false;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

const QVector<FileStep>& fileSteps()
{
    // The court's order is built on the first call and kept for the program's life. The override
    // is checked on every call, so setting it later still takes effect.
    static const QVector<FileStep> order = courtOrder();
    return g_override ? *g_override : order;
}

void setFileSteps(const QVector<FileStep>* steps)
{
    g_override = steps;
}

// Matches both the run kind and the name, so a step of that name with another kind is not
// returned. The pointer refers into the current list and is only valid while that list stays in
// place.
const FileStep* ownButtonStep(const QString& method)
{
    for (const FileStep& step : fileSteps()) {
        if (step.runs == RunsIn::OwnButton && step.method == method)
            return &step;
    }
    return nullptr;
}

// Counts every step runsFor accepts, built or not. With the court's order, "00" gives 10
// relational, 5 budget and the header, 16 in all. A period code gives 10 relational, 24 period
// rows (the two without a routine included) and the header, 35 in all.
int filesInRun(const QString& bim)
{
    int n = 0;
    for (const FileStep& step : fileSteps())
        n += step.runsFor(bim) ? 1 : 0;
    return n;
}

} // namespace generator
