#include "Application.h"
#include "DataModule.h"
#include "FileSteps.h"
#include "FindingsLog.h"
#include "Gerador.h"
#include "Layouts.h"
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

// The budget run of the demo year writes the plan, law and initial-budget files with
// records, the fiscal goals from the demo's "LDOMETAS.XML" and the plan file's finding.
class TstBudgetDemo : public QObject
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
        shell::DM->Conexao.open();
        m_boxes = std::make_unique<ScriptedDialogs>();
        shell::setPreviewLog([](const auto&, QWidget*) {});
        m_acp = std::make_unique<generator::TACP>();
        generator::ACP = m_acp.get();
        for (const generator::FileStep& step : generator::fileSteps()) {
            if (QStringList { "LeisOrcamentarias", "PPA", "LOAReceita", "LOADespesa", "MetasFiscaisAnexoI" }
                    .contains(step.method))
                m_steps << step;
        }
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

    void budgetRunOfTheOwnEntity()
    {
        QTemporaryDir out;
        QPointer<generator::TFrmGerador> window = new generator::TFrmGerador;
        window->show();
        window->EdtLocal->setText(QDir(out.path()).absolutePath() + "/");
        window->CbRef->setCurrentIndex(0);
        for (int i = 0; i < window->CbEnt->count(); ++i) {
            if (window->CbEnt->itemText(i).left(5).toInt() == 1)
                window->CbEnt->setCurrentIndex(i);
        }
        shell::GeracaoCancelada = false;
        window->RzBitBtn1Click();
        QCOMPARE(m_boxes->texts(), QStringList { "Arquivos gerados com erros Impeditivos!" });
        QCOMPARE(window->lstArqs->topLevelItemCount(), m_steps.size());
        for (int i = 0; i < m_steps.size(); ++i) {
            const QTreeWidgetItem* row = window->lstArqs->topLevelItem(i);
            QCOMPARE(row->text(0), m_steps[i].fileName);
            QVERIFY2(row->text(3).toInt() > 0, qPrintable(row->text(0)));
            QCOMPARE(row->text(1),
                QString(m_steps[i].method == "PPA" ? "Arquivo com Erros Impeditivos"
                                                   : "Arquivo Gerado com Sucesso"));
        }
        QFile goals(QDir(out.path()).absolutePath() + "/ORC_INICIAL/LdoMetasFiscaisAnexoI.xml");
        QVERIFY(goals.open(QIODevice::ReadOnly));
        const QByteArray bytes = goals.readAll();
        QVERIFY2(bytes.contains(
                     "<NumLDO>1.301/2023</NumLDO>\r\n<MetasReceitasAnuais>8170000.00</MetasReceitasAnuais>"
                     "\r\n<ReceitasPrimarias>8050000.00</ReceitasPrimarias>\r\n"),
            bytes.constData());
        QVERIFY2(bytes.contains("<ResultadoNominal>-15250.75</ResultadoNominal>"), bytes.constData());
        delete window.data();
    }
};

COLVANE_TEST_MAIN(TstBudgetDemo)
#include "tst_budget_demo.moc"
