#pragma once

#include "Layouts.h"

// "ContaDisponibilidade.xml": the chosen entity's bank and cash accounts with their court
// ledger account, resource link, bank, agency, number, court type and classification.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout contaDisponibilidadeLayout();

void ContaDisponibilidade(TFrmGerador& gerador);

} // namespace files
} // namespace generator
