/*
 * Runs the generator over the installed demo year for the three revenue files only and checks one
 * first-bimester run. It expects one summary dialog, three list rows with their states and
 * positive record counts, a single log entry for deduction entry 8, and one collection record in
 * ReceitaArrecadada.xml. initTestCase has to succeed before the test slot, which uses the scope
 * and its window.
 */
#include "Application.h"
#include "GeneratorFixture.h"

#include <QFile>
#include <QTreeWidget>
#include <memory>

// A first-bimester run of the demo year writes the three revenue files with records and
// reports the deduction entry booked without its revenue line.
class TstReceitaDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Null when the demo could not be started; cleanupTestCase passes it to stopDemo either way.
    std::unique_ptr<GeneratorScope> m_g;

private slots:
    void initTestCase()
    {
        m_g = courtfiles::startOnDemo(m_dir);
        if (!m_g)
            return;
        QCOMPARE(m_g->onlyFiles({ "BalanceteReceita", "Receita", "ReceitaArrecadada" }), 3);
    }
    void cleanupTestCase() { courtfiles::stopDemo(m_g); }

    void firstBimesterWritesTheRevenueFiles()
    {
        QTemporaryDir out;
        m_g->openWindow(out.path());
        const QPointer<generator::TFrmGerador>& window = m_g->window;
        // Reference 1 is the first bimester, and its files go to the folder named BIM01 plus the
        // window's year.
        m_g->generate(1);
        QCOMPARE(m_g->dialogs.texts(), QStringList { "Arquivos gerados com erros Impeditivos!" });
        const QStringList status { "Arquivo Gerado com Sucesso", "Arquivo com Erros Impeditivos",
            "Arquivo Gerado com Sucesso" };
        QCOMPARE(window->lstArqs->topLevelItemCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const QTreeWidgetItem* row = window->lstArqs->topLevelItem(i);
            QCOMPARE(row->text(1), status[i]);
            // Column 3 holds the record count, and the caption in column 0 is the failure message.
            QVERIFY2(row->text(3).toInt() > 0, qPrintable(row->text(0)));
        }
        platform::ClientDataSet& log = shell::DM->CdsLog;
        QVERIFY(log.active());
        QCOMPARE(log.recordCount(), 1);
        log.first();
        QCOMPARE(log.fieldByName("PROBLEMA").asString(),
            QString("Lançamento da Receita de Dedução com Problema, Nº Lanc. 8, sem informação de Retenção "
                    "da Ficha de Receita!!!"));
        QFile entries(m_g->folder("BIM01" + window->Ano) + "ReceitaArrecadada.xml");
        QVERIFY(entries.open(QIODevice::ReadOnly));
        QVERIFY(entries.readAll().contains("<DataArrecadacao>10/01/2024</DataArrecadacao>\r\n"
                                           "<Valor>12500.00</Valor>\r\n"));
        // The test deletes the window itself, and the QPointer shared with the scope then reads
        // null.
        delete window.data();
    }
};

COLVANE_TEST_MAIN(TstReceitaDemo)
#include "tst_receita_demo.moc"
