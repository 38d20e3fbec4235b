#pragma once

#include "Layouts.h"

// "InfoRemessa.xml": the remittance header, the last file of every run. It always
// describes the installation's own entity, whatever entity the run is for.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout infoRemessaLayout();

void InfoRemessa(TFrmGerador& gerador);

} // namespace files
} // namespace generator
