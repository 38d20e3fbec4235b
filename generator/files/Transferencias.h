#pragma once

#include "Layouts.h"

// "Transferencias.xml": the period's transfers from the chosen entity's bank and cash
// accounts, one record per day, debited account and credited account.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout transferenciasLayout();

void Transferencias(TFrmGerador& gerador);

} // namespace files
} // namespace generator
