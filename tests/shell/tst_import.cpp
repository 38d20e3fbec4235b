#include "Application.h"
#include "DataModule.h"
#include "ExceptionHandler.h"
#include "Hooks.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "WaitWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWindow>

namespace
{

const char* kClient = "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL');"
                      "INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA) VALUES ('MUNICIPIO DE TESTE', 2014, 1);";

const QString kMissing = "Efetue a atualização dos Arquivos Auxiliares do TABDEF(VORMEL8)!";
const QString kGeneralFailure = "Erro ao Importar os Vinculos do RAR/IZ";

// A reference file: field names (all text of the given widths) and rows of attribute
// values; an empty value in a row leaves the attribute out (a null field).
struct Packet {
    QList<QPair<QString, int>> fields;
    QList<QStringList> rows;
    // Field types other than "string", by field name.
    QMap<QString, QString> types;
    // Text put before the root element (a document type declaration).
    QString prolog;
    // Fields declared required.
    QStringList required;
};

Packet grupos(bool withDesdobra = true)
{
    Packet p;
    p.fields = { { "GRUPO", 4 }, { "DESCRICAO", 255 }, { "TCE", 1 } };
    if (withDesdobra)
        p.fields << qMakePair(QString("DESDOBRA"), 1);
    p.rows = { { "0001", "Recursos Ordinários", "S", "S" }, { "0002", "Educação", "S", "N" } };
    return p;
}

Packet subgrupos(bool withTce = true)
{
    Packet p;
    p.fields = { { "GRUPO", 4 }, { "SUBGRUPO", 2 }, { "DESCRICAO", 255 } };
    if (withTce)
        p.fields << qMakePair(QString("TCE"), 1);
    p.fields << qMakePair(QString("DESDOBRA"), 1);
    p.rows = { { "0001", "00", "Geral", "S", "S" }, { "0002", "01", "FUNDEB & MDE", "S", "N" } };
    if (!withTce) {
        for (QStringList& r : p.rows)
            r.removeAt(3);
    }
    return p;
}

Packet desdobros(bool withTce = true)
{
    Packet p;
    p.fields = { { "GRUPO", 4 }, { "SUBGRUPO", 2 }, { "DESDOBRO", 3 }, { "DESCRICAO", 150 } };
    if (withTce)
        p.fields << qMakePair(QString("TCE"), 1);
    p.rows
        = { { "0001", "00", "000", "Recursos Ordinários", "S" }, { "0002", "01", "060", "FUNDEB 60%", "S" } };
    return p;
}

// The data-packet XML form that the suite's table-definition package ships.
void writePacket(const QString& path, const Packet& p)
{
    QString xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n" + p.prolog
        + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const auto& f : p.fields)
        xml += QString("<FIELD attrname=\"%1\" fieldtype=\"%2\" WIDTH=\"%3\"%4/>")
                   .arg(f.first, p.types.value(f.first, "string"))
                   .arg(f.second)
                   .arg(p.required.contains(f.first) ? " required=\"true\"" : "");
    xml += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const QStringList& row : p.rows) {
        xml += "<ROW";
        for (int i = 0; i < p.fields.size() && i < row.size(); ++i) {
            if (!row[i].isEmpty())
                xml += QString(" %1=\"%2\"")
                           .arg(p.fields[i].first, row[i].startsWith('&') ? row[i] : row[i].toHtmlEscaped());
        }
        xml += "/>";
    }
    xml += "</ROWDATA></DATAPACKET>\r\n";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml.toLatin1());
}

// Rows of a statement as "a|b|c", nulls as "<null>", CHAR padding cut.
QStringList rows(const QString& sql)
{
    QSqlQuery q = shell::DM->Conexao.query(sql);
    QStringList out;
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i)
            cols << (q.isNull(i) ? QString("<null>") : q.value(i).toString().trimmed());
        out << cols.join('|');
    }
    return out;
}

