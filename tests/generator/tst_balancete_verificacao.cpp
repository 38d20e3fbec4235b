#include "Application.h"
#include "DataModule.h"
#include "DateEditor.h"
#include "Errors.h"
#include "GeneratorFixture.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>

namespace
{

// The chart: synthetic accounts whose class decides the nature against their own D_C, an
// analytic one without D_C, accounts at levels 1 to 4 and 10, one without any entry.
const char* kChart = R"(
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('200000000', 'PASSIVO E PATRIMÔNIO LÍQUIDO', 'S', 'D', '200000000', '200000000', '200000000', '200000000', '200000000', '200000000', '200000000', '200000000', '200000000', '200000000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('100000000', 'ATIVO', 'S', 'C', '100000000', '100000000', '100000000', '100000000', '100000000', '100000000', '100000000', '100000000', '100000000', '100000000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('300000000', 'VARIAÇÕES PATRIMONIAIS DIMINUTIVAS', 'S', NULL, '300000000', '300000000', '300000000', '300000000', '300000000', '300000000', '300000000', '300000000', '300000000', '300000000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('110000000', 'ATIVO CIRCULANTE', 'S', 'D', '100000000', '110000000', '110000000', '110000000', '110000000', '110000000', '110000000', '110000000', '110000000', '110000000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('237110100', 'SUPERÁVITS OU DÉFICITS DE EXERCÍCIOS ANTERIORES', 'A', 'C', '200000000', '237110100', '237110100', '237110100', '237110100', '237110100', '237110100', '237110100', '237110100', '237110100');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('621100000', 'RECEITA A REALIZAR', 'A', NULL, '600000000', '621100000', '621100000', '621100000', '621100000', '621100000', '621100000', '621100000', '621100000', '621100000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('111000000', 'CAIXA E EQUIVALENTES DE CAIXA', 'S', 'D', '100000000', '110000000', '111000000', '111000000', '111000000', '111000000', '111000000', '111000000', '111000000', '111000000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('111110100', 'CAIXA', 'A', 'D', '100000000', '110000000', '111000000', '111110100', '111110100', '111110100', '111110100', '111110100', '111110100', '111110100');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('111111900', 'BANCOS CONTA MOVIMENTO', 'A', 'D', '100000000', '110000000', '111000000', '111111900', '111111900', '111111900', '111111900', '111111900', '111111900', '111111900');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('111110199', 'CAIXA - FUNDO FIXO', 'A', 'D', '100000000', '110000000', '111000000', '111100000', '111110000', '111110010', '111110020', '111110030', '111110040', '111110199');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('522110100', 'DOTAÇÃO INICIAL', 'A', 'D', '500000000', '522110100', '522110100', '522110100', '522110100', '522110100', '522110100', '522110100', '522110100', '522110100');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('400000000', 'VARIAÇÕES PATRIMONIAIS AUMENTATIVAS', 'S', 'C', '400000000', '400000000', '400000000', '400000000', '400000000', '400000000', '400000000', '400000000', '400000000', '400000000');
)";

// Entity 1: opening entries (one dated in February with IE 0), receipts on 5 and 15
// January, a credit straight on a synthetic account, a bank payment in February, an entry
// in March, and one with IE 31 that counts nowhere. Entity 2: one receipt in January.
const char* kLedger = R"(
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-01-01', '111110100', 1000, 0, 1);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-01-01', '237110100', 0, 1000, 1);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-01-05', '111111900', 300, 0, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-01-05', '621100000', 0, 300, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-01-15', '111110100', 500, 0, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-01-15', '621100000', 0, 500, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-01-20', '300000000', 0, 100, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-02-10', '111111900', 0, 200.25, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-02-10', '522110100', 200.25, 0, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-03-05', '111110199', 10.10, 0, 5);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-01-31', '111110100', 999, 0, 31);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-02-01', '237110100', 0, 50, 0);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (2, '2014-01-10', '111110100', 7777, 0, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (2, '2014-01-10', '621100000', 0, 7777, 2);
)";

