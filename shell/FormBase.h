#pragma once

#include <QDialog>

class QFrame;

namespace platform
{
class BitBtn;
class TitlePanel;
} // namespace platform

namespace shell
{

// The base of the maintenance windows: a gradient title, a toolbar of actions at the
// top, a confirm/cancel/leave bar at the bottom and, between them, the window's own
// controls in clientArea(). It is always shown modally and never on its own; a derived
// window sets its captions, shows "Sair (Esc)" and hides the toolbar buttons it lacks.
class TFormBase : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBase(QWidget* parent = nullptr);

    platform::TitlePanel* PnTitulo;
    QFrame* PnInc;
    QWidget *pnlBtnIncluir, *pnlBtnAlterar, *pnlBtnExcluir, *pnlBtnLocalizar, *pnlBtnImprimir;
    platform::BitBtn *BtnIncluir, *BtnAlterar, *BtnExcluir, *BtnLocalizar, *BtnImprimir;
    QFrame* PnConf;
    QWidget* pnButton;
    QWidget *pnlBtnOk, *pnlBtnCancel, *pnlBtnSair;
    platform::BitBtn *BtnOk, *BtnCancel, *BtnSair;

    // Where a derived window places its inputs and its grid.
    QWidget* clientArea() const { return m_client; }

public slots:
    // Closes the window, which ends its modal loop with the result cancel.
    void BtnSairClick();

protected:
    // Esc presses whichever cancel button can be pressed: "Cancela&r" in edit mode,
    // "Sair (Esc)" in browse mode; with neither, nothing happens.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The window this one is centred on when first shown; the screen when none.
    virtual const QWidget* centreOn() const { return nullptr; }

private:
    QWidget* m_client;
    bool m_centred = false;
};

} // namespace shell
