#pragma once

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <functional>

class QApplication;
class QDialog;
class QLabel;
class QMdiArea;
class QToolButton;

namespace platform
{
class GroupBar;
class MarqueeLabel;
} // namespace platform

namespace shell
{

// The MDI main window: header with the year and "Sair", the group bar with the
// generator and the parameter windows, and the status panes with version, year and
// client. Windows of the generator and of the maintenance forms are made by
// factories that the program body registers, so the shell knows none of them.
class TFrmPrincipalColvane : public QMainWindow
{
    Q_OBJECT
public:
    using ChildFactory = std::function<QWidget*()>;
    using ModalFactory = std::function<QDialog*()>;

    explicit TFrmPrincipalColvane(const QStringList& arguments, QWidget* parent = nullptr);
    ~TFrmPrincipalColvane() override;

    // The window of "Gerador XML", opened through ABRE.
    void setGeneratorFactory(ChildFactory factory) { m_generatorFactory = std::move(factory); }
    // The modal window of a "Parâmetros" button (by its object name, "SpeedButton2" ...).
    void setModalFactory(const QString& button, ModalFactory factory)
    {
        m_modalFactories[button] = std::move(factory);
    }

    // Opens a window as the single, maximised child window; reference receives it.
    void ABRE(const ChildFactory& factory, QPointer<QWidget>& reference);
    QWidget* activeChild() const;

    void FormShow(); // first showing: connect, read the client and year, import on first use
    void FormResize();
    void FormPaint();

    void SpeedButton1Click(); // "Sair"
    void SpeedButton3Click(); // "Gerador XML"
    void SpeedButton7Click(); // "Log de Erros"
    void openModal(const QString& button);

    QToolButton* button(const QString& objectName) const;
    QMdiArea* mdiArea() const { return m_mdi; }

    QLabel* lblAno;
    QWidget* PLeft;
    QWidget* PCenter;
    QWidget* PRight;
    platform::MarqueeLabel* RzMarqueeStatus1;
    QLabel* VRS;
    QLabel* Exerc;
    QLabel* Scliente;

    // The generator window while it is open.
    QPointer<QWidget> FrmGerador;

    // Width last handed to PLeft and PRight (may be negative on a narrow window).
    int marginWidth() const { return m_margin; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const QStringList& arguments);
    void buildHeader(QWidget* parent);
    void buildGroupBar(platform::GroupBar* bar);
    void buildStatusBar();
    void layoutPanels();
    bool closeActiveChild();

    QMdiArea* m_mdi;
    platform::GroupBar* m_groupBar;
    // The context of the connections whose slots use this window's widgets. A member, it goes
    // with this window's own destructor, before the base class deletes the widgets and the
    // child windows still open: their signals then reach no slot of a window being destroyed.
    QObject m_whole;
    ChildFactory m_generatorFactory;
    QMap<QString, ModalFactory> m_modalFactories;
    bool m_shown = false;
    int m_margin = 0;
};

// Makes a "Parâmetros" button (by its object name) open a window of a library that the
// shell does not know; a factory the program body sets for the button comes first.
void registerParameterWindow(const QString& button, TFrmPrincipalColvane::ModalFactory factory);
// Gives the application its title, "RAR-IZ". It is the application's name and not a
// display name, which the window system would append to every window's caption.
void prepareApplication(QApplication& app);

// The title of the main window from the program file's date and the version, or its
// design text when the program file is not in the program folder.
QString mainWindowTitle(const QString& programFolder, const QStringList& arguments);

} // namespace shell
