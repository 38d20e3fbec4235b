/*
 * Builds a temporary suite for year 2024 and checks its databases against the module's needs. The
 * scripts must build them from nothing, and every statement from the windows, pre-checks and court
 * files must prepare. Triggers and constraints must behave as the module expects. initTestCase
 * makes the shared suite, opens direct connections on its year and events databases, and opens a
 * data module on it. statementPrepares prepares on those connections; its rows come from fixed
 * statements plus addCourtFileRows, whose runs read the year through the data module. Tests that
 * need failing or single-row inserts build their own TempSuite, while linkCodeIsFilledByDatabase
 * writes to the shared year database and deletes its rows afterwards.
 */
#include "Application.h"
#include "Connection.h"
#include "CourtFileTable.h"
#include "DataModule.h"
#include "Errors.h"
#include "Run.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QSqlQuery>

// The suite's database stand-in: the scripts apply to empty databases, every statement the
// module sends prepares against them, and the rules the module relies on hold.
class TstSchema : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void appliesTwiceFromScratch();
    void statementPrepares_data();
    void statementPrepares();
    void joinedColumnsStayUnambiguous_data();
    void joinedColumnsStayUnambiguous();
    void linkCodeIsFilledByDatabase();
    void linkYearsAndDuplicates();
    void singleRowTablesRefuseSecondRow_data();
    void singleRowTablesRefuseSecondRow();
    void importRefusesExistingGroup();
    void tempSuiteIsFast();

private:
    // Shared suite for year 2024; it holds the database files that the two connections below open.
    std::unique_ptr<testsupport::TempSuite> m_suite;
    // Direct connection on the suite's year database, used to prepare statements and to write in
    // linkCodeIsFilledByDatabase.
    std::unique_ptr<platform::Connection> m_year;
    // Direct connection on the events database, used when a data row's database column is
    // "events".
    std::unique_ptr<platform::Connection> m_events;
    // The module's data module on the suite, which the court files' runs read their year from.
    std::unique_ptr<testsupport::DataModuleScope> m_dm;
};

