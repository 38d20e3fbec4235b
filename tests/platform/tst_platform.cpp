#include "Ansi.h"
#include "Application.h"
#include "ClientDataSet.h"
#include "Connection.h"
#include "DiskCalls.h"
#include "Errors.h"
#include "IniFile.h"
#include "TestSupport.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <limits>

using platform::ClientDataSet;
using platform::FieldKind;

// Opens `c` on a new, empty database in `dir`.
static void openNewDatabase(const QTemporaryDir& dir, platform::Connection& c)
{
    const QString path = dir.path() + "/t.fdb";
    platform::Connection::createDatabase(path);
    c.database = path;
    c.open();
}

// The stand-ins for the desktop platform: INI files with Windows semantics, the ANSI
// code page, the client dataset and the connection.
class TstPlatform : public QObject
{
    Q_OBJECT

    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    static void fill(ClientDataSet& ds, const QList<QPair<int, QString>>& rows)
    {
        ds.addField("EMPRESA", FieldKind::Integer);
        ds.addField("NOME", FieldKind::String, 5);
        ds.createDataSet();
        for (const auto& [code, name] : rows) {
            ds.append();
            ds.fieldByName("EMPRESA").setValue(code);
            ds.fieldByName("NOME").setValue(name);
            ds.post();
        }
    }

private slots:
    void iniReadsLikeWindows()
    {
        QTemporaryDir dir;
        QFile f(dir.path() + "/kova.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Outra]\r\nAno=1999\r\n[KoVa]\r\n  ano =  2014  \r\nCaminho=C:\\KOVA_8\\;x,y "
                "\"z\"\r\nNome=Jo\xe3o\r\n");
        f.close();
        const platform::IniFile ini(dir.path() + "/KOVA.INI"); // found in any case
        QCOMPARE(ini.readString("kova", "ANO"), QString("2014"));
        QCOMPARE(ini.readString("KOVA", "Caminho"), QString("C:\\KOVA_8\\;x,y \"z\""));
        QCOMPARE(ini.readString("KOVA", "Nome"), QString("João"));
        QCOMPARE(ini.readString("KOVA", "Falta", "padrão"), QString("padrão"));
        QCOMPARE(ini.readString("Outra", "Ano"), QString("1999"));
    }

