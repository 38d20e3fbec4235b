#include "Application.h"
#include "GeneratorFixture.h"

#include <memory>

namespace
{

// Entities 1 (court code 12) and 2 (code 7) of the generator fixture; entity 3 has nothing.
// Budget lines of entity 1: 1 with dotation and a mapped link, 2 without dotation whose
// link has no court code, 3 an extraordinary credit whose link's court code is empty, 5
// with a negative dotation; line 4 belongs to entity 2 and has no link row. The budget
// law 100 of 2013 is registered. Decrees: D1 (published, law 1234, a history with accents
// and a line break, entries on both entities), a long decree without publication citing
// a six-character law, D3 without any date or law, D4 citing the budget law, D5 citing
// law 100 of another year, D6 of March, D7 of entity 2 only. Entries 1 to 14 fall in the
// first bimester and cover every change type; 15 is of March, 16 has an unregistered
// decree, 17 is of the year before. Plan laws: an alteration starting in February with
// a 300-character justification, one starting in March, and a plan that is no alteration.
const char* kFixture = R"(
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('01', '001', 'PROPRIOS', '101000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('01', '002', 'SEM CODIGO', NULL);
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('01', '003', 'CODIGO VAZIO', '');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (1, 1, 'N', '02', '02', '01', '04', '122', '0001', '2001', '3', '1', '90', '11', '00', '01', '001', 1000, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (2, 1, 'N', '02', '02', '02', '10', '301', '0002', '2002', '3', '3', '90', '30', '01', '01', '002', 0, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (3, 1, 'N', '02', '02', '01', '04', '122', '0001', '1001', '4', '4', '90', '51', '00', '01', '003', 0, 'EX');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (4, 2, 'N', '01', '01', '01', '01', '031', '0003', '2003', '3', '1', '90', '11', '00', '02', '009', 500, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO) VALUES (5, 1, 'N', '02', '02', '01', '04', '122', '0001', '2005', '3', '1', '90', '11', '00', '01', '001', -10, NULL);
INSERT INTO PARAMORC (LEI, DTLEI, DTPUBLICACAO, PERCE) VALUES ('100', '2013-12-15', '2013-12-16', 20);
INSERT INTO CADDECRETO (DECRETO, DATAPUB, LEI, DTLEI, DTLAN, HISTORICO) VALUES ('D1', '2014-01-06', '1234', '2013-12-20', '2014-01-05', 'Crédito suplementar' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'para a saúde');
INSERT INTO CADDECRETO (DECRETO, DATAPUB, LEI, DTLEI, DTLAN, HISTORICO) VALUES ('DECRETO-2014/0002', NULL, '123456', '2014-02-01', '2014-02-10', 'Abertura de crédito especial');
INSERT INTO CADDECRETO (DECRETO, DATAPUB, LEI, DTLEI, DTLAN, HISTORICO) VALUES ('D3', NULL, NULL, NULL, '2014-02-15', NULL);
INSERT INTO CADDECRETO (DECRETO, DATAPUB, LEI, DTLEI, DTLAN, HISTORICO) VALUES ('D4', '2014-01-21', '100', '2013-12-15', '2014-01-20', 'Decreto da LOA');
INSERT INTO CADDECRETO (DECRETO, DATAPUB, LEI, DTLEI, DTLAN, HISTORICO) VALUES ('D5', '2014-01-26', '100', '2012-12-15', '2014-01-25', 'Lei antiga');
INSERT INTO CADDECRETO (DECRETO, DATAPUB, LEI, DTLEI, DTLAN, HISTORICO) VALUES ('D6', '2014-03-11', '777', '2014-03-01', '2014-03-10', 'Marco');
INSERT INTO CADDECRETO (DECRETO, DATAPUB, LEI, DTLEI, DTLAN, HISTORICO) VALUES ('D7', '2014-01-11', '888', '2014-01-02', '2014-01-10', 'Camara');
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (1, 1, 'D1', '2014-01-05', 100, 3);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (2, 2, 'D1', '2014-01-05', 100, 3);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (3, 3, 'D1', '2014-01-05', -50, 3);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (4, 1, 'D4', '2014-01-20', -30, 1);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (5, 1, 'D4', '2014-01-20', 20, 2);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (6, 1, 'D5', '2014-01-25', 40, 1);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (7, 1, 'D5', '2014-01-25', 10.5, 4);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (8, 2, 'DECRETO-2014/0002', '2014-02-10', 15, 2);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (9, 2, 'DECRETO-2014/0002', '2014-02-10', 25, 1);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (10, 2, 'D3', '2014-02-15', 5, 4);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (11, 2, 'D3', '2014-02-15', -5, 2);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (12, 1, 'D3', '2014-02-15', 7, 8);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (13, 1, 'D3', '2014-02-15', 9, 6);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (14, 5, 'D3', '2014-02-28', -3, 3);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (15, 1, 'D6', '2014-03-10', 100, 3);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (16, 1, 'NAOREG', '2014-01-05', 100, 3);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (17, 1, 'D1', '2013-12-31', 100, 3);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (18, 4, 'D1', '2014-01-05', 60, 5);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (19, 4, 'D7', '2014-01-10', 70, 3);
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, DTINIALT, JUSTIFICA) VALUES (1, 'ALT', '500/2014', '2014-01-30', '2014-02-03', '2014-02-01', 'Alteração do PPA ' || RPAD('', 283, 'A'));
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, DTINIALT, JUSTIFICA) VALUES (2, 'ALT', '501/2014', '2014-03-01', '2014-03-02', '2014-03-05', 'Revisao de marco');
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, DTINIALT, JUSTIFICA) VALUES (3, 'PPA', '400/2013', '2013-06-01', '2013-06-02', '2014-01-10', 'Plano original');
)";

