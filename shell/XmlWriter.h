#pragma once

#include <QString>

#include <QByteArray>
#include <QStringList>
#include <QVector>
#include <exception>
#include <memory>
#include <vector>

namespace platform
{
class ClientDataSet;
class DurableFile;
class OpenFolder;
} // namespace platform

namespace shell
{

// A SICAP file written record by record, so that a file of any size needs a few hundred
// records in memory: the declaration and root element first, one element per record named
// after the layout with one child element per field, the root's end last. Records are handed
// over in batches to a thread of the writer's own, which encodes and writes them while the
// caller makes the next ones. The file takes its name only when it is whole on the disk (a
// failure or a discard leaves neither it nor an older file of that name). Failures raise
// AppError with a Portuguese cause, or the exception met (memory, a thread that cannot
// start); a failure of the writer's thread is raised at the next write or at finish().
//
// The thread: the caller's thread opens the file and starts the thread with the first full
// batch; from then on the durable file and the byte buffer belong to the thread, which takes
// each batch under the writer's mutex, until finish() or discard() joins it, after which the
// caller's thread writes the last records and commits (or drops) the file. All public member
// functions are to be called from one thread.
class SicapWriter
{
public:
    // The file folder + file name; `elemento` is the record element (the name without
    // ".xml"), `campos` the field elements in order.
    SicapWriter(
        const QString& pasta, const QString& nomeArquivo, const QString& elemento, const QStringList& campos);
    // The file `nomeArquivo` of a folder the caller keeps open for as long as the writer.
    SicapWriter(const platform::OpenFolder& pasta, const QString& nomeArquivo, const QString& elemento,
        const QStringList& campos);
    ~SicapWriter();
    SicapWriter(const SicapWriter&) = delete;
    SicapWriter& operator=(const SicapWriter&) = delete;

    void open();
    // Appends a record: the text of each field, in the fields' order.
    void write(const QVector<QString>& valores);
    // Ends the root element and gives the file its name.
    void finish();
    // Drops the unfinished file and any older file of the name.
    void discard();

private:
    struct Coluna {
        QByteArray open; // "<Label>"
        QByteArray close; // "</Label>" CR LF
    };
    // Records on their way to the file: the texts of their fields copied one after the
    // other, so that no text is shared with the caller's thread.
    struct Lote {
        std::vector<char16_t> textos;
        std::vector<size_t> fins; // where each field's text ends in `textos`
        qsizetype registros = 0;
        void clear();
    };
    class Encoder;
    // Encodes a batch's records into the buffer, writing the buffer out whenever it is full.
    void encode(const Lote& lote);
    // Gives the records gathered so far to the writer's thread, started on the first batch.
    void handOver();
    void flush();
    void declareElements(const QString& elemento, const QStringList& campos);

    const platform::OpenFolder* m_pasta = nullptr;
    QString m_nome;
    QString m_caminho;
    std::unique_ptr<platform::DurableFile> m_file;
    QVector<Coluna> m_colunas;
    QByteArray m_abreRegistro;
    QByteArray m_fechaRegistro;
    // The bytes of a record's elements without their values, the same for every record.
    qsizetype m_bytesDasMarcas = 0;
    QByteArray m_buffer;
    std::unique_ptr<Lote> m_lote;
    // Last, so that the thread has stopped before the file and the buffer go.
    std::unique_ptr<Encoder> m_encoder;
};

// One court file of a remittance on its way to the disk: the writer, and whether the file
// failed. Any failure of its writing (the disk's refusal, memory, a thread that cannot start)
// leaves the file out: nothing of it stays on the disk, records still given are dropped, and
// finish() shows the writer's box with the cause and gives false, so that the remittance goes
// on with its next file. A silent abort (the end of the program among them) is no failure of
// the file: the file is dropped and the abort passes on. The run and GravaXML write through
// this one path.
class SicapFile
{
public:
    // The file folder + file name (its record element is the name without ".xml"), with the
    // field elements in order.
    SicapFile(const QString& pasta, const QString& nomeArquivo, const QStringList& campos);
    // The file `nomeArquivo` of a folder the caller keeps open for as long as the file.
    SicapFile(const platform::OpenFolder& pasta, const QString& nomeArquivo, const QStringList& campos);

    void open();
    // Appends a record: the text of each field, in the fields' order.
    void write(const QVector<QString>& valores);
    // A failure met while the records were read (a field that cannot be read): the file fails.
    void fail(const std::exception& erro);
    // Ends the file: true when it is whole under its name; false when it failed, after the
    // writer's box told why.
    bool finish();
    // Drops the file without a word (a cancelled remittance).
    void discard();
    bool failed() const { return m_failed; }

private:
    template <class Step> void attempt(Step&& step);

    QString m_elemento;
    SicapWriter m_writer;
    bool m_failed = false;
    QString m_causa;
};

// A file's record element: its name with every ".xml" and ".XML" removed.
QString elementoDoArquivo(QString nome);

// The writer's box for a file it could not write: the file is left out of the remittance.
void avisaFalhaGravacao(const QString& nome, const QString& mensagem);

// Writes one filled layout dataset as one SICAP file: folder + name. On return the
// name has every ".xml" and ".XML" removed (it is the record element's name) whenever
// the cancel flag was clear on entry. False when cancelled or the write failed. A run does
// not call it: each court file of a run goes record by record through SicapFile, into the
// run's own folder, so that no file's records are held whole in a dataset.
bool GravaXML(const QString& pasta, QString& nome, platform::ClientDataSet& dataset);

} // namespace shell
