#pragma once

#include <QString>

namespace platform
{

class ClientDataSet;

// Data packets in their XML form, one line after the declaration:
//   <?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>
//   <DATAPACKET Version="2.0"><METADATA><FIELDS>
//     <FIELD attrname="NAME" fieldtype="string" WIDTH="100"/> ...
//   </FIELDS></METADATA><ROWDATA><ROW NAME="value" .../> ...</ROWDATA></DATAPACKET>
// Field types: "string" with WIDTH, "i4", "i8", "r8", "date" (yyyymmdd), "dateTime"
// (yyyymmddThh:nn:sszzz), "time" (hh:nn:sszzz), "bin.hex" with SUBTYPE="Text" for memos,
// "boolean" (TRUE/FALSE). A null value has no attribute. Characters outside Latin-1 are
// written as character references; control characters other than tab, CR and LF, which
// XML 1.0 cannot carry, are left out.

// Replaces the dataset's fields and rows by the packet's and leaves it open on its first
// row, with no pending changes. A file that cannot be read as a data packet raises AppError
// naming the file and leaves the dataset as it was.
void loadDataPacket(ClientDataSet& dataset, const QString& path);

// Writes every row of the open dataset (a filter does not hide rows here), posting a
// pending edit first; the cursor stays where it was. The file is replaced only when it
// is whole on the disk (DurableFile); failures raise AppError and leave it as it was.
void saveDataPacket(ClientDataSet& dataset, const QString& path);

} // namespace platform