namespace
{
// Every relation of the year database the module reads or writes.
const QStringList kYearRelations { "CADCLI", "CADCONV", "CADDECRETO", "CADLIC", "CADOBRA", "CONDIA_TCE",
    "CONPLA_TCE", "CONTRATOS", "DESALD", "DESCON", "DESCSUB", "DESDIS", "DESFOR", "DESORC", "DESPES",
    "DESPESAD", "DESSUB", "EXTRA", "NOTA", "ORDPAG", "PARAMORC", "PPA_ACAOALT", "PPA_ACOES", "PPA_CADASTRO",
    "PPA_PROGRAMA", "PT_CADPAT", "PT_CADPATD", "PT_CADPATS", "PT_CADPAT_EMPEN", "PT_MOVBEM", "RARIZ_GRUPO",
    "RARIZ_PUBL", "RARIZ_SUBGRUPO", "RARIZ_VINCULO", "RATEIO_PAGAMENTO", "RECALP", "RECDIS", "RECEIT",
    "RECORC", "RECORC_DEDUCOES", "RECTAB", "SUBORD", "TABCATEC_SUB", "TABEMPRESA", "TABFUNCAO", "TABPODER",
    "TABPROGRAMA", "TABPROJATIV", "TABSUBFUNCAO", "TABUNIDADE", "TRANSFERENCIA", "VINCODIGO", "VIEWLIQ" };

// Lists the names of user relations, tables and views alike. A null system flag counts as 0, and
// TRIM removes the padding kept in RDB$RELATION_NAME.
QStringList relationsOf(platform::Connection& c)
{
    QStringList names;
    QSqlQuery q = c.query(QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Creates a connection with only the database path set and opens it at once; the caller owns it.
std::unique_ptr<platform::Connection> openDatabase(const QString& path)
{
    auto c = std::make_unique<platform::Connection>();
    c->database = path;
    c->open();
    return c;
}

// Returns "<no row>" when the query yields nothing, so an empty result never equals an expected
// empty or zero value.
QString scalar(platform::Connection& c, const QString& sql)
{
    QSqlQuery q = c.query(sql);
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

// Adds a row for a hand-written statement; it binds no values, so the expected placeholder count
// is 0.
void addRow(const char* name, const char* database, const QString& sql)
{
    QTest::newRow(name) << QString::fromLatin1(database) << sql << 0;
}

// The number of "?" placeholders of a statement outside its quoted literals.
int placeholders(const QString& sql)
{
    int n = 0;
    bool quoted = false;
    for (QChar c : sql) {
        // Each quote flips the state, so a doubled quote inside a literal flips it twice and stays
        // quoted: in 'it''s ?' the "?" is not counted. Named parameters such as :ANO are not
        // counted either.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (c == QLatin1Char('?') && !quoted)
            ++n;
    }
    return n;
}

// A run of the reference over the suite's year for the own entity 1, as the window starts
// it; the rendering of accounts covers the whole year.
generator::RunChoice runChoice(const QString& reference)
{
    generator::RunChoice choice;
    choice.Bim = reference;
    // The year the runs read through the data module, so initTestCase's client row must exist
    // before this is called.
    choice.Ano = generator::anoDoExercicio();
    choice.Entidade = 1;
    // Reference "07" gets 1 January to 31 December of that year; other references keep the dates
    // RunChoice starts with.
    if (reference == QLatin1String("07")) {
        choice.inicio = QDate(choice.Ano.toInt(), 1, 1);
        choice.fim = QDate(choice.Ano.toInt(), 12, 31);
    }
    return choice;
}

// One row per statement each court file of the court's table sends in a budget run, a
// bimester run and a rendering of accounts; the contract-obligations file, which only its
// own button writes, in both semesters. A file that sends no statement gets an empty row.
void addCourtFileRows()
{
    for (const generator::CourtFileRow& row : generator::courtFileTable()) {
        // Own-button files run for references 03 and 06 whatever runsFor says; the other files run
        // for 00, 01 and 07, but only where runsFor accepts the reference.
        const bool ownButton = row.runs == generator::RunsIn::OwnButton;
        const QStringList references = ownButton
            ? QStringList { QStringLiteral("03"), QStringLiteral("06") }
            : QStringList { QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("07") };
        for (const QString& reference : references) {
            if (!ownButton && !row.runsFor(reference))
                continue;
            const generator::Run run(runChoice(reference));
            const QVector<generator::Statement> statements = generator::statementsOf(*row.file, run);
            // An empty statement list still gets a row with an empty statement, and that row then
            // fails the "no statement" check.
            if (statements.isEmpty())
                QTest::addRow("%s, run %s", qPrintable(row.fileName), qPrintable(reference))
                    << QStringLiteral("year") << QString() << 0;
            // Rows are numbered from 1. Each keeps the statement's SQL and the count of values it
            // binds, which is compared with its placeholders.
            for (int i = 0; i < statements.size(); ++i) {
                QTest::addRow(
                    "%s, run %s, statement %d", qPrintable(row.fileName), qPrintable(reference), i + 1)
                    << QStringLiteral("year") << statements[i].sql << int(statements[i].params.size());
            }
        }
    }
}
} // namespace

void TstSchema::initTestCase()
{
    // If the suite cannot be built, QVERIFY2 stops initTestCase with the suite's error, and QtTest
    // skips the tests.
    m_suite = std::make_unique<testsupport::TempSuite>(2024);
    QVERIFY2(m_suite->isValid(), qPrintable(m_suite->error()));
    m_year = openDatabase(m_suite->tree().yearDatabase());
    m_events = openDatabase(m_suite->tree().eventsDatabase());
    // The client record the runs read their year from.
    m_suite->sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA');"
                                "INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA) VALUES ('MUNICIPIO', 2024, 1)"));
    // The data module opens after the client row is in place. QtTest runs initTestCase before any
    // _data function, so addCourtFileRows finds the module ready.
    m_dm = std::make_unique<testsupport::DataModuleScope>();
    shell::DM->Conexao.open();
}

void TstSchema::cleanupTestCase()
{
    // The data module and connections go before the suite that holds the database files they
    // opened.
    m_dm.reset();
    m_year.reset();
    m_events.reset();
    m_suite.reset();
}

void TstSchema::appliesTwiceFromScratch()
{
    // Each round builds both databases in a fresh folder of its own, so the second round shows the
    // scripts work again from nothing rather than on leftovers.
    for (int round = 0; round < 2; ++round) {
        QTemporaryDir dir;
        const QString year = dir.filePath(QStringLiteral("KOVA2024.FDB"));
        const QString events = dir.filePath(QStringLiteral("TCE_PCASP.FDB"));
        try {
            suitedb::createYearDatabase(year, suitedb::Creation::FromScripts);
            suitedb::createEventsDatabase(events, suitedb::Creation::FromScripts);
        } catch (const platform::AppError& e) {
            QFAIL(qPrintable(e.message()));
        }
        auto c = openDatabase(year);
        const QStringList names = relationsOf(*c);
        // Every relation the module uses must exist; extra relations are allowed.
        for (const QString& name : kYearRelations)
            QVERIFY2(names.contains(name), qPrintable(name));
        // There must be exactly one user view.
        QCOMPARE(scalar(*c,
                     QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL AND "
                                    "COALESCE(RDB$SYSTEM_FLAG, 0) = 0")),
            QStringLiteral("1"));
        // The database character set must be WIN1252; the value is trimmed because the system
        // column is padded.
        QCOMPARE(scalar(*c, QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE")).trimmed(),
            QStringLiteral("WIN1252"));
        // The INTEIRO domain must exist with field type 8.
        QCOMPARE(scalar(*c,
                     QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS WHERE RDB$FIELD_NAME = 'INTEIRO' AND "
                                    "RDB$FIELD_TYPE = 8")),
            QStringLiteral("1"));
        // Only the EVENTO table is required of the events database here.
        auto e = openDatabase(events);
        QVERIFY(relationsOf(*e).contains(QStringLiteral("EVENTO")));
    }
}

