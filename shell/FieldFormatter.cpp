#include "FieldFormatter.h"

#include "Funcoes.h"
#include "ModuleLocale.h"

namespace shell
{

namespace
{

// Dates of the court's files are day/month/year; the suite's own SQL texts write
// them with points ('31.12.2014').
QString formataData(const QString& valor)
{
    if (valor.isEmpty())
        return QString();
    QString texto = valor;
    texto.replace(QLatin1Char('.'), QLatin1Char('/'));
    return platform::ModuleLocale::dateToText(platform::ModuleLocale::textToDate(texto));
}

// The court reads amounts with a point and exactly two decimals (one when asked).
QString formataValor(const QString& valor, int tamanho)
{
    if (valor.isEmpty())
        return QStringLiteral("0.00");
    const double numero = platform::ModuleLocale::textToFloat(valor);
    return FormataValor(platform::Currency::fromDouble(numero), tamanho);
}

// Codes: digits only, zero-padded on the left to the width and never longer.
QString formataInteiro(const QString& valor, int tamanho)
{
    const QString digitos = SoNumeros(valor);
    if (digitos.isEmpty())
        return QStringLiteral("0");
    if (tamanho <= 0)
        return QString();
    return StrZero(TiraZeroEsquerda(digitos), tamanho).left(tamanho);
}

} // namespace

QString FormataValor(platform::Currency quantia, int tamanho)
{
    QString texto = platform::ModuleLocale::formatCurrency(quantia, tamanho == 1 ? 1 : 2, false);
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    return texto;
}

QString FormataTexto(const QString& valor, int tamanho)
{
    // Free text: cut to the layout width first, then folded, so a line break inside the
    // width shortens the result and nothing beyond the cut is pulled in.
    if (tamanho <= 0)
        return QString();
    const QString cortado = valor.left(tamanho);
    // Most values are plain text already: one look at each character, no copy.
    return SemAcentosNemQuebras(cortado) ? cortado : TiraEnter(TiraAcentos(cortado));
}

QString FormataInteiro(qint64 numero, int tamanho)
{
    if (tamanho <= 0)
        return QString();
    // The text of a number has digits only after its sign; zero has none once its leading
    // zeros are gone.
    const quint64 absoluto = numero < 0 ? 0 - quint64(numero) : quint64(numero);
    const QString digitos = absoluto == 0 ? QString() : QString::number(absoluto);
    return StrZero(digitos, tamanho).left(tamanho);
}

QString FormataCampo(const QString& tipo, const QString& valor, int tamanho)
{
    if (tipo.size() == 1) {
        switch (tipo.at(0).toUpper().unicode()) {
        case 'D':
            return formataData(valor);
        case 'V':
            return formataValor(valor, tamanho);
        case 'S':
            return FormataTexto(valor, tamanho);
        case 'I':
            return formataInteiro(valor, tamanho);
        default:
            break;
        }
    }
    return QString();
}

} // namespace shell
