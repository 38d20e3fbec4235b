/*
 * Moves a ClientDataSet to and from its XML data packet file. Saving checks every field name
 * first, builds the whole document in memory with the dataset's events off and every row visible,
 * and only then hands the bytes to writeFileWhole. Reading goes through DataPacketReader, whose
 * State owns the file and a streaming XML reader: the constructor reads the prolog and the field
 * declarations up to the rows, each next() fills values from one ROW, and readToEnd checks the
 * rest of the file before reporting the end. loadDataPacket gathers every row before it touches
 * the dataset.
 */
#include "DataPacket.h"

#include "ClientDataSet.h"
#include "DurableFile.h"
#include "Errors.h"
#include "SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{

// Paths in messages use the platform's own separators.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Why a file could not be opened for reading, in a reader's words: a file that is not
// there is missing, whether the file or a folder on its path is gone.
QString readErrorText(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("o arquivo não existe");
    default:
        return systemErrorText(error);
    }
}

// ---------------------------------------------------------------- field types

QString typeName(const FieldDef& def)
{
    // The name written for a kind is read back through kindOfType, so a saved file loads only if
    // that table has an entry for every name fieldKindName gives.
    return fieldKindName(def.kind);
}

// The platform's names of field types; the integer and decimal variants of other
// writers read as this module's kinds.
bool kindOfType(const QString& type, FieldKind* kind)
{
    // "ui4" reads as LargeInt because its largest value, 4294967295, does not fit a signed 32-bit
    // integer.
    static const QHash<QString, FieldKind> kinds {
        { QStringLiteral("string"), FieldKind::String },
        { QStringLiteral("string.uni"), FieldKind::String },
        { QStringLiteral("i1"), FieldKind::Integer },
        { QStringLiteral("i2"), FieldKind::Integer },
        { QStringLiteral("i4"), FieldKind::Integer },
        { QStringLiteral("ui1"), FieldKind::Integer },
        { QStringLiteral("ui2"), FieldKind::Integer },
        { QStringLiteral("ui4"), FieldKind::LargeInt },
        { QStringLiteral("i8"), FieldKind::LargeInt },
        { QStringLiteral("r8"), FieldKind::Float },
        { QStringLiteral("fixed"), FieldKind::Float },
        { QStringLiteral("fixedFMT"), FieldKind::Float },
        { QStringLiteral("date"), FieldKind::Date },
        { QStringLiteral("dateTime"), FieldKind::DateTime },
        { QStringLiteral("SQLdateTime"), FieldKind::DateTime },
        { QStringLiteral("time"), FieldKind::Time },
        { QStringLiteral("bin.hex"), FieldKind::Memo },
        { QStringLiteral("boolean"), FieldKind::Boolean },
    };
    // An unknown name returns false and leaves *kind untouched.
    const auto it = kinds.constFind(type);
    if (it == kinds.constEnd())
        return false;
    *kind = it.value();
    return true;
}

QString timeText(const QTime& t)
{
    // The milliseconds follow the seconds with no separator, always as three digits: 13:05:09.042
    // becomes "13:05:09042", the form readTime takes back.
    return t.toString(QStringLiteral("HH:mm:ss"))
        + QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
}

// Produces the text readValue parses for the same kind; saveDataPacket never passes a null value
// here.
QString valueText(FieldKind kind, const QVariant& v)
{
    switch (kind) {
    case FieldKind::String:
    case FieldKind::Memo:
        return v.toString();
    case FieldKind::Integer:
    case FieldKind::LargeInt:
        return QString::number(v.toLongLong());
    case FieldKind::Float:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldKind::Date:
        return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case FieldKind::DateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('T') + timeText(dt.time());
    }
    case FieldKind::Time:
        return timeText(v.toTime());
    case FieldKind::Boolean:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    // Reached only for a kind outside the enumeration.
    return {};
}

