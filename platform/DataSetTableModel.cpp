#include "DataSetTableModel.h"

#include "Application.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace platform
{

DataSetTableModel::DataSetTableModel(ClientDataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
{
    connect(dataSet, &ClientDataSet::dataChanged, this, &DataSetTableModel::reload);
    // The row being edited shows what its controls write into it as they write it.
    connect(dataSet, &ClientDataSet::currentRowEdited, this, [this] {
        const int row = insertedRow() >= 0 ? insertedRow() : (m_dataSet ? m_dataSet->recNo() - 1 : -1);
        if (row >= 0 && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DataSetTableModel::setColumns(const QVector<Column>& columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void DataSetTableModel::reload()
{
    beginResetModel();
    m_stale = true;
    m_rows.clear();
    endResetModel();
}

QString DataSetTableModel::fieldName(int column) const
{
    if (!m_columns.isEmpty())
        return column >= 0 && column < m_columns.size() ? m_columns[column].field : QString();
    if (!m_dataSet || column < 0 || column >= m_dataSet->fieldCount())
        return {};
    return m_dataSet->fieldDefs()[column].name;
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataSet || !m_dataSet->active())
        return 0;
    return m_dataSet->recordCount() + (insertedRow() >= 0 ? 1 : 0);
}

int DataSetTableModel::insertedRow() const
{
    if (!m_dataSet || m_dataSet->state() != ClientDataSet::State::Insert)
        return -1;
    return m_dataSet->recordCount();
}

int DataSetTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (!m_columns.isEmpty())
        return int(m_columns.size());
    return m_dataSet ? m_dataSet->fieldCount() : 0;
}

void DataSetTableModel::readRows() const
{
    const ClientDataSet& ds = *m_dataSet;
    const int count = ds.recordCount();
    m_rows.clear();
    m_rows.resize(count);
    for (int r = 0; r < count; ++r) {
        QVector<Cell>& row = m_rows[r];
        row.resize(ds.fieldCount());
        for (int f = 0; f < ds.fieldCount(); ++f)
            row[f] = { ds.valueAt(r, f), ds.textAt(r, f) };
    }
    m_stale = false;
}

const DataSetTableModel::Cell* DataSetTableModel::cell(int row, int fieldIndex) const
{
    if (!m_dataSet || !m_dataSet->active() || fieldIndex < 0 || fieldIndex >= m_dataSet->fieldCount())
        return nullptr;
    const bool editedRow = m_dataSet->state() == ClientDataSet::State::Edit && row == m_dataSet->recNo() - 1;
    if (editedRow || row == insertedRow()) {
        Field& f = m_dataSet->field(fieldIndex);
        m_live = { f.value(), f.asString() };
        return &m_live;
    }
    if (m_stale)
        readRows();
    if (row < 0 || row >= m_rows.size() || fieldIndex >= m_rows[row].size())
        return nullptr;
    return &m_rows[row][fieldIndex];
}

QVariant DataSetTableModel::value(int row, const QString& name) const
{
    Field* f = m_dataSet && m_dataSet->active() ? m_dataSet->findField(name) : nullptr;
    const Cell* c = f ? cell(row, f->index()) : nullptr;
    return c ? c->value : QVariant();
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    Field* f = m_dataSet && m_dataSet->active() ? m_dataSet->findField(fieldName(index.column())) : nullptr;
    const Cell* c = f ? cell(index.row(), f->index()) : nullptr;
    if (!c)
        return {};
    // An editable cell is edited as text, as the platform's grids do.
    if (role == Qt::EditRole && (flags(index) & Qt::ItemIsEditable))
        return c->text;
    return role == Qt::DisplayRole ? QVariant(c->text) : c->value;
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::FontRole && orientation == Qt::Horizontal) {
        const auto it = m_titleFonts.constFind(fieldName(section).toUpper());
        return it == m_titleFonts.constEnd() ? QVariant() : QVariant(*it);
    }
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (!m_columns.isEmpty() && section < m_columns.size() && !m_columns[section].title.isEmpty())
        return m_columns[section].title;
    return fieldName(section);
}

bool DataSetTableModel::isEditableColumn(int column) const
{
    return m_editable.contains(fieldName(column), Qt::CaseInsensitive);
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && isEditableColumn(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !m_dataSet || !m_dataSet->active())
        return false;
    // Called from inside the view: a refused post or a text that is no number goes to
    // the application's handler from here, and the row keeps what it held.
    bool written = false;
    guarded([&] {
        if (index.row() != m_dataSet->recNo() - 1 && index.row() != insertedRow()) {
            m_dataSet->post();
            m_dataSet->setRecNo(index.row() + 1);
        }
        m_dataSet->edit();
        Field& f = m_dataSet->fieldByName(fieldName(index.column()));
        const QString text = value.toString();
        if (text.isEmpty() || (f.kind() != FieldKind::String && text.trimmed().isEmpty()))
            f.clear();
        else
            f.setAsString(text);
        written = true;
    });
    m_refused = !written;
    if (written)
        emit dataChanged(index, index);
    return written;
}

QWidget* FieldEditorDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    const auto* model = qobject_cast<const DataSetTableModel*>(index.model());
    ClientDataSet* ds = model ? model->dataSet() : nullptr;
    const Field* f = line && ds && ds->active() ? ds->findField(model->fieldName(index.column())) : nullptr;
    if (!f)
        return editor;
    switch (f->kind()) {
    case FieldKind::String:
        if (f->size() > 0)
            line->setMaxLength(f->size());
        break;
    case FieldKind::Integer:
        // As many digits as the largest value has; a larger number is refused when written.
        line->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,10}")), line));
        break;
    case FieldKind::LargeInt:
        line->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,19}")), line));
        break;
    default:
        break;
    }
    return editor;
}

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new FieldEditorDelegate(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Widths are measured over every row, not only the first screenful.
    horizontalHeader()->setResizeContentsPrecision(-1);
    // Sideways the grid moves by pixels: moved by whole columns, a column wider than the grid
    // came into view by its end, its text cut off at the start.
    setHorizontalScrollMode(ScrollPerPixel);
}

void DBGrid::setDataSet(ClientDataSet* dataSet, const QVector<DataSetTableModel::Column>& columns)
{
    delete m_model;
    m_model = new DataSetTableModel(dataSet, this);
    m_model->setColumns(columns);
    setModel(m_model);
    connect(dataSet, &ClientDataSet::cursorMoved, this, &DBGrid::followCursor, Qt::UniqueConnection);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::followCursor);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::fitColumns);
    followCursor();
    fitColumns();
}

