#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace shell
{

// The borderless "Aguarde..." window shown while something slow happens on the
// user-interface thread. It paints itself by processing pending messages once when shown.
class TfrmAguardeVista : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);
    ~TfrmAguardeVista() override;

    QLabel* lblCaption;
    QProgressBar* PROGRESS;

    // Shows the window and returns once it is on the screen and painted, so that the slow
    // work after it runs behind a painted window (a window system maps a new window only
    // after a few messages; one pass is not always enough). The user's input waits.
    void showPainted();

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void hideEvent(QHideEvent* event) override; // FormHide
};

// The window while one exists, else nullptr.
extern TfrmAguardeVista* frmAguardeVista;

} // namespace shell
