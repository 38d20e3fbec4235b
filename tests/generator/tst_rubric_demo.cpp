/*
 * Checks that the demo year database, with only the rubric and account-attribute generators
 * enabled, writes both files with records in the budget run (reference 0) and in the first
 * bimester run (reference 1). initTestCase starts the demo once for every data row and
 * cleanupTestCase stops it. Each row opens a generator window on its own temporary output folder
 * and generates. It then checks the success dialog, the two list rows and one known record in each
 * XML file.
 */
#include "Application.h"
#include "GeneratorFixture.h"

#include <QFile>
#include <QTreeWidget>
#include <memory>

// The demo year writes the rubric and account-attribute files with records, in the
// budget run and in a bimester run alike.
class TstRubricDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<GeneratorScope> m_g;

private slots:
    void initTestCase()
    {
        m_g = courtfiles::startOnDemo(m_dir);
        // When startOnDemo gives no scope, initTestCase returns here and the onlyFiles check below
        // is never made.
        if (!m_g)
            return;
        QCOMPARE(m_g->onlyFiles({ "RubricaRecDespesa", "AtribContContabeis" }), 2);
    }
    void cleanupTestCase() { courtfiles::stopDemo(m_g); }

    void runsWriteBothFilesWithRecords_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<QString>("subfolder");
        QTest::newRow("budget") << 0 << "ORC_INICIAL";
        QTest::newRow("first bimester") << 1 << "BIM01";
    }
    void runsWriteBothFilesWithRecords()
    {
        QFETCH(int, reference);
        QFETCH(QString, subfolder);
        QTemporaryDir out;
        m_g->openWindow(out.path());
        const QPointer<generator::TFrmGerador>& window = m_g->window;
        m_g->generate(reference);
        QCOMPARE(m_g->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        // Bimester folders carry the window's year after the code, as in BIM012014, while the
        // budget folder ORC_INICIAL has none.
        if (subfolder != "ORC_INICIAL")
            subfolder += window->Ano;
        QCOMPARE(window->lstArqs->topLevelItemCount(), 2);
        // Column 1 holds the state text and column 3 the record count, which must be above zero;
        // column 0, the file name, labels a failing row.
        for (int i = 0; i < 2; ++i) {
            const QTreeWidgetItem* row = window->lstArqs->topLevelItem(i);
            QCOMPARE(row->text(1), QString("Arquivo Gerado com Sucesso"));
            QVERIFY2(row->text(3).toInt() > 0, qPrintable(row->text(0)));
        }
        QFile accounts(m_g->folder(subfolder) + "AtribContContabeis.xml");
        QVERIFY(accounts.open(QIODevice::ReadOnly));
        QVERIFY(
            accounts.readAll().contains("<CodContaBalancete>111110100</CodContaBalancete>\r\n"
                                        "<Descricao>CAIXA</Descricao>\r\n<TipoConta>A</TipoConta>\r\n"
                                        "<NivelConta>06</NivelConta>\r\n<Escrituracao>S</Escrituracao>\r\n"
                                        "<NaturezaInformacao>P</NaturezaInformacao>\r\n"
                                        "<IndicadorSuperavitFinanceiro>F</IndicadorSuperavitFinanceiro>"));
        QFile rubrics(m_g->folder(subfolder) + "RubricasRecDesp.xml");
        QVERIFY(rubrics.open(QIODevice::ReadOnly));
        QVERIFY(rubrics.readAll().contains("<GrupoConta>D</GrupoConta>\r\n<CodRubrica>3190110000000000</"
                                           "CodRubrica>\r\n"));
        // The window is destroyed at the end of each row through the raw pointer; the QPointer
        // reads null afterwards.
        delete window.data();
    }
};

COLVANE_TEST_MAIN(TstRubricDemo)
#include "tst_rubric_demo.moc"