void DBGrid::fitColumns()
{
    if (!m_model)
        return;
    ensurePolished();
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < m_model->columnCount(); ++c)
        header->resizeSection(c, columnWidthNeeded(c));
    widenWindow();
    // The window takes its new width when the window system has placed it.
    QTimer::singleShot(0, this, &DBGrid::scrollInputColumnsIntoView);
}

int DBGrid::columnWidthNeeded(int column) const
{
    // The widest text or the title, and a little air so that neighbouring texts do not touch.
    const int air = fontMetrics().averageCharWidth();
    return std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column)) + air;
}

int DBGrid::widthForAllColumns() const
{
    int width = 2 * frameWidth();
    for (int c = 0; m_model && c < m_model->columnCount(); ++c)
        width += columnWidthNeeded(c);
    if (!verticalHeader()->isHidden())
        width += verticalHeader()->sizeHint().width();
    const int rowsRoom = height() - 2 * frameWidth() - horizontalHeader()->sizeHint().height();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && verticalHeader()->length() > rowsRoom)
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    return width;
}

void DBGrid::widenWindow()
{
    // Before it is shown the grid has no width of its own to compare with; once shown,
    // the window keeps its size.
    QWidget* top = window();
    if (top == this || !isVisible() || m_windowFitted)
        return;
    m_windowFitted = true;
    const int missing = widthForAllColumns() - width();
    if (missing <= 0)
        return;
    QScreen* screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const int decoration = top->isVisible() ? top->frameGeometry().width() - top->width() : 0;
    const int grow = std::min(missing, room.width() - decoration - top->width());
    if (grow <= 0)
        return;
    QRect g = top->geometry();
    g.setWidth(g.width() + grow);
    if (top->isVisible()) {
        // Widened on both sides, so that a centred window stays centred.
        g.moveLeft(std::max(room.left() + decoration / 2, g.left() - grow / 2));
        g.moveRight(std::min(g.right(), room.right() - decoration / 2));
    }
    top->setGeometry(g);
}

