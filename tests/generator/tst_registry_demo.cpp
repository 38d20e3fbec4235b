/*
 * Installs the demo year in a temporary folder and opens the main window once, as a first start.
 * It checks that this start shows no message box and fills the link tables only for the year held
 * in CADCLI.MEXER. A budget run and a first-bimester run of entity 1 then each generate the eight
 * registry and header files twice into one temporary folder. Every file must have records,
 * RecursoVinculado.xml must have an impeditive state, and both rounds must write identical bytes.
 * value() reads single results through the application's connection, and the scope in m_g is
 * shared by all slots until cleanupTestCase releases it.
 */
#include "Application.h"
#include "GeneratorFixture.h"
#include "MainWindow.h"

#include <QFile>
#include <QSqlQuery>
#include <memory>

// The demo year from its first start on: the start-up import fills the link tables, and
// budget and bimester runs of the own entity write the registry files, the resource-link
// file and the remittance header, each with records, run after run.
class TstRegistryDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_demo;
    std::unique_ptr<GeneratorScope> m_g;
    // Message-box texts collected during the start in initTestCase; firstStartImportsTheLinks
    // expects the list to be empty.
    QStringList m_startBoxes;

    // The order matches the run's outcomes: indexes 0 to 6 are the relational files, and index 7
    // is the header, whose type column carries the reference.
    static const QStringList& files()
    {
        static const QStringList names = { "Orgao.xml", "UndOrcamentaria.xml", "Funcao.xml", "SubFuncao.xml",
            "Programa.xml", "ProjAtividade.xml", "RecursoVinculado.xml", "InfoRemessa.xml" };
        return names;
    }

    // Returns the first column of the first row, or an empty string when the query yields no row,
    // which toInt then reads as 0.
    QString value(const QString& sql)
    {
        QSqlQuery q = shell::DM->Conexao.query(sql);
        return q.next() ? q.value(0).toString() : QString();
    }

private slots:
    void initTestCase()
    {
        m_demo = m_dir.filePath("demo");
        courtfiles::installDemo(m_demo);
        // A failed check inside installDemo stops set-up here, before the scope or the window is
        // created.
        if (QTest::currentTestFailed())
            return;
        m_g = std::make_unique<GeneratorScope>();
        m_g->countPreviews();
        // The program's first start on the demo year.
        shell::TFrmPrincipalColvane window({ "Colvane" });
        window.FormShow();
        m_startBoxes = m_g->dialogs.texts();
    }
    void cleanupTestCase()
    {
        m_g.reset();
        shell::setProgramFolder(QString());
    }

    void firstStartImportsTheLinks()
    {
        QCOMPARE(m_startBoxes, QStringList());
        const QString ano = value("SELECT MEXER FROM CADCLI");
        QVERIFY(value("SELECT COUNT(*) FROM RARIZ_GRUPO").toInt() > 0);
        QVERIFY(value("SELECT COUNT(*) FROM RARIZ_SUBGRUPO").toInt() > 0);
        QVERIFY(value("SELECT COUNT(*) FROM RARIZ_VINCULO WHERE ANO = " + ano).toInt() > 0);
        // IS DISTINCT FROM also counts rows whose year is NULL, so 0 means every link row carries
        // the current year.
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
        // Court files are started and narrowed once, on the first data row, and the next row
        // reuses them through the same scope.
        if (!m_g->acp) {
            m_g->startCourtFiles();
            m_g->onlyFiles({ "Orgao", "Unidade", "Funcao", "SubFuncao", "Programa", "ProjAtiv",
                "RecursoVinculado", "InfoRemessa" });
        }
        const QString ano = value("SELECT MEXER FROM CADCLI");
        // Budget output has no year in its folder name, while a bimester folder such as BIM01 gets
        // the year appended.
        if (subfolder != "ORC_INICIAL")
            subfolder += ano;
        QTemporaryDir out;
        QHash<QString, QByteArray> first;
        // Round 0 stores each file's bytes, and round 1 compares against them, so a second run
        // into the same folder must reproduce the output exactly.
        for (int round = 0; round < 2; ++round) {
            m_g->setOutput(out.path());
            // The own entity, as the window chooses it on the demo year.
            m_g->generate(reference, 1);
            // Links as the import leaves them have neither purpose nor sphere: both kinds of finding.
            QCOMPARE(m_g->dialogs.texts(), QStringList { "Arquivos gerados com erros Impeditivos!" });
            const QVector<generator::FileOutcome>& rows = m_g->run->outcomes();
            QCOMPARE(rows.size(), files().size());
            for (int i = 0; i < files().size(); ++i) {
                const generator::FileOutcome& row = rows[i];
                QVERIFY2(row.records.toInt() > 0, qPrintable(row.caption));
                QVERIFY2(row.status != "Arquivo sem Registros", qPrintable(row.caption));
                QCOMPARE(row.type, i < 7 ? QString("Relacional") : headerType);
                const QString path = m_g->folder(subfolder) + files()[i];
                QFile f(path);
                QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
                const QByteArray bytes = f.readAll();
                if (round == 0)
                    first.insert(files()[i], bytes);
                else
                    QCOMPARE(bytes, first.value(files()[i]));
            }
            // Index 6 is RecursoVinculado.xml, the file those link findings fall on, in both
            // rounds.
            QCOMPARE(rows[6].status, QString("Arquivo com Erros Impeditivos"));
        }
    }
};

COLVANE_TEST_MAIN(TstRegistryDemo)
#include "tst_registry_demo.moc"
