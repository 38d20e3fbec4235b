#pragma once

#include <QString>

// The CPF and CNPJ validators of the main data module.
namespace shell
{

// A CPF or CNPJ as typed may hold only digits, blanks and "-", "." "/", "_"; a text
// without any digit counts as valid (nothing was typed). Otherwise its digits must be 11
// (CPF) or 14 (CNPJ), not all equal, and end with the two modulo-11 check digits.
bool vcpf(const QString& texto);
bool vcnpj(const QString& texto);

} // namespace shell
