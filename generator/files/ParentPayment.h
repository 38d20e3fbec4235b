#pragma once

#include <QString>

namespace generator::files
{

// A liquidation and the order that paid it, of the parent commitment of a commitment
// (alias `empenho`) that an apportionment row (alias `rateio`) pays without a liquidation of
// its own: a scalar subquery giving `column` ("H.NUMSUB" the liquidation, "K.ORDPGSEQ" the
// order) of one liquidation-and-order pair. The pair paid by the row's own order comes
// first, then the lowest liquidation and order, so that the two columns, read by two such
// subqueries, always name a liquidation and an order that paid it.
inline QString liquidacaoDoPai(const QString& column, const QString& empenho, const QString& rateio)
{
    return QStringLiteral(R"((SELECT FIRST 1 %1 FROM VIEWLIQ H
  INNER JOIN DESSUB I ON I.PKEMP = H.PKEMP AND I.NUMLIQ = H.NUMSUB
  INNER JOIN SUBORD J ON J.PKEMP = I.PKEMP AND J.NUMSUB = I.NUMSUB
  INNER JOIN ORDPAG K ON K.ORDPG = J.ORDPG
  WHERE H.PKEMP = %2.PKEMPA
  ORDER BY CASE WHEN K.ORDPG = %3.ORDPG THEN 0 ELSE 1 END, H.NUMSUB, K.ORDPGSEQ))")
        .arg(column, empenho, rateio);
}

} // namespace generator::files
