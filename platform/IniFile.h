#pragma once

#include <QString>
#include <QStringList>

namespace platform
{

// An INI file with the semantics of the Windows profile routines that the suite's
// settings files were written for: section and key names compared without regard
// to case, values taken verbatim (no escapes, no lists, no quotes removed; blanks
// around the value are dropped), and writing a key keeps every other line as it is.
// The file is read in the ANSI code page; a missing file reads as empty.
class IniFile
{
public:
    explicit IniFile(const QString& path);

    const QString& path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool hasKey(const QString& section, const QString& key) const;

    // Sets the key in memory and writes the file at once (CR LF, ANSI), whole or not at
    // all. Returns false when the file cannot be written; it then stays as it was.
    bool writeString(const QString& section, const QString& key, const QString& value);

    // Finds a file in its folder without regard to the letter case of its name;
    // returns the path as given when no such file exists.
    static QString findCaseInsensitive(const QString& path);

    // How many times an INI file was read from the disk since the program started.
    static int fileReads();

private:
    int findSection(const QString& section) const;
    int findKey(int sectionLine, const QString& key) const;

    QString m_path;
    QStringList m_lines;
};

} // namespace platform
