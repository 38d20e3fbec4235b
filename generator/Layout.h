#pragma once

#include "ClientDataSet.h"

#include <QString>
#include <QVector>
#include <initializer_list>

namespace generator
{

// How the court wants a field written: the field formatter's kind ("D" date, "V" amount,
// "S" text, "I" digits), or the value as the file gives it.
enum class Format : char { Plain = 0, D = 'D', V = 'V', S = 'S', I = 'I' };

// One element of a court file's record: the field name is the XML element name. The
// dataset holds a text of `size` characters or an integer; the value is formatted by
// `format` with `width` (for "V" the number of decimals).
struct LayoutField {
    QString name;
    platform::FieldKind kind = platform::FieldKind::String;
    int size = 20;
    Format format = Format::Plain;
    int width = 0;
};

// A text element of `size` characters formatted by `format`; the width is the size for
// "S" and "I", two decimals for "V", unless given.
LayoutField text(const char* name, int size, Format format, int width = -1);
// An integer element formatted by `format` with `width`.
LayoutField integer(const char* name, Format format, int width);

// The header most court records open with, each field declared here once: the managing
// unit's CNPJ, its court unit code, the reference (the bimester's digit, "0" for the budget)
// and the fiscal year.
namespace header
{
LayoutField codUndGestora();
LayoutField codigoUA();
LayoutField bimestre();
LayoutField exercicio();
} // namespace header

// The fields that classify a budget line, each declared here once.
namespace orcamento
{
// The programa de trabalho: the organ, its budget unit, the function, subfunction, program
// and project or activity, in this order.
QVector<LayoutField> programaDeTrabalho();
// The expense rubric: the court reads sixteen of its seventeen characters.
LayoutField codContaDespesa();
// The revenue rubric: the court reads sixteen of its seventeen digits.
LayoutField codContaReceita();
// A budget unit's revenue account: the organ, its unit, the revenue rubric and the court's
// ledger account the revenue is booked to.
QVector<LayoutField> contaDeReceita();
// The level of a revenue account in the chart: its type and its number.
QVector<LayoutField> nivelDaContaReceita();
} // namespace orcamento

// A field or a group of fields declared once, so that a layout lists both alike.
struct Fields {
    Fields(LayoutField field)
        : list { std::move(field) }
    {
    }
    Fields(QVector<LayoutField> group)
        : list(std::move(group))
    {
    }
    QVector<LayoutField> list;
};

// The four header fields in the court's usual order, then the record's own fields.
QVector<LayoutField> withHeader(std::initializer_list<Fields> fields);
// The header of the files that speak of the whole year: the managing unit's CNPJ, its court
// unit code and the fiscal year, then the record's own fields (a record of these that also
// names the bimester puts it first among them).
QVector<LayoutField> withYearHeader(std::initializer_list<Fields> fields);

// A court file's record layout, in element order.
struct Layout {
    QString dataset; // the layout's dataset in TACP, also the record element's name
    QVector<LayoutField> fields;
    QString indexFields = {}; // ";"-separated; records are written in this order when set

    int indexOf(const QString& field) const;
};

} // namespace generator
