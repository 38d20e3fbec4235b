/*
 * Builds grid windows that attach court codes to rows of a suite table, plus the five windows for
 * budget units, bank accounts, extra-budget records, resource links and revenue deductions. Each
 * subclass constructor passes field definitions, column titles and the editable code fields to the
 * base, then sets the query and the dataset hooks. Every non-spontaneous show rereads the rows in
 * browse mode. "&Alterar" switches the grid to cell editing. In edit mode, F2/F3 reach the
 * subclass's lookup through eventFilter, and pick writes the chosen code with setCode.
 * "&Confirmar" posts and applies inside a transaction, or rolls back and rereads.
 */
#include "CodeWindows.h"

#include "Application.h"
#include "CamposModo.h"
#include "CodeLookups.h"
#include "DataControls.h"
#include "DataModule.h"
#include "Dialogs.h"
#include "Errors.h"
#include "ExceptionHandler.h"
#include "Funcoes.h"
#include "GridPaint.h"
#include "GroupBar.h"
#include "Widgets.h"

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

// Builds one field definition; the helpers below are shorthands for the usual kinds, and kinds
// without a length keep size 0.
FieldDef def(const char* name, FieldKind kind, int size = 0, bool required = false, bool readOnly = false)
{
    FieldDef d;
    d.name = QString::fromLatin1(name);
    d.kind = kind;
    d.size = size;
    d.required = required;
    d.readOnly = readOnly;
    return d;
}

FieldDef text(const char* name, int size, bool required = false)
{
    return def(name, FieldKind::String, size, required);
}

FieldDef integer(const char* name, bool required = false)
{
    return def(name, FieldKind::Integer, 0, required);
}

FieldDef real(const char* name)
{
    return def(name, FieldKind::Float);
}

FieldDef date(const char* name)
{
    return def(name, FieldKind::Date);
}

// The highest court identifier of a budget unit: the court's list runs from 01 to 14.
const int kMaiorIdentificador = 14;

} // namespace

GridCodeWindow::GridCodeWindow(QWidget* parent, const QString& dataSetName, const QString& title, QSize size,
    const QString& table, const QVector<FieldDef>& fields, const QVector<GridColumn>& columns,
    const QStringList& codeFields, const QMap<int, QString>& codeCells)
    : TFormBase(parent)
    , m_columns(columns)
    , m_cds(dataSetName)
    , m_table(table)
{
    // Sizes the window and hides the base form's include, delete, find and print panels, leaving
    // Sair and the edit buttons.
    resize(size);
    PnTitulo->setCaption(title);
    pnlBtnIncluir->hide();
    pnlBtnExcluir->hide();
    pnlBtnLocalizar->hide();
    pnlBtnImprimir->hide();
    pnlBtnSair->show();
    // Fields must exist before reopen opens the dataset, since the grid columns and the hooks read
    // them by name.
    for (const FieldDef& f : fields)
        m_cds.addFieldDef(f);
    DBGrid1 = new platform::DBGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    platform::setTag(DBGrid1, 66);
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
    DBGrid1->setDataSet(&m_cds);
    // Only the code fields take input; every other column stays read-only even in edit mode.
    DBGrid1->dataModel()->setEditableFields(codeFields);
    showTitles(false);
    // codeCells maps a grid column index to the field that decides its fill colour, e.g. {2,
    // "CODAUDESP"} marks the third column in TFrmUnidOrc. With no code cells, as in
    // TFrmReceitaDed, rows are painted Plain.
    paintRows(DBGrid1, codeCells.isEmpty() ? PaintScheme::Plain : PaintScheme::Code, codeCells);
    // Key presses on the grid pass through eventFilter first, so F2/F3 can open a lookup before
    // the grid acts on them.
    DBGrid1->installEventFilter(this);
    // Handlers run inside the error guard, so that no exception crosses the toolkit.
    auto wire = [this](QAbstractButton* button, void (GridCodeWindow::*slot)()) {
        connect(button, &QAbstractButton::clicked, this,
            [this, slot] { platform::guarded([this, slot] { (this->*slot)(); }); });
    };
    wire(BtnAlterar, &GridCodeWindow::BtnAlterarClick);
    wire(BtnOk, &GridCodeWindow::BtnOkClick);
    wire(BtnCancel, &GridCodeWindow::BtnCancelClick);
}

