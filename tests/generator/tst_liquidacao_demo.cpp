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

namespace
{

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing " + path.toUtf8() + ">";
    return f.readAll();
}

} // namespace

// The demo year's first bimester writes the liquidations and their vouchers for the own
// entity, the school's second measurement reported for its invoice without series.
class TstLiquidacaoDemo : public QObject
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
            if (step.method == "Liquidacao" || step.method == "ComprovanteLiquidacao")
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
        QCOMPARE(m_boxes->texts(), QStringList { "Arquivos gerados com erros Indicativos!" });
        const QString folder = QDir(out.path()).absolutePath() + "/BIM012024/";
        for (const QString name : { "Liquidacao.xml", "ComprovanteLiquidacao.xml" }) {
            const QByteArray expected = readFile(QFINDTESTDATA("expected/liquidacao/demo_bim01/" + name));
            const QByteArray actual = readFile(folder + name);
            QVERIFY2(actual == expected,
                qPrintable(name + "\n--- written:\n" + QString::fromLatin1(actual) + "\n--- expected:\n"
                    + QString::fromLatin1(expected)));
        }
        QCOMPARE(window->lstArqs->topLevelItemCount(), 2);
        QCOMPARE(window->lstArqs->topLevelItem(0)->text(1), QString("Arquivo Gerado com Sucesso"));
        QCOMPARE(window->lstArqs->topLevelItem(1)->text(1), QString("Arquivo com Erros Indicativos"));
        platform::ClientDataSet& log = shell::DM->CdsLog;
        QVERIFY(log.active());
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
