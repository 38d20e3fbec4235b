#pragma once

#include "Layouts.h"

// "BalanceteVerificacao.xml": the trial balance of the court's chart of accounts for the
// chosen entity, level by level, summed over the court ledger of each account's subtree.
namespace generator
{
class TFrmGerador;

namespace files
{

Layout balanceteVerificacaoLayout();

// The statement of the accounts of one level (1 to 10) with their six ledger sums.
QString balanceteNivel(
    int nivel, const QString& entidade, const QString& mes1, const QString& dtini, const QString& dtfim);

void BalanceteVerificacao(TFrmGerador& gerador);

} // namespace files
} // namespace generator
