#pragma once

// How the files that write a budget line's classification fill it: from the query's
// columns named as the court's fields, upper-cased.
#include "Record.h"

namespace generator::files
{

// The organ and its budget unit, from CODORGAO and CODUNDORCAMENTARIA.
inline void setUnidadeOrcamentaria(Record& record, const Row& row)
{
    record.set("CodOrgao", row["CODORGAO"]);
    record.set("CodUndOrcamentaria", row["CODUNDORCAMENTARIA"]);
}

// The programa de trabalho of a budget line: the organ, its budget unit, the function,
// subfunction, program and project or activity, from the columns of the same names.
inline void setProgramaDeTrabalho(Record& record, const Row& row)
{
    setUnidadeOrcamentaria(record, row);
    record.set("CodFuncao", row["CODFUNCAO"]);
    record.set("CodSubFuncao", row["CODSUBFUNCAO"]);
    record.set("CodPrograma", row["CODPROGRAMA"]);
    record.set("CodProjAtividade", row["CODPROJATIVIDADE"]);
}

} // namespace generator::files
