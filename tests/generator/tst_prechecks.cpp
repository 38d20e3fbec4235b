/*
 * Tests the generator's checks that run before any file is written, and the money formatting they
 * use. A paid but unsplit payment order stops the run with an error box. A mismatch between the
 * module and ledger totals for revenue or commitments shows a warning, then a Yes/No confirmation.
 * The budget reference skips both checks but still loads the valid revenue codes. Each test builds
 * a WindowFixture, calls prepare to install a one-step run table and seed data, queues dialog
 * answers, chooses period and entity, and presses generate; verifyStopped then proves a stopped
 * run left nothing behind.
 */
#include "Application.h"
#include "DateEditor.h"
#include "GeneratorFixture.h"
#include "PreChecks.h"
#include "Settings.h"
#include "TestSteps.h"

#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using generator::RunsIn;

namespace
{

// Caption of the error box raised by an unsplit payment; compared exactly, so it must match the
// generator's text character for character, accents included.
const QString kStop = QStringLiteral("Geração Interrompida!!!");
// Body of that error box; the \r separators are part of the exact comparison.
const QString kUnsplit
    = QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo "
                     "contas, no menu \"Conta "
                     "Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"");
// Text of the Yes/No box that follows either total-mismatch warning; answering No stops the run.
const QString kConfirm
    = QStringLiteral("Se prosseguir estará gerando informações inconsistentes!\r\n\r\nDeseja Prosseguir?");

// Builds the exact revenue warning text; both totals must already be formatted the way the
// generator shows them, e.g. "1.000,01", because they are spliced in verbatim.
QString revenueBox(const QString& modulo, const QString& diario)
{
    return QStringLiteral(
               "Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\rEfetue "
               "novamente no diário razão os lançamentos de rotina do periodo! \r\r----------------TOTAL "
               "ORÇAMENTÁRIO DE RECEITAS---------------\rMÓDULO CONTAS           = ")
        + modulo + QStringLiteral("\rMÓDULO DIÁRIO-SICAP = ") + diario
        + QStringLiteral("\r-------------------------------------------------------------");
}

// Same as revenueBox for the commitments warning; its header and separator lengths differ from the
// revenue box and must be kept as they are.
QString expenseBox(const QString& modulo, const QString& diario)
{
    return QStringLiteral(
               "Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no diário "
               "Razão. \rEfetue novamente no diário razão os lançamentos de rotina do periodo!\r\r"
               "-------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-----------\rMÓDULO CONTAS        "
               "   = ")
        + modulo + QStringLiteral("\rMÓDULO DIÁRIO-SICAP = ") + diario
        + QStringLiteral("\r-----------------------------------------------------------------");
}

// Revenue lines and commitment allocations of entities 1 and 2.
const QString kLines
    = QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (1, 1, 'N', '1112.04.10');"
                     "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (2, 1, 'S', '1112.04.10');"
                     "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (3, 2, 'N', '1112.04.10');"
                     "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N');"
                     "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 1, 'S');"
                     "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (3, 2, 'N');");

// Entries of the first bimester of 2014 that agree with the ledger once the rows that
// do not count are left out: another entity, extra-budget lines, closing entries,
// other accounts, other kinds, annulments, and dates outside the period.
const QString kAgreeing = QStringLiteral(
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 1, '2014-01-02', 600.10);"
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (2, 1, '2014-02-28', 399.90);"
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (3, 2, '2014-01-10', 50.00);"
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (4, 3, '2014-01-10', 70.00);"
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (5, 1, '2014-03-01', 80.00);"
    "INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-01-05', '621200000', 0, "
    "1100.00, 5);"
    "INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-02-05', '621310000', "
    "100.00, 0, 5);"
    "INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-02-27', '621200000', 0, "
    "9.00, 33);"
    "INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (2, '2014-02-27', '621200000', 0, "
    "9.00, 5);"
    "INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-02-27', '621100000', 0, "
    "9.00, 5);"
    "INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2013-12-31', '621200000', 0, "
    "9.00, 5);"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (1, 1, '2014-01-03', 250.00, 'OR');"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (2, 1, '2014-01-04', 150.00, 'GL');"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (3, 1, '2014-01-05', -40.00, 'OR');"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (4, 1, '2014-01-06', 30.00, 'RP');"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (5, 2, '2014-01-07', 20.00, 'OR');"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (6, 3, '2014-01-08', 10.00, 'ES');"
    "INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-01-03', '522920101', "
    "400.00, 0, 5);"
    "INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-01-03', '522910101', "
    "70.00, 0, 5);"
    "INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-01-03', '522920101', "
    "70.00, 0, 32);");

