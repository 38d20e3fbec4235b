#include "Widgets.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>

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

} // namespace platform
