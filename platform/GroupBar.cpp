/*
 * Builds the window's side bar, its title panel and a scrolling status-bar pane. GroupBar keeps
 * one vertical layout that ends in a stretch, and each group caption or button goes in just above
 * that stretch, so they stack from the top in call order. TitlePanel stores its colours and
 * caption and repaints them on each change. MarqueeLabel fixes its width to fit its text, and a
 * timer started in the constructor moves the text one step per delay.
 */
#include "GroupBar.h"

#include "Widgets.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace platform
{

GroupBar::GroupBar(const QColor& background, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    // Without auto-fill the Window colour set just below would not be painted behind the bar.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setSpacing(2);
    // This stretch must stay the layout's last item: it pushes every group and button to the top.
    m_layout->addStretch(1);
}

void GroupBar::addGroup(const QString& caption)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(caption);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: white; background: rgba(255,255,255,40); padding: 4px;"));
    // Inserting at count() - 1 places the caption just above the trailing stretch, after whatever
    // was added before. The caption also serves as the label's object name.
    m_layout->insertWidget(m_layout->count() - 1, label);
}

QToolButton* GroupBar::addButton(
    const QString& objectName, const QString& caption, const QIcon& picture, int width, int height)
{
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setIcon(picture);
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setFixedSize(width, height);
    button->setCursor(Qt::PointingHandCursor);
    // Hovered, pressed or focused, the button's face stays dark enough for its white caption.
    button->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; font-family: Tahoma; border: 1px solid transparent; border-radius: 3px; "
        "background: transparent; }"
        "QToolButton:hover { background: rgba(255, 255, 255, 40); border-color: rgba(255, 255, 255, 90); }"
        "QToolButton:pressed { background: rgba(0, 0, 0, 50); }"
        "QToolButton:focus { border: 1px dotted white; }"));
    setTag(button, 66);
    // Like a caption, the button goes above the stretch, so it lands under the group added last.
    m_layout->insertWidget(m_layout->count() - 1, button);
    return button;
}

TitlePanel::TitlePanel(const QColor& from, const QColor& to, QWidget* parent)
    : QWidget(parent)
    , m_from(from)
    , m_to(to)
{
}

void TitlePanel::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void TitlePanel::setTextColor(const QColor& color)
{
    m_text = color;
    update();
}

void TitlePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The gradient runs across the width, with m_from at the left edge and m_to at the right.
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    painter.fillRect(rect(), gradient);
    painter.setPen(m_text);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(15);
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(rect().adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
}

} // namespace platform

namespace platform
{

namespace
{
// Room left and right of the text, and the room it drifts in when the pane is widened for it.
const int kMargin = 3;
const int kDrift = 40;
} // namespace

MarqueeLabel::MarqueeLabel(const QString& text, int delayMs, int designedWidth, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_designedWidth(designedWidth)
{
    fitWidth();
    startTimer(delayMs);
}

void MarqueeLabel::fitWidth()
{
    const int textWidth = fontMetrics().horizontalAdvance(m_text);
    // For example, with a designed width of 100 and text 120 wide, the width is max(100, 120 + 6 +
    // 40) = 166, which leaves exactly kDrift of room.
    setFixedWidth(std::max(m_designedWidth, textWidth + 2 * kMargin + kDrift));
}

QRect MarqueeLabel::textRect() const
{
    const int textWidth = fontMetrics().horizontalAdvance(m_text);
    // No room (text as wide as the pane allows) keeps the text still at the left margin.
    const int room = std::max(0, width() - 2 * kMargin - textWidth);
    // From the right edge to the left one, then back.
    const int step = room > 0 ? m_offset % (2 * room) : 0;
    // With room 40: offset 0 gives x = 43 (right), offset 40 gives x = 3 (left), offset 60 gives x
    // = 23, and offset 80 is back at the right.
    const int x = kMargin + (step <= room ? room - step : step - room);
    return QRect(x, 0, textWidth, height());
}

void MarqueeLabel::advance()
{
    m_offset += 1;
    // The offset keeps growing while hidden, but nothing is repainted then.
    if (isVisible())
        update();
}

void MarqueeLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawText(textRect(), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

void MarqueeLabel::timerEvent(QTimerEvent*)
{
    advance();
}

void MarqueeLabel::changeEvent(QEvent* event)
{
    // A new font changes the text's width, so the pane is sized again before the base class
    // handles the event.
    if (event->type() == QEvent::FontChange)
        fitWidth();
    QWidget::changeEvent(event);
}

} // namespace platform
