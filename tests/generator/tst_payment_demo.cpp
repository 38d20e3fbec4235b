#include "Application.h"
#include "GeneratorFixture.h"

#include <QFile>
#include <QTreeWidget>
#include <memory>

// A bimester run of the demo year writes the payment files of the own entity with records:
// the paid orders through their apportionments, the payroll's withholding and the paying
// accounts.
class TstPaymentDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<GeneratorScope> m_g;

private slots:
    void initTestCase()
    {
        m_g = courtfiles::startOnDemo(m_dir);
        if (!m_g)
            return;
        QCOMPARE(m_g->onlyFiles({ "Pagamento", "DepositoPagamento", "PagamentoFinanceiro" }), 3);
    }
    void cleanupTestCase() { courtfiles::stopDemo(m_g); }

    void firstBimesterOfTheOwnEntity()
    {
        QTemporaryDir out;
        m_g->openWindow(out.path());
        m_g->generate(1, 1);
        QCOMPARE(m_g->dialogs.texts(), QStringList { "Arquivos gerados com sucesso!" });
        QCOMPARE(m_g->listRows(),
            (QStringList { "Pagamento.xml|Arquivo Gerado com Sucesso|01º Bimestre|2",
                "DepositoPagamento.xml|Arquivo Gerado com Sucesso|01º Bimestre|1",
                "PagamentoFinanceiro.xml|Arquivo Gerado com Sucesso|01º Bimestre|2" }));
        // The payroll's withholding: rubric 3 with the nature 3.1.90.11.00, order 2.
        QFile deposito(m_g->folder("BIM012024") + "DepositoPagamento.xml");
        QVERIFY(deposito.open(QIODevice::ReadOnly));
        const QByteArray bytes = deposito.readAll();
        QVERIFY2(bytes.contains("<NumPagamento>0000000000002</NumPagamento>\r\n<Valor>5280.00</Valor>\r\n"
                                "<Sinal>+</Sinal>\r\n<Tipo>2</Tipo>\r\n"
                                "<CodContaBalancete>3319011000000000</CodContaBalancete>\r\n"),
            bytes.constData());
    }
};

COLVANE_TEST_MAIN(TstPaymentDemo)
#include "tst_payment_demo.moc"
