/*
 * Exercises the findings log of a generator run from end to end. Rows appended to
 * shell::DM->CdsLog become RelLog findings, which are laid out into A4 page bands, printed to PDF
 * and checked with the pdfinfo and pdftotext tools. The log is also saved to and loaded from
 * LOG_RARIZ.XML in the program folder and shown through MostraLogErros. Each test gets a fresh
 * temporary program folder, data module scope and dialog recorder from init, and cleanup undoes
 * them in reverse order after clearing the preview hook. Save failures are forced either by
 * replacing write or sync through platform::setDiskCalls or by a small mounted disk that is filled
 * or made read-only, and crashes mid-save are run in a forked child killed by SIGKILL.
 */
#include "TestSupport.h"

#include "Application.h"
#include "DataModule.h"
#include "DiskCalls.h"
#include "Errors.h"
#include "FindingsLog.h"
#include "FindingsReport.h"
#include "Hooks.h"
#include "ScriptedDialogs.h"
#include "Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using shell::Achado;
using shell::RelLog;
using Faixa = shell::RelLog::Faixa;

// The findings log of a run, its file beside the program, the report and "Log de Erros".
class TestFindings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Lives for one test: created after the program folder is set and destroyed before the folder
    // is cleared.
    std::unique_ptr<testsupport::DataModuleScope> m_dm;
    // Records every message box MostraLogErros or showLogSaveFailure asks for, so tests can read
    // its text, caption, icon and buttons through shown and texts().
    std::unique_ptr<ScriptedDialogs> m_dialogs;

    // Appends one finding to the data module's log and creates the dataset first if the log is
    // closed, so tests may start from a closed log. After post the cursor stays on the new row,
    // which is why six calls leave recNo at 6.
    static void registra(
        const QString& arquivo, const QString& tipo, const QString& problema, const QString& correcao)
    {
        platform::ClientDataSet& log = shell::DM->CdsLog;
        if (!log.active())
            log.createDataSet();
        log.append();
        log.fieldByName("ARQUIVO").setValue(arquivo);
        log.fieldByName("TIPOERRO").setValue(tipo);
        log.fieldByName("PROBLEMA").setValue(problema);
        log.fieldByName("CORRECAO").setValue(correcao);
        log.post();
    }

    // Two court files, each with findings of both kinds.
    static void registraDoisArquivos()
    {
        // Order matters: each file's rows are contiguous and Orgao.xml has two Indicativo rows
        // before one Impeditivo. The report tests therefore expect one file per page, with two
        // kind groups and three details each.
        registra("Orgao.xml", "Indicativo", QString::fromUtf8("Órgão sem nome"), "Informe o nome do órgão");
        registra("Orgao.xml", "Indicativo", "Código repetido", "Corrija o código");
        registra("Orgao.xml", "Impeditivo", "CNPJ inválido", "Corrija o CNPJ no cadastro da entidade");
        registra("Empenho.xml", "Indicativo", "Histórico vazio", "Informe o histórico");
        registra("Empenho.xml", "Impeditivo", "Credor sem CPF", "Informe o CPF do credor");
        registra("Empenho.xml", "Impeditivo", "Data fora do período", "Corrija a data do empenho");
    }

    // Builds findings from rows in the order arquivo, tipoErro, problema, correcao.
    // QStringList::value gives an empty string for a missing column, so short rows are accepted.
    static QVector<Achado> achados(const QList<QStringList>& linhas)
    {
        QVector<Achado> r;
        for (const QStringList& l : linhas)
            r.append({ l.value(0), l.value(1), l.value(2), l.value(3) });
        return r;
    }

    // Returns a high-resolution printer that writes a PDF to the given path with the report's own
    // page setup from preparaPagina. Callers destroy it before reading the file back.
    static std::unique_ptr<QPrinter> impressoraPdf(const QString& arquivo)
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(arquivo);
        RelLog::preparaPagina(*printer);
        return printer;
    }

    // Runs args.first() with the remaining arguments and returns its stdout decoded as UTF-8. If
    // the tool cannot start, runs past 30 s or exits nonzero, it returns an angle-bracketed text
    // with the tool name and its stderr instead. The caller's contains or count check then fails
    // and prints that text.
    static QString pdf(const QStringList& args)
    {
        QProcess p;
        p.start(args.first(), args.mid(1));
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("<%1 failed: %2>")
                .arg(args.first(), QString::fromLocal8Bit(p.readAllStandardError()));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Bands of a page lie one below the other, inside the printable area of A4 less margins.
    static void verificaPagina(const RelLog::Pagina& pagina)
    {
        // QVERIFY and QCOMPARE here return only from this helper, so the calling test keeps
        // running after a failed page check.
        QVERIFY(!pagina.isEmpty());
        QCOMPARE(pagina.first().faixa, Faixa::Titulo);
        // Bottom of the previous band in millimetres; starting at 0 lets the first band begin
        // anywhere from the top.
        double fim = 0;
        for (const RelLog::Bloco& b : pagina) {
            // The 1e-9 mm tolerance absorbs floating rounding; a band whose top is above the
            // previous bottom overlaps it.
            QVERIFY(b.mm.top() >= fim - 1e-9);
            // The lowest allowed bottom is 297 − 12.7 = 284.3 mm, the A4 height less the margin.
            QVERIFY(b.mm.bottom() <= 297.0 - 12.7 + 1e-9);
            // Every band spans the full printable width of 210 − 12.7 = 197.3 mm. QCOMPARE on
            // doubles is fuzzy, so tiny rounding differences still pass.
            QCOMPARE(b.mm.width(), 210.0 - 12.7);
            fim = b.mm.bottom();
        }
    }

    // Every entry of the program folder, hidden ones included.
    QStringList arquivosDaPasta() const
    {
        // Sorted by name and including hidden files, so a dot-prefixed temporary file left by an
        // interrupted save shows up in the list.
        return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // Plants a file with arbitrary raw bytes, such as a damaged findings file. A failed open fails
    // the test but returns only from this helper.
    static void escreve(const QString& caminho, const QByteArray& bytes)
    {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    // The folder is set before the data module scope exists, so every test starts with an empty
    // folder and caminhoLog points inside it.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        shell::setProgramFolder(m_dir->path());
        m_dm = std::make_unique<testsupport::DataModuleScope>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
    }
    // Tears down in reverse order of init. setPreviewLog({}) comes first because the callbacks
    // capture locals of the finished test.
    void cleanup()
    {
        shell::setPreviewLog({});
        m_dialogs.reset();
        m_dm.reset();
        shell::setProgramFolder(QString());
        m_dir.reset();
    }

    void findingsFileBesideTheProgram()
    {
        // The log path is the program folder joined with the fixed upper-case name LOG_RARIZ.XML;
        // the tests that plant or inspect files rely on it.
        QCOMPARE(shell::caminhoLog(), m_dir->path() + QStringLiteral("/LOG_RARIZ.XML"));
    }

    // Two files with both kinds: two A4 pages, each with its file and two kind groups.
    void twoFilesGiveTwoPages()
    {
        registraDoisArquivos();
        // achadosDe copies every row of the dataset into a findings list; the check at the end
        // shows it leaves the cursor where it was.
        const RelLog relatorio(RelLog::achadosDe(shell::DM->CdsLog));
        const QString arquivo = m_dir->filePath("relatorio.pdf");
        {
            auto printer = impressoraPdf(arquivo);
            // imprime returns the pages printed: two, because each court file starts a page of its
            // own.
            QCOMPARE(relatorio.imprime(*printer), 2);
        }
        // pdfinfo prints a "Pages:" line and the page size, whose text includes "(A4)".
        const QString info = pdf({ "pdfinfo", arquivo });
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
        QVERIFY2(info.contains("(A4)"), qPrintable(info));

        const QStringList arquivos { "Orgao.xml", "Empenho.xml" };
        // Page n must name only its own file. For n = 1, arquivos[0] must appear and arquivos[1]
        // must not; for n = 2 it is the other way round.
        for (int n = 1; n <= 2; ++n) {
            const QString texto
                = pdf({ "pdftotext", "-f", QString::number(n), "-l", QString::number(n), arquivo, "-" });
            QVERIFY2(texto.contains(QString::fromUtf8("Log de Erros da Geração de Arquivos do RAR/IZ")),
                qPrintable(texto));
            // Exactly one file header per page.
            QCOMPARE(texto.count("Arquivo:"), 1);
            QVERIFY(texto.contains(arquivos[n - 1]));
            QVERIFY(!texto.contains(arquivos[2 - n]));
            // Two kind groups per page, one Indicativo and one Impeditivo.
            QCOMPARE(texto.count("Tipo de Erro:"), 2);
            QVERIFY(texto.contains("Indicativo") && texto.contains("Impeditivo"));
            // Each file has three findings, so each page has three Problema and three Solução
            // labels.
            QCOMPARE(texto.count("Problema"), 3);
            QCOMPARE(texto.count(QString::fromUtf8("Solução")), 3);
        }
        // The log's cursor is where it was.
        QCOMPARE(shell::DM->CdsLog.recNo(), 6);
    }

    // Each row lists a file and a kind per finding. A new file starts a page, and each change of
    // kind starts a kind group, even back to an earlier kind. For files A, B, A of one kind that
    // gives three pages and three groups. An empty log still yields one page holding the title and
    // summary.
    void groupsFollowTheRecordedOrder_data()
    {
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<QStringList>("tipos");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<int>("gruposDeTipo");
        QTest::newRow("one file, one kind") << QStringList { "A", "A" } << QStringList { "I", "I" } << 1 << 1;
        QTest::newRow("kind changes back")
            << QStringList { "A", "A", "A" } << QStringList { "I", "M", "I" } << 1 << 3;
        QTest::newRow("file comes back")
            << QStringList { "A", "B", "A" } << QStringList { "I", "I", "I" } << 3 << 3;
        QTest::newRow("same kind, new file")
            << QStringList { "A", "B" } << QStringList { "I", "I" } << 2 << 2;
        QTest::newRow("empty log") << QStringList {} << QStringList {} << 1 << 0;
    }
    // Groups follow runs of consecutive rows in recorded order and are never sorted, as the A, B,
    // A case shows.
    void groupsFollowTheRecordedOrder()
    {
        QFETCH(QStringList, arquivos);
        QFETCH(QStringList, tipos);
        QFETCH(int, paginas);
        QFETCH(int, gruposDeTipo);
        QVector<Achado> lista;
        for (int i = 0; i < arquivos.size(); ++i)
            lista.append({ arquivos[i], tipos[i], "p", "c" });
        // No output file is set; only the layout returned by pagina is inspected.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const auto layout = RelLog(lista).pagina(printer);
        QCOMPARE(layout.size(), paginas);
        int tipo = 0, detalhes = 0, sumarios = 0;
        for (const auto& pagina : layout) {
            verificaPagina(pagina);
            for (const auto& b : pagina) {
                // A bool adds as 0 or 1, counting the bands of each kind over all pages.
                tipo += b.faixa == Faixa::TipoErro;
                detalhes += b.faixa == Faixa::Detalhe;
                sumarios += b.faixa == Faixa::Sumario;
            }
        }
        QCOMPARE(tipo, gruposDeTipo);
        // One detail band per finding, wherever the page breaks fall.
        QCOMPARE(detalhes, int(arquivos.size()));
        // Exactly one summary, and it is the last band of the last page, even for an empty log.
        QCOMPARE(sumarios, 1);
        QCOMPARE(layout.last().last().faixa, Faixa::Sumario);
    }

    // A detail is 10.3 mm at least and grows with long texts; nothing overlaps.
    void detailGrowsWithLongTexts()
    {
        // The 19 characters of "Corrija o cadastro " plus 236 x's make 255 characters, the
        // CORRECAO width, most of it one unbroken word.
        const QString longa = QString::fromUtf8("Corrija o cadastro ") + QString(236, QLatin1Char('x'));
        // Thirty-one copies of "palavra " make 248 characters of breakable words, used for both
        // problem and correction.
        const QString palavras = QStringLiteral("palavra ").repeated(31);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const auto layout = RelLog(achados({ { "A", "I", "curto", "curto" }, { "A", "I", "curto", longa },
                                       { "A", "I", palavras, palavras } }))
                                .pagina(printer);
        QCOMPARE(layout.size(), 1);
        verificaPagina(layout.first());
        QVector<double> alturas;
        for (const auto& b : layout.first()) {
            if (b.faixa == Faixa::Detalhe)
                alturas.append(b.mm.height());
        }
        QCOMPARE(alturas.size(), 3);
        // Short problem and correction give the minimum height of 10.3 mm.
        QCOMPARE(alturas[0], 10.3);
        // The long correction must add more than 2 mm over the minimum.
        QVERIFY2(alturas[1] > alturas[0] + 2, qPrintable(QString::number(alturas[1])));
        // Long text in both columns must be taller still.
        QVERIFY2(alturas[2] > alturas[1], qPrintable(QString::number(alturas[2])));
    }

    // The findings of one kind move to the next page when the rest of the page cannot
    // hold them; a kind longer than a page runs on over pages.
    void kindsAreKeptTogether()
    {
        // File A gets 20 Indicativo then 6 Impeditivo findings; file B gets 60 Indicativo.
        QVector<Achado> lista;
        for (int i = 0; i < 20; ++i)
            lista.append({ "A", "Indicativo", "p", "c" });
        for (int i = 0; i < 6; ++i)
            lista.append({ "A", "Impeditivo", "p", "c" });
        for (int i = 0; i < 60; ++i)
            lista.append({ "B", "Indicativo", "p", "c" });
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const auto layout = RelLog(lista).pagina(printer);
        QCOMPARE(layout.size(), 5); // A: 20 | 6, B: 60 over three pages
        for (const auto& pagina : layout)
            verificaPagina(pagina);
        auto conta = [&](int pagina, Faixa faixa) {
            return std::count_if(layout[pagina].begin(), layout[pagina].end(),
                [&](const auto& b) { return b.faixa == faixa; });
        };
        QCOMPARE(conta(0, Faixa::TipoErro), 1);
        QCOMPARE(conta(0, Faixa::Detalhe), 20);
        QCOMPARE(conta(1, Faixa::TipoErro), 1);
        QCOMPARE(conta(1, Faixa::Detalhe), 6);
        // File B begins on the third page, with its own file header.
        QCOMPARE(conta(2, Faixa::Arquivo), 1);
        // The 60 details of B are split over pages 3 to 5 with none lost; where the splits fall is
        // not fixed here.
        QCOMPARE(conta(2, Faixa::Detalhe) + conta(3, Faixa::Detalhe) + conta(4, Faixa::Detalhe), 60);
        // Band 0 of the second page is the title, so band 1 being the kind header shows no file
        // header repeats for A. achado indexes lista, naming the finding the band came from.
        QCOMPARE(layout[1][1].faixa, Faixa::TipoErro);
        QCOMPARE(lista[layout[1][1].achado].tipoErro, QStringLiteral("Impeditivo"));
    }

    // Saved beside the program and read back by "Log de Erros": the same rows.
    void fileRoundTrip()
    {
        registraDoisArquivos();
        // Mixes XML-special characters, characters outside ISO-8859-1, CR LF and a tab. They must
        // come back unchanged even though the file declares ISO-8859-1.
        const QString especiais = QString::fromUtf8("A & B <c> \"d\" 'e' € → fim\r\nlinha 2\tx");
        // A 255-character correction fills the declared CORRECAO width exactly.
        registra("Outro.xml", "Impeditivo", especiais, QString(255, QLatin1Char('z')));
        const QVector<Achado> antes = RelLog::achadosDe(shell::DM->CdsLog);

        // The return value is not checked; the bytes written are.
        shell::SalvaLog();
        const QByteArray bytes = [&] {
            QFile f(shell::caminhoLog());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // The header must match byte for byte: the XML declaration ending in CR LF, then the four
        // fields in fixed order with widths 100, 30, 255 and 255.
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
                                 "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                                 "<FIELD attrname=\"ARQUIVO\" fieldtype=\"string\" WIDTH=\"100\"/>"
                                 "<FIELD attrname=\"TIPOERRO\" fieldtype=\"string\" WIDTH=\"30\"/>"
                                 "<FIELD attrname=\"PROBLEMA\" fieldtype=\"string\" WIDTH=\"255\"/>"
                                 "<FIELD attrname=\"CORRECAO\" fieldtype=\"string\" WIDTH=\"255\"/>"));

        // Closing first proves CarregaLog opens the dataset itself and leaves the cursor on the
        // first row.
        shell::DM->CdsLog.close();
        shell::CarregaLog(shell::DM->CdsLog);
        QVERIFY(shell::DM->CdsLog.active());
        QCOMPARE(shell::DM->CdsLog.recNo(), 1);
        const QVector<Achado> depois = RelLog::achadosDe(shell::DM->CdsLog);
        QCOMPARE(depois.size(), antes.size());
        for (int i = 0; i < antes.size(); ++i) {
            QCOMPARE(depois[i].arquivo, antes[i].arquivo);
            QCOMPARE(depois[i].tipoErro, antes[i].tipoErro);
            QCOMPARE(depois[i].problema, antes[i].problema);
            QCOMPARE(depois[i].correcao, antes[i].correcao);
        }
        // The row with special characters is last and is checked once more directly.
        QCOMPARE(depois.last().problema, especiais);
    }

    // A file with fields of other sizes or extra fields still fills the log's own four.
    void loadKeepsTheLogsFields()
    {
        // The planted file declares an extra integer field, then the log's fields in reverse order
        // at width 1000. Its second row holds only a 40-character TIPOERRO.
        escreve(shell::caminhoLog(),
            "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"EXTRA\" fieldtype=\"i4\"/>"
            "<FIELD attrname=\"CORRECAO\" fieldtype=\"string\" WIDTH=\"1000\"/>"
            "<FIELD attrname=\"PROBLEMA\" fieldtype=\"string\" WIDTH=\"1000\"/>"
            "<FIELD attrname=\"TIPOERRO\" fieldtype=\"string\" WIDTH=\"1000\"/>"
            "<FIELD attrname=\"ARQUIVO\" fieldtype=\"string\" WIDTH=\"1000\"/>"
            "</FIELDS></METADATA><ROWDATA>"
            "<ROW EXTRA=\"1\" ARQUIVO=\"Orgao.xml\" TIPOERRO=\"Impeditivo\" PROBLEMA=\"p\" CORRECAO=\"c\"/>"
            "<ROW TIPOERRO=\""
                + QByteArray(40, 'T')
                + "\"/>"
                  "</ROWDATA></DATAPACKET>");
        shell::CarregaLog(shell::DM->CdsLog);
        platform::ClientDataSet& log = shell::DM->CdsLog;
        // Only the log's four fields remain, in the log's own order with TIPOERRO at width 30,
        // whatever the file declares.
        QCOMPARE(log.fieldCount(), 4);
        QCOMPARE(log.field(0).name(), QStringLiteral("ARQUIVO"));
        QCOMPARE(log.field(1).size(), 30);
        // Both rows load, and the EXTRA attribute is dropped.
        QCOMPARE(log.recordCount(), 2);
        QCOMPARE(log.fieldByName("ARQUIVO").asString(), QStringLiteral("Orgao.xml"));
        log.next();
        // The 40-character value comes back cut to the field width of 30.
        QCOMPARE(log.fieldByName("TIPOERRO").asString(), QString(30, QLatin1Char('T')));
    }

    void saveReplacesTheFile()
    {
        // Whatever sits at the log path is replaced or removed by the next save.
        escreve(shell::caminhoLog(), "older findings");
        shell::DM->CdsLog.close();
        QVERIFY(shell::SalvaLog().saved); // a closed log deletes the old file and saves none
        QVERIFY(!QFile::exists(shell::caminhoLog()));
        shell::DM->CdsLog.createDataSet();
        QVERIFY(shell::SalvaLog().saved); // an open empty log saves an empty file
        QVERIFY(QFile::exists(shell::caminhoLog()));
        // Reading the empty file back gives zero rows without an error.
        shell::CarregaLog(shell::DM->CdsLog);
        QCOMPARE(shell::DM->CdsLog.recordCount(), 0);
    }

    void damagedFileGivesAClearError_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Four contents CarregaLog must reject: bytes that are not XML, a document cut off
        // mid-tag, a packet without the PROBLEMA field, and an empty file.
        QTest::newRow("not XML") << QByteArray("\x96\x19\xE0\xBD\x01\x00\x00", 7);
        QTest::newRow("truncated") << QByteArray(
            "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIE");
        QTest::newRow("a field missing") << QByteArray(
            "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"ARQUIVO\" fieldtype=\"string\" WIDTH=\"100\"/>"
            "<FIELD attrname=\"TIPOERRO\" fieldtype=\"string\" WIDTH=\"30\"/>"
            "<FIELD attrname=\"CORRECAO\" fieldtype=\"string\" WIDTH=\"255\"/>"
            "</FIELDS></METADATA><ROWDATA/></DATAPACKET>");
        QTest::newRow("empty") << QByteArray();
    }
    void damagedFileGivesAClearError()
    {
        QFETCH(QByteArray, bytes);
        // A row is recorded first so the test can show a failed load keeps it.
        registra("Orgao.xml", "Indicativo", "p", "c");
        escreve(shell::caminhoLog(), bytes);
        try {
            shell::CarregaLog(shell::DM->CdsLog);
            // Reached only if CarregaLog returns normally.
            QFAIL("no error");
        } catch (const platform::AppError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("LOG_RARIZ.XML")), qPrintable(e.message()));
        }
        // The log is left as it was: its fields and its rows.
        QCOMPARE(shell::DM->CdsLog.fieldCount(), 4);
        QCOMPARE(shell::DM->CdsLog.recordCount(), 1);
    }

    void noFileNoReport()
    {
        // With no saved file and no preview hook, the call only shows a message box with a single
        // OK button.
        shell::MostraLogErros(nullptr);
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown[0].text, QString::fromUtf8("Não há registros de Log!"));
        QCOMPARE(m_dialogs->shown[0].caption, QString::fromUtf8("Atenção"));
        QCOMPARE(m_dialogs->shown[0].icon, platform::MsgIcon::Information);
        QCOMPARE(m_dialogs->shown[0].buttons, int(platform::BtnOk));
    }

    // Runs of the generator under test hand the report to a stand-in instead of the preview.
    void previewStandInReceivesTheReport()
    {
        // Saved, then closed, so the report can only come from the file.
        registraDoisArquivos();
        shell::SalvaLog();
        shell::DM->CdsLog.close();
        int vezes = 0;
        qsizetype achados = 0;
        QWidget* dono = nullptr;
        QWidget janela;
        shell::setPreviewLog([&](const RelLog& r, QWidget* owner) {
            ++vezes;
            achados = r.achados().size();
            dono = owner;
        });
        shell::MostraLogErros(&janela);
        // The callback runs once, with all six saved findings and the widget passed to
        // MostraLogErros.
        QCOMPARE(vezes, 1);
        QCOMPARE(achados, qsizetype(6));
        QCOMPARE(dono, &janela);
    }

    // "Log de Erros" reads the saved file and shows its report maximised at 100 %, titled
    // by the report.
    void logDeErrosShowsTheSavedFile()
    {
        registraDoisArquivos();
        shell::SalvaLog();
        shell::DM->CdsLog.close();

        // Filled by the timer callback while the modal preview runs, then checked after
        // MostraLogErros returns.
        bool visto = false;
        bool maximizada = false;
        double zoom = 0;
        int paginas = 0;
        QString titulo;
        QTimer timer;
        timer.setInterval(20);
        // MostraLogErros blocks in the modal dialog, so this polls every 20 ms. It waits until the
        // preview has rendered pages, records the dialog's state, then rejects it, which hands
        // control back to the test.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialogo = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            auto* widget = dialogo->findChild<QPrintPreviewWidget*>();
            if (!widget || widget->pageCount() == 0)
                return;
            visto = true;
            maximizada = dialogo->windowState().testFlag(Qt::WindowMaximized);
            titulo = dialogo->windowTitle();
            zoom = widget->zoomFactor();
            paginas = widget->pageCount();
            timer.stop();
            dialogo->reject();
        });
        timer.start();
        // After 20 s any modal widget still open is closed, so a failed check cannot hang the run.
        QTimer::singleShot(20000, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        shell::MostraLogErros(nullptr);
        QVERIFY(visto);
        QVERIFY(maximizada);
        QCOMPARE(titulo, QStringLiteral("Log de Erros da Geração de Arquivos do RAR/IZ"));
        // 100 % zoom is a factor of 1.0.
        QCOMPARE(zoom, 1.0);
        QCOMPARE(paginas, 2);
        // No message box appears when the file exists.
        QVERIFY(m_dialogs->shown.isEmpty());
        // The file was read into the report's own dataset: the log, closed before, is open
        // now (as after reading the file into it) and holds no row of the file.
        QVERIFY(shell::DM->CdsLog.active());
        QCOMPARE(shell::DM->CdsLog.recordCount(), 0);
    }

    // "Log de Erros" pressed while a run records its findings: the report shows the last
    // saved file, and the run's findings stay as they are, to be saved at its end.
    void logDeErrosDuringARunLeavesTheRunsFindings()
    {
        registraDoisArquivos();
        QVERIFY(shell::SalvaLog().saved);
        shell::DM->CdsLog.emptyDataSet(); // the next run starts
        registra("Credor.xml", "Impeditivo", "CPF inválido", "Corrija o CPF");
        QVector<Achado> mostrados;
        // Copies the findings out of the report so they can be checked after the call.
        shell::setPreviewLog([&](const RelLog& r, QWidget*) { mostrados = r.achados(); });

        shell::MostraLogErros(nullptr);

        // The report shows the six saved findings starting with Orgao.xml, not the run's new row.
        QCOMPARE(mostrados.size(), 6);
        QCOMPARE(mostrados.first().arquivo, QStringLiteral("Orgao.xml"));
        const QVector<Achado> daExecucao = RelLog::achadosDe(shell::DM->CdsLog);
        QCOMPARE(daExecucao.size(), 1);
        QCOMPARE(daExecucao.first().arquivo, QStringLiteral("Credor.xml"));
        // This save writes the run's single finding over the old file. Reading it into a separate
        // dataset leaves CdsLog untouched.
        QVERIFY(shell::SalvaLog().saved);
        platform::ClientDataSet salvo;
        shell::CarregaLog(salvo);
        QCOMPARE(salvo.recordCount(), 1);
        QCOMPARE(salvo.fieldByName("ARQUIVO").asString(), QStringLiteral("Credor.xml"));
    }

    // A findings file that cannot be saved: the caller is told in Portuguese, and "Log de
    // Erros" shows this run's findings, never the older file, until a save succeeds.
    void logThatCannotBeSaved_data()
    {
        // lugar picks how saving fails. "seam" swaps in a write that fails with ENOSPC, "full"
        // fills a small mounted disk, and "readonly" makes that disk read-only. antigoFica says
        // whether the previous file survives: it is gone after a failed write but kept in a
        // read-only folder.
        QTest::addColumn<QString>("lugar");
        QTest::addColumn<bool>("comAchados");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("causa");
        QTest::addColumn<bool>("antigoFica");
        // Each message starts with a fixed sentence, a CR and "Erro: ", then the cause. With no
        // findings the failure is deleting the old file, so a different sentence is used.
        const QString naoGravado = QString::fromUtf8("O Log de Erros desta geração não foi gravado!\rErro: ");
        const QString cheio = QString::fromUtf8("não há espaço suficiente no disco");
        const QString leitura = QString::fromUtf8("a pasta só permite leitura");
        QTest::newRow("failing device") << "seam" << true << naoGravado << cheio << false;
        QTest::newRow("full disk") << "full" << true << naoGravado << cheio << false;
        QTest::newRow("read-only folder") << "readonly" << true << naoGravado << leitura << true;
        QTest::newRow("read-only folder, no findings")
            << "readonly" << false
            << QString::fromUtf8("O Log de Erros da geração anterior não pôde ser excluído!\rErro: ")
            << leitura << true;
    }
    void logThatCannotBeSaved()
    {
        QFETCH(QString, lugar);
        QFETCH(bool, comAchados);
        QFETCH(QString, inicio);
        QFETCH(QString, causa);
        QFETCH(bool, antigoFica);
        // Only the disk rows mount a 64 KiB disk; where mounting fails, the row is skipped with
        // the reason.
        std::unique_ptr<testsupport::SmallDisk> disco;
        if (lugar != QLatin1String("seam")) {
            disco = std::make_unique<testsupport::SmallDisk>(64 * 1024);
            if (!disco->mounted())
                QSKIP(qPrintable(disco->whyNot()));
            // Moves the program folder onto the small disk so caminhoLog lives there.
            shell::setProgramFolder(disco->path());
        }
        // The previous run's findings are on disk.
        registraDoisArquivos();
        QVERIFY(shell::SalvaLog().saved);
        const QByteArray antigo = [] {
            QFile f(shell::caminhoLog());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Closing leaves the log empty. It is reopened with one new row only when comAchados is
        // set; otherwise it stays closed, and SalvaLog must delete the old file.
        shell::DM->CdsLog.close();
        if (comAchados)
            registra("Credor.xml", "Impeditivo", "CPF inválido", "Corrija o CPF");
        if (lugar == QLatin1String("seam")) {
            platform::DiskCalls cheio;
            // Every write fails with ENOSPC, as on a full disk, so the seam and full rows expect
            // the same cause text.
            cheio.write = [](int, const char*, unsigned long) -> long {
                errno = ENOSPC;
                return -1;
            };
            platform::setDiskCalls(cheio);
        } else if (lugar == QLatin1String("full")) {
            QVERIFY(disco->fill());
        } else {
            QVERIFY(disco->makeReadOnly());
        }

        const shell::LogSaveResult r = shell::SalvaLog();
        // Clears the replacement at once, so the checks and later saves use the normal disk calls.
        platform::setDiskCalls({});

        QVERIFY(!r.saved);
        QVERIFY2(r.message.startsWith(inicio), qPrintable(r.message));
        QVERIFY2(r.message.contains(causa), qPrintable(r.message));
        QVERIFY2(r.message.contains(QStringLiteral("LOG_RARIZ.XML")), qPrintable(r.message));
        // A read-only folder keeps the old file byte for byte; a failing write leaves no file at
        // all.
        if (antigoFica) {
            QFile f(shell::caminhoLog());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), antigo);
        } else {
            QVERIFY(!QFile::exists(shell::caminhoLog()));
        }
        // Shows r.message in one warning box titled Atenção.
        shell::showLogSaveFailure(r);
        QCOMPARE(m_dialogs->texts(), QStringList { r.message });
        QCOMPARE(m_dialogs->shown[0].caption, QString::fromUtf8("Atenção"));
        QCOMPARE(m_dialogs->shown[0].icon, platform::MsgIcon::Warning);
        m_dialogs->clear();

        int vezes = 0;
        QVector<Achado> mostrados;
        shell::setPreviewLog([&](const RelLog& rel, QWidget*) {
            ++vezes;
            mostrados = rel.achados();
        });
        // With findings, the report shows this run's one row from memory, never the older file.
        // Without them the log is closed and the no-records message appears, even though the old
        // file still exists.
        shell::MostraLogErros(nullptr);
        if (comAchados) {
            QCOMPARE(vezes, 1);
            QCOMPARE(mostrados.size(), 1);
            QCOMPARE(mostrados.first().arquivo, QStringLiteral("Credor.xml"));
            QVERIFY(m_dialogs->shown.isEmpty());
        } else {
            QCOMPARE(vezes, 0);
            QCOMPARE(m_dialogs->texts(), QStringList { QString::fromUtf8("Não há registros de Log!") });
        }

        // Saved again where it can be: "Log de Erros" reads the file once more.
        if (disco)
            shell::setProgramFolder(m_dir->path());
        // Back in the temporary folder the save succeeds, so MostraLogErros goes through the file
        // again.
        QVERIFY(shell::SalvaLog().saved);
        m_dialogs->clear();
        vezes = 0;
        shell::MostraLogErros(nullptr);
        // With no findings the log stays closed, so the save leaves no file and the preview is not
        // reached.
        QCOMPARE(vezes, comAchados ? 1 : 0);
        shell::showLogSaveFailure(shell::LogSaveResult {});
    }

    // The program killed while the new findings file is written, or just before it takes
    // the old one's place: the old file is whole and still reads as the last findings.
    void killWhileSavingKeepsTheOldLog_data()
    {
        // naSincronia picks the kill point: false dies in the first write after 10 bytes, true
        // dies at sync once the new file is written.
        QTest::addColumn<bool>("naSincronia");
        QTest::newRow("while writing") << false;
        QTest::newRow("before the replacement") << true;
    }
    void killWhileSavingKeepsTheOldLog()
    {
        QFETCH(bool, naSincronia);
        registraDoisArquivos();
        QVERIFY(shell::SalvaLog().saved);
        shell::DM->CdsLog.emptyDataSet();
        registra("Credor.xml", "Impeditivo", "CPF inválido", "Corrija o CPF");
        // The child runs the save with replaced disk calls and dies by SIGKILL, so no cleanup runs
        // in it; the parent only inspects what is left on disk.
        const pid_t filho = fork();
        QVERIFY(filho >= 0);
        if (filho == 0) {
            platform::DiskCalls morre;
            if (naSincronia) {
                morre.sync = [](int) { return ::raise(SIGKILL); };
            } else {
                morre.write = [](int fd, const char* data, unsigned long) {
                    ::write(fd, data, 10);
                    return long(::raise(SIGKILL));
                };
            }
            platform::setDiskCalls(morre);
            shell::SalvaLog();
            // Reached only if no kill happened; _exit keeps the child out of the parent's test
            // teardown.
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(filho, &status, 0), filho);
        // The child must have died by the signal, not by exiting.
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        platform::ClientDataSet salvo;
        shell::CarregaLog(salvo);
        // The file still holds the previous run's six findings, not the killed run's one.
        QCOMPARE(salvo.recordCount(), 6);
        QCOMPARE(salvo.fieldByName("ARQUIVO").asString(), QStringLiteral("Orgao.xml"));

        // The killed program's hidden file goes with the next save, by any program.
        const QString sobra = QStringLiteral(".LOG_RARIZ.XML.%1.tmp").arg(filho);
        // The leftover carries the child's pid in its name, so the parent can find it.
        QVERIFY(arquivosDaPasta().contains(sobra));
        QVERIFY(shell::SalvaLog().saved);
        // After a save only the log remains: the child's leftover is gone and the save's own
        // temporary file has taken the log's place.
        QCOMPARE(arquivosDaPasta(), QStringList { "LOG_RARIZ.XML" });
    }

    // A folder where the findings file belongs is told as such, on reading and on saving.
    void folderInThePlaceOfTheLog()
    {
        // Puts a directory at the log's path.
        QVERIFY(QDir().mkdir(shell::caminhoLog()));
        const QString pasta = QString::fromUtf8("existe uma pasta com este nome");
        platform::ClientDataSet lido;
        try {
            shell::CarregaLog(lido);
            QFAIL("a folder was read as the findings file");
        } catch (const platform::AppError& e) {
            // The read error is the exact open message, giving the native path and the folder
            // cause.
            QCOMPARE(e.message(),
                QString::fromUtf8("Não foi possível abrir o arquivo \"%1\": %2")
                    .arg(QDir::toNativeSeparators(shell::caminhoLog()), pasta));
        }
        registraDoisArquivos();
        // Saving fails as well and names the same cause.
        const shell::LogSaveResult salvo = shell::SalvaLog();
        QVERIFY(!salvo.saved);
        QVERIFY2(salvo.message.contains(pasta), qPrintable(salvo.message));
    }
};

COLVANE_TEST_MAIN(TestFindings)
#include "tst_findings.moc"
