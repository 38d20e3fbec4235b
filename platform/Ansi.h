#pragma once

#include <QByteArray>
#include <QString>

namespace platform
{

// The suite's ANSI code page is always Windows-1252 on the systems it serves.
// A character that the code page cannot hold becomes "?".
QByteArray toAnsi(const QString& text);
QString fromAnsi(const QByteArray& bytes);

// The character's byte in Windows-1252 (0 to 255), or -1 when the code page cannot hold it.
int ansiByte(QChar c);

} // namespace platform
