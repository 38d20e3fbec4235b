#include "Application.h"
#include "DataModule.h"
#include "GeneratorFixture.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>

namespace
{

// Links with and without a court code. Accounts of entity 1: a bank account with a number
// for the court, a cash account that holds a bank and an agency, one without type and
// classification on a long court ledger account, one with blank type, a classification
// without digit, a six-digit agency and no court ledger account, one whose link row is
// missing, and one whose bank is no number and whose agency is missing. Entity 2 has one.
const char* kAccounts = R"(
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '000', 'RECURSOS ORDINÁRIOS', '001000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('002', '070', 'FUNDEB 70%', '002002070');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('009', '001', 'CONVÊNIOS', NULL);
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTA_XML, TIPO_AL, CLASS_AL) VALUES ('104', '1002', '311202', '002', '070', '0123-4', '111111900', 1, '60012-3', '1', '2');
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTA_XML, TIPO_AL, CLASS_AL) VALUES ('001', '1003', '311101', '001', '000', '4321', '111110100', 1, NULL, '9', '9');
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTA_XML, TIPO_AL, CLASS_AL) VALUES ('1', '1004', '311201', '009', '001', '12', '111111900011', 1, NULL, NULL, NULL);
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTA_XML, TIPO_AL, CLASS_AL) VALUES ('237', '1005', '311203', '001', '000', '123456', NULL, 1, '12345678901234567890', ' ', 'A');
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTA_XML, TIPO_AL, CLASS_AL) VALUES ('001', '1006', '311201', '005', '005', '1234', '111111900', 1, NULL, '1', '1');
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTA_XML, TIPO_AL, CLASS_AL) VALUES ('CX', '1007', '311204', '001', '000', NULL, '111111900', 1, NULL, '1', '1');
INSERT INTO DESCON (BANCO, CONTA, BALCO, VINGRUPO, VINCODIGO, AGENCIA, BALCO_TCE, EMPRESA, CONTA_XML, TIPO_AL, CLASS_AL) VALUES ('001', '2001', '311201', '001', '000', '1234-5', '111111900', 2, NULL, '1', '1');
)";

const QString kArquivo = "ContaDisponibilidade.xml";
const QString kCorrecao = "Clique no botão \"Tipo Conta Banc.\" no Módulo Gerador e informe!!!";
const QString kCorrecaoBanco
    = "Informe o banco e a agência da conta no cadastro de contas bancárias e gere novamente!!!";

using courtfiles::readFile;

} // namespace

// The cash and bank accounts file, written by real generation runs.
class TstContaDisponibilidade : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;

    QString folder(const QString& sub) const { return m_f->output + sub + "/"; }

    QStringList listRows() const { return m_f->listRows(); }

    void compare(const QString& subfolder, const QString& expected)
    {
        const QByteArray want
            = readFile(QFINDTESTDATA("expected/disponibilidade/" + expected + "/" + kArquivo));
        const QByteArray got = readFile(folder(subfolder) + kArquivo);
        QVERIFY2(got == want,
            qPrintable("--- written:\n" + QString::fromLatin1(got) + "\n--- expected:\n"
                + QString::fromLatin1(want)));
    }

private slots:
    void init()
    {
        m_f = std::make_unique<GeneratorFixture>();
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        m_f->suite.sql(kAccounts);
        QCOMPARE(m_f->onlyFiles({ "ContaDisponibilidade" }), 1);
    }
    void cleanup() { m_f.reset(); }

    // Every account of the entity with a link row, whatever its movement; missing court
    // codes and unusable bank codes are impeditive findings on a record still written.
    void ownEntityWithFindings()
    {
        m_f->generate(1, 1);
        QCOMPARE(QDir(folder("BIM012014")).entryList(QDir::Files), QStringList { kArquivo });
        compare("BIM012014", "bim01_ent1");
        QCOMPARE(listRows(), QStringList { kArquivo + "|Arquivo com Erros Impeditivos|01º Bimestre|5" });
        const QString e = kArquivo + "|Impeditivo|";
        QCOMPARE(GeneratorScope::findings(),
            (QStringList { e + "Tipo (TCE) da Conta Bancária não Informado (Conta: 1004)|" + kCorrecao,
                e + "Classificação (TCE) da Conta Bancária não Informado (Conta: 1004)|" + kCorrecao,
                e + "Banco da Conta Bancária inválido (Conta: 1007)|" + kCorrecaoBanco,
                e + "Agência da Conta Bancária inválida (Conta: 1007)|" + kCorrecaoBanco }));
    }

    // Accounts of other entities are left out.
    void anotherEntity()
    {
        m_f->generate(1, 2);
        QCOMPARE(m_f->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        compare("BIM012014", "bim01_ent2");
        QCOMPARE(listRows(), QStringList { kArquivo + "|Arquivo Gerado com Sucesso|01º Bimestre|1" });
        QCOMPARE(GeneratorScope::findings(), QStringList());
    }

    // The budget run writes no accounts file.
    void budgetRunLeavesItOut()
    {
        m_f->generate(0, 1);
        QCOMPARE(QDir(folder("ORC_INICIAL")).entryList(QDir::Files), QStringList());
    }
};

COLVANE_TEST_MAIN(TstContaDisponibilidade)
#include "tst_conta_disponibilidade.moc"
