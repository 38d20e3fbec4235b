#pragma once

#include <QString>

namespace platform
{
class ClientDataSet;
}

namespace shell
{

// Writes one filled layout dataset as one SICAP file: folder + name. On return the
// name has every ".xml" and ".XML" removed (it is the record element's name) whenever
// the cancel flag was clear on entry. False when cancelled or the write failed.
bool GravaXML(const QString& pasta, QString& nome, platform::ClientDataSet& dataset);

} // namespace shell
