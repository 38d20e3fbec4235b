#pragma once

#include "Layouts.h"

#include <QVector>

// The court files: each one's statements, layout and routine sit in its own source
// in this folder; this header gathers what the layout data module and the run need.
namespace generator
{
class TFrmGerador;

namespace files
{

// The layouts of every built court file, declared in TACP at program start.
QVector<Layout> courtLayouts();

} // namespace files
} // namespace generator
