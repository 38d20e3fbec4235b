#include "XmlWriter.h"

#include "Ansi.h"
#include "ClientDataSet.h"
#include "DataModule.h"
#include "Dialogs.h"
#include "DurableFile.h"
#include "Errors.h"
#include "SystemErrors.h"

#include <QFile>
#include <QGuiApplication>
#include <QVector>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace shell
{

namespace
{

// Bytes gathered before they go to the file.
constexpr qsizetype kFlushSize = 1 << 20;

// Records handed to the writer's thread at a time, and batches that may wait for it: a
// file in progress holds at most a few hundred records.
constexpr qsizetype kLoteSize = 128;
constexpr size_t kLotesEmEspera = 2;

// The longest form of a character in a value (a five-byte reference).
constexpr qsizetype kLongestCharacter = 5;

// The characters below 0x80 a value holds as they are: all but the control characters and
// the three the court's parser reads as markup ("&", "<" and ">"); tab and line breaks stay.
constexpr std::array<bool, 0x80> kAsIs = [] {
    std::array<bool, 0x80> asIs {};
    for (int u = 0x20; u < 0x80; ++u)
        asIs[u] = true;
    asIs['&'] = asIs['<'] = asIs['>'] = false;
    asIs['\t'] = asIs['\n'] = asIs['\r'] = true;
    return asIs;
}();

// Writes a text in the suite's ANSI code page at `p`, which has room for
// kLongestCharacter bytes a character, and gives the end of what it wrote. Values are
// escaped for the court's parser: "&", "<" and ">" become references and the control
// characters that XML 1.0 forbids are left out. Texts that passed the field formatter never
// hold "&", "<" or ">", so their bytes are those of the text itself.
char* putValue(char* p, QStringView text)
{
    const auto put = [&p](const char* bytes, qsizetype n) {
        std::memcpy(p, bytes, size_t(n));
        p += n;
    };
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 && kAsIs[u]) {
            *p++ = char(u);
        } else if (u < 0x80) {
            switch (u) {
            case '&':
                put("&amp;", 5);
                break;
            case '<':
                put("&lt;", 4);
                break;
            case '>':
                put("&gt;", 4);
                break;
            default: // a control character XML 1.0 forbids
                break;
            }
        } else if (u >= 0xA0 && u <= 0xFF) {
            *p++ = char(u);
        } else {
            const QByteArray ansi = platform::toAnsi(QString(c));
            put(ansi.constData(), ansi.size());
        }
    }
    return p;
}

char* putBytes(char* p, const QByteArray& bytes)
{
    std::memcpy(p, bytes.constData(), size_t(bytes.size()));
    return p + bytes.size();
}

} // namespace

SicapWriter::SicapWriter(
    const QString& pasta, const QString& nomeArquivo, const QString& elemento, const QStringList& campos)
    : m_caminho(pasta + nomeArquivo)
{
    declareElements(elemento, campos);
}

SicapWriter::SicapWriter(const platform::OpenFolder& pasta, const QString& nomeArquivo,
    const QString& elemento, const QStringList& campos)
    : m_pasta(&pasta)
    , m_nome(nomeArquivo)
{
    declareElements(elemento, campos);
}

void SicapWriter::declareElements(const QString& elemento, const QStringList& campos)
{
    const QByteArray nome = platform::toAnsi(elemento);
    m_abreRegistro = '<' + nome + ">\r\n";
    m_fechaRegistro = "</" + nome + ">\r\n";
    m_colunas.reserve(campos.size());
    for (const QString& campo : campos) {
        const QByteArray rotulo = platform::toAnsi(campo);
        m_colunas.append({ '<' + rotulo + '>', "</" + rotulo + ">\r\n" });
    }
    m_bytesDasMarcas = m_abreRegistro.size() + m_fechaRegistro.size();
    for (const Coluna& coluna : std::as_const(m_colunas))
        m_bytesDasMarcas += coluna.open.size() + coluna.close.size();
}

// The writer's thread: takes the batches in the order given and encodes each record into
// the file. A failure stops it; the failure is raised to the caller at its next hand-over or
// at the end. Written batches go back to the caller to be filled again, so that a long file
// allocates nothing for its records once the first batches are made.
class SicapWriter::Encoder
{
public:
    explicit Encoder(SicapWriter& writer)
        : m_writer(writer)
        , m_thread([this] { run(); })
    {
    }
    ~Encoder() { stop(); }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Queues a batch, waiting while the thread is behind, and gives back an empty batch to
    // fill next.
    std::unique_ptr<Lote> hand(std::unique_ptr<Lote> lote)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting.size() < kLotesEmEspera || m_failure; });
        if (m_failure)
            std::rethrow_exception(m_failure);
        m_waiting.push_back(std::move(lote));
        std::unique_ptr<Lote> next;
        if (!m_written.empty()) {
            next = std::move(m_written.back());
            m_written.pop_back();
        }
        lock.unlock();
        m_changed.notify_all();
        if (!next)
            next = std::make_unique<Lote>();
        next->clear();
        return next;
    }
    // Waits until every batch is written.
    void finish()
    {
        close(false);
        if (m_failure)
            std::rethrow_exception(m_failure);
    }
    // Drops the batches not yet written and waits for the thread.
    void stop() { close(true); }