// Reads hh:nn:ss followed by up to three digits of milliseconds.
bool readTime(const QString& text, QTime* time)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2}):(\\d{2}):(\\d{2})(\\d{0,3})$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    // The fraction is padded on the right: "5" is 500 ms, "05" is 50 ms, and no fraction is 0.
    const int ms = m.capturedLength(4) ? m.captured(4).leftJustified(3, QLatin1Char('0')).toInt() : 0;
    *time = QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), ms);
    // Parts out of range, such as an hour of 25, make an invalid QTime and so a refusal.
    return time->isValid();
}

bool readValue(FieldKind kind, const QString& text, QVariant* value)
{
    bool ok = true;
    switch (kind) {
    case FieldKind::String:
    case FieldKind::Memo:
        *value = text;
        return true;
    case FieldKind::Integer:
    case FieldKind::LargeInt:
        *value = text.trimmed().toLongLong(&ok);
        return ok;
    case FieldKind::Float:
        *value = text.trimmed().toDouble(&ok);
        return ok;
    case FieldKind::Date: {
        const QDate d = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        *value = d;
        return d.isValid();
    }
    case FieldKind::DateTime: {
        const QDate d = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
        QTime t(0, 0);
        // Exactly eight characters is a date alone, at midnight; anything longer needs a 'T' as
        // its ninth character followed by a valid time.
        if (text.size() > 8 && (text.at(8) != QLatin1Char('T') || !readTime(text.mid(9), &t)))
            return false;
        *value = QDateTime(d, t);
        // The value is stored before the check, so callers must treat false as a failure and
        // ignore the value.
        return d.isValid();
    }
    case FieldKind::Time: {
        QTime t;
        if (!readTime(text, &t))
            return false;
        *value = t;
        return true;
    }
    case FieldKind::Boolean:
        // Any case is accepted, although the writer emits upper case.
        if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
            *value = true;
            return true;
        }
        if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            *value = false;
            return true;
        }
        return false;
    }
    return false;
}

// ---------------------------------------------------------------- writing

// Attribute text in ISO-8859-1, as the declaration says.
void appendAttribute(QByteArray& out, const QString& text)
{
    // Whole code points, so a character beyond the basic plane becomes one reference (U+1F600 as
    // "&#128512;") instead of two surrogate halves.
    const QList<uint> codes = text.toUcs4();
    for (uint u : codes) {
        switch (u) {
        case '&':
            out += "&amp;";
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '"':
            out += "&quot;";
            continue;
        // Tab, LF and CR go as references because a reader normalises raw ones inside an attribute
        // value into spaces.
        case '\t':
            out += "&#9;";
            continue;
        case '\n':
            out += "&#10;";
            continue;
        case '\r':
            out += "&#13;";
            continue;
        default:
            break;
        }
        // Other control characters, lone surrogates and the two noncharacters are dropped.
        if (u < 0x20 || (u >= 0xD800 && u <= 0xDFFF) || u == 0xFFFE || u == 0xFFFF)
            continue; // XML 1.0 cannot carry these
        // Latin-1 characters go out as their own single byte, matching the declared encoding; 0x80
        // to 0x9F and everything above 0xFF become decimal references, e.g. U+20AC as "&#8364;".
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            out += char(u);
        else
            out += "&#" + QByteArray::number(u) + ';';
    }
}

