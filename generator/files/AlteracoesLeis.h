#pragma once

#include "Layouts.h"

// "AlteracoesLeis.xml": the acts of the period that alter the budget laws — decrees citing
// a law other than the year's budget law, and alteration laws of the multi-year plan.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout alteracoesLeisLayout();

void AlteracoesLeis(TFrmGerador& gerador);

} // namespace files
} // namespace generator
