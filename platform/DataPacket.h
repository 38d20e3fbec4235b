#pragma once

#include "ClientDataSet.h"
#include "Errors.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

namespace platform
{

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

//
// A packet is plain XML: a document type declaration (and with it every entity of its own)
// makes the file no data packet of the platform. The compact binary form of the platform's
// packets is not read.

// A packet file that could not be opened for reading (missing, a folder under its name, not
// to be read by this user): the text names the file and the cause, in a reader's words.
class PacketNotOpened : public AppError
{
public:
    using AppError::AppError;
};

// Replaces the dataset's fields and rows by the packet's and leaves it open on its first
// row, with no pending changes. A file that cannot be read as a data packet raises AppError
// naming the file (PacketNotOpened when it cannot be opened at all) and leaves the dataset
// as it was. A value the message quotes is quoted by its start (quotedValue).
void loadDataPacket(ClientDataSet& dataset, const QString& path);

// Writes every row of the open dataset (a filter does not hide rows here), posting a
// pending edit first; the cursor stays where it was. The file is replaced only when it
// is whole on the disk (DurableFile); failures raise AppError and leave it as it was, a
// field name that could not be read back (empty, repeated, not an XML name) among them.
void saveDataPacket(ClientDataSet& dataset, const QString& path);

// Reads a packet one row at a time, for files too large to hold whole. The fields are known
// once the reader is built; every failure raises AppError naming the file, as
// loadDataPacket does. A String value comes as the file writes it, even when it is longer
// than its field's width.
class DataPacketReader
{
public:
    explicit DataPacketReader(const QString& path);
    ~DataPacketReader();
    DataPacketReader(const DataPacketReader&) = delete;
    DataPacketReader& operator=(const DataPacketReader&) = delete;

    const QVector<FieldDef>& fields() const;
    // The field of that name (case-insensitive), or -1.
    int indexOf(const QString& name) const;
    // Reads the next row; false after the last one, once the rest of the file is read too.
    bool next();
    // The values of the row read last, one a field (null where the row has none).
    const QVector<QVariant>& values() const;
    // The line of the file the reader has come to.
    qint64 lineNumber() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace platform
