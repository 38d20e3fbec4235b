#pragma once

#include <QString>

// General routines of the module shared by the main window, the generator and the
// maintenance windows.
namespace shell
{

// The value rounded to the given number of decimals through fixed-point text:
// the value is expanded to 18 significant digits, then cut with halves away from
// zero. A double 2.675 (2.67499999999999982...) gives 2.67; an amount 2.6750 divided
// by 10000 in extended precision expands to exactly 2.675 and gives 2.68.
// ConversionError for a value that is not finite.
long double Arredonda(int decimais, long double valor);

// The program's version as major.minor.release.build.
QString VersaoExe();

// The part of the text from its first "-" or digit 1-9, at most 20 characters.
QString TiraZeroEsquerda(const QString& texto);
// The text with "0" added on the left up to the width; never cut.
QString StrZero(const QString& texto, int tamanho);
// The number in decimal with "0" added on the left up to the width (after the sign of a
// negative number); never cut.
QString StrZero(qint64 numero, int tamanho);
// The text without carriage returns and line feeds.
QString TiraEnter(const QString& texto);
// The text cut to the width, then "0" added on the right up to the width.
QString ZeroDireita(int tamanho, const QString& texto);
// Accented letters folded to plain letters, the listed symbols turned into blanks.
QString TiraAcentos(const QString& texto);
// Whether TiraAcentos and TiraEnter both give the text back as it is: no accented letter,
// listed symbol, line break or character beyond ASCII.
bool SemAcentosNemQuebras(const QString& texto);
// Only the digits "0" to "9" of the text, in order.
QString SoNumeros(const QString& texto);
// Gregorian leap-year test.
bool AnoBissexto(int ano);

} // namespace shell
