/*
 * Runs the generator on the demo database for the first bimester of entity 1, then checks the
 * dialog, the list rows and excerpts of two written files. initTestCase sets the scope up once for
 * every slot and cleanupTestCase tears it down. The test opens a window over a temporary folder of
 * its own before generating.
 */
#include "Application.h"
#include "GeneratorFixture.h"

#include <QFile>
#include <memory>

// A bimester run of the demo year writes the budget alterations of February and the acts
// that alter the budget laws: the decree under a law of its own and the plan's alteration.
class TstAlteracoesDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<GeneratorScope> m_g;

private slots:
    void initTestCase()
    {
        m_g = courtfiles::startOnDemo(m_dir);
        // A null scope ends the setup here without a failure.
        if (!m_g)
            return;
        // Limits the run to the three alteration files, and the returned count must be 3.
        QCOMPARE(m_g->onlyFiles({ "AlteracoesLeis", "AlteracaoOrcamentaria", "DecretoAltOrcamentaria" }), 3);
    }
    void cleanupTestCase() { courtfiles::stopDemo(m_g); }

    void firstBimesterOfTheOwnEntity()
    {
        // The output folder lasts only as long as this slot.
        QTemporaryDir out;
        m_g->openWindow(out.path());
        m_g->generate(1, 1);
        QCOMPARE(m_g->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        // Each row reads file, status, period and record count, joined by bars.
        QCOMPARE(m_g->listRows(),
            (QStringList { QString::fromUtf8("AlteracoesLeis.xml|Arquivo Gerado com Sucesso|01º Bimestre|2"),
                QString::fromUtf8("AlteracaoOrcamentaria.xml|Arquivo Gerado com Sucesso|01º Bimestre|3"),
                QString::fromUtf8("DecretoAltOrcamentaria.xml|Arquivo Gerado com Sucesso|01º Bimestre|3") }));
        QFile leis(m_g->folder("BIM012024") + "AlteracoesLeis.xml");
        QVERIFY(leis.open(QIODevice::ReadOnly));
        const QByteArray atos = leis.readAll();
        // The elements must follow one another with CRLF endings, and a failure prints the whole
        // file.
        QVERIFY2(atos.contains(
                     "<NumDocumentoAlteracao>021/2024</NumDocumentoAlteracao>\r\n"
                     "<DataDocumentoAlteracao>22/02/2024</DataDocumentoAlteracao>\r\n"
                     "<DataPublicacaoDocumentoAlteracao>23/02/2024</DataPublicacaoDocumentoAlteracao>\r\n"
                     "<LeiAlterada>3</LeiAlterada>\r\n"
                     "<NumLeiAlterada>1.360/2024</NumLeiAlterada>\r\n"),
            atos.constData());
        // No act numbered 015/2024 may appear in the law file.
        QVERIFY2(!atos.contains("015/2024"), atos.constData());
        QFile decretos(m_g->folder("BIM012024") + "AlteracaoOrcamentaria.xml");
        QVERIFY(decretos.open(QIODevice::ReadOnly));
        const QByteArray entradas = decretos.readAll();
        // The reduction of services is sent as a positive amount of type "09".
        QVERIFY2(entradas.contains("<NumAlteracao>1</NumAlteracao>\r\n"
                                   "<TipoAlteracao>09</TipoAlteracao>\r\n"
                                   "<ValorAlteracao>5000.00</ValorAlteracao>\r\n"),
            entradas.constData());
    }
};

COLVANE_TEST_MAIN(TstAlteracoesDemo)
#include "tst_alteracoes_demo.moc"
