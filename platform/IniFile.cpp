/*
 * Reads a Windows-style INI file whole into a list of lines, looks up sections and keys
 * case-insensitively, and writes by editing that list and rewriting the file. The path is matched
 * case-insensitively once, at construction. Each lookup scans the lines from the top, so the first
 * matching section and key win. A process-wide counter records each successful read.
 */
#include "IniFile.h"

#include "Ansi.h"
#include "DurableFile.h"
#include "Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>

namespace platform
{

namespace
{
// Atomic, so reads in several threads never lose a count.
std::atomic<int> g_fileReads { 0 };

bool isSectionLine(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    // The name lies between '[' and the first ']', trimmed, so "[ Main ] x" gives "Main".
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}
} // namespace

QString IniFile::findCaseInsensitive(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    // Only the file name is matched case-insensitively, and the first match in the listing wins.
    // With no match, the given path is kept.
    const QDir dir = info.dir();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return path;
}

IniFile::IniFile(const QString& path)
    : m_path(findCaseInsensitive(path))
{
    QFile file(m_path);
    // A file that cannot be opened leaves no lines, so every read returns its default.
    if (!file.open(QIODevice::ReadOnly))
        return;
    ++g_fileReads;
    QString text = fromAnsi(file.readAll());
    // CRLF must become LF before lone CRs do, or each CRLF would turn into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lines = text.split(QLatin1Char('\n'));
    // This drops the empty piece after the final newline, since writeString adds a final CRLF
    // itself.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

int IniFile::fileReads()
{
    return g_fileReads;
}

int IniFile::findSection(const QString& section) const
{
    QString name;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (isSectionLine(m_lines[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::findKey(int sectionLine, const QString& key) const
{
    for (int i = sectionLine + 1; i < m_lines.size(); ++i) {
        const QString& line = m_lines[i];
        if (isSectionLine(line))
            return -1;
        // Lines without '=' (blanks, comments) are skipped. The search ends at the next section
        // header.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int s = findSection(section);
    if (s < 0)
        return defaultValue;
    const int k = findKey(s, key);
    if (k < 0)
        return defaultValue;
    const QString& line = m_lines[k];
    // The value is everything after the first '=', trimmed: "Name = a=b " gives "a=b".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    const int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString entry = key + QLatin1Char('=') + value;
    int s = findSection(section);
    if (s < 0) {
        // A missing section is added at the file's end with its one entry.
        m_lines << (QLatin1Char('[') + section + QLatin1Char(']')) << entry;
    } else {
        const int k = findKey(s, key);
        if (k >= 0) {
            // The line is rewritten as key=value without spaces, using the key's case as passed
            // in.
            m_lines[k] = entry;
        } else {
            // After the last non-blank line of the section.
            int at = s + 1;
            // With "[S]", "a=1", "" and "[T]", the entry goes after "a=1", ahead of the blank
            // line.
            for (int i = s + 1; i < m_lines.size() && !isSectionLine(m_lines[i]); ++i) {
                if (!m_lines[i].trimmed().isEmpty())
                    at = i + 1;
            }
            m_lines.insert(at, entry);
        }
    }
    // Written whole or not at all: a full disk never leaves the file cut.
    try {
        // The lines keep the change even when the write fails, so later reads return the new
        // value.
        writeFileWhole(m_path, toAnsi(m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    } catch (const AppError&) {
        return false;
    }
    return true;
}

} // namespace platform