    void iniWriteKeepsOtherLines()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/TCEALPARAM.INI";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("; comentario\r\n[PCETO]\r\nCAMINHO=/antigo\r\nOUTRA=1\r\n\r\n[X]\r\nY=2\r\n");
        f.close();
        platform::IniFile ini(path);
        QVERIFY(ini.writeString("pceto", "caminho", "/novo"));
        QVERIFY(ini.writeString("PCETO", "UNIDADE", "3"));
        QVERIFY(ini.writeString("Nova", "K", "v"));
        QCOMPARE(readAll(path),
            QByteArray("; "
                       "comentario\r\n[PCETO]\r\ncaminho=/"
                       "novo\r\nOUTRA=1\r\nUNIDADE=3\r\n\r\n[X]\r\nY=2\r\n[Nova]\r\nK=v\r\n"));
    }

    // The generator's settings on a full disk: the write is refused and the file keeps
    // every line it had.
    void iniWriteOnAFullDiskKeepsTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/TCEALPARAM.INI";
        const QByteArray before("[PCETO]\r\nCAMINHO=/antigo\r\nUNIDADE=2\r\n");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        platform::IniFile ini(path);
        platform::DiskCalls full;
        full.write = [](int, const char*, unsigned long) -> long {
            errno = ENOSPC;
            return -1;
        };
        platform::setDiskCalls(full);
        const bool written = ini.writeString("PCETO", "CAMINHO", "/novo");
        platform::setDiskCalls({});
        QVERIFY(!written);
        QCOMPARE(readAll(path), before);
    }

    void ansiRoundTrip()
    {
        const QString text = QString::fromUtf8("Ação € “x” º");
        const QByteArray bytes = platform::toAnsi(text);
        QCOMPARE(bytes, QByteArray("A\xe7\xe3o \x80 \x93x\x94 \xba"));
        QCOMPARE(platform::fromAnsi(bytes), text);
        QCOMPARE(platform::toAnsi(QString::fromUtf8("→ ✓")), QByteArray("? ?"));
    }

    void stringFieldsAreCut()
    {
        ClientDataSet ds("t");
        fill(ds, { { 1, "ABCDEFG" } });
        QCOMPARE(ds.fieldByName("NOME").asString(), QString("ABCDE"));
    }

    void filterLocateAndIndex()
    {
        ClientDataSet ds("t");
        fill(ds, { { 3, "C" }, { 1, "A" }, { 3, "B" }, { 2, "D" } });
        ds.setFilter("EMPRESA = '3' ");
        ds.setFiltered(true);
        QCOMPARE(ds.recordCount(), 2);
        QStringList names;
        for (ds.first(); !ds.eof(); ds.next())
            names << ds.fieldByName("NOME").asString();
        QCOMPARE(names, QStringList({ "C", "B" }));
        ds.setFiltered(false);
        QCOMPARE(ds.recordCount(), 4);

        ds.setIndexFieldNames("NOME");
        names.clear();
        for (ds.first(); !ds.eof(); ds.next())
            names << ds.fieldByName("NOME").asString();
        QCOMPARE(names, QStringList({ "A", "B", "C", "D" }));

        QVERIFY(ds.locate("EMPRESA;NOME", { 3, "b" }, true));
        QCOMPARE(ds.fieldByName("NOME").asString(), QString("B"));
        QVERIFY(!ds.locate("EMPRESA", { 9 }));
        QVERIFY_THROWS_EXCEPTION(platform::AppError, ds.fieldByName("NAO_HA"));
    }

    void eventsMayRefuseSilently()
    {
        ClientDataSet ds("t");
        fill(ds, { { 1, "A" } });
        ds.beforePost = [](ClientDataSet& d) {
            if (d.fieldByName("NOME").asString().isEmpty())
                throw platform::SilentAbort();
        };
        ds.append();
        QVERIFY_THROWS_EXCEPTION(platform::SilentAbort, ds.post());
        QCOMPARE(ds.state(), ClientDataSet::State::Insert);
        ds.cancel();
        QCOMPARE(ds.recordCount(), 1);
    }

    void splitScript()
    {
        const QStringList s = platform::Connection::splitScript(
            "-- comment; not a statement\nCREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n/* ; */\n"
            "SET TERM ^ ;\nCREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 'a;b'; END^\nSET TERM ; ^\n"
            "INSERT INTO A VALUES ('x');");
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0], QString("CREATE TABLE A (X VARCHAR(5) DEFAULT ';')"));
        QCOMPARE(s[1], QString("CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 'a;b'; END"));
        QCOMPARE(s[2], QString("INSERT INTO A VALUES ('x')"));
    }

    // Filling from a real query, then applying inserts, updates and deletes back to the
    // table, finding rows by all columns or by key; a row changed meanwhile fails.
    void applyUpdatesOnRealDatabase()
    {
        QTemporaryDir dir;
        platform::Connection c;
        openNewDatabase(dir, c);
        c.executeScript(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, CODIGO CHAR(3), VALOR NUMERIC(15,2),"
            " DATA DATE);"
            "INSERT INTO T VALUES (1, 'ab', 10.25, '31.12.2014');"
            "INSERT INTO T VALUES (2, 'çé', NULL, NULL);");
        ClientDataSet ds("t");
        ds.connection = &c;
        ds.commandText = "SELECT ID, CODIGO, VALOR, DATA FROM T ORDER BY ID";
        ds.open();
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.fieldByName("CODIGO").asString(), QString("ab "));
        QCOMPARE(ds.fieldByName("VALOR").asString(), QString("10,25"));
        QCOMPARE(ds.fieldByName("DATA").asString(), QString("31/12/2014"));
        ds.next();
        QCOMPARE(ds.fieldByName("CODIGO").asString(), QString("çé "));
        QVERIFY(ds.fieldByName("VALOR").isNull());

        ds.edit();
        ds.fieldByName("VALOR").setAsString("7,5");
        ds.post();
        ds.first();
        ds.remove();
        ds.append();
        ds.fieldByName("ID").setValue(3);
        ds.fieldByName("CODIGO").setValue("xyz");
        ds.post();
        QCOMPARE(ds.changeCount(), 3);
        QStringList errors;
        c.startTransaction();
        QCOMPARE(ds.applyUpdates(c, "T", ClientDataSet::UpdateWhere::AllColumns, &errors), 0);
        c.commit();
        QCOMPARE(ds.changeCount(), 0);
        QSqlQuery q = c.query("SELECT ID, VALOR FROM T ORDER BY ID");
        QList<QPair<int, double>> rows;
        while (q.next())
            rows << qMakePair(q.value(0).toInt(), q.value(1).toDouble());
        QCOMPARE(rows, (QList<QPair<int, double>> { { 2, 7.5 }, { 3, 0.0 } }));

        // Someone else changes row 2: an update by all columns no longer finds it.
        c.execute("UPDATE T SET VALOR = 99 WHERE ID = 2");
        ds.locate("ID", { 2 });
        ds.edit();
        ds.fieldByName("CODIGO").setValue("new");
        ds.post();
        QCOMPARE(ds.applyUpdates(c, "T", ClientDataSet::UpdateWhere::AllColumns, &errors), 1);
        QCOMPARE(errors.size(), 1);
        // A failure keeps every change pending, the rows written beside it too: the
        // caller rolls them back with the failed one.
        ds.locate("ID", { 3 });
        ds.edit();
        ds.fieldByName("CODIGO").setValue("x3");
        ds.post();
        QCOMPARE(ds.changeCount(), 2);
        QStringList reported;
        ds.updateError = [&](ClientDataSet&, const QString& text) { reported << text; };
        c.startTransaction();
        QCOMPARE(ds.applyUpdates(c, "T", ClientDataSet::UpdateWhere::AllColumns), 1);
        c.rollback();
        QCOMPARE(ds.changeCount(), 2);
        QCOMPARE(reported, QStringList { "Record not found or changed by another user" });
        ds.updateError = nullptr;
        // By key and changed columns it is found.
        ds.fieldByName("ID"); // key
        ClientDataSet byKey("k");
        byKey.connection = &c;
        byKey.addFieldDef({ "ID", FieldKind::Integer, 0, true, false, true });
        byKey.addField("CODIGO", FieldKind::String, 3);
        byKey.commandText = "SELECT ID, CODIGO FROM T WHERE ID = 2";
        byKey.open();
        byKey.fieldByName("CODIGO").setValue("k2");
        byKey.post();
        QCOMPARE(byKey.applyUpdates(c, "T", ClientDataSet::UpdateWhere::KeyAndChanged), 0);
        QCOMPARE(c.query("SELECT CODIGO FROM T WHERE ID = 2").next(), true);
    }

    // Writes run through the connection's own transactions: every kind of value the
    // datasets hold reaches its column, nulls included, and reads back the same.
    void writesEveryKindOfValue()
    {
        QTemporaryDir dir;
        platform::Connection c;
        openNewDatabase(dir, c);
        c.executeScript("CREATE TABLE V (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10), CODIGO CHAR(3),"
                        " VALOR NUMERIC(15,2), TAXA DOUBLE PRECISION, GRANDE BIGINT, PEQUENO SMALLINT,"
                        " DATA DATE, HORA TIME, MOMENTO TIMESTAMP, ATIVO BOOLEAN, TEXTO BLOB SUB_TYPE TEXT)");
        const QVariantList values { 1, QString::fromUtf8("Ação €"), "ab", 1234.56, 0.125,
            Q_INT64_C(9007199254740993), -7, QDate(2014, 2, 28), QTime(10, 30, 15, 250),
            QDateTime(QDate(2014, 12, 31), QTime(23, 59, 58)), true,
            QString::fromUtf8("Publicação\r\nsegunda linha ç") };
        QSqlQuery insert = c.query("INSERT INTO V VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", values);
        QCOMPARE(insert.numRowsAffected(), 1);
        c.execute("INSERT INTO V (ID, NOME, VALOR, DATA, TEXTO) VALUES (?, ?, ?, ?, ?)",
            { 2, QVariant(), -0.005, QVariant(), QVariant() });
        QCOMPARE(c.query("UPDATE V SET NOME = ? WHERE ID > ?", { "x", 0 }).numRowsAffected(), 2);
        QCOMPARE(c.query("DELETE FROM V WHERE ID = ?", { 3 }).numRowsAffected(), 0);

        QSqlQuery q = c.query("SELECT * FROM V ORDER BY ID");
        QVERIFY(q.next());
        QCOMPARE(q.value("NOME").toString(), QString("x"));
        QCOMPARE(q.value("CODIGO").toString().left(3), QString("ab "));
        QCOMPARE(q.value("VALOR").toDouble(), 1234.56);
        QCOMPARE(q.value("TAXA").toDouble(), 0.125);
        QCOMPARE(q.value("GRANDE").toLongLong(), Q_INT64_C(9007199254740993));
        QCOMPARE(q.value("PEQUENO").toInt(), -7);
        QCOMPARE(q.value("DATA").toDate(), QDate(2014, 2, 28));
        QCOMPARE(q.value("HORA").toTime(), QTime(10, 30, 15, 250));
        QCOMPARE(q.value("MOMENTO").toDateTime(), QDateTime(QDate(2014, 12, 31), QTime(23, 59, 58)));
        QCOMPARE(q.value("ATIVO").toBool(), true);
        QCOMPARE(QString::fromUtf8(q.value("TEXTO").toByteArray()),
            QString::fromUtf8("Publicação\r\nsegunda linha ç"));
        QVERIFY(q.next());
        QCOMPARE(q.value("VALOR").toDouble(), -0.01); // half a cent goes away from zero
        QVERIFY(q.value("DATA").isNull());
        QVERIFY(q.value("TEXTO").isNull());
        QVERIFY(!q.next());

        // A text too long for its column is the engine's error, and nothing is written.
        QVERIFY_THROWS_EXCEPTION(platform::DatabaseError,
            c.execute("INSERT INTO V (ID, NOME) VALUES (?, ?)", { 4, QString(11, 'n') }));
        QVERIFY(!c.query("SELECT ID FROM V WHERE ID = 4").next());
        QVERIFY(!c.inTransaction());
    }

    // A number beyond what its column holds is refused, never wrapped: nothing is written,
    // and the text names the value. The largest values that fit are written as they are.
    void bindingRefusesNumbersOutOfRange_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("fits");
        QTest::newRow("amount beyond 64 bits of cents") << "VALOR" << QVariant(1e17) << false;
        QTest::newRow("negative amount beyond") << "VALOR" << QVariant(-92233720368547758.1e1) << false;
        QTest::newRow("amount not a number") << "VALOR" << QVariant(std::nan("")) << false;
        QTest::newRow("amount infinite") << "VALOR" << QVariant(HUGE_VAL) << false;
        QTest::newRow("amount text beyond") << "VALOR" << QVariant("1e300") << false;
        QTest::newRow("large amount") << "VALOR" << QVariant(90000000000000.25) << true;
        QTest::newRow("smallint beyond") << "PEQUENO" << QVariant(32768) << false;
        QTest::newRow("smallint lowest") << "PEQUENO" << QVariant(-32768) << true;
        QTest::newRow("integer beyond") << "INTEIRO" << QVariant(Q_INT64_C(2147483648)) << false;
        QTest::newRow("integer from a real beyond") << "INTEIRO" << QVariant(3e9) << false;
        QTest::newRow("integer highest") << "INTEIRO" << QVariant(2147483647) << true;
        QTest::newRow("bigint from a real beyond") << "GRANDE" << QVariant(1e19) << false;
        QTest::newRow("bigint highest") << "GRANDE" << QVariant(Q_INT64_C(9223372036854775807)) << true;
        // Each edge the range draws: the lowest and the highest, and one past each.
        QTest::newRow("smallint highest") << "PEQUENO" << QVariant(32767) << true;
        QTest::newRow("smallint below the lowest") << "PEQUENO" << QVariant(-32769) << false;
        QTest::newRow("integer lowest") << "INTEIRO" << QVariant(Q_INT64_C(-2147483648)) << true;
        QTest::newRow("integer below the lowest") << "INTEIRO" << QVariant(Q_INT64_C(-2147483649)) << false;
        QTest::newRow("integer as text beyond") << "INTEIRO" << QVariant("2147483648") << false;
        QTest::newRow("integer as text below the lowest") << "INTEIRO" << QVariant("-2147483649") << false;
        QTest::newRow("bigint lowest") << "GRANDE" << QVariant(std::numeric_limits<qint64>::min()) << true;
        QTest::newRow("bigint from an unsigned beyond")
            << "GRANDE" << QVariant(Q_UINT64_C(9223372036854775808)) << false;
        // Unsigned whole numbers draw the same highest edge as signed ones.
        QTest::newRow("bigint from an unsigned highest")
            << "GRANDE" << QVariant(Q_UINT64_C(9223372036854775807)) << true;
        QTest::newRow("integer from an unsigned highest")
            << "INTEIRO" << QVariant(Q_UINT64_C(2147483647)) << true;
        QTest::newRow("integer from an unsigned beyond")
            << "INTEIRO" << QVariant(Q_UINT64_C(2147483648)) << false;
        QTest::newRow("smallint from an unsigned highest")
            << "PEQUENO" << QVariant(Q_UINT64_C(32767)) << true;
        QTest::newRow("smallint from an unsigned beyond")
            << "PEQUENO" << QVariant(Q_UINT64_C(32768)) << false;
        QTest::newRow("integer from a 32-bit unsigned highest") << "INTEIRO" << QVariant(2147483647u) << true;
        QTest::newRow("integer from a 32-bit unsigned beyond") << "INTEIRO" << QVariant(2147483648u) << false;
        // A 64-bit column takes every digit of a whole number given as text.
        QTest::newRow("bigint as text beyond 32 bits") << "GRANDE" << QVariant("4294967297") << true;
        QTest::newRow("bigint as text below 32 bits") << "GRANDE" << QVariant("-2147483649") << true;
        QTest::newRow("bigint as text highest") << "GRANDE" << QVariant("9223372036854775807") << true;
        QTest::newRow("bigint as text lowest") << "GRANDE" << QVariant("-9223372036854775808") << true;
        QTest::newRow("bigint as text beyond") << "GRANDE" << QVariant("9223372036854775808") << false;
        QTest::newRow("bigint as text below the lowest")
            << "GRANDE" << QVariant("-9223372036854775809") << false;
        // Amounts in cents of 32 bits, NUMERIC(9,2): half a cent goes away from zero, so an
        // amount may round to one past an edge.
        QTest::newRow("cents highest") << "CENTAVOS" << QVariant(21474836.47) << true;
        QTest::newRow("cents one past the highest") << "CENTAVOS" << QVariant(21474836.48) << false;
        QTest::newRow("cents rounding to one past the highest")
            << "CENTAVOS" << QVariant(21474836.475) << false;
        QTest::newRow("cents lowest") << "CENTAVOS" << QVariant(-21474836.48) << true;
        QTest::newRow("cents one below the lowest") << "CENTAVOS" << QVariant(-21474836.49) << false;
        QTest::newRow("cents rounding to one below the lowest")
            << "CENTAVOS" << QVariant(-21474836.485) << false;
        // Tenths of 16 bits, NUMERIC(4,1), whose halves are exact.
        QTest::newRow("tenths highest") << "DECIMOS" << QVariant(3276.7) << true;
        QTest::newRow("tenths rounding to one past the highest") << "DECIMOS" << QVariant(3276.75) << false;
        QTest::newRow("tenths lowest") << "DECIMOS" << QVariant(-3276.8) << true;
        QTest::newRow("tenths rounding to one below the lowest") << "DECIMOS" << QVariant(-3276.85) << false;
    }
    void bindingRefusesNumbersOutOfRange()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, fits);
        QTemporaryDir dir;
        platform::Connection c;
        openNewDatabase(dir, c);
        c.executeScript("CREATE TABLE N (ID INTEGER NOT NULL PRIMARY KEY, VALOR NUMERIC(15,2), "
                        "PEQUENO SMALLINT, INTEIRO INTEGER, GRANDE BIGINT, CENTAVOS NUMERIC(9,2), "
                        "DECIMOS NUMERIC(4,1))");
        const QString insert = QString("INSERT INTO N (ID, %1) VALUES (1, ?)").arg(column);
        if (fits) {
            try {
                c.execute(insert, { value });
            } catch (const platform::AppError& e) {
                QFAIL(qPrintable("refused: " + e.message()));
            }
            QSqlQuery q = c.query(QString("SELECT %1 FROM N").arg(column));
            QVERIFY(q.next());
            if (value.typeId() == QMetaType::Double)
                QCOMPARE(q.value(0).toDouble(), value.toDouble());
            else
                QCOMPARE(q.value(0).toLongLong(), value.toLongLong());
            return;
        }
        try {
            c.execute(insert, { value });
            QFAIL("written");
        } catch (const platform::DatabaseError& e) {
            QVERIFY2(e.message().contains(QString::fromUtf8("fora da faixa que a coluna admite")),
                qPrintable(e.message()));
        }
        QVERIFY(!c.query("SELECT ID FROM N").next());
        QVERIFY(!c.inTransaction());
    }

    // A value quoted in a message: whole up to 60 characters, else its first 60 and "…";
    // never half of a character outside the basic plane, never a line break.
    void quotedValueKeepsAReadableStart_data()
    {
        const QString emoji = QString::fromUtf8("😀");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("short") << "0600"
                               << "'0600'";
        QTest::newRow("sixty characters") << QString(60, 'a') << "'" + QString(60, 'a') + "'";
        QTest::newRow("sixty-one characters") << QString(61, 'a') << "'" + QString(60, 'a') + "…'";
        QTest::newRow("a megabyte") << QString(1 << 20, 'a') << "'" + QString(60, 'a') + "…'";
        QTest::newRow("pair across the cut") << QString(59, 'a') + emoji + "b"
                                             << "'" + QString(59, 'a') + "…'";
        QTest::newRow("pair before the cut") << QString(58, 'a') + emoji + "b"
                                             << "'" + QString(58, 'a') + emoji + "…'";
        QTest::newRow("line breaks and tabs") << "a\r\nb\tc"
                                              << "'a  b c'";
    }
    void quotedValueKeepsAReadableStart()
    {
        QFETCH(QString, value);
        QFETCH(QString, quoted);
        QCOMPARE(platform::quotedValue(value), quoted);
    }

    // A real beyond a whole number of 64 bits read as an integer is a conversion error.
    void largeRealReadAsIntegerIsRefused()
    {
        QCOMPARE(platform::valueAsLargeInt(FieldKind::Float, 2.5), Q_INT64_C(3));
        QCOMPARE(platform::valueAsLargeInt(FieldKind::Float, -1e18), Q_INT64_C(-1000000000000000000));
        for (double v : { 1e19, -1e19, std::nan(""), HUGE_VAL })
            QVERIFY_THROWS_EXCEPTION(
                platform::ConversionError, platform::valueAsLargeInt(FieldKind::Float, v));
    }

    // A whole number typed into a field: an integer field holds 32 bits, a large integer
    // field every digit of 64 bits; a number beyond is refused, never cut.
    void integerFieldsHoldTheirBits_data() { testsupport::integerEdgeRows(); }
    void integerFieldsHoldTheirBits()
    {
        QFETCH(bool, large);
        QFETCH(QString, text);
        QFETCH(QString, held);
        ClientDataSet ds;
        ds.addField("N", large ? FieldKind::LargeInt : FieldKind::Integer);
        ds.createDataSet();
        ds.append();
        if (held.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(platform::ConversionError, ds.field(0).setAsString(text));
            QVERIFY(ds.field(0).isNull());
            return;
        }
        ds.field(0).setAsString(text);
        ds.post();
        QCOMPARE(ds.field(0).asString(), held);
        QCOMPARE(ds.field(0).asLargeInt(), held.toLongLong());
    }

    // A statement that fails because its attachment is gone (a server restart, an attachment
    // ended) is a lost connection whatever the engine's text: the connection raises
    // ConnectionLost, counts itself lost, and opens itself again at its next use. One that
    // fails on a live attachment is the driver's error and no lost connection.
    void failingStatementOnADroppedAttachmentIsALostConnection_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("read") << "SELECT COUNT(*) FROM T";
        QTest::newRow("write") << "INSERT INTO T (ID) VALUES (2)";
    }
    void failingStatementOnADroppedAttachmentIsALostConnection()
    {
        QFETCH(QString, sql);
        QTemporaryDir dir;
        platform::Connection c;
        openNewDatabase(dir, c);
        c.executeScript("CREATE TABLE T (ID INTEGER)");
        try {
            c.execute("SELECT X FROM NAO_EXISTE");
            QFAIL("no error");
        } catch (const platform::ConnectionLost& e) {
            QFAIL(qPrintable("a live attachment taken for lost: " + e.message()));
        } catch (const platform::DriverError&) {
        }
        QVERIFY(!c.lost());

        const int before = testsupport::currentAttachment(c);
        testsupport::killAttachment(c);
        bool lost = false;
        try {
            c.execute(sql);
        } catch (const platform::ConnectionLost& e) {
            lost = true;
            QVERIFY(!e.reopenFailed());
        } catch (const platform::DatabaseError& e) {
            QFAIL(qPrintable("not told as a lost connection: " + e.message()));
        }
        QVERIFY(lost);
        QVERIFY(c.lost());
        QVERIFY(!c.inTransaction());
        // The next use opens the database again and runs.
        c.execute(sql);
        QVERIFY(!c.lost());
        QVERIFY(testsupport::currentAttachment(c) != before);
    }

    // The check of an attachment marks a connection whose attachment is gone as lost, before
    // any statement fails on it: its next statement opens the database again first and runs.
    // A live attachment, and a connection closed on purpose, are left as they are.
    void attachmentCheckMarksAGoneConnectionLost()
    {
        QTemporaryDir dir;
        platform::Connection c;
        openNewDatabase(dir, c);
        const int before = testsupport::currentAttachment(c);
        c.checkAttachment();
        QVERIFY(!c.lost());
        QCOMPARE(testsupport::currentAttachment(c), before);

        testsupport::killAttachment(c);
        c.checkAttachment();
        QVERIFY(c.lost());
        QSqlQuery q = c.query("SELECT COUNT(*) FROM RDB$DATABASE");
        QVERIFY(q.next());
        QVERIFY(!c.lost());
        QVERIFY(testsupport::currentAttachment(c) != before);

        c.close();
        c.checkAttachment();
        QVERIFY(!c.lost());
        QVERIFY(!c.isOpen());
    }

    // The pending rows are kept by their place as rows come and go: a removed row before
    // them, a row edited twice, a merge between two applies.
    void pendingRowsFollowTheirPlaces()
    {
        ClientDataSet ds;
        ds.addField("A", FieldKind::Integer);
        ds.createDataSet();
        for (int i = 1; i <= 4; ++i) {
            ds.append();
            ds.field(0).setValue(i);
            ds.post();
        }
        ds.mergeChangeLog();
        QCOMPARE(ds.changeCount(), 0);
        ds.setRecNo(3);
        ds.edit();
        ds.field(0).setValue(30);
        ds.post();
        ds.edit();
        ds.field(0).setValue(31);
        ds.post();
        QCOMPARE(ds.changeCount(), 1);
        ds.setRecNo(1);
        ds.remove(); // a deletion; the edited row moves up one place
        QCOMPARE(ds.changeCount(), 2);
        ds.cancelUpdates();
        QCOMPARE(ds.changeCount(), 0);
        QStringList values;
        for (ds.first(); !ds.eof(); ds.next())
            values << ds.field(0).asString();
        QCOMPARE(values, (QStringList { "2", "3", "4", "1" }));
    }

    void databaseErrorCarriesDriverText()
    {
        QTemporaryDir dir;
        platform::Connection c;
        openNewDatabase(dir, c);
        try {
            c.execute("SELECT X FROM NAO_EXISTE");
            QFAIL("no error");
        } catch (const platform::DatabaseError& e) {
            QVERIFY2(e.message().contains("Table unknown") && e.message().contains("NAO_EXISTE"),
                qPrintable(e.message()));
        }
        platform::Connection missing;
        missing.database = dir.path() + "/nao_existe.fdb";
        QVERIFY_THROWS_EXCEPTION(platform::DatabaseError, missing.open());
    }
};

COLVANE_TEST_MAIN(TstPlatform)
#include "tst_platform.moc"