// True only when all five listed controls are enabled; a stopped run must hand the form back
// usable, and this is how verifyStopped checks that.
bool controlsEnabled(const generator::TFrmGerador& w)
{
    return w.CbRef->isEnabled() && w.CbEnt->isEnabled() && w.EdtLocal->isEnabled() && w.sb->isEnabled()
        && w.RzBitBtn1->isEnabled();
}

} // namespace

class TstPreChecks : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and data row, so each row starts with the
    // global cancel flag cleared, whatever an earlier row left in it.
    void init() { shell::GeracaoCancelada = false; }
    void unsplitPaymentStopsEveryEntity_data();
    void unsplitPaymentStopsEveryEntity();
    void agreeingTotalsPassSilently();
    void differingRevenueShowsBothTotals_data();
    void differingRevenueShowsBothTotals();
    void differingCommitmentsShowBothTotals();
    void budgetSkipsTheChecksButLoadsTheRevenueCodes();
    void amounts_data();
    void amounts();

private:
    // Installs a run table with a single step, "Alfa.xml", that runs in every reference and whose
    // query yields one row, so a run that gets past the checks always writes exactly one file. It
    // then seeds the revenue and commitment lines, and finally the test's own rows when data is
    // not empty.
    static void prepare(WindowFixture& f, const QString& data)
    {
        QVector<generator::CourtFileRow>* steps = new QVector<generator::CourtFileRow> { teststeps::step(
            QStringLiteral("Alfa.xml"), RunsIn::Every, teststeps::rowsQuery({ { 1, "A1", "" } })) };
        // setRunTable receives a raw pointer, so the vector is owned by s_steps and must outlive
        // the call; resetting it frees the table left by the previous test.
        s_steps.reset(steps);
        generator::setRunTable(steps);
        // The lines must come first: the test data refers to FICHA 1–3, and the lines decide each
        // row's entity and whether it is extra-budget.
        f.suite.sql(kLines);
        if (!data.isEmpty())
            f.suite.sql(data);
    }
    // Nothing of the run remains: no folder, no log, controls enabled, no result box.
    static void verifyStopped(WindowFixture& f)
    {
        QVERIFY(controlsEnabled(*f.window));
        QVERIFY(!f.window->active());
        // A run that stopped must not have created any period subfolder or file in the output
        // folder.
        QCOMPARE(QDir(f.output).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(f.window->lstArqs->topLevelItemCount(), 0);
        // The log file is removed before the unsplit-payment test, so finding it here would mean
        // the run wrote it.
        QVERIFY(!QFile::exists(shell::programFolder() + QStringLiteral("LOG_RARIZ.XML")));
        // Any dialog is allowed except the success box.
        for (const QString& text : f.dialogs.texts())
            QVERIFY(!text.startsWith(QStringLiteral("Arquivos gerados")));
    }
    // Keeps the current run table alive between prepare and the end of the test.
    static std::unique_ptr<QVector<generator::CourtFileRow>> s_steps;
};

std::unique_ptr<QVector<generator::CourtFileRow>> TstPreChecks::s_steps;

// Each row gives the payment-order rows to seed, the entity to choose in the first reference, and
// whether the run must stop. The check covers every entity's orders, not just the chosen one's.
void TstPreChecks::unsplitPaymentStopsEveryEntity_data()
{
    QTest::addColumn<QString>("orders");
    QTest::addColumn<int>("entity");
    QTest::addColumn<bool>("stops");
    // Paid order of entity 2, February, no split: blocks entity 1 and entity 2 alike.
    const QString other = QStringLiteral(
        "INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES (10, 2, 'S', '2014-02-10');");
    QTest::newRow("another entity's order") << other << 1 << true;
    QTest::newRow("own order") << other << 2 << true;
    // Adding a RATEIO_PAGAMENTO row for order 10 counts as splitting it, so the same order no
    // longer blocks.
    QTest::newRow("split") << other
            + QStringLiteral(
                "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, EMPRESA, VALOR) VALUES (1, 10, 1, 2, 5);")
                           << 1 << false;
    // COMP 'N' marks the order as not paid, so it is ignored.
    QTest::newRow("not paid") << QStringLiteral(
        "INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES (11, 1, 'N', '2014-02-10');")
                              << 1 << false;
    // Dated 2014-03-01, one day after the first bimester ends on 2014-02-28.
    QTest::newRow("after the period") << QStringLiteral(
        "INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES (12, 1, 'S', '2014-03-01');")
                                      << 1 << false;
    // Same month but the previous year, so it falls outside the period.
    QTest::newRow("another year") << QStringLiteral(
        "INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES (13, 1, 'S', '2013-02-10');")
                                  << 1 << false;
}

