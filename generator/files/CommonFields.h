#pragma once

// The fields several files declare alike, and how they fill the same fields from the same
// columns: a budget line's classification from the columns named as the court's fields,
// upper-cased, and the numbers of a commitment, its liquidation and its payment; and the
// header of a record from the columns that name its entity.
#include "CourtValues.h"
#include "Layout.h"
#include "Record.h"
#include "Run.h"

namespace generator::files
{

// The history of a commitment, a liquidation or a payment: the court's field holds 2000
// characters, of which the first 255 are sent.
inline LayoutField historico()
{
    return text("Historico", 2000, Format::S, 255);
}

// A bank account: its bank, its agency and its number, in the field `numero`.
inline QVector<LayoutField> contaBancaria(const char* numero = "NumContaCorrente")
{
    return { text("CodBanco", 5, Format::S), text("CodAgenciaBanco", 5, Format::S),
        text(numero, 20, Format::S) };
}

// An amount of fifteen digits for each field named.
template <size_t N> QVector<LayoutField> quantias(const char* const (&campos)[N])
{
    QVector<LayoutField> fields;
    for (const char* campo : campos)
        fields.append(text(campo, 15, Format::V));
    return fields;
}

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

// An allocation: its programa de trabalho, its expense rubric `rubrica` from CODRUBRICA and
// its court resource link from CODRECVINCULADO.
inline void setDotacao(Record& record, const Row& row, const char* rubrica = "CodContaDespesa")
{
    setProgramaDeTrabalho(record, row);
    record.set(rubrica, row["CODRUBRICA"]);
    record.set("CodRecVinculado", row["CODRECVINCULADO"]);
}

// The court's number of the commitment whose year, month and number the row gives in
// ANOEMPENHO, MESEMPENHO and `numero`.
inline QString numeroDoEmpenho(const Row& row, const char* numero = "NUMEMPENHO")
{
    return NumEmpenho(row.text("ANOEMPENHO"), row.integer("MESEMPENHO"), row.integer(numero));
}

// An amount sent unsigned, of `largura` characters, beside its sign: their fields, and how
// they are filled from VALOR and SINAL ("+" or "-").
inline QVector<LayoutField> valorComSinal(int largura)
{
    return { text("Valor", largura, Format::V), text("Sinal", 1, Format::S) };
}

inline void setValorComSinal(Record& record, const Row& row)
{
    record.set("Valor", row["VALOR"]);
    record.set("Sinal", row["SINAL"]);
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
