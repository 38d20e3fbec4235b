#pragma once

#include "ClientDataSet.h"

#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform
{
class TitlePanel;
}

namespace generator
{

class DateEdit;
class TFrmGerador;

// A court file of the common shape: one query, one record per result row.
struct CourtFile {
    QString name; // given to CRIAR_ARQ: the list row's caption and the findings' file
    QString writtenName; // given to Fecha_arq when it differs from name
    QString dataset; // the layout dataset in TACP
    QString query;
    // On when the query returns EMPRESA and the file holds the chosen entity's rows only.
    bool entityFilter = true;
    // Sets the record's fields from the current result row and records the findings.
    std::function<void(TFrmGerador&, platform::ClientDataSet& row, platform::ClientDataSet& record)>
        fillRecord;
    // When set, a result row it refuses gives no record (a creditor already written, say).
    std::function<bool(TFrmGerador&, platform::ClientDataSet& row)> takeRow;
};

// The window in which the user produces one SICAP remittance: reference, entity and
// output folder, the generation run, and the list of the files written with their
// records, sizes and states. Everything runs on the user-interface thread; the run
// keeps the window responsive by processing pending messages after every record.
class TFrmGerador : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmGerador(QWidget* parent = nullptr);
    ~TFrmGerador() override;

    // ---- components
    platform::TitlePanel* pnlTitulo;
    QComboBox* CbRef;
    QWidget* pnlData;
    DateEdit* EvDataIni;
    DateEdit* EvDataFim;
    QComboBox* CbEnt;
    QLineEdit* EdtLocal;
    QToolButton* sb;
    QPushButton* BtnExigibilidade;
    QTreeWidget* lstArqs;
    QProgressBar* p3;
    QPushButton* RzBitBtn1; // "&Gerar Arquivos"
    QPushButton* RzBitBtn2; // "Cancela&r"
    platform::ClientDataSet CdsEnt;
    platform::ClientDataSet cdsUA;
    platform::ClientDataSet cdstemp;

    // The program was started with "design": each layout dataset is also saved as a
    // data packet under the temporary folder.
    bool designMode = false;

    // ---- handlers
    void FormShow();
    void CbRefChange();
    void sbClick();
    void RzBitBtn1Click(); // the generation run
    void RzBitBtn2Click(); // closes the window, or cancels the run in progress
    void BtnExigibilidadeClick(); // the contract-obligations export

    // A run or an export is in progress: the window must not close and nothing else may start.
    bool active() const { return m_active; }

    // ---- run state
    QString Caminho; // output folder of the run, ending with the separator
    QString Tipo_Arq; // file-type text of the list rows
    QString Arquivo; // the file in progress, as given to CRIAR_ARQ
    QString Entidade; // chosen entity code in decimal
    QString Bim; // reference code "00" to "07"
    QString Ano; // fiscal year
    QString Mes1, Mes2; // first and last month of the period, two digits
    QString Pasta; // subfolder of the run
    QString dtini, dtfim; // first and last day of the period, "DD.MM.YYYY"
    bool Erro = false; // the file in progress has a finding
    QString ErroTipo; // type of the file's last finding ("I" or "E")
    bool ErroImpeditivo = false; // the file in progress has an impeditive finding
    bool ErroGeral = false; // the run has a finding
    QString ErroTipoGeral; // "E" once any impeditive finding occurred, else the last type
    QTreeWidgetItem* ilst = nullptr; // the row of the file in progress
    QPointer<QProgressBar> pb; // that row's bar
    QRect pbRect;

    // ---- per-file frame
    void CRIAR_ARQ(const QString& tipo, const QString& nome);
    void SQL(const QString& query, bool filtro);
    void LOG(const QString& tipo, const QString& problema, const QString& correcao);
    void Fecha_arq(const QString& tipo, QString nome, int registros, platform::ClientDataSet& dataset);
    // The entity's four-character court unit code; "0000" when unknown.
    QString CodigoUA(const QString& empresa);

    // Empties the file's layout dataset for a new file.
    platform::ClientDataSet& layoutDataset(const QString& name);
    // After each record: processes pending messages and advances the row's bar.
    // False when the run was cancelled: the file is then left unwritten.
    bool recordDone();
    // The whole frame for a file of the common shape.
    void runCourtFile(const CourtFile& file);
    // Sets one field of the record from a value formatted for the court.
    static void setField(platform::ClientDataSet& record, const QString& field, const QString& tipo,
        const QString& valor, int tamanho);
    // The header shared by most layouts: CodUndGestora, CodigoUA, Bimestre, Exercicio
    // (those the layout has).
    void setRecordHeader(platform::ClientDataSet& record, const QString& cnpj, const QString& empresa);

    // State images of the list rows.
    enum StateImage { ImgIndicativo = 0, ImgSucesso = 1, ImgSemRegistros = 2, ImgImpeditivo = 4 };
    // Item data role (column 0) holding a row's state image index.
    static constexpr int StateImageRole = Qt::UserRole + 1;
    // Texts of the list's "Status" column.
    static QString statusText(int image);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    QWidget* buildLegend();
    void setControlsEnabled(bool enabled);
    void readRunParameters(); // year, reference and entity
    bool checkOutputFolder(); // output folder given and existing
    bool checkPeriodDates();
    void setPeriod();
    bool runPreChecks();
    void runSteps();
    void finishRun(bool failed);
    void runStep(const struct FileStep& step);
    QString withSeparator(const QString& folder) const;
    QString iniPath() const;

    QVector<QIcon> m_images;
    bool m_active = false;
    bool m_shown = false;
    int m_pbTotal = 0;
};

// The entity-wide organ and budget unit codes, set at the start of every run.
extern QString CodOrgaoPadrao;
extern QString CodUndOrcamentariaPadrao;

// The commitment number: year, month "00" and number "0000000".
QString NumEmpenho(const QString& ano, int mes, qint64 numero);
// Liquidation and payment numbers: thirteen digits, zero-padded.
QString NumeroTreze(qint64 numero);
// A bank or agency code as the court's five digits ("00001" for a stored 1 or 001); a code
// that is no whole number goes as "00000", like a cash account's.
QString CodigoBancario(const QString& codigo);

} // namespace generator
