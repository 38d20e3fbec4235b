#pragma once

#include "BalanceteReceita.h"
#include "Receita.h"
#include "ReceitaArrecadada.h"

#include <QVector>

// The three revenue files of a period run.
namespace generator::files
{

inline QVector<Layout> receitaLayouts()
{
    return { balanceteReceitaLayout(), receitaLayout(), receitaArrecadadaLayout() };
}

} // namespace generator::files
