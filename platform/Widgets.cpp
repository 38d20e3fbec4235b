#include "Widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QVariant>
#include <algorithm>
#include <limits>

namespace platform
{

namespace
{
const char* kTag = "colvaneTag";
}

int tag(const QObject* control)
{
    return control ? control->property(kTag).toInt() : 0;
}

void setTag(QObject* control, int value)
{
    control->setProperty(kTag, value);
}

QColor colorFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void maximize(QWidget* window)
{
    if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

QIcon picture(const QString& name)
{
    return QIcon::fromTheme(name);
}

int cellWidthFor(const QAbstractItemView* view, const QString& text, bool withPicture)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    if (withPicture) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        const int side = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(side, side);
    }
    return view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width();
}

void keepColumnsFitted(QTreeView* view, const QVector<int>& minimumWidths)
{
    QHeaderView* header = view->header();
    header->setResizeContentsPrecision(-1);
    // Fits the columns first to last; a change of some cells fits only their columns, so
    // that a row whose cells are set one by one costs one column's measure per cell.
    auto fit = [view, header, minimumWidths](int first, int last) {
        const QAbstractItemModel* model = view->model();
        for (int c = std::max(first, 0); model && c <= std::min(last, model->columnCount() - 1); ++c) {
            const int width = std::max(
                { minimumWidths.value(c), static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(c),
                    header->sectionSizeHint(c) });
            if (header->sectionSize(c) != width)
                header->resizeSection(c, width);
        }
    };
    const auto fitAll = [fit] { fit(0, std::numeric_limits<int>::max()); };
    // Not on a reset: a list's model is reset while the list is being destroyed, and a list
    // emptied keeps its widths until rows come again.
    QAbstractItemModel* model = view->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view, fitAll);
    QObject::connect(model, &QAbstractItemModel::dataChanged, view,
        [fit](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            fit(topLeft.column(), bottomRight.column());
        });
    fitAll();
}

namespace
{

// The control a press on a widget acts on: the first enabled one, from the widget up to its
// window, that is a button or takes the focus by a click (as the press gives the focus);
// none when the press falls on nothing that acts.
QWidget* pressedControl(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->isEnabled()
            && (qobject_cast<QAbstractButton*>(w) || (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

const char* const kGivesUpTyping = "givesUpTyping";

} // namespace

void setGivesUpTyping(QWidget* control, bool givesUp)
{
    control->setProperty(kGivesUpTyping, givesUp);
}

bool finishTypingBefore(QObject* receiver, QEvent* event)
{
    if (!receiver->isWidgetType())
        return true;
    auto* widget = static_cast<QWidget*>(receiver);
    QWidget* control = nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        control = pressedControl(widget);
        break;
    case QEvent::Shortcut:
        if (qobject_cast<QAbstractButton*>(widget) && widget->isEnabled())
            control = widget;
        break;
    default:
        break;
    }
    if (!control)
        return true;
    // The input holding the window's focus (the focus of an inactive window is kept for its
    // return); a press on the input itself is the input's own.
    for (QWidget* w = control->window()->focusWidget(); w; w = w->parentWidget()) {
        if (auto* input = dynamic_cast<PendingInput*>(w)) {
            if (w == control || w->isAncestorOf(control))
                return true;
            if (!control->property(kGivesUpTyping).toBool())
                return input->commitInput();
            input->giveUpInput();
            return true;
        }
        if (w->isWindow())
            break;
    }
    return true;
}

void GridLinesDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(QColor(0xd4, 0xd0, 0xc8));
    const QRect r = option.rect;
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

QSize GridLinesDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Room for the lines, so that they never cover the text.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(1, 1);
}

} // namespace platform
