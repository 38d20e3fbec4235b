#include "DataPacket.h"

#include "ClientDataSet.h"
#include "DurableFile.h"
#include "Errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <functional>

namespace platform
{

namespace
{

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// ---------------------------------------------------------------- field types

QString typeName(const FieldDef& def)
{
    return fieldKindName(def.kind);
}

// The platform's names of field types; the integer and decimal variants of other
// writers read as this module's kinds.
bool kindOfType(const QString& type, FieldKind* kind)
{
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
    const auto it = kinds.constFind(type);
    if (it == kinds.constEnd())
        return false;
    *kind = it.value();
    return true;
}

QString timeText(const QTime& t)
{
    return t.toString(QStringLiteral("HH:mm:ss"))
        + QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
}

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
    return {};
}

// Reads hh:nn:ss followed by up to three digits of milliseconds.
bool readTime(const QString& text, QTime* time)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2}):(\\d{2}):(\\d{2})(\\d{0,3})$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const int ms = m.capturedLength(4) ? m.captured(4).leftJustified(3, QLatin1Char('0')).toInt() : 0;
    *time = QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), ms);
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
        if (text.size() > 8 && (text.at(8) != QLatin1Char('T') || !readTime(text.mid(9), &t)))
            return false;
        *value = QDateTime(d, t);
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
        if (u < 0x20 || (u >= 0xD800 && u <= 0xDFFF) || u == 0xFFFE || u == 0xFFFF)
            continue; // XML 1.0 cannot carry these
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

} // namespace

void saveDataPacket(ClientDataSet& dataset, const QString& path)
{
    QByteArray out("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n");
    out += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const FieldDef& def : dataset.fieldDefs()) {
        out += "<FIELD attrname=\"";
        appendAttribute(out, def.name);
        out += "\" fieldtype=\"" + typeName(def).toLatin1() + '"';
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
        const int keep = dataset.recNo();
        const bool filtered = dataset.filtered();
        if (filtered)
            dataset.setFiltered(false);
        try {
            for (dataset.first(); !dataset.eof(); dataset.next()) {
                out += "<ROW";
                for (int i = 0; i < dataset.fieldCount(); ++i) {
                    Field& f = dataset.field(i);
                    const QVariant v = f.value();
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
        if (keep > 0)
            dataset.setRecNo(keep);
    });
    out += "</ROWDATA></DATAPACKET>\r\n";

    writeFileWhole(path, out);
}

void loadDataPacket(ClientDataSet& dataset, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(shown(path), file.errorString()));

    auto invalid = [&](const QString& why) {
        return AppError(QStringLiteral("\"%1\" is not a valid data packet: %2").arg(shown(path), why));
    };

    QVector<FieldDef> defs;
    QVector<QVector<QVariant>> rows;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("DATAPACKET")) {
        throw invalid(xml.hasError()
                ? QStringLiteral("%1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber())
                : QStringLiteral("no DATAPACKET element"));
    }
    bool sawFields = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("METADATA")) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("FIELDS")) {
                    xml.skipCurrentElement();
                    continue;
                }
                sawFields = true;
                while (xml.readNextStartElement()) {
                    if (xml.name() != QLatin1String("FIELD")) {
                        xml.skipCurrentElement();
                        continue;
                    }
                    const QXmlStreamAttributes a = xml.attributes();
                    FieldDef def;
                    def.name = a.value(QLatin1String("attrname")).toString();
                    const QString type = a.value(QLatin1String("fieldtype")).toString();
                    if (def.name.isEmpty())
                        throw invalid(QStringLiteral("a field has no name (line %1)").arg(xml.lineNumber()));
                    if (!kindOfType(type, &def.kind))
                        throw invalid(
                            QStringLiteral("field '%1' has the unknown type '%2'").arg(def.name, type));
                    if (def.kind == FieldKind::String)
                        def.size = a.value(QLatin1String("WIDTH")).toInt();
                    def.required = a.value(QLatin1String("required")) == QLatin1String("true");
                    defs.append(def);
                    xml.skipCurrentElement();
                }
            }
        } else if (xml.name() == QLatin1String("ROWDATA")) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("ROW")) {
                    xml.skipCurrentElement();
                    continue;
                }
                const QXmlStreamAttributes a = xml.attributes();
                QVector<QVariant> row(defs.size());
                for (int i = 0; i < defs.size(); ++i) {
                    if (!a.hasAttribute(defs[i].name))
                        continue;
                    const QString text = a.value(defs[i].name).toString();
                    if (!readValue(defs[i].kind, text, &row[i])) {
                        throw invalid(QStringLiteral("'%1' is not a valid value for field '%2' (line %3)")
                                          .arg(text, defs[i].name)
                                          .arg(xml.lineNumber()));
                    }
                }
                rows.append(row);
                xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        throw invalid(QStringLiteral("%1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber()));
    if (!sawFields || defs.isEmpty())
        throw invalid(QStringLiteral("no field definitions"));

    // The whole file was read: only now does the dataset change.
    withoutEvents(dataset, [&] {
        dataset.clearFieldDefs();
        for (const FieldDef& def : defs)
            dataset.addFieldDef(def);
        dataset.createDataSet();
        for (const QVector<QVariant>& row : rows) {
            dataset.append();
            for (int i = 0; i < row.size(); ++i) {
                if (!row[i].isNull())
                    dataset.field(i).setValue(row[i]);
            }
            dataset.post();
        }
        dataset.mergeChangeLog();
        dataset.first();
    });
}

} // namespace platform
