/*
 * Runs the generator over the demo year database with only the transfers and extra-budget files
 * selected, and checks one first-bimester run for entity 1. initTestCase opens the demo scope once
 * and narrows the file choice, so the test slot depends on it having run first. The test reads the
 * result through the window's list rows and findings, then through the bytes written to the run's
 * folder.
 */
#include "Application.h"
#include "GeneratorFixture.h"

#include <QTreeWidget>
#include <memory>

// A bimester run of the demo year writes the prefecture's transfer to its cash account and
// its extra-budget entries, one of them on the ISS item without court classification.
class TstTesourariaDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<GeneratorScope> m_g;

private slots:
    void initTestCase()
    {
        // When no scope comes back, the file restriction below is skipped.
        m_g = courtfiles::startOnDemo(m_dir);
        if (!m_g)
            return;
        // Both names must each match one file, which makes the count 2.
        QCOMPARE(m_g->onlyFiles({ "Transferencias", "RecDespExtraOrcamentarias" }), 2);
    }
    void cleanupTestCase() { courtfiles::stopDemo(m_g); }

    void firstBimesterOfTheOwnEntity()
    {
        QTemporaryDir out;
        m_g->openWindow(out.path());
        // The first argument picks the run (1, the first bimester, as opposed to 0 for the initial
        // budget) and the second picks the entity.
        m_g->generate(1, 1);
        // Each row is file|status|period|count, so the extra-budget file is still listed with its
        // two records even though it has a blocking error.
        QCOMPARE(m_g->listRows(),
            (QStringList { "Transferencias.xml|Arquivo Gerado com Sucesso|01º Bimestre|1",
                "RecDespExtraOrcamentarias.xml|Arquivo com Erros Impeditivos|01º Bimestre|2" }));
        // Revenue entry 9 sits on an item with no court classification, and it is the only
        // finding.
        QCOMPARE(m_g->findings(),
            QStringList { QString::fromUtf8("RecDespExtraOrcamentarias.xml|Impeditivo|Classificação (TCE) da "
                                            "Ficha Extra não Informado (Receita: 9)|Clique no botão \"Tipo "
                                            "Extra\" no Módulo Gerador e informe!!!") });
        const QByteArray extra
            = courtfiles::readFile(m_g->folder("BIM012024") + "RecDespExtraOrcamentarias.xml");
        // On failure the whole file is printed. Fields are separated by CRLF, so the match also
        // checks the line endings and the order of the tags.
        QVERIFY2(extra.contains(
                     "<NumerodaExtraOrcamentario>0000000000007</NumerodaExtraOrcamentario>\r\n"
                     "<CodContaBalancete>00000000218810101</CodContaBalancete>\r\n"
                     "<IdentificadorDC>C</IdentificadorDC>\r\n<Valor>5280.00</Valor>\r\n"
                     "<IdentificadorDR>R</IdentificadorDR>\r\n<TipoMovimentacao>02</TipoMovimentacao>\r\n"
                     "<Classificacao>01</Classificacao>\r\n"),
            extra.constData());
        const QByteArray transfers = courtfiles::readFile(m_g->folder("BIM012024") + "Transferencias.xml");
        // The debited side must be the bank account with its bank, agency and number, and the
        // credited side the cash account.
        QVERIFY2(transfers.contains(
                     "<Data>01/02/2024</Data>\r\n"
                     "<CodContaBalanceteDebitada>00000000111111900</CodContaBalanceteDebitada>\r\n"
                     "<CodBancoContaDebitada>00001</CodBancoContaDebitada>\r\n"
                     "<CodAgenciaBancoContaDebitada>12345</CodAgenciaBancoContaDebitada>\r\n"
                     "<NumContaBancariaDebitada>123456</NumContaBancariaDebitada>\r\n"
                     "<CodContaBalanceteCreditada>00000000111110100</CodContaBalanceteCreditada>\r\n"),
            transfers.constData());
    }
};

COLVANE_TEST_MAIN(TstTesourariaDemo)
#include "tst_tesouraria_demo.moc"
