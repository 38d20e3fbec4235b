#include "Funcoes.h"

#include "Errors.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

namespace shell
{

long double Arredonda(int decimais, long double valor)
{
    if (!std::isfinite(valor)) {
        throw platform::ConversionError::notNumber(
            std::isnan(valor) ? QStringLiteral("NAN") : QStringLiteral("INF"));
    }
    if (valor == 0)
        return 0;
    decimais = qBound(0, decimais, 18);

    // The 18 significant digits of the value, the 18th rounded to nearest with ties to
    // even: "-d.ddddddddddddddddde+XX". The classic locale keeps the text independent
    // of the machine's settings.
    std::ostringstream expanded;
    expanded.imbue(std::locale::classic());
    expanded << std::scientific << std::setprecision(17) << valor;
    const std::string text = expanded.str();
    const bool negative = text[0] == '-';
    const size_t start = negative ? 1 : 0;
    const size_t ePos = text.find('e');
    const std::string digits = text.substr(start, 1) + text.substr(start + 2, ePos - start - 2);
    const int exponent = std::stoi(text.substr(ePos + 1));

    // Digit i stands for 10^(exponent - i); keep the digits down to the last decimal.
    // The first dropped digit decides, halves going away from zero; a value below half
    // a unit of the last decimal gives 0.
    const int keep = std::min(exponent + decimais + 1, int(digits.size()));
    const bool roundUp = keep >= 0 && keep < int(digits.size()) && digits[size_t(keep)] >= '5';
    if (keep <= 0 && !roundUp)
        return 0;
    std::string kept = keep > 0 ? digits.substr(0, size_t(keep)) : std::string("0");
    int leadExponent = keep > 0 ? exponent : exponent + 1;
    if (roundUp) {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[size_t(i)] == '9') {
            kept[size_t(i)] = '0';
            --i;
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            ++leadExponent;
        } else {
            ++kept[size_t(i)];
        }
    }
    std::string rebuilt = std::string(negative ? "-" : "") + kept.substr(0, 1) + "." + kept.substr(1) + "e"
        + std::to_string(leadExponent);
    std::istringstream reader(rebuilt);
    reader.imbue(std::locale::classic());
    long double result = 0;
    reader >> result;
    return result;
}

QString VersaoExe()
{
    return QStringLiteral(COLVANE_VERSION);
}

} // namespace shell
