#pragma once

#include "Layouts.h"

// "AtribContContabeis.xml": the attributes of every account of the court's chart kept in
// the suite (type, level, bookkeeping, nature of information, financial surplus), under
// the chosen entity's header.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout atribContContabeisLayout();

void AtribContContabeis(TFrmGerador& gerador);

// The level "00" to "07" of a nine-digit court account code, read from its trailing
// zeros.
QString NivelContaContabil(const QString& codigo);

} // namespace files
} // namespace generator
