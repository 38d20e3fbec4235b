/*
 * Builds and drives the generator window. The user picks a reference, an entity and an output
 * folder, plus the period's dates for the rendering of accounts, and a run writes the court files
 * into that folder. The click handlers validate these choices, save the folder and entity position
 * to an INI file, then create a Run through startRun and execute it. The Run reports back through
 * signals that add one list row per file, move that row's bar, fill in its outcome and advance the
 * overall bar. m_active marks a run or export in progress and blocks another run, the obligations
 * button and closing until it has unwound; cancelling sets the shared flag the run polls.
 */
#include "Gerador.h"

#include "Application.h"
#include "CourtFileTable.h"
#include "DataControls.h"
#include "DataModule.h"
#include "DateEditor.h"
#include "Dialogs.h"
#include "Errors.h"
#include "FindingsLog.h"
#include "Funcoes.h"
#include "GroupBar.h"
#include "IniFile.h"
#include "ModuleLocale.h"
#include "OpenFolder.h"
#include "Settings.h"
#include "Widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cerrno>

namespace generator
{

namespace
{

// INI section holding the output folder and the entity list position.
const QString kSection = QStringLiteral("PCETO");
const QString kInterrompida = QStringLiteral("Geração Interrompida!!!");
const QString kAtencao = QStringLiteral("Atenção");
// How often, in milliseconds, a file's bar follows its records: 25 times a second.
constexpr qint64 kBarInterval = 40;

// Positions in the list of references: the rendering of accounts, which asks for its
// period's dates, and the bimesters that close a semester, whose contract obligations
// the court asks for.
constexpr int kAccountsRendering = 8;
// Position 3 holds "03 - BIMESTRE" and 6 holds "06 - BIMESTRE". The rendering "07" is at position
// 8, because position 7 is the dotted separator line.
constexpr int kFirstSemesterEnd = 3;
constexpr int kSecondSemesterEnd = 6;
// The entity list's width, narrowed while the period's dates stand beside it.
constexpr int kEntityListWidth = 625;
// The narrower width leaves room for the dates panel, which sits to the entity list's left.
constexpr int kEntityListWidthBesideDates = 417;

// The references of the list, by position; the code of a run is an item's first two characters.
const QStringList kReferences = {
    QStringLiteral("00 - ORÇAMENTO"),
    QStringLiteral("01 - BIMESTRE"),
    QStringLiteral("02 - BIMESTRE"),
    QStringLiteral("03 - BIMESTRE"),
    QStringLiteral("04 - BIMESTRE"),
    QStringLiteral("05 - BIMESTRE"),
    QStringLiteral("06 - BIMESTRE"),
    QString(35, QLatin1Char('.')),
    QStringLiteral("07 - PRESTAÇÃO DE CONTAS"),
};

// Draws a 16-pixel transparent square with an 11-pixel circle in the colour, outlined in a darker
// shade. An invalid colour leaves the square blank, which is how slot 3 of the image list is
// filled.
QIcon stateIcon(const QColor& fill)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    if (fill.isValid()) {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(fill.darker(160));
        p.setBrush(fill);
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    }
    return QIcon(pixmap);
}

} // namespace

