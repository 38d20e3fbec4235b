#include "Funcoes.h"

// The text and number routines of the module (to be completed).
namespace shell {

QString TiraZeroEsquerda(const QString& texto) { return texto; }
QString StrZero(const QString& texto, int) { return texto; }
QString TiraEnter(const QString& texto) { return texto; }
QString ZeroDireita(int, const QString& texto) { return texto; }
QString TiraAcentos(const QString& texto) { return texto; }
QString SoNumeros(const QString& texto) { return texto; }
bool AnoBissexto(int) { return false; }

} // namespace shell
