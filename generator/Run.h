#pragma once

#include "CourtFile.h"
#include "CourtValues.h"
#include "PreChecks.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>
#include <functional>
#include <iterator>

class QWidget;

namespace shell
{
class SicapFile;
}

namespace generator
{

class RunFolder;

// What the user chose for a run, as the generator window reads it.
struct RunChoice {
    QString Bim; // reference code "00" to "07"
    QString Ano; // fiscal year (CADCLI.MEXER)
    int Entidade = 0; // entity code; 0 keeps the rows of every entity
    QDate inicio, fim; // the rendering of accounts' own period ("07")
    QString pasta; // output folder as typed
    bool designMode = false; // each layout dataset is also saved as a data packet
};

// The reference, year and entity of a run and the period they give: what every court file
// reads of the run, and never changes.
struct RunPeriod {
    QString Bim; // reference code
    QString Ano; // fiscal year
    int Entidade = 0; // chosen entity; 0 keeps the rows of every entity
    QString Mes1, Mes2; // first and last month of the period, two digits
    QDate dtini, dtfim; // first and last day of the period (none for the budget)

    // The initial budget ("00"), which covers no period.
    bool orcamento() const { return Bim == QLatin1String("00"); }
};

// The findings of the file in progress and of the whole run.
struct RunFindings {
    bool Erro = false; // the file in progress has a finding
    QString ErroTipo; // type of the file's last finding ("I" or "E")
    bool ErroImpeditivo = false; // the file in progress has an impeditive finding
    bool ErroGeral = false; // the run has a finding
    QString ErroTipoGeral; // "E" once any impeditive finding occurred, else the last type
};

// How a written (or failed) file shows in the run's list.
struct FileOutcome {
    QString caption;
    QString type;
    QString status;
    int image = -1;
    QString records;
    QString date;
    QString size;
};

// One SICAP remittance: the period, the pre-checks, the court's files in their fixed order
// through the per-file frame (start the file, run its statement, turn rows into records,
// record findings, write and close it), the findings log and the result. It runs on the
// user-interface thread and processes pending messages every few hundredths of a second
// (between records, at a file's start and end), so that the window that shows it stays
// responsive and "Cancela&r" reaches the global cancel flag.
class Run : public QObject
{
    Q_OBJECT
public:
    explicit Run(const RunChoice& choice, QObject* parent = nullptr);

    // ---- what the run's court files read
    const RunPeriod& period() const { return m_period; }
    const RunFindings& findings() const { return m_findings; }
    // The output folder of the run, ending with the separator (with the run's subfolder once
    // the run has made it).
    const QString& folder() const { return Caminho; }
    // The file-type text of the list rows ("Relacional", "01º Bimestre", "Orçamento").
    const QString& fileType() const { return Tipo_Arq; }
    // The files of the run as their list rows show them, in order.
    const QVector<FileOutcome>& outcomes() const { return m_outcomes; }
    // The valid revenue codes, read before the first file.
    const QVector<ReceitaValida>& receitasValidas() const { return m_receitasValidas; }

    // The list rows of a contract-obligations file keep the type of the run before it.
    void setFileType(const QString& tipo) { Tipo_Arq = tipo; }
    // Owner of the run's boxes and of the findings report.
    void setOwner(QWidget* widget) { owner = widget; }

    // Every statement the run's checks send before the first file.
    QVector<Statement> preCheckStatements() const;

    // The generation run from the overall progress on: period, pre-checks (false when one
    // stops the run: nothing is written and no log saved), subfolder (false when it refuses
    // files), the files of the fixed order, findings log and result box. An error that ends
    // the files is raised again after the end of the run, which then shows no result.
    bool execute();
    // The contract-obligations file, straight into the chosen folder.
    void executeOwnButton(const QString& step);

