/*
 * Times the export path with Google Benchmark. The benchmarks cover FormataCampo on one sample
 * value of each kind, GravaXML writing a nine-field data set of 1,000 or 10,000 rows to a
 * temporary folder, and whole-file replacement with QSaveFile against writeFileWhole at 4 KiB and
 * 2 MiB. Data sets and payloads are built before each timing loop, so only the call under test is
 * measured. main creates a QCoreApplication, passes the arguments to the benchmark library, and
 * exits with 1 on an unrecognized one.
 */
#include "ClientDataSet.h"
#include "DurableFile.h"
#include "FieldFormatter.h"
#include "XmlWriter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The formatter runs once per field of every record of a run; the writer once per file.

namespace
{

void formata(benchmark::State& state, const char* tipo, const QString& valor, int tamanho)
{
    // The kind is converted once, outside the loop, so only FormataCampo is timed. DoNotOptimize
    // keeps its result from being discarded.
    const QString kind = QString::fromLatin1(tipo);
    for (auto _ : state)
        benchmark::DoNotOptimize(shell::FormataCampo(kind, valor, tamanho));
    // One item per call, so the report shows calls per second.
    state.SetItemsProcessed(state.iterations());
}

void BM_FormataCampo_D(benchmark::State& state)
{
    formata(state, "D", QStringLiteral("31.12.2014"), 10);
}
void BM_FormataCampo_V(benchmark::State& state)
{
    formata(state, "V", QStringLiteral("-1234567,895"), 2);
}
void BM_FormataCampo_S(benchmark::State& state)
{
    formata(state, "S",
        QString::fromUtf8("Aquisição de material de expediente para a Secretaria Municipal de Educação, "
                          "conforme processo nº 123/2014 & anexos"),
        100);
}
void BM_FormataCampo_I(benchmark::State& state)
{
    formata(state, "I", QStringLiteral("12.345.678/0001-90"), 14);
}

// A commitments-like layout: header codes, a number, a date, an amount and a long text.
void BM_GravaXML(benchmark::State& state)
{
    // The row count comes from the Arg values registered below.
    const int registros = int(state.range(0));
    platform::ClientDataSet ds;
    const char* campos[] = { "CodUndGestora", "CodigoUA", "Bimestre", "Exercicio", "NumEmpenho",
        "DataEmpenho", "ValorEmpenho", "CodCredor", "Historico" };
    const int tamanhos[] = { 14, 4, 1, 4, 13, 10, 16, 14, 255 };
    // Nine string fields, with campos and tamanhos paired by index.
    for (int i = 0; i < 9; ++i)
        ds.addField(QString::fromLatin1(campos[i]), platform::FieldKind::String, tamanhos[i]);
    ds.createDataSet();
    // The long text is formatted once and shared by every row.
    const QString historico = shell::FormataCampo(QStringLiteral("S"),
        QString::fromUtf8("Empenho referente à aquisição de material de consumo para manutenção das escolas "
                          "da rede municipal de ensino, conforme nota de empenho e processo licitatório"),
        255);
    for (int r = 0; r < registros; ++r) {
        ds.append();
        ds.field(0).setValue(QStringLiteral("12345678000190"));
        ds.field(1).setValue(QStringLiteral("1200"));
        ds.field(2).setValue(QStringLiteral("3"));
        ds.field(3).setValue(QStringLiteral("2014"));
        // Row r gets number r+1 and amount "r,5", so the values vary per row: row 0 has number 1
        // and amount "0,5".
        ds.field(4).setValue(shell::FormataCampo(QStringLiteral("I"), QString::number(r + 1), 13));
        ds.field(5).setValue(QStringLiteral("15/06/2014"));
        ds.field(6).setValue(
            shell::FormataCampo(QStringLiteral("V"), QString::number(r) + QStringLiteral(",5"), 2));
        ds.field(7).setValue(QStringLiteral("98765432000100"));
        ds.field(8).setValue(historico);
        ds.post();
    }
    QTemporaryDir dir;
    const QString pasta = dir.path() + QLatin1Char('/');
    qint64 bytes = 0;
    // Each iteration writes the same file name in the same folder.
    for (auto _ : state) {
        QString nome = QStringLiteral("Empenho.xml");
        if (!shell::GravaXML(pasta, nome, ds))
            state.SkipWithError("GravaXML failed");
        // The size of the last written file feeds both the byte throughput and the file_MB
        // counter.
        bytes = QFileInfo(pasta + QStringLiteral("Empenho.xml")).size();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = double(bytes) / 1e6;
}

// Replacing a whole file of the given size: Qt's QSaveFile (written, renamed; no sync, no
// size check) against the module's durable writer (each write checked, synced, size on
// disk compared, renamed), on the same disk.
void BM_SaveFile(benchmark::State& state)
{
    // The payload is range(0) bytes of 'x', built outside the loop.
    const QByteArray bytes(qsizetype(state.range(0)), 'x');
    QTemporaryDir dir;
    for (auto _ : state) {
        QSaveFile file(dir.filePath(QStringLiteral("Empenho.xml")));
        // Short-circuiting means commit() runs only after a successful open and a complete write.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            state.SkipWithError("QSaveFile failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_DurableFile(benchmark::State& state)
{
    const QByteArray bytes(qsizetype(state.range(0)), 'x');
    QTemporaryDir dir;
    for (auto _ : state)
        platform::writeFileWhole(dir.filePath(QStringLiteral("Empenho.xml")), bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_FormataCampo_D);
BENCHMARK(BM_FormataCampo_V);
BENCHMARK(BM_FormataCampo_S);
BENCHMARK(BM_FormataCampo_I);
BENCHMARK(BM_GravaXML)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// 4 << 10 is 4096 bytes, and 2 << 20 is 2097152 bytes.
BENCHMARK(BM_SaveFile)->Arg(4 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DurableFile)->Arg(4 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Returns 1 when an argument was not consumed by Initialize.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
