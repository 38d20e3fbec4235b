/*
 * Builds the two windows that keep the court's resource-link subgroups and links beside the user's
 * own, each on the shared record window base. A constructor declares its dataset's columns and
 * query, lays labelled inputs above the grid and wires its lookup button, while the overridden
 * hooks decide what may be altered or deleted and what is set or shown around a save. The court's
 * rows are those whose TCE is "S": the subgroup window refuses to alter or delete them, and the
 * link window lets only the type and purpose of such a row change. The lookup buttons fill the
 * group, and for a link also the subgroup, from a pick dialog, entering edit mode if the dataset
 * was only browsing.
 */
#include "LinkWindows.h"

#include "Application.h"
#include "CodeLookups.h"
#include "DataControls.h"
#include "DataSetTableModel.h"
#include "Dialogs.h"
#include "ErrorTranslator.h"
#include "ExceptionHandler.h"
#include "GroupBar.h"
#include "MainWindow.h"
#include "Widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace maintenance
{

using platform::ClientDataSet;
using platform::FieldDef;
using platform::FieldKind;
using platform::MsgIcon;

namespace
{

// "Cad. Vinculo" of the main window opens the link window. This source is part of the
// program through the subgroup lookup's "&Novo", so the registration always runs.
const bool kLinkWindowRegistered = [] {
    // The key names the main window's button; each time the factory runs it makes a new link
    // window.
    shell::registerParameterWindow(QStringLiteral("SpeedButton6"), [] { return new TFrmCadVinculo; });
    return true;
}();

// Every column of a row is compared with its value as read when the row is changed
// or deleted, so a row someone else changed meanwhile is not overwritten.
void declare(ClientDataSet& ds, const QString& name, FieldKind kind, int size, bool required = false)
{
    // Required only where the caller passes true; the integer year is declared with size 0.
    FieldDef d;
    d.name = name;
    d.kind = kind;
    d.size = size;
    d.required = required;
    d.inKey = true;
    ds.addFieldDef(d);
}

void box(const QString& text, const QString& caption, MsgIcon icon = MsgIcon::Warning)
{
    // OK is the only button and also the default, and the application window is the box's parent.
    platform::messageBox(text, caption, icon, platform::BtnOk, platform::BtnOk, shell::applicationWindow());
}

bool courtDefined(ClientDataSet& ds)
{
    // Only an exact "S" counts as the court's row; "N", an empty value or any other text,
    // lowercase "s" included, counts as the user's.
    return ds.fieldByName(QStringLiteral("TCE")).asString() == QLatin1String("S");
}

// An editor panel of labelled inputs, each label above its input.
QFrame* editorPanel(QWidget* parent, int height, QGridLayout*& grid)
{
    // Hands back the panel and, through the reference, its grid layout, which the caller fills
    // with place; the fixed height is 56 for one labelled row and 100 for two.
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(height);
    grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(1);
    return panel;
}

void place(QGridLayout* grid, QWidget* editor, const QString& label, int row, int column, int span = 1)
{
    auto* l = new QLabel(label, grid->parentWidget());
    l->setBuddy(editor);
    // Each logical row takes two grid rows, label above input: row 1 puts its label in grid row 2
    // and its input in grid row 3.
    grid->addWidget(l, row * 2, column, 1, span);
    grid->addWidget(editor, row * 2 + 1, column, 1, span);
}

platform::DBEdit* edit(QWidget* parent, const QString& name, ClientDataSet& ds, const QString& field)
{
    auto* e = new platform::DBEdit(parent);
    e->setObjectName(name);
    // Binding makes the input show and write the named field of the dataset's current row.
    e->bind(&ds, field);
    return e;
}

// A text input bound to the field, with the lookup button beside it.
QWidget* withButton(QWidget* parent, platform::DBEdit*& input, const QString& name, ClientDataSet& ds,
    const QString& field, platform::SpeedButton*& button)
{
    // The container, not the input, is what the caller places under the label.
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The input comes back through the reference so the window can keep it for its required checks
    // and key watching.
    input = edit(box, name, ds, field);
    row->addWidget(input, 1);
    button = new platform::SpeedButton(box);
    // Both windows give their lookup button this same object name and tooltip.
    button->setObjectName(QStringLiteral("SpeedButton1"));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Consulta tabela de SubGrupo"));
    row->addWidget(button);
    return box;
}

void layOut(TFormRegistro* window, QFrame* panel, QWidget* grid)
{
    // The editor panel keeps its fixed height on top and the grid, with stretch 1, takes all the
    // height that is left.
    auto* body = new QVBoxLayout(window->clientArea());
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(panel);
    body->addWidget(grid, 1);
}

} // namespace

// ---------------------------------------------------------------- subgroups

TFrmCadSubGrupo::TFrmCadSubGrupo(QWidget* parent)
    : TFormRegistro(parent)
    , CdsSubGrupo(QStringLiteral("CdsSubGrupo"))
{
    setObjectName(QStringLiteral("FrmCadSubGrupo"));
    resize(556, 401);
    PnTitulo->setCaption(QStringLiteral("   Cadastro de SubGrupo"));

    // Group and subgroup are required and sized 4 and 2; TCE and DESDOBRA are one-character flags.
    declare(CdsSubGrupo, QStringLiteral("GRUPO"), FieldKind::String, 4, true);
    declare(CdsSubGrupo, QStringLiteral("SUBGRUPO"), FieldKind::String, 2, true);
    declare(CdsSubGrupo, QStringLiteral("DESCRICAO"), FieldKind::String, 255);
    declare(CdsSubGrupo, QStringLiteral("TCE"), FieldKind::String, 1);
    declare(CdsSubGrupo, QStringLiteral("DESDOBRA"), FieldKind::String, 1);
    CdsSubGrupo.commandText = QStringLiteral("SELECT * FROM RARIZ_SUBGRUPO ORDER BY GRUPO, SUBGRUPO");
    // With updateError set, the base's applyChanges leaves out its own notice of rows in use,
    // since each failed row is reported here.
    CdsSubGrupo.updateError = [](ClientDataSet&, const QString& message) { shell::TrataErro(message); };

    QGridLayout* grid = nullptr;
    // Height 56 holds the single row of labelled inputs.
    Panel1 = editorPanel(clientArea(), 56, grid);
    place(grid,
        withButton(
            Panel1, DBEdit1, QStringLiteral("DBEdit1"), CdsSubGrupo, QStringLiteral("GRUPO"), SpeedButton1),
        QStringLiteral("Grupo"), 0, 0);
    DBEdit2 = edit(Panel1, QStringLiteral("DBEdit2"), CdsSubGrupo, QStringLiteral("SUBGRUPO"));
    place(grid, DBEdit2, QStringLiteral("SubGrupo"), 0, 1);
    DBEdit4 = edit(Panel1, QStringLiteral("DBEdit4"), CdsSubGrupo, QStringLiteral("DESCRICAO"));
    place(grid, DBEdit4, QStringLiteral("Descrição"), 0, 2);
    // Only the description column stretches, so group and subgroup keep their natural widths.
    grid->setColumnStretch(2, 1);
    // Watched inputs move focus on Enter, Down and Up without modifiers instead of handling those
    // keys themselves.
    for (QWidget* e : { DBEdit1, DBEdit2, DBEdit4 })
        watchEditorKeys(e);

    // DESDOBRA is shown in the grid but has no input; a new row gets it from setDefaults.
    showRecordsIn({ { QStringLiteral("GRUPO"), QStringLiteral("Grupo") },
        { QStringLiteral("SUBGRUPO"), QStringLiteral("SubGrupo") },
        { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição") },
        { QStringLiteral("DESDOBRA"), QStringLiteral("Desdobra") } });
    layOut(this, Panel1, DBGrid1);

    // The click runs through platform::guarded, as the base does for its own buttons.
    connect(SpeedButton1, &QAbstractButton::clicked, this,
        [this] { platform::guarded([this] { SpeedButton1Click(); }); });
}

QVector<TFormRegistro::RequiredEditor> TFrmCadSubGrupo::requiredEditors()
{
    // BtnOkClick checks these in this order and stops at the first empty one, showing its message
    // and focusing it; all three are line edits, so their own text is read.
    return {
        { DBEdit1, QStringLiteral("Campo \"Grupo\" não pode ser vazio!!!") },
        { DBEdit2, QStringLiteral("Campo \"SubGrupo\" não pode ser vazio!!!") },
        { DBEdit4, QStringLiteral("Campo \"Descrição\" não pode ser vazio!!!") },
    };
}

QWidget* TFrmCadSubGrupo::firstEditor() const
{
    // Focused by the base once a new row has been appended.
    return DBEdit1;
}

void TFrmCadSubGrupo::setDefaults()
{
    // Runs after the append, so both flags land on the new row: it is the user's and may be broken
    // down into links.
    CdsSubGrupo.fieldByName(QStringLiteral("TCE")).setValue(QStringLiteral("N"));
    CdsSubGrupo.fieldByName(QStringLiteral("DESDOBRA")).setValue(QStringLiteral("S"));
}

bool TFrmCadSubGrupo::mayAlter()
{
    // Returning false stops the base before any input is enabled or the row is put in edit.
    if (!courtDefined(CdsSubGrupo))
        return true;
    // Shown for every court-defined subgroup, whatever the user meant to change.
    box(QStringLiteral("Desdobro não pode ser alterado, pois foi definido pelo RAR/IZ!!!"),
        QStringLiteral("Erro"));
    return false;
}

bool TFrmCadSubGrupo::mayDelete()
{
    // Refusing here keeps the base from asking for confirmation or opening a transaction.
    if (!courtDefined(CdsSubGrupo))
        return true;
    box(QStringLiteral("Exclusão não permitida!!!\rSubGrupo definido pelo TCE!!!"), QStringLiteral("Erro"));
    return false;
}

void TFrmCadSubGrupo::postError(const QString& message)
{
    // Called by the base with the database's message before it rethrows the error of the refused
    // post.
    shell::TrataErro(message);
}

void TFrmCadSubGrupo::deleteError(const QString& message)
{
    // Called by the base when removing the row throws, before the error is rethrown.
    shell::TrataErro(message);
}

void TFrmCadSubGrupo::SpeedButton1Click()
{
    // The modal lookup lives on the stack and is gone when the method returns.
    TFrmLocGrupo lookup(this);
    if (lookup.exec() != QDialog::Accepted)
        return;
    const QString grupo = lookup.picked(QStringLiteral("GRUPO"));
    // A pick with a blank group leaves the row untouched.
    if (grupo.trimmed().isEmpty())
        return;
    // A group whose DESDOBRA is "N" cannot take subgroups, so it is refused before any field
    // changes.
    if (lookup.picked(QStringLiteral("DESDOBRA")) == QLatin1String("N")) {
        box(QStringLiteral("Não é permitido criar Subgrupo para este Grupo!!!"), QStringLiteral("Atenção"));
        return;
    }
    // Only a browsing dataset is put in edit; in Insert or Edit the row being worked on simply
    // gets the group.
    if (CdsSubGrupo.state() == ClientDataSet::State::Browse)
        CdsSubGrupo.edit();
    CdsSubGrupo.fieldByName(QStringLiteral("GRUPO")).setValue(grupo);
    // Refreshes the bound inputs so the new group shows at once.
    platform::readDataControls(this);
}

// ---------------------------------------------------------------- links

TFrmCadVinculo::TFrmCadVinculo(QWidget* parent)
    : TFormRegistro(parent)
    , CdsVinculo(QStringLiteral("CdsVinculo"))
{
    setObjectName(QStringLiteral("FrmCadVinculo"));
    resize(679, 427);
    PnTitulo->setCaption(QStringLiteral("   Cadastro de Vínculos do RAR/IZ"));

    // Group, subgroup and breakdown are the required parts; VINCULO_TCE has no input and is filled
    // by the database.
    declare(CdsVinculo, QStringLiteral("GRUPO"), FieldKind::String, 4, true);
    declare(CdsVinculo, QStringLiteral("SUBGRUPO"), FieldKind::String, 2, true);
    declare(CdsVinculo, QStringLiteral("DESDOBRO"), FieldKind::String, 3, true);
    declare(CdsVinculo, QStringLiteral("DESCRICAO"), FieldKind::String, 150);
    declare(CdsVinculo, QStringLiteral("FINALIDADE"), FieldKind::String, 255);
    declare(CdsVinculo, QStringLiteral("TIPO"), FieldKind::String, 20);
    declare(CdsVinculo, QStringLiteral("VINCULO_TCE"), FieldKind::String, 9);
    declare(CdsVinculo, QStringLiteral("TCE"), FieldKind::String, 1);
    // The court's links come again for every year, alike in every other column: the
    // year, never shown or set here, tells the one the user chose from its copies.
    declare(CdsVinculo, QStringLiteral("ANO"), FieldKind::Integer, 0);
    // Loads every year's links, ordered by group, subgroup and breakdown.
    CdsVinculo.commandText = QStringLiteral("select * from rariz_vinculo order by grupo, subgrupo, desdobro");
    // As in the subgroup window, this makes applyChanges leave out its own in-use notice.
    CdsVinculo.updateError = [](ClientDataSet&, const QString& message) { shell::TrataErro(message); };

    QGridLayout* grid = nullptr;
    // Height 100 holds two rows of labelled inputs.
    Panel1 = editorPanel(clientArea(), 100, grid);
    // The group has no button of its own; the button beside the subgroup fills both.
    DBEdit1 = edit(Panel1, QStringLiteral("DBEdit1"), CdsVinculo, QStringLiteral("GRUPO"));
    place(grid, DBEdit1, QStringLiteral("Grupo"), 0, 0);
    place(grid,
        withButton(
            Panel1, DBEdit2, QStringLiteral("DBEdit2"), CdsVinculo, QStringLiteral("SUBGRUPO"), SpeedButton1),
        QStringLiteral("SubGrupo"), 0, 1);
    DBEdit3 = edit(Panel1, QStringLiteral("DBEdit3"), CdsVinculo, QStringLiteral("DESDOBRO"));
    place(grid, DBEdit3, QStringLiteral("Desdobro"), 0, 2);
    DBEdit4 = edit(Panel1, QStringLiteral("DBEdit4"), CdsVinculo, QStringLiteral("DESCRICAO"));
    place(grid, DBEdit4, QStringLiteral("Descrição"), 0, 3);
    DBComboBox1 = new platform::DBComboBox(Panel1);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->addItems({ QStringLiteral("01 - Federal"), QStringLiteral("02 - Estadual"),
        QStringLiteral("03 - Municipal") });
    DBComboBox1->bind(&CdsVinculo, QStringLiteral("TIPO"));
    // Span 2 puts the type under group and subgroup and the purpose under breakdown and
    // description.
    place(grid, DBComboBox1, QStringLiteral("Tipo"), 1, 0, 2);
    DBEdit5 = edit(Panel1, QStringLiteral("DBEdit5"), CdsVinculo, QStringLiteral("FINALIDADE"));
    place(grid, DBEdit5, QStringLiteral("Finalidade"), 1, 2, 2);
    grid->setColumnStretch(3, 1);
    // The list is typed explicitly because it mixes line edits with a combo box, which a braced
    // list alone cannot deduce.
    for (QWidget* e :
        std::initializer_list<QWidget*> { DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBComboBox1, DBEdit5 })
        watchEditorKeys(e);

    // The grid shows only the link's code and description.
    showRecordsIn({ { QStringLiteral("VINCULO_TCE"), QStringLiteral("Vínculo") },
        { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição") } });
    layOut(this, Panel1, DBGrid1);

    connect(SpeedButton1, &QAbstractButton::clicked, this,
        [this] { platform::guarded([this] { SpeedButton1Click(); }); });
}

QVector<TFormRegistro::RequiredEditor> TFrmCadVinculo::requiredEditors()
{
    // The type is judged by the TIPO field's value rather than by what the combo shows, so an
    // unset field counts as empty.
    return {
        { DBEdit1, QStringLiteral("Campo \"Grupo\" não pode ser vazio!!!") },
        { DBEdit2, QStringLiteral("Campo \"SubGrupo\" não pode ser vazio!!!") },
        { DBEdit3, QStringLiteral("Campo \"Desdobro\" não pode ser vazio!!!") },
        { DBEdit4, QStringLiteral("Campo \"Descrição\" não pode ser vazio!!!") },
        { DBComboBox1, QStringLiteral("Campo \"Tipo\" não pode ser vazio!!!"),
            [this] { return CdsVinculo.fieldByName(QStringLiteral("TIPO")).asString(); } },
    };
}

QWidget* TFrmCadVinculo::firstEditor() const
{
    return DBEdit1;
}

QWidget* TFrmCadVinculo::alterFocus() const
{
    // mayAlter, which the base calls before this, decides: a court row starts at the type, one of
    // its two changeable inputs, any other at the description.
    return m_courtRow ? static_cast<QWidget*>(DBComboBox1) : static_cast<QWidget*>(DBEdit4);
}

void TFrmCadVinculo::setDefaults()
{
    CdsVinculo.fieldByName(QStringLiteral("TCE")).setValue(QStringLiteral("N"));
}

bool TFrmCadVinculo::mayAlter()
{
    // Stored here because afterAlter and alterFocus, which the base calls afterwards, read it.
    m_courtRow = courtDefined(CdsVinculo);
    if (m_courtRow)
        box(QStringLiteral(
                "Vínculo definido pelo RAR/IZ!!!\rSó poderá ser alterado o Tipo e a Finalidade!!!"),
            QStringLiteral("Erro"));
    // Always allows the alteration; a court row is only warned and then narrowed by afterAlter.
    return true;
}

void TFrmCadVinculo::afterAlter()
{
    if (!m_courtRow)
        return;
    // For a court row this leaves the type combo and the purpose as the only enabled inputs.
    for (QWidget* w : std::initializer_list<QWidget*> { DBEdit1, DBEdit2, DBEdit3, DBEdit4, SpeedButton1 })
        w->setEnabled(false);
}

bool TFrmCadVinculo::mayDelete()
{
    // A user's link may be deleted; a court row is refused before any confirmation.
    if (!courtDefined(CdsVinculo))
        return true;
    box(QStringLiteral("Exclusão não permitida!!!\rVínculo definido pelo TCE!!!"), QStringLiteral("Erro"));
    return false;
}

void TFrmCadVinculo::afterSave()
{
    // The database composes the link's code; show the row as it was saved.
    CdsVinculo.refreshRecord(QStringLiteral("GRUPO;SUBGRUPO;DESDOBRO;ANO"));
    // Puts the re-read values, the new code among them, into the bound inputs.
    platform::readDataControls(this);
}

void TFrmCadVinculo::postError(const QString& message)
{
    shell::TrataErro(message);
}

void TFrmCadVinculo::SpeedButton1Click()
{
    // Same pick flow as the subgroup window's, but from subgroups, so both parts come together.
    TFrmLocSubGrupo lookup(this);
    if (lookup.exec() != QDialog::Accepted)
        return;
    const QString grupo = lookup.picked(QStringLiteral("GRUPO"));
    if (grupo.trimmed().isEmpty())
        return;
    // A subgroup whose DESDOBRA is "N" cannot be broken into links.
    if (lookup.picked(QStringLiteral("DESDOBRA")) == QLatin1String("N")) {
        box(QStringLiteral("Não é Permitido Desdobrar este Grupo/Subgrupo!!!"), QStringLiteral("Atenção"));
        return;
    }
    const QString subgrupo = lookup.picked(QStringLiteral("SUBGRUPO"));
    // A subgroup coded "XX" is refused, and the user is told to create a new subgroup for the
    // group instead.
    if (subgrupo == QLatin1String("XX")) {
        box(QStringLiteral("SubGrupo não Permitido!!!\rCrie um novo Subgrupo para o Grupo selecionado!!!"),
            QStringLiteral("Atenção"));
        return;
    }
    // Only a browsing dataset is put in edit before the two fields are set.
    if (CdsVinculo.state() == ClientDataSet::State::Browse)
        CdsVinculo.edit();
    CdsVinculo.fieldByName(QStringLiteral("GRUPO")).setValue(grupo);
    CdsVinculo.fieldByName(QStringLiteral("SUBGRUPO")).setValue(subgrupo);
    platform::readDataControls(this);
}

} // namespace maintenance
