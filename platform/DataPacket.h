#pragma once

#include <QString>

namespace platform {

class ClientDataSet;

// Data packets in their XML form: root DATAPACKET, METADATA/FIELDS/FIELD with
// attrname, fieldtype and WIDTH, rows under ROWDATA/ROW as attributes.
// Loading replaces the dataset's fields and rows; failures raise AppError.
void loadDataPacket(ClientDataSet& dataset, const QString& path);
void saveDataPacket(ClientDataSet& dataset, const QString& path);

} // namespace platform
