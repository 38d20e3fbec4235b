/*
 * Runs the demo command into temporary folders and checks what it builds: the files, the settings,
 * the database contents and a first start of the main window. initTestCase builds one shared demo,
 * points the program folder at its bin/ and opens the data module's year connection. Most slots
 * then query that shared connection through value() or shell::DM. run() finds and starts the
 * command and returns its merged output as a failure message. The folder-refusal, rebuild and
 * start tests each build their own demo in a separate temporary folder.
 */
#include "Application.h"
#include "DataModule.h"
#include "Errors.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QXmlStreamReader>

// The demo command builds an installation on which the program starts: the suite settings
// reach the year database with its client and year, the link tables wait for the first
// start's import, and the data passes the generator's ledger cross-checks.
class TstDemo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void treeHasEveryFile_data();
    void treeHasEveryFile();
    void settingsPointAtTheDemo();
    void yearDatabaseOpensThroughTheSettings();
    void eventsDatabaseOpensThroughTheSettings();
    void referenceFilesAreDataPackets_data();
    void referenceFilesAreDataPackets();
    void ledgerAgreesWithTheModule_data();
    void ledgerAgreesWithTheModule();
    void everyPaidOrderIsSplit();
    void taxNumbersHaveValidCheckDigits();
    void refusesAFolderThatIsNoDemo();
    void rebuildsAnEarlierDemo();
    // QtTest runs private slots in declaration order, and this slot releases the shared data
    // module that the slots above query, so it must stay last.
    void programStartsOnTheDemo();

private:
    // Starts the demo command on a folder and waits for it. It stores the exit code in *exitCode,
    // or -1 when the process did not exit normally. It returns the program path, the process error
    // text and the merged output, for use as a failure message.
    QString run(const QString& folder, int* exitCode);
    // Returns the first column of the first row of a query on the year connection, or an empty
    // string when there is no row.
    QString value(const QString& sql);
    // Owns the folder the shared demo is built in; the folder is removed when the test object
    // goes.
    QTemporaryDir m_dir;
    // Path of the shared demo: a "demo" subfolder of m_dir that does not exist yet, so the command
    // starts from nothing.
    QString m_demo;
    // Data module opened on the shared demo by initTestCase and reset early by
    // programStartsOnTheDemo.
    std::unique_ptr<testsupport::DataModuleScope> m_dm;
};

