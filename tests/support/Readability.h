#pragma once

// Measures of what a user reads on a window: whether a text fits its cell or title whole,
// and how well a text stands out from its background in a picture of the window.

#include <QAbstractItemView>
#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace readability
{

// Whether the text fits a cell of the given width whole: its width in the view's font
// and the margins the style keeps on both sides of a cell's text, within the cell (a
// grid's cell gives one pixel to the grid line).
inline bool fitsCell(const QAbstractItemView* view, int columnWidth, const QString& text)
{
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const auto* table = qobject_cast<const QTableView*>(view);
    const int gridLine = table && table->showGrid() ? 1 : 0;
    return QFontMetrics(view->font()).horizontalAdvance(text) + 2 * margin + gridLine <= columnWidth;
}

// Whether a title fits its section whole; measured in bold, as the header shows the
// titles of the columns of the current row.
inline bool fitsTitle(const QHeaderView* header, int section, const QString& title)
{
    QFont bold = header->font();
    bold.setBold(true);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return QFontMetrics(bold).horizontalAdvance(title) + 2 * margin <= header->sectionSize(section);
}

// Relative luminance of a colour, as the accessibility guidelines define it.
inline double luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text with its background in an area of a picture: the background is
// the colour most of the area shows, the text the colour that stands out most from it.
// White on white gives 1; the guidelines ask 3 at least of large text and 4.5 of small.
inline double textContrast(const QImage& picture, const QRect& area)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect r = area.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    if (counts.isEmpty())
        return 0;
    QRgb background = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    double best = 1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        best = std::max(best, contrast(QColor(background), QColor(it.key())));
    return best;
}

} // namespace readability
