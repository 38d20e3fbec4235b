#include "Application.h"
#include "DataModule.h"
#include "GeneratorFixture.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>

namespace
{

// Entity 1 pays budget commitments of lines 1 (budget) and 2 (extra-budget); entity 2 one
// commitment of line 3. Commitment 1 (number 42, March) has two liquidations paid by order
// 10 (600.00 and 400.00, a description of 300 characters) and a reinforcement (6) whose
// apportionment lacks liquidation number and order, so both come from the parent. Commitment
// 2 is paid twice the same day from the cash account; 3 is a reversed payment without cheque
// from an account with its own number for the court; 5 has no liquidation row; 8 is paid by
// two orders, one with a cheque of fourteen characters and one with an empty cheque. Payments of line 2, of
// December 2013 and of May are never in a bimester up to April. Withholdings: two on a revenue line and one
// on a line that is not a revenue line for liquidation 1 of commitment 1; one for commitment 8; for 9 (order
// not paid), 10 (paid in May) and 11 (paid in 2013).
const char* kFixture = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 1, 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (3, 2, 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (100, 1, 'S');
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, CONTA_XML, EMPRESA) VALUES ('001', '1001', '311201', '001', '000', '1234-5', '111111900', NULL, 1);
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, CONTA_XML, EMPRESA) VALUES ('104', '1002', '311202', '001', '000', '0456', '111111900', '98765-4', 1);
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, CONTA_XML, EMPRESA) VALUES ('000', '1003', '311101', '001', '000', '0000', '111110100', NULL, 1);
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, CONTA_XML, EMPRESA) VALUES ('001', '2001', '311201', '001', '000', '1234-5', '111111900', NULL, 2);

INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, REFORCO, CATEC) VALUES (1, NULL, 1, 42, '2014-03-10', 1000, 'N', '3.3.90.39.00');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, REFORCO, CATEC) VALUES (2, NULL, 1, 7, '2014-01-05', 150.15, 'N', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, REFORCO, CATEC) VALUES (3, NULL, 1, 8, '2014-01-06', 150, 'N', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, REFORCO, CATEC) VALUES (4, NULL, 2, 1, '2014-01-07', 90, 'N', NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, REFORCO, CATEC) VALUES (5, NULL, 1, 9, '2014-02-01', 75, 'N', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, REFORCO, CATEC) VALUES (6, 1, 1, 43, '2014-04-02', 20, 'S', '3.3.90.39.00');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, REFORCO, CATEC) VALUES (7, NULL, 3, 1, '2014-01-08', 300, 'N', '3.1.90.11.00');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, REFORCO, CATEC) VALUES (8, NULL, 1, 10, '2014-02-03', 350, 'N', '4.4.90.51.00');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, REFORCO, CATEC) VALUES (9, NULL, 1, 11, '2014-01-10', 50, 'N', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, REFORCO, CATEC) VALUES (10, NULL, 1, 12, '2014-01-11', 60, 'N', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, REFORCO, CATEC) VALUES (11, NULL, 1, 13, '2014-01-12', 70, 'N', '3.3.90.30.00');

INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2014-03-15', 600);
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 2, '2014-03-16', 400);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (1, 1, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (1, 2, 2);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (2, 1, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (3, 1, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (4, 1, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (6, 1, NULL);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (7, 1, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (8, 1, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (9, 1, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (10, 1, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (11, 1, 1);

INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, PRODU) VALUES (10, 5, 1, 'S', '2014-03-20', 1000, RPAD('PAGAMENTO DO EMPENHO 42 ', 300, 'X'));
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, PRODU) VALUES (11, 6, 1, 'S', '2014-01-20', 150.15, 'PAGAMENTO EM' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'DUAS PARCELAS');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, PRODU) VALUES (12, 7, 1, 'S', '2014-02-10', 150, 'ESTORNO DE PAGAMENTO');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, PRODU) VALUES (13, 8, 1, 'S', '2014-02-15', 75, NULL);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, PRODU) VALUES (14, 1, 2, 'S', '2014-02-01', 300, 'FOLHA DA CÂMARA');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, PRODU) VALUES (15, 9, 1, 'S', '2014-02-20', 250, 'PRIMEIRA PARTE DA OBRA');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, PRODU) VALUES (16, 10, 1, 'S', '2014-02-21', 100, 'SEGUNDA PARTE DA OBRA');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, PRODU) VALUES (17, 11, 1, 'N', NULL, 50, 'ORDEM NÃO PAGA');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, PRODU) VALUES (18, 12, 1, 'S', '2014-05-10', 60, 'PAGA EM MAIO');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, PRODU) VALUES (19, 13, 1, 'S', '2013-12-28', 70, 'PAGA NO ANO ANTERIOR');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, PRODU) VALUES (20, 14, 1, 'S', '2014-01-25', 90, 'PAGAMENTO EXTRA');
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 1, 10);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 2, 10);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (2, 1, 11);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (3, 1, 12);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (7, 1, 14);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (8, 1, 15);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (8, 1, 16);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (9, 1, 17);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (10, 1, 18);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (11, 1, 19);

INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (1, 10, 1, 1, 1, 42, 5, 600, '2014-03-20', '1001', '123456', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (2, 10, 1, 2, 1, 42, 5, 400, '2014-03-20', '1001', '123456', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (3, 11, 2, 1, 1, 7, 6, 100.10, '2014-01-20', '1003', '777', '2');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (4, 11, 2, 1, 1, 7, 6, 50.05, '2014-01-20', '1003', '777', '2');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (5, 12, 3, 1, 1, 8, 7, -150, '2014-02-11', '1002', NULL, NULL);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (6, 20, 4, 1, 1, 1, 14, 90, '2014-01-25', '1001', '900', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (7, 13, 5, 1, 1, 9, 8, 75, '2014-02-15', '1001', '', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (8, NULL, 6, 1, 1, 43, 5, 20, '2014-04-05', '1001', '123457', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (9, 14, 7, 1, 2, 1, 1, 300, '2014-02-01', '2001', 'DESCONTO 1', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (10, 15, 8, 1, 1, 10, 9, 250, '2014-02-20', '1001', '12345678901234', '3');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (11, 16, 8, 1, 1, 10, 10, 100, '2014-02-21', '1001', '', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (12, 18, 10, 1, 1, 12, 12, 60, '2014-05-10', '1001', '600', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (13, 19, 11, 1, 1, 13, 13, 70, '2013-12-28', '1001', '700', '1');

INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 1, 100, 50);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 1, 100, 30);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 1, 1, 9);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (8, 1, 100, 25);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (9, 1, 100, 5);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (10, 1, 100, 6);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (11, 1, 100, 7);
)";

const QString kPagamento = "Pagamento.xml";
const QString kDeposito = "DepositoPagamento.xml";
const QString kFinanceiro = "PagamentoFinanceiro.xml";

using courtfiles::readFile;

} // namespace

// The payments, withholdings and financial-payment files, written by real generation runs
// over a small set of commitments, liquidations, orders and apportionments.
class TstPaymentFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;

    QString folder(const QString& sub) const { return m_f->output + sub + "/"; }

    // The file `name` written in `folderPath` against "expected/pagamentos/<expectedCase>/".
    static void compareFile(const QString& folderPath, const QString& expectedCase, const QString& name)
    {
        courtfiles::compareFile(folderPath, "pagamentos/" + expectedCase, name);
    }

    // Caption, status, file type and record count of each list row.
    QStringList listRows() const { return m_f->listRows(); }

private slots:
    void init()
    {
        m_f = std::make_unique<GeneratorFixture>();
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        m_f->suite.sql(kFixture);
        // Only the files under test run, in the court's order.
        QCOMPARE(m_f->onlyFiles({ "Pagamento", "DepositoPagamento", "PagamentoFinanceiro" }), 3);
    }
    void cleanup() { m_f.reset(); }

    void runWritesTheFiles_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("entity");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("counts");

        QTest::newRow("first bimester, entity 1") << 1 << 1 << "BIM012014"
                                                  << "bim01_ent1" << QStringList { "5", "2", "4" };
        QTest::newRow("second bimester, entity 1") << 2 << 1 << "BIM022014"
                                                   << "bim02_ent1" << QStringList { "8", "3", "7" };
        QTest::newRow("rendering of accounts, entity 1") << 8 << 1 << "BIM072014"
                                                         << "bim07_ent1" << QStringList { "9", "4", "8" };
        QTest::newRow("first bimester, entity 2") << 1 << 2 << "BIM012014"
                                                  << "bim01_ent2" << QStringList { "1", "0", "0" };
    }
    void runWritesTheFiles()
    {
        QFETCH(int, reference);
        QFETCH(int, entity);
        QFETCH(QString, subfolder);
        QFETCH(QString, expected);
        QFETCH(QStringList, counts);
        if (reference == 8)
            m_f->generate(reference, entity, QDate(2014, 1, 1), QDate(2014, 12, 31));
        else
            m_f->generate(reference, entity);
        QCOMPARE(m_f->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        QCOMPARE(QDir(folder(subfolder)).entryList(QDir::Files, QDir::Name),
            (QStringList { kDeposito, kPagamento, kFinanceiro }));
        for (const QString& name : { kPagamento, kDeposito, kFinanceiro })
            compareFile(folder(subfolder), expected, name);
        // The files record no finding.
        QVERIFY(!shell::DM->CdsLog.active() || shell::DM->CdsLog.isEmpty());
        const QString type = m_f->run->fileType();
        QStringList rows;
        const QStringList names { kPagamento, kDeposito, kFinanceiro };
        for (int i = 0; i < names.size(); ++i) {
            const QString status = counts[i] == "0" ? "Arquivo sem Registros" : "Arquivo Gerado com Sucesso";
            rows << names[i] + "|" + status + "|" + type + "|" + counts[i];
        }
        QCOMPARE(listRows(), rows);
    }

    // A payment of a reinforcement without its own liquidation takes a liquidation of the
    // parent commitment together with an order that paid it: the parent's liquidation 1 was
    // paid by order 5 only, liquidation 2 by orders 5 and 3. The apportionment without order
    // goes as liquidation 1 with order 5; the one paid by order 3 as liquidation 2, never as
    // liquidation 1 with order 3.
    void parentLiquidationAndOrderComeFromOnePayment()
    {
        m_f->suite.sql(
            "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, PRODU) VALUES (21, 3, 1, 'S', "
            "'2014-03-25', 10, 'REFORCO');"
            "INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 2, 21);"
            "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, VALOR, DTLAN, "
            "CONTA, "
            "CHEQN, TIPODOCFINAN) VALUES (14, 21, 6, 1, 1, 43, 3, 10, '2014-03-25', '1001', '123458', '1');");
        m_f->generate(2, 1);
        // Liquidation and order of each record of the reinforcement (commitment 43 of April).
        const auto pairs = [](const QByteArray& bytes) {
            QStringList out;
            const QList<QByteArray> lines = bytes.split('\n');
            for (int i = 0; i < lines.size(); ++i) {
                if (!lines[i].startsWith("<NumEmpenho>2014040000043<"))
                    continue;
                QByteArray liquidacao, pagamento;
                for (int j = i; j < lines.size() && !lines[j].startsWith("</"); ++j) {
                    if (lines[j].startsWith("<NumLiquidacao>"))
                        liquidacao = lines[j].mid(15, 13);
                    if (lines[j].startsWith("<NumPagamento>"))
                        pagamento = lines[j].mid(14, 13);
                }
                out << QString::fromLatin1(liquidacao.right(1) + "/" + pagamento.right(1));
            }
            out.sort();
            return out;
        };
        QCOMPARE(pairs(readFile(folder("BIM022014") + kPagamento)), (QStringList { "1/5", "2/3" }));
        QCOMPARE(pairs(readFile(folder("BIM022014") + kFinanceiro)), (QStringList { "1/5", "2/3" }));
    }

    // A payment reversed in full the same day (and its withholdings with it) sums to zero:
    // each file writes 0.00 with "+", never a minus sign on a zero amount. A cent either
    // side of zero keeps its own sign.
    void amountsSummingToZeroAreWrittenWithThePlusSign_data()
    {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("reversed");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("sinal");
        QTest::newRow("reversed in full") << "80.00"
                                          << "-80.00"
                                          << "0.00"
                                          << "+";
        QTest::newRow("reversed a cent more") << "80.00"
                                              << "-80.01"
                                              << "0.01"
                                              << "-";
        QTest::newRow("reversed a cent less") << "80.00"
                                              << "-79.99"
                                              << "0.01"
                                              << "+";
    }
    void amountsSummingToZeroAreWrittenWithThePlusSign()
    {
        QFETCH(QString, paid);
        QFETCH(QString, reversed);
        QFETCH(QString, valor);
        QFETCH(QString, sinal);
        // Commitment 14 of February, its liquidation paid by order 15 and reversed on the
        // same day from the same account with the same cheque; a withholding booked and
        // taken back in the same amounts.
        m_f->suite.sql(
            QString("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, REFORCO, CATEC) VALUES "
                    "(12, NULL, 1, 14, '2014-02-05', 80, 'N', '3.3.90.30.00');"
                    "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (12, 1, 1);"
                    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, PRODU) VALUES "
                    "(21, 15, 1, 'S', '2014-02-12', 80, 'PAGAMENTO ESTORNADO');"
                    "INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (12, 1, 21);"
                    "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, "
                    "VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES "
                    "(14, 21, 12, 1, 1, 14, 15, %1, '2014-02-12', '1001', '555', '1');"
                    "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, NEMPG, ORDPGSEQ, "
                    "VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES "
                    "(15, 21, 12, 1, 1, 14, 15, %2, '2014-02-12', '1001', '555', '1');"
                    "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (12, 1, 100, %1);"
                    "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (12, 1, 100, %2);")
                .arg(paid, reversed));
        m_f->generate(2, 1);
        QCOMPARE(m_f->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        for (const auto& [name, element] : { std::pair { kPagamento, QString("Pagamento") },
                 std::pair { kDeposito, QString("DepositoPagamento") },
                 std::pair { kFinanceiro, QString("PagamentoFinanceiro") } }) {
            const QVector<courtfiles::FileRecord> records = courtfiles::recordsWith(
                courtfiles::readRecords(folder("BIM022014") + name, element), "NumEmpenho", "2014020000014");
            QCOMPARE(records.size(), 1);
            QCOMPARE(name + ": " + records[0].value("Valor") + records[0].value("Sinal"),
                name + ": " + valor + sinal);
        }
    }

    // The budget run writes none of the payment files.
    void budgetRunSkipsTheFiles()
    {
        m_f->generate(0, 1);
        QVERIFY(QDir(folder("ORC_INICIAL")).entryList(QDir::Files).isEmpty());
        QCOMPARE(m_f->started, QStringList());
    }
};

COLVANE_TEST_MAIN(TstPaymentFiles)
#include "tst_payment_files.moc"
