#pragma once

#include "IniFile.h"

#include <QString>

// The suite's installation settings ("KOVA.INI", section "KOVA") and the folder and
// database paths derived from them by location code. Nothing is cached between uses:
// each use (a path, a key, a connection's before-connect step) reads the file once,
// anew, so a changed file takes effect at the next use.
namespace shell
{

// The program folder with its closing separator (the folder of the running executable).
QString programFolder();
// Tests point the program folder elsewhere; an empty text restores the real one.
void setProgramFolder(const QString& folder);

// Separator of local paths on this system. The path rules take it as a parameter so
// that paths of a Windows workstation ("\") can be checked as written.
inline QString localSeparator()
{
    return QStringLiteral("/");
}

// A folder with its closing separator, added when it has none.
inline QString withSeparator(const QString& folder, const QString& sep = localSeparator())
{
    return folder.endsWith(sep) ? folder : folder + sep;
}

QString LeVariavelAmbiente(const QString& nome);

// The folder (with its closing separator) in which the settings file is to be opened:
// the program folder, or a per-user copy under APPDATA on terminal servers.
// Installs the application exception handler first.
QString PastaIni(const QString& arquivo);

// The settings file path: PastaIni("KOVA.INI") + "kova.ini", found without regard to case.
QString settingsFile();

// The text up to the first "KOVA_8" (any case), followed by "KOVA_8"; else the text whole.
QString Raiz(const QString& texto);

// One reading of the settings file: section "KOVA" as it stood when it was read. A use
// that needs several keys or paths takes them all from one reading.
class SuiteSettings
{
public:
    // Finds the file as PastaIni does (which installs the exception handler) and reads
    // it: once, or twice in per-user mode (the program folder's copy says which file).
    static SuiteSettings read();

    QString value(const QString& key, const QString& defaultValue = {}) const;
    // RetornaCaminho on these settings.
    QString path(const QString& codigo, const QString& localSep = localSeparator()) const;

private:
    explicit SuiteSettings(platform::IniFile ini);
    platform::IniFile m_ini;
};

// The path for a location code ("B", "D", "TB", "TD"; any case). "TD" in server mode
// creates the folder and raises AppError "Não é possível criar o diretório: " + path.
QString RetornaCaminho(const QString& codigo, const QString& localSep = localSeparator());

// True when the database file can be opened in the server counterpart of the location.
// Never raises. The second form takes the key and the path from settings already read.
bool TestaConexao(const QString& arquivo, const QString& codigo);
bool TestaConexao(const QString& arquivo, const QString& codigo, const SuiteSettings& settings);

// Reads one key of section "KOVA" of the settings file.
QString settingsValue(const QString& key, const QString& defaultValue = {});

} // namespace shell
