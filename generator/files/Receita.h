#pragma once

#include "Layouts.h"

// "Receita.xml": the revenue the chosen entity realised month by month, from January to
// the period's last month, one record per revenue account of the levels 1 to 10; and the
// check of the deduction entries without their deduction budget line.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout receitaLayout();

void Receita(TFrmGerador& gerador);

// True when the run's valid code list holds an analytic code under the code's prefix at
// the level ("01" to "10").
bool TemContaAnalitica(const QString& codigo, const QString& nivel);

} // namespace files
} // namespace generator