void DBGrid::scrollInputColumnsIntoView()
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    for (int c = m_model->columnCount() - 1; c >= 0; --c) {
        if (m_model->isEditableColumn(c))
            scrollTo(m_model->index(row, c));
    }
}

bool DBGrid::finishEdit(bool keep)
{
    if (state() != QAbstractItemView::EditingState)
        return true;
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !viewport()->isAncestorOf(editor))
        editor = m_refusedEditor;
    if (!editor)
        return true;
    if (keep) {
        commitData(editor);
        if (editor == m_refusedEditor)
            return false;
    }
    m_refusedEditor = nullptr;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void DBGrid::commitData(QWidget* editor)
{
    // The box that reports a refused text takes the focus from the editor, and the editor
    // would be written again on losing it.
    if (m_committing || !m_model)
        return;
    m_committing = true;
    QTableView::commitData(editor);
    m_committing = false;
    m_refusedEditor = m_model->inputRefused() ? editor : nullptr;
}

void DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A refused text stays in its editor for correction; Esc drops it.
    const bool keep
        = m_committing || (editor == m_refusedEditor && hint != QAbstractItemDelegate::RevertModelCache);
    if (keep) {
        editor->setFocus();
        return;
    }
    m_refusedEditor = nullptr;
    QTableView::closeEditor(editor, hint);
}

void DBGrid::stayOn(const QModelIndex& cell)
{
    if (!cell.isValid()) {
        followCursor();
        return;
    }
    const QPersistentModelIndex at(cell);
    const auto back = [this, at] {
        if (!at.isValid())
            return;
        m_following = true;
        setCurrentIndex(at);
        m_following = false;
    };
    back();
    // The view selects the cell it was moving to once this returns; select this one again
    // after that.
    QMetaObject::invokeMethod(this, back, Qt::QueuedConnection);
}

void DBGrid::followCursor()
{
    ClientDataSet* ds = m_model ? m_model->dataSet() : nullptr;
    if (!ds || !ds->active())
        return;
    const int inserted = m_model->insertedRow();
    if (ds->isEmpty() && inserted < 0)
        return;
    m_following = true;
    const int column = currentIndex().isValid() ? currentIndex().column() : m_column;
    setCurrentIndex(m_model->index(inserted >= 0 ? inserted : ds->recNo() - 1, column));
    m_following = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // A text refused as the user left its cell (the editor losing the focus to the grid wrote
    // it just before the move) has been told: the move does not write it a second time.
    const bool refusedBefore = m_refusedEditor && !m_following;
    if (!refusedBefore)
        QTableView::currentChanged(current, previous);
    if (current.isValid() && !refusedBefore)
        m_column = current.column();
    ClientDataSet* ds = m_model ? m_model->dataSet() : nullptr;
    if (m_following || !current.isValid() || !ds || !ds->active())
        return;
    if (m_refusedEditor) {
        // A refused text is still open for correction: the grid stays on its cell.
        stayOn(previous);
        return;
    }
    const int inserted = m_model->insertedRow();
    if (current.row() == (inserted >= 0 ? inserted : ds->recNo() - 1))
        return;
    // Leaving a row that is being edited keeps the edit, as moving the cursor does. A
    // post that is refused keeps the dataset on its row, and the grid goes back to it:
    // the row the user sees is always the row that a lookup or a save works on.
    bool left = false;
    guarded([&] {
        if (ds->state() != ClientDataSet::State::Browse)
            ds->post();
        ds->setRecNo(current.row() + 1);
        left = true;
    });
    if (!left) {
        followCursor();
        // The view selects the row it was moving to once this returns; select the
        // dataset's row again after that.
        QMetaObject::invokeMethod(this, &DBGrid::followCursor, Qt::QueuedConnection);
    }
}

} // namespace platform
