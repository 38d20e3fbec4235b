#include "Application.h"
#include "DataModule.h"
#include "FileSteps.h"
#include "FindingsLog.h"
#include "Gerador.h"
#include "Layouts.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

// The demo year writes the trial balance and the cash and bank accounts with records; the
// health fund's account lacks its court type and classification.
class TstBalanceteDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::DataModuleScope> m_dm;
    std::unique_ptr<ScriptedDialogs> m_boxes;
    std::unique_ptr<generator::TACP> m_acp;
    QVector<generator::FileStep> m_steps;

private slots:
    void initTestCase()
    {
        const QString demo = m_dir.filePath("demo");
        QString program = qEnvironmentVariable("COLVANE_DEMO_PROGRAM");
        if (program.isEmpty())
            program = QCoreApplication::applicationDirPath() + "/../bin/colvane-demo";
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, { demo });
        QVERIFY2(p.waitForFinished(120000), qPrintable(program + ": " + p.errorString()));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().constData());
        shell::setProgramFolder(demo + "/bin/");
        m_dm = std::make_unique<testsupport::DataModuleScope>();
        m_boxes = std::make_unique<ScriptedDialogs>();
        shell::setPreviewLog([](const auto&, QWidget*) {});
        shell::TFrmPrincipalColvane window({ "Colvane" });
        window.FormShow();
        m_acp = std::make_unique<generator::TACP>();
        generator::ACP = m_acp.get();
        for (const generator::FileStep& step : generator::fileSteps()) {
            if (step.method == "BalanceteVerificacao" || step.method == "ContaDisponibilidade")
                m_steps << step;
        }
        QCOMPARE(m_steps.size(), 2);
        generator::setFileSteps(&m_steps);
    }
    void cleanupTestCase()
    {
        shell::setPreviewLog({});
        generator::setFileSteps(nullptr);
        generator::ACP = nullptr;
        m_acp.reset();
        m_boxes.reset();
        m_dm.reset();
        shell::setProgramFolder(QString());
    }

    void firstBimesterWritesBothFiles_data()
    {
        QTest::addColumn<int>("entity");
        QTest::addColumn<QString>("accountsStatus");
        QTest::addColumn<QByteArray>("excerpt");
        // The prefecture's bank account opens the year with its balance.
        QTest::newRow("prefecture") << 1 << "Arquivo Gerado com Sucesso"
                                    << QByteArray(
                                           "<CodContaBalancete>00000000111111900</CodContaBalancete>\r\n"
                                           "<Descricao>BANCOS CONTA MOVIMENTO - DEMAIS CONTAS</Descricao>\r\n"
                                           "<SaldoAnterior>100000.00</SaldoAnterior>\r\n");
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
        QPointer<generator::TFrmGerador> window = new generator::TFrmGerador;
        window->show();
        window->EdtLocal->setText(QDir(out.path()).absolutePath() + "/");
        window->CbRef->setCurrentIndex(1);
        for (int i = 0; i < window->CbEnt->count(); ++i) {
            if (window->CbEnt->itemText(i).left(5).toInt() == entity)
                window->CbEnt->setCurrentIndex(i);
        }
        m_boxes->clear();
        if (shell::DM->CdsLog.active())
            shell::DM->CdsLog.emptyDataSet();
        shell::GeracaoCancelada = false;
        window->RzBitBtn1Click();
        QCOMPARE(window->lstArqs->topLevelItemCount(), 2);
        const QTreeWidgetItem* balance = window->lstArqs->topLevelItem(0);
        const QTreeWidgetItem* accounts = window->lstArqs->topLevelItem(1);
        QCOMPARE(balance->text(1), QString("Arquivo Gerado com Sucesso"));
        QVERIFY(balance->text(3).toInt() > 0);
        QCOMPARE(accounts->text(1), accountsStatus);
        QVERIFY(accounts->text(3).toInt() > 0);
        QFile file(QDir(out.path()).absolutePath() + "/BIM01" + window->Ano + "/BalanceteVerificacao.xml");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(excerpt));
        delete window.data();
    }
};

COLVANE_TEST_MAIN(TstBalanceteDemo)
#include "tst_balancete_demo.moc"
