#pragma once

#include "Layouts.h"

// "AlteracaoOrcamentaria.xml" and "DecretoAltOrcamentaria.xml": every alteration entry of
// the expense budget tied to a registered decree, from the start of the year up to the end
// of the period, one record per entry.
namespace generator
{
class TFrmGerador;

namespace files
{

QVector<Layout> alteracaoOrcamentariaLayouts();

void AlteracaoOrcamentaria(TFrmGerador& gerador);
void DecretoAltOrcamentaria(TFrmGerador& gerador);

} // namespace files
} // namespace generator
