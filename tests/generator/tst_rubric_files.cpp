/*
 * Tests the rubric and account-attribute files, written by real generation runs over the small
 * database in kFixture, and the two level functions behind them. Each test gets a fresh
 * GeneratorFixture in init, which loads kFixture and limits generation to the two files. cleanup
 * destroys the fixture, so no test sees another's data. Whole-run tests compare the written bytes
 * with hand-written expected files, whose record header is swapped per data row. Table-driven
 * tests pin the expected two-digit levels one code at a time.
 */
#include "Application.h"
#include "DataModule.h"
#include "Errors.h"
#include "GeneratorFixture.h"
#include "files/AtribContContabeis.h"
#include "files/RubricasRecDesp.h"

#include <QDir>
#include <QFile>

using namespace courtfiles;

namespace
{

// Revenue rubrics: a duplicated valid code, an invalid one, a short code, levels 1, 3 and
// 10, symbols and accents in the names. Expense categories: levels 2, 3, 5 and 9, a code
// filled to its last group, types null, empty and synthetic, an invalid one. Accounts: each
// base level and its corrections, the three natures, an empty code, a code with points,
// empty and missing flags.
const char* kFixture = R"(
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) VALUES ('1000.00.00.00.00.00.00.00', 'RECEITAS CORRENTES', 'S', 1, 'S');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) VALUES ('1112.02.00.00.00.00.00.00', 'IPTU & TAXAS, "PREDIAL"', 'A', 10, 'S');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) VALUES ('1112.02.00.00.00.00.00.00', 'IPTU & TAXAS, "PREDIAL"', 'A', 10, 'S');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) VALUES ('1112.02.00.00.00.00.00.00', 'IPTU ANTIGO', 'A', 6, 'N');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) VALUES ('1113.05', 'ISSQN - CONSTRUÇÃO CIVIL', 'A', 3, 'S');
INSERT INTO TABCATEC_SUB (CATECSUB, NOME, TIPO_CAT, VALIDO) VALUES ('.1.90.30.00.00.00.00.0', 'MATERIAL DE CONSUMO', 'S', 'S');
INSERT INTO TABCATEC_SUB (CATECSUB, NOME, TIPO_CAT, VALIDO) VALUES ('.0.00.00.00.00.00.00.0', 'DESPESAS CORRENTES', NULL, 'S');
INSERT INTO TABCATEC_SUB (CATECSUB, NOME, TIPO_CAT, VALIDO) VALUES ('.1.00.00.00.00.00.00.0', 'PESSOAL E ENCARGOS', '', 'S');
INSERT INTO TABCATEC_SUB (CATECSUB, NOME, TIPO_CAT, VALIDO) VALUES ('.3.90.39.01.02.03.04.0', 'SERVIÇOS DE TERCEIROS', 'A', 'S');
INSERT INTO TABCATEC_SUB (CATECSUB, NOME, TIPO_CAT, VALIDO) VALUES ('.3.90.39.01.02.03.04.5', 'DETALHE COMPLETO', 'A', 'S');
INSERT INTO TABCATEC_SUB (CATECSUB, NOME, TIPO_CAT, VALIDO) VALUES ('.4.90.51.00.00.00.00.0', 'OBRAS', 'A', 'N');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN) VALUES ('100000000', 'ATIVO', 'S', 'N', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN) VALUES ('101000000', 'ATIVO NÃO CIRCULANTE', 'S', 'N', '');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN) VALUES ('111110100', 'CAIXA', 'A', 'S', 'F');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN) VALUES ('111110001', 'CAIXA - FUNDO FIXO', 'A', NULL, 'F');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN) VALUES ('111100001', 'CAIXA <DETALHE>', 'A', '', 'P');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN) VALUES ('000000000', 'CONTAS DE ABERTURA', 'S', 'N', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN) VALUES ('2.1.1.0.0.00.00', 'PASSIVO COM PONTOS', 'S', 'N', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN) VALUES ('522920101', 'EMISSÃO DE EMPENHOS', 'A', 'S', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN) VALUES ('621100000', 'RECEITA A REALIZAR', 'A', 'S', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN) VALUES ('711000000', 'ATOS POTENCIAIS', 'S', 'N', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN) VALUES ('811000000', 'EXECUÇÃO DOS ATOS', 'S', 'N', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN) VALUES ('', 'SEM CÓDIGO', 'A', '', '');
)";

// The written file names; they are used both under the output folder and under expected/rubric in
// the test data.
const QString kRubricas = "RubricasRecDesp.xml";
const QString kAtributos = "AtribContContabeis.xml";

// The record header as the hand-written files carry it: own entity, first bimester.
const QByteArray kHeader = "<CodUndGestora>12345678000195</CodUndGestora>\r\n<CodigoUA>1200</CodigoUA>\r\n"
                           "<Bimestre>1</Bimestre>\r\n<Exercicio>2014</Exercicio>\r\n";

