#include "XmlWriter.h"

#include "Ansi.h"
#include "ClientDataSet.h"
#include "DataModule.h"
#include "Dialogs.h"
#include "DurableFile.h"
#include "Errors.h"

#include <QFile>
#include <QGuiApplication>
#include <QVector>

namespace shell
{

namespace
{

// Bytes gathered before they go to the file.
constexpr qsizetype kFlushSize = 1 << 20;

// Appends a text in the suite's ANSI code page. Values are escaped for the court's
// parser: "&", "<" and ">" become references and the control characters that XML 1.0
// forbids are left out. Texts that passed the field formatter never hold "&", "<" or
// ">", so their bytes are those of the text itself.
void appendValue(QByteArray& out, const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            switch (u) {
            case '&':
                out.append("&amp;", 5);
                break;
            case '<':
                out.append("&lt;", 4);
                break;
            case '>':
                out.append("&gt;", 4);
                break;
            default:
                if (u >= 0x20 || u == '\t' || u == '\n' || u == '\r')
                    out.append(char(u));
                break;
            }
        } else if (u >= 0xA0 && u <= 0xFF) {
            out.append(char(u));
        } else {
            out.append(platform::toAnsi(QString(c)));
        }
    }
}

struct Coluna {
    platform::Field* field;
    bool isDate;
    QByteArray open; // "<Label>"
    QByteArray close; // "</Label>" CR LF
};

void flush(platform::DurableFile& file, QByteArray& buffer)
{
    file.write(buffer);
    buffer.clear();
}

} // namespace

bool GravaXML(const QString& pasta, QString& nome, platform::ClientDataSet& dataset)
{
    if (GeracaoCancelada)
        return false;

    const QString nomeArquivo = nome;
    nome.replace(QStringLiteral(".xml"), QString(), Qt::CaseSensitive);
    nome.replace(QStringLiteral(".XML"), QString(), Qt::CaseSensitive);
    const QString caminho = pasta + nomeArquivo;

    // The file is written beside the court's name and takes that name only when it is
    // whole on the disk, so that a cancelled or failed file is never sent as if whole.
    platform::DurableFile file(caminho);
    // Nothing of an unfinished file stays: neither the unfinished file nor an older file
    // under the court's name, which would no longer be this remittance's file.
    auto descarta = [&] {
        file.discard();
        QFile::remove(caminho);
    };
    try {
        file.open();

        const QByteArray elemento = platform::toAnsi(nome);
        const QByteArray abreRegistro = '<' + elemento + ">\r\n";
        const QByteArray fechaRegistro = "</" + elemento + ">\r\n";

        QVector<Coluna> colunas;
        colunas.reserve(dataset.fieldCount());
        for (int i = 0; i < dataset.fieldCount(); ++i) {
            platform::Field& f = dataset.field(i);
            const QByteArray rotulo = platform::toAnsi(f.name());
            const bool isDate
                = f.kind() == platform::FieldKind::Date || f.kind() == platform::FieldKind::DateTime;
            colunas.append({ &f, isDate, '<' + rotulo + '>', "</" + rotulo + ">\r\n" });
        }

        QByteArray buffer;
        buffer.reserve(kFlushSize + 4096);
        buffer.append("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n");

        bool cancelado = false;
        dataset.first();
        while (!dataset.eof() && !cancelado) {
            if (GeracaoCancelada) {
                cancelado = true;
                break;
            }
            buffer.append(abreRegistro);
            for (const Coluna& c : colunas) {
                if (GeracaoCancelada) {
                    cancelado = true;
                    break;
                }
                buffer.append(c.open);
                if (c.isDate) {
                    if (!c.field->isNull())
                        buffer.append(c.field->asDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1());
                } else {
                    appendValue(buffer, c.field->asString());
                }
                buffer.append(c.close);
            }
            if (cancelado)
                break;
            buffer.append(fechaRegistro);
            if (buffer.size() >= kFlushSize)
                flush(file, buffer);
            dataset.next();
        }
        if (cancelado) {
            descarta();
            return false;
        }
        buffer.append("</Sicap>\r\n");
        flush(file, buffer);
        file.commit();
        return true;
    } catch (const platform::SilentAbort&) {
        descarta();
        throw;
    } catch (const std::exception& e) {
        QString mensagem;
        if (const auto* appError = dynamic_cast<const platform::AppError*>(&e))
            mensagem = appError->message();
        else
            mensagem = QString::fromLocal8Bit(e.what());
        descarta();
        platform::messageBox(QStringLiteral("Ocorreu um erro ao gerar o arquivo XML para ") + nome
                + QStringLiteral("!") + QStringLiteral("\r") + QStringLiteral("Erro: ") + mensagem
                + QStringLiteral("\r") + QStringLiteral("Arquivo será ignorado!"),
            QGuiApplication::applicationDisplayName(), platform::MsgIcon::None);
        return false;
    }
}

} // namespace shell
