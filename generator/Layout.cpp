/*
 * Builds the field descriptions of the court record layouts: two constructors for text and integer
 * fields, the shared header and budget-classification fields, helpers that put a header in front
 * of a record's own fields, and a case-insensitive lookup of a field's position. Shared fields are
 * returned by functions, so each call yields a fresh copy that layouts combine through `Fields`.
 */
#include "Layout.h"

namespace generator
{

LayoutField text(const char* name, int size, Format format, int width)
{
    // A negative width means "not given". For example, a "V" field gets 2 decimals, a "D" field
    // gets 10, and text("CodigoUA", 4, Format::S) gets width 4.
    if (width < 0)
        width = format == Format::V ? 2 : format == Format::D ? 10 : size;
    return { QString::fromUtf8(name), platform::FieldKind::String, size, format, width };
}

LayoutField integer(const char* name, Format format, int width)
{
    // Integer fields carry size 0, so the dataset declares them without a length.
    return { QString::fromUtf8(name), platform::FieldKind::Integer, 0, format, width };
}

namespace header
{

LayoutField codUndGestora()
{
    return text("CodUndGestora", 14, Format::I);
}

LayoutField codigoUA()
{
    return text("CodigoUA", 4, Format::S);
}

LayoutField bimestre()
{
    return text("Bimestre", 1, Format::I);
}

LayoutField exercicio()
{
    return text("Exercicio", 4, Format::S);
}

} // namespace header

namespace orcamento
{

QVector<LayoutField> programaDeTrabalho()
{
    return { text("CodOrgao", 2, Format::S), text("CodUndOrcamentaria", 4, Format::S),
        text("CodFuncao", 2, Format::S), text("CodSubFuncao", 3, Format::S),
        text("CodPrograma", 4, Format::S), text("CodProjAtividade", 4, Format::S) };
}

LayoutField codContaDespesa()
{
    // The size is 17 but the width passed is 16, so the formatter writes sixteen characters of the
    // seventeen the dataset holds.
    return text("CodContaDespesa", 17, Format::S, 16);
}

LayoutField codContaReceita()
{
    return text("CodContaReceita", 17, Format::I, 16);
}

QVector<LayoutField> contaDeReceita()
{
    // The organ and its unit are the programa de trabalho's first two fields.
    return programaDeTrabalho().first(2) << codContaReceita() << text("CodContaContabil", 17, Format::I);
}

QVector<LayoutField> nivelDaContaReceita()
{
    // NumNivelConta is the only integer here, written with a width of 2.
    return { text("TipoNivelConta", 1, Format::S), integer("NumNivelConta", Format::I, 2) };
}

} // namespace orcamento

// The parts are appended in the order given. For example, withHeader({ codContaDespesa(),
// orcamento::programaDeTrabalho() }) yields 4 header fields, then 1, then 6: eleven in all.
QVector<LayoutField> withHeader(std::initializer_list<Fields> fields)
{
    QVector<LayoutField> all { header::codUndGestora(), header::codigoUA(), header::bimestre(),
        header::exercicio() };
    for (const Fields& part : fields)
        all.append(part.list);
    return all;
}

QVector<LayoutField> withYearHeader(std::initializer_list<Fields> fields)
{
    // Same as withHeader but without Bimestre, so the header is three fields.
    QVector<LayoutField> all { header::codUndGestora(), header::codigoUA(), header::exercicio() };
    for (const Fields& part : fields)
        all.append(part.list);
    return all;
}

int Layout::indexOf(const QString& field) const
{
    // This is a linear scan that returns the first name matching regardless of case, or -1 when
    // none does.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace generator
