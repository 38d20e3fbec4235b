#include "Application.h"
#include "DataModule.h"
#include "GeneratorFixture.h"

#include <QDir>
#include <QTreeWidget>
#include <memory>

namespace
{

// Entities 1 to 3 of the generator fixture. Court accounts 218810101 (credit nature) and
// 113510100 (debit nature). Extra-budget items: 1 on the credit account, type 1; 2 on the
// debit account, type 3; 3 without type; 4 on an account missing from the court's chart.
// Accounts: 1002 a bank account with a number for the court, 1003 and 1005 cash accounts
// holding a bank and an agency, 1004 one whose bank is no number and without agency, 2001
// entity 2's.
// Payments up to February: order sequence 7 split in two rows (500.00) with a long cheque,
// 5 reversed (-500.00) on the last day, 9 from the cash account on the first day paid by
// transfer, 11 summing to zero, 3 on the item without type; left out: a budget line's (2),
// one in March (8), one whose item lacks a court account (6); entity 2 pays 4.
// Entries: 501 (500.00) on the credit item, 500 reversed (-20.00), 502 on the item without
// type into a cash account; left out: a budget line's (503), one in March (505); entity 2's 504.
// Transfers: 1002 to 1004 twice on 10 January and once on the 11th, back from 1004 on the
// 10th, cash 1003 to cash 1005 on the first day, 1002 to entity 2's 2001 reversed on the
// last day; left out: entity 2's 2001 to 1002 (for entity 1), one in March, one to a
// missing account.
const char* kFixture = R"(
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C) VALUES ('218810101', 'CONSIGNACOES', 'C');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C) VALUES ('113510100', 'ADIANTAMENTOS', 'D');
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE, DESCRICAO, TIPO_TCE) VALUES (1, 1, '218810101', 'INSS', 1);
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE, DESCRICAO, TIPO_TCE) VALUES (1, 2, '113510100', 'ADIANTAMENTO', 3);
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE, DESCRICAO, TIPO_TCE) VALUES (1, 3, '218810101', 'SEM TIPO', NULL);
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE, DESCRICAO, TIPO_TCE) VALUES (1, 4, '999999999', 'SEM CONTA', 2);
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTA_XML) VALUES ('104', '1002', '311202', '001', '000', '0123-4', '111111900', 1, '60012-3');
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTA_XML) VALUES ('001', '1003', '311101', '001', '000', '4321', '111110100', 1, NULL);
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTA_XML) VALUES ('CX', '1004', '311201', '001', '000', NULL, '111111900011', 1, NULL);
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTA_XML) VALUES ('237', '1005', '311102', '001', '000', '77', '111110100', 1, NULL);
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTA_XML) VALUES ('1', '2001', '311201', '001', '000', '1234-5', '111111900', 2, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (10, 1, 'S', 2);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (11, 1, 'S', 3);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (12, 1, 'N', 2);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (13, 2, 'S', 1);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (14, 1, 'S', 4);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (100, 10, 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (101, 11, 2);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (102, 12, 3);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (103, 13, 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (104, 14, 4);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, EMPRESA, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (1, 100, 1, 7, 300.00, '2014-01-10', '1002', '123456789012', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, EMPRESA, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (2, 100, 1, 7, 200.00, '2014-01-10', '1002', '123456789012', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, EMPRESA, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (3, 100, 1, 5, -500.00, '2014-02-28', '1002', '124', NULL);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, EMPRESA, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (4, 100, 1, 9, 250.00, '2014-01-01', '1003', NULL, '2');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, EMPRESA, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (5, 100, 1, 11, 80.00, '2014-01-15', '1004', 'CH77', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, EMPRESA, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (6, 100, 1, 11, -80.00, '2014-01-16', '1004', 'CH77', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, EMPRESA, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (7, 101, 1, 3, 40.00, '2014-02-03', '1002', '999', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, EMPRESA, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (8, 102, 1, 2, 15.00, '2014-01-10', '1002', '1', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, EMPRESA, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (9, 100, 1, 8, 10.00, '2014-03-01', '1002', '2', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, EMPRESA, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (10, 103, 2, 4, 70.00, '2014-01-15', '2001', '55', '1');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, EMPRESA, ORDPGSEQ, VALOR, DTLAN, CONTA, CHEQN, TIPODOCFINAN) VALUES (11, 104, 1, 6, 25.00, '2014-01-10', '1002', '3', '1');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (20, 1, 'S', 1);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (21, 1, 'S', 3);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (22, 1, 'N', 1);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (23, 2, 'S', 1);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, CHEQUE, TIPODOCFINAN) VALUES (501, 20, '2014-02-10', 500.00, '1002', 'CHQ9', '2');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, CHEQUE, TIPODOCFINAN) VALUES (500, 20, '2014-01-05', -20.00, '1002', NULL, '1');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, CHEQUE, TIPODOCFINAN) VALUES (502, 21, '2014-01-20', 30.00, '1005', NULL, NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, CHEQUE, TIPODOCFINAN) VALUES (503, 22, '2014-01-20', 30.00, '1002', NULL, '1');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, CHEQUE, TIPODOCFINAN) VALUES (504, 23, '2014-01-21', 12.50, '2001', NULL, '1');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, CHEQUE, TIPODOCFINAN) VALUES (505, 20, '2014-03-02', 9.00, '1002', NULL, '1');
INSERT INTO TRANSFERENCIA (CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES ('1002', '1004', '2014-01-10', 100.00);
INSERT INTO TRANSFERENCIA (CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES ('1002', '1004', '2014-01-10', 50.00);
INSERT INTO TRANSFERENCIA (CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES ('1002', '1004', '2014-01-11', 20.00);
INSERT INTO TRANSFERENCIA (CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES ('1004', '1002', '2014-01-10', 30.00);
INSERT INTO TRANSFERENCIA (CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES ('1003', '1005', '2014-01-01', 40.00);
INSERT INTO TRANSFERENCIA (CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES ('1002', '2001', '2014-02-28', -15.00);
INSERT INTO TRANSFERENCIA (CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES ('2001', '1002', '2014-02-01', 60.00);
INSERT INTO TRANSFERENCIA (CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES ('1002', '1004', '2014-03-01', 70.00);
INSERT INTO TRANSFERENCIA (CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES ('1002', '9999', '2014-01-10', 5.00);
)";

const QString kExtra = "RecDespExtraOrcamentarias.xml";
const QString kTransferencias = "Transferencias.xml";
const QString kCorrecao = QString::fromUtf8("Clique no botão \"Tipo Extra\" no Módulo Gerador e informe!!!");

QString finding(const char* problema)
{
    return kExtra + "|Impeditivo|" + QString::fromUtf8(problema) + "|" + kCorrecao;
}

} // namespace

// The extra-budget movements and transfers files, written by real generation runs over a
// small year database and compared byte for byte with files written by hand.
class TstTesourariaFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;

private slots:
    void init()
    {
        m_f = std::make_unique<GeneratorFixture>();
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        m_f->suite.sql(kFixture);
        QCOMPARE(m_f->onlyFiles({ "Transferencias", "RecDespExtraOrcamentarias" }), 2);
        m_f->countPreviews();
    }
    void cleanup() { m_f.reset(); }

    void runWritesTheFiles_data()
    {
        QTest::addColumn<int>("entity");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("log");

        QTest::newRow("entity 1")
            << 1 << "bim01_ent1"
            << QStringList { kTransferencias + "|Arquivo Gerado com Sucesso|01º Bimestre|5",
                   kExtra + "|Arquivo com Erros Impeditivos|01º Bimestre|8" }
            << QStringList { finding("Classificação (TCE) da Ficha Extra não Informado (Empenho: 3)"),
                   finding("Classificação (TCE) da Ficha Extra não Informado (Receita: 502)") };
        QTest::newRow("entity 2") << 2 << "bim01_ent2"
                                  << QStringList { kTransferencias
                                             + "|Arquivo Gerado com Sucesso|01º Bimestre|1",
                                         kExtra + "|Arquivo Gerado com Sucesso|01º Bimestre|2" }
                                  << QStringList();
        QTest::newRow("entity 3, nothing moved")
            << 3 << "bim01_ent3"
            << QStringList { kTransferencias + "|Arquivo sem Registros|01º Bimestre|0",
                   kExtra + "|Arquivo sem Registros|01º Bimestre|0" }
            << QStringList();
    }
    void runWritesTheFiles()
    {
        QFETCH(int, entity);
        QFETCH(QString, expected);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, log);
        m_f->generate(1, entity);
        courtfiles::compareFiles(
            m_f->folder("BIM012014"), "tesouraria/" + expected, { kTransferencias, kExtra });
        QCOMPARE(m_f->listRows(), rows);
        QCOMPARE(m_f->findings(), log);
    }

    // The initial budget run writes neither file.
    void budgetRunLeavesThemOut()
    {
        m_f->generate(0, 1);
        QCOMPARE(QDir(m_f->folder("ORC_INICIAL")).entryList(QDir::Files).filter("Transf"), QStringList());
        QCOMPARE(QDir(m_f->folder("ORC_INICIAL")).entryList(QDir::Files).filter("Extra"), QStringList());
    }
};

COLVANE_TEST_MAIN(TstTesourariaFiles)
#include "tst_tesouraria_files.moc"
