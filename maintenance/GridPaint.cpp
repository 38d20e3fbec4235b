/*
 * Paints grid cells with alternating row stripes and, in code columns, a background showing
 * whether the code is filled. paintRows installs a GridRowPainter as the grid's delegate. For each
 * cell, colorsFor checks whether the column is a code column and reads its field. cellColors then
 * picks the stripe, the fill colour or the highlight from the scheme and the cell's state. paint
 * draws the item with that background and without the style's own selection.
 */
#include "GridPaint.h"

#include "DataSetTableModel.h"
#include "Widgets.h"

#include <QApplication>
#include <QPainter>

namespace maintenance
{

namespace
{

struct SchemeColors {
    quint32 odd, even, highlight;
};

// Values are BGR, as colorFromBgr reads them; Entity and any other scheme fall through to the last
// set.
SchemeColors colorsOf(PaintScheme scheme)
{
    switch (scheme) {
    case PaintScheme::Plain:
        return { 0xE6EFEF, 0xEFF7F7, 0x9CDEF7 };
    case PaintScheme::Code:
        return { 0xE6EFEF, 0xEFF7F7, 0x6CB6FF };
    case PaintScheme::Entity:
        break;
    }
    return { 0xC5DADA, 0xF7F9F9, 0x6CB6FF };
}

const quint32 kFilled = 0xC0DCC0;
const quint32 kEmpty = 0x8080FF;
const quint32 kEmptyCurrent = 0x0000FF;

} // namespace

CellState cellState(QStyle::State state)
{
    CellState s;
    s.selected = state.testFlag(QStyle::State_Selected);
    s.focused = state.testFlag(QStyle::State_HasFocus);
    // other is set for a hovered or pressed cell.
    s.other = state & (QStyle::State_MouseOver | QStyle::State_Sunken);
    return s;
}

bool codeFilled(const QVariant& value)
{
    // Null, empty or blank text counts as empty, e.g. "  " is empty and "01" is filled.
    return !value.isNull() && !value.toString().trimmed().isEmpty();
}

CellColors cellColors(PaintScheme scheme, int recNo, bool codeCell, bool filled, CellState state)
{
    const SchemeColors c = colorsOf(scheme);
    // recNo is 1-based, so grid row 0 gives recNo 1 and the odd stripe.
    quint32 background = recNo % 2 != 0 ? c.odd : c.even;
    const bool codes = scheme != PaintScheme::Plain && codeCell;
    // Plain ignores code columns. Code marks both empty and filled cells, while Entity marks only
    // empty ones and leaves filled cells striped. The font is always black.
    if (codes) {
        if (!filled)
            background = kEmpty;
        else if (scheme == PaintScheme::Code)
            background = kFilled;
    }
    // Only a cell that is just selected and/or focused is highlighted; a hot-tracked or
    // pressed one keeps its stripe.
    if ((state.selected || state.focused) && !state.other) {
        background = c.highlight;
        if (codes && !filled)
            background = kEmptyCurrent;
    }
    return { platform::colorFromBgr(background), platform::colorFromBgr(0x000000) };
}

GridRowPainter::GridRowPainter(PaintScheme scheme, const QMap<int, QString>& codeColumns, QObject* parent)
    : platform::FieldEditorDelegate(parent)
    , m_scheme(scheme)
    , m_codeColumns(codeColumns)
{
}

CellColors GridRowPainter::colorsFor(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto it = m_codeColumns.constFind(index.column());
    const bool codeCell = it != m_codeColumns.constEnd();
    bool filled = false;
    if (codeCell) {
        // Each code column is judged by its own field, shown or not.
        const auto* model = qobject_cast<const platform::DataSetTableModel*>(index.model());
        // The field named for the column is read through the dataset model; any other model falls
        // back to the cell's own edit data.
        filled = codeFilled(model ? model->value(index.row(), *it) : index.data(Qt::EditRole));
    }
    return cellColors(m_scheme, index.row() + 1, codeCell, filled, cellState(option.state));
}

void GridRowPainter::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CellColors colors = colorsFor(option, index);
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Clearing Selected stops the style painting its own highlight over the computed background.
    opt.state &= ~QStyle::State_Selected;
    opt.backgroundBrush = colors.background;
    // Text is forced to the chosen font colour in every palette group, so selected or disabled
    // cells read the same.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        opt.palette.setColor(group, QPalette::Text, colors.font);
        opt.palette.setColor(group, QPalette::HighlightedText, colors.font);
    }
    painter->fillRect(opt.rect, colors.background);
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}

GridRowPainter* paintRows(platform::DBGrid* grid, PaintScheme scheme, const QMap<int, QString>& codeColumns)
{
    // The painter is parented to the grid and goes with it.
    auto* painter = new GridRowPainter(scheme, codeColumns, grid);
    grid->setItemDelegate(painter);
    return painter;
}

} // namespace maintenance