namespace
{
// Accepts a 14-digit number whose last two digits match the check digits computed from the digits
// before them. Non-digits are stripped first, so punctuated and bare forms are treated alike, and
// an empty or null value fails the length test.
bool validCnpj(const QString& text)
{
    const QString d = QString(text).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (d.size() != 14)
        return false;
    // Computes the check digit over the first n digits. digit(12) weights digits 0..11 with table
    // entries 1..12 (5,4,3,2,9,8,7,6,5,4,3,2). digit(13) weights digits 0..12 with entries 0..12,
    // so the second check also covers the first check digit.
    auto digit = [&](int n) {
        static const int weights[] = { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += d[i].digitValue() * weights[13 - n + i];
        // Remainders 0 and 1 give digit 0; any other remainder gives 11 minus it. For twelve ones
        // the sum is 58 and 58 % 11 is 3, so the first check digit must be 8.
        const int r = sum % 11;
        return r < 2 ? 0 : 11 - r;
    };
    return digit(12) == d[12].digitValue() && digit(13) == d[13].digitValue();
}

// Same scheme for an 11-digit number: non-digits are stripped, anything not 11 digits long fails,
// and digits 9 and 10 must match the computed check digits.
bool validCpf(const QString& text)
{
    const QString d = QString(text).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (d.size() != 11)
        return false;
    auto digit = [&](int n) {
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += d[i].digitValue() * (n + 1 - i);
        // Multiplying by 10 before taking the remainder yields the digit directly, with remainder
        // 10 mapped to 0. For nine ones the sum is 54 and 540 % 11 is 1, so the first check digit
        // must be 1.
        const int r = sum * 10 % 11;
        return r == 10 ? 0 : r;
    };
    return digit(9) == d[9].digitValue() && digit(10) == d[10].digitValue();
}
} // namespace

// The demo command beside the program, in the build's bin/ folder (COLVANE_DEMO_PROGRAM overrides).
QString TstDemo::run(const QString& folder, int* exitCode)
{
    QString program = qEnvironmentVariable("COLVANE_DEMO_PROGRAM");
    if (program.isEmpty())
        program = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/colvane-demo");
    QProcess p;
    // Merged channels let readAll() return stdout and stderr together in the failure text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, { folder });
    // Waits at most 120 seconds. The wait's own result is not checked; the exit status read next
    // decides.
    p.waitForFinished(120000);
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return program + QStringLiteral(": ") + p.errorString() + QLatin1Char('\n')
        + QString::fromLocal8Bit(p.readAll());
}

QString TstDemo::value(const QString& sql)
{
    QSqlQuery q = shell::DM->Conexao.query(sql);
    return q.next() ? q.value(0).toString() : QString();
}

void TstDemo::initTestCase()
{
    m_demo = m_dir.filePath(QStringLiteral("demo"));
    int code = 0;
    // The build must succeed before anything else, because every other slot reads the files or
    // databases it produces.
    const QString output = run(m_demo, &code);
    QVERIFY2(code == 0, qPrintable(output));
    // Set before the data module scope is made and the connection opened, so both use the demo's
    // bin/ folder and its KOVA.INI.
    shell::setProgramFolder(m_demo + QStringLiteral("/bin/"));
    m_dm = std::make_unique<testsupport::DataModuleScope>();
    try {
        // Only the year connection is opened here; the events connection is opened and closed by
        // its own test.
        shell::DM->Conexao.open();
    } catch (const platform::AppError& e) {
        // A failed initTestCase makes QtTest skip the test functions.
        QFAIL(qPrintable(e.message()));
    }
}

void TstDemo::cleanupTestCase()
{
    // Released before the program folder is cleared, the reverse of the setup order.
    m_dm.reset();
    shell::setProgramFolder(QString());
}

void TstDemo::treeHasEveryFile_data()
{
    QTest::addColumn<QString>("path");
    // Each path is relative to the demo root and also names its data row.
    for (const char* path : { "bin/Colvane", "bin/KOVA.INI", "KOVA_8/ARQ2024/KOVA2024.FDB",
             "KOVA_8/ARQ2024/LDOMETAS.XML", "KOVA_8/TABDEF/TCE_PCASP.FDB", "KOVA_8/TABDEF/RARIZ_GRUPO.XML",
             "KOVA_8/TABDEF/RARIZ_SUBGRUPO.XML", "KOVA_8/TABDEF/RARIZ_DESDOBRO.XML" })
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TstDemo::treeHasEveryFile()
{
    QFETCH(QString, path);
    const QFileInfo info(m_demo + QLatin1Char('/') + path);
    // The file path is the failure message, so a missing or empty file is named in the log.
    QVERIFY2(info.isFile() && info.size() > 0, qPrintable(info.filePath()));
    // Only the program itself must also carry the executable bit.
    if (path == QLatin1String("bin/Colvane"))
        QVERIFY(info.isExecutable());
}

void TstDemo::settingsPointAtTheDemo()
{
    QFile file(m_demo + QStringLiteral("/bin/KOVA.INI"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Absolute path of the demo, in local 8-bit encoding, with a trailing "/KOVA_8/". It fills
    // both the database path and the server folder.
    const QByteArray base = QFileInfo(m_demo).absoluteFilePath().toLocal8Bit() + "/KOVA_8/";
    const QByteArray expected = "[KOVA]\r\nAno=2024\r\nCaminho_Base_Dados=" + base
        + "\r\nDLL=libfbclient.so.2\r\nDiretorio_Servidor=" + base
        + "\r\nSO_Servidor=LINUX\r\nServidor=\r\nTERMINAL_SERVICES=N\r\n";
    // Compares byte for byte, so CRLF line endings, key order and the empty Servidor value all
    // count.
    QCOMPARE(file.readAll(), expected);
}

void TstDemo::yearDatabaseOpensThroughTheSettings()
{
    // Goes through shell::DM, so the values prove that the connection opened from the settings
    // reaches the demo's year database.
    QSqlQuery q = shell::DM->Conexao.query(QStringLiteral("select clnt1,mexer from cadcli"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("MUNICÍPIO DE COLVANE DO NORTE"));
    QCOMPARE(q.value(1).toInt(), 2024);
    // There must be exactly one client row.
    QVERIFY(!q.next());
    // The first start imports the links: the year has none yet, nor any group or subgroup.
    QCOMPARE(value(QStringLiteral("select count(*) from RARIZ_VINCULO")), QStringLiteral("0"));
    QCOMPARE(value(QStringLiteral("select count(*) from RARIZ_SUBGRUPO")), QStringLiteral("0"));
    QCOMPARE(value(QStringLiteral("select count(*) from RARIZ_GRUPO")), QStringLiteral("0"));
    // The own entity, its CNPJ as the client's, and at least two more entities.
    QCOMPARE(value(QStringLiteral("select count(*) from cadcli a inner join tabempresa b on b.empresa = "
                                  "a.empresa and b.cgc = a.cgc and b.tipo = 8")),
        QStringLiteral("1"));
    QVERIFY(value(QStringLiteral("select count(*) from tabempresa")).toInt() >= 3);
}

void TstDemo::eventsDatabaseOpensThroughTheSettings()
{
    try {
        // initTestCase does not open the events connection, so this test opens it here and closes
        // it at the end.
        shell::DM->ConexaoPCASP.open();
    } catch (const platform::AppError& e) {
        QFAIL(qPrintable(e.message()));
    }
    // The events list for year 2024 and UF SP, in SEQ_EVENTO order, so the comparison below also
    // checks the order.
    QSqlQuery q = shell::DM->ConexaoPCASP.query(
        QStringLiteral("SELECT EVENTO, NOME, SEQ_EVENTO FROM EVENTO\r\nWHERE\r\n    ANO =:ANO\r\nAND UF "
                       "=:UF\r\nORDER BY SEQ_EVENTO"),
        { 2024, QStringLiteral("SP") });
    QStringList events;
    while (q.next())
        events << q.value(0).toString();
    QCOMPARE(events, QStringList({ "9001", "1001", "2001", "3001", "4001" }));
    // Every event of the ledger is in the list.
    QSqlQuery ledger
        = shell::DM->Conexao.query(QStringLiteral("SELECT DISTINCT COALESCE(EVENTO,0) FROM CONDIA_TCE"));
    while (ledger.next())
        QVERIFY2(events.contains(ledger.value(0).toString()), qPrintable(ledger.value(0).toString()));
    // Runs only on success: a failing check above returns before this line and leaves the
    // connection open.
    shell::DM->ConexaoPCASP.close();
}

void TstDemo::referenceFilesAreDataPackets_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("description");
    // Each row names a file, its FIELD names in file order, its ROW count and one accented
    // DESCRICAO that must appear after decoding.
    QTest::newRow("groups") << QStringLiteral("KOVA_8/TABDEF/RARIZ_GRUPO.XML")
                            << QStringList { "GRUPO", "DESCRICAO", "TCE", "DESDOBRA" } << 5
                            << QStringLiteral("Recursos Vinculados à Educação");
    QTest::newRow("subgroups") << QStringLiteral("KOVA_8/TABDEF/RARIZ_SUBGRUPO.XML")
                               << QStringList { "GRUPO", "SUBGRUPO", "DESCRICAO", "TCE", "DESDOBRA" } << 8
                               << QStringLiteral("Ações e Serviços Públicos de Saúde");
    QTest::newRow("breakdowns") << QStringLiteral("KOVA_8/TABDEF/RARIZ_DESDOBRO.XML")
                                << QStringList { "GRUPO", "SUBGRUPO", "DESDOBRO", "DESCRICAO", "TCE" } << 7
                                << QStringLiteral("FUNDEB - Profissionais da Educação (70%)");
    QTest::newRow("fiscal goals") << QStringLiteral("KOVA_8/ARQ2024/LDOMETAS.XML")
                                  << QStringList { "COD", "DESCRICAO", "VCRRA", "DTATU" } << 8
                                  << QStringLiteral("Dívida Pública Consolidada");
}

void TstDemo::referenceFilesAreDataPackets()
{
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    QFETCH(int, rows);
    QFETCH(QString, description);
    QFile file(m_demo + QLatin1Char('/') + path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList names;
    QStringList descriptions;
    int count = 0;
    QString root;
    QString encoding;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Only the encoding is taken from the document start; every token other than a start
        // element is then skipped.
        if (token == QXmlStreamReader::StartDocument)
            encoding = xml.documentEncoding().toString();
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        // The first start element is the root and must carry Version="2.0". A failing QCOMPARE
        // here returns at once, before the rest of the stream is read.
        if (root.isEmpty()) {
            root = name;
            QCOMPARE(xml.attributes().value(QStringLiteral("Version")).toString(), QStringLiteral("2.0"));
        } else if (name == QLatin1String("FIELD")) {
            names << xml.attributes().value(QStringLiteral("attrname")).toString();
        } else if (name == QLatin1String("ROW")) {
            ++count;
            // Every ROW must carry each field of the row's list as an attribute; extra attributes
            // are not checked.
            for (const QString& f : fields)
                QVERIFY2(xml.attributes().hasAttribute(f), qPrintable(f));
            descriptions << xml.attributes().value(QStringLiteral("DESCRICAO")).toString();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The declared encoding must be ISO-8859-1.
    QCOMPARE(encoding, QStringLiteral("ISO-8859-1"));
    // The accented texts decode from the declared encoding.
    QVERIFY2(descriptions.contains(description), qPrintable(descriptions.join(QLatin1Char('|'))));
    QCOMPARE(root, QStringLiteral("DATAPACKET"));
    // Field names must match in count and in order, not just as a set.
    QCOMPARE(names, fields);
    QCOMPARE(count, rows);
}

// The generator's pre-checks compare the module's totals with the court ledger, per entity
// and period: in the demo they agree for every entity and bimester.
void TstDemo::ledgerAgreesWithTheModule_data()
{
    QTest::addColumn<int>("entity");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // Entities 1 to 3 over the first bimester, 1 January to 29 February 2024 (a leap year), plus
    // entity 1 month by month.
    for (int entity = 1; entity <= 3; ++entity)
        QTest::addRow("entity %d, 1st bimester", entity) << entity << "01.01.2024"
                                                         << "29.02.2024";
    QTest::newRow("entity 1, January") << 1 << "01.01.2024"
                                       << "31.01.2024";
    QTest::newRow("entity 1, February") << 1 << "01.02.2024"
                                        << "29.02.2024";
}

void TstDemo::ledgerAgreesWithTheModule()
{
    QFETCH(int, entity);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // The entity number and the dotted day.month.year dates replace %1..%3 as quoted SQL literals.
    const QString e = QString::number(entity);
    // Module revenue: VAREC summed over non-extra revenue entries whose distribution belongs to
    // the entity, dates inclusive, cast to two decimals.
    const QString revenue
        = value(QStringLiteral("SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER "
                               "JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA WHERE RECEIT.DTLAN>='%1' "
                               "AND RECEIT.DTLAN<='%2' AND EXTRA='N' AND RECDIS.EMPRESA = '%3'")
                    .arg(first, last, e));
    // Ledger revenue: credits minus debits on accounts starting 6212 or 6213, for the same unit
    // and dates, leaving out IE 32, 33 and 34.
    const QString ledgerRevenue
        = value(QStringLiteral("SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM "
                               "CONDIA_TCE WHERE DATAE>='%1' AND DATAE<='%2' AND ((BALCO LIKE "
                               "'6212%') OR (BALCO LIKE '6213%'))AND IE NOT IN ('32','33','34') "
                               "AND UG = '%3'")
                    .arg(first, last, e));
    // When nothing matches, both sides come back empty and convert to 0, so two empty sums also
    // compare equal.
    QCOMPARE(revenue.toDouble(), ledgerRevenue.toDouble());
    const QString expense
        = value(QStringLiteral("SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON "
                               "DESDIS.FICHA=DESPES.FICHA WHERE DESPES.DATAE>='%1' AND "
                               "DESPES.DATAE<='%2' AND EXTRA='N'  AND TPEM IN ('OR','GL','ES','AD')  "
                               "AND VADEM>0 AND DESDIS.EMPRESA = '%3'")
                    .arg(first, last, e));
    const QString ledgerExpense
        = value(QStringLiteral("SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE "
                               "DATAE>='%1' AND DATAE<='%2' AND BALCO LIKE '52292%' AND IE NOT "
                               "IN ('32','33','34') AND UG = '%3'")
                    .arg(first, last, e));
    QCOMPARE(expense.toDouble(), ledgerExpense.toDouble());
    // Guards against that case: the row passes only if the entity has revenue or commitments in
    // the period.
    QVERIFY2(revenue.toDouble() > 0 || expense.toDouble() > 0, "the entity has no movement in the period");
}

void TstDemo::everyPaidOrderIsSplit()
{
    // Counts paid orders (COMP='S') with no split row; the left join leaves ID null for exactly
    // those orders.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON "
                                  "RP.ORDPG=ORDPAG.ORDPG WHERE ID IS NULL AND ORDPAG.COMP='S'")),
        QStringLiteral("0"));
    // The split table must not be empty, so the zero above cannot come from having no data.
    QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO")).toInt() > 0);
}

void TstDemo::taxNumbersHaveValidCheckDigits()
{
    // Entity and client numbers are tagged '01' and checked as 14-digit numbers; for suppliers,
    // CODTIP decides which check applies.
    QSqlQuery q
        = shell::DM->Conexao.query(QStringLiteral("SELECT CGC, '01' FROM TABEMPRESA UNION ALL SELECT CGC, "
                                                  "'01' FROM CADCLI UNION ALL SELECT INSMF, CODTIP "
                                                  "FROM DESFOR"));
    int checked = 0;
    while (q.next()) {
        const QString number = q.value(0).toString();
        const bool valid
            = q.value(1).toString().trimmed() == QLatin1String("02") ? validCpf(number) : validCnpj(number);
        QVERIFY2(valid, qPrintable(number));
        ++checked;
    }
    // At least eight numbers must have been checked, so empty tables cannot pass.
    QVERIFY(checked >= 8);
}

void TstDemo::refusesAFolderThatIsNoDemo()
{
    // An existing folder that holds a file which is not part of a demo.
    QTemporaryDir dir;
    QFile keep(dir.filePath(QStringLiteral("keep.txt")));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    keep.close();
    int code = 0;
    run(dir.path(), &code);
    // The command must refuse with a non-zero code and leave the file in place.
    QVERIFY(code != 0);
    QVERIFY(QFile::exists(keep.fileName()));
}

void TstDemo::rebuildsAnEarlierDemo()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("again"));
    int code = 0;
    // First build into a fresh subfolder; the exit code is checked here, and the output is kept
    // only for the second run.
    QString output = run(folder, &code);
    QCOMPARE(code, 0);
    // A file the command did not create, placed inside a folder it builds.
    QFile stray(folder + QStringLiteral("/KOVA_8/ARQ2024/stray.txt"));
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.close();
    // Building again into the same folder must succeed, remove the stray file and leave a year
    // database.
    output = run(folder, &code);
    QVERIFY2(code == 0, qPrintable(output));
    QVERIFY(!stray.exists());
    QVERIFY(QFile::exists(folder + QStringLiteral("/KOVA_8/ARQ2024/KOVA2024.FDB")));
}

// The main window's first showing on a fresh demo: the panes show the year and the client.
void TstDemo::programStartsOnTheDemo()
{
    // The shared data module is released first, so the local scope below sets up shell::DM on this
    // fresh demo.
    m_dm.reset();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("start"));
    // A separate demo, so the import done by the first start does not touch the shared demo, whose
    // link tables yearDatabaseOpensThroughTheSettings expects to be empty.
    int code = 0;
    const QString output = run(folder, &code);
    QVERIFY2(code == 0, qPrintable(output));
    shell::setProgramFolder(folder + QStringLiteral("/bin/"));
    testsupport::DataModuleScope dm;
    // Records every message box the window shows; the test expects none.
    ScriptedDialogs boxes;
    shell::TFrmPrincipalColvane window({ QStringLiteral("Colvane") });
    window.FormShow();
    QVERIFY(shell::DM->Conexao.isOpen());
    QCOMPARE(window.Exerc->text(), QStringLiteral("Ex: 2024"));
    QCOMPARE(window.Scliente->text(), QStringLiteral("MUNICÍPIO DE COLVANE DO NORTE"));
    // On failure, the log lists the texts of the boxes that were shown.
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('|'))));
    QCOMPARE(testsupport::haltCount(), 0);
    // The first start imported the reference files, and every court link the suite's link
    // codes are mapped to is one of them.
    QCOMPARE(value(QStringLiteral("select count(*) from rariz_grupo")), QStringLiteral("5"));
    QCOMPARE(value(QStringLiteral("select count(*) from rariz_subgrupo")), QStringLiteral("8"));
    QCOMPARE(
        value(QStringLiteral("select count(*) from rariz_vinculo where ano = 2024")), QStringLiteral("7"));
    // No vincodigo row may point at a court link missing from rariz_vinculo; rows without a court
    // link are ignored.
    QCOMPARE(
        value(QStringLiteral("select count(*) from vincodigo v where v.vinculo_tce is not null and not "
                             "exists (select 1 from rariz_vinculo r where r.vinculo_tce = v.vinculo_tce)")),
        QStringLiteral("0"));
    // Closed before the local scope and the temporary folder are destroyed at the end of the
    // block.
    shell::DM->Conexao.close();
}

COLVANE_TEST_MAIN(TstDemo)
#include "tst_demo.moc"
