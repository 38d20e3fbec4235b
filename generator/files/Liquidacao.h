#pragma once

#include "Layouts.h"

// "Liquidacao.xml": the chosen entity's liquidation entries of the year up to the end of
// the period, each with its commitment's number, the creditor and the commitment's month.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout liquidacaoLayout();

void Liquidacao(TFrmGerador& gerador);

} // namespace files
} // namespace generator
