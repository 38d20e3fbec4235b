#pragma once

#include "ClientDataSet.h"
#include "Run.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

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
class DateEditor;
class TitlePanel;
} // namespace platform

namespace generator
{

class TFrmGerador;

// The window in which the user produces one SICAP remittance: reference, entity and
// output folder, the generation run, and the list of the files written with their
// records, sizes and states. Everything runs on the user-interface thread; the run
// keeps the window responsive by processing pending messages every few hundredths of a
// second.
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
    platform::DateEditor* EvDataIni;
    platform::DateEditor* EvDataFim;
    QComboBox* CbEnt;
    QLineEdit* EdtLocal;
    QToolButton* sb;
    QPushButton* BtnExigibilidade;
    QTreeWidget* lstArqs;
    QProgressBar* p3;
    QPushButton* RzBitBtn1; // "&Gerar Arquivos"
    QPushButton* RzBitBtn2; // "Cancela&r"
    platform::ClientDataSet CdsEnt;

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

    // The run in progress, or the last one (null before the first run).
    Run* run() const { return m_run.get(); }

    // ---- the row of the file in progress
    QTreeWidgetItem* ilst = nullptr;
    QPointer<QProgressBar> pb; // that row's bar
    QRect pbRect;

    // Item data role (column 0) holding a row's state image index.
    static constexpr int StateImageRole = Qt::UserRole + 1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    QWidget* buildLegend();
    void setControlsEnabled(bool enabled);
    RunChoice readRunParameters(); // year, reference and entity
    bool checkOutputFolder(); // output folder given and existing
    bool checkPeriodDates(const QString& ano);
    QString iniPath() const;
    // A new run of the choice, shown in this window.
    Run& startRun(const RunChoice& choice);
    // The list row and its bar, following the run.
    void addFileRow(const QString& caption, const QString& type);
    void showRows(int rows);
    void showRecords(int records);
    // Shows the file's records counted so far on its bar.
    void moveBar();
    void closeFileRow(const FileOutcome& outcome);

    QVector<QIcon> m_images;
    bool m_active = false;
    bool m_shown = false;
    bool m_rowsKnown = true;
    // A bar repaints itself at once on every change of its text; counted records move it
    // at most this often, so that painting never costs more than the records themselves.
    QElapsedTimer m_barShown;
    int m_records = 0;
    std::unique_ptr<Run> m_run;
};

} // namespace generator
