#pragma once

#include "DataSetTableModel.h"

#include <QColor>
#include <QMap>
#include <QStyle>

namespace maintenance
{

// How the maintenance windows paint the data cells of their grid: stripes by row
// parity, a highlight on the current row, and in the windows that attach court codes
// a colour per code cell that shows at a glance which rows still lack their code.
enum class PaintScheme {
    Plain, // lookups, deduction codes, record windows
    Code, // budget units, bank accounts, extra-budget records, resource links
    Entity, // the entity code window
};

// The draw state of a cell as the painting rules see it.
struct CellState {
    bool selected = false;
    bool focused = false;
    bool other = false; // hot-tracked, pressed, fixed
};
CellState cellState(QStyle::State state);

struct CellColors {
    QColor background;
    QColor font;
};

// The colours of one data cell. recNo is the row's 1-based position in the grid's
// dataset; codeFilled matters only for a code cell.
CellColors cellColors(PaintScheme scheme, int recNo, bool codeCell, bool codeFilled, CellState state);

// A code counts as filled when its text without surrounding blanks is not empty.
bool codeFilled(const QVariant& value);

// Paints a grid over a dataset (a platform::DBGrid) by one scheme. Code columns are
// given by their position in the grid's column list, each with the field it is
// judged by. Its cell editors take only what their field holds.
class GridRowPainter : public platform::FieldEditorDelegate
{
    Q_OBJECT
public:
    explicit GridRowPainter(
        PaintScheme scheme, const QMap<int, QString>& codeColumns = {}, QObject* parent = nullptr);
    CellColors colorsFor(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    PaintScheme m_scheme;
    QMap<int, QString> m_codeColumns;
};

// Gives the grid a painter of its own.
GridRowPainter* paintRows(
    platform::DBGrid* grid, PaintScheme scheme, const QMap<int, QString>& codeColumns = {});

} // namespace maintenance
