#include "Application.h"
#include "GeneratorFixture.h"

#include <QDir>

namespace
{

// Three assets: a tractor of the prefecture's department 1 (group 001, plate 000123) linked
// to commitment 123 of March 2014 (its first link) and to one of 2013; a meeting table of the
// council's department 2 without link; a vehicle linked to a commitment of 2013 only. The
// second bimester moves them: the tractor acquired and depreciated, the table revalued
// (without depreciation flag), the vehicle written off. Left out: a movement of February, one
// of May and one of an unknown kind.
const char* kFixture = R"(
INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES, PODER_DES, ORGAO_DES, UNIDADE_DES) VALUES (1, 1, '02', '02', '01');
INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES, PODER_DES, ORGAO_DES, UNIDADE_DES) VALUES (2, 2, '01', '01', '01');
INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET, NOSET_SET) VALUES (1, 1, 'SECRETARIA DE OBRAS');
INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET, NOSET_SET) VALUES (2, 2, 'PLENÁRIO');
INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT) VALUES (1, '001', '000123', 'TRATOR AGRÍCOLA');
INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT) VALUES (2, '002', '000045', 'MESA DE REUNIÃO');
INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT) VALUES (3, '003', '000001', 'VEÍCULO UTILITÁRIO');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM) VALUES (100, NULL, 1, 123, '2014-03-10', 85000.00);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM) VALUES (101, NULL, 1, 77, '2013-11-05', 50000.00);
INSERT INTO PT_CADPAT_EMPEN (CODIGO_PTE, CODIGO_PAT_PTE, PKEMP_PTE) VALUES (9, 1, 101);
INSERT INTO PT_CADPAT_EMPEN (CODIGO_PTE, CODIGO_PAT_PTE, PKEMP_PTE) VALUES (5, 1, 100);
INSERT INTO PT_CADPAT_EMPEN (CODIGO_PTE, CODIGO_PAT_PTE, PKEMP_PTE) VALUES (7, 3, 101);
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, CODIGO_SET_MOV, DATA_MOV, CODIGO_CPL_MOV, VALOR_MOV, PERCENTUAL_MOV, TIPO_MOV, DEPRECIACAO_MOV) VALUES (1, 1, 1, '2014-03-01', '123110101', 85000.00, NULL, 'A', NULL);
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, CODIGO_SET_MOV, DATA_MOV, CODIGO_CPL_MOV, VALOR_MOV, PERCENTUAL_MOV, TIPO_MOV, DEPRECIACAO_MOV) VALUES (2, 1, 1, '2014-04-30', '123810101', 1250.50, 12.5, 'R', 'S');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, CODIGO_SET_MOV, DATA_MOV, CODIGO_CPL_MOV, VALOR_MOV, PERCENTUAL_MOV, TIPO_MOV, DEPRECIACAO_MOV) VALUES (3, 2, 2, '2014-03-15', '123110301', 300.00, 7, 'R', NULL);
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, CODIGO_SET_MOV, DATA_MOV, CODIGO_CPL_MOV, VALOR_MOV, PERCENTUAL_MOV, TIPO_MOV, DEPRECIACAO_MOV) VALUES (4, 3, 1, '2014-04-10', '123110201', 40000.00, 0, 'B', NULL);
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, CODIGO_SET_MOV, DATA_MOV, CODIGO_CPL_MOV, VALOR_MOV, PERCENTUAL_MOV, TIPO_MOV, DEPRECIACAO_MOV) VALUES (5, 2, 2, '2014-02-28', '123110301', 900.00, NULL, 'A', NULL);
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, CODIGO_SET_MOV, DATA_MOV, CODIGO_CPL_MOV, VALOR_MOV, PERCENTUAL_MOV, TIPO_MOV, DEPRECIACAO_MOV) VALUES (6, 1, 1, '2014-05-01', '123810101', 1250.50, 12.5, 'R', 'S');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, CODIGO_SET_MOV, DATA_MOV, CODIGO_CPL_MOV, VALOR_MOV, PERCENTUAL_MOV, TIPO_MOV, DEPRECIACAO_MOV) VALUES (7, 3, 1, '2014-03-20', '123110201', 10.00, NULL, 'X', NULL);
)";

const QStringList kFiles { QStringLiteral("AtivoPermanente.xml"), QStringLiteral("BemVinculado.xml") };

} // namespace

// The fixed-asset files, written by real generation runs over a small asset register.
class TstAtivoFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;

private slots:
    void init()
    {
        m_f = std::make_unique<GeneratorFixture>();
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        m_f->suite.sql(QString::fromUtf8(kFixture));
        QCOMPARE(m_f->onlyFiles({ "AtivoPermanente", "BemVinculado" }), 2);
    }
    void cleanup() { m_f.reset(); }

    // The chosen entity plays no part: both entities' movements are sent, each under the
    // header of its department's entity.
    void secondBimester_data()
    {
        QTest::addColumn<int>("entity");
        QTest::newRow("own entity") << 1;
        QTest::newRow("another entity") << 2;
    }
    void secondBimester()
    {
        QFETCH(int, entity);
        m_f->generate(2, entity);
        QCOMPARE(m_f->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        courtfiles::compareFiles(m_f->folder("BIM022014"), "ativo/bim02", kFiles);
        QCOMPARE(m_f->listRows(),
            (QStringList { "AtivoPermanente.xml|Arquivo Gerado com Sucesso|02º Bimestre|4",
                "BemVinculado.xml|Arquivo Gerado com Sucesso|02º Bimestre|4" }));
        QCOMPARE(GeneratorScope::findings(), QStringList());
    }

    // A period without movements: both files with the root element only.
    void periodWithoutMovements()
    {
        m_f->generate(6, 1);
        const QByteArray empty = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n</Sicap>\r\n";
        for (const QString& name : kFiles)
            QCOMPARE(courtfiles::readFile(m_f->folder("BIM062014") + name), empty);
        QCOMPARE(m_f->listRows(),
            (QStringList { "AtivoPermanente.xml|Arquivo sem Registros|06º Bimestre|0",
                "BemVinculado.xml|Arquivo sem Registros|06º Bimestre|0" }));
    }

    // The period's bounds are both included: the rendering of accounts from the first of
    // March to the thirtieth of April holds the same four movements.
    void renderingOfAccountsIncludesItsBounds()
    {
        m_f->generate(8, 1, QDate(2014, 3, 1), QDate(2014, 4, 30));
        QCOMPARE(m_f->listRows(),
            (QStringList { "AtivoPermanente.xml|Arquivo Gerado com Sucesso|07º Bimestre|4",
                "BemVinculado.xml|Arquivo Gerado com Sucesso|07º Bimestre|4" }));
    }

    // The budget run writes neither file.
    void budgetRunLeavesThemOut()
    {
        m_f->generate(0, 1);
        QCOMPARE(m_f->started, QStringList());
    }
};

COLVANE_TEST_MAIN(TstAtivoFiles)
#include "tst_ativo_files.moc"
