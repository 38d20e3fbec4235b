#pragma once

#include <QString>

// Turns the error text of a failed database write into one or more message boxes.
// The maintenance windows call it from the post, delete and update-error events of
// their datasets. User-interface thread only.
namespace shell
{

// Shows the boxes for the text: constraint violations by the names the suite gives
// them, a deadlock (after which the program ends once the current event has been
// handled), a required field, an unknown column and the suite's maintenance lock.
// Raises nothing and always returns true.
bool TrataErro(const QString& mensagem);

// A line feed, then the text from the index (0-based) up to and including the first
// double quote at or after it, or to the end of the text when there is none: the
// name of the offending constraint as the database quotes it.
QString ExtraiObjeto(const QString& mensagem, int posicao);

} // namespace shell
