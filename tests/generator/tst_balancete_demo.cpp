/*
 * Generates the first bimester of the demo year once per entity. Each run checks the two rows of
 * the window's file list and an excerpt of the trial balance. The scope is shared by all rows.
 * Each row opens a window over its own temporary folder, picks reference and entity, clears the
 * log dataset, generates, and deletes the window.
 */
#include "Application.h"
#include "GeneratorFixture.h"

#include <QFile>
#include <QTreeWidget>
#include <memory>

// The demo year writes the trial balance and the cash and bank accounts with records; the
// health fund's account lacks its court type and classification.
class TstBalanceteDemo : public QObject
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
        // Limits the run to these two files, and the returned count must be 2.
        QCOMPARE(m_g->onlyFiles({ "BalanceteVerificacao", "ContaDisponibilidade" }), 2);
    }
    void cleanupTestCase() { courtfiles::stopDemo(m_g); }

    void firstBimesterWritesBothFiles_data()
    {
        QTest::addColumn<int>("entity");
        QTest::addColumn<QString>("accountsStatus");
        // Bank account lines of the trial balance that must appear in sequence with CRLF endings.
        QTest::addColumn<QByteArray>("excerpt");
        // The prefecture's bank account opens the year with its balance.
        QTest::newRow("prefecture") << 1 << "Arquivo Gerado com Sucesso"
                                    << QByteArray(
                                           "<CodContaBalancete>00000000111111900</CodContaBalancete>\r\n"
                                           "<Descricao>BANCOS CONTA MOVIMENTO - DEMAIS CONTAS</Descricao>\r\n"
                                           "<SaldoAnterior>100000.00</SaldoAnterior>\r\n");
        // The same account with a zero opening balance, while the accounts row carries impeditive
        // errors.
        QTest::newRow("health fund")
            << 3 << "Arquivo com Erros Impeditivos"
            << QByteArray("<CodContaBalancete>00000000111111900</CodContaBalancete>\r\n"
                          "<Descricao>BANCOS CONTA MOVIMENTO - DEMAIS CONTAS</Descricao>\r\n"
                          "<SaldoAnterior>0.00</SaldoAnterior>\r\n");
    }
    void firstBimesterWritesBothFiles()
    {
        QFETCH(int, entity);
        QFETCH(QString, accountsStatus);
        QFETCH(QByteArray, excerpt);
        QTemporaryDir out;
        m_g->openWindow(out.path());
        const QPointer<generator::TFrmGerador>& window = m_g->window;
        m_g->choose(1, entity);
        // Drops records left by an earlier row, so each run starts from an empty log.
        if (shell::DM->CdsLog.active())
            shell::DM->CdsLog.emptyDataSet();
        m_g->generate(1);
        // Row 0 is the trial balance and row 1 the accounts file, with the status in column 1 and
        // the record count in column 3.
        QCOMPARE(window->lstArqs->topLevelItemCount(), 2);
        const QTreeWidgetItem* balance = window->lstArqs->topLevelItem(0);
        const QTreeWidgetItem* accounts = window->lstArqs->topLevelItem(1);
        QCOMPARE(balance->text(1), QString("Arquivo Gerado com Sucesso"));
        QVERIFY(balance->text(3).toInt() > 0);
        QCOMPARE(accounts->text(1), accountsStatus);
        QVERIFY(accounts->text(3).toInt() > 0);
        // The folder name joins BIM01 with the window's year.
        QFile file(m_g->folder("BIM01" + window->Ano) + "BalanceteVerificacao.xml");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(excerpt));
        // Each row deletes the window it opened, and the QPointer then reads null.
        delete window.data();
    }
};

COLVANE_TEST_MAIN(TstBalanceteDemo)
#include "tst_balancete_demo.moc"