void TstPreChecks::unsplitPaymentStopsEveryEntity()
{
    QFETCH(QString, orders);
    QFETCH(int, entity);
    QFETCH(bool, stops);
    WindowFixture f;
    QVERIFY(f.ok());
    prepare(f, orders);
    // Removed up front so that verifyStopped's check for the log file proves something about this
    // run.
    QFile::remove(shell::programFolder() + QStringLiteral("LOG_RARIZ.XML"));
    f.choose(1, entity);
    f.pressGenerate();
    // A stop must show exactly one dialog, the error box, and no warning or confirmation after it.
    if (stops) {
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].text, kUnsplit);
        QCOMPARE(f.dialogs.shown[0].caption, kStop);
        QCOMPARE(f.dialogs.shown[0].icon, platform::MsgIcon::Error);
        verifyStopped(f);
    } else {
        QVERIFY(f.dialogs.texts().contains(QStringLiteral("Arquivos gerados com sucesso!")));
        QVERIFY(!f.dialogs.texts().contains(kUnsplit));
    }
}

void TstPreChecks::agreeingTotalsPassSilently()
{
    WindowFixture f;
    QVERIFY(f.ok());
    prepare(f, kAgreeing);
    f.choose(1, 1);
    f.pressGenerate();
    // Only the success box appears, so neither check raised a warning.
    QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });
    // Both comparisons are called directly for the same bimester and entity 1, and must report
    // agreement.
    QVERIFY(generator::ConfereReceitaDiario(QDate(2014, 1, 1), QDate(2014, 2, 28), 1));
    QVERIFY(generator::ConfereDespesaDiario(QDate(2014, 1, 1), QDate(2014, 2, 28), 1));
    // A period without entries on either side: both totals 0.
    QVERIFY(generator::ConfereReceitaDiario(QDate(2014, 5, 1), QDate(2014, 6, 30), 1));
    QVERIFY(generator::ConfereDespesaDiario(QDate(2014, 5, 1), QDate(2014, 6, 30), 1));
}

void TstPreChecks::differingRevenueShowsBothTotals_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes goes on") << int(platform::BtnYes);
    QTest::newRow("no stops") << int(platform::BtnNo);
}

// The module has 1000.01 in March and the ledger 1000.00 in April, both inside the second bimester
// that choose(2, 1) selects; the one-cent gap triggers the revenue warning.
void TstPreChecks::differingRevenueShowsBothTotals()
{
    QFETCH(int, answer);
    WindowFixture f;
    QVERIFY(f.ok());
    prepare(f,
        QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 1, '2014-03-02', 1000.01);"
                       "INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-04-30', "
                       "'621200000', 0, 1000.00, 5);"));
    f.choose(2, 1);
    // Answers are used in the order the dialogs appear: Ok closes the warning, and the row's
    // answer goes to the confirmation.
    f.dialogs.answer(platform::BtnOk);
    f.dialogs.answer(answer);
    f.pressGenerate();

    // At least two dialogs are required before indexing into the list.
    QVERIFY(f.dialogs.shown.size() >= 2);
    QCOMPARE(f.dialogs.shown[0].text, revenueBox(QStringLiteral("1.000,01"), QStringLiteral("1.000,00")));
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Atenção"));
    QCOMPARE(f.dialogs.shown[0].icon, platform::MsgIcon::Warning);
    QCOMPARE(f.dialogs.shown[1].text, kConfirm);
    QVERIFY(f.dialogs.shown[1].buttons & platform::BtnYes);
    QVERIFY(f.dialogs.shown[1].buttons & platform::BtnNo);
    // No must end the run right after the confirmation, with no further dialogs.
    if (answer == platform::BtnNo) {
        QCOMPARE(f.dialogs.shown.size(), 2);
        verifyStopped(f);
    } else {
        // The commitment comparison agrees (no commitments): the run writes its files.
        QCOMPARE(f.dialogs.texts().mid(2), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });
        // Yes lets the single run-table step write Alfa.xml into the second bimester's subfolder.
        QVERIFY(QFile::exists(f.output + QStringLiteral("BIM022014/Alfa.xml")));
    }
}

// A one-cent gap on a seven-digit commitment total checks both the comparison and the thousands
// formatting in the warning.
void TstPreChecks::differingCommitmentsShowBothTotals()
{
    WindowFixture f;
    QVERIFY(f.ok());
    prepare(f,
        QStringLiteral(
            "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (1, 1, '2014-03-15', 1234567.89, "
            "'AD');"
            "INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (1, '2014-03-15', "
            "'522920101', 1234567.88, 0, 5);"));
    f.choose(8, 1);
    // The period is narrowed to the single day that holds both the commitment and the ledger
    // entry.
    f.window->EvDataIni->setValue(QDate(2014, 3, 15));
    f.window->EvDataFim->setValue(QDate(2014, 3, 15));
    f.dialogs.answer(platform::BtnOk);
    f.dialogs.answer(platform::BtnNo);
    f.pressGenerate();
    // Only the commitment warning and the confirmation appear; revenue is zero on both sides, so
    // it raises no warning, and No then stops the run.
    QCOMPARE(f.dialogs.texts(),
        QStringList(
            { expenseBox(QStringLiteral("1.234.567,89"), QStringLiteral("1.234.567,88")), kConfirm }));
    verifyStopped(f);
}