// One row per statement the module sends, named by the window or court file that sends it.
// The other modules' run-time values are filled with sample values; the court files' own
// statements come from their runs, with the number of values they bind. A column a later
// court file needs makes its row fail here until the schema gains it.
void TstSchema::statementPrepares_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("parameters"); // the values bound to its "?" placeholders

    // Start-up, data module, reference import, error translator.
    addRow("main window: client and year", "year", "select clnt1,mexer from cadcli");
    addRow("main window: links of the year", "year", "select * from RARIZ_VINCULO where ano = 2024");
    // :ANO and :UF are named parameters, not "?" placeholders, so this row's count of 0 holds.
    addRow("data module: events list", "events",
        "SELECT EVENTO, NOME, SEQ_EVENTO FROM EVENTO\r\nWHERE\r\n    ANO =:ANO\r\nAND UF =:UF\r\nORDER BY "
        "SEQ_EVENTO");
    addRow("reference import: groups", "year", "SELECT A.* FROM RARIZ_GRUPO A");
    addRow("reference import: subgroups", "year", "SELECT A.* FROM RARIZ_SUBGRUPO A");
    addRow("reference import: links", "year", "SELECT A.* FROM RARIZ_VINCULO A");
    addRow("error translator: maintenance lock", "year", "SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI");

    // Generator window and pre-checks.
    addRow("generator window: entities", "year", "SELECT * FROM TABEMPRESA ORDER BY  NOME ASC");
    addRow("generator window: own entity", "year", "SELECT EMPRESA FROM CADCLI ");
    addRow("generator window: year", "year", "SELECT MEXER FROM CADCLI");
    // The pre-checks appear here with the first bimester, entity 1 and year 2024 already filled in
    // as literals, so each binds nothing.
    addRow("pre-check: unsplit payments", "year",
        "SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG WHERE ID IS "
        "NULL "
        "AND ORDPAG.COMP='S' AND EXTRACT(MONTH FROM ORDPAG.DTPAG) <= '02' AND EXTRACT(YEAR FROM "
        "ORDPAG.DTPAG)='2024'");
    addRow("pre-check: revenue of the module", "year",
        "SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER JOIN RECDIS ON "
        "RECDIS.FICHA=RECEIT.FICHA WHERE RECEIT.DTLAN>='01.01.2024' AND RECEIT.DTLAN<='29.02.2024' AND "
        "EXTRA='N' AND RECDIS.EMPRESA = '1'");
    addRow("pre-check: revenue of the ledger", "year",
        "SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM CONDIA_TCE WHERE DATAE>='01.01.2024' "
        "AND DATAE<='29.02.2024' AND ((BALCO LIKE '6212%') OR (BALCO LIKE '6213%'))AND IE NOT IN "
        "('32','33','34') AND UG = '1'");
    addRow("pre-check: commitments of the module", "year",
        "SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE "
        "DESPES.DATAE>='01.01.2024' AND DESPES.DATAE<='29.02.2024' AND EXTRA='N'  AND TPEM IN "
        "('OR','GL','ES','AD')  AND VADEM>0 AND DESDIS.EMPRESA = '1'");
    addRow("pre-check: commitments of the ledger", "year",
        "SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE>='01.01.2024' AND "
        "DATAE<='29.02.2024' "
        "AND BALCO LIKE '52292%' AND IE NOT IN ('32','33','34') AND UG = '1'");
    addRow("pre-check: valid revenue codes", "year",
        "SELECT DISTINCT (CASE WHEN  Z.CODRE IS NOT NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END) AS CODRE, "
        "(SELECT FIRST 1 V.NIVEL FROM RECTAB V WHERE V.VALIDO = 'S' AND V.CODRE = (CASE WHEN  Z.CODRE IS NOT "
        "NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END)) AS NIVEL, "
        "(SELECT FIRST 1 V.TIPO FROM RECTAB V WHERE V.VALIDO = 'S' AND V.CODRE = (CASE WHEN  Z.CODRE IS NOT "
        "NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END)) AS TIPO "
        "FROM RECTAB A LEFT JOIN RECTAB Z ON Z.CODRE = A.CODRE_ORIGEM AND Z.TIPO = 'S' "
        "WHERE A.VALIDO = 'S' AND ((A.IMPORTADO = 'S') OR EXISTS (SELECT 1 FROM RECTAB X WHERE X.IMPORTADO = "
        "'N' AND X.VALIDO = 'S' AND X.CODRE = A.CODRE AND EXISTS (SELECT 1 FROM RECTAB Y WHERE Y.IMPORTADO = "
        "'S' AND Y.TIPO = 'S' AND Y.CODRE = X.CODRE_ORIGEM))) AND (COALESCE(A.ENVIADO_TCE,'N') <> 'S')");
    addRow("layout module: managing units", "year", "SELECT EMPRESA, CGC, CODAUDESP FROM TABEMPRESA");

    // Court files.
    addCourtFileRows();

    // Maintenance windows.
    addRow("code lookup: groups", "year", "SELECT A.* FROM RARIZ_GRUPO A ORDER BY A.GRUPO");
    addRow("code lookup: subgroups", "year", "select * from rariz_subgrupo order by grupo, subgrupo");
    addRow("code lookup: links", "year", "select a.* from rariz_vinculo a");
    addRow("budget-unit window", "year",
        "SELECT A.* FROM TABUNIDADE A WHERE EXISTS (SELECT Z.FICHA FROM DESDIS Z WHERE Z.PODER = A.PODER AND "
        "Z.ORGAO = A.ORGAO AND Z.UNIDADE = A.UNIDADE AND Z.EXTRA = 'N') OR EXISTS (SELECT Z.CODACAO FROM "
        "PPA_ACOES Z WHERE Z.PODER = A.PODER AND Z.ORGAO = A.ORGAO AND Z.UNIDADE = A.UNIDADE) ORDER BY "
        "A.CODLO "
        "ASC");
    addRow("bank-account window", "year", "SELECT A.* FROM DESCON A");
    addRow("extra-budget window", "year", "SELECT * FROM EXTRA ORDER BY EXTRA");
    addRow("resource-link window", "year",
        "select a.* from vincodigo a where exists (select b.vingrupo from desdis b where b.vingrupo = "
        "a.vingrupo and b.vincodigo = a.vincodigo) or exists (select b.vingrupo from recdis b where "
        "b.vingrupo "
        "= a.vingrupo and b.vincodigo = a.vincodigo) or exists (select b.vingrupo from descon b where "
        "b.vingrupo = a.vingrupo and b.vincodigo = a.vincodigo) order by a.vingrupo, a.vincodigo");
    addRow("revenue-deduction window", "year",
        "SELECT DISTINCT D.CODRE_REF, D.FICHA, D.CODRE, T.NOMRE, T.TIPO, T.NIVEL, D.COD_TCE FROM "
        "RECORC_DEDUCOES D INNER JOIN RECDIS R ON R.CODRE  = D.CODRE INNER JOIN RECTAB T ON T.CODRE  = "
        "D.CODRE "
        "WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S')");
    addRow("entity code window", "year", "select * from TABEMPRESA");
    addRow("subgroup window", "year", "SELECT * FROM RARIZ_SUBGRUPO ORDER BY GRUPO, SUBGRUPO");
    addRow("link window", "year", "select * from rariz_vinculo order by grupo, subgrupo, desdobro");
    addRow("publication window", "year", "SELECT * FROM RARIZ_PUBL ORDER BY EXERCICIO,BIMESTRE,TIPO DESC");
}

