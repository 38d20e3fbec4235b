#pragma once

#include <QColor>
#include <QIcon>
#include <QToolButton>
#include <QWidget>

class QVBoxLayout;

namespace platform
{

// A bar of titled groups of flat buttons down the side of a window.
class GroupBar : public QWidget
{
    Q_OBJECT
public:
    explicit GroupBar(const QColor& background, QWidget* parent = nullptr);
    // Starts a new group under a caption.
    void addGroup(const QString& caption);
    // Adds a flat button (width x height) with its picture beside the caption to the
    // last group.
    QToolButton* addButton(const QString& objectName, const QString& caption, const QIcon& picture = {},
        int width = 145, int height = 40);

private:
    QVBoxLayout* m_layout;
};

// A title panel with a left-aligned caption on a horizontal gradient.
class TitlePanel : public QWidget
{
    Q_OBJECT
public:
    TitlePanel(const QColor& from, const QColor& to, QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    // The caption's colour, white unless set.
    void setTextColor(const QColor& color);
    QColor textColor() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_from, m_to;
    QColor m_text = Qt::white;
    QString m_caption;
};

} // namespace platform

namespace platform
{

// A status-bar pane whose text scrolls. The pane is at least as wide as its text, so the
// text is always read whole: it drifts from the right edge to the left and back within
// the room the pane leaves it.
class MarqueeLabel : public QWidget
{
    Q_OBJECT
public:
    // The pane is given its designed width, or the text's width and a margin to drift in
    // when the text needs more.
    MarqueeLabel(const QString& text, int delayMs, int designedWidth, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    // Where the text is drawn now.
    QRect textRect() const;
    // Moves the text one step, as the timer does every delay.
    void advance();

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitWidth();
    QString m_text;
    int m_designedWidth;
    int m_offset = 0;
};

} // namespace platform
