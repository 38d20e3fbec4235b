/*
 * Builds the common maintenance dialog as one vertical column with no margins or spacing. From top
 * to bottom the column holds a fixed-height title, a 60 px toolbar of five large buttons, the
 * stretching client area and a 43 px bottom bar whose buttons sit at the right. Each button is
 * placed in a panel of its own through botaoEmPainel, and the panel pointers are stored in the
 * public fields so that a derived window can hide a button with its panel. keyPressEvent turns Esc
 * into a press of the first usable button marked cancel. showEvent centres the window once, on its
 * first show.
 */
#include "FormBase.h"

#include "DataControls.h"
#include "GroupBar.h"
#include "ImageModule.h"
#include "Widgets.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <qdrawutil.h>

namespace shell
{

namespace
{

// The background of the dialog and of both button bars.
const quint32 kFundo = 0xD8E9EC;

// The title on its gradient, framed by a raised-and-sunken (bump) edge.
class TituloComBorda : public platform::TitlePanel
{
public:
    using TitlePanel::TitlePanel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base paints the gradient and title first, so the two shaded rectangles are drawn on
        // top of it: an outer raised edge and, 1 px inside it, a sunken one.
        TitlePanel::paintEvent(event);
        QPainter painter(this);
        const QRect r = rect();
        qDrawShadeRect(&painter, r, palette(), false, 1);
        qDrawShadeRect(&painter, r.adjusted(1, 1, -1, -1), palette(), true, 1);
    }
};

QFrame* painelBaixo(QWidget* parent, const QString& nome, int altura)
{
    auto* painel = new QFrame(parent);
    painel->setObjectName(nome);
    painel->setFixedHeight(altura);
    painel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    painel->setAutoFillBackground(true);
    QPalette pal = painel->palette();
    pal.setColor(QPalette::Window, platform::colorFromBgr(kFundo));
    painel->setPalette(pal);
    return painel;
}

// A panel holding one button of the given size; hiding the panel hides the button. The
// button grows, and its panel with it, where this desktop's font needs more room for the
// picture and the whole caption.
platform::BitBtn* botaoEmPainel(QWidget* barra, QHBoxLayout* linha, QWidget*& painel,
    const QString& nomePainel, const QString& nome, const QString& legenda, QSize tamanho,
    QSize tamanhoPainel, const QIcon& icone, Qt::ToolButtonStyle estilo, int ladoDaFigura)
{
    // The panel is returned through the reference, filling the caller's pnlBtn field, and it is
    // the panel, not the button, that goes into the row layout.
    painel = new QWidget(barra);
    painel->setObjectName(nomePainel);
    auto* botao = new platform::BitBtn(legenda, painel);
    botao->setObjectName(nome);
    botao->setToolButtonStyle(estilo);
    botao->setIconSize(QSize(ladoDaFigura, ladoDaFigura));
    botao->setIcon(icone);
    const QSize final = botao->sizeFor(tamanho);
    // The panel grows by the same amount as the button. If sizeFor turns 62×54 into 70×54, the
    // 64×56 panel becomes 72×56 and the button sits at ((72−70)/2, (56−54)/2) = (1, 1).
    tamanhoPainel += final - tamanho;
    painel->setFixedSize(tamanhoPainel);
    botao->setFixedSize(final);
    botao->move((tamanhoPainel.width() - final.width()) / 2, (tamanhoPainel.height() - final.height()) / 2);
    linha->addWidget(painel);
    return botao;
}

} // namespace