void TstSchema::statementPrepares()
{
    QFETCH(QString, database);
    QFETCH(QString, sql);
    QFETCH(int, parameters);
    // An empty statement fails here; this is how a court file that sends no statement is reported.
    QVERIFY2(!sql.trimmed().isEmpty(), "no statement");
    // The "?" count must equal the number of values the sender binds; hand-written rows expect 0.
    QCOMPARE(placeholders(sql), parameters);
    // Any database value other than "events" selects the year connection.
    platform::Connection& c = database == QLatin1String("events") ? *m_events : *m_year;
    try {
        // A preparation error, such as a missing table or column, arrives as AppError and fails
        // the row with its message.
        c.prepare(sql);
    } catch (const platform::AppError& e) {
        QFAIL(qPrintable(e.message()));
    }
}

// Columns the court queries name unqualified across a join: each must live in one table
// only, so the other table must not have it (and the preparation must say so).
void TstSchema::joinedColumnsStayUnambiguous_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // Each pair is a table and a column that table must not have.
    const char* pairs[][2] = { { "ORDPAG", "ID" }, { "RECDIS", "VAREC" }, { "RECDIS", "DTLAN" },
        { "RECTAB", "DTLAN" }, { "RECEIT", "EXTRA" }, { "DESPES", "EXTRA" }, { "DESDIS", "TPEM" },
        { "DESDIS", "VADEM" }, { "TABEMPRESA", "UG" } };
    for (const auto& p : pairs)
        QTest::addRow("%s.%s", p[0], p[1]) << QString::fromLatin1(p[0]) << QString::fromLatin1(p[1]);
}

