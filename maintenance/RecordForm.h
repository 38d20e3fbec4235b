#pragma once

#include "FormBase.h"

#include <QVector>
#include <functional>

namespace platform
{
class ClientDataSet;
class DBGrid;
} // namespace platform

namespace maintenance
{

// The common behaviour of the windows that edit whole rows of the module's own
// tables: data-aware editors above a read-only grid, insert/alter/delete from the
// toolbar, required-field checks in screen order on "&Confirmar", and every save and
// delete applied in one transaction of the maintenance windows on the main connection.
class TFormRegistro : public shell::TFormBase
{
    Q_OBJECT
public:
    explicit TFormRegistro(QWidget* parent = nullptr);

    // The grid of the table's rows: whole-row selection, no cell editing, plain painting.
    platform::DBGrid* DBGrid1;

public slots:
    virtual void FormShow();
    virtual void BtnIncluirClick();
    virtual void BtnAlterarClick();
    virtual void BtnExcluirClick();
    virtual void BtnOkClick();
    virtual void BtnCancelClick();
    void DBGrid1DblClick();

protected:
    // An editor that must not be left empty, with the message shown when it is and
    // how its text is taken (the editor's own text unless given).
    struct RequiredEditor {
        QWidget* editor;
        QString message;
        std::function<QString()> text = {};
    };

    // What each window supplies.
    virtual platform::ClientDataSet& records() = 0;
    virtual QString tableName() const = 0;
    virtual QVector<RequiredEditor> requiredEditors() = 0;
    virtual QString saveErrorText() const = 0;
    // The editor focused by "&Inserir", and by "&Alterar" unless alterFocus() says otherwise.
    virtual QWidget* firstEditor() const = 0;
    virtual QWidget* alterFocus() const { return firstEditor(); }
    // Default values of an appended row.
    virtual void setDefaults() { }
    // The window's rule for rows defined by the court; false stops the action.
    virtual bool mayAlter() { return true; }
    virtual bool mayDelete() { return true; }
    // Steps of the window after its mode switches.
    virtual void afterShow() { }
    virtual void afterEnterEdit() { }
    // After "&Alterar" has put the row into edit state.
    virtual void afterAlter() { }
    // After a successful confirm and after a cancel; afterSave() only after the former.
    virtual void afterClose() { }
    virtual void afterSave() { }
    // The error of a post or of a delete in the dataset, before it goes on to the
    // application's handler.
    virtual void postError(const QString&) { }
    virtual void deleteError(const QString&) { }

    // Enter and the arrows move between the editors; every editor of the window is
    // given to this once.
    void watchEditorKeys(QWidget* editor);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Binds the grid to the window's dataset with its columns.
    void showRecordsIn(const QVector<QPair<QString, QString>>& columns);

private:
    void focusNeighbour(QWidget* from, bool forward);
    bool applyChanges();
};

} // namespace maintenance
