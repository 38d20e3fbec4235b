#include "Ansi.h"

namespace platform
{

namespace
{
// Code points of the bytes 0x80..0x9F in Windows-1252; 0 marks the five unassigned bytes,
// which are read as the C1 control of the same number.
const char16_t kHigh[32] = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
    0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
    0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };

int byteOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u && u != 0)
            return 0x80 + i;
    }
    if (u >= 0x80 && u < 0xA0 && kHigh[u - 0x80] == 0)
        return u;
    return -1;
}
} // namespace

int ansiByte(QChar c)
{
    return byteOf(c.unicode());
}

QByteArray toAnsi(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* p = out.data();
    for (QChar c : text) {
        const int b = byteOf(c.unicode());
        *p++ = b >= 0 ? char(b) : '?';
    }
    return out;
}

QString fromAnsi(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *p++ = b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0 ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

} // namespace platform
