/*
 * Runs court-file generation against the demo year, which is installed once in initTestCase and
 * removed in cleanupTestCase. All rows and tests share that one GeneratorScope. In
 * runWritesTheFiles, each row selects its steps with onlyFiles, points the output at a new
 * temporary folder and generates for one reference and entity. It then checks the single result
 * box, the list rows, the findings log and the byte excerpts of the written files.
 * wholeRunsThroughTheWindow instead presses the window's generate button. It checks the file list,
 * the overall progress bar and the number of files written.
 */
#include "Application.h"
#include "GeneratorFixture.h"

#include <QProgressBar>
#include <memory>

namespace
{

// What a written file must hold: an excerpt of its bytes, an excerpt it must not hold, or
// exactly the bytes of its hand-written copy under expected/<bytes>/.
struct Excerpt {
    // Contains needs bytes to appear in the file, and Lacks needs them to be absent. With SameAs,
    // bytes names a folder under expected/ whose copy of the file must match it whole.
    enum Kind { Contains, Lacks, SameAs };
    // The file name, relative to the run's output folder.
    QString file;
    // For Contains and Lacks this is the raw excerpt, CRLF line ends included. For SameAs it is a
    // Latin-1 folder path.
    QByteArray bytes;
    // Because of this default, two-member brace initialisers such as { file, bytes } mean
    // Contains.
    Kind kind = Contains;
};
using Excerpts = QList<Excerpt>;

// A list row's record count as "caption|status|type|records" writes it may be a lower bound
// (">0", ">=4").
bool recordsMatch(const QString& records, const QString& wanted)
{
    // ">=" has to be tested before ">", because ">=4" also starts with '>'. If the order were
    // swapped, mid(1) would give "=4", toInt would give 0, and the check would become "more than
    // 0". Example: records "5" with wanted ">=4" compares 5 >= 4 and returns true.
    if (wanted.startsWith(QLatin1String(">=")))
        return records.toInt() >= wanted.mid(2).toInt();
    // Example: ">0" accepts any count whose toInt is positive. A count that is not a number
    // converts to 0 and fails.
    if (wanted.startsWith(QLatin1Char('>')))
        return records.toInt() > wanted.mid(1).toInt();
    // With no prefix, the count text must match exactly; "2" accepts only "2".
    return records == wanted;
}

// These three strings are the result box texts a run can end with. Each row expects exactly one of
// them.
const QString kSucesso = QStringLiteral("Arquivos gerados com sucesso!");
const QString kIndicativos = QStringLiteral("Arquivos gerados com erros Indicativos!");
const QString kImpeditivos = QStringLiteral("Arquivos gerados com erros Impeditivos!");

} // namespace

// Lets Excerpts be used as a QTest data column, because addColumn and QFETCH need it to be a
// registered metatype.
Q_DECLARE_METATYPE(Excerpts)

// Runs of the demo year, installed once: each row runs some court files for an entity and
// checks the result box, the list rows, the findings and what the files hold.
class TstCourtFilesDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Created once for the whole class. Every row of every test runs against the same demo
    // installation.
    std::unique_ptr<GeneratorScope> m_g;

