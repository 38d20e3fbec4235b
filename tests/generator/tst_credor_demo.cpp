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

// The demo year writes the creditors file of the own entity with its creditors, and the
// creditor registered without a telephone is reported.
class TstCredorDemo : public QObject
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
            if (step.method == "Credor")
                m_steps << step;
        }
        QCOMPARE(m_steps.size(), 1);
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

    void firstBimesterOfTheOwnEntity()
    {
        QTemporaryDir out;
        QPointer<generator::TFrmGerador> window = new generator::TFrmGerador;
        window->show();
        window->EdtLocal->setText(QDir(out.path()).absolutePath() + "/");
        window->CbRef->setCurrentIndex(1);
        for (int i = 0; i < window->CbEnt->count(); ++i) {
            if (window->CbEnt->itemText(i).left(5).toInt() == 1)
                window->CbEnt->setCurrentIndex(i);
        }
        m_boxes->clear();
        shell::GeracaoCancelada = false;
        window->RzBitBtn1Click();
        QCOMPARE(m_boxes->texts(), QStringList { "Arquivos gerados com erros Impeditivos!" });
        QCOMPARE(window->lstArqs->topLevelItemCount(), 1);
        const QTreeWidgetItem* row = window->lstArqs->topLevelItem(0);
        QCOMPARE(row->text(1), QString("Arquivo com Erros Impeditivos"));
        QVERIFY2(row->text(3).toInt() >= 4, qPrintable(row->text(3)));

        QFile file(QDir(out.path()).absolutePath() + "/BIM01" + window->Ano + "/Credor.xml");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(
            file.readAll().contains("<CodUndGestora>08142376000142</CodUndGestora>\r\n"
                                    "<CodigoUA>1000</CodigoUA>\r\n<Bimestre>1</Bimestre>\r\n"
                                    "<Exercicio>2024</Exercicio>\r\n<CodCredor>27481659346</CodCredor>\r\n"
                                    "<Nome>JOSE ALMEIDA FERREIRA</Nome>\r\n"));
        QStringList problems;
        platform::ClientDataSet& log = shell::DM->CdsLog;
        for (log.first(); !log.eof(); log.next())
            problems << log.fieldByName("PROBLEMA").asString();
        QVERIFY2(problems.contains(QString::fromUtf8(
                     "FONE do Fornecedor JOSÉ ALMEIDA FERREIRA (Cod:3) não pode ser vazio!!!")),
            qPrintable(problems.join('\n')));
        delete window.data();
    }
};

COLVANE_TEST_MAIN(TstCredorDemo)
#include "tst_credor_demo.moc"
