#pragma once

#include "ClientDataSet.h"
#include "RecordForm.h"

class QFrame;
class QLabel;

namespace platform
{
class BitBtn;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class TitlePanel;
} // namespace platform

namespace maintenance
{

// The declarations that the fiscal reports RGF and RREO were published: where, when
// and with which text, per type, bimester and year (table RARIZ_PUBL).
class TFrmPublicacao : public TFormRegistro
{
    Q_OBJECT
public:
    explicit TFrmPublicacao(QWidget* parent = nullptr);

    platform::ClientDataSet CdsPubl;
    QFrame* Panel1;
    platform::DBComboBox* DBComboBox1;
    platform::DBEdit* DBEdit1;
    platform::DBEdit* DBEdit2;
    platform::DBDateEdit* DBDateEdit1;
    platform::DBEdit* DBEdit3;
    platform::BitBtn* btntexto;
    // The long text, edited over the window.
    QFrame* pntexto;
    platform::DBMemo* DBMemo1;
    platform::BitBtn* btnpntexto;

public slots:
    void btntextoClick();
    void btnpntextoClick();

protected:
    platform::ClientDataSet& records() override { return CdsPubl; }
    QString tableName() const override { return QStringLiteral("RARIZ_PUBL"); }
    QVector<RequiredEditor> requiredEditors() override;
    QString saveErrorText() const override { return QStringLiteral("Erro ao Gravar o Registro!!!"); }
    QWidget* firstEditor() const override;
    void afterShow() override;
    void afterEnterEdit() override;
    void afterClose() override;
    void resizeEvent(QResizeEvent* event) override;
    const QWidget* centreOn() const override;

private:
    void setTextButtons(bool enabled);
};

} // namespace maintenance
