#pragma once

#include "ClientDataSet.h"
#include "RecordForm.h"

class QFrame;

namespace platform
{
class DBComboBox;
class DBEdit;
class SpeedButton;
} // namespace platform

namespace maintenance
{

// The court's resource-link subgroups (RARIZ_SUBGRUPO) beside those the user adds.
// Subgroups the court defined (TCE "S") can be neither changed nor deleted; a new one
// is the user's (TCE "N") and may be broken down into links (DESDOBRA "S"). Errors of
// the database are explained by the database-error translator.
class TFrmCadSubGrupo : public TFormRegistro
{
    Q_OBJECT
public:
    explicit TFrmCadSubGrupo(QWidget* parent = nullptr);

    platform::ClientDataSet CdsSubGrupo;
    QFrame* Panel1;
    platform::DBEdit* DBEdit1;
    platform::SpeedButton* SpeedButton1;
    platform::DBEdit* DBEdit2;
    platform::DBEdit* DBEdit4;

public slots:
    // Picks the group from the court's groups.
    void SpeedButton1Click();

protected:
    platform::ClientDataSet& records() override { return CdsSubGrupo; }
    QString tableName() const override { return QStringLiteral("RARIZ_SUBGRUPO"); }
    QVector<RequiredEditor> requiredEditors() override;
    QString saveErrorText() const override { return QStringLiteral("Erro ao Gravar o Registro!!!"); }
    QWidget* firstEditor() const override;
    void setDefaults() override;
    bool mayAlter() override;
    bool mayDelete() override;
    void postError(const QString& message) override;
    void deleteError(const QString& message) override;
};

// The court's resource links (RARIZ_VINCULO) of every year, beside those the user adds.
// A link the court defined (TCE "S") cannot be deleted, and of it only the sphere and
// the purpose can be changed; a new link is the user's (TCE "N") and gets its code
// VINCULO_TCE from the database, shown once it is saved.
class TFrmCadVinculo : public TFormRegistro
{
    Q_OBJECT
public:
    explicit TFrmCadVinculo(QWidget* parent = nullptr);

    platform::ClientDataSet CdsVinculo;
    QFrame* Panel1;
    platform::DBEdit* DBEdit1;
    platform::DBEdit* DBEdit2;
    platform::SpeedButton* SpeedButton1;
    platform::DBEdit* DBEdit3;
    platform::DBEdit* DBEdit4;
    platform::DBComboBox* DBComboBox1;
    platform::DBEdit* DBEdit5;

public slots:
    // Picks the group and subgroup from the subgroups.
    void SpeedButton1Click();

protected:
    platform::ClientDataSet& records() override { return CdsVinculo; }
    QString tableName() const override { return QStringLiteral("RARIZ_VINCULO"); }
    QVector<RequiredEditor> requiredEditors() override;
    QString saveErrorText() const override { return QStringLiteral("Erro ao Gravar o Registro!!!S"); }
    QWidget* firstEditor() const override;
    QWidget* alterFocus() const override;
    void setDefaults() override;
    bool mayAlter() override;
    bool mayDelete() override;
    void afterAlter() override;
    void afterSave() override;
    void postError(const QString& message) override;

private:
    // Whether the row being altered is one the court defined.
    bool m_courtRow = false;
};

} // namespace maintenance
