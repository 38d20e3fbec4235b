/*
 * Builds the program's MDI main window: a black header with the year label and the leave button, a
 * coloured group bar whose buttons open the generator as a child window or the parameter windows
 * as modal dialogs, and a status bar with panes for version, year and client. Three panels lie in
 * the MDI viewport behind the child windows. PLeft and PRight take a margin of half the window
 * width beyond 1024, and PCenter takes the middle. On the first showing, FormShow opens the
 * connection, reads client and year, and imports the reference tables when the year has no links.
 * ABRE closes the active child before adding another, and PCenter shows again when no child frame
 * remains.
 */
#include "MainWindow.h"

#include "Application.h"
#include "DataModule.h"
#include "Dialogs.h"
#include "Errors.h"
#include "Funcoes.h"
#include "GroupBar.h"
#include "Hooks.h"
#include "ModuleLocale.h"
#include "Settings.h"
#include "WaitWindow.h"
#include "Widgets.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace shell
{

namespace
{
const QColor kBackground = platform::colorFromBgr(14215660); // RGB 236, 233, 216
const QColor kGroupBar = platform::colorFromBgr(8355584); // RGB 0, 127, 127

// Finds the program's own file without regard to case, with or without ".EXE".
QString programFile(const QString& folder)
{
    // Only plain files are listed, and each name is compared without regard to case against both
    // spellings; the first match in listing order wins, and an empty result makes mainWindowTitle
    // keep its design text.
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(QLatin1String("Colvane.EXE"), Qt::CaseInsensitive) == 0
            || entry.compare(QLatin1String("Colvane"), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

// The pane's text is written later, by FormCreate (VRS) and FormShow (Exerc, Scliente).
QLabel* statusPane(QWidget* parent, const QString& name, int width)
{
    auto* pane = new QLabel(parent);
    pane->setObjectName(name);
    pane->setFixedWidth(width);
    return pane;
}
} // namespace

void prepareApplication(QApplication& app)
{
    app.setApplicationName(QStringLiteral("RAR-IZ"));
}

QString mainWindowTitle(const QString& programFolder, const QStringList& arguments)
{
    QString title = QStringLiteral("FrmPrincipalColvane");
    const QString file = programFile(programFolder);
    if (!file.isEmpty()) {
        // The program file's modification time is the date shown in the caption.
        const QDateTime written = QFileInfo(file).lastModified();
        title = QStringLiteral("KOVA 8.0 - MÓDULO RAR/IZ - Atualizado dia ")
            + platform::ModuleLocale::dateTimeToText(written) + QStringLiteral(" - Versão: ") + VersaoExe();
    }
    // Only the second argument counts, compared exactly: arguments {"prog", "design"} add "
    // (Debug)", while {"prog"} or {"prog", "Design"} leave the title as it is.
    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("design"))
        title += QStringLiteral(" (Debug)");
    return title;
}

TFrmPrincipalColvane::TFrmPrincipalColvane(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmPrincipalColvane"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);

    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette p = central->palette();
    p.setColor(QPalette::Window, kBackground);
    central->setPalette(p);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildHeader(central);
    // buildHeader returns nothing, so its widget is found again by the object name "Header"; the
    // two names must stay equal.
    outer->addWidget(central->findChild<QWidget*>(QStringLiteral("Header")));

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    m_groupBar = new platform::GroupBar(kGroupBar, central);
    m_groupBar->setObjectName(QStringLiteral("RzGroupBar1"));
    m_groupBar->setFixedWidth(160);
    buildGroupBar(m_groupBar);
    body->addWidget(m_groupBar);

    m_mdi = new QMdiArea(central);
    m_mdi->setBackground(kBackground);
    body->addWidget(m_mdi, 1);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    // The panels lie in the MDI client area, behind the child windows.
    PLeft = new QWidget(m_mdi->viewport());
    PLeft->setObjectName(QStringLiteral("PLeft"));
    PCenter = new QWidget(m_mdi->viewport());
    PCenter->setObjectName(QStringLiteral("PCenter"));
    PRight = new QWidget(m_mdi->viewport());
    PRight->setObjectName(QStringLiteral("PRight"));
    // The viewport can change size without the main window resizing, so its own resize events also
    // lay the panels out.
    m_mdi->viewport()->installEventFilter(this);
    // This margin holds only until the first resize, when FormResize computes it from the width.
    m_margin = 9;

    buildStatusBar();
    // FormCreate runs after buildStatusBar because it writes into VRS.
    FormCreate(arguments);
}

TFrmPrincipalColvane::~TFrmPrincipalColvane() = default;

void TFrmPrincipalColvane::buildHeader(QWidget* parent)
{
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("Header"));
    header->setFixedHeight(71);
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, Qt::black);
    header->setPalette(p);

    lblAno = new QLabel(header);
    lblAno->setObjectName(QStringLiteral("lblAno"));
    // The label has a fixed position and is not in the header's layout, which holds only the
    // stretch and the leave button, so a wider window does not move it.
    lblAno->setGeometry(430, 44, 115, 23);
    QFont f(QStringLiteral("Tahoma"));
    f.setItalic(true);
    f.setPointSize(14);
    lblAno->setFont(f);
    lblAno->setStyleSheet(QStringLiteral("color: white;"));

    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->addStretch(1);
    auto* sair = new QToolButton(header);
    sair->setObjectName(QStringLiteral("SpeedButton1"));
    sair->setText(QStringLiteral("Sair"));
    sair->setIcon(platform::picture(QStringLiteral("system-log-out")));
    sair->setIconSize(QSize(32, 32));
    sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    sair->setFixedSize(41, 60);
    sair->setAutoRaise(true);
    sair->setCursor(Qt::PointingHandCursor);
    // Leaving never waits for a date typed in the open window to name a day.
    platform::setGivesUpTyping(sair);
    // On the black header the white caption needs a dark face when hovered, pressed or focused.
    sair->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; font-weight: bold; border: 1px solid transparent; border-radius: 3px; "
        "background: transparent; }"
        "QToolButton:hover { background: rgba(255, 255, 255, 45); border-color: rgba(255, 255, 255, 90); }"
        "QToolButton:pressed { background: rgba(255, 255, 255, 25); }"
        "QToolButton:focus { border: 1px dotted white; }"));
    layout->addWidget(sair, 0, Qt::AlignTop);
    connect(
        sair, &QToolButton::clicked, this, [this] { platform::guarded([this] { SpeedButton1Click(); }); });
}

