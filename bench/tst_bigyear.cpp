// The generated year keeps what the benchmark relies on: every period of every entity passes
// the run's cross-checks without a question, the creditors' documents are valid, the charts'
// level codes hold together, and the same scale gives the same rows.
#include "Application.h"
#include "BigYear.h"
#include "Connection.h"
#include "DataModule.h"
#include "PreChecks.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "Validadores.h"

#include <QCryptographicHash>
#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

namespace
{

// The same scale feeds both fills, in initTestCase and in sameScaleSameRows, and the digest
// comparison depends on that.
const double kScale = 0.2;

// Every generated table read in its stored order, as one digest.
QByteArray digest(const QString& database)
{
    // A connection of its own to the database named, so it can read a year other than the one
    // shell::DM has open.
    platform::Connection c(QStringLiteral("digest"));
    c.database = database;
    c.open();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Each table's name is hashed before its rows, so a row moving from one table to the next
    // still changes the digest.
    for (const char* table : { "CONPLA_TCE", "RECTAB", "DESFOR", "DESCON", "DESDIS", "RECDIS", "RECORC",
             "DESALD", "DESPES", "DESLIQ", "NOTA", "DESSUB", "ORDPAG", "SUBORD", "RATEIO_PAGAMENTO",
             "DESCSUB", "RECEIT", "TRANSFERENCIA", "PT_MOVBEM", "CONDIA_TCE" }) {
        // There is no ORDER BY, so the digest also compares the order in which the rows were
        // stored.
        QSqlQuery q = c.query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        hash.addData(table);
        const int columns = q.record().count();
        while (q.next()) {
            // Each value is hashed as text followed by '|', so "1","23" and "12","3" give
            // different digests. A null and an empty string both become empty text and hash alike.
            for (int i = 0; i < columns; ++i)
                hash.addData(q.value(i).toString().toUtf8() + '|');
        }
    }
    c.close();
    return hash.result();
}

} // namespace

// All the tests share one year, filled once at kScale; only sameScaleSameRows fills a second one.
class TestBigYear : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void periodsPassTheCrossChecks_data();
    void periodsPassTheCrossChecks();
    void creditorDocumentsAreValid();
    void chartLevelsHoldTogether();
    void sameScaleSameRows();

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<testsupport::DataModuleScope> m_dm;
};

void TestBigYear::initTestCase()
{
    // The suite is created and filled first, and the data module is created only after that. Every
    // test reads the year through shell::DM->Conexao.
    m_suite = std::make_unique<testsupport::TempSuite>(bench::bigYearYear());
    QVERIFY2(m_suite->isValid(), qPrintable(m_suite->error()));
    bench::fillBigYear(m_suite->tree().yearDatabase(), m_suite->tree().eventsDatabase(), kScale, {});
    m_dm = std::make_unique<testsupport::DataModuleScope>();
    shell::DM->Conexao.open();
}

void TestBigYear::cleanupTestCase()
{
    // Drops the data module before the suite it reads from, the reverse of the order in
    // initTestCase.
    m_dm.reset();
    m_suite.reset();
}

void TestBigYear::periodsPassTheCrossChecks_data()
{
    QTest::addColumn<int>("entity");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    const int year = bench::bigYearYear();
    // Three entities, each with six bimesters and the whole year, give 21 rows.
    for (int entity = 1; entity <= 3; ++entity) {
        for (int b = 1; b <= 6; ++b) {
            const QDate start(year, 2 * b - 1, 1);
            // Bimester b runs from the first day of month 2b-1 to the last day of month 2b. For b
            // = 1, February 1 plus one month is March 1, less a day gives February's last day,
            // leap year or not.
            const QDate end = QDate(year, 2 * b, 1).addMonths(1).addDays(-1);
            QTest::addRow("entity %d, bimester %d", entity, b) << entity << start << end;
        }
        QTest::addRow("entity %d, the year", entity) << entity << QDate(year, 1, 1) << QDate(year, 12, 31);
    }
}

