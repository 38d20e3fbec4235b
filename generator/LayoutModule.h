#pragma once

#include "Layout.h"

#include <QMap>
#include <QStringList>

namespace generator
{

// The layout data module: one in-memory dataset per court layout, declared from the
// court-file table. Datasets have no storage of their own; a run in "design" mode recreates
// the dataset of each file it writes and keeps every record there for the development copy
// (any other run holds only the record being written).
class TACP
{
public:
    // Declares the layout of every court file (and the field-less dataset "cds").
    TACP();
    ~TACP();
    TACP(const TACP&) = delete;
    TACP& operator=(const TACP&) = delete;

    // Adds (or replaces) the dataset of a layout.
    platform::ClientDataSet& declare(const Layout& layout);
    // The dataset of a layout; AppError when no such layout is declared.
    platform::ClientDataSet& dataset(const QString& name);

private:
    QMap<QString, platform::ClientDataSet*> m_datasets;
};

// The single instance, created by the program body after the main data module.
extern TACP* ACP;

} // namespace generator
