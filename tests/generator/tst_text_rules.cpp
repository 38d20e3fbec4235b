#include "TextRules.h"
#include "files/RollUp.h"

#include <QHash>
#include <QTest>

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
    // The shorter text is read on as blanks (checked against the engine: 'A' sorts after
    // 'A' followed by a tab, before 'A!', and '' equals '  ').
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
        QTest::newRow("tab sorts below the blank") << "A"
                                                   << "A\t" << 1;
        QTest::newRow("prefix sorts first") << "A"
                                            << "A!" << -1;
        QTest::newRow("digits") << "111"
                                << "12" << -1;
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

QTEST_GUILESS_MAIN(TstTextRules)
#include "tst_text_rules.moc"
