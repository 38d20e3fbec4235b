#pragma once

#include "Layouts.h"

// "Pagamento.xml": the budget payments of the year up to the period's last day, as the
// payment orders' apportionments add up per commitment, liquidation, order and date.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout pagamentoLayout();

void Pagamento(TFrmGerador& gerador);

} // namespace files
} // namespace generator