const QStringList kFiles
    = { "AlteracaoOrcamentaria.xml", "AlteracoesLeis.xml", "DecretoAltOrcamentaria.xml" };

// The impeditive finding of the link code 01.003 in one of the budget-alteration files.
QString vinculoVazio(const QString& arquivo)
{
    return arquivo
        + QString::fromUtf8(
            "|Impeditivo|Vinculo 01.003 sem informação do vinculo do RAR/IZ!!!|Entre no Módulo "
            "RAR/IZ, clique no botão \"Classif.Vinculo\" e efetue o acerto.");
}

} // namespace

// The budget-alteration files and the law-alteration file, written by real generation
// runs over a small year database and compared byte for byte with files written by hand.
class TstAlteracoes : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;

private slots:
    void init()
    {
        m_f = std::make_unique<GeneratorFixture>();
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        m_f->suite.sql(kFixture);
        m_f->countPreviews();
        QCOMPARE(m_f->onlyFiles({ "AlteracoesLeis", "AlteracaoOrcamentaria", "DecretoAltOrcamentaria" }), 3);
    }
    void cleanup() { m_f.reset(); }

    void runWritesTheFiles_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("entity");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("findings");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("box");

        const QStringList vinculo
            = { vinculoVazio("AlteracaoOrcamentaria.xml"), vinculoVazio("DecretoAltOrcamentaria.xml") };
        const QString impeditivos = "Arquivos gerados com erros Impeditivos!";
        const QString sucesso = "Arquivos gerados com sucesso!";
        auto rows = [](const char* bim, const char* estado, int leis, int entradas) {
            const QString periodo = QString::fromUtf8(bim);
            const QString orcamento = QString::fromUtf8(estado);
            const QString semLeis = leis ? "Arquivo Gerado com Sucesso" : "Arquivo sem Registros";
            return QStringList { "AlteracoesLeis.xml|" + semLeis + "|" + periodo + "|"
                    + QString::number(leis),
                "AlteracaoOrcamentaria.xml|" + orcamento + "|" + periodo + "|" + QString::number(entradas),
                "DecretoAltOrcamentaria.xml|" + orcamento + "|" + periodo + "|" + QString::number(entradas) };
        };
        QTest::newRow("first bimester, entity 1")
            << 1 << 1 << "BIM012014"
            << "bim01_ent1" << vinculo << rows("01º Bimestre", "Arquivo com Erros Impeditivos", 5, 14)
            << impeditivos;
        // The budget files repeat January and February; the law file holds March and April only.
        QTest::newRow("second bimester, entity 1")
            << 2 << 1 << "BIM022014"
            << "bim02_ent1" << vinculo << rows("02º Bimestre", "Arquivo com Erros Impeditivos", 2, 15)
            << impeditivos;
        // The plan laws belong to the own entity only.
        QTest::newRow("first bimester, entity 2")
            << 1 << 2 << "BIM012014"
            << "bim01_ent2" << QStringList() << rows("01º Bimestre", "Arquivo Gerado com Sucesso", 2, 2)
            << sucesso;
        QTest::newRow("entity without alterations")
            << 1 << 3 << "BIM012014"
            << "vazio" << QStringList() << rows("01º Bimestre", "Arquivo sem Registros", 0, 0) << sucesso;
    }
    void runWritesTheFiles()
    {
        QFETCH(int, reference);
        QFETCH(int, entity);
        QFETCH(QString, subfolder);
        QFETCH(QString, expected);
        QFETCH(QStringList, findings);
        QFETCH(QStringList, rows);
        QFETCH(QString, box);
        m_f->generate(reference, entity);
        QCOMPARE(m_f->dialogs.texts(), QStringList { box });
        courtfiles::compareFiles(m_f->folder(subfolder), "alteracoes/" + expected, kFiles);
        QCOMPARE(GeneratorScope::findings(), findings);
        QCOMPARE(m_f->listRows(), rows);
        QCOMPARE(m_f->previews.shown, findings.isEmpty() ? 0 : 1);
    }
};

COLVANE_TEST_MAIN(TstAlteracoes)
#include "tst_alteracoes.moc"
