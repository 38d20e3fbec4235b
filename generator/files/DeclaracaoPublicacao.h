#pragma once

#include "Layouts.h"

// "DeclaracaoPublicacaoRGF.xml" and "DeclaracaoPublicacaoRREO.xml": where and when the
// fiscal-management report and the budget-execution summary of the period were published.
namespace generator
{
class TFrmGerador;

namespace files
{

QVector<Layout> declaracaoPublicacaoLayouts();

void DeclaracaoPublicacaoRGF(TFrmGerador& gerador);
void DeclaracaoPublicacaoRREO(TFrmGerador& gerador);

} // namespace files
} // namespace generator
