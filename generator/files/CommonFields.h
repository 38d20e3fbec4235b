#pragma once

// How several files fill the same fields from the same columns: a budget line's
// classification from the columns named as the court's fields, upper-cased, and the
// numbers of a commitment, its liquidation and its payment; and the header of a record
// from the columns that name its entity.
#include "CourtValues.h"
#include "Record.h"
#include "Run.h"

namespace generator::files
{

// The header of a record of the entity in EMPRESA, whose managing unit's CNPJ is
// CODUNDGESTORA.
inline void setHeader(Run& run, const Row& row, Record& record)
{
    run.setRecordHeader(record, row["CODUNDGESTORA"], row["EMPRESA"]);
}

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

// The court's number of the commitment whose year, month and number the row gives in
// ANOEMPENHO, MESEMPENHO and `numero`.
inline QString numeroDoEmpenho(const Row& row, const char* numero = "NUMEMPENHO")
{
    return NumEmpenho(row.text("ANOEMPENHO"), row.integer("MESEMPENHO"), row.integer(numero));
}

// The commitment, liquidation and payment numbers of a payment, the commitment being the
// row's own, never its parent.
inline void setNumerosDoPagamento(Record& record, const Row& row)
{
    record.set("NumEmpenho", numeroDoEmpenho(row));
    record.set("NumLiquidacao", NumeroTreze(row.integer("NUMLIQUIDACAO")));
    record.set("NumPagamento", NumeroTreze(row.integer("NUMPAGAMENTO")));
}

} // namespace generator::files
