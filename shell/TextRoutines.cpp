#include "Funcoes.h"

#include "Ansi.h"

#include <algorithm>
#include <array>

// Cleaning and padding of values before they go into the court's files.
namespace shell
{

namespace
{

// The folding table of TiraAcentos over Windows-1252 bytes: symbols that the court's
// files must not carry become blanks, accented letters their plain letter.
constexpr std::array<unsigned char, 256> foldingTable()
{
    // Source characters in the order of the suite's list; À and Ü appear twice,
    // and the first position wins (both give the same letter).
    constexpr unsigned char source[] = {
        '*', '?', '!', '@', 0x87, '&', 0xE2, 0xEA, 0xEE, 0xF4, 0xFB, // â ê î ô û
        0xE3, 0xF5, // ã õ
        0xE1, 0xE9, 0xED, 0xF3, 0xFA, // á é í ó ú
        0xE0, 0xE8, 0xEC, 0xF2, 0xF9, // à è ì ò ù
        0xE7, // ç
        0xC0, 0xC2, 0xCA, 0xD4, 0xDB, // À Â Ê Ô Û
        0xC3, 0xD5, // Ã Õ
        0xC1, 0xC9, 0xCD, 0xD3, 0xDA, // Á É Í Ó Ú
        0xC0, 0xC8, 0xCC, 0xD2, 0xD9, // À È Ì Ò Ù
        0xC7, 0xDC, // Ç Ü
        0xBA, 0xB0, 0xAA, // º ° ª
        0xE4, 0xEB, 0xEF, 0xF6, 0xFC, // ä ë ï ö ü
        0xC4, 0xCB, 0xCF, 0xD6, 0xDC, // Ä Ë Ï Ö Ü
        '#', 0xB4, '`', 0xA8, '^', '~', '"', '>', '<', 0xA7, 0xA2, 0xAC, 0xA3, 0xB3, 0xB2, 0xB9, '\'', 0x0C,
        ',', // form feed, comma
    };
    static_assert(sizeof source == 75, "the source list has 75 characters");
    constexpr char replacement[]
        = "    cEaeiouaoaeiouaeioucAAEOUAOAEIOUAEIOUCUooaaeiouAEIOU                    ";
    static_assert(sizeof replacement - 1 == 76, "the replacement list has 76 characters");

    std::array<unsigned char, 256> table {};
    std::array<bool, 256> seen {};
    for (int b = 0; b < 256; ++b)
        table[size_t(b)] = static_cast<unsigned char>(b);
    for (size_t i = 0; i < sizeof source; ++i) {
        if (seen[source[i]])
            continue;
        seen[source[i]] = true;
        table[source[i]] = static_cast<unsigned char>(replacement[i]);
    }
    return table;
}

constexpr std::array<unsigned char, 256> kFolding = foldingTable();

// An ASCII character the folding gives back as it is.
bool keptByFolding(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 && kFolding[u] == u;
}

} // namespace

QString TiraZeroEsquerda(const QString& texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('-') || (c >= QLatin1Char('1') && c <= QLatin1Char('9')))
            return texto.mid(i, 20);
    }
    return QString();
}

QString StrZero(const QString& texto, int tamanho)
{
    const qsizetype n = tamanho - texto.size();
    return n > 0 ? QString(n, QLatin1Char('0')) + texto : texto;
}

QString StrZero(qint64 numero, int tamanho)
{
    if (numero < 0)
        return QStringLiteral("%1").arg(numero, tamanho, 10, QLatin1Char('0'));
    return StrZero(QString::number(numero), tamanho);
}

QString TiraEnter(const QString& texto)
{
    // Most values hold no line break: they are returned as they are, without a copy.
    if (!texto.contains(QLatin1Char('\r')) && !texto.contains(QLatin1Char('\n')))
        return texto;
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            out.append(c);
    }
    return out;
}

QString ZeroDireita(int tamanho, const QString& texto)
{
    if (tamanho <= 0)
        return QString();
    const qsizetype n = tamanho - texto.size();
    return n > 0 ? texto + QString(n, QLatin1Char('0')) : texto.left(tamanho);
}

QString TiraAcentos(const QString& texto)
{
    // A text of plain letters, digits and the symbols the table keeps is its own result.
    if (std::all_of(texto.cbegin(), texto.cend(), keptByFolding))
        return texto;
    // Below 0x80 and from 0xA0 to 0xFF a character is its own Windows-1252 byte, and so is
    // what the table gives for it: such a text is folded in place.
    const bool ownBytes = std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 || (u >= 0xA0 && u <= 0xFF);
    });
    if (ownBytes) {
        QString folded = texto;
        for (QChar& c : folded)
            c = QChar(kFolding[c.unicode()]);
        return folded;
    }
    QByteArray bytes = platform::toAnsi(texto);
    for (char& b : bytes)
        b = static_cast<char>(kFolding[static_cast<unsigned char>(b)]);
    return platform::fromAnsi(bytes);
}

bool SemAcentosNemQuebras(const QString& texto)
{
    return std::all_of(texto.cbegin(), texto.cend(),
        [](QChar c) { return keptByFolding(c) && c != QLatin1Char('\r') && c != QLatin1Char('\n'); });
}

QString SoNumeros(const QString& texto)
{
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (std::all_of(texto.cbegin(), texto.cend(), digit))
        return texto;
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out.append(c);
    }
    return out;
}

bool AnoBissexto(int ano)
{
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

} // namespace shell
