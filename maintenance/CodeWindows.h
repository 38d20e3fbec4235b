#pragma once

#include "ClientDataSet.h"
#include "DataSetTableModel.h"
#include "FormBase.h"

#include <QMap>

namespace platform
{
class DBGrid;
}

namespace maintenance
{

// A window that attaches court codes to rows of one of the suite's tables: the rows
// in one grid, "&Alterar" opens the code column(s) for input (typed, or picked with
// F2/F3 from a lookup), "&Confirmar" writes every edited row in one transaction and
// "Cancela&r" drops the edits. Only the code columns are ever written.
class GridCodeWindow : public shell::TFormBase
{
    Q_OBJECT
public:
    platform::DBGrid* DBGrid1;
    platform::ClientDataSet& dataSet() { return m_cds; }

public slots:
    void BtnAlterarClick();
    void BtnOkClick();
    void BtnCancelClick();

protected:
    struct GridColumn {
        QString field;
        QString browseTitle;
        QString editTitle;
    };
    GridCodeWindow(QWidget* parent, const QString& dataSetName, const QString& title, QSize size,
        const QString& table, const QVector<platform::FieldDef>& fields, const QVector<GridColumn>& columns,
        const QStringList& codeFields, const QMap<int, QString>& codeCells);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A lookup for the key pressed in edit mode; false when the key opens none.
    virtual bool lookup(int key) = 0;
    // Shows a lookup modally and, on OK, sets the field of the current row from its pick.
    template <class Lookup> void pick(Lookup& window, const QString& field, const QString& pickedField);
    void setCode(const QString& field, const QString& value);
    void refuseInserts();
    // Titles of the columns for browse or edit mode.
    void showTitles(bool edit);
    void setGridEditing(bool edit);
    void reopen();

    QString m_captionPrefix = QStringLiteral("RAR/IZ (Vrs. ");
    bool m_greyGridInEdit = false;
    // Whether confirm also posts a row being inserted, and cancel reads the rows again.
    bool m_unitStyle = false;
    QVector<GridColumn> m_columns;
    platform::ClientDataSet m_cds;
    QString m_table;
};

// Budget units used by the expense budget or the multi-year plan, with their court
// identifier (1 to 14).
class TFrmUnidOrc : public GridCodeWindow
{
    Q_OBJECT
public:
    explicit TFrmUnidOrc(QWidget* parent = nullptr);
    platform::ClientDataSet& CdsUnidOrc = m_cds;

protected:
    bool lookup(int key) override;
};

// Every bank and cash account with its court type (F2) and classification (F3).
class TFrmContaBancaria : public GridCodeWindow
{
    Q_OBJECT
public:
    explicit TFrmContaBancaria(QWidget* parent = nullptr);
    platform::ClientDataSet& CdsConta = m_cds;

protected:
    bool lookup(int key) override;
};

// Every extra-budget record with its court type.
class TFrmExtra : public GridCodeWindow
{
    Q_OBJECT
public:
    explicit TFrmExtra(QWidget* parent = nullptr);
    platform::ClientDataSet& CdsExtra = m_cds;

protected:
    bool lookup(int key) override;
};

// The suite's resource-link codes in use, with their court resource link.
class TFrmVinculo : public GridCodeWindow
{
    Q_OBJECT
public:
    explicit TFrmVinculo(QWidget* parent = nullptr);
    platform::ClientDataSet& CdsVinculo = m_cds;

protected:
    bool lookup(int key) override;
};

// The revenue deductions of the budget with their court deduction code.
class TFrmReceitaDed : public GridCodeWindow
{
    Q_OBJECT
public:
    explicit TFrmReceitaDed(QWidget* parent = nullptr);
    platform::ClientDataSet& CdsRec = m_cds;

protected:
    bool lookup(int key) override;
};

} // namespace maintenance