QStringList allLinkRows()
{
    return rows("SELECT GRUPO, DESCRICAO, TCE, DESDOBRA FROM RARIZ_GRUPO ORDER BY GRUPO")
        + rows(
            "SELECT GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA FROM RARIZ_SUBGRUPO ORDER BY GRUPO, SUBGRUPO")
        + rows("SELECT GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE, ANO, VINCULO_TCE, FINALIDADE, TIPO "
               "FROM RARIZ_VINCULO ORDER BY ANO, GRUPO, SUBGRUPO, DESDOBRO");
}

// Reopens the year's database: whatever was not committed is gone.
void reconnect()
{
    shell::DM->Conexao.close();
    shell::DM->Conexao.open();
}

const QStringList kImported2014 = {
    "0001|Recursos Ordinários|S|S",
    "0002|Educação|S|N",
    "0001|00|Geral|S|S",
    "0002|01|FUNDEB & MDE|S|N",
    "0001|00|000|Recursos Ordinários|S|2014|000100000|<null>|<null>",
    "0002|01|060|FUNDEB 60%|S|2014|000201060|<null>|<null>",
};

// What the import looked like when a box came up: the transaction and the wait window.
class WatchingDialogs : public ScriptedDialogs
{
public:
    int message(const platform::MessageRequest& request) override
    {
        inTransaction << shell::DM->Conexao.inTransaction();
        waitCaption << (shell::frmAguardeVista ? shell::frmAguardeVista->lblCaption->text()
                                               : QString("<none>"));
        return ScriptedDialogs::message(request);
    }
    QList<bool> inTransaction;
    QStringList waitCaption;
};

} // namespace

// The start-up import of the court's reference files into the link tables.
class TstImport : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<testsupport::DataModuleScope> m_dm;
    // Seen at every row appended to the link tables.
    QStringList m_waitCaptions;
    QList<bool> m_inTransaction;

    QString tabdef() const { return m_suite->tree().tabdefDir(); }
    void writeAll(const Packet& g, const Packet& s, const Packet& d)
    {
        writePacket(tabdef() + "RARIZ_GRUPO.XML", g);
        writePacket(tabdef() + "RARIZ_SUBGRUPO.XML", s);
        writePacket(tabdef() + "RARIZ_DESDOBRO.XML", d);
    }
    void assertSettled()
    {
        QVERIFY(!shell::DM->Conexao.inTransaction());
        QVERIFY(!shell::TransacaoEntidade.active());
        QVERIFY(!shell::frmAguardeVista);
        QVERIFY(!shell::DM->CdsGeral.active());
        QVERIFY(!shell::DM->CdsXml.active());
    }

