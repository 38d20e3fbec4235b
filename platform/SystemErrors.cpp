/*
 * Maps a system error number to a Portuguese message for a failed file operation, grouping related
 * numbers under one text. Any other number falls back to its value and the system's strerror
 * description, decoded from the local 8-bit encoding.
 */
#include "SystemErrors.h"

#include <cerrno>
#include <cstring>

namespace platform
{

QString systemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("não há espaço suficiente no disco");
    case EDQUOT:
        return QStringLiteral("a cota de disco do usuário foi excedida");
    case EACCES:
    case EPERM:
        return QStringLiteral("acesso negado");
    case EROFS:
        return QStringLiteral("a pasta só permite leitura");
    // A path part that is not a folder reads, to a writer, as a missing folder too.
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe");
    case EISDIR:
        return QStringLiteral("existe uma pasta com este nome");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no dispositivo");
    case EFBIG:
        return QStringLiteral("o arquivo excede o tamanho permitido");
    case ENAMETOOLONG:
        // The names the module makes are short: what the system refuses is the whole path.
        return QStringLiteral("o caminho é longo demais para o sistema");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("há arquivos abertos demais");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("o arquivo está em uso");
    case ENOMEM:
        return QStringLiteral("não há memória suficiente");
    case EAGAIN:
        return QStringLiteral("não há recursos do sistema suficientes");
    default:
        // The number is kept beside the description so that an unlisted error can still be
        // identified.
        return QStringLiteral("erro %1 do sistema (%2)")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace platform
