#pragma once

#include "CourtFile.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>
#include <functional>

class QWidget;

namespace shell
{
class SicapWriter;
}

namespace generator
{

// What the user chose for a run, as the generator window reads it.
struct RunChoice {
    QString Bim; // reference code "00" to "07"
    QString Ano; // fiscal year (CADCLI.MEXER)
    int Entidade = 0; // entity code; 0 keeps the rows of every entity
    QDate inicio, fim; // the rendering of accounts' own period ("07")
    QString pasta; // output folder as typed
    bool designMode = false; // each layout dataset is also saved as a data packet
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

    // ---- run state
    QString Bim; // reference code
    QString Ano; // fiscal year
    int Entidade = 0; // chosen entity
    QString Mes1, Mes2; // first and last month of the period, two digits
    QDate dtini, dtfim; // first and last day of the period
    QString Caminho; // output folder of the run, ending with the separator
    QString Pasta; // subfolder of the run
    QString Tipo_Arq; // file-type text of the list rows
    QString Arquivo; // the file in progress, as given to CRIAR_ARQ
    bool Erro = false; // the file in progress has a finding
    QString ErroTipo; // type of the file's last finding ("I" or "E")
    bool ErroImpeditivo = false; // the file in progress has an impeditive finding
    bool ErroGeral = false; // the run has a finding
    QString ErroTipoGeral; // "E" once any impeditive finding occurred, else the last type
    // The entity-wide organ and budget unit codes.
    QString CodOrgaoPadrao = QStringLiteral("99");
    QString CodUndOrcamentariaPadrao = QStringLiteral("9999");
    bool designMode = false;
    // Owner of the run's boxes and of the findings report.
    QWidget* owner = nullptr;
    // The files of the run as their list rows show them, in order.
    QVector<FileOutcome> outcomes;

    // The period's first and last day as the suite's SQL texts write them ('DD.MM.YYYY').
    QString dataIni() const;
    QString dataFim() const;
    // Every statement the run's checks send before the first file.
    QStringList preCheckStatements() const;

    // The generation run from the overall progress on: period, pre-checks (false when one
    // stops the run: nothing is written and no log saved), subfolder (false when it refuses
    // files), the files of the fixed order, findings log and result box. An error that ends
    // the files is raised again after the end of the run, which then shows no result.
    bool execute();
    // The contract-obligations file, straight into the chosen folder.
    void executeOwnButton(const QString& step);

    // ---- per-file frame
    void CRIAR_ARQ(const QString& tipo, const QString& nome);
    // Runs the statement into DM->CdsGeral, with the chosen entity's rows only when `filtro`.
    void SQL(const Statement& statement, bool filtro);
    void LOG(const QString& tipo, const QString& problema, const QString& correcao);
    // Finishes the file its records were written to and completes its row; true when the
    // file is whole under its name. `falha` is the disk's refusal met while writing, if any.
    bool Fecha_arq(
        const QString& tipo, const QString& nome, int registros, shell::SicapWriter& arquivo, QString falha);
    // The entity's four-character court unit code; "0000" when unknown.
    QString CodigoUA(const QVariant& empresa);
    // After each record: processes pending messages and advances the row's bar (bound by
    // time). False when the run was cancelled: the file is then left unwritten.
    bool recordDone();
    // Runs the statement and calls `each` for every row as it comes (with the chosen entity's
    // rows only when `filtro`), the row's bar advancing after each; false when the run was
    // cancelled.
    bool forEachRow(const Statement& statement, bool filtro, const std::function<void(const Row&)>& each);
    // Reads the rows a file's records are made from later (a chart, sums per account).
    void readRows(const Statement& statement, const std::function<void(const Row&)>& each);
    // The number of records a file of another shape is about to add, for the row's bar.
    void startRecords(int total);
    // The header shared by most layouts: CodUndGestora, CodigoUA, Bimestre, Exercicio
    // (those the layout has).
    void setRecordHeader(Record& record, const QVariant& cnpj, const QVariant& empresa);
    // Starts, fills, writes and closes one court file; true when it was written whole.
    bool writeFile(const CourtFileRow& row);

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

private:
    void setPeriod(const QDate& inicio, const QDate& fim);
    bool runPreChecks();
    void createFolder();
    bool folderWritable() const;
    void removePreviousFiles();
    void writeFiles();
    void finish(bool failed);
    bool fillCommonShape(const CourtFile& file, Records& records);

    // Processes pending messages when the window was last served a few hundredths of a
    // second ago or more; true when it did.
    bool serve();
    // Tells the window the records done, when it has not seen that count yet.
    void showRecordsDone();

    QHash<qint64, QString> m_unitCodes;
    bool m_unitCodesRead = false;
    int m_rows = 0;
    int m_done = 0;
    int m_shown = 0; // the records done the window was last told of
    QElapsedTimer m_served; // since the window last served its messages
};

// The fiscal year of the database (CADCLI.MEXER) as text.
QString anoDoExercicio();

// The commitment number: year, month "00" and number "0000000".
QString NumEmpenho(const QString& ano, int mes, qint64 numero);
// A creditor's key as the court matches it across files: the 11 digits of a CPF for a
// natural person (kind "02"), the 14 of a CNPJ for every other kind.
int LarguraCodCredor(const QString& codtip);
QString CodCredor(const QString& codtip, const QString& documento);
// Liquidation and payment numbers: thirteen digits, zero-padded.
QString NumeroTreze(qint64 numero);
// A bank or agency code as the court's five digits ("00001" for a stored 1 or 001); a code
// that is no whole number goes as "00000", like a cash account's.
QString CodigoBancario(const QString& codigo);

} // namespace generator
