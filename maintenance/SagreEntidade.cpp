#include "SagreEntidade.h"

#include "Application.h"
#include "DataControls.h"
#include "DataModule.h"
#include "DataSetTableModel.h"
#include "Dialogs.h"
#include "Errors.h"
#include "ExceptionHandler.h"
#include "GridPaint.h"
#include "GroupBar.h"
#include "Widgets.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>

namespace maintenance
{

using platform::ClientDataSet;
using platform::FieldDef;
using platform::FieldKind;

TFSagreEntidade::TFSagreEntidade(QWidget* parent)
    : QDialog(parent)
    , cdsEntidade(QStringLiteral("cdsEntidade"))
{
    setObjectName(QStringLiteral("FSagreEntidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Entidades Contábeis (KOVA - SICAP)"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(615, 318);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::systemButtonFaceColor());
    setPalette(pal);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(11);
    setFont(font);

    // The entity is found by its number and the code as read, so a code that someone
    // else changed meanwhile is not overwritten; only the code is ever written.
    FieldDef empresa { QStringLiteral("EMPRESA"), FieldKind::Integer, 0, true, false, true };
    FieldDef nome { QStringLiteral("NOME"), FieldKind::String, 80, true, false, false };
    FieldDef codigo { QStringLiteral("CODAUDESP"), FieldKind::Integer, 0, false, false, false };
    cdsEntidade.addFieldDef(empresa);
    cdsEntidade.addFieldDef(nome);
    cdsEntidade.addFieldDef(codigo);
    cdsEntidade.commandText = QStringLiteral("select * from TABEMPRESA");
    cdsEntidade.beforeInsert = [this](ClientDataSet& ds) { cdsEntidadeBeforeInsert(ds); };

    PnTitulo
        = new platform::TitlePanel(platform::colorFromBgr(0x808040), platform::colorFromBgr(0xA7A653), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setCaption(QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos SICAP"));
    PnTitulo->setFixedHeight(29);
    PnTitulo->setTextColor(platform::colorFromBgr(0xC0DCC0));

    DBGrid1 = new platform::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    platform::setTag(DBGrid1, 66);
    DBGrid1->setFrameShape(QFrame::NoFrame);
    DBGrid1->setDataSet(&cdsEntidade,
        { { QStringLiteral("EMPRESA"), QStringLiteral("Empresa") },
            { QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade") },
            { QStringLiteral("CODAUDESP"), QStringLiteral("Código SICAP") } });
    DBGrid1->dataModel()->setEditableFields({ QStringLiteral("CODAUDESP") });
    QFont codeTitle = DBGrid1->horizontalHeader()->font();
    codeTitle.setBold(true);
    codeTitle.setUnderline(true);
    DBGrid1->dataModel()->setTitleFont(QStringLiteral("CODAUDESP"), codeTitle);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The entity scheme's painting; the code cell takes digits only, as the grid's cells
    // take what their field holds.
    paintRows(DBGrid1, PaintScheme::Entity, { { 2, QStringLiteral("CODAUDESP") } });

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(43);
    btnOK = new platform::BitBtn(QStringLiteral("&OK"), Panel2);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btncancelar = new platform::BitBtn(QStringLiteral("&Voltar"), Panel2);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    btncancelar->setCancel(true);
    for (platform::BitBtn* b : { btnOK, btncancelar }) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedSize(86, 33);
        QFont bf(QStringLiteral("Tahoma"));
        bf.setPixelSize(11);
        b->setFont(bf);
        QPalette p = b->palette();
        p.setColor(QPalette::Button, platform::colorFromBgr(0xF0F4F4));
        b->setPalette(p);
    }
    auto* bar = new QHBoxLayout(Panel2);
    bar->addStretch(1);
    bar->addWidget(btnOK);
    bar->addWidget(btncancelar);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(PnTitulo);
    column->addWidget(DBGrid1, 1);
    column->addWidget(Panel2);

    connect(btnOK, &QAbstractButton::clicked, this, [this] { platform::guarded([this] { btnOKClick(); }); });
    connect(btncancelar, &QAbstractButton::clicked, this,
        [this] { platform::guarded([this] { btncancelarClick(); }); });
}

void TFSagreEntidade::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        platform::guarded([this] { FormShow(); });
}

void TFSagreEntidade::FormShow()
{
    cdsEntidade.close();
    cdsEntidade.connection = &shell::DM->Conexao;
    cdsEntidade.open();
    cdsEntidade.first();
}

void TFSagreEntidade::cdsEntidadeBeforeInsert(ClientDataSet&)
{
    throw platform::SilentAbort();
}

void TFSagreEntidade::btnOKClick()
{
    // A cell still open in the grid holds the last code typed; a code the field refuses
    // stays there for correction and nothing is saved.
    if (!DBGrid1->finishEdit(true))
        return;
    if (cdsEntidade.state() == ClientDataSet::State::Edit
        || cdsEntidade.state() == ClientDataSet::State::Insert)
        cdsEntidade.post();
    // An error on the way (a lost connection among them) rolls back what was begun here
    // and goes on to the program's handler, which reports it and reopens a lost
    // connection; a failed row is reported here. Success is shown only after a commit.
    platform::Connection& conexao = shell::DM->Conexao;
    shell::SaveTransaction transaction(shell::TransacaoEntidade, conexao);
    QStringList erros;
    const bool saved = transaction.began()
        && (cdsEntidade.changeCount() == 0
            || cdsEntidade.applyUpdates(
                   conexao, QStringLiteral("TABEMPRESA"), ClientDataSet::UpdateWhere::KeyAndChanged, &erros)
                == 0);
    if (!saved)
        shell::avisaRegistroEmUso(erros);
    if (saved && transaction.commit()) {
        platform::messageBox(QStringLiteral("Alteração Salva Com Sucesso!"),
            QGuiApplication::applicationDisplayName(), platform::MsgIcon::None);
        return;
    }
    transaction.rollback();
    platform::messageBox(QStringLiteral("Erro ao Gravar"), QStringLiteral("Erro"), platform::MsgIcon::Warning,
        platform::BtnOk, platform::BtnOk, shell::applicationWindow());
}

void TFSagreEntidade::btncancelarClick()
{
    // A code still open in its cell is dropped with the window, unreported.
    DBGrid1->finishEdit(false);
    reject();
}

} // namespace maintenance
