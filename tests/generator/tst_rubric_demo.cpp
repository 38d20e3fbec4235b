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

// The demo year writes the rubric and account-attribute files with records, in the
// budget run and in a bimester run alike.
class TstRubricDemo : public QObject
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
            if (step.method == "RubricaRecDespesa" || step.method == "AtribContContabeis")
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
        QPointer<generator::TFrmGerador> window = new generator::TFrmGerador;
        window->show();
        window->EdtLocal->setText(QDir(out.path()).absolutePath() + "/");
        window->CbRef->setCurrentIndex(reference);
        m_boxes->clear();
        shell::GeracaoCancelada = false;
        window->RzBitBtn1Click();
        QCOMPARE(m_boxes->texts(), QStringList { "Arquivos gerados com sucesso!" });
        if (subfolder != "ORC_INICIAL")
            subfolder += window->Ano;
        QCOMPARE(window->lstArqs->topLevelItemCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const QTreeWidgetItem* row = window->lstArqs->topLevelItem(i);
            QCOMPARE(row->text(1), QString("Arquivo Gerado com Sucesso"));
            QVERIFY2(row->text(3).toInt() > 0, qPrintable(row->text(0)));
        }
        QFile accounts(QDir(out.path()).absolutePath() + "/" + subfolder + "/AtribContContabeis.xml");
        QVERIFY(accounts.open(QIODevice::ReadOnly));
        QVERIFY(
            accounts.readAll().contains("<CodContaBalancete>111110100</CodContaBalancete>\r\n"
                                        "<Descricao>CAIXA</Descricao>\r\n<TipoConta>A</TipoConta>\r\n"
                                        "<NivelConta>06</NivelConta>\r\n<Escrituracao>S</Escrituracao>\r\n"
                                        "<NaturezaInformacao>P</NaturezaInformacao>\r\n"
                                        "<IndicadorSuperavitFinanceiro>F</IndicadorSuperavitFinanceiro>"));
        QFile rubrics(QDir(out.path()).absolutePath() + "/" + subfolder + "/RubricasRecDesp.xml");
        QVERIFY(rubrics.open(QIODevice::ReadOnly));
        QVERIFY(rubrics.readAll().contains("<GrupoConta>D</GrupoConta>\r\n<CodRubrica>3190110000000000</"
                                           "CodRubrica>\r\n"));
        delete window.data();
    }
};

COLVANE_TEST_MAIN(TstRubricDemo)
#include "tst_rubric_demo.moc"
