#pragma once

#include "Layouts.h"

#include <QVector>

// "DepositoPagamento.xml" and "PagamentoFinanceiro.xml": the withholdings of the paid
// liquidations and the bank or cash side of the payments, under the same commitment,
// liquidation and payment numbers as "Pagamento.xml".
namespace generator
{
class TFrmGerador;

namespace files
{

QVector<Layout> depositoPagamentoLayouts();

// Withholdings on revenue lines of the liquidations paid up to the period's last day.
void DepositoPagamento(TFrmGerador& gerador);
// The paying account and document of each payment up to the period's last day.
void PagamentoFinanceiro(TFrmGerador& gerador);

} // namespace files
} // namespace generator
