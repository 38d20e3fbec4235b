#pragma once

#include "Layouts.h"

// "RecDespExtraOrcamentarias.xml": the period's payments on extra-budget expense lines and
// entries on extra-budget revenue lines, with the item's court account and classification.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout recDespExtraOrcamentariasLayout();

void RecDespExtraOrcamentarias(TFrmGerador& gerador);

} // namespace files
} // namespace generator
