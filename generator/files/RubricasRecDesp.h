#pragma once

#include "Layouts.h"

// "RubricasRecDesp.xml": the valid revenue rubrics and expense categories of the suite,
// with their group, code, description, type and level, under the own entity's header.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout rubricasRecDespLayout();

void RubricaRecDespesa(TFrmGerador& gerador);

// The level "01" to "09" of an expense code of nine point-separated groups (1, 1, 2, 2,
// 2, 2, 2, 2 and 2 digits): the number of its first all-zero group.
QString NivelNaturezaDespesa(const QString& codigo);

} // namespace files
} // namespace generator
