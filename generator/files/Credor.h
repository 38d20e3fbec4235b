#pragma once

#include "Layouts.h"

// "Credor.xml": the creditors that hold a commitment of the entity up to the end of the
// period, once per CPF or CNPJ, with their registry data.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout credorLayout();

void Credor(TFrmGerador& gerador);

} // namespace files
} // namespace generator