void TstSchema::joinedColumnsStayUnambiguous()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    // The table itself must prepare first, so the failure below is about the column and not about
    // a missing table.
    m_year->prepare(QStringLiteral("SELECT * FROM %1").arg(table));
    try {
        // This must throw, and the error message must name the column; reaching QFAIL means the
        // column exists.
        m_year->prepare(QStringLiteral("SELECT %1 FROM %2").arg(column, table));
        QFAIL("the column exists");
    } catch (const platform::DatabaseError& e) {
        QVERIFY2(e.message().contains(column), qPrintable(e.message()));
    }
}

void TstSchema::linkCodeIsFilledByDatabase()
{
    // Works on the shared year database, so every row it writes is deleted again at the end.
    platform::Connection& c = *m_year;
    // Group and subgroup go in first because links refer to their subgroup.
    c.execute(QStringLiteral("INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0010', 'G', "
                             "'S', 'S')"));
    c.execute(QStringLiteral("INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
                             "('0010', '00', 'S', 'S', 'S')"));
    // As the import writes it (no code), and as the link window writes it (no code, no year).
    c.execute(QStringLiteral("INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE, ANO) "
                             "VALUES ('0010', '00', '000', 'Ordinarios', 'S', '2024')"));
    // The database decides the VINCULO_TCE value given here; the row also has no year.
    c.execute(
        QStringLiteral("INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TIPO, "
                       "FINALIDADE, TCE, VINCULO_TCE) VALUES ('0010', '00', '123', 'Nova', '03 - Municipal', "
                       "'', 'N', 'ignored')"));
    // The code is GRUPO, SUBGRUPO and DESDOBRO joined: '0010' + '00' + '000' gives "001000000",
    // and the value 'ignored' becomes "001000123".
    QCOMPARE(scalar(c, QStringLiteral("SELECT VINCULO_TCE FROM RARIZ_VINCULO WHERE ANO = 2024")),
        QStringLiteral("001000000"));
    QCOMPARE(scalar(c, QStringLiteral("SELECT VINCULO_TCE FROM RARIZ_VINCULO WHERE ANO IS NULL")),
        QStringLiteral("001000123"));
    // A changed breakdown changes the code.
    c.execute(QStringLiteral("UPDATE RARIZ_VINCULO SET DESDOBRO = '124' WHERE ANO IS NULL"));
    // After the update, '0010' + '00' + '124' gives "001000124".
    QCOMPARE(scalar(c, QStringLiteral("SELECT VINCULO_TCE FROM RARIZ_VINCULO WHERE ANO IS NULL")),
        QStringLiteral("001000124"));
    // Deletes children before parents: links, then subgroups, then groups.
    c.execute(QStringLiteral("DELETE FROM RARIZ_VINCULO"));
    c.execute(QStringLiteral("DELETE FROM RARIZ_SUBGRUPO"));
    c.execute(QStringLiteral("DELETE FROM RARIZ_GRUPO"));
}

