/*
 * Collects the layout of every court file into one vector. It starts from the registry files'
 * layouts and appends each file's single layout, or its list of layouts, as that file's header
 * declares them. The order of the appends is the order of the result.
 */
#include "CourtFiles.h"

#include "AlteracaoOrcamentaria.h"
#include "AlteracoesLeis.h"
#include "AtribContContabeis.h"
#include "BalanceteDespesa.h"
#include "DepositoPagamento.h"
#include "ComprovanteLiquidacao.h"
#include "BalanceteVerificacao.h"
#include "ContaDisponibilidade.h"
#include "Credor.h"
#include "DeclaracaoPublicacao.h"
#include "Empenho.h"
#include "EventosContabeis.h"
#include "InfoRemessa.h"
#include "LeisPpaLdo.h"
#include "Liquidacao.h"
#include "LoaReceitaDespesa.h"
#include "Pagamento.h"
#include "RecDespExtraOrcamentarias.h"
#include "ReceitaFiles.h"
#include "RecursoVinculado.h"
#include "RegistryFiles.h"
#include "RelExigibilidades.h"
#include "RubricasRecDesp.h"
#include "Transferencias.h"

namespace generator::files
{

// Each call builds a fresh vector. A file whose header gives a list of layouts (eventos, leis,
// LOA, receita, empenho and others) adds all of them at its place in the sequence.
QVector<Layout> courtLayouts()
{
    QVector<Layout> layouts = registryLayouts();
    layouts << recursoVinculadoLayout() << infoRemessaLayout();
    layouts << rubricasRecDespLayout() << atribContContabeisLayout();
    layouts << eventosLayouts();
    layouts << leisPpaLdoLayouts() << loaLayouts();
    layouts << receitaLayouts();
    layouts << empenhoLayouts();
    layouts << balanceteVerificacaoLayout() << contaDisponibilidadeLayout();
    layouts << credorLayout();
    layouts << liquidacaoLayout() << comprovanteLiquidacaoLayout();
    layouts << pagamentoLayout() << depositoPagamentoLayouts();
    layouts << balanceteDespesaLayout();
    layouts << alteracaoOrcamentariaLayouts() << alteracoesLeisLayout();
    layouts << transferenciasLayout() << recDespExtraOrcamentariasLayout();
    layouts << declaracaoPublicacaoLayouts() << relExigibilidadesLayout();
    return layouts;
}

} // namespace generator::files
