/*
 * A borderless, fixed-size wait window centred on the primary screen. Constructing it publishes it
 * through frmAguardeVista, and the destructor clears that pointer only if it still points to this
 * window. Each show pushes a wait cursor and each hide or destruction pops one. showPainted pumps
 * events until the window is exposed, then repaints it.
 */
#include "WaitWindow.h"

#include "Application.h"
#include "Widgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

namespace shell
{

// The most recently constructed window. A newer window replaces it, and deleting an older one
// leaves it alone.
TfrmAguardeVista* frmAguardeVista = nullptr;

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
    , lblCaption(new QLabel(QStringLiteral("Aguarde..."), this))
    , PROGRESS(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    setFixedSize(400, 100);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 220, 192));
    setPalette(p);

    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    f.setPointSize(12);
    lblCaption->setFont(f);
    lblCaption->setAlignment(Qt::AlignCenter);
    PROGRESS->setFixedSize(390, 16);
    // A maximum of 1 keeps the bar hidden when shown, until a caller raises the maximum above 1 on
    // a window tagged 99.
    PROGRESS->setMaximum(1);
    PROGRESS->setFormat(QStringLiteral("%p%"));
    PROGRESS->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption, 1);
    layout->addWidget(PROGRESS, 0, Qt::AlignHCenter);
    frmAguardeVista = this;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TfrmAguardeVista::~TfrmAguardeVista()
{
    // At most one override level is restored here, covering a window destroyed while still shown.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (frmAguardeVista == this)
        frmAguardeVista = nullptr;
}

void TfrmAguardeVista::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Tag 99 shows the bar only when it has a real range, and resets the caption. Other tags
    // always hide the bar.
    if (platform::tag(this) == 99) {
        PROGRESS->setVisible(PROGRESS->maximum() > 1);
        lblCaption->setText(QStringLiteral("Aguarde..."));
    } else {
        PROGRESS->hide();
    }
    platform::processMessages();
}

void TfrmAguardeVista::showPainted()
{
    show();
    QElapsedTimer waited;
    waited.start();
    // Waits up to 2000 ms, in 10 ms sleeps, for the window system to expose the window. User input
    // stays queued meanwhile.
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
    // The repaint is synchronous, so the window is drawn before the caller's slow work begins.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmAguardeVista::hideEvent(QHideEvent* event)
{
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QDialog::hideEvent(event);
}

} // namespace shell
