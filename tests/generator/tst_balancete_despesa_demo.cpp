/*
 * Runs the expense-balance file against the demo database and checks what it writes. initTestCase
 * starts the generator on the demo database once and narrows it to the BalanceteDespesa file; it
 * stops early when no scope comes back. The single test opens the window on a temporary output
 * folder and runs the first bimester of entity 1. It then checks the success dialog, the list row
 * and two consecutive fragments of the written XML. cleanupTestCase passes the scope to stopDemo.
 */
#include "Application.h"
#include "GeneratorFixture.h"

#include <QFile>
#include <QTreeWidget>
#include <memory>

// A bimester run of the demo year writes the expense balance of the own entity, one record
// per allocation with its execution up to February.
class TstBalanceteDespesaDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<GeneratorScope> m_g;

private slots:
    void initTestCase()
    {
        m_g = courtfiles::startOnDemo(m_dir);
        if (!m_g)
            return;
        // The run must be narrowed to this single file, so the call's result is expected to be 1.
        QCOMPARE(m_g->onlyFiles({ "BalanceteDespesa" }), 1);
    }
    void cleanupTestCase() { courtfiles::stopDemo(m_g); }

    void firstBimesterOfTheOwnEntity()
    {
        QTemporaryDir out;
        m_g->openWindow(out.path());
        // Reference 1 with entity 1 is the first bimester of the own entity, written under the
        // folder BIM012024.
        m_g->generate(1, 1);
        QCOMPARE(m_g->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        // The row reads file name, state, period and record count, here 4 records.
        QCOMPARE(m_g->listRows(),
            QStringList { "BalanceteDespesa.xml|Arquivo Gerado com Sucesso|01º Bimestre|4" });
        QFile file(m_g->folder("BIM012024") + "BalanceteDespesa.xml");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The payroll of FUNDEB 70%: January's sheet committed, liquidated and paid net of
        // its withholding in February; the dotation's twelfth is 600000.00 / 12.
        QVERIFY2(bytes.contains("<CodContaDespesa>3319011000000000</CodContaDespesa>\r\n"
                                "<CodContaContabil>62292020100000000</CodContaContabil>\r\n"
                                "<CodRecVinculado>002002070</CodRecVinculado>\r\n"
                                "<DotacaoInicial>600000.00</DotacaoInicial>\r\n"),
            bytes.constData());
        // Worked numbers: the balance is 600000.00 - 48000.00 = 552000.00, and the paid amount is
        // 48000.00 less 5280.00 withheld. On failure the whole file is printed.
        QVERIFY2(bytes.contains("<DotacaoAtualizada>600000.00</DotacaoAtualizada>\r\n"
                                "<SupRecVinculado>0.00</SupRecVinculado>\r\n"
                                "<RedRecVinculado>0.00</RedRecVinculado>\r\n"
                                "<ValorEmpenhado>48000.00</ValorEmpenhado>\r\n"
                                "<ValorLiquidado>48000.00</ValorLiquidado>\r\n"
                                "<ValorPago>42720.00</ValorPago>\r\n"
                                "<ValorLimitadoLRF>0.00</ValorLimitadoLRF>\r\n"
                                "<ValorRecLRF>0.00</ValorRecLRF>\r\n"
                                "<ValorPrevLRF>0.00</ValorPrevLRF>\r\n"
                                "<SaldoDotacao>552000.00</SaldoDotacao>\r\n"
                                "<CronDesenvMensal1>50000.00</CronDesenvMensal1>\r\n"
                                "<CronDesenvMensal2>50000.00</CronDesenvMensal2>\r\n"),
            bytes.constData());
    }
};

COLVANE_TEST_MAIN(TstBalanceteDespesaDemo)
#include "tst_balancete_despesa_demo.moc"
