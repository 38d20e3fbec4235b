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

// A first-bimester run of the demo year writes the three revenue files with records and
// reports the deduction entry booked without its revenue line.
class TstReceitaDemo : public QObject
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
            if (step.method == "BalanceteReceita" || step.method == "Receita"
                || step.method == "ReceitaArrecadada")
                m_steps << step;
        }
        QCOMPARE(m_steps.size(), 3);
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

    void firstBimesterWritesTheRevenueFiles()
    {
        QTemporaryDir out;
        QPointer<generator::TFrmGerador> window = new generator::TFrmGerador;
        window->show();
        window->EdtLocal->setText(QDir(out.path()).absolutePath() + "/");
        window->CbRef->setCurrentIndex(1);
        m_boxes->clear();
        shell::GeracaoCancelada = false;
        window->RzBitBtn1Click();
        QCOMPARE(m_boxes->texts(), QStringList { "Arquivos gerados com erros Impeditivos!" });
        const QStringList status { "Arquivo Gerado com Sucesso", "Arquivo com Erros Impeditivos",
            "Arquivo Gerado com Sucesso" };
        QCOMPARE(window->lstArqs->topLevelItemCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const QTreeWidgetItem* row = window->lstArqs->topLevelItem(i);
            QCOMPARE(row->text(1), status[i]);
            QVERIFY2(row->text(3).toInt() > 0, qPrintable(row->text(0)));
        }
        platform::ClientDataSet& log = shell::DM->CdsLog;
        QVERIFY(log.active());
        QCOMPARE(log.recordCount(), 1);
        log.first();
        QCOMPARE(log.fieldByName("PROBLEMA").asString(),
            QString("Lançamento da Receita de Dedução com Problema, Nº Lanc. 8, sem informação de Retenção "
                    "da Ficha de Receita!!!"));
        QFile entries(QDir(out.path()).absolutePath() + "/BIM01" + window->Ano + "/ReceitaArrecadada.xml");
        QVERIFY(entries.open(QIODevice::ReadOnly));
        QVERIFY(entries.readAll().contains("<DataArrecadacao>10/01/2024</DataArrecadacao>\r\n"
                                           "<Valor>12500.00</Valor>\r\n"));
        delete window.data();
    }
};

COLVANE_TEST_MAIN(TstReceitaDemo)
#include "tst_receita_demo.moc"