void TestBigYear::periodsPassTheCrossChecks()
{
    QFETCH(int, entity);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    // ScriptedDialogs records every box shown, so the empty check below means no check asked a
    // question.
    ScriptedDialogs dialogs;
    // This check is given only the period's last month and the year, not the entity.
    QVERIFY(generator::ConferePagamentosRateados(end.month(), bench::bigYearYear()));
    QVERIFY(generator::ConfereReceitaDiario(start, end, entity));
    QVERIFY(generator::ConfereDespesaDiario(start, end, entity));
    QVERIFY(dialogs.shown.isEmpty());
    // The checks compare something: the period has revenue and commitments.
    QSqlQuery q = shell::DM->Conexao.query(
        QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA WHERE "
            "D.EMPRESA = ? AND R.DTLAN BETWEEN ? AND ?), (SELECT COUNT(*) FROM DESPES E INNER JOIN "
            "DESDIS D ON D.FICHA = E.FICHA WHERE D.EMPRESA = ? AND E.DATAE BETWEEN ? AND ?) FROM "
            "RDB$DATABASE"),
        { entity, start, end, entity, start, end });
    // The single row holds the revenue count and the commitment count. Both must be above zero.
    QVERIFY(q.next());
    QVERIFY(q.value(0).toInt() > 0);
    QVERIFY(q.value(1).toInt() > 0);
}

void TestBigYear::creditorDocumentsAreValid()
{
    QSqlQuery q = shell::DM->Conexao.query(QStringLiteral("SELECT CODTIP, INSMF FROM DESFOR"));
    QSet<QString> seen;
    int rows = 0;
    while (q.next()) {
        const QString document = q.value(1).toString();
        // Type "02" is checked as a person's document with vcpf; every other type is checked with
        // vcnpj.
        const bool person = q.value(0).toString().trimmed() == QLatin1String("02");
        QVERIFY2(person ? shell::vcpf(document) : shell::vcnpj(document), qPrintable(document));
        QString digits = document;
        // Punctuation is stripped before the duplicate check, so the punctuated and the bare form
        // of one number count as the same document.
        digits.remove(QRegularExpression(QStringLiteral("\\D")));
        QVERIFY2(!seen.contains(digits), qPrintable(document));
        seen.insert(digits);
        ++rows;
    }
    // At kScale the year must hold at least 400 creditors.
    QVERIFY(rows >= 400);
}

void TestBigYear::chartLevelsHoldTogether()
{
    // An account's level codes end with its own code and name accounts of the chart.
    QSqlQuery q = shell::DM->Conexao.query(QStringLiteral(
        "SELECT COUNT(*) FROM CONPLA_TCE A WHERE A.BALCO <> A.N10 OR NOT EXISTS (SELECT 1 FROM "
        "CONPLA_TCE P WHERE P.BALCO = A.N1) OR NOT EXISTS (SELECT 1 FROM CONPLA_TCE P WHERE P.BALCO "
        "= A.N5) OR NOT EXISTS (SELECT 1 FROM CONPLA_TCE P WHERE P.BALCO = A.N6)"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    // Accounts with entries are analytic, and every revenue code's origin is a code.
    q = shell::DM->Conexao.query(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM CONDIA_TCE L INNER JOIN CONPLA_TCE A ON A.BALCO = L.BALCO "
        "WHERE A.TIPO = 'S'), (SELECT COUNT(*) FROM RECTAB R WHERE NOT EXISTS (SELECT 1 FROM RECTAB "
        "O WHERE O.CODRE = R.CODRE_ORIGEM)), (SELECT COUNT(DISTINCT NIVEL) FROM RECTAB), (SELECT "
        "COUNT(*) FROM CONPLA_TCE) FROM RDB$DATABASE"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    QCOMPARE(q.value(1).toInt(), 0);
    // RECTAB must use exactly ten distinct levels, and the chart must hold more than 1,000
    // accounts.
    QCOMPARE(q.value(2).toInt(), 10);
    QVERIFY(q.value(3).toInt() > 1000);
}

void TestBigYear::sameScaleSameRows()
{
    // A second suite, filled with the same scale and empty options, must give the same digest row
    // for row. It is removed when the test returns.
    testsupport::TempSuite other(bench::bigYearYear());
    QVERIFY2(other.isValid(), qPrintable(other.error()));
    bench::fillBigYear(other.tree().yearDatabase(), other.tree().eventsDatabase(), kScale, {});
    QCOMPARE(digest(other.tree().yearDatabase()), digest(m_suite->tree().yearDatabase()));
}

COLVANE_TEST_MAIN(TestBigYear)
#include "tst_bigyear.moc"
