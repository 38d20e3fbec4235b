#pragma once

#include "Layouts.h"

// "RelExigibilidades.xml": the semester's obligations under contracts above 650000, one
// record per commitment, liquidation and payment order of the installation's own entity.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout relExigibilidadesLayout();

void RelExigibilidades(TFrmGerador& gerador);

} // namespace files
} // namespace generator
