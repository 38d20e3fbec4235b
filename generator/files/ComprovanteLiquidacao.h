#pragma once

#include "Layouts.h"

// "ComprovanteLiquidacao.xml": the vouchers behind the chosen entity's positive
// liquidation entries of the year up to the end of the period (invoices, receipts,
// per-diems, payrolls, tickets and other documents).
namespace generator
{
class TFrmGerador;

namespace files
{

Layout comprovanteLiquidacaoLayout();

void ComprovanteLiquidacao(TFrmGerador& gerador);

} // namespace files
} // namespace generator