TFrmGerador::TFrmGerador(QWidget* parent)
    : QWidget(parent)
    , CdsEnt(QStringLiteral("CdsEnt"))
{
    setObjectName(QStringLiteral("FrmGerador"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The frame shows the picture of the main window's "Gerador XML".
    setWindowIcon(platform::picture(QStringLiteral("text-x-generic")));
    const QStringList arguments = QCoreApplication::arguments();
    // Design mode is on only when the first command-line argument is "design"; Fecha_arq then also
    // saves each dataset's packet.
    designMode = arguments.size() > 1 && arguments.at(1) == QLatin1String("design");

    // This query is opened, walked and closed in FormShow.
    CdsEnt.connection = &shell::DM->Conexao;
    CdsEnt.commandText = QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY  NOME ASC");

    // Image list of the rows: 0 indicative, 1 success, 2 no records, 4 impeditive.
    m_images = { stateIcon(QColor(240, 190, 20)), stateIcon(QColor(40, 160, 60)),
        stateIcon(QColor(150, 150, 150)), stateIcon(QColor()), stateIcon(QColor(200, 30, 30)) };
    buildWindow();
}

TFrmGerador::~TFrmGerador() = default;

// Lays out the window from top to bottom: title; the reference, dates and entity row; the folder
// row with the obligations button; the file list and legend; the overall bar; and the run and
// cancel buttons. Every click and the reference change are routed through platform::guarded.
void TFrmGerador::buildWindow()
{
    auto* outer = new QVBoxLayout(this);
    pnlTitulo = new platform::TitlePanel(QColor(0, 128, 128), QColor(236, 233, 216), this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    pnlTitulo->setCaption(QStringLiteral("   GERADOR XML (Layout 2.1)"));
    pnlTitulo->setFixedHeight(32);
    outer->addWidget(pnlTitulo);

    auto* top = new QHBoxLayout;
    auto* refBox = new QVBoxLayout;
    refBox->addWidget(new QLabel(QStringLiteral("Referência"), this));
    CbRef = new platform::DropDownList(this);
    CbRef->setObjectName(QStringLiteral("CbRef"));
    CbRef->setMinimumWidth(220);
    refBox->addWidget(CbRef);
    top->addLayout(refBox);

    pnlData = new QWidget(this);
    pnlData->setObjectName(QStringLiteral("pnlData"));
    auto* dates = new QHBoxLayout(pnlData);
    dates->setContentsMargins(0, 0, 0, 0);
    auto* iniBox = new QVBoxLayout;
    iniBox->addWidget(new QLabel(QStringLiteral("Data Inicial:"), pnlData));
    EvDataIni = new platform::DateEditor(pnlData);
    EvDataIni->setObjectName(QStringLiteral("EvDataIni"));
    iniBox->addWidget(EvDataIni);
    auto* fimBox = new QVBoxLayout;
    fimBox->addWidget(new QLabel(QStringLiteral("Data Final:"), pnlData));
    EvDataFim = new platform::DateEditor(pnlData);
    EvDataFim->setObjectName(QStringLiteral("EvDataFim"));
    fimBox->addWidget(EvDataFim);
    dates->addLayout(iniBox);
    dates->addLayout(fimBox);
    top->addWidget(pnlData);

    auto* entBox = new QVBoxLayout;
    entBox->addWidget(new QLabel(QStringLiteral("Entidade"), this));
    CbEnt = new platform::DropDownList(this);
    CbEnt->setObjectName(QStringLiteral("CbEnt"));
    CbEnt->setFixedWidth(kEntityListWidth);
    entBox->addWidget(CbEnt);
    top->addLayout(entBox);
    top->addStretch(1);
    outer->addLayout(top);

    auto* localRow = new QHBoxLayout;
    auto* localBox = new QVBoxLayout;
    localBox->addWidget(new QLabel(QStringLiteral("Caminho onde os Arquivos serão Gerados"), this));
    auto* localEdit = new QHBoxLayout;
    EdtLocal = new QLineEdit(this);
    EdtLocal->setObjectName(QStringLiteral("EdtLocal"));
    // Shown in upper case; the text keeps its letters, since folder names here are case-sensitive.
    QFont upper = EdtLocal->font();
    upper.setCapitalization(QFont::AllUppercase);
    EdtLocal->setFont(upper);
    localEdit->addWidget(EdtLocal, 1);
    sb = new QToolButton(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setText(QStringLiteral("..."));
    sb->setIcon(platform::picture(QStringLiteral("folder-open")));
    localEdit->addWidget(sb);
    localBox->addLayout(localEdit);
    localRow->addLayout(localBox, 1);
    BtnExigibilidade = new QPushButton(QStringLiteral("Gerar Exigibilidade"), this);
    BtnExigibilidade->setObjectName(QStringLiteral("BtnExigibilidade"));
    BtnExigibilidade->setIcon(platform::picture(QStringLiteral("document-save-as")));
    // Enabled only by CbRefChange, for positions 3 and 6.
    BtnExigibilidade->setEnabled(false);
    localRow->addWidget(BtnExigibilidade, 0, Qt::AlignBottom);
    outer->addLayout(localRow);

    lstArqs = new QTreeWidget(this);
    lstArqs->setObjectName(QStringLiteral("lstArqs"));
    lstArqs->setRootIsDecorated(false);
    lstArqs->setColumnCount(6);
    lstArqs->setHeaderLabels(
        { QStringLiteral("Arquivo"), QStringLiteral("Status"), QStringLiteral("Tipo de Arquivo"),
            QStringLiteral("Registros"), QStringLiteral("Data"), QStringLiteral("Tamanho") });
    lstArqs->setItemDelegate(new platform::GridLinesDelegate(lstArqs));
    // The designed widths, widened where this desktop's font needs more for a title or
    // for the longest text the column shows, so that every status reads whole.
    QVector<int> widths = { 300, 180, 90, 70, 90, 102 };
    // Column 1 widens to the widest of the four status texts and column 2 to the widest file type,
    // each plus one pixel.
    for (int image : { Run::ImgSucesso, Run::ImgIndicativo, Run::ImgImpeditivo, Run::ImgSemRegistros })
        widths[1] = std::max(widths[1], platform::cellWidthFor(lstArqs, Run::statusText(image)) + 1);
    for (const QString& tipo :
        { QStringLiteral("Relacional"), QStringLiteral("Orçamento"), QStringLiteral("07º Bimestre") })
        widths[2] = std::max(widths[2], platform::cellWidthFor(lstArqs, tipo) + 1);
    platform::keepColumnsFitted(lstArqs, widths);
    outer->addWidget(lstArqs, 1);
    outer->addWidget(buildLegend());

    outer->addWidget(new QLabel(
        QStringLiteral("Progresso Geral de Criação dos Arquivos de Envio ao Tribunal de Contas"), this));
    p3 = new QProgressBar(this);
    p3->setObjectName(QStringLiteral("p3"));
    // The range stays 0..1 until a run's filesCounted sets the real total.
    p3->setRange(0, 1);
    p3->setValue(0);
    outer->addWidget(p3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    RzBitBtn1 = new QPushButton(QStringLiteral("&Gerar Arquivos"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn2 = new QPushButton(QStringLiteral("Cancela&r"), this);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    // Closing the window or stopping a run never waits for a period date to name a day.
    platform::setGivesUpTyping(RzBitBtn2);
    RzBitBtn1->setIcon(platform::picture(QStringLiteral("document-save")));
    RzBitBtn2->setIcon(platform::picture(QStringLiteral("process-stop")));
    buttons->addWidget(RzBitBtn1);
    buttons->addWidget(RzBitBtn2);
    outer->addLayout(buttons);

    connect(CbRef, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this] { platform::guarded([this] { CbRefChange(); }); });
    connect(sb, &QToolButton::clicked, this, [this] { platform::guarded([this] { sbClick(); }); });
    connect(
        RzBitBtn1, &QPushButton::clicked, this, [this] { platform::guarded([this] { RzBitBtn1Click(); }); });
    connect(
        RzBitBtn2, &QPushButton::clicked, this, [this] { platform::guarded([this] { RzBitBtn2Click(); }); });
    connect(BtnExigibilidade, &QPushButton::clicked, this,
        [this] { platform::guarded([this] { BtnExigibilidadeClick(); }); });
}

// Takes each state's picture from m_images, so the legend and the list rows show the same icons.
QWidget* TFrmGerador::buildLegend()
{
    auto* legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("pnlLegenda"));
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    const QList<QPair<int, QString>> entries = {
        { Run::ImgSucesso, QStringLiteral("Arquivo Gerado com Sucesso") },
        { Run::ImgIndicativo, QStringLiteral("Arquivo Criado com Erros Indicativos") },
        { Run::ImgImpeditivo, QStringLiteral("Arquivo Criado com Erros Impeditivos") },
        { Run::ImgSemRegistros, QStringLiteral("Arquivo sem Registros") },
    };
    for (const auto& [image, text] : entries) {
        auto* picture = new QLabel(legend);
        picture->setPixmap(m_images[image].pixmap(16, 16));
        row->addWidget(picture);
        row->addWidget(new QLabel(text, legend));
        row->addSpacing(16);
    }
    row->addStretch(1);
    return legend;
}

QString TFrmGerador::iniPath() const
{
    // The same file is read in FormShow and written by each main run.
    return shell::RetornaCaminho(QStringLiteral("D")) + QStringLiteral("TCEALPARAM.INI");
}

void TFrmGerador::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_shown limits FormShow to the first show, so hiding and showing the window again keeps the
    // user's choices.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

// Fills the reference list with nothing chosen and lists the entities from CdsEnt with the own
// entity selected. The INI's saved folder and entity position then override those choices. Finally
// it hides the dates and sets their calendars' year.
void TFrmGerador::FormShow()
{
    setWindowTitle(QStringLiteral("RAR-IZ (") + shell::VersaoExe() + QStringLiteral(")"));

    // Signals are blocked so that refilling the list does not run CbRefChange; the no-reference
    // state is set explicitly further down instead.
    CbRef->blockSignals(true);
    CbRef->clear();
    CbRef->addItems(kReferences);
    CbRef->setCurrentIndex(-1);
    CbRef->blockSignals(false);

    platform::ClientDataSet& aux = shell::DM->CdsAux;
    aux.close();
    aux.commandText = QStringLiteral("SELECT EMPRESA FROM CADCLI ");
    aux.open();
    // The first CADCLI row names the own entity. A null value, or one matching no entity, leaves
    // the first entity chosen.
    const QVariant ownEntity = aux.fieldByName(QStringLiteral("EMPRESA")).value();

    CbEnt->clear();
    int ownPosition = 0;
    CdsEnt.close();
    CdsEnt.open();
    for (CdsEnt.first(); !CdsEnt.eof(); CdsEnt.next()) {
        const QVariant empresa = CdsEnt.fieldByName(QStringLiteral("EMPRESA")).value();
        if (!ownEntity.isNull() && empresa.toLongLong() == ownEntity.toLongLong())
            ownPosition = CbEnt->count();
        // Each item starts with the code padded to five digits (7 gives "00007 - "), and
        // readRunParameters reads those first five characters back.
        CbEnt->addItem(QStringLiteral("%1").arg(empresa.toLongLong(), 5, 10, QLatin1Char('0'))
            + QStringLiteral(" - ") + CdsEnt.fieldByName(QStringLiteral("NOME")).asString());
    }
    CdsEnt.close();
    CbEnt->setCurrentIndex(CbEnt->count() > 0 ? ownPosition : -1);

    const platform::IniFile ini(iniPath());
    EdtLocal->setText(ini.readString(kSection, QStringLiteral("CAMINHO")));
    // The saved value is a list position, not an entity code. A position past the list's end
    // clears the selection, while a missing or digit-less value keeps the own entity.
    const QString unidade = shell::SoNumeros(ini.readString(kSection, QStringLiteral("UNIDADE")));
    if (!unidade.isEmpty()) {
        const int position = unidade.toInt();
        CbEnt->setCurrentIndex(position < CbEnt->count() ? position : -1);
    }

    pnlData->hide();
    CbEnt->setFixedWidth(kEntityListWidth);

    // The period's calendars open in the fiscal year being worked.
    const int ano = anoDoExercicio().toInt();
    EvDataIni->setWorkingYear(ano);
    EvDataFim->setWorkingYear(ano);
}

void TFrmGerador::CbRefChange()
{
    const int position = CbRef->currentIndex();
    // Only position 8, the rendering of accounts, shows the dates panel.
    const bool period = position == kAccountsRendering;
    pnlData->setVisible(period);
    CbEnt->setFixedWidth(period ? kEntityListWidthBesideDates : kEntityListWidth);
    BtnExigibilidade->setEnabled(position == kFirstSemesterEnd || position == kSecondSemesterEnd);
    platform::processMessages();
}

void TFrmGerador::sbClick()
{
    const QString folder = platform::dialogs().chooseFolder(
        QStringLiteral("Selecione onde o Arquivo será Gerado"), EdtLocal->text(), this);
    // A cancelled dialog leaves the text as it was; a chosen folder gets the local separator
    // appended.
    if (!folder.isEmpty())
        EdtLocal->setText(folder + shell::localSeparator());
}

void TFrmGerador::setControlsEnabled(bool enabled)
{
    // The cancel and obligations buttons are left out, so Cancel stays usable while a run is busy.
    for (QWidget* w : { static_cast<QWidget*>(CbRef), static_cast<QWidget*>(CbEnt),
             static_cast<QWidget*>(EdtLocal), static_cast<QWidget*>(sb), static_cast<QWidget*>(RzBitBtn1) })
        w->setEnabled(enabled);
}

// The year comes from anoDoExercicio. The reference code is the chosen item's first two
// characters: ".." for the separator and empty when nothing is chosen. The entity code is the
// item's first five characters. The dates are read even while their panel is hidden.
RunChoice TFrmGerador::readRunParameters()
{
    RunChoice choice;
    choice.Ano = anoDoExercicio();
    choice.Bim = CbRef->currentText().left(2);
    // The entity code is the number the chosen item begins with.
    const QString code = CbEnt->currentText().left(5);
    bool ok = false;
    choice.Entidade = code.toInt(&ok);
    if (!ok)
        throw platform::ConversionError::notInteger(code);
    choice.inicio = EvDataIni->value();
    choice.fim = EvDataFim->value();
    choice.pasta = EdtLocal->text();
    choice.designMode = designMode;
    return choice;
}

// Checks in order and shows only the first failure: both dates set, each within ano's year, and
// the start not after the end. Equal start and end dates pass.
bool TFrmGerador::checkPeriodDates(const QString& ano)
{
    const QDate ini = EvDataIni->value();
    const QDate fim = EvDataFim->value();
    QString message;
    if (!ini.isValid())
        message = QStringLiteral("É necessário informar uma data Inicial!");
    else if (!fim.isValid())
        message = QStringLiteral("É necessário informar uma data Final!");
    else if (ini.toString(QStringLiteral("yyyy")) != ano)
        message = QStringLiteral("Data Inicial fora do Exercício Corrente!");
    else if (fim.toString(QStringLiteral("yyyy")) != ano)
        message = QStringLiteral("Data Final fora do Exercício Corrente!");
    else if (ini > fim)
        message = QStringLiteral("Data Inicial não pode ser maior que a Data Final!");
    if (message.isEmpty())
        return true;
    platform::messageBox(message, kInterrompida, platform::MsgIcon::Error);
    return false;
}

// A blank path focuses the edit and a path too long for the system says so. Any other failure
// reports the folder missing and opens the folder dialog, still returning false, so the user must
// click again.
bool TFrmGerador::checkOutputFolder()
{
    const QString caminho = EdtLocal->text();
    if (caminho.trimmed().isEmpty()) {
        platform::messageBox(QStringLiteral("Local onde o Arquivo será gerado deve ser informado!"), kAtencao,
            platform::MsgIcon::Warning);
        EdtLocal->setFocus();
        return false;
    }
    // Opened as the run opens it, so that a folder the system reaches is never told missing.
    platform::OpenFolder pasta;
    if (pasta.open(caminho))
        return true;
    if (pasta.error() == ENAMETOOLONG) {
        platform::messageBox(
            QStringLiteral(
                "O caminho do local onde os arquivos serão gerados é longo demais para o sistema!\r"
                "Escolha uma pasta de caminho mais curto."),
            kAtencao, platform::MsgIcon::Warning);
        EdtLocal->setFocus();
        return false;
    }
    platform::messageBox(QStringLiteral("Local onde o Arquivo será gerado Inexistente!"), kAtencao,
        platform::MsgIcon::Warning);
    sbClick();
    return false;
}

Run& TFrmGerador::startRun(const RunChoice& choice)
{
    // Replacing the pointer destroys any earlier Run. The window's bars and rows are driven only
    // through the connections made below.
    m_run = std::make_unique<Run>(choice);
    Run& run = *m_run;
    run.setOwner(this);
    connect(&run, &Run::filesCounted, this, [this](int files) {
        // A count of zero still gets a range of 1, so the bar shows 0 % instead of the busy
        // animation.
        p3->setRange(0, std::max(1, files));
        p3->setValue(0);
    });
    connect(&run, &Run::fileStarted, this, &TFrmGerador::addFileRow);
    connect(&run, &Run::rowsCounted, this, &TFrmGerador::showRows);
    connect(&run, &Run::recordsDone, this, &TFrmGerador::showRecords);
    connect(&run, &Run::fileClosed, this, &TFrmGerador::closeFileRow);
    // The result box and the findings report find the window usable, as a cancel leaves it.
    connect(&run, &Run::filesOver, this, [this] { setControlsEnabled(true); });
    return run;
}

// Builds the same row as CRIAR_ARQ, but in answer to the Run's fileStarted. The bar stays hidden
// until showRows gives it a range.
void TFrmGerador::addFileRow(const QString& caption, const QString& type)
{
    ilst = new QTreeWidgetItem(lstArqs, { caption, QString(), type });
    // The bar sits in a transparent holder over the "Status" cell, so that hiding the bar
    // uncovers the state text beneath it.
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(1, 1, 1, 1);
    pb = new QProgressBar(holder);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setTextVisible(true);
    pb->setFormat(QStringLiteral("%p%"));
    pb->setAlignment(Qt::AlignCenter);
    pb->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid black; color: rgb(0,128,128); font-family: Tahoma; background: "
        "white; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(0,128,128), "
        "stop:1 black); }"));
    layout->addWidget(pb);
    pb->hide();
    lstArqs->setItemWidget(ilst, 1, holder);
    pbRect = lstArqs->visualItemRect(ilst);
    pbRect.translate(lstArqs->columnWidth(0), 0);
    pbRect.setWidth(lstArqs->columnWidth(1));

    lstArqs->scrollToItem(ilst);
    platform::processMessages();
    lstArqs->setFocus();
}

void TFrmGerador::showRows(int rows)
{
    if (!pb)
        return;
    // Rows read as they come have no total until the last one: the bar then counts them.
    // A file without rows shows 0 %, never the busy animation of an empty range.
    m_rowsKnown = rows >= 0;
    pb->setRange(0, std::max(1, rows));
    pb->setFormat(m_rowsKnown ? QStringLiteral("%p%") : QStringLiteral("%v"));
    pb->setValue(0);
    pb->show();
    m_records = 0;
    // Restarting the throttle means the first record count after a new range is drawn at once.
    m_barShown.invalidate();
}

// Limits bar updates to one per kBarInterval. The record that reaches a known total is always
// drawn, so the bar ends full. Counts skipped in between stay in m_records for moveBar.
void TFrmGerador::showRecords(int records)
{
    if (!pb)
        return;
    m_records = records;
    const bool last = m_rowsKnown && records >= pb->maximum();
    if (!last && m_barShown.isValid() && m_barShown.elapsed() < kBarInterval)
        return;
    moveBar();
}

void TFrmGerador::moveBar()
{
    if (!pb)
        return;
    m_barShown.start();
    // With no known total the maximum doubles past the count: starting at 1, a count of 2 gives 4
    // and a later count of 5 gives 10.
    if (!m_rowsKnown && m_records > pb->maximum())
        pb->setMaximum(m_records * 2);
    pb->setValue(m_records);
}

// Draws the final count that throttling may have held back and hides the bar to uncover the status
// text. It then writes the outcome's columns and image and advances the overall bar.
void TFrmGerador::closeFileRow(const FileOutcome& outcome)
{
    if (pb) {
        moveBar();
        pb->hide();
    }
    if (ilst) {
        ilst->setText(3, outcome.records);
        ilst->setText(4, outcome.date);
        ilst->setText(5, outcome.size);
        ilst->setText(1, outcome.status);
        ilst->setIcon(0, m_images.value(outcome.image));
        ilst->setData(0, StateImageRole, outcome.image);
    }
    p3->setValue(std::min(p3->value() + 1, p3->maximum()));
}

// Validates, in order, the reference, the separator, the dates for "07" and the folder, so any
// failed check returns before the window turns busy. It then saves the folder and entity position
// and runs the new Run through execute.
void TFrmGerador::RzBitBtn1Click()
{
    if (m_active)
        return; // a run or an export is still unwinding
    // Cleared before validation, so a cancel left from an earlier run cannot stop this one.
    shell::GeracaoCancelada = false;
    if (CbRef->currentText().trimmed().isEmpty()) {
        platform::messageBox(
            QStringLiteral("Selecione o Bimestre de Referência!"), kAtencao, platform::MsgIcon::Warning);
        CbRef->setFocus();
        return;
    }
    const RunChoice choice = readRunParameters();
    // ".." is the code read from the dotted separator line.
    if (choice.Bim == QLatin1String("..")) {
        platform::messageBox(QStringLiteral("Selecione uma Referência Válida para Geração dos Arquivos!"),
            kInterrompida, platform::MsgIcon::Error);
        return;
    }
    // Only the rendering of accounts, "07", checks the period dates.
    if (choice.Bim == QLatin1String("07") && !checkPeriodDates(choice.Ano))
        return;
    if (!checkOutputFolder())
        return;

    // From here on the window is busy until the run has unwound, whatever ends it.
    m_active = true;
    // The destructor runs on every exit from this point, a normal return or an exception, so the
    // window is never left busy or disabled.
    struct Release {
        TFrmGerador* window;
        ~Release()
        {
            // A file the run left unfinished shows the records it made.
            window->moveBar();
            window->m_active = false;
            window->setControlsEnabled(true);
        }
    } release { this };

    setControlsEnabled(false);
    lstArqs->clear();
    // The row pointer is reset because clear() deleted the items it pointed to.
    ilst = nullptr;

    platform::IniFile ini(iniPath());
    ini.writeString(kSection, QStringLiteral("CAMINHO"), EdtLocal->text());
    // Stored as the list position, which FormShow reads back as a position.
    ini.writeString(kSection, QStringLiteral("Unidade"), QString::number(CbEnt->currentIndex()));
    startRun(choice).execute();
}

void TFrmGerador::RzBitBtn2Click()
{
    // With no run in progress, Cancel closes the window.
    if (!m_active) {
        close();
        return;
    }
    // The run sees the flag after its current record and unwinds. The window is usable
    // again before the box says so; a new run waits until this one has unwound.
    shell::GeracaoCancelada = true;
    setControlsEnabled(true);
    platform::messageBox(QStringLiteral("Geração dos Arquivos!"), kAtencao, platform::MsgIcon::Information);
}

// Writes the contract-obligations file alone: it checks the folder, reads the choices, and returns
// if the run table has no RelExigibilidades row. Unlike the main run, it leaves the controls
// enabled, and its Release only clears m_active.
void TFrmGerador::BtnExigibilidadeClick()
{
    if (m_active)
        return;
    shell::GeracaoCancelada = false;
    if (!checkOutputFolder())
        return;
    RunChoice choice = readRunParameters();
    if (!runTableRow(QStringLiteral("RelExigibilidades")))
        return;
    m_active = true;
    struct Release {
        bool& active;
        ~Release() { active = false; }
    } release { m_active };
    // The file type of the list row stays that of the last run.
    const QString tipo = m_run ? m_run->fileType() : QString();
    Run& run = startRun(choice);
    run.setFileType(tipo);
    run.executeOwnButton(QStringLiteral("RelExigibilidades"));
}

void TFrmGerador::closeEvent(QCloseEvent* event)
{
    // Closing during a run or an export would free the state the run still uses.
    if (m_active) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace generator
