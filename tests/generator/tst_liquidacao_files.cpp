#include "Application.h"
#include "DataModule.h"
#include "FileSteps.h"
#include "FindingsLog.h"
#include "Gerador.h"
#include "Layouts.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

namespace
{

// Entity 1 (court code 12), entity 2 (code 7) and entity 3 without liquidations, in 2014.
const char* kEntities = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL DE TESTE', '12.345.678/0001-95', 8, 12);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL DE TESTE', '23.456.789/0001-05', 10, 7);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (3, 'FUNDO MUNICIPAL DE SAÚDE', '34.567.890/0001-44', 2, NULL);
INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA, CGC) VALUES ('MUNICÍPIO DE TESTE', 2014, 1, '12.345.678/0001-95');
)";

// Creditors of each kind: legal person, natural person and another kind. Budget lines of
// entities 1 and 2 and an extra-budget line of entity 1. Commitments: an ordinary one of
// February (15), its reinforcement of May (16), one on the extra-budget line (17), one
// of January to a natural person (1234) and its annulment of February (1240), a
// reinforcement of April without parent (20), and one of entity 2 (3).
const char* kCommitments = R"(
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (1, '01', '27.601.943/0001-26', 'CONSTRUTORA SERRA AZUL LTDA');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (2, '02', '274.816.593-46', 'JOSÉ ALMEIDA FERREIRA');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (3, '03', '615.038.924-33', 'MARIA LÚCIA PRADO');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 1, 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (3, 2, 'N');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, REFORCO) VALUES (1, NULL, 1, 1, 15, '2014-02-10', 1000.00, 'N');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, REFORCO) VALUES (2, 1, 1, 1, 16, '2014-05-12', 200.00, 'S');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, REFORCO) VALUES (3, NULL, 2, 1, 17, '2014-01-05', 300.00, 'N');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, REFORCO) VALUES (4, NULL, 1, 2, 1234, '2014-01-03', 5000.00, 'N');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, REFORCO) VALUES (5, NULL, 3, 3, 3, '2014-01-20', 300.00, 'N');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, REFORCO) VALUES (6, NULL, 1, 1, 20, '2014-04-02', 90.00, 'S');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, REFORCO) VALUES (7, 4, 1, 2, 1240, '2014-02-25', -10.00, 'N');
)";

// Liquidations and their invoices and tickets: two invoices of one liquidation (which also
// has two ticket rows: neither repeats an invoice voucher), a negative entry, the invoice word in lower case
// with a description longer than 255 characters, the per-diem word with and without its accent, a payroll, a
// ticket with its row (and two stray invoice rows, one without authorisation or series,
// that neither repeat the ticket voucher nor raise a finding), a ticket without its row, an invoice
// kind without invoice, no document at all, an entry of the year before, an invoice
// without series, a reinforcement's liquidation in May, an extra-budget entry, the
// annulment's negative entry, a reinforcement without parent in April, and entity 2's
// receipt.
const char* kLiquidations = R"(
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (1, 1, '2014-02-15', 500.00, 'MATERIAL ENTREGUE', 'NOTA FISCAL');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (1, 2, '2014-02-20', -100.00, 'ESTORNO PARCIAL', 'NOTA FISCAL');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (4, 1, '2014-01-05', 1234.56, RPAD('PARCELA ÚNICA ', 300, '.'), 'nota fiscal avulsa');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (4, 2, '2014-01-06', 80.00, 'DIÁRIA SEM ACENTO', 'DIARIA');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (4, 3, '2014-01-07', 90.00, 'VIAGEM A MACEIÓ', 'DIÁRIA DE VIAGEM');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (4, 4, '2014-01-08', 100.00, 'FOLHA DE JANEIRO', 'FOLHA');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (4, 5, '2014-01-09', 150.00, 'PASSAGEM AÉREA', 'BILHETE AÉREO');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (4, 6, '2014-01-10', 60.00, 'PASSAGEM RODOVIÁRIA', 'BILHETE');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (4, 7, '2014-02-11', 70.00, 'SERVIÇO SEM NOTA', 'NOTA');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (4, 8, '2014-01-12', 10.00, 'SEM DOCUMENTO', NULL);
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (4, 9, '2013-12-30', 20.00, 'DO ANO ANTERIOR', 'RECIBO');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (4, 10, '2014-01-13', 40.00, 'NOTA SEM SÉRIE', 'NOTA FISCAL');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (2, 1, '2014-05-20', 200.00, 'REFORÇO LIQUIDADO', 'RECIBO');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (3, 1, '2014-01-10', 300.00, 'EXTRA', 'RECIBO');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (7, 1, '2014-02-26', -10.00, 'ANULAÇÃO', 'NOTA FISCAL');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (6, 1, '2014-04-10', 90.00, 'REFORÇO SEM ORIGEM', 'RECIBO');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (5, 1, '2014-01-25', 300.00, 'SERVIÇO À CÂMARA', 'RECIBO');
INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR, AUTORIZANF, SERIE) VALUES (1, 1, '000101', '2014-02-14', 300.00, 'AUT101', '1');
INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR, AUTORIZANF, SERIE) VALUES (1, 1, '000102', '2014-02-15', 200.00, 'AUT102', 'A');
INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR, AUTORIZANF, SERIE) VALUES (4, 5, '999999', '2014-01-09', 150.00, 'AUT999', '1');
INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR, AUTORIZANF, SERIE) VALUES (4, 10, '000110', '2014-01-13', 40.00, 'AUT110', '');
INSERT INTO DESPESAD (PKEMP, NUMSUB, NUMBILH, DATABILH, VALORBILH) VALUES (4, 5, 'TK-998877', '2014-01-02', 145.50);
INSERT INTO DESPESAD (PKEMP, NUMSUB, NUMBILH, DATABILH, VALORBILH) VALUES (1, 1, 'TK-000001', '2014-02-01', 1.00);
INSERT INTO DESPESAD (PKEMP, NUMSUB, NUMBILH, DATABILH, VALORBILH) VALUES (1, 1, 'TK-000002', '2014-02-02', 2.00);
INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR, AUTORIZANF, SERIE) VALUES (4, 5, '999998', '2014-01-09', 5.00, NULL, NULL);
)";

