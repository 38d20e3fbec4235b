#pragma once

#include "Layouts.h"

#include <QVector>

// The commitment files: "Empenho.xml", every commitment entry of the year up to the
// period's end with its budget classification, creditor and references, and
// "LancamentosEmpenho.xml", the entries of the period with their amount and sign.
namespace generator
{
class TFrmGerador;

namespace files
{

QVector<Layout> empenhoLayouts();

void Empenhos(TFrmGerador& gerador); // "Empenho.xml"
void LancamentosEmpenho(TFrmGerador& gerador); // "LancamentosEmpenho.xml"

} // namespace files
} // namespace generator
