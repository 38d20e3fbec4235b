#pragma once

#include "Layouts.h"

#include <QVector>

// The planning laws of the initial budget: "LeisOrcamentarias.xml" (the plan, guidelines
// and budget laws of the own entity), "Ppa.xml" (the chosen entity's plan actions and their
// goals) and "LdoMetasFiscaisAnexoI.xml" (the guidelines law's fiscal goals, read from
// "LDOMETAS.XML").
namespace generator
{
class TFrmGerador;

namespace files
{

QVector<Layout> leisPpaLdoLayouts();

void LeisOrcamentarias(TFrmGerador& gerador);
void PPA(TFrmGerador& gerador);
void MetasFiscaisAnexoI(TFrmGerador& gerador);

} // namespace files
} // namespace generator