// Runs an action with the dataset's events switched off, so that loading and saving
// a packet neither scrolls visibly nor runs the owner's checks.
void withoutEvents(ClientDataSet& ds, const std::function<void()>& action)
{
    // The callbacks are moved out and left null while the action runs, then moved back on both the
    // normal and the exceptional path; a callback the action itself assigns is overwritten by the
    // restore.
    auto beforeInsert = std::move(ds.beforeInsert);
    auto beforePost = std::move(ds.beforePost);
    auto afterScroll = std::move(ds.afterScroll);
    ds.beforeInsert = nullptr;
    ds.beforePost = nullptr;
    ds.afterScroll = nullptr;
    auto restore = [&] {
        ds.beforeInsert = std::move(beforeInsert);
        ds.beforePost = std::move(beforePost);
        ds.afterScroll = std::move(afterScroll);
    };
    try {
        action();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Whether a field name comes back from the file as the one attribute of that name: an XML
// name without a namespace prefix, and not the namespace declaration "xmlns".
bool readsBackAsAttribute(const QString& name)
{
    // The probe uses the same escaping as saving, so the test sees exactly the bytes the file will
    // hold. A prefixed name such as "a:b" gets a namespace or a parse error, "xmlns" becomes a
    // declaration and leaves no attribute, and a name with a space yields two attributes or an
    // error.
    QByteArray probe("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ROW ");
    appendAttribute(probe, name);
    probe += "=\"1\"/>";
    QXmlStreamReader xml(probe);
    // Any parse error, such as a character not allowed in a name, means the name cannot come back.
    if (!xml.readNextStartElement())
        return false;
    const QXmlStreamAttributes attributes = xml.attributes();
    return attributes.size() == 1 && attributes.at(0).qualifiedName() == name
        && attributes.at(0).namespaceUri().isEmpty();
}

// Refuses, before anything is written, a field name that the file could not give back.
void checkFieldNames(const QVector<FieldDef>& defs, const QString& path)
{
    QSet<QString> seen;
    for (const FieldDef& def : defs) {
        // Upper-cased because the reader looks fields up case-insensitively, so "Name" and "NAME"
        // would collide there and are refused here as repeated.
        const QString key = def.name.toUpper();
        QString why;
        if (def.name.isEmpty())
            why = QStringLiteral("um campo não tem nome");
        else if (seen.contains(key))
            why = QStringLiteral("o campo '%1' aparece mais de uma vez").arg(def.name);
        else if (!readsBackAsAttribute(def.name))
            why = QStringLiteral("'%1' não serve como nome de campo de um pacote de dados").arg(def.name);
        // The first bad field stops the save before any row is visited or any byte written.
        if (!why.isEmpty())
            throw AppError(
                QStringLiteral("Não foi possível gravar o pacote de dados \"%1\": %2").arg(shown(path), why));
        seen.insert(key);
    }
}

} // namespace

void saveDataPacket(ClientDataSet& dataset, const QString& path)
{
    checkFieldNames(dataset.fieldDefs(), path);
    // The declared encoding is what appendAttribute's single-byte output assumes.
    QByteArray out("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n");
    out += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const FieldDef& def : dataset.fieldDefs()) {
        out += "<FIELD attrname=\"";
        appendAttribute(out, def.name);
        out += "\" fieldtype=\"" + typeName(def).toLatin1() + '"';
        // WIDTH is read back into the field's size only for strings, and required only as the
        // exact text "true".
        if (def.kind == FieldKind::String)
            out += " WIDTH=\"" + QByteArray::number(def.size) + '"';
        if (def.kind == FieldKind::Memo)
            out += " SUBTYPE=\"Text\"";
        if (def.required)
            out += " required=\"true\"";
        out += "/>";
    }
    out += "</FIELDS></METADATA><ROWDATA>";

    withoutEvents(dataset, [&] {
        // The position is taken before the filter is lifted, so it is a number in the caller's
        // filtered view; a value of zero or less is not restored.
        const int keep = dataset.recNo();
        const bool filtered = dataset.filtered();
        // The filter is off for the walk so that every row is written, and it is put back on both
        // the normal and the exceptional path.
        if (filtered)
            dataset.setFiltered(false);
        try {
            for (dataset.first(); !dataset.eof(); dataset.next()) {
                out += "<ROW";
                for (int i = 0; i < dataset.fieldCount(); ++i) {
                    Field& f = dataset.field(i);
                    const QVariant v = f.value();
                    // A null value writes no attribute, which the reader reads back as null.
                    if (v.isNull())
                        continue;
                    out += ' ';
                    appendAttribute(out, f.name());
                    out += "=\"";
                    appendAttribute(out, valueText(f.kind(), v));
                    out += '"';
                }
                out += "/>";
            }
        } catch (...) {
            if (filtered)
                dataset.setFiltered(true);
            throw;
        }
        if (filtered)
            dataset.setFiltered(true);
        // The row is restored only after the filter is back on, since the remembered number counts
        // filtered rows.
        if (keep > 0)
            dataset.setRecNo(keep);
    });
    out += "</ROWDATA></DATAPACKET>\r\n";

    // The target file is touched only here, after the whole document was built.
    writeFileWhole(path, out);
}

