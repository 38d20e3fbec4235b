/*
 * Runs the budget files against the demo database and checks what they write. The demo is started
 * once and narrowed to five budget files. The test then drives the window's generate button
 * directly instead of going through generate(). It expects the run to end with impeditive errors.
 * Each list row must match its step in order and carry records, and only the PPA row may be
 * flagged. Finally it reads fragments of the fiscal-goals file and deletes the window.
 */
#include "Application.h"
#include "GeneratorFixture.h"

#include <QFile>
#include <QTreeWidget>
#include <memory>

// The budget run of the demo year writes the plan, law and initial-budget files with
// records, the fiscal goals from the demo's "LDOMETAS.XML" and the plan file's finding.
class TstBudgetDemo : public QObject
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
        m_g->onlyFiles({ "LeisOrcamentarias", "PPA", "LOAReceita", "LOADespesa", "MetasFiscaisAnexoI" });
    }
    void cleanupTestCase() { courtfiles::stopDemo(m_g); }

    void budgetRunOfTheOwnEntity()
    {
        QTemporaryDir out;
        m_g->openWindow(out.path());
        const QPointer<generator::TFrmGerador>& window = m_g->window;
        // Reference 0 is the budget run, whose files go to the ORC_INICIAL folder.
        m_g->choose(0, 1);
        // The flag is cleared before the click, so a value left over from an earlier run is not
        // taken as a cancellation.
        shell::GeracaoCancelada = false;
        window->RzBitBtn1Click();
        QCOMPARE(m_g->dialogs.texts(), QStringList { "Arquivos gerados com erros Impeditivos!" });
        // There is one row per selected step, in the steps' order.
        QCOMPARE(window->lstArqs->topLevelItemCount(), m_g->steps.size());
        for (int i = 0; i < m_g->steps.size(); ++i) {
            const QTreeWidgetItem* row = window->lstArqs->topLevelItem(i);
            QCOMPARE(row->text(0), m_g->steps[i].fileName);
            // Column 3 holds the record count, which must be positive for every file.
            QVERIFY2(row->text(3).toInt() > 0, qPrintable(row->text(0)));
            QCOMPARE(row->text(1),
                QString(m_g->steps[i].method == "PPA" ? "Arquivo com Erros Impeditivos"
                                                      : "Arquivo Gerado com Sucesso"));
        }
        QFile goals(m_g->folder("ORC_INICIAL") + "LdoMetasFiscaisAnexoI.xml");
        QVERIFY(goals.open(QIODevice::ReadOnly));
        const QByteArray bytes = goals.readAll();
        QVERIFY2(bytes.contains(
                     "<NumLDO>1.301/2023</NumLDO>\r\n<MetasReceitasAnuais>8170000.00</MetasReceitasAnuais>"
                     "\r\n<ReceitasPrimarias>8050000.00</ReceitasPrimarias>\r\n"),
            bytes.constData());
        QVERIFY2(bytes.contains("<ResultadoNominal>-15250.75</ResultadoNominal>"), bytes.constData());
        // The window is deleted here, and the QPointer then reads null.
        delete window.data();
    }
};

COLVANE_TEST_MAIN(TstBudgetDemo)
#include "tst_budget_demo.moc"