private:
    void close(bool drop)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_closing = true;
            m_dropping = drop;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void run()
    {
        for (;;) {
            std::unique_ptr<Lote> lote;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [this] { return !m_waiting.empty() || m_closing; });
                if (m_waiting.empty() || m_dropping)
                    return;
                lote = std::move(m_waiting.front());
                m_waiting.pop_front();
            }
            m_changed.notify_all();
            try {
                m_writer.encode(*lote);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_failure = std::current_exception();
                m_changed.notify_all();
                return;
            }
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_written.push_back(std::move(lote));
        }
    }

    SicapWriter& m_writer;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Lote>> m_waiting; // handed over, not yet taken by the thread
    std::deque<std::unique_ptr<Lote>> m_written; // written, to be filled again
    bool m_closing = false;
    bool m_dropping = false;
    std::exception_ptr m_failure;
    std::thread m_thread; // last: it starts once the rest is in place
};

void SicapWriter::Lote::clear()
{
    textos.clear();
    fins.clear();
    registros = 0;
}

SicapWriter::~SicapWriter() = default;

void SicapWriter::open()
{
    // The file is written beside the court's name and takes that name only when it is
    // whole on the disk, so that a cancelled or failed file is never sent as if whole.
    m_file = m_pasta ? std::make_unique<platform::DurableFile>(*m_pasta, m_nome)
                     : std::make_unique<platform::DurableFile>(m_caminho);
    m_file->open();
    m_buffer.reserve(kFlushSize + 4096);
    m_buffer.append("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n");
}

void SicapWriter::write(const QVector<QString>& valores)
{
    if (!m_lote)
        m_lote = std::make_unique<Lote>();
    for (const QString& valor : valores) {
        const auto* texto = reinterpret_cast<const char16_t*>(valor.constData());
        m_lote->textos.insert(m_lote->textos.end(), texto, texto + valor.size());
        m_lote->fins.push_back(m_lote->textos.size());
    }
    if (++m_lote->registros >= kLoteSize)
        handOver();
}

void SicapWriter::handOver()
{
    if (!m_encoder)
        m_encoder = std::make_unique<Encoder>(*this);
    m_lote = m_encoder->hand(std::move(m_lote));
}

void SicapWriter::encode(const Lote& lote)
{
    const qsizetype colunas = m_colunas.size();
    size_t campo = 0;
    size_t inicio = 0;
    for (qsizetype r = 0; r < lote.registros; ++r, campo += size_t(colunas)) {
        // The record is written in place: room for its longest form first, given back once
        // written.
        const size_t fimDoRegistro = colunas > 0 ? lote.fins[campo + size_t(colunas) - 1] : inicio;
        const qsizetype room = m_bytesDasMarcas + qsizetype(fimDoRegistro - inicio) * kLongestCharacter;
        const qsizetype start = m_buffer.size();
        m_buffer.resize(start + room);
        char* p = putBytes(m_buffer.data() + start, m_abreRegistro);
        for (qsizetype i = 0; i < colunas; ++i) {
            const size_t fim = lote.fins[campo + size_t(i)];
            p = putBytes(p, m_colunas[i].open);
            p = putValue(p, QStringView(lote.textos.data() + inicio, qsizetype(fim - inicio)));
            p = putBytes(p, m_colunas[i].close);
            inicio = fim;
        }
        p = putBytes(p, m_fechaRegistro);
        m_buffer.resize(p - m_buffer.constData());
        if (m_buffer.size() >= kFlushSize)
            flush();
    }
}

void SicapWriter::flush()
{
    m_file->write(m_buffer);
    m_buffer.resize(0); // the room stays for the next records
}

void SicapWriter::finish()
{
    // A file of a few records never starts the thread: they are written here.
    if (m_encoder) {
        if (m_lote && m_lote->registros > 0)
            handOver();
        m_encoder->finish();
        m_encoder.reset();
    }
    if (m_lote) {
        encode(*m_lote);
        m_lote.reset();
    }
    m_buffer.append("</Sicap>\r\n");
    flush();
    m_file->commit();
}

