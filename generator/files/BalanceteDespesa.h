#pragma once

#include "Layouts.h"

// "BalanceteDespesa.xml": the expense budget execution of the chosen entity from the first
// day of the year to the end of the period, one record per allocation (a full budget
// classification with its court resource link).
namespace generator
{
class TFrmGerador;

namespace files
{

Layout balanceteDespesaLayout();

void BalanceteDespesa(TFrmGerador& gerador);

} // namespace files
} // namespace generator
