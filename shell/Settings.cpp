/*
 * Works out where the suite's settings file lives, reads section "KOVA" from it, builds folder and
 * database paths from its keys by location code, and checks that a database can be opened.
 * pastaIni decides the folder. When the program folder's "KOVA.INI" has TERMINAL_SERVICES set to
 * "S", the folder is a per-user copy under APPDATA; otherwise it is the program folder.
 * SuiteSettings wraps one IniFile reading, and both path and TestaConexao take every key they need
 * from that reading. The only shared state is the program-folder override set by setProgramFolder.
 */
#include "Settings.h"

#include "Connection.h"
#include "Errors.h"
#include "Hooks.h"
#include "IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell
{

namespace
{
// Empty means the executable's folder is used. When set, it always ends with the local separator.
QString g_programFolder;

const QString kSection = QStringLiteral("KOVA");

// PastaIni once the program folder's "KOVA.INI" is read.
QString pastaIni(const QString& arquivo, const platform::IniFile& programIni)
{
    const QString programDir = programFolder();

    QString perUser = LeVariavelAmbiente(QStringLiteral("APPDATA"));
    if (!perUser.trimmed().isEmpty()) {
        const QString sep = perUser.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
        perUser = perUser + sep + QStringLiteral("Quelvar") + sep + QStringLiteral("KOVA_8") + sep;
    }

    const QString terminal
        = programIni.readString(kSection, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"));
    // Only the exact value "S", after trimming, turns on per-user mode. A missing key reads as
    // "N", and "s" or any other value keeps the program folder.
    if (terminal.trimmed() != QLatin1String("S"))
        return programDir;

    const QString perUserFile = perUser + arquivo;
    // When the per-user copy is missing, it is created once by copying the program folder's file,
    // found without regard to case. Any failure here (no APPDATA, no folder, failed copy) falls
    // back to the program folder instead of raising.
    if (!QFileInfo::exists(platform::IniFile::findCaseInsensitive(perUserFile))) {
        if (perUser.trimmed().isEmpty() || !QDir().mkpath(perUser))
            return programDir;
        const QString source = platform::IniFile::findCaseInsensitive(programDir + arquivo);
        if (!QFile::copy(source, perUserFile))
            return programDir;
    }
    // The copy is checked again, so the per-user folder is returned only when its file can now be
    // found.
    return QFileInfo::exists(platform::IniFile::findCaseInsensitive(perUserFile)) ? perUser : programDir;
}
} // namespace

QString programFolder()
{
    // The override from setProgramFolder wins over the executable's folder.
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    return withSeparator(QCoreApplication::applicationDirPath(), localSeparator());
}

void setProgramFolder(const QString& folder)
{
    g_programFolder = folder.isEmpty() ? QString() : withSeparator(folder, localSeparator());
}

QString LeVariavelAmbiente(const QString& nome)
{
    // The variable name is passed in the local 8-bit encoding.
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

QString PastaIni(const QString& arquivo)
{
    InstalaTrataExcecao();
    return pastaIni(arquivo, platform::IniFile(programFolder() + QStringLiteral("KOVA.INI")));
}

SuiteSettings::SuiteSettings(platform::IniFile ini)
    : m_ini(std::move(ini))
{
}

SuiteSettings SuiteSettings::read()
{
    InstalaTrataExcecao();
    platform::IniFile programIni(programFolder() + QStringLiteral("KOVA.INI"));
    // The file name is looked up without regard to case inside whichever folder pastaIni chose.
    const QString file = platform::IniFile::findCaseInsensitive(
        pastaIni(QStringLiteral("KOVA.INI"), programIni) + QStringLiteral("kova.ini"));
    // Outside per-user mode the settings file is the program folder's copy, already read.
    if (file == programIni.path())
        return SuiteSettings(std::move(programIni));
    return SuiteSettings(platform::IniFile(file));
}

QString SuiteSettings::value(const QString& key, const QString& defaultValue) const
{
    return m_ini.readString(kSection, key, defaultValue);
}

QString settingsFile()
{
    return platform::IniFile::findCaseInsensitive(
        PastaIni(QStringLiteral("KOVA.INI")) + QStringLiteral("kova.ini"));
}

QString settingsValue(const QString& key, const QString& defaultValue)
{
    return SuiteSettings::read().value(key, defaultValue);
}

QString Raiz(const QString& texto)
{
    // The match ignores case, but the result always ends in upper-case "KOVA_8". For example
    // "C:\Sis\kova_8\Base\" gives "C:\Sis\KOVA_8".
    const int at = texto.indexOf(QLatin1String("KOVA_8"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return texto;
    return texto.left(at) + QStringLiteral("KOVA_8");
}

QString RetornaCaminho(const QString& codigo, const QString& localSep)
{
    return SuiteSettings::read().path(codigo, localSep);
}

QString SuiteSettings::path(const QString& codigo, const QString& localSep) const
{
    const QString ano = value(QStringLiteral("Ano"));
    const QString servidor = value(QStringLiteral("Servidor"));
    QString servidorTabdef = value(QStringLiteral("ServidorTABDEF"));
    const QString soServidor = value(QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    const QString caminhoBase = value(QStringLiteral("Caminho_Base_Dados"));
    const QString diretorioServidor = value(QStringLiteral("Diretorio_Servidor"));
    QString caminhoBaseTabdef = value(QStringLiteral("Caminho_Base_Dados_TABDEF"));
    QString diretorioServidorTabdef = value(QStringLiteral("Diretorio_Servidor_TABDEF"));

    // Only the TABDEF share falls back when it is blank. The two TABDEF keys below fall back only
    // when they are truly empty, so a value of blanks is kept.
    if (diretorioServidorTabdef.trimmed().isEmpty())
        diretorioServidorTabdef = diretorioServidor;
    const QString baseRoot = Raiz(caminhoBase);
    if (caminhoBaseTabdef.isEmpty())
        caminhoBaseTabdef = baseRoot;
    if (servidorTabdef.isEmpty())
        servidorTabdef = servidor;
    const QString shareRoot = Raiz(diretorioServidorTabdef);

    // The server separator is "/" only for the exact value "LINUX". Any other value, including
    // "linux", gives "\".
    const QString S = soServidor == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
    const QString& L = localSep;
    const QString code = codigo.toUpper();
    const QString yearFolder = QStringLiteral("ARQ") + ano;

    // A non-empty Servidor selects server mode. For example, with Servidor "srv",
    // Caminho_Base_Dados "/dados/", Ano "5" and LINUX, code "B" gives "srv:/dados/ARQ5/".
    if (!servidor.isEmpty()) {
        if (code == QLatin1String("B"))
            return servidor + QLatin1Char(':') + caminhoBase + yearFolder + S;
        // "D" is the server share as seen from this machine, so it ends with the local separator,
        // not the server's.
        if (code == QLatin1String("D"))
            return diretorioServidor + yearFolder + L;
        if (code == QLatin1String("TD")) {
            // "TD" is the only code that touches the disk: the local TABDEF folder under the
            // share's root is created when missing.
            const QString path = withSeparator(shareRoot, L) + QStringLiteral("TABDEF") + L;
            if (!QFileInfo::exists(path) && !QDir().mkpath(path))
                throw platform::AppError(QStringLiteral("Não é possível criar o diretório: ") + path);
            return path;
        }
        if (code == QLatin1String("TB"))
            return withSeparator(servidorTabdef + QLatin1Char(':') + caminhoBaseTabdef, S)
                + QStringLiteral("TABDEF") + S;
        // An unknown code gives an empty path in both modes.
        return {};
    }
    // Without a server, "B" and "D" give the same path, and it ends with the server separator.
    if (code == QLatin1String("B") || code == QLatin1String("D"))
        return caminhoBase + yearFolder + S;
    if (code == QLatin1String("TD") || code == QLatin1String("TB"))
        return withSeparator(baseRoot, S) + QStringLiteral("TABDEF") + S;
    return {};
}

bool TestaConexao(const QString& arquivo, const QString& codigo)
{
    try {
        // Failures while reading the settings also give false, not an exception.
        return TestaConexao(arquivo, codigo, SuiteSettings::read());
    } catch (...) {
        return false;
    }
}

bool TestaConexao(const QString& arquivo, const QString& codigo, const SuiteSettings& settings)
{
    try {
        const QString dll = settings.value(QStringLiteral("DLL"));
        QString location = codigo;
        // Only the first upper-case "D" is changed, so "D" becomes "B" and "TD" becomes "TB". A
        // lower-case "d" stays and is upper-cased by path, so the test then uses the "D" path.
        const int d = location.indexOf(QLatin1Char('D'));
        if (d >= 0)
            location[d] = QLatin1Char('B');
        platform::Connection temporary;
        temporary.database = settings.path(location) + arquivo;
        // An empty DLL key falls back to the Firebird client library.
        temporary.clientLibrary = dll.isEmpty() ? QStringLiteral("fbclient.dll") : dll;
        // Opening and closing at once is the whole test. Any exception from path or from the
        // connection gives false.
        temporary.open();
        temporary.close();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace shell
