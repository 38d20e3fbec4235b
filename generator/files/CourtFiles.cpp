#include "CourtFiles.h"

#include "InfoRemessa.h"
#include "RecursoVinculado.h"
#include "RegistryFiles.h"

namespace generator::files
{

QVector<Layout> courtLayouts()
{
    QVector<Layout> layouts = registryLayouts();
    layouts << recursoVinculadoLayout() << infoRemessaLayout();
    return layouts;
}

} // namespace generator::files