void SicapWriter::discard()
{
    // Nothing of an unfinished file stays: neither the unfinished file nor an older file
    // under the court's name, which would no longer be this remittance's file.
    m_encoder.reset();
    m_lote.reset();
    if (m_file)
        m_file->discardWithOlder();
}

QString elementoDoArquivo(QString nome)
{
    nome.replace(QStringLiteral(".xml"), QString(), Qt::CaseSensitive);
    nome.replace(QStringLiteral(".XML"), QString(), Qt::CaseSensitive);
    return nome;
}

void avisaFalhaGravacao(const QString& nome, const QString& mensagem)
{
    platform::messageBox(QStringLiteral("Ocorreu um erro ao gerar o arquivo XML para ") + nome
            + QStringLiteral("!") + QStringLiteral("\r") + QStringLiteral("Erro: ") + mensagem
            + QStringLiteral("\r") + QStringLiteral("Arquivo será ignorado!"),
        QGuiApplication::applicationDisplayName(), platform::MsgIcon::None);
}

namespace
{

// The cause of a file's failure in the module's words.
QString causaDaFalha(const std::exception& erro)
{
    QString causa;
    if (const auto* appError = dynamic_cast<const platform::AppError*>(&erro))
        causa = appError->message();
    else if (dynamic_cast<const std::bad_alloc*>(&erro))
        causa = platform::systemErrorText(ENOMEM);
    else if (const auto* sistema = dynamic_cast<const std::system_error*>(&erro); sistema
             && (sistema->code().category() == std::generic_category()
                 || sistema->code().category() == std::system_category()))
        causa = platform::systemErrorText(sistema->code().value());
    else
        causa = QString::fromLocal8Bit(erro.what());
    // A failure is never told as an empty sentence.
    return causa.trimmed().isEmpty() ? QStringLiteral("erro não identificado (sem descrição).") : causa;
}

} // namespace

SicapFile::SicapFile(const QString& pasta, const QString& nomeArquivo, const QStringList& campos)
    : m_elemento(elementoDoArquivo(nomeArquivo))
    , m_writer(pasta, nomeArquivo, m_elemento, campos)
{
}

SicapFile::SicapFile(const platform::OpenFolder& pasta, const QString& nomeArquivo, const QStringList& campos)
    : m_elemento(elementoDoArquivo(nomeArquivo))
    , m_writer(pasta, nomeArquivo, m_elemento, campos)
{
}

template <class Step> void SicapFile::attempt(Step&& step)
{
    if (m_failed)
        return;
    try {
        step();
    } catch (const platform::SilentAbort&) {
        m_writer.discard();
        throw;
    } catch (const std::exception& erro) {
        fail(erro);
    }
}

void SicapFile::open()
{
    attempt([this] { m_writer.open(); });
}

void SicapFile::write(const QVector<QString>& valores)
{
    attempt([&] { m_writer.write(valores); });
}

void SicapFile::fail(const std::exception& erro)
{
    if (m_failed)
        return;
    m_failed = true;
    m_causa = causaDaFalha(erro);
    m_writer.discard();
}

bool SicapFile::finish()
{
    attempt([this] { m_writer.finish(); });
    if (m_failed)
        avisaFalhaGravacao(m_elemento, m_causa);
    return !m_failed;
}

void SicapFile::discard()
{
    m_writer.discard();
}

namespace
{

// A field as the court reads it: dates as "yyyy-mm-dd", anything else as its text.
QString textoDoCampo(const platform::Field& campo)
{
    const platform::FieldKind kind = campo.kind();
    if (kind == platform::FieldKind::Date || kind == platform::FieldKind::DateTime)
        return campo.isNull() ? QString() : campo.asDate().toString(QStringLiteral("yyyy-MM-dd"));
    return campo.asString();
}

} // namespace

bool GravaXML(const QString& pasta, QString& nome, platform::ClientDataSet& dataset)
{
    if (GeracaoCancelada)
        return false;

    const QString nomeArquivo = nome;
    nome = elementoDoArquivo(nome);
    QStringList campos;
    for (int i = 0; i < dataset.fieldCount(); ++i)
        campos.append(dataset.field(i).name());
    SicapFile arquivo(pasta, nomeArquivo, campos);
    arquivo.open();
    QVector<QString> valores(dataset.fieldCount());
    try {
        for (dataset.first(); !arquivo.failed() && !dataset.eof(); dataset.next()) {
            if (GeracaoCancelada) {
                arquivo.discard();
                return false;
            }
            for (int i = 0; i < dataset.fieldCount(); ++i)
                valores[i] = textoDoCampo(dataset.field(i));
            arquivo.write(valores);
        }
    } catch (const platform::SilentAbort&) {
        arquivo.discard();
        throw;
    } catch (const std::exception& erro) {
        arquivo.fail(erro);
    }
    return arquivo.finish();
}

} // namespace shell
