#include "XmlWriter.h"

namespace shell {

bool GravaXML(const QString&, QString&, platform::ClientDataSet&) { return false; }

} // namespace shell
