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
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

// The demo year from its first start on: the start-up import fills the link tables, and
// budget and bimester runs of the own entity write the registry files, the resource-link
// file and the remittance header, each with records, run after run.
class TstRegistryDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_demo;
    std::unique_ptr<testsupport::DataModuleScope> m_dm;
    std::unique_ptr<ScriptedDialogs> m_boxes;
    std::unique_ptr<generator::TACP> m_acp;
    QVector<generator::FileStep> m_steps;
    QStringList m_startBoxes;

    static const QStringList& files()
    {
        static const QStringList names = { "Orgao.xml", "UndOrcamentaria.xml", "Funcao.xml", "SubFuncao.xml",
            "Programa.xml", "ProjAtividade.xml", "RecursoVinculado.xml", "InfoRemessa.xml" };
        return names;
    }

    QString value(const QString& sql)
    {
        QSqlQuery q = shell::DM->Conexao.query(sql);
        return q.next() ? q.value(0).toString() : QString();
    }

private slots:
    void initTestCase()
    {
        m_demo = m_dir.filePath("demo");
        QString program = qEnvironmentVariable("COLVANE_DEMO_PROGRAM");
        if (program.isEmpty())
            program = QCoreApplication::applicationDirPath() + "/../bin/colvane-demo";
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, { m_demo });
        QVERIFY2(p.waitForFinished(120000), qPrintable(program + ": " + p.errorString()));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().constData());
        shell::setProgramFolder(m_demo + "/bin/");
        m_dm = std::make_unique<testsupport::DataModuleScope>();
        m_boxes = std::make_unique<ScriptedDialogs>();
        shell::setPreviewLog([](const auto&, QWidget*) {});
        // The program's first start on the demo year.
        shell::TFrmPrincipalColvane window({ "Colvane" });
        window.FormShow();
        m_startBoxes = m_boxes->texts();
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

    void firstStartImportsTheLinks()
    {
        QCOMPARE(m_startBoxes, QStringList());
        const QString ano = value("SELECT MEXER FROM CADCLI");
        QVERIFY(value("SELECT COUNT(*) FROM RARIZ_GRUPO").toInt() > 0);
        QVERIFY(value("SELECT COUNT(*) FROM RARIZ_SUBGRUPO").toInt() > 0);
        QVERIFY(value("SELECT COUNT(*) FROM RARIZ_VINCULO WHERE ANO = " + ano).toInt() > 0);
        QCOMPARE(value("SELECT COUNT(*) FROM RARIZ_VINCULO WHERE ANO IS DISTINCT FROM " + ano), QString("0"));
    }

    void runsWriteEveryFileWithRecords_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<QString>("headerType");
        QTest::newRow("budget") << 0 << "ORC_INICIAL" << QString("Orçamento");
        QTest::newRow("first bimester") << 1 << "BIM01" << QString("01º Bimestre");
    }
    void runsWriteEveryFileWithRecords()
    {
        QFETCH(int, reference);
        QFETCH(QString, subfolder);
        QFETCH(QString, headerType);
        if (!m_acp) {
            m_acp = std::make_unique<generator::TACP>();
            generator::ACP = m_acp.get();
            for (const generator::FileStep& step : generator::fileSteps()) {
                if (QStringList { "Orgao", "Unidade", "Funcao", "SubFuncao", "Programa", "ProjAtiv",
                        "RecursoVinculado", "InfoRemessa" }
                        .contains(step.method))
                    m_steps << step;
            }
            generator::setFileSteps(&m_steps);
        }
        const QString ano = value("SELECT MEXER FROM CADCLI");
        if (subfolder != "ORC_INICIAL")
            subfolder += ano;
        QTemporaryDir out;
        QHash<QString, QByteArray> first;
        for (int round = 0; round < 2; ++round) {
            QPointer<generator::TFrmGerador> window = new generator::TFrmGerador;
            window->show();
            window->EdtLocal->setText(QDir(out.path()).absolutePath() + "/");
            window->CbRef->setCurrentIndex(reference);
            m_boxes->clear();
            shell::GeracaoCancelada = false;
            window->RzBitBtn1Click();
            // Links as the import leaves them have neither purpose nor sphere: both kinds of finding.
            QCOMPARE(m_boxes->texts(), QStringList { "Arquivos gerados com erros Impeditivos!" });
            QCOMPARE(window->lstArqs->topLevelItemCount(), files().size());
            for (int i = 0; i < files().size(); ++i) {
                const QTreeWidgetItem* row = window->lstArqs->topLevelItem(i);
                QVERIFY2(row->text(3).toInt() > 0, qPrintable(row->text(0)));
                QVERIFY2(row->text(1) != "Arquivo sem Registros", qPrintable(row->text(0)));
                QCOMPARE(row->text(2), i < 7 ? QString("Relacional") : headerType);
                const QString path = QDir(out.path()).absolutePath() + "/" + subfolder + "/" + files()[i];
                QFile f(path);
                QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
                const QByteArray bytes = f.readAll();
                if (round == 0)
                    first.insert(files()[i], bytes);
                else
                    QCOMPARE(bytes, first.value(files()[i]));
            }
            const QTreeWidgetItem* links = window->lstArqs->topLevelItem(6);
            QCOMPARE(links->text(1), QString("Arquivo com Erros Impeditivos"));
            delete window.data();
        }
    }
};

COLVANE_TEST_MAIN(TstRegistryDemo)
#include "tst_registry_demo.moc"
