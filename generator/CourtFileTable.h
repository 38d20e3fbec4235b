#pragma once

#include "CourtFile.h"

#include <QVector>

namespace generator
{

// The court's fixed order of the files of a run: the relational files, then the budget
// files or the period files, the remittance header last, and the contract-obligations
// file of its own button. Each row names the CourtFile defined in its own source under
// files/ (the step's name); adding a court file is that source and one row here.
//
//    step                       file written                       list caption                    runs in
#define COLVANE_COURT_FILES(ROW)                                                                             \
    ROW(Orgao, "Orgao.xml", "Orgao.XML", Every)                                                              \
    ROW(Unidade, "UndOrcamentaria.xml", "UndOrcamentaria.xml", Every)                                        \
    ROW(Funcao, "Funcao.xml", "Funcao.xml", Every)                                                           \
    ROW(SubFuncao, "SubFuncao.xml", "SubFuncao.xml", Every)                                                  \
    ROW(Programa, "Programa.xml", "Programa.xml", Every)                                                     \
    ROW(ProjAtiv, "ProjAtividade.xml", "ProjAtividade.xml", Every)                                           \
    ROW(RecursoVinculado, "RecursoVinculado.xml", "RecursoVinculado.xml", Every)                             \
    ROW(RubricaRecDespesa, "RubricasRecDesp.xml", "RubricasRecDesp.xml", Every)                              \
    ROW(AtribContContabeis, "AtribContContabeis.xml", "AtribContContabeis.xml", Every)                       \
    ROW(RelEventosContabeis, "RelEventosContabeis.xml", "RelEventosContabeis.xml", Every)                    \
    ROW(LeisOrcamentarias, "LeisOrcamentarias.xml", "LeisOrcamentarias.xml", Budget)                         \
    ROW(PPA, "Ppa.xml", "Ppa.xml", Budget)                                                                   \
    ROW(LOAReceita, "LoaReceita.xml", "LoaReceita.xml", Budget)                                              \
    ROW(LOADespesa, "LoaDespesa.xml", "LoaDespesa.xml", Budget)                                              \
    ROW(MetasFiscaisAnexoI, "LdoMetasFiscaisAnexoI.xml", "LdoMetasFiscaisAnexoI.xml", Budget)                \
    ROW(Credor, "Credor.xml", "Credor.xml", Period)                                                          \
    ROW(AlteracoesLeis, "AlteracoesLeis.xml", "AlteracoesLeis.xml", Period)                                  \
    ROW(AlteracaoOrcamentaria, "AlteracaoOrcamentaria.xml", "AlteracaoOrcamentaria.xml", Period)             \
    ROW(BalanceteVerificacao, "BalanceteVerificacao.xml", "BalanceteVerificacao.xml", Period)                \
    ROW(BalanceteDespesa, "BalanceteDespesa.xml", "BalanceteDespesa.xml", Period)                            \
    ROW(BalanceteReceita, "BalanceteReceita.xml", "BalanceteReceita.xml", Period)                            \
    ROW(Receita, "Receita.xml", "Receita.xml", Period)                                                       \
    ROW(ReceitaArrecadada, "ReceitaArrecadada.xml", "ReceitaArrecadada.xml", Period)                         \
    ROW(Empenhos, "Empenho.xml", "Empenho.xml", Period)                                                      \
    ROW(LancamentosEmpenho, "LancamentosEmpenho.xml", "LancamentosEmpenho.xml", Period)                      \
    ROW(Liquidacao, "Liquidacao.xml", "Liquidacao.xml", Period)                                              \
    ROW(ComprovanteLiquidacao, "ComprovanteLiquidacao.xml", "ComprovanteLiquidacao.xml", Period)             \
    ROW(Pagamento, "Pagamento.xml", "Pagamento.xml", Period)                                                 \
    ROW(DepositoPagamento, "DepositoPagamento.xml", "DepositoPagamento.xml", Period)                         \
    ROW(PagamentoFinanceiro, "PagamentoFinanceiro.xml", "PagamentoFinanceiro.xml", Period)                   \
    ROW(ContaDisponibilidade, "ContaDisponibilidade.xml", "ContaDisponibilidade.xml", Period)                \
    ROW(Transferencias, "Transferencias.xml", "Transferencias.xml", Period)                                  \
    ROW(RecDespExtraOrcamentarias, "RecDespExtraOrcamentarias.xml", "RecDespExtraOrcamentarias.xml", Period) \
    ROW(AtivoPermanente, "AtivoPermanente.xml", "AtivoPermanente.xml", Period)                               \
    ROW(BemVinculado, "BemVinculado.xml", "BemVinculado.xml", Period)                                        \
    ROW(EventosContabeis, "EventosContabeis.xml", "EventosContabeis.xml", Period)                            \
    ROW(DecretoAltOrcamentaria, "DecretoAltOrcamentaria.xml", "DecretoAltOrcamentaria.xml", Period)          \
    ROW(DeclaracaoPublicacaoRGF, "DeclaracaoPublicacaoRGF.xml", "DeclaracaoPublicacaoRGF.xml", Period)       \
    ROW(DeclaracaoPublicacaoRREO, "DeclaracaoPublicacaoRREO.xml", "DeclaracaoPublicacaoRREO.XML", Period)    \
    ROW(InfoRemessa, "InfoRemessa.xml", "InfoRemessa.xml", Last)                                             \
    ROW(RelExigibilidades, "RelExigibilidades.xml", "RelExigibilidades.xml", OwnButton)

namespace files
{
#define COLVANE_DECLARE_COURT_FILE(step, fileName, caption, runs) extern const CourtFile step;
COLVANE_COURT_FILES(COLVANE_DECLARE_COURT_FILE)

// The court's events list that the ledger files read from the events database: opened by
// the first of them and then kept, unchanged, until the program ends.
platform::ClientDataSet& listaDeEventos(const QString& ano);
#undef COLVANE_DECLARE_COURT_FILE
} // namespace files

// Every court file in the court's order.
const QVector<CourtFileRow>& courtFileTable();

// The files a run walks: the court's order, or the files a test chose.
const QVector<CourtFileRow>& runTable();
// Replaces the files a run walks (tests run their own files); nullptr restores the court's.
void setRunTable(const QVector<CourtFileRow>* rows);
// The row of a step in the files a run walks, or nullptr.
const CourtFileRow* runTableRow(const QString& step);
// How many files a run of the reference writes: the overall bar's total.
int filesInRun(const QString& reference);

} // namespace generator
