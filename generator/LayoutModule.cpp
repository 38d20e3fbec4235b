/*
 * Keeps one heap-allocated dataset per layout name, owned by the map and freed on destruction.
 */
#include "LayoutModule.h"

#include "CourtFileTable.h"
#include "Errors.h"

namespace generator
{

TACP* ACP = nullptr;

TACP::TACP()
{
    // The field-less "cds" dataset is declared before the court layouts.
    declare(Layout { QStringLiteral("cds"), {}, {} });
    for (const CourtFileRow& row : courtFileTable())
        declare(row.file->layout);
}

TACP::~TACP()
{
    qDeleteAll(m_datasets);
    // The global pointer is cleared only when it refers to this instance.
    if (ACP == this)
        ACP = nullptr;
}

platform::ClientDataSet& TACP::declare(const Layout& layout)
{
    // Redeclaring a name frees the previous dataset first, so the map never holds two datasets
    // under one name.
    delete m_datasets.take(layout.dataset);
    auto* ds = new platform::ClientDataSet(layout.dataset);
    for (const LayoutField& f : layout.fields)
        ds->addField(f.name, f.kind, f.kind == platform::FieldKind::String ? f.size : 0);
    if (!layout.indexFields.isEmpty())
        ds->setIndexFieldNames(layout.indexFields);
    m_datasets.insert(layout.dataset, ds);
    return *ds;
}

platform::ClientDataSet& TACP::dataset(const QString& name)
{
    // value() gives null for an unknown name, which is turned into an AppError.
    platform::ClientDataSet* ds = m_datasets.value(name);
    if (!ds)
        throw platform::AppError(QStringLiteral("ACP: Component '%1' not found").arg(name));
    return *ds;
}

} // namespace generator
