#pragma once

#include "ClientDataSet.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QMap>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

namespace platform
{

// The rows of a ClientDataSet as a table, one column per shown field. The model is
// reset whenever the dataset's rows change; the rows are read again when next asked
// for. While the dataset edits, the current row shows its edit; while it inserts, the
// new row shows below the others, which keep their places.
class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title; // the field's name when empty
    };

    explicit DataSetTableModel(ClientDataSet* dataSet, QObject* parent = nullptr);
    ClientDataSet* dataSet() const { return m_dataSet; }

    // The shown columns in order; every field of the dataset when none are set.
    void setColumns(const QVector<Column>& columns);
    QString fieldName(int column) const;
    // The value of a field (shown or not) in a row, counted from 0 in the dataset's order.
    QVariant value(int row, const QString& fieldName) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The font of a field's column title, where it differs from the grid's.
    void setTitleFont(const QString& field, const QFont& font) { m_titleFonts[field.toUpper()] = font; }

    // Fields whose cells accept input; none unless set. Input into a row puts that row
    // into edit state and sets the field from the text (an empty text clears it).
    void setEditableFields(const QStringList& fields) { m_editable = fields; }
    bool isEditableColumn(int column) const;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Whether the last input was refused (a text that is no value of the field, or a
    // post the dataset refused); the application's handler has reported why.
    bool inputRefused() const { return m_refused; }
    // The row (0-based) of a row being inserted, or -1.
    int insertedRow() const;

private:
    struct Cell {
        QVariant value;
        QString text;
    };
    void reload();
    void readRows() const;
    const Cell* cell(int row, int fieldIndex) const;

    QPointer<ClientDataSet> m_dataSet;
    QVector<Column> m_columns;
    QStringList m_editable;
    QMap<QString, QFont> m_titleFonts;
    mutable QVector<QVector<Cell>> m_rows;
    mutable Cell m_live;
    mutable bool m_stale = true;
    bool m_refused = false;
};

// The editor of a grid cell takes only what its field can hold: no more characters than
// a text field's size, digits (and a sign) for an integer field. Nothing typed is cut
// later without a word.
class FieldEditorDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A grid over a dataset: it shows the dataset's rows, keeps its current row on the
// dataset's cursor and moves the cursor when the user picks another row.
//
// Whenever its rows or titles change, every column is made as wide as its widest text
// and its title, so that nothing is cut; when the columns need more room than the grid
// has as its window is first shown, the window is widened as far as the screen allows.
// The columns that take input are scrolled into view. Cell editors are limited to their
// field (FieldEditorDelegate, the default delegate).
class DBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    void setDataSet(ClientDataSet* dataSet, const QVector<DataSetTableModel::Column>& columns = {});
    DataSetTableModel* dataModel() const { return m_model; }
    // Closes an open cell editor, keeping its text (written into the row) or dropping it.
    // A text the row refuses stays in its open editor for correction: false then.
    bool finishEdit(bool keep);
    // Fits the columns to their contents and titles and makes room for them (see above).
    void fitColumns();
    // The width the grid needs to show every column without scrolling sideways.
    int widthForAllColumns() const;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void followCursor();
    // Makes a cell current again (now and after the view's own move ends).
    void stayOn(const QModelIndex& cell);
    int columnWidthNeeded(int column) const;
    void widenWindow();
    void scrollInputColumnsIntoView();
    DataSetTableModel* m_model = nullptr;
    bool m_following = false;
    // The column of the current cell, kept across a reset of the rows.
    int m_column = 0;
    // The window is widened only while it is first shown; afterwards it keeps the size
    // the user sees, and the grid scrolls sideways.
    bool m_windowFitted = false;
    // An input is being written (its refusal's box takes the focus from the editor).
    bool m_committing = false;
    // The open editor whose text the row refused.
    QPointer<QWidget> m_refusedEditor;
};

} // namespace platform
