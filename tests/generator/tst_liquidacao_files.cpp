#include "Application.h"
#include "GeneratorFixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTreeWidget>
#include <memory>

using namespace courtfiles;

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

// The liquidations and liquidation vouchers files, written by real generation runs over a
// small year database.
class TstLiquidacaoFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;

    void start(const QString& rows)
    {
        m_f = std::make_unique<GeneratorFixture>(QString::fromUtf8(kEntities) + rows, false);
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        // Only the files under test run, in the court's order.
        QCOMPARE(m_f->onlyFiles({ "Liquidacao", "ComprovanteLiquidacao" }), 2);
    }

    // The file `name` written in `folderPath` against "expected/liquidacao/<expectedCase>/".
    static void compareFile(const QString& folderPath, const QString& expectedCase, const QString& name)
    {
        courtfiles::compareFile(folderPath, "liquidacao/" + expectedCase, name);
    }

private slots:
    void cleanup() { m_f.reset(); }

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
        m_f->generate(reference, entity);
        QCOMPARE(m_f->dialogs.texts(),
            QStringList { findings.isEmpty() ? "Arquivos gerados com sucesso!"
                                             : "Arquivos gerados com erros Indicativos!" });
        QCOMPARE(m_f->previews.shown, findings.isEmpty() ? 0 : 1);
        QCOMPARE(QDir(m_f->folder(subfolder)).entryList(QDir::Files, QDir::Name),
            (QStringList { kComprovante, kLiquidacao }));
        compareFile(m_f->folder(subfolder), expected, kLiquidacao);
        compareFile(m_f->folder(subfolder), expected, kComprovante);
        QCOMPARE(m_f->listRows(), rows);
        QCOMPARE(GeneratorScope::findings(), findings);
    }

    // A liquidation's creditor is keyed as the creditors file keys it, whatever the
    // creditor's kind (entity 2's creditor is of kind "03": fourteen digits in both files).
    void creditorKeysMatchTheCreditorsFile()
    {
        start(QString::fromUtf8(kCommitments) + QString::fromUtf8(kLiquidations));
        QCOMPARE(m_f->onlyFiles({ "Credor", "Liquidacao" }), 2);
        m_f->generate(1, 2);
        const auto keys = [](const QByteArray& bytes) {
            QSet<QByteArray> out;
            for (const QByteArray& line : bytes.split('\n')) {
                if (line.startsWith("<CodCredor>"))
                    out.insert(line.trimmed());
            }
            return out;
        };
        const QSet<QByteArray> liquidations = keys(readFile(m_f->folder("BIM012014") + kLiquidacao));
        const QSet<QByteArray> creditors = keys(readFile(m_f->folder("BIM012014") + "Credor.xml"));
        QCOMPARE(liquidations, QSet<QByteArray> { "<CodCredor>00061503892433</CodCredor>" });
        QVERIFY(creditors.contains("<CodCredor>00061503892433</CodCredor>"));
    }

    // An entity without liquidations gets both files with the root element only.
    void entityWithoutLiquidationsGivesEmptyFiles()
    {
        start(QString::fromUtf8(kCommitments) + QString::fromUtf8(kLiquidations));
        m_f->generate(1, 3);
        const QByteArray empty = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n</Sicap>\r\n";
        QCOMPARE(readFile(m_f->folder("BIM012014") + kLiquidacao), empty);
        QCOMPARE(readFile(m_f->folder("BIM012014") + kComprovante), empty);
        QCOMPARE(m_f->listRows(),
            (QStringList { kLiquidacao + "|Arquivo sem Registros|01º Bimestre|0",
                kComprovante + "|Arquivo sem Registros|01º Bimestre|0" }));
        QCOMPARE(GeneratorScope::findings(), QStringList());
    }
};

COLVANE_TEST_MAIN(TstLiquidacaoFiles)
#include "tst_liquidacao_files.moc"
