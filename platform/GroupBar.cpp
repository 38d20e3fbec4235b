#include "GroupBar.h"

#include "Widgets.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace platform
{

GroupBar::GroupBar(const QColor& background, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setSpacing(2);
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
    m_layout->insertWidget(m_layout->count() - 1, label);
}

QToolButton* GroupBar::addButton(const QString& objectName, const QString& caption, int width, int height)
{
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setFixedSize(width, height);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { color: white; font-family: Tahoma; border: none; "
                                         "background: transparent; }"
                                         "QToolButton:hover { background: rgba(255, 255, 255, 40); }"
                                         "QToolButton:pressed { background: rgba(0, 0, 0, 40); }"));
    setTag(button, 66);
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

MarqueeLabel::MarqueeLabel(const QString& text, int delayMs, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
{
    startTimer(delayMs);
}

void MarqueeLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int textWidth = painter.fontMetrics().horizontalAdvance(m_text);
    const int x = width() - (m_offset % (width() + textWidth + 1));
    painter.drawText(QRect(x, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

void MarqueeLabel::timerEvent(QTimerEvent*)
{
    m_offset += 1;
    if (isVisible())
        update();
}

} // namespace platform
