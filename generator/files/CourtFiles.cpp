#include "CourtFiles.h"

namespace generator::files
{

QVector<Layout> courtLayouts()
{
    return {};
}

} // namespace generator::files
