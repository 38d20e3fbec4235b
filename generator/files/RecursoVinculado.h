#pragma once

#include "Layouts.h"

// "RecursoVinculado.xml": the court's resource links that the entity's budget lines,
// revenue lines or bank and cash accounts use through the suite's link codes.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout recursoVinculadoLayout();

void RecursoVinculado(TFrmGerador& gerador);

} // namespace files
} // namespace generator
