/*
 * Tests writing and reading data packets in their XML form between a ClientDataSet and files. The
 * tests cover the exact bytes written, round trips of every field kind, foreign packets, and
 * damaged or hostile input. A load that fails must leave the dataset as it was, and a save that
 * fails must leave the file on disk as it was. Each test gets a fresh temporary directory; path()
 * names files in it, and read() and write() move raw bytes. Separate tests cover
 * DataPacketReader's row-by-row reading and a full disk simulated by swapping DiskCalls.
 */
#include "TestSupport.h"

#include "Application.h"
#include "ClientDataSet.h"
#include "DataPacket.h"
#include "DiskCalls.h"
#include "Errors.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <cerrno>
#include <memory>
#include <unistd.h>

using platform::ClientDataSet;
using platform::FieldKind;

// Data packets in their XML form: the files the module keeps (findings) and reads (the
// court's reference files, the fiscal goals).
class TestDataPacket : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->filePath(name); }

    static QByteArray read(const QString& p)
    {
        QFile f(p);
        // A file that cannot be opened gives the "<missing>" marker, so a comparison fails instead
        // of matching an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void write(const QString& p, const QByteArray& bytes)
    {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A dataset of every kind: one full row, one row of nulls.
    static void fillAllKinds(ClientDataSet& ds)
    {
        // NOME is width 20 and required; the other eight fields cover one kind each.
        ds.addField("NOME", FieldKind::String, 20, true);
        ds.addField("QTD", FieldKind::Integer);
        ds.addField("GRANDE", FieldKind::LargeInt);
        ds.addField("VALOR", FieldKind::Float);
        ds.addField("DATA", FieldKind::Date);
        ds.addField("MOMENTO", FieldKind::DateTime);
        ds.addField("HORA", FieldKind::Time);
        ds.addField("OBS", FieldKind::Memo);
        ds.addField("ATIVO", FieldKind::Boolean);
        ds.createDataSet();
        ds.append();
        ds.field(0).setValue(QString::fromUtf8("Ação & \"Cia\" <1>"));
        ds.field(1).setValue(-42);
        // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so the value survives
        // only if it is kept as a 64-bit integer.
        ds.field(2).setValue(Q_INT64_C(9007199254740993));
        ds.field(3).setValue(1234.5678);
        ds.field(4).setValue(QDate(2014, 3, 5));
        // 7 milliseconds are written as three digits after the seconds: "58007".
        ds.field(5).setValue(QDateTime(QDate(2014, 12, 31), QTime(23, 59, 58, 7)));
        ds.field(6).setValue(QTime(10, 30, 0, 250));
        // CR, LF, tab and characters outside Latin-1 must come out as numeric character
        // references, the emoji as one reference.
        ds.field(7).setValue(QString::fromUtf8("linha 1\r\nlinha 2\tfim € → 😀"));
        ds.field(8).setValue(true);
        ds.post();
        // The second row sets NOME to a null text and nothing else: the unset fields are left out
        // of its ROW, and NOME is written as "".
        ds.append();
        ds.field(0).setValue(QString());
        ds.post();
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { m_dir.reset(); }

    // The exact form that the reference files of the link tables use as well.
    void writesTheXmlForm()
    {
        ClientDataSet ds;
        fillAllKinds(ds);
        platform::saveDataPacket(ds, path("p.xml"));
        // ISO-8859-1 header, CRLF after the declaration and at the end. Dates are yyyymmdd, times
        // carry milliseconds without a separator, and the booleans appear as TRUE. Accented
        // letters in NOME are single Latin-1 bytes.
        const QByteArray expected
            = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
              "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
              "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\" required=\"true\"/>"
              "<FIELD attrname=\"QTD\" fieldtype=\"i4\"/>"
              "<FIELD attrname=\"GRANDE\" fieldtype=\"i8\"/>"
              "<FIELD attrname=\"VALOR\" fieldtype=\"r8\"/>"
              "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
              "<FIELD attrname=\"MOMENTO\" fieldtype=\"dateTime\"/>"
              "<FIELD attrname=\"HORA\" fieldtype=\"time\"/>"
              "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
              "<FIELD attrname=\"ATIVO\" fieldtype=\"boolean\"/>"
              "</FIELDS></METADATA><ROWDATA>"
              "<ROW NOME=\"A\xE7\xE3o &amp; &quot;Cia&quot; &lt;1&gt;\" QTD=\"-42\" "
              "GRANDE=\"9007199254740993\" VALOR=\"1234.5678\" DATA=\"20140305\" "
              "MOMENTO=\"20141231T23:59:58007\" HORA=\"10:30:00250\" "
              "OBS=\"linha 1&#13;&#10;linha 2&#9;fim &#8364; &#8594; &#128512;\" ATIVO=\"TRUE\"/>"
              "<ROW NOME=\"\"/>"
              "</ROWDATA></DATAPACKET>\r\n";
        QCOMPARE(read(path("p.xml")), expected);
    }

    void roundTrip()
    {
        ClientDataSet ds;
        fillAllKinds(ds);
        // The cursor moves to record 2, and saving must leave it there.
        ds.next(); // the cursor stays where it was
        platform::saveDataPacket(ds, path("p.xml"));
        QCOMPARE(ds.recNo(), 2);

        ClientDataSet back;
        // A field defined before loading is replaced by the packet's own fields.
        back.addField("OUTRO", FieldKind::Integer); // replaced by the packet's fields
        platform::loadDataPacket(back, path("p.xml"));
        // A load opens the dataset on its first record with no pending changes.
        QVERIFY(back.active());
        QCOMPARE(back.changeCount(), 0);
        QCOMPARE(back.recordCount(), 2);
        QCOMPARE(back.recNo(), 1);
        QCOMPARE(back.fieldCount(), ds.fieldCount());
        for (int i = 0; i < ds.fieldCount(); ++i) {
            QCOMPARE(back.fieldDefs()[i].name, ds.fieldDefs()[i].name);
            QCOMPARE(back.fieldDefs()[i].kind, ds.fieldDefs()[i].kind);
            QCOMPARE(back.fieldDefs()[i].size, ds.fieldDefs()[i].size);
            QCOMPARE(back.fieldDefs()[i].required, ds.fieldDefs()[i].required);
        }
        // Both records are compared field by field, nulls included.
        for (int r = 1; r <= 2; ++r) {
            ds.setRecNo(r);
            back.setRecNo(r);
            for (int i = 0; i < ds.fieldCount(); ++i) {
                QCOMPARE(back.field(i).isNull(), ds.field(i).isNull());
                QCOMPARE(back.field(i).value(), ds.field(i).value());
            }
        }
        QCOMPARE(back.field(0).asString(), QString()); // an empty text stays an empty text
    }

    // Saving shows neither the rows hidden by a filter nor the owner's events any favour.
    void savesEveryRowWithoutEvents()
    {
        ClientDataSet ds;
        ds.addField("K", FieldKind::String, 5);
        ds.createDataSet();
        for (const char* k : { "a", "b", "c" }) {
            ds.append();
            ds.field(0).setValue(QString::fromLatin1(k));
            ds.post();
        }
        // The filter shows only "b", yet all three rows must be written.
        ds.setFilter("K = 'b'");
        ds.setFiltered(true);
        int scrolls = 0;
        // Counting scrolls shows the save walks the rows without firing afterScroll. The filter
        // and the handler must both be left in place.
        ds.afterScroll = [&](ClientDataSet&) { ++scrolls; };
        platform::saveDataPacket(ds, path("p.xml"));
        QVERIFY(read(path("p.xml")).contains("<ROW K=\"a\"/><ROW K=\"b\"/><ROW K=\"c\"/>"));
        QCOMPARE(scrolls, 0);
        QVERIFY(ds.filtered());
        QCOMPARE(ds.recordCount(), 1);
        QVERIFY(ds.afterScroll);
    }

    // Packets of other writers: extra elements, the platform's other type names.
    void readsForeignPackets()
    {
        // Extra elements and attributes (PARAMS, RowState) are ignored, and the i2 and fixed type
        // names are read.
        write(path("ref.xml"),
            "<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\">\n<METADATA><FIELDS>"
            "<FIELD attrname=\"GRUPO\" fieldtype=\"string\" WIDTH=\"4\"/>"
            "<FIELD attrname=\"COD\" fieldtype=\"i2\"/>"
            "<FIELD attrname=\"VCRRA\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
            "</FIELDS><PARAMS LCID=\"1046\"/></METADATA>\n<ROWDATA>"
            "<ROW GRUPO=\"10012\" COD=\"1\" VCRRA=\"1500.25\"/><ROW RowState=\"4\" GRUPO=\"2\"/>"
            "</ROWDATA></DATAPACKET>\n");
        ClientDataSet ds;
        platform::loadDataPacket(ds, path("ref.xml"));
        QCOMPARE(ds.recordCount(), 2);
        // GRUPO has width 4, so "10012" loses its last character.
        QCOMPARE(ds.field(0).asString(), QStringLiteral("1001")); // cut to the field's width
        QCOMPARE(ds.field(1).asInteger(), 1);
        // The fixed value with two decimals reads back as text with a comma: 1500,25.
        QCOMPARE(ds.field(2).asString(), QStringLiteral("1500,25"));
        ds.next();
        // The second ROW has no COD attribute, so COD is null.
        QVERIFY(ds.field(1).isNull());
    }

    void damagedPackets_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        // Each case pairs damaged bytes with a text the error message must contain.
        const QByteArray head = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                                "<FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA>";
        QTest::newRow("truncated") << head + "<ROW A=\"1\"/><RO"
                                   << "linha";
        QTest::newRow("binary") << QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00\x18\x00", 10) << "";
        QTest::newRow("other root") << QByteArray("<?xml version=\"1.0\"?><Sicap></Sicap>")
                                    << "falta o elemento DATAPACKET";
        QTest::newRow("no fields") << QByteArray("<DATAPACKET><ROWDATA/></DATAPACKET>")
                                   << "nenhum campo é declarado";
        QTest::newRow("unknown type")
            << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"xyz\"/></FIELDS>"
                          "</METADATA></DATAPACKET>")
            << "tipo desconhecido: 'xyz'";
        QTest::newRow("bad number") << head + "<ROW A=\"1,5\"/></ROWDATA></DATAPACKET>"
                                    << "'1,5' não é um valor válido para o campo 'A'";
        QTest::newRow("empty file") << QByteArray() << "";
        // One small entity used many times in one attribute: refused before any expansion.
        QByteArray entity = "<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET [<!ENTITY e \""
            + QByteArray(4000, 'x') + "\">]>" + head + "<ROW A=\"";
        for (int i = 0; i < 2000; ++i)
            entity += "&e;";
        entity += "\"/></ROWDATA></DATAPACKET>";
        QTest::newRow("entity") << entity << "não é um pacote de dados da plataforma";
        // A document type declaration is refused even with no entities in it.
        QTest::newRow("document type only")
            << "<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET SYSTEM \"packet.dtd\">" + head
                + "</ROWDATA></DATAPACKET>"
            << "(DTD)";
        QTest::newRow("undeclared entity") << head + "<ROW A=\"&e;\"/></ROWDATA></DATAPACKET>"
                                           << "linha";
        // Row 2 lacks the required B; the message counts rows from 1.
        QTest::newRow("required field missing") << QByteArray(
            "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>"
            "<FIELD attrname=\"B\" fieldtype=\"string\" WIDTH=\"3\" required=\"true\"/>"
            "</FIELDS></METADATA><ROWDATA><ROW A=\"1\" B=\"x\"/>\n<ROW A=\"2\"/>"
            "</ROWDATA></DATAPACKET>") << "o campo 'B' não tem valor na linha 2";
        // "A" and "a" count as the same field, so names are compared without case.
        QTest::newRow("field twice") << QByteArray(
            "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>"
            "<FIELD attrname=\"a\" fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>")
                                     << "o campo 'a' aparece mais de uma vez";
        QTest::newRow("rows before fields")
            << QByteArray("<DATAPACKET><ROWDATA><ROW A=\"1\"/></ROWDATA><METADATA><FIELDS>"
                          "<FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>")
            << "nenhum campo é declarado antes das linhas";
        QTest::newRow("content after the packet") << head + "</ROWDATA></DATAPACKET><X/>"
                                                  << "linha";
        // A value of a megabyte is quoted by its start alone.
        QTest::newRow("bad number of a megabyte")
            << head + "<ROW A=\"1" + QByteArray(1 << 20, '5') + "x\"/></ROWDATA></DATAPACKET>"
            << "'1" + QString(59, '5') + "…' não é um valor válido para o campo 'A' (linha 1)";
        QTest::newRow("type of a megabyte")
            << "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"" + QByteArray(1 << 20, 't')
                + "\"/></FIELDS></METADATA></DATAPACKET>"
            << "o campo 'A' é de um tipo desconhecido: '" + QString(60, 't') + "…'";
    }
    void damagedPackets()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        write(path("bad.xml"), bytes);
        ClientDataSet ds;
        // The dataset holds one field and is not opened. A failed load must leave that definition
        // alone.
        ds.addField("KEEP", FieldKind::String, 3);
        try {
            platform::loadDataPacket(ds, path("bad.xml"));
            QFAIL("no error");
        } catch (const platform::AppError& e) {
            // Every message names the file and says it is not a data packet, and it stays under
            // 512 characters.
            QVERIFY2(e.message().contains(QStringLiteral("bad.xml")), qPrintable(e.message()));
            QVERIFY2(
                e.message().contains(QStringLiteral("não é um pacote de dados")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(why), qPrintable(e.message().left(512)));
            QVERIFY2(e.message().size() < 512, qPrintable(e.message().left(512)));
        }
        // The dataset is left as it was.
        QCOMPARE(ds.fieldCount(), 1);
        QCOMPARE(ds.field(0).name(), QStringLiteral("KEEP"));
    }

    // A failure leaves an open dataset as it was too: its fields, rows, cursor and state.
    void failedLoadKeepsAnOpenDataset()
    {
        // The second ROW lacks the required A, so the load fails after it has already read one
        // row.
        write(path("bad.xml"),
            "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"3\" "
            "required=\"true\"/></FIELDS></METADATA><ROWDATA><ROW A=\"x\"/><ROW/></ROWDATA></DATAPACKET>");
        ClientDataSet ds;
        ds.addField("KEEP", FieldKind::String, 3);
        ds.createDataSet();
        for (const char* v : { "a", "b" }) {
            ds.append();
            ds.field(0).setValue(QString::fromLatin1(v));
            ds.post();
        }
        ds.first();
        // The dataset keeps its two appended rows, still pending as two changes, with the cursor
        // on record 1 in Browse.
        QVERIFY_THROWS_EXCEPTION(platform::AppError, platform::loadDataPacket(ds, path("bad.xml")));
        QCOMPARE(ds.state(), ClientDataSet::State::Browse);
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.recNo(), 1);
        QCOMPARE(ds.field(0).asString(), QStringLiteral("a"));
        QCOMPARE(ds.changeCount(), 2);
    }

    // Names the file could not give back are refused before anything is written.
    void fieldNamesThatCannotBeReadBack_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("repeated") << QStringList { "NOME", "NOME" };
        QTest::newRow("repeated in another case") << QStringList { "NOME", "nome" };
        QTest::newRow("empty") << QStringList { "" };
        QTest::newRow("blank inside") << QStringList { "A B" };
        QTest::newRow("quote") << QStringList { "A\"B" };
        QTest::newRow("digit first") << QStringList { "1A" };
        QTest::newRow("namespace prefix") << QStringList { "a:b" };
        QTest::newRow("namespace declaration") << QStringList { "xmlns" };
        // The file is Latin-1, so a name with the euro sign could not be written back as the same
        // name.
        QTest::newRow("outside Latin-1") << QStringList { QString::fromUtf8("CAMPO€") };
    }
    void fieldNamesThatCannotBeReadBack()
    {
        QFETCH(QStringList, names);
        // The file already holds "before", which shows a refused save writes nothing, not even a
        // partial packet.
        write(path("p.xml"), "before");
        ClientDataSet ds;
        for (const QString& n : names)
            ds.addField(n, FieldKind::String, 5);
        ds.createDataSet();
        try {
            platform::saveDataPacket(ds, path("p.xml"));
            QFAIL("saved");
        } catch (const platform::AppError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("p.xml")), qPrintable(e.message()));
        }
        QCOMPARE(read(path("p.xml")), QByteArray("before"));
    }

    // Names that are plain XML names come back as they were written.
    void accentedFieldNamesRoundTrip()
    {
        ClientDataSet ds;
        // Ç and Ã are in Latin-1 and are XML name characters, so this name is kept; so are
        // underscore, dot, hyphen and digit after the first character.
        ds.addField(QString::fromUtf8("DESCRIÇÃO"), FieldKind::String, 5);
        ds.addField("_A.B-1", FieldKind::String, 5);
        ds.createDataSet();
        ds.append();
        ds.field(0).setValue(QStringLiteral("x"));
        ds.field(1).setValue(QStringLiteral("y"));
        ds.post();
        platform::saveDataPacket(ds, path("p.xml"));
        ClientDataSet back;
        platform::loadDataPacket(back, path("p.xml"));
        QCOMPARE(back.field(0).name(), QString::fromUtf8("DESCRIÇÃO"));
        QCOMPARE(back.field(0).asString(), QStringLiteral("x"));
        QCOMPARE(back.field(1).asString(), QStringLiteral("y"));
    }

    // The reader gives a packet row by row, texts as the file has them.
    void readerGivesRowByRow()
    {
        write(path("ref.xml"),
            "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"GRUPO\" fieldtype=\"string\" WIDTH=\"4\"/>"
            "<FIELD attrname=\"N\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA>"
            "<ROW GRUPO=\"0010\" N=\"7\"/><ROW GRUPO=\"00100\"/></ROWDATA></DATAPACKET>");
        // The reader opens the packet and its field list without reading any row.
        platform::DataPacketReader reader(path("ref.xml"));
        QCOMPARE(reader.fields().size(), 2);
        // indexOf ignores case and gives -1 for an unknown name.
        QCOMPARE(reader.indexOf("grupo"), 0);
        QCOMPARE(reader.indexOf("X"), -1);
        QVERIFY(reader.next());
        // Texts keep their leading zeros and integers come as qint64.
        QCOMPARE(reader.values(), (QVector<QVariant> { QStringLiteral("0010"), qint64(7) }));
        QVERIFY(reader.next());
        // Unlike loadDataPacket, the reader does not cut "00100" to the width of 4.
        QCOMPARE(reader.values().at(0), QVariant(QStringLiteral("00100")));
        QVERIFY(reader.values().at(1).isNull());
        // After the last row next() returns false, and it keeps returning false.
        QVERIFY(!reader.next());
        QVERIFY(!reader.next());
    }

    // A packet that cannot be opened is told in a reader's words: one that is not there is
    // missing, whether the file or a folder on its path is gone.
    void fileThatCannotBeOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing file") << "none.xml"
                                      << "o arquivo não existe";
        QTest::newRow("missing folder on the path") << "none/p.xml"
                                                    << "o arquivo não existe";
        // A regular file used as a folder on the path also counts as a missing file.
        QTest::newRow("a file on the path") << "file.xml/p.xml"
                                            << "o arquivo não existe";
        QTest::newRow("folder under the name") << "folder.xml"
                                               << "existe uma pasta com este nome";
    }
    void fileThatCannotBeOpened()
    {
        QFETCH(QString, name);
        QFETCH(QString, cause);
        // file.xml and folder.xml are created for the cases that need them on the path or under
        // the name.
        write(path("file.xml"), "<DATAPACKET/>");
        QVERIFY(QDir().mkdir(path("folder.xml")));
        ClientDataSet ds;
        ds.addField("KEEP", FieldKind::String, 3);
        try {
            platform::loadDataPacket(ds, path(name));
            QFAIL("no error");
        } catch (const platform::PacketNotOpened& e) {
            // The message quotes the path with the platform's native separators.
            QCOMPARE(e.message(),
                "Não foi possível abrir o arquivo \"" + QDir::toNativeSeparators(path(name))
                    + "\": " + cause);
        }
        QCOMPARE(ds.field(0).name(), QStringLiteral("KEEP"));
    }

    void missingFile()
    {
        ClientDataSet ds;
        QVERIFY_THROWS_EXCEPTION(platform::AppError, platform::loadDataPacket(ds, path("none.xml")));
        // Saving into a folder that does not exist also raises AppError.
        QVERIFY_THROWS_EXCEPTION(platform::AppError, platform::saveDataPacket(ds, path("none/x.xml")));
    }

    // A device that runs out of space while the packet is written: the failure is raised
    // and the packet saved before stays whole.
    void fullDeviceKeepsTheSavedPacket()
    {
        ClientDataSet ds;
        fillAllKinds(ds);
        platform::saveDataPacket(ds, path("p.xml"));
        const QByteArray saved = read(path("p.xml"));
        ds.append();
        ds.field(0).setValue(QString(20, QLatin1Char('z')));
        ds.post();
        platform::DiskCalls calls;
        // The replacement write stores at most 100 bytes at offset 0 and fails with ENOSPC at any
        // later position, so the save stops partway through with the disk reported full.
        calls.write = [](int fd, const char* data, unsigned long) -> long {
            if (lseek(fd, 0, SEEK_CUR) > 0) {
                errno = ENOSPC;
                return -1;
            }
            return long(::write(fd, data, 100));
        };
        platform::setDiskCalls(calls);
        QString text;
        try {
            platform::saveDataPacket(ds, path("p.xml"));
        } catch (const platform::AppError& e) {
            text = e.message();
        }
        // The default disk calls come back before any check, so a failing check cannot leave the
        // fake in place.
        platform::setDiskCalls({});
        QVERIFY2(text.contains(QString::fromUtf8("não há espaço suficiente no disco")), qPrintable(text));
        // The packet saved earlier must be byte for byte unchanged.
        QCOMPARE(read(path("p.xml")), saved);
        // No temporary or partial file may remain beside p.xml.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList { "p.xml" });
    }
};

COLVANE_TEST_MAIN(TestDataPacket)
#include "tst_datapacket.moc"