void TFrmPrincipalColvane::buildGroupBar(platform::GroupBar* bar)
{
    bar->addGroup(QStringLiteral("Geração"));
    connect(bar->addButton(QStringLiteral("SpeedButton3"), QStringLiteral("Gerador XML"),
                platform::picture(QStringLiteral("text-x-generic"))),
        &QToolButton::clicked, this, [this] { platform::guarded([this] { SpeedButton3Click(); }); });
    connect(bar->addButton(QStringLiteral("SpeedButton7"), QStringLiteral("Log de Erros"),
                platform::picture(QStringLiteral("dialog-warning"))),
        &QToolButton::clicked, this, [this] { platform::guarded([this] { SpeedButton7Click(); }); });

    bar->addGroup(QStringLiteral("Parâmetros"));
    struct Parameter {
        QString name, caption, picture;
    };
    const QList<Parameter> parameters = {
        { QStringLiteral("SpeedButton11"), QStringLiteral("Unidade Gestora"),
            QStringLiteral("system-users") },
        { QStringLiteral("SpeedButton2"), QStringLiteral("Tipo Unid.Orçam."),
            QStringLiteral("x-office-spreadsheet") },
        { QStringLiteral("SpeedButton4"), QStringLiteral("Tipo Conta Banc."),
            QStringLiteral("accessories-calculator") },
        { QStringLiteral("SpeedButton8"), QStringLiteral("Tipo Ficha Extra"),
            QStringLiteral("x-office-spreadsheet") },
        { QStringLiteral("SpeedButton6"), QStringLiteral("Cad. Vinculo"),
            QStringLiteral("document-properties") },
        { QStringLiteral("SpeedButton5"), QStringLiteral("Vinculo RAR/IZ"),
            QStringLiteral("x-office-address-book") },
        { QStringLiteral("SpeedButton9"), QStringLiteral("Publ. RGF/RREO"),
            QStringLiteral("internet-news-reader") },
        { QStringLiteral("SpeedButton10"), QStringLiteral("Receitas Deduç."),
            QStringLiteral("x-office-spreadsheet") },
    };
    // The button name is copied into the lambda because the binding refers to an element of
    // parameters, which dies when this function returns, long before any click.
    for (const auto& [name, caption, picture] : parameters) {
        QToolButton* b = bar->addButton(name, caption, platform::picture(picture));
        connect(b, &QToolButton::clicked, this,
            [this, name = name] { platform::guarded([&] { openModal(name); }); });
    }
    // "Receitas Deduç." stays hidden.
    button(QStringLiteral("SpeedButton10"))->setVisible(false);
}

