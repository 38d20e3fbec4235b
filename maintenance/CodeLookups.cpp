/*
 * Builds small modal pick lists that share one frame: a title panel, a grid and a bottom bar with
 * Confirm and Cancel. Each time the dialog is shown, CodeLookup::showEvent sets the caption, calls
 * the subclass's load() to fill the grid, and centres the dialog on its owner window.
 * TFrmLocIdentificador fills its rows from built-in code lists chosen by the window's tag, and
 * TFrmListaReceitaDeducao fills a fixed list of deduction revenues. TableLookup re-reads a fixed
 * SQL query instead, and the group, subgroup and link windows are such queries. After the dialog
 * is accepted, the caller reads the current row's values through picked().
 */
#include "CodeLookups.h"

#include "Application.h"
#include "DataControls.h"
#include "DataModule.h"
#include "DataSetTableModel.h"
#include "Funcoes.h"
#include "GridPaint.h"
#include "GroupBar.h"
#include "ImageModule.h"
#include "LinkWindows.h"
#include "Widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using platform::ClientDataSet;
using platform::FieldDef;
using platform::FieldKind;

namespace maintenance
{

namespace
{
// A button of the bottom bar: its picture beside the caption, 86 by 33 pixels or as much
// more as the whole caption needs.
void pictureBeside(platform::BitBtn* button, const QIcon& picture)
{
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(20, 20));
    button->setIcon(picture);
    button->setFixedSize(button->sizeFor(QSize(86, 33)));
}
} // namespace

