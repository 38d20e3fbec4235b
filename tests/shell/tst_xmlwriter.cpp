/*
 * Each test builds an in-memory ClientDataSet with fill or fillLong, passes it to shell::GravaXML,
 * and compares the bytes read back against lines() of the expected text, which always starts with
 * kDeclaration. init and cleanup give every test a fresh folder and fresh scripted dialogs, and
 * clear the global shell::GeracaoCancelada so a cancel set inside one test never reaches the next.
 * Failure cases replace the writer's disk calls with platform::setDiskCalls and restore the
 * defaults with an empty set right after the call. Every box the writer raises is recorded by
 * ScriptedDialogs, and entries() proves that nothing stray is left in the folder.
 */
#include "TestSupport.h"

#include "Ansi.h"
#include "Application.h"
#include "ClientDataSet.h"
#include "DataModule.h"
#include "DiskCalls.h"
#include "Errors.h"
#include "FieldFormatter.h"
#include "ScriptedDialogs.h"
#include "XmlWriter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QXmlStreamReader>
#include <cerrno>
#include <memory>
#include <unistd.h>

using platform::ClientDataSet;
using platform::FieldKind;

// The SICAP writer: the court's file byte for byte, its name rules, the cancel flag and
// the failures that must never leave a file that looks whole.
class TestXmlWriter : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Records every message box the writer raises, so tests can check the count, the text, the
    // caption, the icon and the buttons instead of showing a real dialog.
    std::unique_ptr<ScriptedDialogs> m_dialogs;

    // Ends with a separator because tests build file paths as pasta() plus a file name.
    QString pasta() const { return m_dir->path() + QLatin1Char('/'); }

    // Gives the marker "<missing>" when the file cannot be opened, so a comparison against the
    // expected bytes fails and shows that marker.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }

    // Takes hidden and system files too, so a temporary file left under a dot name would still
    // show up; folders are not listed.
    QStringList entries() const
    {
        return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // A layout dataset with text fields only, one record per row of values.
    static void fill(
        ClientDataSet& ds, const QStringList& names, const QList<QStringList>& rows, int size = 100)
    {
        // Every field gets the same size, and a value longer than its field is cut to that size,
        // as the Texto field of fieldKindsAndNulls shows.
        for (const QString& n : names)
            ds.addField(n, FieldKind::String, size);
        // The dataset is created only once all fields are declared; inactiveDatasetIsAFailure
        // shows that a dataset never created makes GravaXML fail.
        ds.createDataSet();
        for (const QStringList& row : rows) {
            ds.append();
            // Values go by position, so row[i] fills field i, and a row shorter than the names
            // leaves its last fields unset.
            for (int i = 0; i < row.size(); ++i)
                ds.field(i).setValue(row[i]);
            ds.post();
        }
    }

    // A layout dataset of `records` records: a number and a text of `length` letters.
    static void fillLong(ClientDataSet& ds, const QStringList& names, int records, int length, QChar letter)
    {
        // Each row is the record's index as text followed by the same text, so names must hold
        // exactly two field names.
        QList<QStringList> rows;
        const QString text(length, letter);
        for (int i = 0; i < records; ++i)
            rows << QStringList { QString::number(i), text };
        // Size 255 keeps texts of up to 255 letters whole; the tests pass 150, 200 and 250.
        fill(ds, names, rows, 255);
    }

    // Every line ends with CR LF, the last one too, so an expected file always ends with "\r\n".
    static QByteArray lines(const QList<QByteArray>& all)
    {
        QByteArray out;
        for (const QByteArray& l : all)
            out += l + "\r\n";
        return out;
    }

    // Holds the declaration without a line ending; lines() adds the CR LF, and
    // formattedValuesAreWrittenAsTheyStand adds it by hand.
    static const QByteArray kDeclaration;

private slots:
    // A new folder for each test, so entries() sees only the files this test made; the cancel flag
    // is global and some tests set it.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        shell::GeracaoCancelada = false;
    }
    // Clears the flag again, so a cancel set by a failing test cannot stop the writing in the next
    // one.
    void cleanup()
    {
        m_dialogs.reset();
        m_dir.reset();
        shell::GeracaoCancelada = false;
    }

    // The name argument loses ".xml" and becomes the record element, while the file on disk keeps
    // the full name.
    void writesTheCourtsExample()
    {
        ClientDataSet ds;
        fill(ds, { "CodUndGestora", "CodigoUA", "Bimestre", "Exercicio", "CodFuncao", "Nome" },
            { { "12345678000190", "1200", "1", "2014", "04", "ADMINISTRACAO" } });
        QString nome = QStringLiteral("Funcao.xml");
        QVERIFY(shell::GravaXML(pasta(), nome, ds));
        QCOMPARE(nome, QStringLiteral("Funcao"));
        QCOMPARE(read(pasta() + "Funcao.xml"),
            lines({ kDeclaration, "<Sicap>", "<Funcao>", "<CodUndGestora>12345678000190</CodUndGestora>",
                "<CodigoUA>1200</CodigoUA>", "<Bimestre>1</Bimestre>", "<Exercicio>2014</Exercicio>",
                "<CodFuncao>04</CodFuncao>", "<Nome>ADMINISTRACAO</Nome>", "</Funcao>", "</Sicap>" }));
        QCOMPARE(entries(), QStringList { "Funcao.xml" });
        QVERIFY(m_dialogs->shown.isEmpty());
        // The writer walks the dataset to its end and leaves the cursor there.
        QVERIFY(ds.eof());
    }

    // With no records, only the declaration and the root element are written.
    void emptyDatasetGivesThreeLines()
    {
        ClientDataSet ds;
        fill(ds, { "A", "B" }, {});
        QString nome = QStringLiteral("Orgao.xml");
        QVERIFY(shell::GravaXML(pasta(), nome, ds));
        QCOMPARE(read(pasta() + "Orgao.xml"), lines({ kDeclaration, "<Sicap>", "</Sicap>" }));
    }

    // Nulls give empty elements, dates "yyyy-mm-dd" without time, integers their digits,
    // blanks stay, and several records follow each other without anything between them.
    void fieldKindsAndNulls()
    {
        ClientDataSet ds;
        ds.addField("Numero", FieldKind::Integer);
        ds.addField("Data", FieldKind::Date);
        ds.addField("Momento", FieldKind::DateTime);
        ds.addField("Texto", FieldKind::String, 5);
        ds.createDataSet();
        ds.append();
        ds.field(0).setValue(-42);
        ds.field(1).setValue(QDate(2014, 3, 5));
        // A date-time field is written as its date only, so the 10:30 is dropped.
        ds.field(2).setValue(QDateTime(QDate(2014, 3, 5), QTime(10, 30)));
        ds.field(3).setValue(QStringLiteral("  A  xyz")); // cut to the field's 5 characters
        ds.post();
        // A second record is posted with no values: all of its fields are null and come out as
        // empty elements.
        ds.append();
        ds.post();
        QString nome = QStringLiteral("Registro.xml");
        QVERIFY(shell::GravaXML(pasta(), nome, ds));
        QCOMPARE(read(pasta() + "Registro.xml"),
            lines({ kDeclaration, "<Sicap>", "<Registro>", "<Numero>-42</Numero>", "<Data>2014-03-05</Data>",
                "<Momento>2014-03-05</Momento>", "<Texto>  A  </Texto>", "</Registro>", "<Registro>",
                "<Numero></Numero>", "<Data></Data>", "<Momento></Momento>", "<Texto></Texto>", "</Registro>",
                "</Sicap>" }));
    }

    // Only all-lower ".xml" or all-upper ".XML" is removed, and every occurrence of it:
    // "A.xmlB.XML" gives "AB", while "Orgao.Xml" is kept whole.
    void nameShortening_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("curto");
        QTest::newRow("lower") << "Orgao.xml"
                               << "Orgao";
        QTest::newRow("upper") << "Orgao.XML"
                               << "Orgao";
        QTest::newRow("mixed case stays") << "Orgao.Xml"
                                          << "Orgao.Xml";
        QTest::newRow("no extension") << "Orgao"
                                      << "Orgao";
        QTest::newRow("every occurrence") << "A.xmlB.XML"
                                          << "AB";
    }
    void nameShortening()
    {
        QFETCH(QString, nome);
        QFETCH(QString, curto);
        ClientDataSet ds;
        fill(ds, { "Codigo" }, { { "1" } });
        QString argumento = nome;
        QVERIFY(shell::GravaXML(pasta(), argumento, ds));
        QCOMPARE(argumento, curto);
        // The file keeps the name exactly as given; only the element uses the shortened one.
        QCOMPARE(entries(), QStringList { nome });
        // The record element carries the shortened name, so a mixed-case extension ends up inside
        // the tag.
        QCOMPARE(read(pasta() + nome),
            lines({ kDeclaration, "<Sicap>", "<" + curto.toLatin1() + ">", "<Codigo>1</Codigo>",
                "</" + curto.toLatin1() + ">", "</Sicap>" }));
    }

    // With the flag already set, GravaXML returns false before shortening the name, since nome
    // keeps ".xml" here, and leaves the older file as it was without a box.
    void cancelledOnEntryTouchesNothing()
    {
        QFile old(pasta() + "Orgao.xml");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older file");
        old.close();
        ClientDataSet ds;
        fill(ds, { "Codigo" }, { { "1" } });
        shell::GeracaoCancelada = true;
        QString nome = QStringLiteral("Orgao.xml");
        QVERIFY(!shell::GravaXML(pasta(), nome, ds));
        QCOMPARE(nome, QStringLiteral("Orgao.xml"));
        QCOMPARE(read(pasta() + "Orgao.xml"), QByteArray("older file"));
        QCOMPARE(entries(), QStringList { "Orgao.xml" });
        QVERIFY(m_dialogs->shown.isEmpty());
        QVERIFY(shell::GeracaoCancelada); // only read, never cleared
    }

    // The name is shortened before the writing fails, the folder is not created, and exactly one
    // box names the shortened file, with CR between its parts, the application's display name as
    // caption, no icon and only an OK button.
    void missingFolderShowsTheBox()
    {
        ClientDataSet ds;
        fill(ds, { "Codigo" }, { { "1" } });
        QString nome = QStringLiteral("Orgao.xml");
        QVERIFY(!shell::GravaXML(pasta() + "naoexiste/", nome, ds));
        QCOMPARE(nome, QStringLiteral("Orgao"));
        QVERIFY(!QFile::exists(pasta() + "naoexiste"));
        QVERIFY(entries().isEmpty());
        QCOMPARE(m_dialogs->shown.size(), 1);
        const platform::MessageRequest box = m_dialogs->shown.first();
        QVERIFY2(box.text.startsWith(
                     QString::fromUtf8("Ocorreu um erro ao gerar o arquivo XML para Orgao!\rErro: ")),
            qPrintable(box.text));
        QVERIFY(box.text.endsWith(QString::fromUtf8("\rArquivo será ignorado!")));
        QVERIFY(box.text.contains(QStringLiteral("naoexiste")));
        QCOMPARE(box.caption, QGuiApplication::applicationDisplayName());
        QCOMPARE(box.icon, platform::MsgIcon::None);
        QCOMPARE(box.buttons, int(platform::BtnOk));
    }

    // A cancel or a failure in the middle of the records leaves no file under the court's
    // name (not even an older one) and no temporary file.
    void interruptedWriteLeavesNoFile_data()
    {
        // false sets the cancel flag partway through; true throws from inside the record loop.
        QTest::addColumn<bool>("falha");
        QTest::newRow("cancel") << false;
        QTest::newRow("failure") << true;
    }
    void interruptedWriteLeavesNoFile()
    {
        QFETCH(bool, falha);
        QFile old(pasta() + "Empenho.xml");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older file");
        old.close();
        ClientDataSet ds;
        // More than one megabyte: the file is written in pieces, by the writer's thread.
        fillLong(ds, { "NumEmpenho", "Historico" }, 5000, 250, QLatin1Char('H'));
        // afterScroll runs as the writer moves through the records. At about 325 bytes per record,
        // some 1.4 MB lie before record 4500 of 5000, so the interruption comes after earlier
        // pieces have reached the disk.
        ds.afterScroll = [falha](ClientDataSet& d) {
            if (d.recNo() == 4500) {
                if (falha)
                    throw platform::AppError(QStringLiteral("Campo ilegível"));
                shell::GeracaoCancelada = true;
            }
        };
        QString nome = QStringLiteral("Empenho.xml");
        QVERIFY(!shell::GravaXML(pasta(), nome, ds));
        QCOMPARE(nome, QStringLiteral("Empenho"));
        // The older Empenho.xml is gone and no piece of the new file remains, in both cases.
        QCOMPARE(entries(), QStringList());
        if (falha) {
            QCOMPARE(m_dialogs->texts(),
                QStringList { QString::fromUtf8("Ocorreu um erro ao gerar o arquivo XML para Empenho!\rErro: "
                                                "Campo ilegível\rArquivo será ignorado!") });
        } else {
            QVERIFY(m_dialogs->shown.isEmpty());
        }
    }

    // The older file, 5000 bytes, is longer than the new three-line file, so an exact comparison
    // fails if any of its tail is kept.
    void aWholeFileReplacesAnOlderOne()
    {
        QFile old(pasta() + "Orgao.xml");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
        old.close();
        ClientDataSet ds;
        fill(ds, { "Codigo" }, {});
        QString nome = QStringLiteral("Orgao.xml");
        QVERIFY(shell::GravaXML(pasta(), nome, ds));
        QCOMPARE(read(pasta() + "Orgao.xml"), lines({ kDeclaration, "<Sicap>", "</Sicap>" }));
        QCOMPARE(entries(), QStringList { "Orgao.xml" });
    }

    // A text typed by a user that never passed the formatter cannot break the file.
    void unformattedValuesAreEscaped_data()
    {
        // valor is stored in the field, bytes is what the file must hold between the tags, and
        // lido is what an XML parser reads back.
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("lido");
        QTest::newRow("ampersand") << "Silva & Filhos" << QByteArray("Silva &amp; Filhos")
                                   << "Silva & Filhos";
        QTest::newRow("markup") << "<b>x</b>" << QByteArray("&lt;b&gt;x&lt;/b&gt;") << "<b>x</b>";
        // Quotes and apostrophes are not escaped inside element text, and Á is written as its
        // single code-page byte.
        QTest::newRow("quotes stay") << "D'Ávila \"A\"" << QByteArray("D'\xC1vila \"A\"")
                                     << QString::fromUtf8("D'Ávila \"A\"");
        // The literal is split so the escape \x1f cannot take the following 'b' as another hex
        // digit. 0x01, 0x0B, 0x0C and 0x1F are dropped while the tab stays.
        QTest::newRow("forbidden controls dropped") << QString::fromUtf8("a\x01\x0b\x0c\x1f"
                                                                         "b\tc")
                                                    << QByteArray("ab\tc") << "ab\tc";
        // Ç becomes byte 0xC7. € becomes byte 0x80, which a parser reading ISO-8859-1 gives back
        // as U+0080. → has no byte in the code page and becomes '?'.
        QTest::newRow("code page") << QString::fromUtf8("Ç€→") << QByteArray("\xC7\x80?")
                                   << QString::fromUtf8("Ç\u0080?");
    }
    void unformattedValuesAreEscaped()
    {
        QFETCH(QString, valor);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, lido);
        ClientDataSet ds;
        fill(ds, { "Texto" }, { { valor } });
        QString nome = QStringLiteral("Publicacao.xml");
        QVERIFY(shell::GravaXML(pasta(), nome, ds));
        const QByteArray file = read(pasta() + "Publicacao.xml");
        QCOMPARE(file,
            lines({ kDeclaration, "<Sicap>", "<Publicacao>", "<Texto>" + bytes + "</Texto>", "</Publicacao>",
                "</Sicap>" }));
        // The court's parser reads it back (as ISO-8859-1, as declared).
        QXmlStreamReader reader(file);
        QString texto;
        // Keeps the text of the last Texto element; the hasError check below proves the whole file
        // is well-formed XML.
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("Texto"))
                texto = reader.readElementText();
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(texto, lido);
    }

    // Escaping never changes a value that passed the formatter: its bytes are exactly
    // the code page's bytes of the formatted text. (Control characters other than tab,
    // CR and LF pass the formatter but no XML parser accepts them: they are dropped.)
    void formattedValuesAreWrittenAsTheyStand()
    {
        // Every code point from 0x20 to 0x21FF, 8672 characters in all, including markup
        // characters and many with no byte in the code page.
        QString todos;
        for (int c = 0x20; c < 0x2200; ++c)
            todos.append(QChar(c));
        // The expected bytes are toAnsi of each formatted value with nothing escaped, so the
        // writer must pass whatever the formatter leaves through unchanged.
        const QStringList valores {
            shell::FormataCampo("S", todos, int(todos.size())),
            shell::FormataCampo("S", QString::fromUtf8("Ação & Cia <Ltda> nº 1, \"São\" 'José'"), 100),
            shell::FormataCampo("I", "12.345.678/0001-90", 14),
            shell::FormataCampo("V", "-1234,567", 2),
            shell::FormataCampo("D", "31.12.2014", 10),
            shell::FormataCampo("S", "A\tB", 10),
        };
        ClientDataSet ds;
        // 20000 characters, so the 8672-character value is not cut by the field.
        ds.addField("Valor", FieldKind::String, 20000);
        ds.createDataSet();
        QByteArray esperado = kDeclaration + "\r\n<Sicap>\r\n";
        for (const QString& v : valores) {
            ds.append();
            ds.field(0).setValue(v);
            ds.post();
            esperado += "<Valores>\r\n<Valor>" + platform::toAnsi(v) + "</Valor>\r\n</Valores>\r\n";
        }
        esperado += "</Sicap>\r\n";
        QString nome = QStringLiteral("Valores.xml");
        QVERIFY(shell::GravaXML(pasta(), nome, ds));
        QCOMPARE(read(pasta() + "Valores.xml"), esperado);
    }

    // A device that fails: the writer's box naming the cause, the result False, and no
    // file under the court's name (not even an older one) nor anything else left behind.
    void failingDeviceIsAFailure_data()
    {
        // room caps the bytes the fake device keeps in the file, lies makes it report a full write
        // while keeping less, syncFails makes the flush to disk fail, and cause is the text the
        // box must contain.
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("lies");
        QTest::addColumn<bool>("syncFails");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<int>("records");
        const QString full = QString::fromUtf8("não há espaço suficiente no disco");
        // With no room at all, the very first write is refused with ENOSPC.
        QTest::newRow("full at once") << qint64(0) << false << false << full << 40;
        QTest::newRow("full in the last records") << qint64(2000) << false << false << full << 40;
        QTest::newRow("claims more than it keeps")
            << qint64(2000) << true << false << QString::fromUtf8("não foi gravado por inteiro") << 40;
        // A gigabyte of room never limits the writes, so only the sync fails.
        QTest::newRow("sync fails") << qint64(1 << 30) << false << true
                                    << QString::fromUtf8("erro de leitura ou gravação no dispositivo") << 40;
        // Long files are written by the writer's own thread, a megabyte at a time: the disk
        // fills after the second write, while the records still come.
        QTest::newRow("full in the middle of a long file")
            << qint64(1500000) << false << false << full << 20000;
    }
    void failingDeviceIsAFailure()
    {
        QFETCH(qint64, room);
        QFETCH(bool, lies);
        QFETCH(bool, syncFails);
        QFETCH(QString, cause);
        QFETCH(int, records);
        QFile old(pasta() + "Credor.xml");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older file");
        old.close();
        platform::DiskCalls calls;
        // Room is measured against the file offset, not per call. With room 2000, offset 1800 and
        // a 500-byte write, 200 bytes are written and 200 is returned, or 500 when lying; with
        // nothing left, errno is ENOSPC and the result is -1.
        calls.write = [room, lies](int fd, const char* data, unsigned long size) -> long {
            const qint64 left = std::max<qint64>(0, room - lseek(fd, 0, SEEK_CUR));
            const long taken = long(std::min<qint64>(left, qint64(size)));
            if (taken > 0 && ::write(fd, data, size_t(taken)) != taken)
                return -1;
            if (lies || taken > 0)
                return lies ? long(size) : taken;
            errno = ENOSPC;
            return -1;
        };
        if (syncFails) {
            calls.sync = [](int) {
                errno = EIO;
                return -1;
            };
        }
        // The fake calls are undone at the next step right after the call, before any check,
        // because a failing QVERIFY returns early and would leave them in place for later tests.
        platform::setDiskCalls(calls);
        ClientDataSet ds;
        QList<QStringList> rows;
        // Forty records keep the short "CREDOR i" names; larger counts use 150-letter names to
        // make the file long.
        const QString nomeLongo(150, QLatin1Char('N'));
        for (int i = 0; i < records; ++i)
            rows << QStringList { QString::number(i),
                records > 40 ? nomeLongo : QStringLiteral("CREDOR %1").arg(i) };
        fill(ds, { "CodCredor", "Nome" }, rows);
        QString nome = QStringLiteral("Credor.xml");
        const bool ok = shell::GravaXML(pasta(), nome, ds);
        platform::setDiskCalls({});
        QVERIFY(!ok);
        QCOMPARE(entries(), QStringList());
        QCOMPARE(m_dialogs->shown.size(), 1);
        const QString box = m_dialogs->shown.first().text;
        QVERIFY2(
            box.startsWith(QString::fromUtf8("Ocorreu um erro ao gerar o arquivo XML para Credor!\rErro: ")),
            qPrintable(box));
        QVERIFY2(box.contains(cause), qPrintable(box));
        QVERIFY(box.endsWith(QString::fromUtf8("\rArquivo será ignorado!")));
    }

    // A long file is written by the writer's own thread: a write the device refuses once, in
    // the middle, fails the file, and the records still coming never wait for a thread that
    // has stopped.
    void failureOfTheWritersThreadIsNeverLost()
    {
        // Only the second write fails, with EIO; every later write reaches the disk, so the writer
        // must remember the one failure.
        int writes = 0;
        platform::DiskCalls calls;
        calls.write = [&writes](int fd, const char* data, unsigned long size) -> long {
            if (++writes == 2) {
                errno = EIO;
                return -1;
            }
            return ::write(fd, data, size);
        };
        platform::setDiskCalls(calls);
        ClientDataSet ds;
        fillLong(ds, { "CodCredor", "Nome" }, 20000, 150, QLatin1Char('N'));
        QString nome = QStringLiteral("Credor.xml");
        const bool ok = shell::GravaXML(pasta(), nome, ds);
        platform::setDiskCalls({});
        QVERIFY(!ok);
        // Proves the failing call was actually reached.
        QVERIFY(writes >= 2);
        QCOMPARE(entries(), QStringList());
        QCOMPARE(m_dialogs->shown.size(), 1);
        QVERIFY2(m_dialogs->shown.first().text.contains(
                     QString::fromUtf8("erro de leitura ou gravação no dispositivo")),
            qPrintable(m_dialogs->shown.first().text));
    }

    // A real full disk: a file bigger than the free space, and a small file when no
    // space is left at all, are failures and leave no file under the court's name.
    void realFullDiskIsAFailure()
    {
        // A 64 KiB disk; the test is skipped when one cannot be mounted here.
        testsupport::SmallDisk disk(64 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.whyNot()));
        ClientDataSet grande;
        // 500 records of 200 letters come to well over 100 KB, more than the disk holds.
        fillLong(grande, { "NumEmpenho", "Historico" }, 500, 200, QLatin1Char('H'));
        QString nome = QStringLiteral("Empenho.xml");
        QVERIFY(!shell::GravaXML(disk.path(), nome, grande));
        QVERIFY(!QFile::exists(disk.path() + "Empenho.xml"));

        // The filler takes the space that is left, so even a one-record file cannot be written.
        QVERIFY(disk.fill());
        ClientDataSet pequeno;
        fill(pequeno, { "Codigo" }, { { "1" } });
        nome = QStringLiteral("Orgao.xml");
        QVERIFY(!shell::GravaXML(disk.path(), nome, pequeno));
        QVERIFY(!QFile::exists(disk.path() + "Orgao.xml"));
        QCOMPARE(m_dialogs->shown.size(), 2);
        for (const platform::MessageRequest& box : m_dialogs->shown)
            QVERIFY2(box.text.contains(QString::fromUtf8("não há espaço suficiente no disco")),
                qPrintable(box.text));
        // Only the filler remains, so neither attempt left its own file or a temporary one.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "filler" });
    }

    // createDataSet is never called, so the dataset is not active: one box and no file.
    void inactiveDatasetIsAFailure()
    {
        ClientDataSet ds;
        ds.addField("A", FieldKind::String, 10);
        QString nome = QStringLiteral("Orgao.xml");
        QVERIFY(!shell::GravaXML(pasta(), nome, ds));
        QCOMPARE(m_dialogs->shown.size(), 1);
        QVERIFY(entries().isEmpty());
    }
};

// Names ISO-8859-1 as the encoding, matching the single code-page bytes the writer emits.
const QByteArray TestXmlWriter::kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

COLVANE_TEST_MAIN(TestXmlWriter)
#include "tst_xmlwriter.moc"
