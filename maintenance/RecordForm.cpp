/*
 * Base of the record windows: a data grid over a dataset, with buttons to include, alter, delete,
 * confirm and cancel. Subclasses supply the dataset, table, required editors and focus targets,
 * and hooks run at set points: afterShow before the dataset opens, afterEnterEdit before the row
 * enters insert or edit, setDefaults after the append, afterAlter after entering edit, afterClose
 * then afterSave after a commit. Saving and deleting run in a transaction on the shared
 * connection: a post or remove, then applyChanges writes the pending rows, and any failure rolls
 * back and tells the user. Watched editors move focus with Enter and the arrow keys.
 */
#include "RecordForm.h"

#include "Application.h"
#include "CamposModo.h"
#include "ClientDataSet.h"
#include "DataControls.h"
#include "DataModule.h"
#include "DataSetTableModel.h"
#include "Dialogs.h"
#include "Errors.h"
#include "ExceptionHandler.h"
#include "Funcoes.h"
#include "GridPaint.h"
#include "Widgets.h"

#include <QKeyEvent>

namespace maintenance
{

using platform::ClientDataSet;
using platform::MsgIcon;

namespace
{
const QString kErro = QStringLiteral("Erro");
}

TFormRegistro::TFormRegistro(QWidget* parent)
    : shell::TFormBase(parent)
{
    // Record windows have no find or print buttons, only exit.
    pnlBtnLocalizar->hide();
    pnlBtnImprimir->hide();
    pnlBtnSair->show();

    DBGrid1 = new platform::DBGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    platform::setTag(DBGrid1, 66);

    // Every button's click runs its slot through platform::guarded.
    auto wire = [this](QAbstractButton* button, void (TFormRegistro::*slot)()) {
        connect(button, &QAbstractButton::clicked, this,
            [this, slot] { platform::guarded([this, slot] { (this->*slot)(); }); });
    };
    wire(BtnIncluir, &TFormRegistro::BtnIncluirClick);
    wire(BtnAlterar, &TFormRegistro::BtnAlterarClick);
    wire(BtnExcluir, &TFormRegistro::BtnExcluirClick);
    wire(BtnOk, &TFormRegistro::BtnOkClick);
    wire(BtnCancel, &TFormRegistro::BtnCancelClick);
    // A double-click on a row behaves like the alter button.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
        [this] { platform::guarded([this] { DBGrid1DblClick(); }); });
}

void TFormRegistro::showRecordsIn(const QVector<QPair<QString, QString>>& columns)
{
    QVector<platform::DataSetTableModel::Column> cols;
    for (const auto& c : columns)
        cols.append({ c.first, c.second });
    // Calls the subclass's records(), so it is called from the derived constructor, once the
    // dataset exists.
    DBGrid1->setDataSet(&records(), cols);
    // Every record window starts with the Plain painting scheme.
    paintRows(DBGrid1, PaintScheme::Plain);
}

void TFormRegistro::showEvent(QShowEvent* event)
{
    shell::TFormBase::showEvent(event);
    // Only shows requested by the program run FormShow, not those the window system sends on its
    // own.
    if (!event->spontaneous())
        platform::guarded([this] { FormShow(); });
}

void TFormRegistro::FormShow()
{
    setWindowTitle(QStringLiteral("RAR/IZ (Vrs. ") + shell::VersaoExe() + QStringLiteral(")"));
    // Fields start disabled, and afterShow runs before the dataset is opened.
    shell::DesabilitaCampos(this);
    afterShow();
    ClientDataSet& ds = records();
    // Closing first makes each show read the table again through the shared connection.
    ds.close();
    ds.connection = &shell::DM->Conexao;
    ds.open();
    ds.first();
    platform::readDataControls(this);
}

void TFormRegistro::BtnIncluirClick()
{
    // Fields are enabled and afterEnterEdit runs before the append, and setDefaults after it so it
    // writes on the new row.
    shell::HabilitaCampos(this);
    afterEnterEdit();
    records().append();
    setDefaults();
    platform::readDataControls(this);
    firstEditor()->setFocus();
}

void TFormRegistro::BtnAlterarClick()
{
    // An empty dataset is reported before mayAlter is asked.
    if (records().isEmpty()) {
        platform::messageBox(QStringLiteral("Não há registros para Alterar!!!"), kErro, MsgIcon::Warning,
            platform::BtnOk, platform::BtnOk, shell::applicationWindow());
        return;
    }
    // A refusal leaves the fields disabled and the dataset untouched.
    if (!mayAlter())
        return;
    shell::HabilitaCampos(this);
    afterEnterEdit();
    // afterAlter runs after the row is in edit, and alterFocus after that, so both see what
    // mayAlter decided.
    records().edit();
    afterAlter();
    platform::readDataControls(this);
    alterFocus()->setFocus();
}

void TFormRegistro::DBGrid1DblClick()
{
    // While the grid is disabled a double-click does nothing.
    if (DBGrid1->isEnabled())
        BtnAlterarClick();
}

// Writes the pending changes of the dataset; the number of failed rows.
bool TFormRegistro::applyChanges()
{
    ClientDataSet& ds = records();
    // Nothing pending counts as a success without touching the database.
    if (ds.changeCount() == 0)
        return true;
    QStringList erros;
    // A count of zero failed rows means every pending row was written.
    if (ds.applyUpdates(shell::DM->Conexao, tableName(), ClientDataSet::UpdateWhere::KeyOnly, &erros) == 0)
        return true;
    // A row another user holds is told as such; a window whose dataset reports each failed
    // row itself has told it already.
    if (!ds.updateError)
        shell::avisaRegistroEmUso(erros);
    return false;
}

