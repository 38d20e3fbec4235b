#pragma once

#include "ClientDataSet.h"

#include <QDialog>

class QLabel;
class QHBoxLayout;

namespace platform
{
class BitBtn;
class DBGrid;
class TitlePanel;
} // namespace platform

namespace maintenance
{

// A small modal window that offers a list of court codes: the user picks a row and
// confirms ("&Confirmar", Enter, or a double click on the grid); the caller then reads
// the fields of the current row. "Cancela&r" and Esc close it with cancel.
class CodeLookup : public QDialog
{
    Q_OBJECT
public:
    platform::TitlePanel* PnTitulo;
    platform::DBGrid* DBGrid1;
    platform::BitBtn* BtnOk;
    platform::BitBtn* BtnCancel;

    // The dataset whose current row is the pick.
    virtual platform::ClientDataSet& list() = 0;
    // The text of a field of the picked row (name in any letter case); empty when the
    // list is empty.
    QString picked(const QString& field);

protected:
    CodeLookup(QWidget* parent, const QString& title, QSize clientSize, bool plainBackground);
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Fills or reads the list afresh for this showing.
    virtual void load() = 0;
    QString captionPrefix = QStringLiteral("RAR/IZ (Vrs. ");
    QHBoxLayout* bottomBar;
};

// One of four fixed code lists, chosen by the window's tag (setTag before showing):
// 0 budget-unit identifier (also when no tag is set), 1 bank-account type,
// 2 bank-account classification, 3 extra-budget type.
class TFrmLocIdentificador : public CodeLookup
{
    Q_OBJECT
public:
    explicit TFrmLocIdentificador(QWidget* parent = nullptr);
    platform::ClientDataSet CdsIdent;
    platform::ClientDataSet& list() override { return CdsIdent; }

protected:
    void load() override;
};

// The court's 18 revenue-deduction codes; the caller names the revenue being
// classified in lblReceita.
class TFrmListaReceitaDeducao : public CodeLookup
{
    Q_OBJECT
public:
    explicit TFrmListaReceitaDeducao(QWidget* parent = nullptr);
    platform::ClientDataSet CdsLista;
    QLabel* lblReceita;
    platform::ClientDataSet& list() override { return CdsLista; }
    void AdicionaReceita(const QString& codigo, const QString& tipo, const QString& descricao);

protected:
    void load() override;
};

// A list read from one of the module's link tables on the main connection, afresh at
// each showing; the first row is current.
class TableLookup : public CodeLookup
{
    Q_OBJECT
public:
    platform::ClientDataSet& list() override { return m_cds; }

protected:
    TableLookup(QWidget* parent, const QString& title, QSize clientSize, bool plainBackground,
        const QString& name, const QString& sql, const QVector<platform::FieldDef>& fields,
        const QVector<QPair<QString, QString>>& columns);
    void load() override;
    platform::ClientDataSet m_cds;
};

// The court links of every year, in the table's own order.
class TFrmListaVinculo : public TableLookup
{
    Q_OBJECT
public:
    explicit TFrmListaVinculo(QWidget* parent = nullptr);
    platform::ClientDataSet& CdsVinculo = m_cds;
};

// The court groups.
class TFrmLocGrupo : public TableLookup
{
    Q_OBJECT
public:
    explicit TFrmLocGrupo(QWidget* parent = nullptr);
    platform::ClientDataSet& CdsGrupo = m_cds;
};

// The court subgroups. "&Novo" opens the subgroup window and then reads the list
// again, so that subgroups added or changed there are offered.
class TFrmLocSubGrupo : public TableLookup
{
    Q_OBJECT
public:
    explicit TFrmLocSubGrupo(QWidget* parent = nullptr);
    platform::ClientDataSet& CdsLoc = m_cds;
    platform::BitBtn* BtnNovo;

private:
    void novo();
};

} // namespace maintenance