void TstSchema::linkYearsAndDuplicates()
{
    // A suite of its own, so the extra rows and refused inserts leave the shared suite alone.
    testsupport::TempSuite suite(2024);
    QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    // The same link is inserted for 2023, for 2024 and once without a year; all three are
    // accepted, so the uniqueness takes the year into account.
    suite.sql(
        QStringLiteral("INSERT INTO RARIZ_GRUPO (GRUPO, TCE, DESDOBRA) VALUES ('0020', 'S', 'S');"
                       "INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, TCE, DESDOBRA) VALUES ('0020', '01', "
                       "'S', 'S');"
                       "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, TCE, ANO) VALUES ('0020', "
                       "'01', '000', 'S', 2023);"
                       "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, TCE, ANO) VALUES ('0020', "
                       "'01', '000', 'S', 2024);"
                       "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, TCE) VALUES ('0020', '01', "
                       "'000', 'N')"));
    // The same link twice in one year, or twice without a year, is refused; a link under an
    // unknown subgroup too.
    const QStringList refused {
        QStringLiteral(
            "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, TCE, ANO) VALUES ('0020', '01', "
            "'000', 'S', 2024)"),
        QStringLiteral(
            "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, TCE) VALUES ('0020', '01', '000', "
            "'N')"),
        QStringLiteral(
            "INSERT INTO RARIZ_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, TCE, ANO) VALUES ('0020', '02', "
            "'000', 'S', 2024)"),
    };
    // Constraint names expected in each error message, matched by index with the statements above.
    const QStringList names { QStringLiteral("UNQ_RARIZ_VINCULO"), QStringLiteral("UNQ_RARIZ_VINCULO"),
        QStringLiteral("FK_RARIZ_VINCULO_SUBGRUPO") };
    for (int i = 0; i < refused.size(); ++i) {
        // QFAIL inside the try ends the test; only a DatabaseError naming the expected constraint
        // lets the loop go on.
        try {
            suite.sql(refused[i]);
            QFAIL(qPrintable(QStringLiteral("accepted: ") + refused[i]));
        } catch (const platform::DatabaseError& e) {
            QVERIFY2(e.message().contains(names[i]), qPrintable(e.message()));
        }
    }
}

