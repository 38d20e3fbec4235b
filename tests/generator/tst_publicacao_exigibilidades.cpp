#include "Application.h"
#include "DataModule.h"
#include "DiskCalls.h"
#include "FindingsLog.h"
#include "GeneratorFixture.h"

#include <QDir>
#include <cerrno>
#include <memory>

namespace
{

// Publication declarations of the generator fixture's year 2014: two RGF declarations of
// the first bimester (one with markup, accents and a line break in its text and a long
// place, one without date), one RREO of the first bimester, and declarations of another
// bimester, another year and of the rendering of accounts.
const char* kDeclaracoes = R"(
INSERT INTO RARIZ_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO) VALUES ('RGF', '1', '2014', 'DIÁRIO OFICIAL DO MUNICÍPIO', '2014-03-10', 'Declaramos que o RGF foi publicado no <b>Diário</b> & no mural.' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Maceió, março.');
INSERT INTO RARIZ_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO) VALUES ('RGF', '1', '2014', 'MURAL', NULL, 'Segunda declaração');
INSERT INTO RARIZ_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO) VALUES ('RREO', '1', '2014', 'PREFEITURA', '2014-03-11', 'RREO do primeiro bimestre');
INSERT INTO RARIZ_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO) VALUES ('RGF', '2', '2014', 'MURAL', '2014-05-10', 'Do segundo bimestre');
INSERT INTO RARIZ_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO) VALUES ('RGF', '1', '2013', 'MURAL', '2013-03-10', 'Do ano anterior');
INSERT INTO RARIZ_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO) VALUES ('RGF', '7', '2014', 'ÓRGÃO', '2015-01-20', 'Prestação de contas');
)";

// Budget lines of entity 1 (the own entity) and entity 2; a link with court code and one
// without; contracts just above, exactly at and well above 650000; a creditor with a
// CNPJ and one with letters and blanks.
// Commitments: 1 (two liquidations of the first semester, the first paid by two orders),
// 2 under the contract of exactly 650000, 3 without liquidation on the link without court
// code, 4 liquidated only in July, 5 an annulment of 1, 6 of entity 2, 7 on a link
// missing from the link table, 8 of June liquidated and paid in July, 9 of August.
const char* kExigibilidades = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 2, 'N');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '001', 'LIVRE', '001000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('002', '001', 'SAUDE', NULL);
INSERT INTO CONTRATOS (CODIGO, ANO, VALCON) VALUES ('C1', 2014, 650000.01);
INSERT INTO CONTRATOS (CODIGO, ANO, VALCON) VALUES ('C2', 2014, 650000.00);
INSERT INTO CONTRATOS (CODIGO, ANO, VALCON) VALUES ('C3', 2014, 1000000.00);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (1, '01', '27.601.943/0001-26', 'CONSTRUTORA');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (2, '02', 'AB 123.456-7/8', 'OUTRO');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEC, CONTRATO, VINGRUPO, VINCODIGO) VALUES (1, NULL, 1, 1, 123, '2014-02-10', 1000.00, '3.3.90.39.00', 'C1', '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEC, CONTRATO, VINGRUPO, VINCODIGO) VALUES (2, NULL, 1, 2, 124, '2014-03-15', 2000.00, '3.3.90.39.00', 'C2', '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEC, CONTRATO, VINGRUPO, VINCODIGO) VALUES (3, NULL, 1, 2, 125, '2014-04-20', 700.00, '4.4.90.51.00', 'C3', '002', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEC, CONTRATO, VINGRUPO, VINCODIGO) VALUES (4, NULL, 1, 1, 126, '2014-05-05', 800.00, '3.3.90.39.00', 'C1', '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEC, CONTRATO, VINGRUPO, VINCODIGO) VALUES (5, 1, 1, 1, 127, '2014-06-30', -50.00, '3.3.90.39.00', 'C1', '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEC, CONTRATO, VINGRUPO, VINCODIGO) VALUES (6, NULL, 2, 1, 128, '2014-03-01', 900.00, '3.3.90.39.00', 'C1', '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEC, CONTRATO, VINGRUPO, VINCODIGO) VALUES (7, NULL, 1, 1, 129, '2014-03-02', 900.00, '3.3.90.39.00', 'C1', '003', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEC, CONTRATO, VINGRUPO, VINCODIGO) VALUES (8, NULL, 1, 1, 130, '2014-06-20', 600.00, '3.3.90.39.00', 'C1', '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEC, CONTRATO, VINGRUPO, VINCODIGO) VALUES (9, NULL, 1, 1, 131, '2014-08-01', 1500.50, '3.3.90.39.00', 'C3', '001', '001');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (1, 1, '2014-03-01', 500.00, 'PRIMEIRA', 'RECIBO');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (1, 2, '2014-05-02', 400.00, 'SEGUNDA', 'RECIBO');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (4, 1, '2014-07-10', 800.00, 'DE JULHO', 'RECIBO');
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (8, 1, '2014-07-05', 600.00, 'DE JULHO', 'RECIBO');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (1, 1, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (8, 1, 1);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, DATAE, VALOR) VALUES (10, 10, 1, 'S', '2014-03-05', '2014-03-05', 300.00);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, DATAE, VALOR) VALUES (11, 11, 1, 'S', '2014-04-01', '2014-04-01', 200.00);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, DATAE, VALOR) VALUES (12, 12, 1, 'S', '2014-07-06', '2014-07-06', 600.00);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 1, 10);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 1, 11);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (8, 1, 12);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (1, 2, 2);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, DATAE, VALOR) VALUES (13, 13, 1, 'S', '2014-07-20', '2014-07-20', 400.00);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 2, 13);
)";

