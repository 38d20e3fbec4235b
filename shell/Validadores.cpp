/*
 * Checks CPF and CNPJ numbers as typed. digitosAceitos collects the digits, rejecting any
 * character other than the allowed separators. valido then requires the exact digit count and not
 * all digits equal. Finally digitoVerificador computes the two modulo-11 check digits from the
 * given weight lists and compares them with the last two digits.
 */
#include "Validadores.h"

#include <QVector>
#include <algorithm>

namespace shell
{

namespace
{

// The digits of the text; false when it holds a character the edit does not accept.
bool digitosAceitos(const QString& texto, QVector<int>& digitos)
{
    for (const QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos.append(c.unicode() - '0');
        else if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('.')
            && c != QLatin1Char('/') && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

// The check digit over the leading digits, one weight per digit.
int digitoVerificador(const QVector<int>& digitos, const QVector<int>& pesos)
{
    int soma = 0;
    // Only as many leading digits as there are weights are summed, which is 9 or 10 for a CPF and
    // 12 or 13 for a CNPJ.
    for (int i = 0; i < pesos.size(); ++i)
        soma += digitos.at(i) * pesos.at(i);
    const int resto = soma % 11;
    // A remainder of 0 or 1 gives 0. For example, a sum of 100 leaves 1 and gives 0; a sum of 105
    // leaves 6 and gives 5.
    return resto < 2 ? 0 : 11 - resto;
}

bool valido(const QString& texto, int tamanho, const QVector<int>& pesos1, const QVector<int>& pesos2)
{
    QVector<int> d;
    if (!digitosAceitos(texto, d))
        return false;
    // A text of only separators, such as "___.___.___-__", counts as valid.
    if (d.isEmpty())
        return true;
    if (d.size() != tamanho)
        return false;
    // Repeated digits such as "11111111111" pass the check-digit arithmetic, so they are rejected
    // here.
    if (std::all_of(d.cbegin(), d.cend(), [&](int x) { return x == d.first(); }))
        return false;
    return digitoVerificador(d, pesos1) == d.at(tamanho - 2)
        && digitoVerificador(d, pesos2) == d.at(tamanho - 1);
}

} // namespace

bool vcpf(const QString& texto)
{
    return valido(texto, 11, { 10, 9, 8, 7, 6, 5, 4, 3, 2 }, { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2 });
}

bool vcnpj(const QString& texto)
{
    return valido(
        texto, 14, { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 }, { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 });
}

} // namespace shell