// ---------------------------------------------------------------- reading

struct DataPacketReader::State {
    QString path;
    QFile file;
    QXmlStreamReader xml;
    QVector<FieldDef> defs;
    // Maps each upper-cased name to its index in defs, for duplicate checks and indexOf.
    QHash<QString, int> byName; // upper-cased names
    // Reused for every row; next() overwrites it.
    QVector<QVariant> values;
    // Set once the rest of the file was checked; next() then returns false without reading.
    bool done = false;

    // Never returns, so callers need no code after a call.
    [[noreturn]] void invalid(const QString& why) const
    {
        throw AppError(
            QStringLiteral("O arquivo \"%1\" não é um pacote de dados válido: %2").arg(shown(path), why));
    }
    [[noreturn]] void xmlError() const
    {
        invalid(QStringLiteral("%1 (linha %2)").arg(xml.errorString()).arg(xml.lineNumber()));
    }

    // Up to the root element: a document type declaration is no part of a data packet (its
    // entities could make a small file expand without limit).
    void readProlog()
    {
        while (!xml.atEnd()) {
            // Comments, processing instructions and the XML declaration before the root are passed
            // over.
            switch (xml.readNext()) {
            case QXmlStreamReader::DTD:
                throw AppError(QStringLiteral("O arquivo \"%1\" não é um pacote de dados da plataforma: "
                                              "declara um tipo de documento (DTD)")
                                   .arg(shown(path)));
            case QXmlStreamReader::StartElement:
                // Only the root's name is checked; its Version is not.
                if (xml.name() != QLatin1String("DATAPACKET"))
                    invalid(QStringLiteral("falta o elemento DATAPACKET"));
                return;
            default:
                break;
            }
        }
        // An empty file, or one ending before any element, is reported as lacking DATAPACKET
        // rather than as a parse error.
        if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            xmlError();
        invalid(QStringLiteral("falta o elemento DATAPACKET"));
    }

    void readField()
    {
        const QXmlStreamAttributes a = xml.attributes();
        FieldDef def;
        def.name = a.value(QLatin1String("attrname")).toString();
        // A missing fieldtype reads as an empty string, which kindOfType refuses.
        const QString type = a.value(QLatin1String("fieldtype")).toString();
        if (def.name.isEmpty())
            invalid(QStringLiteral("um campo não tem nome (linha %1)").arg(xml.lineNumber()));
        if (byName.contains(def.name.toUpper()))
            invalid(QStringLiteral("o campo %1 aparece mais de uma vez").arg(quotedValue(def.name)));
        if (!kindOfType(type, &def.kind))
            invalid(QStringLiteral("o campo %1 é de um tipo desconhecido: %2")
                        .arg(quotedValue(def.name), quotedValue(type)));
        // A missing or non-numeric WIDTH gives a size of 0.
        if (def.kind == FieldKind::String)
            def.size = a.value(QLatin1String("WIDTH")).toInt();
        def.required = a.value(QLatin1String("required")) == QLatin1String("true");
        byName.insert(def.name.toUpper(), int(defs.size()));
        defs.append(def);
        // Consumes any children and the end tag, so readMetadata resumes at the next sibling.
        xml.skipCurrentElement();
    }

