#include "Gerador.h"

#include "Application.h"
#include "DataModule.h"
#include "DateEdit.h"
#include "Dialogs.h"
#include "Errors.h"
#include "FileSteps.h"
#include "FindingsLog.h"
#include "Funcoes.h"
#include "GroupBar.h"
#include "IniFile.h"
#include "PreChecks.h"
#include "Settings.h"
#include "Widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace generator
{

QString CodOrgaoPadrao;
QString CodUndOrcamentariaPadrao;

namespace
{

const QString kSection = QStringLiteral("PCETO");
const QString kInterrompida = QStringLiteral("Geração Interrompida!!!");
const QString kAtencao = QStringLiteral("Atenção");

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
    , cdsUA(QStringLiteral("cdsUA"))
    , cdstemp(QStringLiteral("cdstemp"))
{
    setObjectName(QStringLiteral("FrmGerador"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QStringList arguments = QCoreApplication::arguments();
    designMode = arguments.size() > 1 && arguments.at(1) == QLatin1String("design");

    CdsEnt.connection = &shell::DM->Conexao;
    CdsEnt.commandText = QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY  NOME ASC");
    cdsUA.connection = &shell::DM->Conexao;
    cdsUA.commandText = QStringLiteral("SELECT EMPRESA, CGC, CODAUDESP FROM TABEMPRESA");
    cdstemp.addField(QStringLiteral("codigo"), platform::FieldKind::String, 20);

    // Image list of the rows: 0 indicative, 1 success, 2 no records, 4 impeditive.
    m_images = { stateIcon(QColor(240, 190, 20)), stateIcon(QColor(40, 160, 60)),
        stateIcon(QColor(150, 150, 150)), stateIcon(QColor()), stateIcon(QColor(200, 30, 30)) };
    buildWindow();
}

TFrmGerador::~TFrmGerador() = default;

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
    CbRef = new QComboBox(this);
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
    EvDataIni = new DateEdit(pnlData);
    EvDataIni->setObjectName(QStringLiteral("EvDataIni"));
    iniBox->addWidget(EvDataIni);
    auto* fimBox = new QVBoxLayout;
    fimBox->addWidget(new QLabel(QStringLiteral("Data Final:"), pnlData));
    EvDataFim = new DateEdit(pnlData);
    EvDataFim->setObjectName(QStringLiteral("EvDataFim"));
    fimBox->addWidget(EvDataFim);
    dates->addLayout(iniBox);
    dates->addLayout(fimBox);
    top->addWidget(pnlData);

    auto* entBox = new QVBoxLayout;
    entBox->addWidget(new QLabel(QStringLiteral("Entidade"), this));
    CbEnt = new QComboBox(this);
    CbEnt->setObjectName(QStringLiteral("CbEnt"));
    CbEnt->setFixedWidth(625);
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
    for (int image : { ImgSucesso, ImgIndicativo, ImgImpeditivo, ImgSemRegistros })
        widths[1] = std::max(widths[1], platform::cellWidthFor(lstArqs, statusText(image)) + 1);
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
    p3->setRange(0, 1);
    p3->setValue(0);
    outer->addWidget(p3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    RzBitBtn1 = new QPushButton(QStringLiteral("&Gerar Arquivos"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn2 = new QPushButton(QStringLiteral("Cancela&r"), this);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    RzBitBtn1->setIcon(platform::picture(QStringLiteral("document-save")));
    RzBitBtn2->setIcon(platform::picture(QStringLiteral("process-stop")));
    buttons->addWidget(RzBitBtn1);
    buttons->addWidget(RzBitBtn2);
    outer->addLayout(buttons);

    connect(CbRef, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CbRefChange(); });
    connect(sb, &QToolButton::clicked, this, [this] { sbClick(); });
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(RzBitBtn2, &QPushButton::clicked, this, [this] { RzBitBtn2Click(); });
    connect(BtnExigibilidade, &QPushButton::clicked, this, [this] { BtnExigibilidadeClick(); });
}

QWidget* TFrmGerador::buildLegend()
{
    auto* legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("pnlLegenda"));
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    const QList<QPair<int, QString>> entries = {
        { ImgSucesso, QStringLiteral("Arquivo Gerado com Sucesso") },
        { ImgIndicativo, QStringLiteral("Arquivo Criado com Erros Indicativos") },
        { ImgImpeditivo, QStringLiteral("Arquivo Criado com Erros Impeditivos") },
        { ImgSemRegistros, QStringLiteral("Arquivo sem Registros") },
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

QString TFrmGerador::statusText(int image)
{
    switch (image) {
    case ImgIndicativo:
        return QStringLiteral("Arquivo com Erros Indicativos");
    case ImgImpeditivo:
        return QStringLiteral("Arquivo com Erros Impeditivos");
    case ImgSemRegistros:
        return QStringLiteral("Arquivo sem Registros");
    default:
        return QStringLiteral("Arquivo Gerado com Sucesso");
    }
}

QString TFrmGerador::iniPath() const
{
    return shell::RetornaCaminho(QStringLiteral("D")) + QStringLiteral("TCEALPARAM.INI");
}

void TFrmGerador::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TFrmGerador::FormShow()
{
    setWindowTitle(QStringLiteral("RAR-IZ (") + shell::VersaoExe() + QStringLiteral(")"));

    CbRef->blockSignals(true);
    CbRef->clear();
    CbRef->addItems(kReferences);
    CbRef->setCurrentIndex(-1);
    CbRef->blockSignals(false);

    platform::ClientDataSet& aux = shell::DM->CdsAux;
    aux.close();
    aux.commandText = QStringLiteral("SELECT EMPRESA FROM CADCLI ");
    aux.open();
    const QVariant ownEntity = aux.fieldByName(QStringLiteral("EMPRESA")).value();

    CbEnt->clear();
    int ownPosition = 0;
    CdsEnt.close();
    CdsEnt.open();
    for (CdsEnt.first(); !CdsEnt.eof(); CdsEnt.next()) {
        const QVariant empresa = CdsEnt.fieldByName(QStringLiteral("EMPRESA")).value();
        if (!ownEntity.isNull() && empresa.toLongLong() == ownEntity.toLongLong())
            ownPosition = CbEnt->count();
        CbEnt->addItem(QStringLiteral("%1").arg(empresa.toLongLong(), 5, 10, QLatin1Char('0'))
            + QStringLiteral(" - ") + CdsEnt.fieldByName(QStringLiteral("NOME")).asString());
    }
    CdsEnt.close();
    CbEnt->setCurrentIndex(CbEnt->count() > 0 ? ownPosition : -1);

    const platform::IniFile ini(iniPath());
    EdtLocal->setText(ini.readString(kSection, QStringLiteral("CAMINHO")));
    const QString unidade = shell::SoNumeros(ini.readString(kSection, QStringLiteral("UNIDADE")));
    if (!unidade.isEmpty()) {
        const int position = unidade.toInt();
        CbEnt->setCurrentIndex(position < CbEnt->count() ? position : -1);
    }

    pnlData->hide();
    CbEnt->setFixedWidth(625);
}

void TFrmGerador::CbRefChange()
{
    const int position = CbRef->currentIndex();
    pnlData->setVisible(position == 8);
    CbEnt->setFixedWidth(position == 8 ? 417 : 625);
    BtnExigibilidade->setEnabled(position == 3 || position == 6);
    platform::processMessages();
}

void TFrmGerador::sbClick()
{
    const QString folder = platform::dialogs().chooseFolder(
        QStringLiteral("Selecione onde o Arquivo será Gerado"), EdtLocal->text(), this);
    if (!folder.isEmpty())
        EdtLocal->setText(folder + shell::localSeparator());
}

void TFrmGerador::setControlsEnabled(bool enabled)
{
    for (QWidget* w : { static_cast<QWidget*>(CbRef), static_cast<QWidget*>(CbEnt),
             static_cast<QWidget*>(EdtLocal), static_cast<QWidget*>(sb), static_cast<QWidget*>(RzBitBtn1) })
        w->setEnabled(enabled);
}

void TFrmGerador::readRunParameters()
{
    platform::ClientDataSet& aux = shell::DM->CdsAux;
    aux.close();
    aux.commandText = QStringLiteral("SELECT MEXER FROM CADCLI");
    aux.open();
    Bim = CbRef->currentText().left(2);
    Ano = aux.fieldByName(QStringLiteral("MEXER")).asString();
    // The entity code is the number the chosen item begins with.
    const QString code = CbEnt->currentText().left(5);
    bool ok = false;
    const int entity = code.toInt(&ok);
    if (!ok)
        throw platform::ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(code));
    Entidade = QString::number(entity);
}

bool TFrmGerador::checkPeriodDates()
{
    const QDate ini = EvDataIni->value();
    const QDate fim = EvDataFim->value();
    QString message;
    if (!ini.isValid())
        message = QStringLiteral("É necessário informar uma data Inicial!");
    else if (!fim.isValid())
        message = QStringLiteral("É necessário informar uma data Final!");
    else if (ini.toString(QStringLiteral("yyyy")) != Ano)
        message = QStringLiteral("Data Inicial fora do Exercício Corrente!");
    else if (fim.toString(QStringLiteral("yyyy")) != Ano)
        message = QStringLiteral("Data Final fora do Exercício Corrente!");
    else if (ini > fim)
        message = QStringLiteral("Data Inicial não pode ser maior que a Data Final!");
    if (message.isEmpty())
        return true;
    platform::messageBox(message, kInterrompida, platform::MsgIcon::Error);
    return false;
}

bool TFrmGerador::checkOutputFolder()
{
    Caminho = EdtLocal->text();
    if (Caminho.trimmed().isEmpty()) {
        platform::messageBox(QStringLiteral("Local onde o Arquivo será gerado deve ser informado!"), kAtencao,
            platform::MsgIcon::Warning);
        EdtLocal->setFocus();
        return false;
    }
    if (!QFileInfo(Caminho).isDir()) {
        platform::messageBox(QStringLiteral("Local onde o Arquivo será gerado Inexistente!"), kAtencao,
            platform::MsgIcon::Warning);
        sbClick();
        return false;
    }
    return true;
}

void TFrmGerador::setPeriod()
{
    if (Bim == QLatin1String("07")) {
        const QDate ini = EvDataIni->value();
        const QDate fim = EvDataFim->value();
        Mes1 = ini.toString(QStringLiteral("MM"));
        Mes2 = fim.toString(QStringLiteral("MM"));
        dtini = ini.toString(QStringLiteral("dd.MM.yyyy"));
        dtfim = fim.toString(QStringLiteral("dd.MM.yyyy"));
        return;
    }
    // Bimester n covers months 2n-1 and 2n, from the first day of one to the last of the other.
    const int n = Bim.toInt();
    const int first = 2 * n - 1;
    const int last = 2 * n;
    static const char* const lastDays[] = { "", "", "28", "", "30", "", "30", "", "31", "", "31", "", "31" };
    QString lastDay = QString::fromLatin1(lastDays[last]);
    if (last == 2 && shell::AnoBissexto(Ano.toInt()))
        lastDay = QStringLiteral("29");
    Mes1 = QStringLiteral("%1").arg(first, 2, 10, QLatin1Char('0'));
    Mes2 = QStringLiteral("%1").arg(last, 2, 10, QLatin1Char('0'));
    dtini = QStringLiteral("01.") + Mes1 + QLatin1Char('.') + Ano;
    dtfim = lastDay + QLatin1Char('.') + Mes2 + QLatin1Char('.') + Ano;
}

bool TFrmGerador::runPreChecks()
{
    if (Bim != QLatin1String("00")) {
        const QString ini = QString(dtini).replace(QLatin1Char('/'), QLatin1Char('.'));
        const QString fim = QString(dtfim).replace(QLatin1Char('/'), QLatin1Char('.'));
        if (!ConferePagamentosRateados(Mes2, Ano))
            return false;
        if (!ConfereReceitaDiario(ini, fim, Entidade) && !ConfirmaInconsistencia())
            return false;
        if (!ConfereDespesaDiario(ini, fim, Entidade) && !ConfirmaInconsistencia())
            return false;
    }
    CarregaReceitasValidas();
    return true;
}

QString TFrmGerador::withSeparator(const QString& folder) const
{
    const QString sep = shell::localSeparator();
    return folder.endsWith(sep) ? folder : folder + sep;
}

void TFrmGerador::runStep(const FileStep& step)
{
    if (shell::GeracaoCancelada || !step.built())
        return;
    step.run(*this);
}

void TFrmGerador::runSteps()
{
    Pasta = Bim == QLatin1String("00") ? QStringLiteral("ORC_INICIAL") : QStringLiteral("BIM") + Bim + Ano;
    Pasta += shell::localSeparator();
    // A folder typed without its closing separator still receives the subfolder inside it.
    Caminho = withSeparator(Caminho) + Pasta;
    if (!QFileInfo(Caminho).isDir() && !QDir().mkdir(Caminho))
        throw platform::AppError(QStringLiteral("Não é possível criar o diretório: ") + Caminho);

    const QVector<FileStep>& steps = fileSteps();
    Tipo_Arq = QStringLiteral("Relacional");
    for (const FileStep& step : steps) {
        if (step.runs == RunsIn::Every)
            runStep(step);
    }
    Tipo_Arq = Bim == QLatin1String("00") ? QStringLiteral("Orçamento") : Bim + QStringLiteral("º Bimestre");
    const RunsIn group = Bim == QLatin1String("00") ? RunsIn::Budget : RunsIn::Period;
    for (const FileStep& step : steps) {
        if (step.runs == group)
            runStep(step);
    }
    for (const FileStep& step : steps) {
        if (step.runs == RunsIn::Last)
            runStep(step);
    }
}

void TFrmGerador::finishRun(bool failed)
{
    setControlsEnabled(true);
    if (shell::GeracaoCancelada)
        return;
    const QString log = shell::caminhoLog();
    if (!log.isEmpty() && QFileInfo::exists(log))
        QFile::remove(log);
    if (shell::DM->CdsLog.active())
        shell::SalvaLog();
    if (!ErroGeral) {
        // A run that an error ended has not generated its files; the error itself is reported next.
        if (!failed)
            platform::messageBox(QStringLiteral("Arquivos gerados com sucesso!"), QStringLiteral("OK"),
                platform::MsgIcon::Information);
        return;
    }
    if (ErroTipoGeral == QLatin1String("I"))
        platform::messageBox(
            QStringLiteral("Arquivos gerados com erros Indicativos!"), kAtencao, platform::MsgIcon::Warning);
    else
        platform::messageBox(QStringLiteral("Arquivos gerados com erros Impeditivos!"),
            QStringLiteral("Erro"), platform::MsgIcon::Error);
    shell::ImprimeLog(this);
}

void TFrmGerador::RzBitBtn1Click()
{
    if (m_active)
        return; // a run or an export is still unwinding
    shell::GeracaoCancelada = false;
    if (CbRef->currentText().trimmed().isEmpty()) {
        platform::messageBox(
            QStringLiteral("Selecione o Bimestre de Referência!"), kAtencao, platform::MsgIcon::Warning);
        CbRef->setFocus();
        return;
    }
    readRunParameters();
    if (Bim == QLatin1String("..")) {
        platform::messageBox(QStringLiteral("Selecione uma Referência Válida para Geração dos Arquivos!"),
            kInterrompida, platform::MsgIcon::Error);
        return;
    }
    if (Bim == QLatin1String("07") && !checkPeriodDates())
        return;
    if (!checkOutputFolder())
        return;

    // From here on the window is busy until the run has unwound, whatever ends it.
    m_active = true;
    struct Release {
        TFrmGerador* window;
        ~Release()
        {
            window->m_active = false;
            window->setControlsEnabled(true);
        }
    } release { this };

    ErroGeral = false;
    ErroTipoGeral.clear();
    setControlsEnabled(false);
    lstArqs->clear();
    ilst = nullptr;
    if (shell::DM->CdsLog.active())
        shell::DM->CdsLog.emptyDataSet();
    Erro = false;
    // Court unit codes are read again, so that a code corrected since reaches this run.
    cdsUA.close();

    readRunParameters();
    platform::IniFile ini(iniPath());
    ini.writeString(kSection, QStringLiteral("CAMINHO"), EdtLocal->text());
    ini.writeString(kSection, QStringLiteral("Unidade"), QString::number(CbEnt->currentIndex()));
    p3->setRange(0, std::max(1, filesInRun(Bim)));
    p3->setValue(0);
    if (Bim != QLatin1String("00"))
        setPeriod();
    CodOrgaoPadrao = QStringLiteral("99");
    CodUndOrcamentariaPadrao = QStringLiteral("9999");
    if (!runPreChecks())
        return;

    std::exception_ptr failure;
    try {
        runSteps();
    } catch (...) {
        failure = std::current_exception();
    }
    finishRun(static_cast<bool>(failure));
    if (failure)
        std::rethrow_exception(failure);
}

void TFrmGerador::RzBitBtn2Click()
{
    if (!m_active) {
        close();
        return;
    }
    // The run sees the flag after its current record and unwinds; it enables the window itself.
    shell::GeracaoCancelada = true;
    platform::messageBox(QStringLiteral("Geração dos Arquivos!"), kAtencao, platform::MsgIcon::Information);
}

void TFrmGerador::BtnExigibilidadeClick()
{
    if (m_active)
        return;
    shell::GeracaoCancelada = false;
    if (!checkOutputFolder())
        return;
    readRunParameters();
    const FileStep* step = ownButtonStep(QStringLiteral("RelExigibilidades"));
    if (!step || !step->built())
        return;
    m_active = true;
    struct Release {
        bool& active;
        ~Release() { active = false; }
    } release { m_active };
    Caminho = withSeparator(Caminho);
    step->run(*this);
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
