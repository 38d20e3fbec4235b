#pragma once

#include <QColor>
#include <QWidget>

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

} // namespace platform