// Entity 3's opening balance of 100000.00 on an account under class 2, and an account of
// that class whose chart row writes its own code and the codes of its ancestors with a
// trailing blank at some levels: the database finds them equal all the same.
const char* kCodesWithBlanks = R"(
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('210000000', 'PASSIVO CIRCULANTE', 'S', NULL, '200000000', '210000000', '210000000', '210000000', '210000000', '210000000', '210000000', '210000000', '210000000', '210000000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES ('218810101', 'CONSIGNAÇÕES', 'A', 'C', '200000000 ', '210000000 ', '218810101 ', '218810101', '218810101', '218810101', '218810101', '218810101', '218810101', '218810101');
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (3, '2014-01-01', '237110100', 0, 100000, 1);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (3, '2014-01-01', '218810101', 0, 41, 1);
)";

// Entity 3's entries on an analytic account of the chart whose code is empty (a level-1
// account, its own level-1 code): 20.00 on its code, 3.00 on a blank, and 19.00 on an entry
// without a code, which joins no account.
const char* kEmptyAndNullCodes = R"(
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1) VALUES ('', 'SEM CÓDIGO', 'A', 'D', '');
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (3, '2014-01-10', '', 20, 0, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (3, '2014-01-12', ' ', 3, 0, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (3, '2014-01-15', NULL, 19, 0, 2);
)";

const QString kArquivo = "BalanceteVerificacao.xml";

// The account codes of the records, in order.
QStringList codesOf(const QVector<courtfiles::FileRecord>& records)
{
    QStringList codes;
    for (const courtfiles::FileRecord& record : records)
        codes << record.value("CodContaBalancete");
    return codes;
}

// The amounts of an account's record, in the layout's order.
QStringList amountsOf(const QVector<courtfiles::FileRecord>& records, const QString& account)
{
    const auto found = courtfiles::recordsWith(records, "CodContaBalancete", account);
    if (found.size() != 1)
        return { QString("%1 records of %2").arg(found.size()).arg(account) };
    QStringList amounts;
    for (const char* field : { "SaldoAnterior", "MovDebitoNoMes", "MovDebitoAteMes", "MovCreditoNoMes",
             "MovCreditoAteMes", "SaldoAtual" })
        amounts << found.first().value(field);
    return amounts;
}

using courtfiles::readFile;

} // namespace

// The trial-balance file, written by real generation runs over a small chart and ledger.
class TstBalanceteVerificacao : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;

    QString folder(const QString& sub) const { return m_f->output + sub + "/"; }

    QStringList listRows() const { return m_f->listRows(); }