const QString kLiquidacao = QStringLiteral("Liquidacao.xml");
const QString kComprovante = QStringLiteral("ComprovanteLiquidacao.xml");

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing " + path.toUtf8() + ">";
    return f.readAll();
}

QString finding(const QString& problema, const QString& correcao)
{
    return QStringList { kComprovante, QStringLiteral("Indicativo"), problema, correcao }.join('|');
}

// The findings of entity 1: the invoice kind without invoice lacks both, the invoice
// without series lacks its series.
const QStringList kFindingsEntity1 {
    finding("Autorização da Nota Fiscal não pode ser vazio (Empenho: 1234 - Liq: 7)",
        "Altere a liquidação e informe a Autorização na tela de Nota Fiscal!!!"),
    finding("Número de Série da Nota Fiscal não pode ser vazio (Empenho: 1234 - Liq: 7)",
        "Altere a liquidação e informe o Número de Série na tela de Nota Fiscal!!!"),
    finding("Número de Série da Nota Fiscal não pode ser vazio (Empenho: 1234 - Liq: 10)",
        "Altere a liquidação e informe o Número de Série na tela de Nota Fiscal!!!"),
};

} // namespace

// The liquidations and liquidation vouchers files, written by real runs of the generator
// window over a small year database.
class TstLiquidacaoFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<testsupport::DataModuleScope> m_dm;
    std::unique_ptr<generator::TACP> m_acp;
    std::unique_ptr<ScriptedDialogs> m_boxes;
    QPointer<generator::TFrmGerador> m_window;
    std::unique_ptr<QTemporaryDir> m_out;
    QVector<generator::FileStep> m_steps;
    int m_previews = 0;

    void start(const QString& rows)
    {
        m_suite = std::make_unique<testsupport::TempSuite>(2014, true, false);
        QVERIFY2(m_suite->isValid(), qPrintable(m_suite->error()));
        m_suite->sql(kEntities);
        m_suite->sql(rows);
        m_dm = std::make_unique<testsupport::DataModuleScope>();
        shell::DM->Conexao.open();
        m_acp = std::make_unique<generator::TACP>();
        generator::ACP = m_acp.get();
        m_boxes = std::make_unique<ScriptedDialogs>();
        m_out = std::make_unique<QTemporaryDir>();
        // Only the files under test run, in the court's order.
        generator::setFileSteps(nullptr);
        m_steps.clear();
        for (const generator::FileStep& step : generator::fileSteps()) {
            if (step.method == "Liquidacao" || step.method == "ComprovanteLiquidacao")
                m_steps << step;
        }
        QCOMPARE(m_steps.size(), 2);
        QVERIFY(m_steps[0].built() && m_steps[1].built());
        generator::setFileSteps(&m_steps);
        shell::GeracaoCancelada = false;
        m_previews = 0;
        shell::setPreviewLog([this](const auto&, QWidget*) { ++m_previews; });
        m_window = new generator::TFrmGerador;
        m_window->show();
        m_window->EdtLocal->setText(QDir(m_out->path()).absolutePath() + "/");
    }

    // Runs the reference (list position) for the entity (code).
    void run(int reference, int entity)
    {
        m_window->CbRef->setCurrentIndex(reference);
        for (int i = 0; i < m_window->CbEnt->count(); ++i) {
            if (m_window->CbEnt->itemText(i).left(5).toInt() == entity)
                m_window->CbEnt->setCurrentIndex(i);
        }
        m_boxes->clear();
        m_window->RzBitBtn1Click();
    }

    QString folder(const QString& sub) const { return QDir(m_out->path()).absolutePath() + "/" + sub + "/"; }

    void compareFile(const QString& folderPath, const QString& expectedCase, const QString& name)
    {
        const QString source = QFINDTESTDATA("expected/liquidacao/" + expectedCase + "/" + name);
        QVERIFY2(!source.isEmpty(), qPrintable(expectedCase + "/" + name));
        const QByteArray expected = readFile(source);
        const QByteArray actual = readFile(folderPath + name);
        QVERIFY2(actual == expected,
            qPrintable(name + "\n--- written:\n" + QString::fromLatin1(actual) + "\n--- expected:\n"
                + QString::fromLatin1(expected)));
    }

    // Caption, status, file type and record count of each list row.
    QStringList listRows() const
    {
        QStringList out;
        for (int i = 0; i < m_window->lstArqs->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = m_window->lstArqs->topLevelItem(i);
            out << QStringList { item->text(0), item->text(1), item->text(2), item->text(3) }.join('|');
        }
        return out;
    }

    // Each finding of the log as "ARQUIVO|TIPOERRO|PROBLEMA|CORRECAO".
    static QStringList findings()
    {
        QStringList out;
        platform::ClientDataSet& log = shell::DM->CdsLog;
        if (!log.active())
            return out;
        for (log.first(); !log.eof(); log.next()) {
            out << QStringList { log.fieldByName("ARQUIVO").asString(),
                log.fieldByName("TIPOERRO").asString(), log.fieldByName("PROBLEMA").asString(),
                log.fieldByName("CORRECAO").asString() }
                       .join('|');
        }
        return out;
    }

