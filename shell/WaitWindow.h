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

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void hideEvent(QHideEvent* event) override; // FormHide
};

// The window while one exists, else nullptr.
extern TfrmAguardeVista* frmAguardeVista;

} // namespace shell