private slots:
    void init()
    {
        m_f = std::make_unique<GeneratorFixture>();
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        m_f->suite.sql(kChart);
        m_f->suite.sql(kLedger);
        QCOMPARE(m_f->onlyFiles({ "BalanceteVerificacao" }), 1);
    }
    void cleanup() { m_f.reset(); }

    // Level by level; the header names the own entity whatever entity is chosen; the
    // previous balance is the opening entries in a period that starts in January.
    void runWritesTheTrialBalance_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("entity");
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("type");
        QTest::newRow("first bimester, own entity") << 1 << 1 << QDate() << QDate() << "BIM012014"
                                                    << "bim01_ent1"
                                                    << "01º Bimestre";
        QTest::newRow("second bimester, own entity") << 2 << 1 << QDate() << QDate() << "BIM022014"
                                                     << "bim02_ent1"
                                                     << "02º Bimestre";
        QTest::newRow("first bimester, another entity") << 1 << 2 << QDate() << QDate() << "BIM012014"
                                                        << "bim01_ent2"
                                                        << "01º Bimestre";
        QTest::newRow("rendering from mid January")
            << 8 << 1 << QDate(2014, 1, 15) << QDate(2014, 2, 28) << "BIM072014"
            << "bim07_ent1"
            << "07º Bimestre";
    }
    void runWritesTheTrialBalance()
    {
        QFETCH(int, reference);
        QFETCH(int, entity);
        QFETCH(QDate, begin);
        QFETCH(QDate, end);
        QFETCH(QString, subfolder);
        QFETCH(QString, expected);
        QFETCH(QString, type);
        m_f->generate(reference, entity, begin, end);
        QCOMPARE(m_f->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        QCOMPARE(QDir(folder(subfolder)).entryList(QDir::Files), QStringList { kArquivo });
        const QByteArray want = readFile(QFINDTESTDATA("expected/balancete/" + expected + "/" + kArquivo));
        const QByteArray got = readFile(folder(subfolder) + kArquivo);
        QVERIFY2(got == want,
            qPrintable("--- written:\n" + QString::fromLatin1(got) + "\n--- expected:\n"
                + QString::fromLatin1(want)));
        QCOMPARE(listRows(), QStringList { kArquivo + "|Arquivo Gerado com Sucesso|" + type + "|12" });
        QVERIFY(!shell::DM->CdsLog.active() || shell::DM->CdsLog.isEmpty());
    }

    // An entry of the period on '218810101 ' (a trailing blank) and the opening entry on
    // '218810101' are one account's, as the database compares codes; the chart's level codes
    // written with a blank find the account's level and its ancestors all the same.
    void codesComparedAsTheDatabaseDoes_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QDate>("entry");
        QTest::addColumn<QString>("subfolder");
        QTest::newRow("first bimester") << 1 << QDate() << QDate() << QDate(2014, 1, 20) << "BIM012014";
        QTest::newRow("second bimester") << 2 << QDate() << QDate() << QDate(2014, 3, 20) << "BIM022014";
        QTest::newRow("rendering of the year")
            << 8 << QDate(2014, 1, 1) << QDate(2014, 12, 31) << QDate(2014, 6, 10) << "BIM072014";
    }
    void codesComparedAsTheDatabaseDoes()
    {
        QFETCH(int, reference);
        QFETCH(QDate, begin);
        QFETCH(QDate, end);
        QFETCH(QDate, entry);
        QFETCH(QString, subfolder);
        m_f->suite.sql(kCodesWithBlanks);
        m_f->suite.sql(QString("INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (3, '%1', "
                               "'218810101 ', 0, 37, 2);")
                           .arg(entry.toString(Qt::ISODate)));
        m_f->generate(reference, 3, begin, end);
        const auto records = courtfiles::readRecords(folder(subfolder) + kArquivo, "BalanceteVerificacao");
        // The account is of level 3 (its level-4 code is its level-3 code), after 111000000.
        QCOMPARE(codesOf(records),
            (QStringList { "00000000200000000", "00000000100000000", "00000000300000000", "00000000400000000",
                "00000000110000000", "00000000237110100", "00000000621100000", "00000000522110100",
                "00000000210000000", "00000000111000000", "00000000218810101", "00000000111110100",
                "00000000111111900", "00000000111110199" }));
        const QStringList conta { "41.00", "0.00", "0.00", "37.00", "37.00", "37.00" };
        QCOMPARE(amountsOf(records, "00000000218810101"), conta);
        QCOMPARE(amountsOf(records, "00000000210000000"), conta);
        QCOMPARE(amountsOf(records, "00000000200000000"),
            (QStringList { "100041.00", "0.00", "0.00", "37.00", "37.00", "37.00" }));
    }

    // An entry without a code belongs to no account, not even to the account whose code is
    // empty: the ledger's join never finds a null equal (23.00, not 42.00).
    void entryWithoutCodeJoinsNoAccount()
    {
        m_f->suite.sql(kEmptyAndNullCodes);
        m_f->generate(1, 3);
        const auto records = courtfiles::readRecords(folder("BIM012014") + kArquivo, "BalanceteVerificacao");
        QCOMPARE(amountsOf(records, QString(17, QLatin1Char('0'))),
            (QStringList { "0.00", "23.00", "23.00", "0.00", "0.00", "23.00" }));
    }

    // Entries on the period's last day count in the period, in the year up to its end and in
    // the current balance, on the debit and on the credit side; those of the next day count
    // nowhere.
    void entriesOnThePeriodsLastDay_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("subfolder");
        QTest::newRow("first bimester") << 1 << QDate() << QDate() << QDate(2014, 2, 28) << "BIM012014";
        QTest::newRow("third bimester") << 3 << QDate() << QDate() << QDate(2014, 6, 30) << "BIM032014";
        QTest::newRow("rendering ending in June")
            << 8 << QDate(2014, 1, 15) << QDate(2014, 6, 30) << QDate(2014, 6, 30) << "BIM072014";
    }
    void entriesOnThePeriodsLastDay()
    {
        QFETCH(int, reference);
        QFETCH(QDate, begin);
        QFETCH(QDate, end);
        QFETCH(QDate, last);
        QFETCH(QString, subfolder);
        const QString entry
            = "INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (3, '%1', '%2', "
              "%3, %4, 2);";
        const QString lastDay = last.toString(Qt::ISODate), nextDay = last.addDays(1).toString(Qt::ISODate);
        m_f->suite.sql(entry.arg(lastDay, "111110100", "3", "0") + entry.arg(nextDay, "111110100", "11", "0")
            + entry.arg(lastDay, "237110100", "0", "5") + entry.arg(nextDay, "237110100", "0", "13"));
        m_f->generate(reference, 3, begin, end);
        const auto records = courtfiles::readRecords(folder(subfolder) + kArquivo, "BalanceteVerificacao");
        // A debit account and a credit account.
        QCOMPARE(amountsOf(records, "00000000111110100"),
            (QStringList { "0.00", "3.00", "3.00", "0.00", "0.00", "3.00" }));
        QCOMPARE(amountsOf(records, "00000000237110100"),
            (QStringList { "0.00", "0.00", "0.00", "5.00", "5.00", "5.00" }));
        // Class 1 is of debit nature: the credit of class 2 does not reach it.
        QCOMPARE(amountsOf(records, "00000000100000000"),
            (QStringList { "0.00", "3.00", "3.00", "0.00", "0.00", "3.00" }));
    }

    // The budget run writes no trial balance.
    void budgetRunLeavesItOut()
    {
        m_f->generate(0, 1);
        QCOMPARE(QDir(folder("ORC_INICIAL")).entryList(QDir::Files), QStringList());
        QCOMPARE(m_f->started, QStringList());
    }

    // Without accounts the file holds the root element only.
    void emptyChartGivesEmptyFile()
    {
        m_f->suite.sql("DELETE FROM CONPLA_TCE;");
        m_f->generate(1, 1);
        QCOMPARE(readFile(folder("BIM012014") + kArquivo),
            QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n</Sicap>\r\n"));
        QCOMPARE(listRows(), QStringList { kArquivo + "|Arquivo sem Registros|01º Bimestre|0" });
    }

    // A synthetic account whose code does not begin with a digit has no nature: the run
    // ends there and the file is not written.
    void syntheticCodeWithoutClassEndsTheRun()
    {
        m_f->suite.sql(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1) VALUES ('X00000000', 'SEM CLASSE', "
            "'S', 'D', 'X00000000');");
        QVERIFY_THROWS_EXCEPTION(platform::ConversionError, m_f->generate(1, 1));
        QCOMPARE(QDir(folder("BIM012014")).entryList(QDir::Files), QStringList());
        // The file started and was never closed: its row shows no state.
        QCOMPARE(m_f->started, QStringList { kArquivo });
        QCOMPARE(listRows(), QStringList());
    }
};

COLVANE_TEST_MAIN(TstBalanceteVerificacao)
#include "tst_balancete_verificacao.moc"