    // ---- what a court file calls of the per-file frame
    void LOG(const QString& tipo, const QString& problema, const QString& correcao);
    // The entity's four-character court unit code; "0000" when unknown.
    QString CodigoUA(const QVariant& empresa);
    // After each record: processes pending messages and advances the row's bar (bound by
    // time). False when the run was cancelled: the file is then left unwritten.
    bool recordDone();
    // Runs the statement and calls `each` for every row of the entities asked for as it comes,
    // the row's bar advancing after each; false when the run was cancelled.
    bool forEachRow(
        const Statement& statement, EntityFilter entities, const std::function<void(const Row&)>& each);
    // Reads the rows a file's records are made from later (a chart, sums per account).
    void readRows(const Statement& statement, const std::function<void(const Row&)>& each);
    // The number of records a file of another shape is about to add, for the row's bar.
    void startRecords(int total);
    // The record loop of a file of another shape: one record per item, in order, each set
    // by `fill(item, record)`, the row's bar counting them. False when the run was cancelled
    // (the file is then left unwritten).
    template <class Items, class Fill> bool addRecords(Records& records, const Items& items, Fill fill)
    {
        startRecords(int(std::size(items)));
        for (const auto& item : items) {
            records.add([&](Record& record) { fill(item, record); });
            if (!recordDone())
                return false;
        }
        return true;
    }
    // The header shared by most layouts: CodUndGestora, CodigoUA, Bimestre, Exercicio
    // (those the layout has).
    void setRecordHeader(Record& record, const QVariant& cnpj, const QVariant& empresa);

    // State images of the list rows.
    enum StateImage { ImgIndicativo = 0, ImgSucesso = 1, ImgSemRegistros = 2, ImgImpeditivo = 4 };
    // Texts of the list's "Status" column.
    static QString statusText(int image);

signals:
    void filesCounted(int files);
    void fileStarted(const QString& caption, const QString& type);
    // The rows of the file in progress, or -1 while they are read as they come.
    void rowsCounted(int rows);
    void recordsDone(int records);
    void fileClosed(const FileOutcome& outcome);
    // The files are over (all written, or the run stopped): the window that shows the run
    // is usable again before the result is told.
    void filesOver();

private:
    // ---- the rest of the per-file frame
    // Starts, fills, writes and closes one court file; true when it was written whole.
    bool writeFile(const CourtFileRow& row);
    void CRIAR_ARQ(const QString& tipo, const QString& nome);
    // Finishes the file its records were written to and completes its row; true when the
    // file is whole under its name (a file whose writing failed is left out and told).
    bool Fecha_arq(const QString& tipo, const QString& nome, int registros, shell::SicapFile& arquivo);

    bool runPreChecks();
    // The court files this reference writes, in the court's order.
    QStringList courtFilesOfTheRun() const;
    void writeFiles();
    void finish(bool failed);
    // Tells where the run's files went when its folder was renamed or moved during the run.
    void tellMovedFolder() const;
    // The size of a written file of the run; -1 when it is not there.
    qint64 writtenSize(const QString& nome) const;
    bool fillCommonShape(const CourtFile& file, Records& records);

    // Processes pending messages when the window was last served a few hundredths of a
    // second ago or more; true when it did.
    bool serve();
    // Tells the window the records done, when it has not seen that count yet.
    void showRecordsDone();

    RunPeriod m_period;
    RunFindings m_findings;
    QString Caminho; // output folder of the run, ending with the separator
    QString Tipo_Arq; // file-type text of the list rows
    QString Arquivo; // the file in progress, as given to CRIAR_ARQ
    bool designMode = false; // each layout dataset is also saved as a data packet
    QWidget* owner = nullptr;
    const RunFolder* m_folder = nullptr; // the run's folder, while the files are written
    QVector<FileOutcome> m_outcomes;
    QVector<ReceitaValida> m_receitasValidas;
    QHash<qint64, QString> m_unitCodes;
    bool m_unitCodesRead = false;
    int m_rows = 0;
    int m_done = 0;
    int m_shown = 0; // the records done the window was last told of
    QElapsedTimer m_served; // since the window last served its messages
};

// The fiscal year of the database (CADCLI.MEXER) as text.
QString anoDoExercicio();

} // namespace generator