void TFormRegistro::BtnExcluirClick()
{
    ClientDataSet& ds = records();
    if (ds.isEmpty()) {
        platform::messageBox(QStringLiteral("Não há registros para Excluir!!!"), kErro, MsgIcon::Warning,
            platform::BtnOk, platform::BtnOk, shell::applicationWindow());
        return;
    }
    if (!mayDelete())
        return;
    if (platform::messageBox(QStringLiteral("Deseja realmente excluir o Registro?"), QStringLiteral("Aviso"),
            MsgIcon::Question, platform::BtnYes | platform::BtnNo, platform::BtnYes, this)
        != platform::BtnYes)
        return;
    shell::SaveTransaction transaction(shell::Transacao, shell::DM->Conexao);
    bool deleted = false;
    // When the transaction cannot begin, deleted stays false and the failure path below runs.
    if (transaction.began()) {
        try {
            ds.remove();
        } catch (const platform::DatabaseError& e) {
            deleteError(e.message());
            throw;
        }
        deleted = applyChanges();
    }
    if (!deleted) {
        transaction.rollback();
        // The row is still in the table: show it again rather than keep a delete
        // that a later save would try once more.
        ds.cancelUpdates();
        platform::readDataControls(this);
        platform::messageBox(QStringLiteral("Erro ao Excluir o Registro!!!"), kErro, MsgIcon::Error,
            platform::BtnOk, platform::BtnOk, shell::applicationWindow());
        return;
    }
    // Committed only after every pending row was written.
    transaction.commit();
    shell::DesabilitaCampos(this);
    platform::readDataControls(this);
}

void TFormRegistro::BtnOkClick()
{
    // Checked in the subclass's order; the first empty editor stops the save before any
    // transaction begins.
    for (const RequiredEditor& r : requiredEditors()) {
        QString text;
        // A text provider wins; otherwise a line edit's or combo's text is read, and an editor of
        // any other kind without a provider always counts as empty.
        if (r.text)
            text = r.text();
        else if (auto* edit = qobject_cast<QLineEdit*>(r.editor))
            text = edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(r.editor))
            text = combo->currentText();
        // Blank-only text counts as empty, so "  " fails the check.
        if (text.trimmed().isEmpty()) {
            platform::messageBox(r.message, QStringLiteral("Atenção"), MsgIcon::Warning, platform::BtnOk,
                platform::BtnOk, shell::applicationWindow());
            r.editor->setFocus();
            return;
        }
    }
    // A post that is refused or an apply that fails ends the transaction begun here
    // before the confirm returns; nothing of it is left for another window to end.
    shell::SaveTransaction transaction(shell::Transacao, shell::DM->Conexao);
    ClientDataSet& ds = records();
    bool saved = false;
    if (transaction.began()) {
        // A row in Browse is not posted, but any changes already pending are still applied.
        if (ds.state() == ClientDataSet::State::Edit || ds.state() == ClientDataSet::State::Insert) {
            try {
                ds.post();
            } catch (const platform::DatabaseError& e) {
                postError(e.message());
                throw;
            }
        }
        saved = applyChanges();
    }
    // A failed begin or apply rolls back and shows the subclass's save error text.
    if (!saved) {
        transaction.rollback();
        platform::messageBox(saveErrorText(), kErro, MsgIcon::Error, platform::BtnOk, platform::BtnOk,
            shell::applicationWindow());
        return;
    }
    transaction.commit();
    shell::DesabilitaCampos(this);
    // afterClose runs before afterSave, so a window can still refresh its row once the editing
    // controls are off.
    afterClose();
    afterSave();
}

void TFormRegistro::BtnCancelClick()
{
    // All pending changes of the dataset are dropped before the shared transaction is rolled back.
    records().cancelUpdates();
    shell::Transacao.rollback();
    shell::DesabilitaCampos(this);
    afterClose();
    platform::readDataControls(this);
}

void TFormRegistro::watchEditorKeys(QWidget* editor)
{
    // This window's eventFilter then sees the editor's key presses first.
    editor->installEventFilter(this);
}

bool TFormRegistro::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        // Keys held with any modifier, Shift+Enter among them, pass through to the editor.
        if (w && key->modifiers() == Qt::NoModifier) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Down:
                focusNeighbour(w, true);
                // Consumed, so the editor itself never gets the key: a combo does not change item
                // on Down.
                return true;
            case Qt::Key_Up:
                focusNeighbour(w, false);
                return true;
            default:
                break;
            }
        }
    }
    return shell::TFormBase::eventFilter(watched, event);
}

// The next or previous tab stop of the window, wrapping round at the ends.
void TFormRegistro::focusNeighbour(QWidget* from, bool forward)
{
    QWidget* w = from;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // Stops when the chain ends or comes back round to the start, leaving focus where it was.
        if (!w || w == from)
            return;
        // Takes only a visible, enabled tab stop of this window that is not the window itself, has
        // no focus proxy and is not inside the editor being left.
        if (w->window() == this && w != this && !w->focusProxy() && !from->isAncestorOf(w) && w->isVisible()
            && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace maintenance
