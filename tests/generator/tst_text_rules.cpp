#include "Ansi.h"
#include "Application.h"
#include "Connection.h"
#include "TestSupport.h"
#include "TextRules.h"
#include "files/RollUp.h"

#include <QHash>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <numeric>

using generator::compareAsDatabase;
using generator::DbText;

// Texts compared as the database compares them, and the DISTINCT over rows that differ in
// their amounts.
class TstTextRules : public QObject
{
    Q_OBJECT

    struct Linha {
        QVector<QVariant> colunas;
        qint64 quantia;
    };

private slots:
    // Blanks at the end do not count, a text sorts before the longer texts it begins, and
    // characters sort by their Windows-1252 bytes (orderOfTheEngine checks it against the
    // engine).
    void comparison_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("trailing blank") << "218810101"
                                        << "218810101 " << 0;
        QTest::newRow("padded to the column") << "02"
                                              << "02          " << 0;
        QTest::newRow("empty and blanks") << ""
                                          << "  " << 0;
        QTest::newRow("leading blank counts") << " 02"
                                              << "02" << -1;
        QTest::newRow("blank inside counts") << "02 01"
                                             << "0201" << -1;
        QTest::newRow("a text before the longer ones it begins") << "A"
                                                                 << "A\t" << -1;
        QTest::newRow("its blanks set aside first") << "A  "
                                                    << "A\t" << -1;
        QTest::newRow("prefix sorts first") << "A"
                                            << "A!" << -1;
        QTest::newRow("digits") << "111"
                                << "12" << -1;
        // By the code page's bytes: the euro sign is 0x80, Š 0x8A, ‘ 0x91, À 0xC0, ÿ 0xFF.
        QTest::newRow("euro before À") << "20€1"
                                       << "20À1" << -1;
        QTest::newRow("Š before ÿ") << "Š"
                                    << "ÿ" << -1;
        QTest::newRow("‘ after Š") << "0‘"
                                   << "0Š" << 1;
        QTest::newRow("Œ after the letters") << "Œ"
                                             << "z" << 1;
    }
    void comparison()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        const auto sign = [](int x) { return x < 0 ? -1 : x > 0 ? 1 : 0; };
        QCOMPARE(sign(compareAsDatabase(a, b)), order);
        QCOMPARE(sign(compareAsDatabase(b, a)), -order);
        QCOMPARE(DbText(a) == DbText(b), order == 0);
        QCOMPARE(DbText(a) < DbText(b), order < 0);
        if (order == 0)
            QCOMPARE(qHash(DbText(a)), qHash(DbText(b)));
    }

    // The engine's own order of a text column of the database, ORDER BY and GROUP BY alike:
    // every character of the code page after the same letter, texts that differ in blanks at
    // their ends, a text and the longer ones it begins, control characters below the blank.
    void orderOfTheEngine()
    {
        testsupport::TempSuite suite;
        QVERIFY2(suite.isValid(), qPrintable(suite.error()));
        QStringList codes { QStringLiteral("X  "), QStringLiteral("X "), QStringLiteral("X"),
            QStringLiteral("  "), QStringLiteral(" "), QStringLiteral("X\tB"), QStringLiteral("XA "),
            QStringLiteral("XA"), QStringLiteral("XŠA"), QStringLiteral("X€ "), QStringLiteral(" X") };
        for (int byte = 1; byte < 256; ++byte) {
            const QChar c = platform::fromAnsi(QByteArray(1, char(byte))).at(0);
            // The five bytes the code page leaves unassigned hold no character.
            if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
                continue;
            codes << QStringLiteral("X") + c;
        }
        platform::Connection database;
        database.database = suite.tree().yearDatabase();
        database.open();
        for (int i = 0; i < codes.size(); ++i)
            database.execute(
                QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO) VALUES (?, ?)"), { i, codes.at(i) });

        // Equal texts keep the order of their numbers.
        QVector<int> expected(codes.size());
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(),
            [&](int a, int b) { return compareAsDatabase(codes.at(a), codes.at(b)) < 0; });
        QVector<int> ordered;
        QSqlQuery q = database.query(QStringLiteral("SELECT UG FROM CONDIA_TCE ORDER BY BALCO, UG"));
        while (q.next())
            ordered << q.value(0).toInt();
        QCOMPARE(ordered, expected);

        // The groups in their order, each named by its first text.
        QVector<int> groups;
        for (int i : expected) {
            if (groups.isEmpty() || DbText(codes.at(groups.last())) != DbText(codes.at(i)))
                groups << i;
        }
        QVector<int> grouped;
        q = database.query(QStringLiteral("SELECT MIN(UG) FROM CONDIA_TCE GROUP BY BALCO"));
        while (q.next())
            grouped << q.value(0).toInt();
        QCOMPARE(grouped, groups);
    }

    // A map keyed by DbText finds a code whatever blanks follow it.
    void mapFindsThePaddedCode()
    {
        QHash<DbText, int> contas;
        contas.insert(DbText(QStringLiteral("218810101")), 1);
        QCOMPARE(contas.value(DbText(QStringLiteral("218810101        ")), -1), 1);
        QCOMPARE(contas.value(DbText(QStringLiteral(" 218810101")), -1), -1);
    }

    // Rows alike in their columns (as the database compares them) follow their amounts, and
    // rows alike in the amounts too are one, the first read standing for them.
    void distinctByAmounts()
    {
        const QVector<Linha> linhas {
            { { 1, QStringLiteral("02") }, 30 },
            { { 1, QStringLiteral("02 ") }, 10 },
            { { 1, QStringLiteral("02") }, 30 },
            { { 1, QVariant() }, 5 },
            { { 1, QVariant() }, 5 },
            { { 2, QStringLiteral("02") }, 1 },
        };
        const auto distintas = generator::files::distinctByAmounts(
            linhas, [](const Linha& l) -> const auto& { return l.colunas; },
            [](const Linha& l) { return l.quantia; });
        QStringList got;
        for (const Linha* l : distintas)
            got << QString("%1|%2|%3")
                       .arg(l->colunas[0].toInt())
                       .arg(l->colunas[1].toString())
                       .arg(l->quantia);
        QCOMPARE(got, (QStringList { "1|02 |10", "1|02|30", "1||5", "2|02|1" }));
        QVERIFY(distintas[1] == &linhas[0]);
    }
};

COLVANE_TEST_MAIN(TstTextRules)
#include "tst_text_rules.moc"
