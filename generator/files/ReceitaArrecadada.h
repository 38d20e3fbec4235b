#pragma once

#include "Layouts.h"

// "ReceitaArrecadada.xml": the budget revenue entries of the period with the revenue code
// of their line, the receiving account, its resource link and the collection form.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout receitaArrecadadaLayout();

void ReceitaArrecadada(TFrmGerador& gerador);

} // namespace files
} // namespace generator
