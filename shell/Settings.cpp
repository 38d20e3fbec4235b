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
QString g_programFolder;

const QString kSection = QStringLiteral("KOVA");

QString withSeparator(const QString& folder, const QString& sep)
{
    return folder.endsWith(sep) ? folder : folder + sep;
}

struct SuiteSettings {
    QString ano, servidor, servidorTabdef, soServidor, caminhoBase, diretorioServidor, caminhoBaseTabdef,
        diretorioServidorTabdef;
};

SuiteSettings readSettings()
{
    const platform::IniFile ini(settingsFile());
    SuiteSettings s;
    s.ano = ini.readString(kSection, QStringLiteral("Ano"));
    s.servidor = ini.readString(kSection, QStringLiteral("Servidor"));
    s.servidorTabdef = ini.readString(kSection, QStringLiteral("ServidorTABDEF"));
    s.soServidor = ini.readString(kSection, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    s.caminhoBase = ini.readString(kSection, QStringLiteral("Caminho_Base_Dados"));
    s.diretorioServidor = ini.readString(kSection, QStringLiteral("Diretorio_Servidor"));
    s.caminhoBaseTabdef = ini.readString(kSection, QStringLiteral("Caminho_Base_Dados_TABDEF"));
    s.diretorioServidorTabdef = ini.readString(kSection, QStringLiteral("Diretorio_Servidor_TABDEF"));
    return s;
}
} // namespace

QString programFolder()
{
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
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

QString PastaIni(const QString& arquivo)
{
    InstalaTrataExcecao();
    const QString programDir = programFolder();

    QString perUser = LeVariavelAmbiente(QStringLiteral("APPDATA"));
    if (!perUser.trimmed().isEmpty()) {
        const QString sep = perUser.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
        perUser = perUser + sep + QStringLiteral("Quelvar") + sep + QStringLiteral("KOVA_8") + sep;
    }

    const platform::IniFile programIni(programDir + QStringLiteral("KOVA.INI"));
    const QString terminal
        = programIni.readString(kSection, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"));
    if (terminal.trimmed() != QLatin1String("S"))
        return programDir;

    const QString perUserFile = perUser + arquivo;
    if (!QFileInfo::exists(platform::IniFile::findCaseInsensitive(perUserFile))) {
        if (perUser.trimmed().isEmpty() || !QDir().mkpath(perUser))
            return programDir;
        const QString source = platform::IniFile::findCaseInsensitive(programDir + arquivo);
        if (!QFile::copy(source, perUserFile))
            return programDir;
    }
    return QFileInfo::exists(platform::IniFile::findCaseInsensitive(perUserFile)) ? perUser : programDir;
}

QString settingsFile()
{
    return platform::IniFile::findCaseInsensitive(
        PastaIni(QStringLiteral("KOVA.INI")) + QStringLiteral("kova.ini"));
}

QString settingsValue(const QString& key, const QString& defaultValue)
{
    return platform::IniFile(settingsFile()).readString(kSection, key, defaultValue);
}

QString Raiz(const QString& texto)
{
    const int at = texto.indexOf(QLatin1String("KOVA_8"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return texto;
    return texto.left(at) + QStringLiteral("KOVA_8");
}

QString RetornaCaminho(const QString& codigo, const QString& localSep)
{
    SuiteSettings s = readSettings();
    if (s.diretorioServidorTabdef.trimmed().isEmpty())
        s.diretorioServidorTabdef = s.diretorioServidor;
    const QString baseRoot = Raiz(s.caminhoBase);
    if (s.caminhoBaseTabdef.isEmpty())
        s.caminhoBaseTabdef = baseRoot;
    if (s.servidorTabdef.isEmpty())
        s.servidorTabdef = s.servidor;
    const QString shareRoot = Raiz(s.diretorioServidorTabdef);

    const QString S = s.soServidor == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
    const QString& L = localSep;
    const QString code = codigo.toUpper();
    const QString yearFolder = QStringLiteral("ARQ") + s.ano;

    if (!s.servidor.isEmpty()) {
        if (code == QLatin1String("B"))
            return s.servidor + QLatin1Char(':') + s.caminhoBase + yearFolder + S;
        if (code == QLatin1String("D"))
            return s.diretorioServidor + yearFolder + L;
        if (code == QLatin1String("TD")) {
            const QString path = withSeparator(shareRoot, L) + QStringLiteral("TABDEF") + L;
            if (!QFileInfo::exists(path) && !QDir().mkpath(path))
                throw platform::AppError(QStringLiteral("Não é possível criar o diretório: ") + path);
            return path;
        }
        if (code == QLatin1String("TB"))
            return withSeparator(s.servidorTabdef + QLatin1Char(':') + s.caminhoBaseTabdef, S)
                + QStringLiteral("TABDEF") + S;
        return {};
    }
    if (code == QLatin1String("B") || code == QLatin1String("D"))
        return s.caminhoBase + yearFolder + S;
    if (code == QLatin1String("TD") || code == QLatin1String("TB"))
        return withSeparator(baseRoot, S) + QStringLiteral("TABDEF") + S;
    return {};
}

bool TestaConexao(const QString& arquivo, const QString& codigo)
{
    try {
        const QString dll = settingsValue(QStringLiteral("DLL"));
        QString location = codigo;
        const int d = location.indexOf(QLatin1Char('D'));
        if (d >= 0)
            location[d] = QLatin1Char('B');
        platform::Connection temporary;
        temporary.database = RetornaCaminho(location) + arquivo;
        temporary.clientLibrary = dll.isEmpty() ? QStringLiteral("fbclient.dll") : dll;
        temporary.open();
        temporary.close();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace shell
