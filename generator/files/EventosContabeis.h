#pragma once

#include "Layouts.h"

#include <QVector>

// "RelEventosContabeis.xml" and "EventosContabeis.xml": the ledger in the court's chart,
// its events translated into the court's event numbers through the events list of the
// accounting-events database.
namespace generator
{
class TFrmGerador;

namespace files
{

QVector<Layout> eventosLayouts();

// The relation of events to accounts found in the whole year's ledger.
void RelEventosContabeis(TFrmGerador& gerador);
// The ledger entries dated in the run's period.
void EventosContabeis(TFrmGerador& gerador);

} // namespace files
} // namespace generator
