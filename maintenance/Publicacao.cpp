/*
 * Keeps the declarations of publication of the RGF and RREO reports on the shared record window
 * base, one row per type, bimester and year with its place, date and long text. The constructor
 * declares the columns and query, lays the short fields in one labelled row above the grid and
 * builds a hidden text panel, a child of the window itself, whose memo edits the long text. The
 * panel's buttons are enabled only between entering edit and saving or cancelling, through the
 * base's afterEnterEdit and afterClose hooks, and resizeEvent keeps the panel sized over the
 * window. When the window is shown, the date input's calendar is set to the working year read from
 * CADCLI.
 */
#include "Publicacao.h"

#include "Application.h"
#include "DataControls.h"
#include "DataModule.h"
#include "DataSetTableModel.h"
#include "ExceptionHandler.h"
#include "GroupBar.h"
#include "Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace maintenance
{

using platform::FieldDef;
using platform::FieldKind;

TFrmPublicacao::TFrmPublicacao(QWidget* parent)
    : TFormRegistro(parent)
    , CdsPubl(QStringLiteral("CdsPubl"))
{
    setObjectName(QStringLiteral("FrmPublicacao"));
    resize(728, 501);
    // The window's background is painted in the system button-face colour.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::systemButtonFaceColor());
    setPalette(pal);
    PnTitulo->setCaption(QStringLiteral("   Declaração de Publicação RGF/RREO"));

    // Without a key of its own, a changed or deleted declaration is found by every
    // column but its long text, as it was read.
    auto field = [this](const QString& name, FieldKind kind, int size, bool required, bool inKey) {
        // The key flag comes from the caller; only TEXTO is declared outside the key.
        FieldDef d;
        d.name = name;
        d.kind = kind;
        d.size = size;
        d.required = required;
        d.inKey = inKey;
        CdsPubl.addFieldDef(d);
    };
    // Type, bimester and year are required; the type is at most 4 characters, so "RREO" fits.
    field(QStringLiteral("TIPO"), FieldKind::String, 4, true, true);
    field(QStringLiteral("BIMESTRE"), FieldKind::String, 1, true, true);
    field(QStringLiteral("EXERCICIO"), FieldKind::String, 4, true, true);
    field(QStringLiteral("LOCAL"), FieldKind::String, 255, false, true);
    field(QStringLiteral("DATA"), FieldKind::Date, 0, false, true);
    field(QStringLiteral("TEXTO"), FieldKind::Memo, 0, false, false);
    // Within a year and bimester, TIPO DESC lists "RREO" before "RGF", as "RREO" sorts after
    // "RGF".
    CdsPubl.commandText = QStringLiteral("SELECT * FROM RARIZ_PUBL ORDER BY EXERCICIO,BIMESTRE,TIPO DESC");

    Panel1 = new QFrame(clientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // One row of labels over one row of inputs fits in 56 pixels.
    Panel1->setFixedHeight(56);
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(1);
    // Every editor gets column stretch 0 except the place of publication, given 1, so it alone
    // widens with the window.
    auto place = [&](QWidget* editor, const QString& label, int column, int stretch) {
        auto* l = new QLabel(label, Panel1);
        l->setBuddy(editor);
        grid->addWidget(l, 0, column);
        grid->addWidget(editor, 1, column);
        grid->setColumnStretch(column, stretch);
    };
    DBComboBox1 = new platform::DBComboBox(Panel1);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->addItems({ QStringLiteral("RGF"), QStringLiteral("RREO") });
    DBComboBox1->bind(&CdsPubl, QStringLiteral("TIPO"));
    place(DBComboBox1, QStringLiteral("Tipo"), 0, 0);
    DBEdit1 = new platform::DBEdit(Panel1);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->bind(&CdsPubl, QStringLiteral("BIMESTRE"));
    // Fixed widths suit the one-character bimester and the four-character year.
    DBEdit1->setFixedWidth(36);
    place(DBEdit1, QStringLiteral("Bim."), 1, 0);
    DBEdit2 = new platform::DBEdit(Panel1);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->bind(&CdsPubl, QStringLiteral("EXERCICIO"));
    DBEdit2->setFixedWidth(50);
    place(DBEdit2, QStringLiteral("Exerc."), 2, 0);
    DBDateEdit1 = new platform::DBDateEdit(Panel1);
    DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
    DBDateEdit1->bind(&CdsPubl, QStringLiteral("DATA"));
    place(DBDateEdit1, QStringLiteral("Data Publicação"), 3, 0);
    DBEdit3 = new platform::DBEdit(Panel1);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->bind(&CdsPubl, QStringLiteral("LOCAL"));
    place(DBEdit3, QStringLiteral("Local de Publicação"), 4, 1);
    btntexto = new platform::BitBtn(QStringLiteral("&Texto"), Panel1);
    btntexto->setObjectName(QStringLiteral("btntexto"));
    // The text button spans both grid rows at the right end of the panel.
    grid->addWidget(btntexto, 0, 5, 2, 1);
    // The casts give one element type to a list that mixes combo, edits and a date input.
    for (QWidget* e :
        { static_cast<QWidget*>(DBComboBox1), static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2),
            static_cast<QWidget*>(DBDateEdit1), static_cast<QWidget*>(DBEdit3) })
        watchEditorKeys(e);

    // The long text is left out of the grid and is seen only in the text panel.
    showRecordsIn({ { QStringLiteral("TIPO"), QStringLiteral("Tipo") },
        { QStringLiteral("BIMESTRE"), QStringLiteral("Bim.") },
        { QStringLiteral("EXERCICIO"), QStringLiteral("Exerc.") },
        { QStringLiteral("DATA"), QStringLiteral("Dt. Publ.") },
        { QStringLiteral("LOCAL"), QStringLiteral("Local") } });
    auto* body = new QVBoxLayout(clientArea());
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(Panel1);
    body->addWidget(DBGrid1, 1);

    // The text panel lies over the window, its bottom bar over the window's own.
    pntexto = new QFrame(this);
    pntexto->setObjectName(QStringLiteral("pntexto"));
    pntexto->setAutoFillBackground(true);
    auto* title = new platform::TitlePanel(
        platform::colorFromBgr(0x808040), platform::colorFromBgr(0xA7A653), pntexto);
    title->setObjectName(QStringLiteral("pntextoTitulo"));
    title->setCaption(QStringLiteral("   Texto da Publicação"));
    title->setFixedHeight(29);
    DBMemo1 = new platform::DBMemo(pntexto);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->bind(&CdsPubl, QStringLiteral("TEXTO"));
    auto* bottom = new QFrame(pntexto);
    bottom->setFixedHeight(43);
    btnpntexto = new platform::BitBtn(QStringLiteral("&Fechar"), bottom);
    btnpntexto->setObjectName(QStringLiteral("btnpntexto"));
    auto* bar = new QHBoxLayout(bottom);
    bar->addStretch(1);
    bar->addWidget(btnpntexto);
    auto* lay = new QVBoxLayout(pntexto);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(title);
    lay->addWidget(DBMemo1, 1);
    lay->addWidget(bottom);
    // Stays hidden until the text button shows it.
    pntexto->hide();

    connect(btntexto, &QAbstractButton::clicked, this,
        [this] { platform::guarded([this] { btntextoClick(); }); });
    connect(btnpntexto, &QAbstractButton::clicked, this,
        [this] { platform::guarded([this] { btnpntextoClick(); }); });
}

void TFrmPublicacao::resizeEvent(QResizeEvent* event)
{
    TFormRegistro::resizeEvent(event);
    // Leaves 8 pixels at each side and 35 at the top: a 728 by 501 window gives a panel 712 wide
    // and 466 high, reaching the window's bottom.
    pntexto->setGeometry(8, 35, width() - 16, height() - 35);
}

const QWidget* TFrmPublicacao::centreOn() const
{
    // The base centres this window on the application window.
    return shell::applicationWindow();
}

QVector<TFormRegistro::RequiredEditor> TFrmPublicacao::requiredEditors()
{
    // The date is judged by the DATA field's value as text, not by what the date input shows.
    return {
        { DBComboBox1, QStringLiteral("Campo \"Tipo\" não pode ser vazio!!!") },
        { DBEdit1, QStringLiteral("Campo \"Bimestre\" não pode ser vazio!!!") },
        { DBEdit2, QStringLiteral("Campo \"Exercício\" não pode ser vazio!!!") },
        { DBDateEdit1, QStringLiteral("Campo \"Data Publicação\" não pode ser vazio!!!"),
            [this] { return CdsPubl.fieldByName(QStringLiteral("DATA")).asString(); } },
        { DBEdit3, QStringLiteral("Campo \"Local de Publicação\" não pode ser vazio!!!") },
    };
}

QWidget* TFrmPublicacao::firstEditor() const
{
    return DBComboBox1;
}

void TFrmPublicacao::setTextButtons(bool enabled)
{
    // Both buttons move together, so the panel cannot be opened or closed outside editing.
    btntexto->setEnabled(enabled);
    btnpntexto->setEnabled(enabled);
}

void TFrmPublicacao::afterShow()
{
    // The text buttons stay off until the base's afterEnterEdit runs on include or alter.
    setTextButtons(false);
    // The publication date's calendar opens in the fiscal year being worked.
    platform::ClientDataSet& aux = shell::DM->CdsAux;
    // The shared auxiliary dataset is closed before its command is changed and closed again once
    // the year is read.
    aux.close();
    aux.commandText = QStringLiteral("SELECT MEXER FROM CADCLI");
    aux.open();
    // The first row's MEXER, read as an integer, becomes the calendar's year.
    DBDateEdit1->setWorkingYear(aux.fieldByName(QStringLiteral("MEXER")).asInteger());
    aux.close();
}

void TFrmPublicacao::afterEnterEdit()
{
    // Editing has begun, so the long text may be opened.
    setTextButtons(true);
}

void TFrmPublicacao::afterClose()
{
    // Runs after a save or a cancel, so the text buttons are off again while browsing.
    setTextButtons(false);
}

void TFrmPublicacao::btntextoClick()
{
    pntexto->show();
    // Raised so it covers the grid and panel beneath it.
    pntexto->raise();
    DBMemo1->setFocus();
}

void TFrmPublicacao::btnpntextoClick()
{
    // Hiding only closes the panel; text typed in the memo stays in the row until the save or
    // cancel.
    pntexto->hide();
}

} // namespace maintenance