void TFrmPrincipalColvane::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setFixedHeight(19);
    RzMarqueeStatus1
        = new platform::MarqueeLabel(QStringLiteral("Tribunal de Contas do Estado de Alagoas"), 50, 159, bar);
    RzMarqueeStatus1->setObjectName(QStringLiteral("RzMarqueeStatus1"));
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSize(8);
    RzMarqueeStatus1->setFont(verdana);
    VRS = statusPane(bar, QStringLiteral("VRS"), 121);
    Exerc = statusPane(bar, QStringLiteral("Exerc"), 89);
    Scliente = statusPane(bar, QStringLiteral("Scliente"), 456);
    bar->addWidget(RzMarqueeStatus1);
    bar->addWidget(VRS);
    bar->addWidget(Exerc);
    bar->addWidget(Scliente);
}

QToolButton* TFrmPrincipalColvane::button(const QString& objectName) const
{
    return findChild<QToolButton*>(objectName);
}

void TFrmPrincipalColvane::FormCreate(const QStringList& arguments)
{
    setWindowTitle(mainWindowTitle(programFolder(), arguments));
    VRS->setText(QStringLiteral("Vrs: ") + VersaoExe());
}

void TFrmPrincipalColvane::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // showEvent comes on every showing, e.g. after a restore from minimised; m_shown lets FormShow
    // run on the first one only.
    if (m_shown)
        return;
    m_shown = true;
    // Handlers run inside guarded() so that no exception crosses the toolkit's frames.
    platform::guarded([this] { FormShow(); });
}

void TFrmPrincipalColvane::FormShow()
{
    // SilentAbort passes through so that a stop request still ends the program; any other failure
    // to connect is told and halts the module.
    try {
        DM->Conexao.open();
    } catch (const platform::SilentAbort&) {
        throw;
    } catch (...) {
        platform::messageBox(
            QStringLiteral("Erro ao Conectar com a Base de Dados!\rO Módulo será Finalizado!!"),
            QStringLiteral("Erro"), platform::MsgIcon::Error);
        platform::halt();
    }

    DM->CdsAux.close();
    DM->CdsAux.commandText = QStringLiteral("select clnt1,mexer from cadcli");
    DM->CdsAux.open();
    // fieldByName reads the current row, so only the first row of cadcli gives the year and the
    // client.
    const QString mexer = DM->CdsAux.fieldByName(QStringLiteral("MEXER")).asString();
    Exerc->setText(QStringLiteral("Ex: ") + mexer);
    Scliente->setText(DM->CdsAux.fieldByName(QStringLiteral("CLNT1")).asString());
    lblAno->setText(QStringLiteral("SICAP ") + mexer);

    DM->CdsAux.close();
    DM->CdsAux.commandText = QStringLiteral("select * from RARIZ_VINCULO where ano = ") + mexer;
    DM->CdsAux.open();
    // A year with no link rows yet gets the reference import; later starts find the rows and skip
    // it.
    if (DM->CdsAux.isEmpty())
        ImportaTabelasReferencia(this);
}

QWidget* TFrmPrincipalColvane::activeChild() const
{
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    // With no active subwindow, e.g. while the MDI area lacks focus, the last one in the list
    // counts as the active child.
    if (!sub && !m_mdi->subWindowList().isEmpty())
        sub = m_mdi->subWindowList().constLast();
    return sub ? sub->widget() : nullptr;
}

bool TFrmPrincipalColvane::closeActiveChild()
{
    QWidget* child = activeChild();
    // Nothing visible to close counts as success, so ABRE goes on to open its window.
    if (!child || !child->isVisible())
        return true;
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    QWidget* frame = sub ? static_cast<QWidget*>(sub) : child;
    if (!frame->close())
        return false; // the child refused (a generation run is active)
    // The frame is deleted at once, not later, so that FormPaint already finds the list of
    // subwindows without it and shows PCenter.
    delete frame;
    FormPaint();
    return true;
}

