#pragma once

#include "ClientDataSet.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

namespace generator
{

// One element of a court file's record: the field name is the XML element name.
// Court layouts hold only text fields (with their size) and integer fields.
struct LayoutField {
    QString name;
    platform::FieldKind kind = platform::FieldKind::String;
    int size = 20;
};

// A court file's record layout, in element order.
struct Layout {
    QString dataset; // name of the dataset in TACP (also the record's usual name)
    QVector<LayoutField> fields;
    QString indexFields; // ";"-separated; records are written in this order when set
};

// The layout data module: one in-memory dataset per court file, declared from the
// layout tables of the court files. Datasets have no storage of their own; each run
// recreates the dataset of each file it writes.
class TACP : public QObject
{
    Q_OBJECT
public:
    // Declares every court layout (and the unused field-less dataset "cds").
    explicit TACP(QObject* parent = nullptr);
    ~TACP() override;

    // Adds (or replaces) the dataset of a layout.
    platform::ClientDataSet& declare(const Layout& layout);
    // The dataset of a layout; AppError when no such layout is declared.
    platform::ClientDataSet& dataset(const QString& name);
    bool has(const QString& name) const;
    QStringList names() const;

private:
    QMap<QString, platform::ClientDataSet*> m_datasets;
};

// The single instance, created by the program body after the main data module.
extern TACP* ACP;

} // namespace generator