TFormBase::TFormBase(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Contas"));
    resize(519, 390);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::colorFromBgr(kFundo));
    setPalette(pal);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);

    // With zero margins and spacing the four bars touch each other and the window edges.
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    PnTitulo = new TituloComBorda(platform::colorFromBgr(0x808040), platform::colorFromBgr(0xA7A653), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setFixedHeight(29);
    coluna->addWidget(PnTitulo);

    PnInc = painelBaixo(this, QStringLiteral("PnInc"), 60);
    auto* barra = new QHBoxLayout(PnInc);
    barra->setContentsMargins(2, 2, 2, 2);
    barra->setSpacing(0);
    const QSize grande(62, 54), painelGrande(64, 56);
    const auto img32 = &TDMImg::ImgCadastro32x32;
    BtnIncluir = botaoEmPainel(PnInc, barra, pnlBtnIncluir, QStringLiteral("pnlBtnIncluir"),
        QStringLiteral("BtnIncluir"), QStringLiteral("&Inserir"), grande, painelGrande,
        buttonPicture(img32, 0), Qt::ToolButtonTextUnderIcon, 32);
    BtnAlterar = botaoEmPainel(PnInc, barra, pnlBtnAlterar, QStringLiteral("pnlBtnAlterar"),
        QStringLiteral("BtnAlterar"), QStringLiteral("&Alterar"), grande, painelGrande,
        buttonPicture(img32, 2), Qt::ToolButtonTextUnderIcon, 32);
    BtnExcluir = botaoEmPainel(PnInc, barra, pnlBtnExcluir, QStringLiteral("pnlBtnExcluir"),
        QStringLiteral("BtnExcluir"), QStringLiteral("&Excluir"), grande, painelGrande,
        buttonPicture(img32, 4), Qt::ToolButtonTextUnderIcon, 32);
    BtnLocalizar = botaoEmPainel(PnInc, barra, pnlBtnLocalizar, QStringLiteral("pnlBtnLocalizar"),
        QStringLiteral("BtnLocalizar"), QStringLiteral("&Localizar"), grande, painelGrande,
        buttonPicture(img32, 6), Qt::ToolButtonTextUnderIcon, 32);
    BtnImprimir = botaoEmPainel(PnInc, barra, pnlBtnImprimir, QStringLiteral("pnlBtnImprimir"),
        QStringLiteral("BtnImprimir"), QStringLiteral("Im&primir"), grande, painelGrande,
        buttonPicture(img32, 8), Qt::ToolButtonTextUnderIcon, 32);
    // The stretch keeps the five buttons packed at the left however wide the window grows.
    barra->addStretch();
    coluna->addWidget(PnInc);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    // Stretch factor 1 gives all extra height to the client area, because the three bars have
    // fixed heights.
    coluna->addWidget(m_client, 1);

    PnConf = painelBaixo(this, QStringLiteral("PnConf"), 43);
    auto* rodape = new QHBoxLayout(PnConf);
    rodape->setContentsMargins(2, 2, 2, 2);
    // The stretch before pnButton pushes the confirm, cancel and leave buttons to the right edge.
    rodape->addStretch();
    pnButton = new QWidget(PnConf);
    pnButton->setObjectName(QStringLiteral("pnButton"));
    auto* botoes = new QHBoxLayout(pnButton);
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->setSpacing(0);
    const QSize medio(86, 33);
    const auto img26 = &TDMImg::ImgCadastro26x26;
    BtnOk = botaoEmPainel(pnButton, botoes, pnlBtnOk, QStringLiteral("pnlBtnOk"), QStringLiteral("BtnOk"),
        QStringLiteral("&Confirmar"), medio, medio, buttonPicture(img26, 0), Qt::ToolButtonTextBesideIcon,
        20);
    BtnCancel = botaoEmPainel(pnButton, botoes, pnlBtnCancel, QStringLiteral("pnlBtnCancel"),
        QStringLiteral("BtnCancel"), QStringLiteral("Cancela&r"), medio, medio, buttonPicture(img26, 2),
        Qt::ToolButtonTextBesideIcon, 20);
    BtnSair = botaoEmPainel(pnButton, botoes, pnlBtnSair, QStringLiteral("pnlBtnSair"),
        QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"), medio, medio,
        buttonPicture(&TDMImg::ImgGeral26x26, 2), Qt::ToolButtonTextBesideIcon, 20);
    // Both buttons are marked cancel so that Esc can reach whichever is usable. Sair's panel
    // starts hidden, so until a derived window shows it, only Cancelar answers Esc.
    BtnCancel->setCancel(true);
    BtnSair->setCancel(true);
    pnlBtnSair->hide();
    rodape->addWidget(pnButton);
    coluna->addWidget(PnConf);

    connect(BtnSair, &QAbstractButton::clicked, this, &TFormBase::BtnSairClick);
}

void TFormBase::BtnSairClick()
{
    close();
}

void TFormBase::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        for (platform::BitBtn* b : findChildren<platform::BitBtn*>()) {
            // isVisibleTo(this) skips a button whose panel is hidden even when the button itself
            // is not. The first button that passes is clicked, and the search stops there.
            if (b->cancel() && b->isEnabled() && b->isVisibleTo(this)) {
                b->click();
                return;
            }
        }
        // The event is accepted instead of being passed to QDialog, whose own Esc handling would
        // reject and close the dialog.
        event->accept(); // Esc alone never closes the window
        return;
    }
    // Esc with a modifier, and every other key, goes through QDialog's usual handling.
    QDialog::keyPressEvent(event);
}

void TFormBase::showEvent(QShowEvent* event)
{
    // The flag makes centring happen only on the first show, so a later show keeps wherever the
    // user moved the window.
    if (!m_centred) {
        m_centred = true;
        QRect r = frameGeometry();
        if (const QWidget* owner = centreOn()) {
            r.moveCenter(owner->frameGeometry().center());
            move(r.topLeft());
        } else if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
    QDialog::showEvent(event);
}

} // namespace shell