// Builds a record header for the given CNPJ, UA and bimester, with the exercise fixed at 2014 and
// encoded as Latin-1 to match the bytes on disk; header("12345678000195", "1200", "1") equals
// kHeader.
QByteArray header(const QString& cnpj, const QString& ua, const QString& bimestre)
{
    return QString("<CodUndGestora>%1</CodUndGestora>\r\n<CodigoUA>%2</CodigoUA>\r\n"
                   "<Bimestre>%3</Bimestre>\r\n<Exercicio>2014</Exercicio>\r\n")
        .arg(cnpj, ua, bimestre)
        .toLatin1();
}

} // namespace

// The rubric and account-attribute files, written by real generation runs over a small
// year database, and the two level rules behind them.
class TstRubricFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;

private slots:
    void init()
    {
        m_f = std::make_unique<GeneratorFixture>();
        // A fixture that failed to set up reports the suite's own error text.
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        // The rows are inserted before generation is limited to the two files, so every run below
        // reads them.
        m_f->suite.sql(kFixture);
        // Only the files under test run, in the court's order.
        QCOMPARE(m_f->onlyFiles({ "RubricaRecDespesa", "AtribContContabeis" }), 2);
    }
    void cleanup() { m_f.reset(); }

    // Rubrics always carry the own entity; the account attributes carry the chosen one.
    void runWritesBothFiles_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("entity");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<QByteArray>("rubricHeader");
        QTest::addColumn<QByteArray>("accountHeader");
        // The own entity's header for the first bimester, shared by both files in the first row.
        const QByteArray own = header("12345678000195", "1200", "1");
        QTest::newRow("bimester, own entity") << 1 << 1 << "BIM012014" << own << own;
        QTest::newRow("bimester, another entity")
            << 1 << 2 << "BIM012014" << own << header("23456789000105", "7000", "1");
        // A budget run writes bimester 0 in both headers; entity 3's header carries UA 0000 while
        // the rubrics keep the own entity.
        QTest::newRow("budget, entity without court code")
            << 0 << 3 << "ORC_INICIAL" << header("12345678000195", "1200", "0")
            << header("34567890000144", "0000", "0");
        // Reference 8 writes bimester 7 into the headers and its files into BIM072014.
        QTest::newRow("rendering of accounts, own entity")
            << 8 << 1 << "BIM072014" << header("12345678000195", "1200", "7")
            << header("12345678000195", "1200", "7");
    }
    void runWritesBothFiles()
    {
        QFETCH(int, reference);
        QFETCH(int, entity);
        QFETCH(QString, subfolder);
        QFETCH(QByteArray, rubricHeader);
        QFETCH(QByteArray, accountHeader);
        // Only reference 8 is given an explicit period, the whole of 2014; the other references
        // use generate's default.
        if (reference == 8)
            m_f->generate(reference, entity, QDate(2014, 1, 1), QDate(2014, 12, 31));
        else
            m_f->generate(reference, entity);
        QCOMPARE(m_f->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        // No preview may be shown during a successful run.
        QCOMPARE(m_f->previews.shown, 0);
        // The listing is sorted by name, so AtribContContabeis.xml comes first; the folder must
        // hold exactly these two files.
        QCOMPARE(QDir(m_f->folder(subfolder)).entryList(QDir::Files, QDir::Name),
            (QStringList { kAtributos, kRubricas }));
        for (const auto& [name, expectedHeader] :
            { std::pair { kRubricas, rubricHeader }, std::pair { kAtributos, accountHeader } }) {
            QByteArray expected = readFile(QFINDTESTDATA("expected/rubric/" + name));
            // Without this check, an expected file that lost its kHeader would make the replace a
            // no-op and the row would compare the own header only.
            QVERIFY(expected.count(kHeader) > 0);
            expected.replace(kHeader, expectedHeader);
            compareBytes(name, readFile(m_f->folder(subfolder) + name), expected);
        }
        // Each row reads name|state|type|record count; 12 matches the 12 CONPLA_TCE inserts in
        // kFixture.
        QCOMPARE(m_f->listRows(),
            (QStringList { "RubricasRecDesp.xml|Arquivo Gerado com Sucesso|Relacional|8",
                "AtribContContabeis.xml|Arquivo Gerado com Sucesso|Relacional|12" }));
    }

    // Without rubrics, categories or accounts both files hold the root element only.
    void emptyTablesGiveEmptyFiles()
    {
        // All three source tables are emptied, so neither file has any row to write.
        m_f->suite.sql("DELETE FROM RECTAB; DELETE FROM TABCATEC_SUB; DELETE FROM CONPLA_TCE;");
        m_f->generate(1, 1);
        // An empty file still carries the ISO-8859-1 declaration and an empty Sicap root, each
        // line ending in CRLF.
        const QByteArray empty = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n</Sicap>\r\n";
        QCOMPARE(readFile(m_f->folder("BIM012014") + kRubricas), empty);
        QCOMPARE(readFile(m_f->folder("BIM012014") + kAtributos), empty);
        QCOMPARE(m_f->listRows(),
            (QStringList { "RubricasRecDesp.xml|Arquivo sem Registros|Relacional|0",
                "AtribContContabeis.xml|Arquivo sem Registros|Relacional|0" }));
    }

    // A revenue rubric without a level cannot be sent: the run ends there, before either
    // file is written.
    void revenueWithoutLevelEndsTheRun()
    {
        // Only the short code 1113.05 loses its level; the other rubrics keep theirs.
        m_f->suite.sql("UPDATE RECTAB SET NIVEL = NULL WHERE CODRE = '1113.05';");
        // generate must throw ConversionError; returning normally fails the test through QFAIL.
        try {
            m_f->generate(1, 1);
            QFAIL("the run went on");
        } catch (const platform::ConversionError& e) {
            // The user is told what is wrong, in the module's words, and where.
            QCOMPARE(e.message(),
                QString::fromUtf8(
                    "Um valor vazio não é um número inteiro válido na coluna NIVEL da tabela RECTAB"));
        }
        // Nothing at all reaches the bimester folder, not even a partial rubrics file.
        QCOMPARE(QDir(m_f->folder("BIM012014")).entryList(QDir::Files), QStringList());
        // The rubrics file started and was never closed: its row shows no state.
        QCOMPARE(m_f->started, QStringList { kRubricas });
        // With no file closed, the window lists no row at all.
        QCOMPARE(m_f->listRows(), QStringList());
    }

    // The level is the position of the first group that is all zeros, as two digits: in
    // 3.1.90.30.00 the fifth group is 00, giving 05. When no group is all zeros, because every
    // group is filled, the code is too short, or the only zeros are in a half like 50, the result
    // is 09.
    void nivelNaturezaDespesa_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nivel");
        QTest::newRow("fifth group empty") << "3.1.90.30.00.00.00.00.00"
                                           << "05";
        QTest::newRow("second group empty") << "3.0.00.00.00.00.00.00.00"
                                            << "02";
        QTest::newRow("third group empty") << "3.1.00.00.00.00.00.00.00"
                                           << "03";
        QTest::newRow("first group zero") << "0.0.00.00.00.00.00.00.00"
                                          << "01";
        QTest::newRow("fourth group empty") << "3.1.90.00.00.00.00.00.00"
                                            << "04";
        QTest::newRow("sixth group empty") << "3.1.90.30.01.00.00.00.00"
                                           << "06";
        QTest::newRow("seventh group empty") << "3.1.90.30.01.02.00.00.00"
                                             << "07";
        QTest::newRow("eighth group empty") << "3.1.90.30.01.02.03.00.00"
                                            << "08";
        QTest::newRow("last group empty") << "3.1.90.30.01.02.03.04.00"
                                          << "09";
        QTest::newRow("every group filled") << "3.1.90.30.01.02.03.04.05"
                                            << "09";
        QTest::newRow("too short to reach an empty group") << "3.1.90"
                                                           << "09";
        QTest::newRow("a half-empty group is not empty") << "3.1.90.30.01.02.03.04.50"
                                                         << "09";
    }
    void nivelNaturezaDespesa()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nivel);
        // The level is compared as a two-digit string, so 5 must come back as 05.
        QCOMPARE(generator::files::NivelNaturezaDespesa(codigo), nivel);
    }

    // Codes split into groups of 1, 1, 1, 1, 1, 2 and 2 digits, and the level is the place of the
    // last non-zero group. A non-zero group below an empty one counts one lower: 111101100 gives
    // 05, not 06, and 111100001 gives 06, not 07. All zeros gives 00, trailing blanks are ignored,
    // and an empty code, one with points or one longer than nine digits gives 07.
    void nivelContaContabil_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nivel");
        QTest::newRow("class") << "100000000"
                               << "01";
        QTest::newRow("level 3 below an empty group") << "101000000"
                                                      << "02";
        QTest::newRow("group") << "110000000"
                               << "02";
        QTest::newRow("subgroup") << "111000000"
                                  << "03";
        QTest::newRow("title") << "111100000"
                               << "04";
        QTest::newRow("subtitle") << "111110000"
                                  << "05";
        QTest::newRow("item") << "111110100"
                              << "06";
        QTest::newRow("item below an empty subtitle") << "111101100"
                                                      << "05";
        QTest::newRow("item below an empty title") << "111011100"
                                                   << "05";
        QTest::newRow("subitem") << "111110001"
                                 << "07";
        QTest::newRow("subitem below an empty subtitle") << "111100001"
                                                         << "06";
        QTest::newRow("all zeros") << "000000000"
                                   << "00";
        QTest::newRow("empty") << ""
                               << "07";
        QTest::newRow("trailing blanks") << "111000000  "
                                         << "03";
        QTest::newRow("with points") << "2.1.1.0.0.00.00"
                                     << "07";
        QTest::newRow("longer than the chart's codes") << "11111110000"
                                                       << "07";
    }
    void nivelContaContabil()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nivel);
        // Each code is checked directly against the function, with no generation run involved.
        QCOMPARE(generator::files::NivelContaContabil(codigo), nivel);
    }
};

COLVANE_TEST_MAIN(TstRubricFiles)
#include "tst_rubric_files.moc"