void TFrmPrincipalColvane::ABRE(const ChildFactory& factory, QPointer<QWidget>& reference)
{
    auto wait = std::make_unique<TfrmAguardeVista>();
    wait->show();
    // The wait window is painted now, because the event loop does not run again until the factory
    // has returned.
    wait->repaint();

    struct Restore {
        QWidget* window;
        std::unique_ptr<TfrmAguardeVista>& wait;
        // Runs on every way out of ABRE, including the early return and an exception from the
        // factory: updates come back on and the wait window goes.
        ~Restore()
        {
            window->setUpdatesEnabled(true);
            wait.reset();
        }
    } restore { this, wait };

    if (!closeActiveChild())
        return;
    // Updates stay off while the child is built and added, so no half-built state is painted.
    setUpdatesEnabled(false);
    QWidget* child = factory();
    // reference is a QPointer, so it becomes null by itself once the child is deleted.
    reference = child;
    child->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_mdi->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A child window that closes itself ("Cancela&r") takes its frame with it: no empty
    // frame stays behind in the client area.
    connect(child, &QObject::destroyed, sub, &QObject::deleteLater);
    connect(sub, &QObject::destroyed, &m_whole, [this] { FormPaint(); });
    // PCenter is hidden while a child is open; FormPaint shows it again once no subwindow is left.
    PCenter->hide();
    sub->showMaximized();
}

void TFrmPrincipalColvane::SpeedButton1Click()
{
    QWidget* child = activeChild();
    // With a visible child, "Sair" closes that child and not the module; only with none does it
    // ask, with "No" as the default answer.
    if (child && child->isVisible()) {
        closeActiveChild();
        return;
    }
    if (platform::messageBox(QStringLiteral("Deseja Finalizar o Módulo RAR/IZ?"), QStringLiteral("Atenção"),
            platform::MsgIcon::None, platform::BtnYes | platform::BtnNo, platform::BtnNo, this)
        == platform::BtnYes)
        platform::halt();
}

void TFrmPrincipalColvane::SpeedButton3Click()
{
    // Without a factory set by the program body, the button does nothing.
    if (m_generatorFactory)
        ABRE(m_generatorFactory, FrmGerador);
}

void TFrmPrincipalColvane::SpeedButton7Click()
{
    MostraLogErros(this);
}

namespace
{
QMap<QString, TFrmPrincipalColvane::ModalFactory>& registeredWindows()
{
    // A function-local static exists from the first registration, whatever the order in which
    // other files run their registrations.
    static QMap<QString, TFrmPrincipalColvane::ModalFactory> windows;
    return windows;
}
} // namespace

void registerParameterWindow(const QString& button, TFrmPrincipalColvane::ModalFactory factory)
{
    registeredWindows()[button] = std::move(factory);
}

void TFrmPrincipalColvane::openModal(const QString& buttonName)
{
    // A factory set on the window wins over one registered by button name; a name found in neither
    // opens nothing, silently.
    auto it = m_modalFactories.constFind(buttonName);
    if (it == m_modalFactories.constEnd()) {
        it = registeredWindows().constFind(buttonName);
        if (it == registeredWindows().constEnd())
            return;
    }
    // The dialog is owned here and deleted as soon as exec returns.
    std::unique_ptr<QDialog> dialog(it.value()());
    dialog->exec();
}

void TFrmPrincipalColvane::FormPaint()
{
    // FormPaint only ever shows PCenter; hiding it is left to ABRE.
    if (m_mdi->subWindowList().isEmpty())
        PCenter->show();
}

void TFrmPrincipalColvane::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    FormPaint();
}

void TFrmPrincipalColvane::FormResize()
{
    // Half the width beyond 1024 is passed to Arredonda: width 1280 gives 128.0, and width 800
    // gives -112.0, which is kept as it is.
    m_margin = int(Arredonda(0, (width() - 1024) / 2.0L));
    layoutPanels();
}

void TFrmPrincipalColvane::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TFrmPrincipalColvane::layoutPanels()
{
    const QRect area = m_mdi->viewport()->rect();
    // With a viewport 1100 wide and margin 128, PLeft spans 0–128, PRight starts at 972, and
    // PCenter starts at 128 with width 844; a margin of -112 gives w = 0 and PCenter the whole
    // width.
    const int w = std::max(0, m_margin); // a negative margin is kept but draws as nothing
    PLeft->setGeometry(0, 0, w, area.height());
    PRight->setGeometry(area.width() - w, 0, w, area.height());
    PCenter->setGeometry(w, 0, std::max(0, area.width() - 2 * w), area.height());
}

bool TFrmPrincipalColvane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize)
        layoutPanels();
    // The event is not consumed, so the viewport still handles its resize normally.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace shell
