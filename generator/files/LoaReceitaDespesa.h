#pragma once

#include "Layouts.h"

#include <QVector>

// The initial budget: "LoaReceita.xml" (budgeted revenue per court account and link, with
// its goal per bimester) and "LoaDespesa.xml" (initial dotation per budget classification
// and link, with its share per month).
namespace generator
{
class TFrmGerador;

namespace files
{

QVector<Layout> loaLayouts();

void LOAReceita(TFrmGerador& gerador);
void LOADespesa(TFrmGerador& gerador);

} // namespace files
} // namespace generator