void GridCodeWindow::refuseInserts()
{
    // Any insert throws SilentAbort from beforeInsert, so rows can be edited but never added;
    // TFrmReceitaDed does not call this.
    m_cds.beforeInsert = [](ClientDataSet&) { throw platform::SilentAbort(); };
}

// Builds one model column per entry of m_columns, in order. The edit titles carry the (F2)/(F3)
// hints, and a title changed in m_columns shows at the next call.
void GridCodeWindow::showTitles(bool edit)
{
    QVector<platform::DataSetTableModel::Column> shown;
    for (const GridColumn& c : m_columns)
        shown.append({ c.field, edit ? c.editTitle : c.browseTitle });
    DBGrid1->dataModel()->setColumns(shown);
}

void GridCodeWindow::setGridEditing(bool edit)
{
    // Edit mode selects single cells and starts editing on a double click, a click on the selected
    // cell or any key; browse mode selects whole rows and allows no editing.
    if (edit) {
        DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
        DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
            | QAbstractItemView::AnyKeyPressed);
    } else {
        DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

void GridCodeWindow::reopen()
{
    // Binds to the main connection every time, then closes and opens so the commandText runs again
    // and the rows shown are those the query returns now; the first row becomes current.
    m_cds.connection = &shell::DM->Conexao;
    m_cds.close();
    m_cds.open();
    m_cds.first();
}

void GridCodeWindow::showEvent(QShowEvent* event)
{
    TFormBase::showEvent(event);
    // A spontaneous show comes from the window system, e.g. restoring a minimized window; skipping
    // the reload keeps edits in progress.
    if (event->spontaneous())
        return;
    platform::guarded([this] {
        // The caption is the prefix, the executable's version and a closing parenthesis, e.g.
        // "RAR/IZ (Vrs. " + version + ")".
        setWindowTitle(m_captionPrefix + shell::VersaoExe() + QStringLiteral(")"));
        reopen();
        shell::DesabilitaCampos(this);
        setGridEditing(false);
    });
}

void GridCodeWindow::BtnAlterarClick()
{
    // Edit triggers and edit titles are set before HabilitaCampos, and the grid is enabled
    // explicitly afterwards so it accepts input.
    setGridEditing(true);
    showTitles(true);
    shell::HabilitaCampos(this);
    DBGrid1->setEnabled(true);
    // TFrmUnidOrc sets m_greyGridInEdit and keeps its grid colour; the others switch to the system
    // window colour.
    if (!m_greyGridInEdit)
        platform::setControlColor(DBGrid1, platform::systemWindowColor());
    // An empty list has no row to put in edit, so the grid is only focused.
    if (!m_cds.isEmpty())
        m_cds.edit();
    DBGrid1->setFocus();
}

void GridCodeWindow::BtnOkClick()
{
    // A code the field refuses stays in its cell for correction; nothing is saved.
    if (!DBGrid1->finishEdit(true))
        return;
    // A refused post (an identifier out of range) or a failed apply ends the transaction
    // begun here before the confirm returns; nothing is left for another window to end.
    shell::SaveTransaction transaction(shell::Transacao, shell::DM->Conexao);
    // If the transaction cannot begin, saved stays false: the error box shows, but nothing is
    // reread.
    bool saved = false;
    if (transaction.began()) {
        const auto state = m_cds.state();
        // A row in edit is always posted, but a row in insert only in unit-style windows. Posting
        // runs beforePost, where TFrmUnidOrc may refuse the row.
        if (state == ClientDataSet::State::Edit || (m_unitStyle && state == ClientDataSet::State::Insert))
            m_cds.post();
        QStringList erros;
        // With no pending changes there is nothing to write, which counts as saved. Otherwise only
        // an applyUpdates result of 0 counts, and the error list is shown by avisaRegistroEmUso.
        saved = m_cds.changeCount() == 0
            || m_cds.applyUpdates(shell::DM->Conexao, m_table, ClientDataSet::UpdateWhere::AllColumns, &erros)
                == 0;
        if (!saved)
            shell::avisaRegistroEmUso(erros);
    }
    if (!saved) {
        transaction.rollback();
        // The rows written before the failure were undone with the transaction: show
        // what the database holds, so that no code seems saved that is not.
        if (transaction.began()) {
            reopen();
            // Reopening leaves browse mode, so the row is put back in edit and the user can
            // correct and confirm again.
            m_cds.edit();
        }
        platform::messageBox(QStringLiteral("Erro ao Gravar"), QStringLiteral("Erro"),
            platform::MsgIcon::Error, platform::BtnOk, platform::BtnOk, shell::applicationWindow());
        return;
    }
    // Commits only after every change applied, then returns the grid and titles to browse.
    transaction.commit();
    shell::DesabilitaCampos(this);
    setGridEditing(false);
    showTitles(false);
}

void GridCodeWindow::BtnCancelClick()
{
    // Drops any text still in the cell editor instead of committing it.
    DBGrid1->finishEdit(false);
    setGridEditing(false);
    // TFrmUnidOrc's browse and edit titles are identical, so rolling back and rereading is enough
    // to discard both posted and pending changes.
    if (m_unitStyle) {
        shell::Transacao.rollback();
        reopen();
        shell::DesabilitaCampos(this);
        return;
    }
    showTitles(false);
    shell::DesabilitaCampos(this);
    // Cancels the row in edit first, then the cached updates, then the transaction; the grid is
    // left with the rows as last read.
    m_cds.cancel();
    m_cds.cancelUpdates();
    shell::Transacao.rollback();
}

bool GridCodeWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // BtnAlterar disabled is taken as edit mode; in browse mode F2/F3 reach the grid
        // unchanged.
        if ((key == Qt::Key_F2 || key == Qt::Key_F3) && !BtnAlterar->isEnabled()) {
            bool handled = true;
            // Pending cell text is committed first. If the field refuses it, or the lookup throws,
            // handled stays true and the key is consumed. A lookup returning false passes the key
            // on to the grid.
            platform::guarded([&] {
                if (DBGrid1->finishEdit(true))
                    handled = lookup(key);
            });
            return handled;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

void GridCodeWindow::setCode(const QString& field, const QString& value)
{
    // With no rows, no code is written.
    if (m_cds.isEmpty())
        return;
    // From browse, the row is put in edit so the value waits for "&Confirmar"; a row already in
    // edit or insert is written as it is.
    if (m_cds.state() == ClientDataSet::State::Browse)
        m_cds.edit();
    m_cds.fieldByName(field).setAsString(value);
    // Repaints at once so the code cell's colour follows its new fill state.
    DBGrid1->viewport()->update();
}

template <class Lookup>
void GridCodeWindow::pick(Lookup& window, const QString& field, const QString& pickedField)
{
    // On cancel nothing changes. An accepted empty list gives an empty pick, which is written as
    // an empty code.
    if (window.exec() == QDialog::Accepted)
        setCode(field, window.picked(pickedField));
}

// ---- budget units

TFrmUnidOrc::TFrmUnidOrc(QWidget* parent)
    : GridCodeWindow(parent, QStringLiteral("CdsUnidOrc"),
        QStringLiteral("   Classificação do Identificador da Unidade Executora"), QSize(527, 376),
        QStringLiteral("TABUNIDADE"),
        { text("PODER", 2), text("ORGAO", 3), text("UNIDADE", 2), text("CODLO", 8), text("NOME", 60),
            integer("CODAUDESP") },
        { { QStringLiteral("CODLO"), QStringLiteral("Unid.Exec."), QStringLiteral("Unid.Exec.") },
            { QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("Nome") },
            { QStringLiteral("CODAUDESP"), QStringLiteral("Identificador (F2)"),
                QStringLiteral("Identificador (F2)") } },
        { QStringLiteral("CODAUDESP") }, { { 2, QStringLiteral("CODAUDESP") } })
{
    // Only this window posts a row in insert on confirm and rereads on cancel; its grid keeps its
    // colour in edit mode.
    m_greyGridInEdit = true;
    m_unitStyle = true;
    // Offers only units used by a non-extra expense distribution or by a multi-year plan action,
    // ordered by unit code.
    m_cds.commandText = QStringLiteral(
        "SELECT A.* FROM TABUNIDADE A WHERE EXISTS (SELECT 1 FROM DESDIS Z WHERE Z.PODER = A.PODER AND "
        "Z.ORGAO = A.ORGAO AND Z.UNIDADE = A.UNIDADE AND Z.EXTRA = 'N') OR EXISTS (SELECT 1 FROM PPA_ACOES Z "
        "WHERE Z.PODER = A.PODER AND Z.ORGAO = A.ORGAO AND Z.UNIDADE = A.UNIDADE) ORDER BY A.CODLO ASC");
    refuseInserts();
    m_cds.beforePost = [this](ClientDataSet& ds) {
        const platform::Field& f = ds.fieldByName(QStringLiteral("CODAUDESP"));
        // An empty identifier is allowed and posts as null.
        if (f.isNull())
            return;
        const qint64 id = f.asLargeInt();
        // E.g. 15 or 0 shows the warning and aborts the post, so BtnOkClick stops and the
        // transaction ends with it; 1 to 14 post.
        if (id < 1 || id > kMaiorIdentificador) {
            platform::messageBox(QStringLiteral("Identificador Inválido!"), QStringLiteral("Atenção"),
                platform::MsgIcon::Warning, platform::BtnOk, platform::BtnOk, this);
            throw platform::SilentAbort();
        }
    };
}

bool TFrmUnidOrc::lookup(int key)
{
    // F3 has no lookup here and goes on to the grid.
    if (key != Qt::Key_F2)
        return false;
    // No tag is set, so the lookup offers list 0, the budget-unit identifiers.
    TFrmLocIdentificador window(this);
    pick(window, QStringLiteral("CODAUDESP"), QStringLiteral("identificador"));
    return true;
}

// ---- bank and cash accounts

TFrmContaBancaria::TFrmContaBancaria(QWidget* parent)
    : GridCodeWindow(parent, QStringLiteral("CdsConta"), QStringLiteral("   Classificação da Conta Bancária"),
        QSize(652, 358), QStringLiteral("DESCON"),
        { text("BANCO", 3, true), text("CONTA", 12, true), text("BALCO", 6, true), text("RECUR", 16),
            def("DTLAN", FieldKind::DateTime), text("TIPO", 2), text("VINGRUPO", 3, true),
            text("VINCODIGO", 3, true), real("CREDI"), real("DEBIT"), real("SALDO"), real("SALDOINICIAL"),
            real("SALDOBANCO"), text("AGENCIA", 6), text("BALCO_TCE", 18), text("CONVENIO", 10),
            text("MODCONTA", 2), text("FONGRUPO", 3), text("FONCODIGO", 3), text("TIPOCONTRATO", 1),
            integer("EMPRESA"), date("DTALTERA"), text("CONTAC", 16), date("DT_INSERIR"), date("DT_ALTERAR"),
            date("DATA_ENCERRA"), integer("REENVIO"), text("CONTA_XML", 20), text("DV_CONTA_XML", 1),
            text("AGENCIA_XML", 7), text("DVAGENCIA_XML", 1), integer("CODIGO_UG_BANCO"),
            integer("CODIGO_GT_BANCO"), integer("FUNDO"), text("XML_CONCILIA", 1), text("TIPOREENVIO", 9),
            text("CLASSPI", 2), integer("FONINDUSO"), integer("FONRO"), text("AGENCIA_BORDERO", 10),
            text("OPERCAO_BORDERO", 10), text("CONTA_BORDERO", 20), text("NOME_COMPLETO", 150),
            text("TIPO_AL", 1), text("CLASS_AL", 1) },
        { { QStringLiteral("BANCO"), QStringLiteral("Banco"), QStringLiteral("Banco") },
            { QStringLiteral("AGENCIA"), QStringLiteral("Agência"), QStringLiteral("Agência") },
            { QStringLiteral("CONTA"), QStringLiteral("Conta"), QStringLiteral("Conta") },
            { QStringLiteral("RECUR"), QStringLiteral("Descrição"), QStringLiteral("Descrição") },
            { QStringLiteral("BALCO"), QStringLiteral("Plano Contas"), QStringLiteral("Plano Contas") },
            { QStringLiteral("EMPRESA"), QStringLiteral("Ent."), QStringLiteral("Ent.") },
            { QStringLiteral("TIPO_AL"), QStringLiteral("Tipo SICAP"), QStringLiteral("Tipo SICAP(F2)") },
            { QStringLiteral("CLASS_AL"), QStringLiteral("Class. SICAP"),
                QStringLiteral("Classif. SICAP(F3)") } },
        { QStringLiteral("TIPO_AL"), QStringLiteral("CLASS_AL") },
        { { 6, QStringLiteral("TIPO_AL") }, { 7, QStringLiteral("CLASS_AL") } })
{
    m_cds.commandText = QStringLiteral("SELECT A.* FROM DESCON A");
    refuseInserts();
    // Once edited, the classification column reads "Classif. SICAP" in browse mode too.
    connect(BtnAlterar, &QAbstractButton::clicked, this,
        [this] { m_columns[7].browseTitle = QStringLiteral("Classif. SICAP"); });
}

bool TFrmContaBancaria::lookup(int key)
{
    TFrmLocIdentificador window(this);
    // F2 opens list 1 for the type and any other key, i.e. F3, opens list 2 for the
    // classification; both keys are always consumed.
    if (key == Qt::Key_F2) {
        platform::setTag(&window, 1);
        pick(window, QStringLiteral("TIPO_AL"), QStringLiteral("identificador"));
    } else {
        platform::setTag(&window, 2);
        pick(window, QStringLiteral("CLASS_AL"), QStringLiteral("identificador"));
    }
    return true;
}

// ---- extra-budget records

TFrmExtra::TFrmExtra(QWidget* parent)
    : GridCodeWindow(parent, QStringLiteral("CdsExtra"), QStringLiteral("   Classificação da Extra"),
        QSize(619, 458), QStringLiteral("EXTRA"),
        { integer("EMPRESA", true), integer("EXTRA", true), integer("CODIF"), text("BALCO", 6),
            text("BALCO_TCE", 20), text("DESCRICAO", 80), real("SALDO_INICIAL"), real("CREDIT"),
            real("DEBIT"), real("SALDO"), text("SEQ_TCE", 10), text("VINGRUPO", 3), text("VINCODIGO", 3),
            integer("FUNDO"), integer("EXTRA_ANT"), text("RPROC", 1), integer("TIPO_TCE"),
            integer("SUBTIPO_TCE"), real("CREDI_INDEPEND"), real("DEBIT_INDEPEND"), text("LICITA", 1) },
        { { QStringLiteral("EMPRESA"), QStringLiteral("Ent."), QStringLiteral("Ent.") },
            { QStringLiteral("EXTRA"), QStringLiteral("Ficha"), QStringLiteral("Ficha") },
            { QStringLiteral("BALCO"), QStringLiteral("Plano TCE"), QStringLiteral("Plano TCE") },
            { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), QStringLiteral("Descrição") },
            { QStringLiteral("TIPO_TCE"), QStringLiteral("Tipo SICAP"), QStringLiteral("Tipo SICAP(F2)") } },
        { QStringLiteral("TIPO_TCE") }, { { 4, QStringLiteral("TIPO_TCE") } })
{
    m_cds.commandText = QStringLiteral("SELECT * FROM EXTRA ORDER BY EXTRA");
    refuseInserts();
}

bool TFrmExtra::lookup(int key)
{
    if (key != Qt::Key_F2)
        return false;
    TFrmLocIdentificador window(this);
    // Tag 3 selects the extra-budget type list.
    platform::setTag(&window, 3);
    pick(window, QStringLiteral("TIPO_TCE"), QStringLiteral("identificador"));
    return true;
}

// ---- resource links

TFrmVinculo::TFrmVinculo(QWidget* parent)
    : GridCodeWindow(parent, QStringLiteral("CdsVinculo"),
        QStringLiteral("   Classificação do Vínculo do TCE com o Vínculo do KOVA"), QSize(685, 466),
        QStringLiteral("VINCODIGO"),
        { text("VINGRUPO", 3), text("VINCODIGO", 3), text("VINCODIGONOME", 40), text("VINCULO_TCE", 15),
            text("CLASSE", 1) },
        { { QStringLiteral("VINGRUPO"), QStringLiteral("Vingrupo"), QStringLiteral("Vingrupo") },
            { QStringLiteral("VINCODIGO"), QStringLiteral("Vincodigo"), QStringLiteral("Vincodigo") },
            { QStringLiteral("VINCODIGONOME"), QStringLiteral("Descrição"), QStringLiteral("Descrição") },
            { QStringLiteral("VINCULO_TCE"), QStringLiteral("Vinculo TCE"),
                QStringLiteral("Vinculo TCE (F2)") } },
        { QStringLiteral("VINCULO_TCE") }, { { 3, QStringLiteral("VINCULO_TCE") } })
{
    // Offers only links used by an expense distribution, a revenue distribution or an account.
    m_cds.commandText = QStringLiteral("select a.* from vincodigo a where exists (select b.vingrupo from "
                                       "desdis b where b.vingrupo = a.vingrupo "
                                       "and b.vincodigo = a.vincodigo) or exists (select b.vingrupo from "
                                       "recdis b where b.vingrupo = a.vingrupo "
                                       "and b.vincodigo = a.vincodigo) or exists (select b.vingrupo from "
                                       "descon b where b.vingrupo = a.vingrupo "
                                       "and b.vincodigo = a.vincodigo) order by a.vingrupo, a.vincodigo");
    refuseInserts();
}

bool TFrmVinculo::lookup(int key)
{
    if (key != Qt::Key_F2)
        return false;
    TFrmListaVinculo window(this);
    // A cancelled lookup still consumes the key and leaves the code unchanged.
    if (window.exec() != QDialog::Accepted)
        return true;
    // A link whose desdobro is "XXX" is refused with a warning, and the code stays as it was.
    if (window.picked(QStringLiteral("desdobro")) == QStringLiteral("XXX")) {
        platform::messageBox(
            QStringLiteral(
                "Não é permitido a utilização de vinculo com desdobro 'XXX', efetue o desdobramento do "
                "mesmo!!!"),
            QStringLiteral("Atenção"), platform::MsgIcon::Warning, platform::BtnOk, platform::BtnOk, this);
        return true;
    }
    setCode(QStringLiteral("VINCULO_TCE"), window.picked(QStringLiteral("vinculo_tce")));
    return true;
}

// ---- revenue deductions

TFrmReceitaDed::TFrmReceitaDed(QWidget* parent)
    : GridCodeWindow(parent, QStringLiteral("CdsRec"),
        QStringLiteral("   Relacionamento das Receitas de Dedução"), QSize(771, 410),
        QStringLiteral("RECORC_DEDUCOES"),
        { text("CODRE_REF", 25), integer("FICHA"), def("CODRE", FieldKind::String, 25, false, true),
            def("NOMRE", FieldKind::String, 60, false, true), def("TIPO", FieldKind::String, 1, false, true),
            def("NIVEL", FieldKind::Integer, 0, false, true), text("COD_TCE", 25) },
        { { QStringLiteral("CODRE"), QStringLiteral("Receita"), QStringLiteral("Receita") },
            { QStringLiteral("NOMRE"), QStringLiteral("Descrição"), QStringLiteral("Descrição") },
            { QStringLiteral("TIPO"), QStringLiteral("Tipo"), QStringLiteral("Tipo") },
            { QStringLiteral("NIVEL"), QStringLiteral("Nível"), QStringLiteral("Nível") },
            { QStringLiteral("COD_TCE"), QStringLiteral("Código TCE"), QStringLiteral("Código TCE (F2)") } },
        { QStringLiteral("COD_TCE") }, {})
{
    m_captionPrefix = QStringLiteral("RAR-IZ (Vrs. ");
    m_cds.commandText = QStringLiteral(
        "SELECT DISTINCT D.CODRE_REF, D.FICHA, D.CODRE, T.NOMRE, T.TIPO, T.NIVEL, D.COD_TCE "
        "FROM RECORC_DEDUCOES D INNER JOIN RECDIS R ON R.CODRE  = D.CODRE INNER JOIN RECTAB T ON T.CODRE  = "
        "D.CODRE WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = "
        "'S')");
}

bool TFrmReceitaDed::lookup(int key)
{
    if (key != Qt::Key_F2)
        return false;
    TFrmListaReceitaDeducao window(this);
    // The label names the current row's revenue as "CODRE - NOMRE"; with no rows it keeps its own
    // text.
    if (!m_cds.isEmpty())
        window.lblReceita->setText(m_cds.fieldByName(QStringLiteral("CODRE")).asString()
            + QStringLiteral(" - ") + m_cds.fieldByName(QStringLiteral("NOMRE")).asString());
    pick(window, QStringLiteral("COD_TCE"), QStringLiteral("Codigo"));
    return true;
}

} // namespace maintenance
