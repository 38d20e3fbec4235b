/*
 * Starts the demo database once for the whole test case and limits generation to the creditors
 * file. The single test opens the generator window on a temporary folder, runs the first bimester
 * for entity 1, then checks the result dialog, the list row, the written records and the findings
 * log.
 */
#include "Application.h"
#include "GeneratorFixture.h"

#include <QFile>
#include <QTreeWidget>
#include <memory>

// The demo year writes the creditors file of the own entity with its creditors, and the
// creditor registered without a telephone is reported.
class TstCredorDemo : public QObject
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
        QCOMPARE(m_g->onlyFiles({ "Credor" }), 1);
    }
    void cleanupTestCase() { courtfiles::stopDemo(m_g); }

    void firstBimesterOfTheOwnEntity()
    {
        QTemporaryDir out;
        m_g->openWindow(out.path());
        const QPointer<generator::TFrmGerador>& window = m_g->window;
        m_g->generate(1, 1);
        QCOMPARE(m_g->dialogs.texts(), QStringList { "Arquivos gerados com erros Impeditivos!" });
        QCOMPARE(window->lstArqs->topLevelItemCount(), 1);
        const QTreeWidgetItem* row = window->lstArqs->topLevelItem(0);
        QCOMPARE(row->text(1), QString("Arquivo com Erros Impeditivos"));
        // Column 3 of the list row holds the record count, so the check asks for at least four
        // records rather than an exact number.
        QVERIFY2(row->text(3).toInt() >= 4, qPrintable(row->text(3)));

        QFile file(m_g->folder("BIM01" + window->Ano) + "Credor.xml");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The fields must appear in this order, each followed by CRLF, or the match fails.
        QVERIFY(
            file.readAll().contains("<CodUndGestora>08142376000142</CodUndGestora>\r\n"
                                    "<CodigoUA>1000</CodigoUA>\r\n<Bimestre>1</Bimestre>\r\n"
                                    "<Exercicio>2024</Exercicio>\r\n<CodCredor>27481659346</CodCredor>\r\n"
                                    "<Nome>JOSE ALMEIDA FERREIRA</Nome>\r\n"));
        QStringList problems;
        platform::ClientDataSet& log = shell::DM->CdsLog;
        // Walks the log from first to eof and collects every PROBLEMA, so a failure message can
        // print them all.
        for (log.first(); !log.eof(); log.next())
            problems << log.fieldByName("PROBLEMA").asString();
        QVERIFY2(problems.contains(QString::fromUtf8(
                     "FONE do Fornecedor JOSÉ ALMEIDA FERREIRA (Cod:3) não pode ser vazio!!!")),
            qPrintable(problems.join('\n')));
        // Deletes the window that openWindow created, and the QPointer then reads null.
        delete window.data();
    }
};

COLVANE_TEST_MAIN(TstCredorDemo)
#include "tst_credor_demo.moc"
