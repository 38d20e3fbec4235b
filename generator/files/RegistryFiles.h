#pragma once

#include "Layouts.h"

#include <QVector>

// The organisational registry files: organs, budget units, functions, subfunctions,
// programmes and projects/activities in use by the budget (budget run) or by the
// expense allocations (every other run).
namespace generator
{
class TFrmGerador;

namespace files
{

QVector<Layout> registryLayouts();

void Orgao(TFrmGerador& gerador); // "Orgao.xml"
void Unidade(TFrmGerador& gerador); // "UndOrcamentaria.xml"
void Funcao(TFrmGerador& gerador); // "Funcao.xml"
void SubFuncao(TFrmGerador& gerador); // "SubFuncao.xml"
void Programa(TFrmGerador& gerador); // "Programa.xml"
void ProjAtiv(TFrmGerador& gerador); // "ProjAtividade.xml"

} // namespace files
} // namespace generator