// In the budget reference (choose 0), an unsplit paid order and revenue missing from the ledger
// would each raise a dialog elsewhere, yet only the success box may appear.
void TstPreChecks::budgetSkipsTheChecksButLoadsTheRevenueCodes()
{
    WindowFixture f;
    QVERIFY(f.ok());
    prepare(f,
        QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES (10, 1, 'S', '2014-01-10');"
                       "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 1, '2014-01-02', 5.00);"
                       // An imported synthetic code, its own origin: kept under its own code.
                       "INSERT INTO RECTAB (CODRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM) VALUES "
                       "('1000', 'S', 1, 'S', "
                       "'S', '1000');"
                       // An imported analytic code: kept under its origin.
                       "INSERT INTO RECTAB (CODRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM) VALUES "
                       "('1100', 'A', 2, 'S', "
                       "'S', '1100');"
                       // The suite's own code under an imported synthetic one: kept under its own code.
                       "INSERT INTO RECTAB (CODRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM) VALUES "
                       "('1001', 'A', 3, 'S', "
                       "'N', '1000');"
                       // Left out: already sent, not valid, under an analytic code.
                       "INSERT INTO RECTAB (CODRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM, "
                       "ENVIADO_TCE) VALUES ('1200', "
                       "'A', 2, 'S', 'S', '1200', 'S');"
                       "INSERT INTO RECTAB (CODRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM) VALUES "
                       "('1300', 'A', 2, 'N', "
                       "'S', '1300');"
                       "INSERT INTO RECTAB (CODRE, TIPO, NIVEL, VALIDO, IMPORTADO, CODRE_ORIGEM) VALUES "
                       "('1101', 'A', 3, 'S', "
                       "'N', '1100');"));
    f.choose(0, 1);
    f.pressGenerate();
    QCOMPARE(f.dialogs.texts(), QStringList { QStringLiteral("Arquivos gerados com sucesso!") });

    // The run object must still be reachable after generation so that its loaded revenue codes can
    // be read.
    QVERIFY(f.window->run());
    QMap<QString, QString> codes;
    // Each code is keyed by its trimmed CODRE, with the value "NIVEL/TIPO", so that the comparison
    // does not depend on padding or order.
    for (const generator::ReceitaValida& valida : f.window->run()->receitasValidas())
        codes.insert(
            valida.CODRE.trimmed(), QString::number(valida.NIVEL) + QLatin1Char('/') + valida.TIPO.trimmed());
    // Exactly three codes: the excluded ones are 1200 (already sent), 1300 (not valid) and 1101
    // (sits under the analytic 1100).
    const QMap<QString, QString> expected {
        { QStringLiteral("1000"), QStringLiteral("1/S") },
        { QStringLiteral("1100"), QStringLiteral("2/A") },
        { QStringLiteral("1001"), QStringLiteral("3/A") },
    };
    QCOMPARE(codes, expected);
}

void TstPreChecks::amounts_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("shown");
    // Each row passes through fixedPoint, then roundedCents, then formatAmount; the output uses a
    // period for thousands and a comma before the cents.
    QTest::newRow("zero") << 0.0 << "0,00";
    QTest::newRow("cents") << 0.07 << "0,07";
    QTest::newRow("thousands") << 1234567.89 << "1.234.567,89";
    QTest::newRow("negative") << -1000.5 << "-1.000,50";
    QTest::newRow("hundreds") << 999.99 << "999,99";
    // 2.345 must come out as 2,35, so the rounding cannot round half-cents to even.
    QTest::newRow("half cent rounds away from zero") << 2.345 << "2,35";
}

void TstPreChecks::amounts()
{
    QFETCH(double, total);
    QFETCH(QString, shown);
    QCOMPARE(generator::formatAmount(generator::roundedCents(generator::fixedPoint(total))), shown);
    // A null QVariant must convert to zero units, not fail.
    QCOMPARE(generator::fixedPoint(QVariant()).units(), qint64(0));
    // Totals that differ only beyond the second decimal agree once rounded.
    QCOMPARE(generator::roundedCents(platform::Currency::fromUnits(10000049)),
        generator::roundedCents(platform::Currency::fromUnits(10000000)));
    QVERIFY(generator::roundedCents(platform::Currency::fromUnits(10000050))
        != generator::roundedCents(platform::Currency::fromUnits(10000000)));
}

COLVANE_TEST_MAIN(TstPreChecks)
#include "tst_prechecks.moc"
