#pragma once

#include <QString>

// General routines of the module shared by the main window, the generator and the
// maintenance windows.
namespace shell {

// The value rounded to the given number of decimals through fixed-point text:
// the value is expanded to 18 significant digits, then cut with halves away from
// zero. A double 2.345 (2.34499999999999997...) gives 2.34; an extended 2.345 that
// came from a four-decimal amount gives 2.35.
long double Arredonda(int decimais, long double valor);

// The program's version as major.minor.release.build.
QString VersaoExe();

} // namespace shell
