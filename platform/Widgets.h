#pragma once

#include <QColor>
#include <QIcon>
#include <QStyledItemDelegate>
#include <QVector>
#include <QWidget>

class QAbstractItemView;
class QEvent;
class QTreeView;

namespace platform
{

// Every control carries an integer tag (0 unless set); the browse/edit switches and
// the wait window read it.
int tag(const QObject* control);
void setTag(QObject* control, int tag);

// The platform writes colours as six hexadecimal digits in blue, green, red order
// (D8E9EC is red EC, green E9, blue D8), or the same number in decimal.
QColor colorFromBgr(quint32 bgr);

// Maximises a top-level window; without a window manager (a bare X server) maximising
// does nothing, so the window is first sized to the screen's available area.
void maximize(QWidget* window);

// A picture of the desktop icon theme the application uses (see Application), by its
// standard name ("document-new", "edit-delete" ...); a null icon when the theme has none.
QIcon picture(const QString& name);

// The width a cell of the view needs to show the text whole, with the view's font and
// the style's margins, and room for a picture before it when asked.
int cellWidthFor(const QAbstractItemView* view, const QString& text, bool withPicture = false);

// Keeps each column of a list as wide as its widest text and its title, and never
// narrower than its given width: fitted now and again whenever rows are added or change.
void keepColumnsFitted(QTreeView* view, const QVector<int>& minimumWidths);

// An input that can hold typing it has not yet taken as its value (a date typed in part, or
// a date that does not exist).
class PendingInput
{
public:
    virtual ~PendingInput() = default;
    // Takes what was typed as the input's value. False when it names no value: the input has
    // told the user so and keeps the focus.
    virtual bool commitInput() = 0;
    // Gives up what was typed: the input shows its value again.
    virtual void giveUpInput() = 0;
};

// Marks a control whose press only discards what its window holds (a cancel, a leave): its
// press gives the typing up instead of finishing it, so that a date that does not exist never
// keeps the user from cancelling.
void setGivesUpTyping(QWidget* control, bool givesUp = true);

// Typing is finished before any action of a window runs. A button pressed with the mouse or
// by its mnemonic, or any control that takes the focus by a click, first has the input that
// holds the window's focus take what was typed, whether the button itself takes the focus or
// not and whether the window is active or not (its handler then reads what the field
// shows). A text that names no value is told by the input, and the press or the mnemonic is
// dropped: nothing runs and the focus stays in the input. A control marked by
// setGivesUpTyping has the typing given up instead. The application object asks this
// of every event before delivering it (Application::notify); false drops the event. An input
// that loses the focus to another window takes a text that names a value at once (see
// DateEditor).
bool finishTypingBefore(QObject* receiver, QEvent* event);

// Draws each cell of a list the style's way (selection included) with a thin line along
// its right and bottom edges, as a report view with grid lines shows them.
class GridLinesDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace platform
