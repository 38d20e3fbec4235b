#pragma once

#include "ClientDataSet.h"

#include <QDialog>

class QFrame;

namespace platform
{
class BitBtn;
class DBGrid;
class TitlePanel;
} // namespace platform

namespace maintenance
{

// The court's code of each accounting entity as managing unit (TABEMPRESA.CODAUDESP),
// typed straight into the grid and saved all at once.
class TFSagreEntidade : public QDialog
{
    Q_OBJECT
public:
    explicit TFSagreEntidade(QWidget* parent = nullptr);

    platform::ClientDataSet cdsEntidade;
    platform::TitlePanel* PnTitulo;
    platform::DBGrid* DBGrid1;
    QFrame* Panel2;
    platform::BitBtn* btnOK;
    platform::BitBtn* btncancelar;

public slots:
    void FormShow();
    void btnOKClick();
    void btncancelarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cdsEntidadeBeforeInsert(platform::ClientDataSet& dataSet);
};

} // namespace maintenance