void TstSchema::singleRowTablesRefuseSecondRow_data()
{
    QTest::addColumn<QString>("insert");
    // One insert per single-row table, run twice on a fresh suite.
    QTest::newRow("CADCLI") << QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('X', 2024)");
    QTest::newRow("PARAMORC") << QStringLiteral("INSERT INTO PARAMORC (LEI) VALUES ('1/2023')");
}

void TstSchema::singleRowTablesRefuseSecondRow()
{
    QFETCH(QString, insert);
    // A fresh suite per row, because the shared suite already holds the CADCLI row that
    // initTestCase inserted.
    testsupport::TempSuite suite(2024);
    QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    // The first row must be accepted; an exception here fails the test.
    suite.sql(insert);
    try {
        suite.sql(insert);
        QFAIL("second row accepted");
    } catch (const platform::DatabaseError& e) {
        // The refusal is recognised by E_LINHA_UNICA appearing in the message.
        QVERIFY2(e.message().contains(QLatin1String("E_LINHA_UNICA")), qPrintable(e.message()));
    }
}

void TstSchema::importRefusesExistingGroup()
{
    testsupport::TempSuite suite(2024);
    QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    // Group 0030 and its subgroup 01 are already present.
    suite.sql(QStringLiteral("INSERT INTO RARIZ_GRUPO (GRUPO, TCE) VALUES ('0030', 'S');"
                             "INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, TCE) VALUES ('0030', '01', 'S')"));
    const QStringList again { QStringLiteral("INSERT INTO RARIZ_GRUPO (GRUPO, TCE) VALUES ('0030', 'S')"),
        QStringLiteral("INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO, TCE) VALUES ('0030', '01', 'S')") };
    // Primary key names expected in each error message, matched by index with the inserts above.
    const QStringList keys { QStringLiteral("PK_RARIZ_GRUPO"), QStringLiteral("PK_RARIZ_SUBGRUPO") };
    for (int i = 0; i < again.size(); ++i) {
        try {
            suite.sql(again[i]);
            QFAIL(qPrintable(QStringLiteral("accepted: ") + again[i]));
        } catch (const platform::DatabaseError& e) {
            QVERIFY2(e.message().contains(keys[i]), qPrintable(e.message()));
        }
    }
}

// Each test may build its own suite: report what one costs.
void TstSchema::tempSuiteIsFast()
{
    // Ten suites are timed and averaged. Integer division drops the remainder: 1234 ms gives 123
    // ms per suite.
    const int rounds = 10;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        testsupport::TempSuite suite(2024);
        QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    }
    const qint64 perSuite = timer.elapsed() / rounds;
    QElapsedTimer scripts;
    // One build from the scripts in a throwaway folder. The time is read after the block, so it
    // includes removing the folder.
    scripts.start();
    {
        QTemporaryDir dir;
        suitedb::createYearDatabase(dir.filePath(QStringLiteral("Y.FDB")), suitedb::Creation::FromScripts);
        suitedb::createEventsDatabase(dir.filePath(QStringLiteral("E.FDB")), suitedb::Creation::FromScripts);
    }
    // Reported in the log whether or not the check below passes.
    qInfo("TempSuite: %lld ms each (copies of the template); from the scripts: %lld ms", perSuite,
        scripts.elapsed());
    // One suite must cost less than one build from the scripts. elapsed() is read again here,
    // slightly later than for the message.
    QVERIFY2(perSuite < scripts.elapsed(), "the suites are not copied from a template");
}

COLVANE_TEST_MAIN(TstSchema)
#include "tst_schema.moc"
