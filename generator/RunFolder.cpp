#include "RunFolder.h"

#include "Errors.h"
#include "FolderFiles.h"
#include "Settings.h"
#include "SystemErrors.h"

#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace generator
{

namespace
{

// What the user can do about a folder that refuses the run, by its cause.
QString orientacao(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Verifique se o local permite gravação e gere novamente.");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Libere espaço no disco e gere novamente.");
    case ENAMETOOLONG:
        return QStringLiteral("Escolha uma pasta de caminho mais curto e gere novamente.");
    default:
        return QStringLiteral("Verifique o local e gere novamente.");
    }
}

} // namespace

RunFolder::RunFolder(const QString& chosen, const QString& name)
    : m_chosen(chosen)
    , m_name(name)
    , m_path(shell::withSeparator(chosen) + name + shell::localSeparator())
{
}

QString RunFolder::naoGrava(const QString& causa, int error) const
{
    return QStringLiteral("Não é possível gravar arquivos no local onde os arquivos serão gerados:\r")
        + m_path + QStringLiteral("\rErro: ") + causa + QLatin1Char('\r') + orientacao(error);
}

QString RunFolder::naoGrava(int error) const
{
    return naoGrava(platform::systemErrorText(error), error);
}

QString RunFolder::outraGeracao() const
{
    QString text = QStringLiteral("Outra geração de arquivos está gravando na pasta:\r") + m_path
        + QStringLiteral("\rAguarde o término dessa geração e gere novamente.");
    // On a folder without locks the hold is a marker file that the user can judge.
    if (m_hold.byMarker()) {
        text += QStringLiteral("\rA pasta está reservada pelo arquivo \"") + m_path
            + platform::FolderLock::markerName() + QLatin1Char('"')
            + (m_hold.otherComputer().isEmpty()
                    ? QString()
                    : QStringLiteral(", criado no computador ") + m_hold.otherComputer())
            + QStringLiteral(
                ". Se nenhuma geração estiver em andamento, exclua esse arquivo e gere novamente.");
    }
    return text;
}

QString RunFolder::prepare(const QStringList& courtFiles)
{
    if (!m_chosenFolder.open(m_chosen))
        return naoGrava(m_chosenFolder.error());
    if (!platform::makeSharedFolder(m_chosenFolder, m_name))
        return naoGrava(errno);
    if (!m_folder.openIn(m_chosenFolder, m_name))
        return naoGrava(m_folder.error());
    switch (m_hold.tryLock(m_folder)) {
    case platform::FolderLock::Result::Held:
        break;
    case platform::FolderLock::Result::HeldByAnother:
        return outraGeracao();
    case platform::FolderLock::Result::Failed: {
        const int error = m_hold.errorNumber();
        if (!m_hold.byMarker())
            return naoGrava(error);
        return naoGrava(QStringLiteral("Não foi possível gravar o arquivo \"") + m_path
                + platform::FolderLock::markerName()
                + QStringLiteral("\", que reserva a pasta para esta geração: ")
                + platform::systemErrorText(error),
            error);
    }
    }
    // A folder that refuses files stops the run with one message, before any file.
    if (const int error = refusesFiles())
        return naoGrava(error);
    // The folder is held: whatever a killed run left in it is no live program's.
    platform::recoverSetAside(m_folder);
    platform::removeTemporaries(m_folder, platform::FolderUse::Held);
    settleNeighbours();
    return setAsideEarlier(courtFiles);
}

int RunFolder::refusesFiles() const
{
    // Named as a durable write's hidden file, so that a program killed here leaves an
    // ordinary leftover.
    const QByteArray probe = ".colvane-gravacao." + QByteArray::number(qint64(::getpid())) + ".tmp";
    const int fd = ::openat(
        m_folder.fd(), probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return errno;
    ::close(fd);
    ::unlinkat(m_folder.fd(), probe.constData(), 0);
    return 0;
}

void RunFolder::settleNeighbours() const
{
    static const QRegularExpression runFolder(QStringLiteral("^(ORC_INICIAL|BIM[0-9]{6})$"));
    for (const QString& name : m_chosenFolder.entries()) {
        if (name == m_name || !runFolder.match(name).hasMatch())
            continue;
        platform::OpenFolder other;
        platform::FolderLock hold;
        // A folder a live run holds is that run's to settle.
        if (!other.openIn(m_chosenFolder, name) || hold.tryLock(other) != platform::FolderLock::Result::Held)
            continue;
        platform::recoverSetAside(other);
        platform::removeTemporaries(other, platform::FolderUse::Held);
    }
}

QString RunFolder::setAsideEarlier(const QStringList& courtFiles)
{
    // Only the court's files of this run: anything else the user keeps there stays. The
    // earlier remittance goes whole or not at all: a file that cannot be removed keeps
    // every other one where it was.
    QStringList earlier;
    for (const QString& file : courtFiles) {
        const QString found = m_folder.findFile(file);
        if (!found.isEmpty())
            earlier.append(found);
    }
    try {
        platform::removeFilesWhole(m_folder, earlier);
    } catch (const platform::AppError& e) {
        return QStringLiteral("Um arquivo de uma geração anterior não pôde ser excluído:\r") + e.message()
            + QStringLiteral("\rNenhum arquivo desta geração foi gravado e os arquivos da geração anterior "
                             "foram mantidos. Libere o arquivo e gere novamente.");
    }
    return {};
}

void RunFolder::checkHeld() const
{
    if (m_folder.removed()) {
        throw platform::AppError(
            QStringLiteral("A pasta onde os arquivos estão sendo gerados foi excluída durante a geração:\r")
            + m_path + QStringLiteral("\rGere os arquivos novamente."));
    }
    if (m_hold.stillHeld())
        return;
    throw platform::AppError(
        QStringLiteral("A pasta onde os arquivos estão sendo gerados deixou de estar reservada para esta "
                       "geração:\r")
        + m_path + QStringLiteral("\rO arquivo \"") + platform::FolderLock::markerName()
        + QStringLiteral("\" foi excluído ou substituído e outra geração pode estar gravando nela. Gere os "
                         "arquivos novamente."));
}

qint64 RunFolder::fileSize(const QString& name) const
{
    const QString found = m_folder.findFile(name);
    struct stat st {
    };
    if (found.isEmpty()
        || ::fstatat(m_folder.fd(), platform::entryName(found).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    return qint64(st.st_size);
}

void RunFolder::removeFile(const QString& name) const
{
    const QString found = m_folder.findFile(name);
    if (found.isEmpty())
        return;
    try {
        platform::removeFile(m_folder, found);
    } catch (const platform::AppError&) {
        // A file that stays is replaced whole when the run's file of that name is written.
    }
}

bool RunFolder::moved() const
{
    // Through the chosen folder, so that a path longer than the system takes is judged too.
    struct stat held {
    }, named {};
    if (::fstat(m_folder.fd(), &held) != 0)
        return false;
    platform::OpenFolder chosen;
    const bool found = chosen.open(m_chosen)
        && ::fstatat(chosen.fd(), platform::entryName(m_name).constData(), &named, 0) == 0;
    return !found || named.st_dev != held.st_dev || named.st_ino != held.st_ino;
}

} // namespace generator