    void readMetadata()
    {
        // Only FIELDS is read; several FIELDS elements each add their fields, and other children
        // of METADATA are skipped.
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("FIELDS")) {
                xml.skipCurrentElement();
                continue;
            }
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("FIELD"))
                    readField();
                else
                    xml.skipCurrentElement();
            }
        }
    }

    // The children of DATAPACKET up to its rows; false when it has none.
    bool readUpToRows()
    {
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("METADATA")) {
                readMetadata();
            } else if (xml.name() == QLatin1String("ROWDATA")) {
                // The fields must be declared before ROWDATA; a METADATA after the rows is never
                // reached here.
                if (defs.isEmpty())
                    invalid(QStringLiteral("nenhum campo é declarado antes das linhas"));
                // The reader is left inside ROWDATA, where next() reads its children.
                return true;
            } else {
                xml.skipCurrentElement();
            }
        }
        // A false return from readNextStartElement means either the end of DATAPACKET or an error,
        // told apart here.
        if (xml.hasError())
            xmlError();
        if (defs.isEmpty())
            invalid(QStringLiteral("nenhum campo é declarado"));
        // A packet with fields but no rows; the constructor then checks the rest of the file at
        // once.
        return false;
    }

    void readRow()
    {
        const QXmlStreamAttributes a = xml.attributes();
        // Every slot is reset to null, so a field missing from this row does not keep the previous
        // row's value.
        values.fill(QVariant(), defs.size());
        for (int i = 0; i < defs.size(); ++i) {
            // Looked up by the name exactly as declared; attributes naming no declared field are
            // ignored.
            const QStringView text = a.value(defs[i].name);
            if (text.isNull()) {
                if (defs[i].required)
                    invalid(QStringLiteral("o campo %1 não tem valor na linha %2, e o pacote o exige")
                                .arg(quotedValue(defs[i].name))
                                .arg(xml.lineNumber()));
                continue;
            }
            if (!readValue(defs[i].kind, text.toString(), &values[i]))
                invalid(QStringLiteral("%1 não é um valor válido para o campo %2 (linha %3)")
                            .arg(quotedValue(text.toString()), quotedValue(defs[i].name))
                            .arg(xml.lineNumber()));
        }
        // Skips any content of the ROW and its end tag.
        xml.skipCurrentElement();
    }

    // After the rows: the rest of the file must be well formed too.
    void readToEnd()
    {
        // Skips whatever follows ROWDATA inside DATAPACKET, then reads every remaining token, so
        // unclosed tags or trailing text after the root still raise.
        while (xml.readNextStartElement())
            xml.skipCurrentElement();
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            xmlError();
        done = true;
    }
};

DataPacketReader::DataPacketReader(const QString& path)
    : d(std::make_unique<State>())
{
    d->path = path;
    d->file.setFileName(path);
    // Opened by the system itself, so that the cause of a failure is the system's own (a
    // folder under the name is no file to read).
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {
    };
    // The first cause wins: the open's errno, then fstat's, then EISDIR for a folder, which opens
    // read-only without failing.
    const int error = fd < 0 ? errno : ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    // Once the QFile holds the descriptor it closes it itself; if QFile refused it, the descriptor
    // is still closed here.
    if (error != 0 || !d->file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0 && !d->file.isOpen())
            ::close(fd);
        throw PacketNotOpened(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                                  .arg(shown(path), readErrorText(error != 0 ? error : EIO)));
    }
    d->xml.setDevice(&d->file);
    // After these steps the fields are known; when there are no rows the whole file has already
    // been checked.
    d->readProlog();
    if (!d->readUpToRows())
        d->readToEnd();
}

DataPacketReader::~DataPacketReader() = default;

const QVector<FieldDef>& DataPacketReader::fields() const
{
    return d->defs;
}

int DataPacketReader::indexOf(const QString& name) const
{
    return d->byName.value(name.toUpper(), -1);
}

bool DataPacketReader::next()
{
    if (d->done)
        return false;
    while (d->xml.readNextStartElement()) {
        // Children of ROWDATA other than ROW are skipped.
        if (d->xml.name() == QLatin1String("ROW")) {
            d->readRow();
            return true;
        }
        d->xml.skipCurrentElement();
    }
    if (d->xml.hasError())
        d->xmlError();
    // The end of ROWDATA was reached; a malformed remainder raises here, after every row has been
    // returned.
    d->readToEnd();
    return false;
}

const QVector<QVariant>& DataPacketReader::values() const
{
    return d->values;
}

qint64 DataPacketReader::lineNumber() const
{
    return d->xml.lineNumber();
}

void loadDataPacket(ClientDataSet& dataset, const QString& path)
{
    DataPacketReader reader(path);
    QVector<QVector<QVariant>> rows;
    // Each row's values are copied, since the next call to next() overwrites them.
    while (reader.next())
        rows.append(reader.values());
    // The whole file was read: only now does the dataset change.
    dataset.loadRows(reader.fields(), std::move(rows));
}

} // namespace platform
