#include "DataPacket.h"

namespace platform {

void loadDataPacket(ClientDataSet&, const QString&) { }
void saveDataPacket(ClientDataSet&, const QString&) { }

} // namespace platform