private slots:
    void initTestCase()
    {
        // Installs the demo year into m_dir. That folder lives as long as the test object, so it
        // outlasts every test.
        m_g = courtfiles::startOnDemo(m_dir);
        // If startup fails, m_g is null. Each test also checks m_g at its start, so they fail
        // instead of dereferencing a null scope.
        QVERIFY(m_g);
    }
    void cleanupTestCase() { courtfiles::stopDemo(m_g); }

    void runWritesTheFiles_data()
    {
        // 0 is the initial-budget run, whose files go to ORC_INICIAL. Any other value is a
        // bimester, whose folder is "BIM" plus the period's bimester and year.
        QTest::addColumn<int>("reference"); // list position
        QTest::addColumn<int>("entity");
        // The names handed to onlyFiles. Each one must select exactly one file for the row's check
        // to pass.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("box");
        // The records field may be a number, a lower bound ">n" or ">=n", or "*" to skip the count
        // check.
        QTest::addColumn<QStringList>("rows"); // caption|status|type|records
        // "ARQUIVO|TIPOERRO|PROBLEMA|CORRECAO": the whole log when `wholeLog`, else among it.
        QTest::addColumn<QStringList>("findings");
        // When true, the log must equal findings exactly and in order. When false, findings only
        // need to be among the log's lines.
        QTest::addColumn<bool>("wholeLog");
        // The checks on file content, applied in order. A failing SameAs comparison stops the row
        // at that point.
        QTest::addColumn<Excerpts>("excerpts");

        // These are the per-file statuses shown in the second field of each list row.
        const QString ok = QStringLiteral("Arquivo Gerado com Sucesso");
        const QString impeditivo = QStringLiteral("Arquivo com Erros Impeditivos");
        const QString indicativo = QStringLiteral("Arquivo com Erros Indicativos");

        // The acts that alter the budget laws: the decree under a law of its own and the
        // plan's alteration; the reduction of services is sent as a positive amount of type
        // "09".
        QTest::newRow("budget alterations")
            << 1 << 1 << QStringList { "AlteracoesLeis", "AlteracaoOrcamentaria", "DecretoAltOrcamentaria" }
            << kSucesso
            << QStringList { "AlteracoesLeis.xml|" + ok + "|01º Bimestre|2",
                   "AlteracaoOrcamentaria.xml|" + ok + "|01º Bimestre|3",
                   "DecretoAltOrcamentaria.xml|" + ok + "|01º Bimestre|3" }
            << QStringList() << true
            << Excerpts {
                   { "AlteracoesLeis.xml",
                       "<NumDocumentoAlteracao>021/2024</NumDocumentoAlteracao>\r\n"
                       "<DataDocumentoAlteracao>22/02/2024</DataDocumentoAlteracao>\r\n"
                       "<DataPublicacaoDocumentoAlteracao>23/02/2024</DataPublicacaoDocumentoAlteracao>"
                       "\r\n<LeiAlterada>3</LeiAlterada>\r\n"
                       "<NumLeiAlterada>1.360/2024</NumLeiAlterada>\r\n" },
                   { "AlteracoesLeis.xml", "015/2024", Excerpt::Lacks },
                   { "AlteracaoOrcamentaria.xml",
                       "<NumAlteracao>1</NumAlteracao>\r\n<TipoAlteracao>09</TipoAlteracao>\r\n"
                       "<ValorAlteracao>5000.00</ValorAlteracao>\r\n" }
               };

        // The prefecture's bank account opens the year with its balance.
        QTest::newRow("trial balance and accounts, prefecture")
            << 1 << 1 << QStringList { "BalanceteVerificacao", "ContaDisponibilidade" } << kSucesso
            << QStringList { "BalanceteVerificacao.xml|" + ok + "|01º Bimestre|>0",
                   "ContaDisponibilidade.xml|" + ok + "|01º Bimestre|>0" }
            << QStringList() << true
            << Excerpts { { "BalanceteVerificacao.xml",
                   "<CodContaBalancete>00000000111111900</CodContaBalancete>\r\n"
                   "<Descricao>BANCOS CONTA MOVIMENTO - DEMAIS CONTAS</Descricao>\r\n"
                   "<SaldoAnterior>100000.00</SaldoAnterior>\r\n" } };
        // The health fund's account lacks its court type and classification.
        QTest::newRow("trial balance and accounts, health fund")
            << 1 << 3 << QStringList { "BalanceteVerificacao", "ContaDisponibilidade" } << kImpeditivos
            << QStringList { "BalanceteVerificacao.xml|" + ok + "|01º Bimestre|>0",
                   "ContaDisponibilidade.xml|" + impeditivo + "|01º Bimestre|>0" }
            << QStringList() << false
            << Excerpts { { "BalanceteVerificacao.xml",
                   "<CodContaBalancete>00000000111111900</CodContaBalancete>\r\n"
                   "<Descricao>BANCOS CONTA MOVIMENTO - DEMAIS CONTAS</Descricao>\r\n"
                   "<SaldoAnterior>0.00</SaldoAnterior>\r\n" } };

        // One record per allocation with its execution up to February. The payroll of FUNDEB
        // 70%: January's sheet committed, liquidated and paid net of its withholding in
        // February; the dotation's twelfth is 600000.00 / 12.
        QTest::newRow("expense balance")
            << 1 << 1 << QStringList { "BalanceteDespesa" } << kSucesso
            << QStringList { "BalanceteDespesa.xml|" + ok + "|01º Bimestre|4" } << QStringList() << true
            << Excerpts { { "BalanceteDespesa.xml",
                              "<CodContaDespesa>3319011000000000</CodContaDespesa>\r\n"
                              "<CodContaContabil>62292020100000000</CodContaContabil>\r\n"
                              "<CodRecVinculado>002002070</CodRecVinculado>\r\n"
                              "<DotacaoInicial>600000.00</DotacaoInicial>\r\n" },
                   { "BalanceteDespesa.xml",
                       "<DotacaoAtualizada>600000.00</DotacaoAtualizada>\r\n"
                       "<SupRecVinculado>0.00</SupRecVinculado>\r\n"
                       "<RedRecVinculado>0.00</RedRecVinculado>\r\n"
                       "<ValorEmpenhado>48000.00</ValorEmpenhado>\r\n"
                       "<ValorLiquidado>48000.00</ValorLiquidado>\r\n"
                       "<ValorPago>42720.00</ValorPago>\r\n"
                       "<ValorLimitadoLRF>0.00</ValorLimitadoLRF>\r\n"
                       "<ValorRecLRF>0.00</ValorRecLRF>\r\n"
                       "<ValorPrevLRF>0.00</ValorPrevLRF>\r\n"
                       "<SaldoDotacao>552000.00</SaldoDotacao>\r\n"
                       "<CronDesenvMensal1>50000.00</CronDesenvMensal1>\r\n"
                       "<CronDesenvMensal2>50000.00</CronDesenvMensal2>\r\n" } };

        // The plan, law and initial-budget files with records, the fiscal goals from the
        // demo's "LDOMETAS.XML" and the plan file's finding.
        QTest::newRow("initial budget")
            << 0 << 1
            << QStringList { "LeisOrcamentarias", "PPA", "LOAReceita", "LOADespesa", "MetasFiscaisAnexoI" }
            << kImpeditivos
            << QStringList { "LeisOrcamentarias.xml|" + ok + "|Orçamento|>0",
                   "Ppa.xml|" + impeditivo + "|Orçamento|>0", "LoaReceita.xml|" + ok + "|Orçamento|>0",
                   "LoaDespesa.xml|" + ok + "|Orçamento|>0",
                   "LdoMetasFiscaisAnexoI.xml|" + ok + "|Orçamento|>0" }
            << QStringList() << false
            << Excerpts {
                   { "LdoMetasFiscaisAnexoI.xml",
                       "<NumLDO>1.301/2023</NumLDO>\r\n<MetasReceitasAnuais>8170000.00</"
                       "MetasReceitasAnuais>\r\n<ReceitasPrimarias>8050000.00</ReceitasPrimarias>\r\n" },
                   { "LdoMetasFiscaisAnexoI.xml", "<ResultadoNominal>-15250.75</ResultadoNominal>" }
               };

        // The own entity's creditors; the creditor registered without a telephone is reported.
        QTest::newRow("creditors")
            << 1 << 1 << QStringList { "Credor" } << kImpeditivos
            << QStringList { "Credor.xml|" + impeditivo + "|01º Bimestre|>=4" }
            << QStringList { "Credor.xml|Impeditivo|FONE do Fornecedor JOSÉ ALMEIDA FERREIRA (Cod:3) não "
                             "pode "
                             "ser vazio!!!|Entre no Módulo Contas, clique no menu Cadastros Auxiliares > 3 - "
                             "\"Fornecedores\" e efetue o acerto." }
            << false
            << Excerpts { { "Credor.xml",
                   "<CodUndGestora>08142376000142</CodUndGestora>\r\n"
                   "<CodigoUA>1000</CodigoUA>\r\n<Bimestre>1</Bimestre>\r\n"
                   "<Exercicio>2024</Exercicio>\r\n<CodCredor>27481659346</CodCredor>\r\n"
                   "<Nome>JOSE ALMEIDA FERREIRA</Nome>\r\n" } };

        // The liquidations and their vouchers, the school's second measurement reported for
        // its invoice without series.
        QTest::newRow("liquidations")
            << 1 << 1 << QStringList { "Liquidacao", "ComprovanteLiquidacao" } << kIndicativos
            << QStringList { "Liquidacao.xml|" + ok + "|01º Bimestre|*",
                   "ComprovanteLiquidacao.xml|" + indicativo + "|01º Bimestre|*" }
            << QStringList { "ComprovanteLiquidacao.xml|Indicativo|Número de Série da Nota Fiscal não pode "
                             "ser "
                             "vazio (Empenho: 4 - Liq: 2)|Altere a liquidação e informe o Número de Série na "
                             "tela de Nota Fiscal!!!" }
            << true
            << Excerpts { { "Liquidacao.xml", "liquidacao/demo_bim01", Excerpt::SameAs },
                   { "ComprovanteLiquidacao.xml", "liquidacao/demo_bim01", Excerpt::SameAs } };

        // The paid orders through their apportionments, the payroll's withholding (rubric 3
        // with the nature 3.1.90.11.00, order 2) and the paying accounts.
        QTest::newRow("payments")
            << 1 << 1 << QStringList { "Pagamento", "DepositoPagamento", "PagamentoFinanceiro" } << kSucesso
            << QStringList { "Pagamento.xml|" + ok + "|01º Bimestre|2",
                   "DepositoPagamento.xml|" + ok + "|01º Bimestre|1",
                   "PagamentoFinanceiro.xml|" + ok + "|01º Bimestre|2" }
            << QStringList() << true
            << Excerpts { { "DepositoPagamento.xml",
                   "<NumPagamento>0000000000002</NumPagamento>\r\n<Valor>5280.00</Valor>\r\n"
                   "<Sinal>+</Sinal>\r\n<Tipo>2</Tipo>\r\n"
                   "<CodContaBalancete>3319011000000000</CodContaBalancete>\r\n" } };

        // The three revenue files with records; the deduction entry booked without its
        // revenue line is reported.
        QTest::newRow("revenue")
            << 1 << 1 << QStringList { "BalanceteReceita", "Receita", "ReceitaArrecadada" } << kImpeditivos
            << QStringList { "BalanceteReceita.xml|" + ok + "|01º Bimestre|>0",
                   "Receita.xml|" + impeditivo + "|01º Bimestre|>0",
                   "ReceitaArrecadada.xml|" + ok + "|01º Bimestre|>0" }
            << QStringList { "Receita.xml|Impeditivo|Lançamento da Receita de Dedução com Problema, Nº Lanc. "
                             "8, "
                             "sem informação de Retenção da Ficha de Receita!!!|Entre no Módulo Contas, "
                             "clique "
                             "no botão \"Receitas/Lançamento\" e efetue o acerto." }
            << true
            << Excerpts { { "ReceitaArrecadada.xml",
                   "<DataArrecadacao>10/01/2024</DataArrecadacao>\r\n<Valor>12500.00</Valor>\r\n" } };

        // The rubric and account-attribute files with records, in the budget run and in a
        // bimester run alike.
        const Excerpts rubrics { { "AtribContContabeis.xml",
                                     "<CodContaBalancete>111110100</CodContaBalancete>\r\n"
                                     "<Descricao>CAIXA</Descricao>\r\n<TipoConta>A</TipoConta>\r\n"
                                     "<NivelConta>06</NivelConta>\r\n<Escrituracao>S</Escrituracao>\r\n"
                                     "<NaturezaInformacao>P</NaturezaInformacao>\r\n"
                                     "<IndicadorSuperavitFinanceiro>F</IndicadorSuperavitFinanceiro>" },
            { "RubricasRecDesp.xml",
                "<GrupoConta>D</GrupoConta>\r\n<CodRubrica>3190110000000000</CodRubrica>\r\n" } };
        // The same rows are expected for the budget and the first-bimester runs. The type field is
        // "Relacional" in both, not "Orçamento" or "01º Bimestre".
        const QStringList rubricRows { "RubricasRecDesp.xml|" + ok + "|Relacional|>0",
            "AtribContContabeis.xml|" + ok + "|Relacional|>0" };
        // Budget reference, so both files are read from ORC_INICIAL.
        QTest::newRow("rubrics, budget")
            << 0 << 1 << QStringList { "RubricaRecDespesa", "AtribContContabeis" } << kSucesso << rubricRows
            << QStringList() << true << rubrics;
        // First bimester, so the same excerpts are read from BIM012024.
        QTest::newRow("rubrics, first bimester")
            << 1 << 1 << QStringList { "RubricaRecDespesa", "AtribContContabeis" } << kSucesso << rubricRows
            << QStringList() << true << rubrics;

        // The prefecture's transfer to its cash account and its extra-budget entries, one of
        // them on the ISS item without court classification.
        QTest::newRow("treasury")
            << 1 << 1 << QStringList { "Transferencias", "RecDespExtraOrcamentarias" } << kImpeditivos
            << QStringList { "Transferencias.xml|" + ok + "|01º Bimestre|1",
                   "RecDespExtraOrcamentarias.xml|" + impeditivo + "|01º Bimestre|2" }
            << QStringList { "RecDespExtraOrcamentarias.xml|Impeditivo|Classificação (TCE) da Ficha Extra "
                             "não "
                             "Informado (Receita: 9)|Clique no botão \"Tipo Extra\" no Módulo Gerador e "
                             "informe!!!" }
            << true
            << Excerpts {
                   { "RecDespExtraOrcamentarias.xml",
                       "<NumerodaExtraOrcamentario>0000000000007</NumerodaExtraOrcamentario>\r\n"
                       "<CodContaBalancete>00000000218810101</CodContaBalancete>\r\n"
                       "<IdentificadorDC>C</IdentificadorDC>\r\n<Valor>5280.00</Valor>\r\n"
                       "<IdentificadorDR>R</IdentificadorDR>\r\n<TipoMovimentacao>02</TipoMovimentacao>\r\n"
                       "<Classificacao>01</Classificacao>\r\n" },
                   { "Transferencias.xml",
                       "<Data>01/02/2024</Data>\r\n"
                       "<CodContaBalanceteDebitada>00000000111111900</CodContaBalanceteDebitada>\r\n"
                       "<CodBancoContaDebitada>00001</CodBancoContaDebitada>\r\n"
                       "<CodAgenciaBancoContaDebitada>12345</CodAgenciaBancoContaDebitada>\r\n"
                       "<NumContaBancariaDebitada>123456</NumContaBancariaDebitada>\r\n"
                       "<CodContaBalanceteCreditada>00000000111110100</CodContaBalanceteCreditada>\r\n" }
               };

        // The first bimester's asset movements: the truck bought without commitment, the
        // computer depreciated and revalued, the council's desk written off, the school
        // building under its construction commitment of February.
        QTest::newRow("fixed assets")
            << 1 << 1 << QStringList { "AtivoPermanente", "BemVinculado" } << kSucesso
            << QStringList { "AtivoPermanente.xml|" + ok + "|01º Bimestre|5",
                   "BemVinculado.xml|" + ok + "|01º Bimestre|5" }
            << QStringList() << true
            << Excerpts {
                   { "AtivoPermanente.xml",
                       "<NumBem>10000001</NumBem>\r\n<Descricao>PREDIO ESCOLAR - BAIRRO ALTO</Descricao>\r\n"
                       "<DataInscricao>20/02/2024</DataInscricao>\r\n<NumEmpenho>2024020000004</"
                       "NumEmpenho>\r\n" },
                   { "AtivoPermanente.xml",
                       "<AlteracaoBemAtivoPermanente>02</AlteracaoBemAtivoPermanente>\r\n"
                       "<DataAlteracao>31/01/2024</DataAlteracao>\r\n<ValorAlteracao>125.40</"
                       "ValorAlteracao>\r\n"
                       "<Percentual>00000000000000125</Percentual>\r\n" },
                   { "BemVinculado.xml",
                       "<CodUndGestora>14730528000120</CodUndGestora>\r\n<CodigoUA>2000</CodigoUA>\r\n" },
               };
        // Both publication declarations of the first bimester, under the own entity.
        QTest::newRow("publication declarations")
            << 1 << 2 << QStringList { "DeclaracaoPublicacaoRGF", "DeclaracaoPublicacaoRREO" } << kSucesso
            << QStringList { "DeclaracaoPublicacaoRGF.xml|" + ok + "|01º Bimestre|1",
                   "DeclaracaoPublicacaoRREO.XML|" + ok + "|01º Bimestre|1" }
            << QStringList() << true
            << Excerpts { { "DeclaracaoPublicacaoRREO.xml",
                   "<LocalDeclaracaoPublicacaoRREO>DIARIO OFI</LocalDeclaracaoPublicacaoRREO>\r\n"
                   "<DataDeclaracaoPublicacaoRREO>28/03/2024</DataDeclaracaoPublicacaoRREO>\r\n"
                   "<CodUndGestora>08142376000142</CodUndGestora>\r\n" } };
    }
    // Each row runs through the shared scope. Only the step selection and the output folder are
    // set again here, so everything else the scope holds carries over from earlier rows.
    void runWritesTheFiles()
    {
        QFETCH(int, reference);
        QFETCH(int, entity);
        QFETCH(QStringList, steps);
        QFETCH(QString, box);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, findings);
        QFETCH(bool, wholeLog);
        QFETCH(Excerpts, excerpts);
        QVERIFY(m_g);
        // A misspelled or unknown step name lowers the count, and the row fails before anything is
        // generated.
        QCOMPARE(m_g->onlyFiles(steps), steps.size());
        // The folder and everything in it is removed when the row returns. All reads below
        // therefore happen inside this scope.
        QTemporaryDir out;
        m_g->setOutput(out.path());
        m_g->generate(reference, entity);

        // Exactly one box is expected, and its text reflects the worst finding of the run.
        QCOMPARE(m_g->dialogs.texts(), QStringList { box });
        const QStringList written = m_g->listRows();
        // The row count is compared first, so the loop below can index written[i] for every
        // expected row.
        QCOMPARE(written.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList got = written[i].split(QLatin1Char('|'));
            const QStringList want = rows[i].split(QLatin1Char('|'));
            // Caption, status and type must match exactly. Only the records field may be a bound.
            QCOMPARE(got.mid(0, 3), want.mid(0, 3));
            // "*" leaves the count unchecked, as the liquidation rows do.
            if (want[3] != QLatin1String("*"))
                QVERIFY2(recordsMatch(got[3], want[3]), qPrintable(written[i] + " / " + rows[i]));
        }
        // This is read after the run. It is compared whole or searched line by line, depending on
        // wholeLog.
        const QStringList log = GeneratorScope::findings();
        if (wholeLog)
            QCOMPARE(log, findings);
        // Also runs when wholeLog is true. On a miss, it prints the whole log as the message.
        for (const QString& finding : findings)
            QVERIFY2(log.contains(finding), qPrintable(log.join(QLatin1Char('\n'))));

        // Example: reference 1 in the demo year gives "BIM" + "01" + "2024", which is "BIM012024",
        // the same subfolder the whole-run test expects for the first bimester.
        const QString folder
            = m_g->folder(reference == 0 ? QStringLiteral("ORC_INICIAL")
                                         : "BIM" + m_g->run->period().Bim + m_g->run->period().Ano);
        for (const Excerpt& e : excerpts) {
            if (e.kind == Excerpt::SameAs) {
                // Compares the whole file with its copy under the folder the excerpt names, for
                // example expected/liquidacao/demo_bim01.
                courtfiles::compareFile(folder, QString::fromLatin1(e.bytes), e.file);
                // The comparison is a separate function, so a failure inside it does not return
                // from this method. This check stops the row at the first whole-file mismatch.
                if (QTest::currentTestFailed())
                    return;
                // SameAs excerpts hold a path, not bytes. They must not reach the contains check
                // below.
                continue;
            }
            const QByteArray bytes = courtfiles::readFile(folder + e.file);
            // Contains passes only when the excerpt is found, and Lacks only when it is absent. On
            // failure the whole file is printed.
            QVERIFY2(bytes.contains(e.bytes) == (e.kind == Excerpt::Contains),
                qPrintable(e.file + "\n" + QString::fromLatin1(bytes)));
        }
    }

    // Every court file of a run, through the window: a bimester writes 35 files and the
    // overall bar reaches its end with the last one; the initial budget writes 16.
    void wholeRunsThroughTheWindow_data()
    {
        // Budget reference 0 writes 16 files, and the first bimester writes 35.
        QTest::addColumn<int>("reference");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<int>("files");
        QTest::newRow("initial budget") << 0 << "ORC_INICIAL" << 16;
        QTest::newRow("first bimester") << 1 << "BIM012024" << 35;
    }
    // Runs every file of the reference for entity 1 through the generator window, with no
    // onlyFiles selection.
    void wholeRunsThroughTheWindow()
    {
        QFETCH(int, reference);
        QFETCH(QString, subfolder);
        QFETCH(int, files);
        QVERIFY(m_g);
        generator::setRunTable(nullptr);
        QTemporaryDir out;
        // Opens the window with a new temporary output folder. That folder lives until this method
        // returns.
        m_g->openWindow(out.path());
        m_g->choose(reference, 1);
        // Presses the window's generate button and runs every court file of the chosen reference.
        m_g->window->RzBitBtn1Click();
        // The file list has one row per file written.
        QCOMPARE(m_g->window->lstArqs->topLevelItemCount(), files);
        QCOMPARE(m_g->window->p3->maximum(), files);
        // The progress bar's maximum and its value both equal the file count, so the overall bar
        // has reached its end when the last file is done.
        QCOMPARE(m_g->window->p3->value(), files);
        // The folder holds exactly as many files as the list has rows.
        QCOMPARE(QDir(m_g->folder(subfolder)).entryList(QDir::Files).size(), files);
        // Each list row must have a status in its second column. A failure names the row by its
        // caption.
        for (int i = 0; i < files; ++i)
            QVERIFY2(!m_g->window->lstArqs->topLevelItem(i)->text(1).isEmpty(),
                qPrintable(m_g->window->lstArqs->topLevelItem(i)->text(0)));
        // Deletes the window this row opened. This happens before out goes out of scope and
        // removes the folder the window wrote to.
        delete m_g->window.data();
    }
};

// This is the test entry point. The moc include below provides the Q_OBJECT code for a class
// declared in this .cpp file.
COLVANE_TEST_MAIN(TstCourtFilesDemo)
#include "tst_court_files_demo.moc"
