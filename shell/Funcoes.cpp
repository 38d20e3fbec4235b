#include "Funcoes.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace shell
{

long double Arredonda(int decimais, long double valor)
{
    if (valor == 0)
        return 0;
    // 18 significant digits: d.ddddddddddddddddde±x
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", valor);
    const std::string text(buffer);
    const bool negative = text[0] == '-';
    const size_t start = negative ? 1 : 0;
    const size_t ePos = text.find('e');
    std::string digits = text.substr(start, 1) + text.substr(start + 2, ePos - start - 2);
    const int exponent = std::atoi(text.c_str() + ePos + 1);

    // Position (in digits) of the last kept decimal: digit i stands for 10^(exponent - i).
    const int keep = exponent + decimais + 1; // number of digits kept
    if (keep < 0)
        return 0;
    std::string kept = keep >= int(digits.size()) ? digits : digits.substr(0, size_t(keep));
    const bool roundUp = keep < int(digits.size()) && digits[size_t(keep)] >= '5';
    int scaleExponent = exponent;
    if (kept.empty())
        kept = "0";
    if (roundUp) {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[size_t(i)] == '9') {
            kept[size_t(i)] = '0';
            --i;
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            ++scaleExponent;
        } else {
            kept[size_t(i)] = char(kept[size_t(i)] + 1);
        }
        if (keep == 0)
            scaleExponent = exponent + 1; // "0" became "1" one place up
    }
    // Rebuild as d.ddd e x and read back.
    std::string rebuilt = std::string(negative ? "-" : "") + kept.substr(0, 1) + "." + kept.substr(1) + "e"
        + std::to_string(scaleExponent);
    if (keep == 0 && !roundUp)
        return 0;
    return std::strtold(rebuilt.c_str(), nullptr);
}

QString VersaoExe()
{
    return QStringLiteral(COLVANE_VERSION);
}

} // namespace shell