private slots:
    void init()
    {
        m_suite = std::make_unique<testsupport::TempSuite>(2014);
        QVERIFY2(m_suite->isValid(), qPrintable(m_suite->error()));
        m_suite->sql(kClient);
        m_dm = std::make_unique<testsupport::DataModuleScope>();
        m_waitCaptions.clear();
        m_inTransaction.clear();
        shell::DM->CdsGeral.beforeInsert = [this](platform::ClientDataSet&) {
            // The wait window is on the screen, painted, before the first row.
            const bool exposed = shell::frmAguardeVista && shell::frmAguardeVista->windowHandle()
                && shell::frmAguardeVista->windowHandle()->isExposed();
            m_waitCaptions << (exposed ? shell::frmAguardeVista->lblCaption->text() : QString("<none>"));
            m_inTransaction << shell::DM->Conexao.inTransaction();
        };
    }
    void cleanup()
    {
        m_dm.reset();
        m_suite.reset();
    }

    void firstStartImportsAllThreeFilesAndCommits()
    {
        writeAll(grupos(), subgrupos(), desdobros());
        WatchingDialogs boxes;
        shell::DM->Conexao.open();
        shell::ImportaTabelasReferencia(nullptr);
        QCOMPARE(boxes.texts(), QStringList());
        assertSettled();
        // Six rows appended, each behind the wait window and inside the one transaction.
        QCOMPARE(m_waitCaptions, QStringList(6, "Importando Vínculo do RAR/IZ"));
        QCOMPARE(m_inTransaction, QList<bool>(6, true));
        reconnect();
        QCOMPARE(allLinkRows(), kImported2014);
    }

    // The main window's first showing runs the import when the year has no links.
    void firstShowingOfTheYearImports()
    {
        writeAll(grupos(), subgrupos(), desdobros());
        WatchingDialogs boxes;
        shell::TFrmPrincipalColvane window({ "Colvane" });
        window.FormShow();
        QCOMPARE(boxes.texts(), QStringList());
        assertSettled();
        reconnect();
        QCOMPARE(allLinkRows(), kImported2014);
    }

    // Links of the year exist: the files are not read, no wait window, nothing added.
    void existingYearImportsNothing()
    {
        m_suite->sql(
            "INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0009', 'G', 'S', 'S');"
            "INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) "
            "VALUES ('0009', '09', 'S', 'S', 'S');"
            "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE, ANO) "
            "VALUES ('0009', '09', '009', 'V', 'S', 2014);");
        writeAll(grupos(), subgrupos(), desdobros());
        WatchingDialogs boxes;
        shell::TFrmPrincipalColvane window({ "Colvane" });
        window.FormShow();
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(m_waitCaptions.isEmpty());
        reconnect();
        QCOMPARE(allLinkRows(),
            QStringList({ "0009|G|S|S", "0009|09|S|S|S", "0009|09|009|V|S|2014|000909009|<null>|<null>" }));
    }

    // A new year: groups and subgroups already present are refused by the database and
    // skipped in silence, new ones are added, and every link comes in again with the year.
    void secondYearSkipsExistingGroupsAndAddsLinks()
    {
        m_suite->sql("UPDATE CADCLI SET MEXER = 2015;");
        m_suite->sql(
            "INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0001', 'Ordinarios 2014', "
            "'S', 'S');"
            "INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0001', '00', "
            "'Geral', 'S', 'S');"
            "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE, ANO, FINALIDADE, TIPO) "
            "VALUES ('0001', '00', '000', 'Recursos Ordinários', 'S', 2014, 'Livre', '03 - Municipal');");
        writeAll(grupos(), subgrupos(), desdobros());
        WatchingDialogs boxes;
        shell::DM->Conexao.open();
        shell::ImportaTabelasReferencia(nullptr);
        QCOMPARE(boxes.texts(), QStringList());
        assertSettled();
        reconnect();
        QCOMPARE(allLinkRows(),
            QStringList({
                "0001|Ordinarios 2014|S|S",
                "0002|Educação|S|N",
                "0001|00|Geral|S|S",
                "0002|01|FUNDEB & MDE|S|N",
                "0001|00|000|Recursos Ordinários|S|2014|000100000|Livre|03 - Municipal",
                "0001|00|000|Recursos Ordinários|S|2015|000100000|<null>|<null>",
                "0002|01|060|FUNDEB 60%|S|2015|000201060|<null>|<null>",
            }));
    }

    void missingFileStopsBeforeAnyTransaction_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("groups") << "RARIZ_GRUPO.XML";
        QTest::newRow("subgroups") << "RARIZ_SUBGRUPO.XML";
        QTest::newRow("links") << "RARIZ_DESDOBRO.XML";
    }
    void missingFileStopsBeforeAnyTransaction()
    {
        QFETCH(QString, file);
        writeAll(grupos(), subgrupos(), desdobros());
        QVERIFY(QFile::remove(tabdef() + file));
        WatchingDialogs boxes;
        shell::DM->Conexao.open();
        shell::ImportaTabelasReferencia(nullptr);
        QCOMPARE(boxes.texts(), QStringList { kMissing });
        QCOMPARE(boxes.shown[0].caption, QString("Erro"));
        QCOMPARE(boxes.shown[0].icon, platform::MsgIcon::Error);
        QCOMPARE(boxes.inTransaction, QList<bool> { false });
        QCOMPARE(boxes.waitCaption, QStringList { "<none>" });
        QVERIFY(m_waitCaptions.isEmpty());
        assertSettled();
        reconnect();
        QCOMPARE(allLinkRows(), QStringList());
    }

    // The connection lost in the middle of the links (the server stopped, the network
    // dropped): told as a lost connection by the application's handler, which opens the
    // database again, never as a refused row; nothing of the import stays.
    void lostConnectionIsToldAsSuchAndImportsNothing()
    {
        shell::InstalaTrataExcecao();
        writeAll(grupos(true), subgrupos(true), desdobros(true));
        WatchingDialogs boxes;
        shell::DM->Conexao.open();
        const auto before = shell::DM->CdsGeral.beforeInsert;
        shell::DM->CdsGeral.beforeInsert = [&](platform::ClientDataSet& ds) {
            before(ds);
            if (m_waitCaptions.size() == 5) // the first link
                testsupport::killAttachment(shell::DM->Conexao);
        };
        shell::ImportaTabelasReferencia(nullptr);
        QCOMPARE(boxes.texts().size(), 1);
        const QString lost = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
        QVERIFY2(boxes.texts().first().startsWith(lost)
                && shell::upperAZ(boxes.texts().first()).contains(QLatin1String("CONNECTION SHUTDOWN")),
            qPrintable(boxes.texts().first()));
        QVERIFY(shell::DM->Conexao.isOpen()); // opened again by the handler
        assertSettled();
        QCOMPARE(allLinkRows(), QStringList());
    }

    // A row that cannot be copied ends its pass: its box comes up while the transaction is
    // still open, then everything of the import is rolled back, earlier passes included.
    void failingRowRollsEverythingBack_data()
    {
        QTest::addColumn<int>("broken");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("appended");
        QTest::newRow("group") << 0 << "Erro ao importar o Grupo 0001-Recursos Ordinários" << 1;
        QTest::newRow("subgroup") << 1 << "Erro ao importar o Subgrupo 0001.00-Geral" << 3;
        QTest::newRow("link") << 2 << "Erro ao importar o Desdobro 0001.00.000-Recursos Ordinários" << 5;
        // The second link has no breakdown code: the first link goes back out with everything.
        QTest::newRow("link without code") << 3 << "Erro ao importar o Desdobro 0002.01.-FUNDEB 60%" << 6;
    }
    void failingRowRollsEverythingBack()
    {
        QFETCH(int, broken);
        QFETCH(QString, message);
        QFETCH(int, appended);
        Packet links = desdobros(broken != 2);
        if (broken == 3)
            links.rows[1][2].clear();
        writeAll(grupos(broken != 0), subgrupos(broken != 1), links);
        WatchingDialogs boxes;
        shell::DM->Conexao.open();
        shell::ImportaTabelasReferencia(nullptr);
        QCOMPARE(boxes.texts(), QStringList { message });
        QCOMPARE(boxes.shown[0].caption, QString("Erro"));
        QCOMPARE(boxes.shown[0].icon, platform::MsgIcon::Error);
        QCOMPARE(boxes.inTransaction, QList<bool> { true });
        QCOMPARE(boxes.waitCaption, QStringList { "Importando Vínculo do RAR/IZ" });
        // The failing pass stops at its failing row; no later pass runs.
        QCOMPARE(m_waitCaptions.size(), appended);
        assertSettled();
        reconnect();
        QCOMPARE(allLinkRows(), QStringList());
    }

    // A link the database refuses (its subgroup is in no file; the same link twice) is
    // not dropped in silence: its row's box, everything rolled back, and the next start,
    // finding no link of the year, imports again.
    void refusedLinkRollsBackAndTheNextStartImportsAgain_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown subgroup") << QStringList { "0003", "01", "001", "Sem subgrupo", "S" }
                                          << "Erro ao importar o Desdobro 0003.01.001-Sem subgrupo";
        QTest::newRow("the same link twice") << QStringList { "0001", "00", "000", "Repetido", "S" }
                                             << "Erro ao importar o Desdobro 0001.00.000-Repetido";
    }
    void refusedLinkRollsBackAndTheNextStartImportsAgain()
    {
        QFETCH(QStringList, extra);
        QFETCH(QString, message);
        Packet links = desdobros();
        links.rows.insert(1, extra);
        writeAll(grupos(), subgrupos(), links);
        WatchingDialogs boxes;
        {
            shell::TFrmPrincipalColvane window({ "Colvane" });
            window.FormShow();
        }
        QCOMPARE(boxes.texts(), QStringList { message });
        QCOMPARE(boxes.shown[0].caption, QString("Erro"));
        QCOMPARE(boxes.shown[0].icon, platform::MsgIcon::Error);
        QCOMPARE(boxes.inTransaction, QList<bool> { true });
        assertSettled();
        reconnect();
        QCOMPARE(allLinkRows(), QStringList());

        writeAll(grupos(), subgrupos(), desdobros());
        shell::DM->Conexao.close();
        boxes.clear();
        {
            shell::TFrmPrincipalColvane window({ "Colvane" });
            window.FormShow();
        }
        QCOMPARE(boxes.texts(), QStringList());
        reconnect();
        QCOMPARE(allLinkRows(), kImported2014);
    }

    // A file that cannot be read: rollback first, then the general message.
    void unreadableFileRollsBackWithTheGeneralMessage()
    {
        writeAll(grupos(), subgrupos(), desdobros());
        QFile f(tabdef() + "RARIZ_SUBGRUPO.XML");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
        f.close();
        WatchingDialogs boxes;
        shell::DM->Conexao.open();
        shell::ImportaTabelasReferencia(nullptr);
        QCOMPARE(boxes.texts(), QStringList { kGeneralFailure });
        QCOMPARE(boxes.shown[0].caption, QString("Erro"));
        QCOMPARE(boxes.shown[0].icon, platform::MsgIcon::Error);
        QCOMPARE(boxes.inTransaction, QList<bool> { false });
        QCOMPARE(m_waitCaptions.size(), 2);
        assertSettled();
        reconnect();
        QCOMPARE(allLinkRows(), QStringList());
    }

    // A reference file that cannot be opened is named with the cause: a folder under its
    // name, or a file removed after the import found it (the table definitions updated at
    // that moment). Rollback first, then the box; nothing kept.
    void fileThatCannotBeOpenedIsNamedWithItsCause_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<int>("appended");
        QTest::newRow("folder named as the groups")
            << "RARIZ_GRUPO.XML" << true << "existe uma pasta com este nome" << 0;
        QTest::newRow("folder named as the links")
            << "RARIZ_DESDOBRO.XML" << true << "existe uma pasta com este nome" << 4;
        QTest::newRow("subgroups removed during the groups")
            << "RARIZ_SUBGRUPO.XML" << false << "o arquivo não existe" << 2;
    }
    void fileThatCannotBeOpenedIsNamedWithItsCause()
    {
        QFETCH(QString, file);
        QFETCH(bool, folder);
        QFETCH(QString, cause);
        QFETCH(int, appended);
        writeAll(grupos(), subgrupos(), desdobros());
        const QString path = tabdef() + file;
        if (folder) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        } else {
            const auto before = shell::DM->CdsGeral.beforeInsert;
            shell::DM->CdsGeral.beforeInsert = [this, before, path](platform::ClientDataSet& ds) {
                before(ds);
                if (m_waitCaptions.size() == 1) // the first group
                    QFile::remove(path);
            };
        }
        WatchingDialogs boxes;
        shell::DM->Conexao.open();
        shell::ImportaTabelasReferencia(nullptr);
        QCOMPARE(boxes.texts(),
            QStringList { kGeneralFailure + "\rNão foi possível abrir o arquivo \""
                + QDir::toNativeSeparators(path) + "\": " + cause });
        QCOMPARE(boxes.shown[0].caption, QString("Erro"));
        QCOMPARE(boxes.shown[0].icon, platform::MsgIcon::Error);
        QCOMPARE(boxes.inTransaction, QList<bool> { false });
        QCOMPARE(m_waitCaptions.size(), appended);
        assertSettled();
        reconnect();
        QCOMPARE(allLinkRows(), QStringList());
    }

    // Files the import does not take: refused whole before their first row, the import's
    // box naming the file and the field, and nothing of any pass kept. A code is never read
    // as a number nor cut ("0010" stays "0010" or is not imported at all).
    void refusedFileImportsNothing_data()
    {
        QTest::addColumn<int>("file");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("appended");
        QTest::newRow("group code as integer") << 0 << "GRUPO"
                                               << "do tipo \"i4\"" << 0;
        QTest::newRow("subgroup code wider than its column") << 1 << "SUBGRUPO"
                                                             << "com 3 caracteres" << 2;
        QTest::newRow("link description wider than its column") << 2 << "DESCRICAO"
                                                                << "com 255 caracteres" << 4;
        QTest::newRow("link code longer than declared")
            << 3 << "DESDOBRO"
            << "no registro 2 (linha 2) um valor de 4 caracteres, mais longo que os 3 caracteres da "
               "coluna: \"0600\"."
            << 4;
        // A damaged file: the box names the value's row and length and quotes its start
        // alone, on the message's own line.
        QTest::newRow("group description of a megabyte")
            << 4 << "DESCRICAO"
            << "no registro 2 (linha 2) um valor de 1048585 caracteres, mais longo que os 255 caracteres "
               "da coluna: \"Educação "
                + QString(51, 'x') + "…\"."
            << 0;
        QTest::newRow("subgroup description with line breaks")
            << 5 << "DESCRICAO"
            << "no registro 1 (linha 2) um valor de 309 caracteres, mais longo que os 255 caracteres da "
               "coluna: \" FUNDEB  "
                + QString(51, 'y') + "…\"."
            << 2;
    }
    void refusedFileImportsNothing()
    {
        QFETCH(int, file);
        QFETCH(QString, field);
        QFETCH(QString, detail);
        QFETCH(int, appended);
        Packet g = grupos(), s = subgrupos(), d = desdobros();
        QString name;
        if (file == 0) {
            g.types["GRUPO"] = "i4";
            g.rows = { { "10", "Recursos Ordinários", "S", "S" }, { "20", "Educação", "S", "N" } };
            name = "RARIZ_GRUPO.XML";
        } else if (file == 1) {
            s.fields[1].second = 3;
            name = "RARIZ_SUBGRUPO.XML";
        } else if (file == 2) {
            d.fields[3].second = 255;
            name = "RARIZ_DESDOBRO.XML";
        } else if (file == 3) {
            d.rows[1][2] = "0600";
            name = "RARIZ_DESDOBRO.XML";
        } else if (file == 4) {
            g.rows[1][1] = "Educação " + QString(1 << 20, 'x');
            name = "RARIZ_GRUPO.XML";
        } else {
            // Written as character references, the line breaks stay in the value.
            s.rows[0][2] = "&#10;FUNDEB&#13;&#10;" + QString(300, 'y');
            name = "RARIZ_SUBGRUPO.XML";
        }
        writeAll(g, s, d);
        WatchingDialogs boxes;
        shell::DM->Conexao.open();
        shell::ImportaTabelasReferencia(nullptr);
        QCOMPARE(boxes.texts().size(), 1);
        const QString text = boxes.texts().at(0);
        const QString shown = text.left(512);
        QVERIFY2(text.startsWith(kGeneralFailure + "\r" + "O campo " + field + " do arquivo \""),
            qPrintable(shown));
        QVERIFY2(text.contains(name + "\""), qPrintable(shown));
        QVERIFY2(text.contains(detail), qPrintable(shown));
        // One line break, after the import's own sentence; a box of a few lines.
        QCOMPARE(text.count('\r') + text.count('\n'), 1);
        QVERIFY2(text.size() < 512, qPrintable(shown));
        QCOMPARE(boxes.shown[0].caption, QString("Erro"));
        QCOMPARE(boxes.shown[0].icon, platform::MsgIcon::Error);
        QCOMPARE(m_waitCaptions.size(), appended);
        assertSettled();
        reconnect();
        QCOMPARE(allLinkRows(), QStringList());
    }

    // Files that are no data packet of the platform: a document type with an entity that
    // would expand a small file without limit, a row without a field the file itself
    // requires. The import's general box, nothing kept.
    void unreadablePacketsImportNothing_data()
    {
        QTest::addColumn<int>("file");
        QTest::addColumn<int>("damage");
        QTest::addColumn<int>("appended");
        QTest::newRow("entity in the groups") << 0 << 0 << 0;
        QTest::newRow("entity in the links") << 2 << 0 << 4;
        QTest::newRow("required field missing in the subgroups") << 1 << 1 << 2;
    }
    void unreadablePacketsImportNothing()
    {
        QFETCH(int, file);
        QFETCH(int, damage);
        QFETCH(int, appended);
        Packet packets[] = { grupos(), subgrupos(), desdobros() };
        Packet& p = packets[file];
        if (damage == 0) {
            p.prolog = "<!DOCTYPE DATAPACKET [<!ENTITY d \"" + QString(4000, 'x') + "\">]>";
            p.rows[0][1] = QString("&d;").repeated(200);
        } else {
            p.required = { "DESCRICAO" };
            p.rows[1][2].clear();
        }
        writeAll(packets[0], packets[1], packets[2]);
        WatchingDialogs boxes;
        shell::DM->Conexao.open();
        shell::ImportaTabelasReferencia(nullptr);
        QCOMPARE(boxes.texts(), QStringList { kGeneralFailure });
        QCOMPARE(boxes.inTransaction, QList<bool> { false });
        QCOMPARE(m_waitCaptions.size(), appended);
        assertSettled();
        reconnect();
        QCOMPARE(allLinkRows(), QStringList());
    }

    // A database that only allows reading is told as such, not blamed on a row.
    void readOnlyDatabaseIsToldAsSuch()
    {
        writeAll(grupos(), subgrupos(), desdobros());
        QProcess gfix;
        gfix.start("gfix", { "-mode", "read_only", "-user", "SYSDBA", m_suite->tree().yearDatabase() });
        QVERIFY(gfix.waitForFinished(30000));
        if (gfix.exitStatus() != QProcess::NormalExit || gfix.exitCode() != 0)
            QSKIP(qPrintable("gfix could not mark the database read-only: " + gfix.readAllStandardError()));
        WatchingDialogs boxes;
        shell::DM->Conexao.open();
        shell::ImportaTabelasReferencia(nullptr);
        QCOMPARE(boxes.texts(),
            QStringList { kGeneralFailure
                + "\rO banco de dados do exercício só permite leitura: nenhum vínculo foi importado." });
        assertSettled();
        reconnect();
        QCOMPARE(allLinkRows(), QStringList());
    }

    // Files without records: nothing appended, the empty transaction commits, and the next
    // start, finding no link of the year, imports again.
    void emptyFilesCommitNothingAndTheNextStartImportsAgain()
    {
        Packet g = grupos(), s = subgrupos(), d = desdobros();
        g.rows.clear();
        s.rows.clear();
        d.rows.clear();
        writeAll(g, s, d);
        WatchingDialogs boxes;
        {
            shell::TFrmPrincipalColvane window({ "Colvane" });
            window.FormShow();
        }
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(m_waitCaptions.isEmpty());
        assertSettled();
        reconnect();
        QCOMPARE(allLinkRows(), QStringList());

        writeAll(grupos(), subgrupos(), desdobros());
        shell::DM->Conexao.close();
        {
            shell::TFrmPrincipalColvane window({ "Colvane" });
            window.FormShow();
        }
        QCOMPARE(boxes.texts(), QStringList());
        assertSettled();
        reconnect();
        QCOMPARE(allLinkRows(), kImported2014);
    }
};

COLVANE_TEST_MAIN(TstImport)
#include "tst_import.moc"