const QString kRGF = QStringLiteral("DeclaracaoPublicacaoRGF.xml");
const QString kRREO = QStringLiteral("DeclaracaoPublicacaoRREO.xml");
const QString kExig = QStringLiteral("RelExigibilidades.xml");

} // namespace

// The publication-declaration files of a period run and the contract-obligations file of
// its own button, written by real generation runs over a small year database.
class TstPublicacaoExigibilidades : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;

private slots:
    void init()
    {
        m_f = std::make_unique<GeneratorFixture>();
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        m_f->suite.sql(kDeclaracoes);
        m_f->countPreviews();
        QCOMPARE(
            m_f->onlyFiles({ "DeclaracaoPublicacaoRGF", "DeclaracaoPublicacaoRREO", "RelExigibilidades" }),
            3);
    }
    void cleanup() { m_f.reset(); }

    // Whatever entity is chosen, the header is the own entity's; the run's bimester and
    // the suite's year select the declarations of each type.
    void declarations_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("entity");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("first bimester, another entity chosen")
            << 1 << 2 << "BIM012014"
            << "bim01"
            << QStringList { QString::fromUtf8(
                                 "DeclaracaoPublicacaoRGF.xml|Arquivo Gerado com Sucesso|01º Bimestre|2"),
                   QString::fromUtf8(
                       "DeclaracaoPublicacaoRREO.XML|Arquivo Gerado com Sucesso|01º Bimestre|1") };
        QTest::newRow("third bimester without declarations")
            << 3 << 1 << "BIM032014"
            << "bim03"
            << QStringList { QString::fromUtf8(
                                 "DeclaracaoPublicacaoRGF.xml|Arquivo sem Registros|03º Bimestre|0"),
                   QString::fromUtf8("DeclaracaoPublicacaoRREO.XML|Arquivo sem Registros|03º Bimestre|0") };
        QTest::newRow("rendering of accounts")
            << 8 << 1 << "BIM072014"
            << "bim07"
            << QStringList { QString::fromUtf8(
                                 "DeclaracaoPublicacaoRGF.xml|Arquivo Gerado com Sucesso|07º Bimestre|1"),
                   QString::fromUtf8("DeclaracaoPublicacaoRREO.XML|Arquivo sem Registros|07º Bimestre|0") };
    }
    void declarations()
    {
        QFETCH(int, reference);
        QFETCH(int, entity);
        QFETCH(QString, subfolder);
        QFETCH(QString, expected);
        QFETCH(QStringList, rows);
        if (reference == 8)
            m_f->generate(reference, entity, QDate(2014, 1, 1), QDate(2014, 12, 31));
        else
            m_f->generate(reference, entity);
        QCOMPARE(m_f->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        courtfiles::compareFiles(m_f->folder(subfolder), "publicacao/" + expected, { kRGF, kRREO });
        QCOMPARE(m_f->listRows(), rows);
        QCOMPARE(GeneratorScope::findings(), QStringList());
    }

    // The export of a semester: commitments under contracts above 650000 of the own entity,
    // each with its liquidations and payment orders of the semester, into the chosen folder.
    void obligations_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("row");
        // Commitments 126 and 130 are liquidated in July, and the May liquidation of 123 is
        // paid in July: they are sent with those amounts at zero.
        QTest::newRow("first semester") << 3 << "semestre1"
                                        << "RelExigibilidades.xml|Arquivo Gerado com Sucesso||7";
        QTest::newRow("second semester") << 6 << "semestre2"
                                         << "RelExigibilidades.xml|Arquivo Gerado com Sucesso||1";
    }
    void obligations()
    {
        QFETCH(int, reference);
        QFETCH(QString, expected);
        QFETCH(QString, row);
        m_f->suite.sql(kExigibilidades);
        m_f->generateOwnButton(reference, 2);
        QCOMPARE(m_f->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        courtfiles::compareFiles(m_f->output, "exigibilidades/" + expected, { kExig });
        QCOMPARE(m_f->listRows(), QStringList { row });
        QCOMPARE(GeneratorScope::findings(), QStringList());
    }

    // A disk that refuses the file: the user is told the file failed, never that the
    // files were generated, and no partial file is left where the success would be.
    void obligationsOnAFailingDiskAreNotToldAsGenerated()
    {
        m_f->suite.sql(kExigibilidades);
        platform::DiskCalls calls;
        calls.write = [](int, const char*, unsigned long) -> long {
            errno = ENOSPC;
            return -1;
        };
        platform::setDiskCalls(calls);
        m_f->generateOwnButton(3, 2);
        platform::setDiskCalls({});
        const QStringList texts = m_f->dialogs.texts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().startsWith(QString::fromUtf8(
                     "Ocorreu um erro ao gerar o arquivo XML para RelExigibilidades!\rErro: ")),
            qPrintable(texts.first()));
        QVERIFY(!QFile::exists(m_f->output + kExig));
        QCOMPARE(m_f->listRows(), QStringList { "RelExigibilidades.xml|Erro ao Gravar o Arquivo||7" });
    }

    // No qualifying commitment: the user is told, and the file holds the root element only.
    void obligationsWithoutCommitments()
    {
        m_f->suite.sql(kExigibilidades);
        m_f->suite.sql("UPDATE CONTRATOS SET VALCON = 650000;");
        m_f->generateOwnButton(3, 1);
        QCOMPARE(m_f->dialogs.texts(), QStringList { QString::fromUtf8("Não existe dados há ser gerados!") });
        courtfiles::compareFiles(m_f->output, "exigibilidades/vazio", { kExig });
        QCOMPARE(m_f->listRows(), QStringList { "RelExigibilidades.xml|Arquivo sem Registros||0" });
    }

    // An own entity without CNPJ gives one impeditive finding per record.
    void ownEntityWithoutCnpj()
    {
        m_f->suite.sql(kExigibilidades);
        m_f->suite.sql("UPDATE TABEMPRESA SET CGC = ' ' WHERE EMPRESA = 1;");
        m_f->generateOwnButton(6, 1);
        const QString finding = kExig
            + QString::fromUtf8(
                "|Impeditivo|O Campo CNPJ não foi encontrado!, Inválido!!!|Entre no Módulo Contas, em "
                "\"Paramêtros\", \"Sistema\" acesse \"Informações da Entidade\"> Clique em Alterar e "
                "Selecione o "
                "Campo \"Minha Entidade é\"!");
        QCOMPARE(GeneratorScope::findings(), QStringList { finding });
        QCOMPARE(m_f->listRows(), QStringList { "RelExigibilidades.xml|Arquivo com Erros Impeditivos||1" });
        QCOMPARE(m_f->previews.shown, 0);
    }
};

COLVANE_TEST_MAIN(TstPublicacaoExigibilidades)
#include "tst_publicacao_exigibilidades.moc"
