/*
 * Runs the generator on the demo database, restricted to the liquidations and liquidation-vouchers
 * files, and checks reference 1 of entity 1. Both written files must match the expected ones under
 * liquidacao/demo_bim01. The window's list must mark only the vouchers file as indicative, and the
 * log must hold its single missing-series finding.
 */
#include "Application.h"
#include "GeneratorFixture.h"

#include <QFile>
#include <QTreeWidget>
#include <memory>

// The demo year's first bimester writes the liquidations and their vouchers for the own
// entity, the school's second measurement reported for its invoice without series.
class TstLiquidacaoDemo : public QObject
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
        // The count of 2 confirms both names matched, so no other file runs.
        QCOMPARE(m_g->onlyFiles({ "Liquidacao", "ComprovanteLiquidacao" }), 2);
    }
    void cleanupTestCase() { courtfiles::stopDemo(m_g); }

    void firstBimesterOfTheOwnEntity()
    {
        QTemporaryDir out;
        m_g->openWindow(out.path());
        const QPointer<generator::TFrmGerador>& window = m_g->window;
        // Reference 1 and entity 1 select the folder BIM012024 read below.
        m_g->generate(1, 1);
        QCOMPARE(m_g->dialogs.texts(), QStringList { "Arquivos gerados com erros Indicativos!" });
        const QString folder = m_g->folder("BIM012024");
        for (const QString name : { "Liquidacao.xml", "ComprovanteLiquidacao.xml" }) {
            courtfiles::compareFile(folder, "liquidacao/demo_bim01", name);
            // Stops after the first mismatch so later comparisons add no noise.
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(window->lstArqs->topLevelItemCount(), 2);
        QCOMPARE(window->lstArqs->topLevelItem(0)->text(1), QString("Arquivo Gerado com Sucesso"));
        QCOMPARE(window->lstArqs->topLevelItem(1)->text(1), QString("Arquivo com Erros Indicativos"));
        platform::ClientDataSet& log = shell::DM->CdsLog;
        QVERIFY(log.active());
        // Exactly one finding: the invoice of commitment 4, liquidation 2.
        QCOMPARE(log.recordCount(), 1);
        log.first();
        QCOMPARE(log.fieldByName("ARQUIVO").asString(), QString("ComprovanteLiquidacao.xml"));
        QCOMPARE(log.fieldByName("PROBLEMA").asString(),
            QString("Número de Série da Nota Fiscal não pode ser vazio (Empenho: 4 - Liq: 2)"));
        delete window.data();
    }
};

COLVANE_TEST_MAIN(TstLiquidacaoDemo)
#include "tst_liquidacao_demo.moc"
