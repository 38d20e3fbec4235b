#include "Application.h"
#include "DataModule.h"
#include "FindingsLog.h"
#include "GeneratorFixture.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace
{

// Entities 1 (court code 12), 2 (code 7) and 3 (no commitments) of the generator fixture.
// Budget lines: 1 of entity 1, 2 of entity 2, 3 of entity 1 outside the budget.
// Creditors of entity 1 up to February: a complete CNPJ (two commitments, punctuated CEP
// and phone), a CPF with its municipal registration, a second row of the first CNPJ without
// address, a CNPJ-kind creditor holding the CPF's digits, an invalid CPF with every address
// column blank or empty, an empty identifier, one of letters only, a CNPJ of zeros, another
// kind with wrong check digits, and a CPF stored without its leading zero on the period's
// last day. Creditor 10 commits in March, 11 only for entity 2, 12 only outside the budget.
const char* kFixture = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 2, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (3, 1, 'S');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES (1, '01', '11.222.333/0001-81', 'CONSTRUTORA ÁGUA LIMPA LTDA', '240112233', '10234', 'RUA DAS FLORES, 10', 'MACEIÓ', 'AL', '57.020-000', '(82) 3331-0000', '8233310001');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES (2, '02', '529.982.247-25', 'JOSÉ DA SILVA', NULL, '998877', 'SÍTIO BOA VISTA, S/N', 'ARAPIRACA', 'AL', '57300000', '8299990000', NULL);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES (3, '01', '11222333000181', 'CONSTRUTORA DUPLICADA', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES (4, '01', '52998224725', 'COMERCIO MESMOS DIGITOS', '1', '2', 'RUA A, 1', 'MACEIÓ', 'AL', '57000000', '8233334444', NULL);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES (5, '02', '123.456.789-00', 'MARIA INVÁLIDA', NULL, NULL, '   ', '', NULL, '', ' ', NULL);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES (6, '01', NULL, 'SEM DOCUMENTO', NULL, NULL, 'RUA B, 2', 'PENEDO', 'AL', '57200000', '8235510000', NULL);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES (7, '02', 'ISENTO', 'SO LETRAS', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES (8, '01', '00.000.000/0000-00', 'ZERADA', NULL, NULL, 'RUA C, 3', 'PENEDO', 'AL', '57200000', '8235510001', NULL);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES (9, '03', '12345678901234', 'ASSOCIACAO OUTRO TIPO', NULL, 'X1', 'RUA D, 4', 'PENEDO', 'AL', '57200000', '8235510002', NULL);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES (10, '01', '04.252.011/0001-10', 'FORNECEDOR DE MARCO', NULL, NULL, 'RUA E, 5', 'MACEIÓ', 'AL', '57000000', '8233335555', NULL);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES (11, '01', '12.345.678/0001-95', 'FORNECEDOR DA CAMARA', NULL, NULL, 'RUA F, 6', 'MACEIÓ', 'AL', '57000000', '8233336666', NULL);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES (12, '01', '27.601.943/0001-26', 'FORNECEDOR EXTRA', NULL, NULL, 'RUA G, 7', 'MACEIÓ', 'AL', '57000000', '8233337777', NULL);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES (13, '02', '1234567890', 'ANA SEM ZERO', NULL, NULL, 'RUA H, 8', 'MACEIÓ', 'AL', '57000000', '8233338888', NULL);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (1, 1, 1, 1, '2014-01-10', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (2, 1, 1, 2, '2014-02-10', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (3, 1, 2, 3, '2014-01-15', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (4, 1, 3, 4, '2014-02-01', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (5, 1, 4, 5, '2014-02-02', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (6, 1, 5, 6, '2014-02-03', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (7, 1, 6, 7, '2014-02-04', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (8, 1, 7, 8, '2014-02-05', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (9, 1, 8, 9, '2014-02-06', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (10, 1, 9, 10, '2014-02-07', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (11, 1, 10, 11, '2014-03-01', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (12, 2, 11, 1, '2014-01-20', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (13, 3, 12, 12, '2014-01-20', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (14, 1, 13, 13, '2014-02-28', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (15, 2, 1, 2, '2014-02-10', 100);
)";

const QString kCredor = "Credor.xml";
const QString kCorrecao = QString::fromUtf8(
    "Entre no Módulo Contas, clique no menu Cadastros Auxiliares > 3 - \"Fornecedores\" e efetue o acerto.");

// One impeditive finding of the file, as GeneratorFixture::findings() would join it.
QString finding(const char* problema)
{
    return kCredor + "|Impeditivo|" + QString::fromUtf8(problema) + "|" + kCorrecao;
}

// The findings of entity 1 up to February, in the order of the creditors.
QStringList findingsEntity1()
{
    return {
        finding("CNPJ do Fornecedor COMERCIO MESMOS DIGITOS (Cod:4) Inválido!!!"),
        finding("CPF do Fornecedor MARIA INVÁLIDA (Cod:5) Inválido!!!"),
        finding("ENDEREÇO do Fornecedor MARIA INVÁLIDA (Cod:5) não pode ser vazio!!!"),
        finding("CIDADE do Fornecedor MARIA INVÁLIDA (Cod:5) não pode ser vazio!!!"),
        finding("UF do Fornecedor MARIA INVÁLIDA (Cod:5) não pode ser vazio!!!"),
        finding("CEP do Fornecedor MARIA INVÁLIDA (Cod:5) não pode ser vazio!!!"),
        finding("FONE do Fornecedor MARIA INVÁLIDA (Cod:5) não pode ser vazio!!!"),
        finding("CPF/CNPJ do Fornecedor SEM DOCUMENTO (Cod:6) não pode ser vazio!!!"),
        finding("CNPJ do Fornecedor ZERADA (Cod:8) Inválido!!!"),
    };
}

using courtfiles::readFile;

} // namespace

// The creditors file, written by real generation runs over a small year database and
// compared byte for byte with files written by hand.
class TstCredor : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeneratorFixture> m_f;
    int m_previews = 0;

    // Caption, status, file type and record count of each list row.
    QStringList listRows() const { return m_f->listRows(); }

    void generate(int reference, int entity) { m_f->generate(reference, entity); }

private slots:
    void init()
    {
        m_f = std::make_unique<GeneratorFixture>();
        QVERIFY2(m_f->ok(), qPrintable(m_f->suite.error()));
        m_f->suite.sql(kFixture);
        // Only the file under test runs.
        QCOMPARE(m_f->onlyFiles({ "Credor" }), 1);
        m_previews = 0;
        shell::setPreviewLog([this](const auto&, QWidget*) { ++m_previews; });
    }
    void cleanup()
    {
        shell::setPreviewLog({});
        m_f.reset();
    }

    void runWritesTheFile_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("entity");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("findings");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("box");

        const QString impeditivos = "Arquivos gerados com erros Impeditivos!";
        QTest::newRow("first bimester, entity 1")
            << 1 << 1 << "BIM012014"
            << "bim01_ent1" << findingsEntity1()
            << QString::fromUtf8("Credor.xml|Arquivo com Erros Impeditivos|01º Bimestre|8") << impeditivos;
        // Commitments of January count in the second bimester; March's creditor joins.
        QTest::newRow("second bimester, entity 1")
            << 2 << 1 << "BIM022014"
            << "bim02_ent1" << findingsEntity1()
            << QString::fromUtf8("Credor.xml|Arquivo com Erros Impeditivos|02º Bimestre|9") << impeditivos;
        QTest::newRow("first bimester, entity 2")
            << 1 << 2 << "BIM012014"
            << "bim01_ent2" << QStringList()
            << QString::fromUtf8("Credor.xml|Arquivo Gerado com Sucesso|01º Bimestre|2")
            << "Arquivos gerados com sucesso!";
        QTest::newRow("entity without commitments")
            << 1 << 3 << "BIM012014"
            << "vazio" << QStringList()
            << QString::fromUtf8("Credor.xml|Arquivo sem Registros|01º Bimestre|0")
            << "Arquivos gerados com sucesso!";
    }
    void runWritesTheFile()
    {
        QFETCH(int, reference);
        QFETCH(int, entity);
        QFETCH(QString, subfolder);
        QFETCH(QString, expected);
        QFETCH(QStringList, findings);
        QFETCH(QString, row);
        QFETCH(QString, box);
        generate(reference, entity);
        QCOMPARE(m_f->dialogs.texts(), QStringList { box });
        const QString folder = m_f->output + subfolder + "/";
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), QStringList { kCredor });
        const QString source = QFINDTESTDATA("expected/credor/" + expected + "/" + kCredor);
        QVERIFY2(!source.isEmpty(), qPrintable(expected));
        const QByteArray written = readFile(folder + kCredor);
        const QByteArray wanted = readFile(source);
        QVERIFY2(written == wanted,
            qPrintable("\n--- written:\n" + QString::fromLatin1(written) + "\n--- expected:\n"
                + QString::fromLatin1(wanted)));
        QCOMPARE(GeneratorScope::findings(), findings);
        QCOMPARE(listRows(), QStringList { row });
        QCOMPARE(m_previews, findings.isEmpty() ? 0 : 1);
    }

    // The written keys never carry over: a second run writes every creditor again, and
    // a creditor the run of another entity wrote is still written for this one.
    void secondRunStartsAfresh()
    {
        generate(1, 2);
        generate(1, 2);
        const QByteArray wanted = readFile(QFINDTESTDATA("expected/credor/bim01_ent2/" + kCredor));
        QCOMPARE(readFile(m_f->output + "BIM012014/" + kCredor), wanted);
        QCOMPARE(listRows(), QStringList { "Credor.xml|Arquivo Gerado com Sucesso|01º Bimestre|2" });
        generate(1, 1);
        generate(1, 2);
        QCOMPARE(readFile(m_f->output + "BIM012014/" + kCredor), wanted);
        QCOMPARE(listRows(), QStringList { "Credor.xml|Arquivo Gerado com Sucesso|01º Bimestre|2" });
    }

    // Which row of a repeated CPF or CNPJ is written follows the server's order; the
    // first row delivered wins and the later one raises nothing.
    void firstRowOfAKeyWins()
    {
        m_f->suite.sql("DELETE FROM DESPES WHERE CODIF <> 3; DELETE FROM DESFOR WHERE CODIF <> 3;"
                       "INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, ENDER, CEPCI, UF, CEP, TELEF) VALUES "
                       "(20, '01', '11.222.333/0001-81', 'SEGUNDA LINHA', 'RUA', 'CIDADE', 'AL', '1', '2');"
                       "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES "
                       "(30, 1, 20, 30, '2014-01-05', 1);");
        generate(1, 1);
        const QByteArray written = readFile(m_f->output + "BIM012014/" + kCredor);
        QCOMPARE(written.count("<Credor>"), 1);
        QVERIFY(written.contains("<Nome>CONSTRUTORA DUPLICADA</Nome>"));
        QCOMPARE(GeneratorScope::findings().size(), 5);
        QVERIFY(GeneratorScope::findings().first().contains(
            "ENDEREÇO do Fornecedor CONSTRUTORA DUPLICADA (Cod:3)"));
    }

    // A file of many batches of records, written by the writer's own thread in several pieces
    // while the run makes the next records: every creditor once, in the rows' order, each
    // record exactly what its row gives.
    void longFileHoldsEveryRecordOnce()
    {
        const int credores = 3000;
        m_f->suite.sql(QStringLiteral(
            "DELETE FROM DESPES; DELETE FROM DESFOR;"
            "SET TERM ^ ;"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, "
            "FAX) "
            "VALUES (:I, '03', '77' || LPAD(:I, 12, '0'), 'CREDOR ' || :I || LPAD('', MOD(:I, 70), 'Z'), "
            "IIF(MOD(:I, 3) = 0, NULL, :I * 7), NULL, 'RUA ' || :I, 'MACEIO', 'AL', '57000000', "
            "'8233330000', "
            "NULL); "
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (:I, 1, :I, :I, "
            "'2014-01-10', 100); "
            "I = I + 1; END END^"
            "SET TERM ; ^")
                           .arg(credores));
        generate(1, 1);
        QCOMPARE(m_f->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        QCOMPARE(listRows(),
            QStringList {
                QString::fromUtf8("Credor.xml|Arquivo Gerado com Sucesso|01º Bimestre|%1").arg(credores) });

        const QVector<courtfiles::FileRecord> records
            = courtfiles::readRecords(m_f->output + "BIM012014/" + kCredor, "Credor");
        QCOMPARE(records.size(), credores);
        for (int i = 1; i <= credores; ++i) {
            const courtfiles::FileRecord expected {
                { "CodUndGestora", "12345678000195" },
                { "CodigoUA", "1200" },
                { "Bimestre", "1" },
                { "Exercicio", "2014" },
                { "CodCredor", "77" + QString::number(i).rightJustified(12, '0') },
                { "Nome", "CREDOR " + QString::number(i) + QString(i % 70, 'Z') },
                { "InscricaoEstadual", i % 3 == 0 ? QString() : QString::number(i * 7) },
                { "InscricaoMunicipal", "" },
                { "Endereco", "RUA " + QString::number(i) },
                { "Cidade", "MACEIO" },
                { "UF", "AL" },
                { "Cep", "57000000" },
                { "Fone", "8233330000" },
                { "Fax", "" },
                { "Tipo", "2" },
                { "NumeroDoRegistro", "" },
            };
            QVERIFY2(records[i - 1] == expected, qPrintable(QString("record %1").arg(i)));
        }
    }
};

COLVANE_TEST_MAIN(TstCredor)
#include "tst_credor.moc"