private slots:
    void cleanup()
    {
        delete m_window.data();
        shell::setPreviewLog({});
        generator::setFileSteps(nullptr);
        generator::ACP = nullptr;
        m_acp.reset();
        m_boxes.reset();
        m_dm.reset();
        m_suite.reset();
        m_out.reset();
    }

    void runWritesBothFiles_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("entity");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("findings");

        const QString ok = "Arquivo Gerado com Sucesso";
        const QString indicativo = "Arquivo com Erros Indicativos";
        QTest::newRow("first bimester, entity 1")
            << 1 << 1 << "BIM012014"
            << "bim01_ent1"
            << QStringList { kLiquidacao + "|" + ok + "|01º Bimestre|12",
                   kComprovante + "|" + indicativo + "|01º Bimestre|11" }
            << kFindingsEntity1;
        QTest::newRow("third bimester, entity 1")
            << 3 << 1 << "BIM032014"
            << "bim03_ent1"
            << QStringList { kLiquidacao + "|" + ok + "|03º Bimestre|14",
                   kComprovante + "|" + indicativo + "|03º Bimestre|13" }
            << kFindingsEntity1;
        QTest::newRow("first bimester, entity 2") << 1 << 2 << "BIM012014"
                                                  << "bim01_ent2"
                                                  << QStringList { kLiquidacao + "|" + ok + "|01º Bimestre|1",
                                                         kComprovante + "|" + ok + "|01º Bimestre|1" }
                                                  << QStringList();
    }
    void runWritesBothFiles()
    {
        QFETCH(int, reference);
        QFETCH(int, entity);
        QFETCH(QString, subfolder);
        QFETCH(QString, expected);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, findings);
        start(QString::fromUtf8(kCommitments) + QString::fromUtf8(kLiquidations));
        run(reference, entity);
        QCOMPARE(m_boxes->texts(),
            QStringList { findings.isEmpty() ? "Arquivos gerados com sucesso!"
                                             : "Arquivos gerados com erros Indicativos!" });
        QCOMPARE(m_previews, findings.isEmpty() ? 0 : 1);
        QCOMPARE(QDir(folder(subfolder)).entryList(QDir::Files, QDir::Name),
            (QStringList { kComprovante, kLiquidacao }));
        compareFile(folder(subfolder), expected, kLiquidacao);
        compareFile(folder(subfolder), expected, kComprovante);
        QCOMPARE(listRows(), rows);
        QCOMPARE(this->findings(), findings);
    }

    // An entity without liquidations gets both files with the root element only.
    void entityWithoutLiquidationsGivesEmptyFiles()
    {
        start(QString::fromUtf8(kCommitments) + QString::fromUtf8(kLiquidations));
        run(1, 3);
        const QByteArray empty = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n</Sicap>\r\n";
        QCOMPARE(readFile(folder("BIM012014") + kLiquidacao), empty);
        QCOMPARE(readFile(folder("BIM012014") + kComprovante), empty);
        QCOMPARE(listRows(),
            (QStringList { kLiquidacao + "|Arquivo sem Registros|01º Bimestre|0",
                kComprovante + "|Arquivo sem Registros|01º Bimestre|0" }));
        QCOMPARE(findings(), QStringList());
    }
};

COLVANE_TEST_MAIN(TstLiquidacaoFiles)
#include "tst_liquidacao_files.moc"