// Lays the dialog out top to bottom: a 29-pixel title panel, the grid taking all spare height
// (stretch 1), and a 43-pixel sunken bar. Unless plainBackground is set, the window is filled with
// a fixed colour given as a BGR value. The dialog's font is Tahoma at 11 pixels.
CodeLookup::CodeLookup(QWidget* parent, const QString& title, QSize clientSize, bool plainBackground)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    resize(clientSize);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    if (!plainBackground) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, platform::colorFromBgr(0xD8E9EC));
        setPalette(pal);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PnTitulo
        = new platform::TitlePanel(platform::colorFromBgr(0x808040), platform::colorFromBgr(0xA7A653), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setFixedHeight(29);
    PnTitulo->setCaption(title);
    column->addWidget(PnTitulo);
    DBGrid1 = new platform::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    platform::setTag(DBGrid1, 66);
    column->addWidget(DBGrid1, 1);
    auto* bar = new QFrame(this);
    bar->setFixedHeight(43);
    bar->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    bottomBar = new QHBoxLayout(bar);
    // The stretch keeps the two buttons at the right. Subclasses insert their own widgets at index
    // 0, before the stretch, so those sit at the left of the bar.
    bottomBar->addStretch(1);
    BtnOk = new platform::BitBtn(QStringLiteral("&Confirmar"), bar);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    pictureBeside(BtnOk, shell::buttonPicture(&shell::TDMImg::ImgCadastro26x26, 0));
    BtnCancel = new platform::BitBtn(QStringLiteral("Cancela&r"), bar);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    pictureBeside(BtnCancel, shell::buttonPicture(&shell::TDMImg::ImgCadastro26x26, 2));
    BtnCancel->setCancel(true);
    bottomBar->addWidget(BtnOk);
    bottomBar->addWidget(BtnCancel);
    column->addWidget(bar);
    connect(BtnOk, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // Double-clicking a grid row clicks Confirm, so it accepts the dialog just as the button does.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, BtnOk, &QAbstractButton::click);
}

// load() runs on every show, not once, so a dialog that is shown again re-reads its data and
// returns to its first row. The caption is captionPrefix, then the executable's version, then a
// closing parenthesis. The move makes the two centres meet: with the owner centred at (500, 400)
// and a 423 by 243 dialog, whose local centre is (211, 121), the dialog's top-left goes to (289,
// 279).
void CodeLookup::showEvent(QShowEvent* event)
{
    setWindowTitle(captionPrefix + shell::VersaoExe() + QStringLiteral(")"));
    platform::guarded([this] { load(); });
    if (parentWidget()) {
        const QRect owner = parentWidget()->window()->geometry();
        move(owner.center() - rect().center());
    }
    QDialog::showEvent(event);
}

void CodeLookup::keyPressEvent(QKeyEvent* event)
{
    // The grid leaves Enter to its window; "&Confirmar" is the window's default action.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only Return or Enter with no modifier, or with just the keypad flag, confirms. Shift+Enter
    // and the like go on to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        BtnOk->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returns the named field of the current row. It returns an empty string when the dataset is
// closed, has no rows, or has no such field, so an empty result does not tell these cases apart.
QString CodeLookup::picked(const QString& field)
{
    ClientDataSet& ds = list();
    if (!ds.active() || ds.isEmpty())
        return {};
    platform::Field* f = ds.findField(field);
    return f ? f->asString() : QString();
}

namespace
{

// A code and its text. In the deduction list, the code also carries the type after a '|'.
struct Code {
    const char* code;
    const char* description;
};

// A list's panel title, the caption of its code column, and its rows in the order they are
// appended.
struct CodeList {
    const char* title;
    const char* column;
    QVector<Code> rows;
};

// Built once and shared. TFrmLocIdentificador::load picks a list by the window's tag, so the order
// here is the meaning of each tag: 0 unit identifier, 1 bank account type, 2 bank account class, 3
// extra sheet type.
const QVector<CodeList>& codeLists()
{
    static const QVector<CodeList> lists = {
        { "   Identificador da Unidade Executora", "Identificador",
            { { "01", "Prefeitura Municipal" }, { "02", "Câmara Municipal" },
                { "03", "Secretaria da Educação" }, { "04", "Fundo Municipal" },
                { "05", "RPPS (Exceto Autarquia)" }, { "06", "Autarquia (Exceto RPPS)" },
                { "07", "Autarquia (RPPS)" }, { "08", "Fundação" }, { "09", "Empresa Estatal Dependente" },
                { "10", "Empresa Estatal não Dependente" }, { "11", "Sociedade de Economia Mista" },
                { "12", "Consórcio Intermunicípios" }, { "13", "Consórcio Público" }, { "14", "Outros" } } },
        { "   Tipo de Conta Bancária", "Tipo",
            { { "1", "Caixa" }, { "2", "Banco Conta Movimento" }, { "3", "Banco Conta Aplicação" },
                { "4", "Dep. Sentenças Judiciais" }, { "5", "Dep. Judiciais de Restos à Pagar" },
                { "9", "Outros" } } },
        { "   Classificação de Conta Bancária", "Classif.",
            { { "1", "Poder Executivo" }, { "2", "Poder Legislativo" }, { "3", "RPPS" },
                { "9", "Outros" } } },
        { "   Tipo de Ficha Extra", "Tipo",
            { { "1", "Restos à Pagar" }, { "2", "Serviços da Dívida" }, { "3", "Depósitos" },
                { "4", "Convênios" }, { "5", "Débitos da Tesouraria" },
                { "6", "Outras Operações (Realizável)" }, { "7", "Interferências Financeiras" } } },
    };
    return lists;
}

} // namespace

TFrmLocIdentificador::TFrmLocIdentificador(QWidget* parent)
    : CodeLookup(parent, QStringLiteral("   Identificador da Unidade Executora"), QSize(423, 243), true)
    , CdsIdent(QStringLiteral("CdsIdent"))
{
    // The dataset's structure only; load creates the dataset itself on each show.
    CdsIdent.addField(QStringLiteral("Identificador"), FieldKind::String, 2);
    CdsIdent.addField(QStringLiteral("Descricao"), FieldKind::String, 100);
    paintRows(DBGrid1, PaintScheme::Plain);
}

// Recreating the dataset discards the rows of an earlier show before the chosen list is appended.
// The index on Identificador orders the rows by code as text, so two-digit codes like "01" to "14"
// keep their numeric order. A tag outside 0 to 3 leaves the grid empty, with the constructor's
// title and the caption "Identificador".
void TFrmLocIdentificador::load()
{
    CdsIdent.close();
    CdsIdent.createDataSet();
    CdsIdent.setIndexFieldNames(QStringLiteral("Identificador"));
    QString column = QStringLiteral("Identificador");
    const int which = platform::tag(this);
    if (which >= 0 && which < codeLists().size()) {
        const CodeList& l = codeLists()[which];
        for (const Code& c : l.rows) {
            CdsIdent.append();
            CdsIdent.field(0).setValue(QString::fromUtf8(c.code));
            CdsIdent.field(1).setValue(QString::fromUtf8(c.description));
            CdsIdent.post();
        }
        PnTitulo->setCaption(QString::fromUtf8(l.title));
        column = QString::fromUtf8(l.column);
    }
    // The grid is bound again on each load because the caption of the code column depends on the
    // list.
    DBGrid1->setDataSet(&CdsIdent,
        { { QStringLiteral("Identificador"), column },
            { QStringLiteral("Descricao"), QStringLiteral("Descrição") } });
    // Starting on the first row means Confirm without a move returns the first code.
    if (!CdsIdent.isEmpty())
        CdsIdent.first();
}

// Unlike TFrmLocIdentificador, the dataset is created once here, and the bold label goes before
// the stretch, at the bar's left. The constructor gives the label no text.
TFrmListaReceitaDeducao::TFrmListaReceitaDeducao(QWidget* parent)
    : CodeLookup(parent, QStringLiteral("   Listagem de Receitas de Dedução"), QSize(740, 479), false)
    , CdsLista(QStringLiteral("CdsLista"))
{
    captionPrefix = QStringLiteral("RAR-IZ (Vrs. ");
    CdsLista.addField(QStringLiteral("Codigo"), FieldKind::String, 30);
    CdsLista.addField(QStringLiteral("Tipo"), FieldKind::String, 1);
    CdsLista.addField(QStringLiteral("Descricao"), FieldKind::String, 255);
    CdsLista.createDataSet();
    lblReceita = new QLabel(this);
    lblReceita->setObjectName(QStringLiteral("lblReceita"));
    QFont bold = lblReceita->font();
    bold.setBold(true);
    lblReceita->setFont(bold);
    bottomBar->insertWidget(0, lblReceita);
    DBGrid1->setDataSet(&CdsLista);
    paintRows(DBGrid1, PaintScheme::Plain);
}

// Appends one row and posts it at once, so the next append starts a fresh row.
void TFrmListaReceitaDeducao::AdicionaReceita(
    const QString& codigo, const QString& tipo, const QString& descricao)
{
    CdsLista.append();
    CdsLista.fieldByName(QStringLiteral("Codigo")).setValue(codigo);
    CdsLista.fieldByName(QStringLiteral("Tipo")).setValue(tipo);
    CdsLista.fieldByName(QStringLiteral("Descricao")).setValue(descricao);
    CdsLista.post();
}

// Clears the dataset on every show before appending the fixed entries. Rows added through
// AdicionaReceita before showing are therefore gone once the dialog appears.
void TFrmListaReceitaDeducao::load()
{
    static const Code rows[] = {
        { "9170.00.00.00.00.00.00|S", "(R) DEDUÇÕES DAS RECEITAS DE TRANSFERÊNCIAS CORRENTES" },
        { "9172.00.00.00.00.00.00|S", "(R) DEDUÇÕES DAS RECEITAS DE TRANSFERÊNCIAS INTERGOVERNAMENTAIS" },
        { "9172.01.00.00.00.00.00|S", "(R) DEDUÇÕES DAS RECEITAS DE TRANSFERÊNCIAS DA UNIÃO" },
        { "9172.01.01.00.00.00.00|S", "(R) DEDUÇÕES DAS RECEITAS DE PARTICIPAÇÃO NA RECEITA DA UNIÃO" },
        { "9172.01.01.02.00.00.00|S",
            "(R) DEDUÇÃO DA RECEITA DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS - FPM" },
        { "9172.01.01.02.06.00.00|A", "(R) DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - FPM" },
        { "9172.01.01.05.00.00.00|S",
            "(R) DEDUÇÃO DA RECEITA DO IMPOSTO SOBRE A PROPRIEDADE TERRITORIAL RURAL - ITR" },
        { "9172.01.01.05.04.00.00|A", "(R) DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - ITR" },
        { "9172.01.36.00.00.00.00|S", "(R) DEDUÇÃO DA RECEITA DO ICMS DESONERAÇÃO - LEI COMPLEMENTAR 87/96" },
        { "9172.01.36.00.05.00.00|A",
            "(R) DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - ICMS DESONERAÇÃO - LEI COMPLEMENTAR 87/96" },
        { "9172.02.00.00.00.00.00|S", "(R) DEDUÇÕES DAS RECEITAS DE TRANSFERÊNCIAS DO ESTADO" },
        { "9172.02.01.00.00.00.00|S", "(R) DEDUÇÕES DAS RECEITAS DE PARTICIPAÇÃO NA RECEITA DO ESTADO" },
        { "9172.02.01.01.00.00.00|S", "(R) DEDUÇÃO DA RECEITA DO ICMS" },
        { "9172.02.01.01.05.00.00|A", "(R) DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - ICMS" },
        { "9172.02.01.02.00.00.00|S", "(R) DEDUÇÃO DA RECEITA DA COTA-PARTE DO IPVA" },
        { "9172.02.01.02.04.00.00|A", "(R) DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - IPVA" },
        { "9172.02.01.04.00.00.00|S", "(R) DEDUÇÃO DA RECEITA DO IPI/EXPORTAÇÃO" },
        { "9172.02.01.04.05.00.00|A", "(R) DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - IPI/EXPORTAÇÃO" },
    };
    CdsLista.emptyDataSet();
    for (const Code& r : rows) {
        // parts[0] is the dotted code and parts[1] its type, S or A. Every entry must hold exactly
        // one '|' for parts[1] to exist.
        const QStringList parts = QString::fromUtf8(r.code).split(QLatin1Char('|'));
        AdicionaReceita(parts[0], parts[1], QString::fromUtf8(r.description));
    }
}

// Every field def becomes a dataset field, but only the (field, caption) pairs in columns are
// shown, in their given order. The query is stored here and run only by load().
TableLookup::TableLookup(QWidget* parent, const QString& title, QSize clientSize, bool plainBackground,
    const QString& name, const QString& sql, const QVector<FieldDef>& fields,
    const QVector<QPair<QString, QString>>& columns)
    : CodeLookup(parent, title, clientSize, plainBackground)
    , m_cds(name)
{
    for (const FieldDef& f : fields)
        m_cds.addFieldDef(f);
    m_cds.commandText = sql;
    QVector<platform::DataSetTableModel::Column> shown;
    for (const auto& c : columns)
        shown.append({ c.first, c.second });
    DBGrid1->setDataSet(&m_cds, shown);
    paintRows(DBGrid1, PaintScheme::Plain);
}

// The connection is set and the query re-run on each show, so rows added since the last show
// appear.
void TableLookup::load()
{
    m_cds.connection = &shell::DM->Conexao;
    m_cds.close();
    m_cds.open();
    m_cds.first();
}

namespace
{
// A read-only string field def. required is set only for the key columns of the tables below.
FieldDef text(const char* name, int size, bool required = false)
{
    FieldDef d;
    d.name = QString::fromLatin1(name);
    d.size = size;
    d.required = required;
    d.readOnly = true;
    return d;
}
} // namespace

// Loads all eight columns of the table, with no order given, but shows only four of them.
TFrmListaVinculo::TFrmListaVinculo(QWidget* parent)
    : TableLookup(parent, QStringLiteral("   Listagem de Vinculos do RAR/IZ"), QSize(740, 345), false,
        QStringLiteral("CdsVinculo"), QStringLiteral("select a.* from rariz_vinculo a"),
        { text("VINCULO_TCE", 9), text("DESCRICAO", 150), text("FINALIDADE", 255), text("TIPO", 20),
            text("GRUPO", 4, true), text("SUBGRUPO", 2, true), text("DESDOBRO", 3, true), text("TCE", 1) },
        { { QStringLiteral("VINCULO_TCE"), QStringLiteral("Vínculo TCE") },
            { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição") },
            { QStringLiteral("FINALIDADE"), QStringLiteral("Finalidade") },
            { QStringLiteral("TIPO"), QStringLiteral("Tipo") } })
{
}

TFrmLocGrupo::TFrmLocGrupo(QWidget* parent)
    : TableLookup(parent, QStringLiteral("   Localiza Grupo"), QSize(442, 274), true,
        QStringLiteral("CdsGrupo"), QStringLiteral("SELECT A.* FROM RARIZ_GRUPO A ORDER BY A.GRUPO"),
        { text("GRUPO", 4, true), text("DESCRICAO", 255), text("TCE", 1), text("DESDOBRA", 1) },
        { { QStringLiteral("GRUPO"), QStringLiteral("Grupo") },
            { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição") } })
{
}

// Adds Novo at index 0 of the bar, at its left before the stretch. Clicking it runs novo inside
// platform::guarded.
TFrmLocSubGrupo::TFrmLocSubGrupo(QWidget* parent)
    : TableLookup(parent, QStringLiteral("   Localiza SubGrupo"), QSize(466, 274), true,
        QStringLiteral("CdsLoc"), QStringLiteral("select * from rariz_subgrupo order by grupo, subgrupo"),
        { text("GRUPO", 4, true), text("SUBGRUPO", 2, true), text("DESCRICAO", 255), text("TCE", 1),
            text("DESDOBRA", 1) },
        { { QStringLiteral("GRUPO"), QStringLiteral("Grupo") },
            { QStringLiteral("SUBGRUPO"), QStringLiteral("SubGrupo") },
            { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição") },
            { QStringLiteral("DESDOBRA"), QStringLiteral("Desdobra") } })
{
    BtnNovo = new platform::BitBtn(QStringLiteral("&Novo"), this);
    BtnNovo->setObjectName(QStringLiteral("BtnNovo"));
    pictureBeside(BtnNovo, shell::buttonPicture(&shell::TDMImg::ImgCadastro32x32, 0));
    bottomBar->insertWidget(0, BtnNovo);
    connect(BtnNovo, &QAbstractButton::clicked, this, [this] { platform::guarded([this] { novo(); }); });
}

// The inner scope destroys the registry window as soon as its modal run ends. load() then re-reads
// the table, so a newly saved subgroup is listed, and the cursor goes back to the first row.
void TFrmLocSubGrupo::novo()
{
    {
        TFrmCadSubGrupo window(this);
        window.exec();
    }
    load();
}

} // namespace maintenance
