// colvane-run: drives the generator window headless over a suite installation and writes
// the remittances of the references asked for, timing each run and reporting the peak
// memory of the process. Used to compare the files of two builds byte for byte and to
// measure whole runs.
//
//   colvane-run [--files] [--replay] <program-folder> <output-folder> <reference>[:<entity>[:<start>:<end>]]
//   ...
//
// The reference is the two-digit code ("00" to "07"); the entity its code (the installation's
// own by default); "07" takes its period as dd/mm/yyyy dates (the whole fiscal year by
// default). Every confirmation is answered
// Yes, every other box is printed on standard error.
//
// Each run prints "<reference>\t<seconds> s\tpeak <KB> KB" on standard output; the peak is the
// process's, so a run's own peak needs a process of its own. --files adds a line per court
// file with the seconds from its start to the next file's start (the first line, the
// pre-checks before the first file).
//
// --replay writes nothing: for each reference it sends the statements of the checks before
// the first file and every statement of every court file of the run, with the run's own
// period and entity, exactly as the run sends them (the entity filter included), fetches
// every row forward only and does nothing else; the ledger files' events list is read from
// the events database as the run reads it. That is the floor a run is compared with.
#include "Application.h"
#include "CourtFileTable.h"
#include "DataModule.h"
#include "DateEditor.h"
#include "Dialogs.h"
#include "FindingsLog.h"
#include "Gerador.h"
#include "Hooks.h"
#include "LayoutModule.h"
#include "Run.h"
#include "Settings.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTextStream>
#include <QTreeWidget>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace
{

class AnsweringDialogs : public platform::Dialogs
{
public:
    int message(const platform::MessageRequest& request) override
    {
        std::fprintf(stderr, "  [%s] %s\n", qPrintable(request.caption),
            qPrintable(QString(request.text).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        return (request.buttons & platform::BtnYes) ? platform::BtnYes : request.defaultButton;
    }
    QString chooseFolder(const QString&, const QString&, QWidget*) override { return QString(); }
};

long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The list position of a reference code in the window's reference list.
int referencePosition(const QString& code)
{
    return code == QLatin1String("07") ? 8 : code.toInt();
}

bool chooseEntity(QComboBox* list, int entity)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).left(5).toInt() == entity) {
            list->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// One argument "<ref>[:<entity>[:<start>:<end>]]".
struct RunArgument {
    QString text;
    QString reference;
    bool hasEntity = false;
    int entity = 0; // when not given: the installation's own
    bool hasPeriod = false;
    QDate start, end;
};

RunArgument parseRun(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    RunArgument a;
    a.text = text;
    a.reference = parts.at(0);
    a.hasEntity = parts.size() > 1;
    if (a.hasEntity)
        a.entity = parts.at(1).toInt();
    a.hasPeriod = parts.size() > 3;
    if (a.hasPeriod) {
        a.start = QDate::fromString(parts.at(2), QStringLiteral("dd/MM/yyyy"));
        a.end = QDate::fromString(parts.at(3), QStringLiteral("dd/MM/yyyy"));
    }
    return a;
}

// The rendering of accounts covers the whole fiscal year unless a period is given.
RunArgument withPeriod(RunArgument a)
{
    if (a.reference == QLatin1String("07") && !a.hasPeriod) {
        const int year = generator::anoDoExercicio().toInt();
        a.hasPeriod = true;
        a.start = QDate(year, 1, 1);
        a.end = QDate(year, 12, 31);
    }
    return a;
}

struct FileTime {
    QString caption;
    double seconds = 0;
    qint64 rows = -1;
};

void printRun(const QString& text, double seconds, const std::vector<FileTime>& files, bool perFile)
{
    std::printf("%s\t%.3f s\tpeak %ld KB\n", qPrintable(text), seconds, peakKilobytes());
    if (perFile) {
        for (const FileTime& f : files) {
            if (f.rows >= 0)
                std::printf("  %.3f\t%s\t%lld rows\n", f.seconds, qPrintable(f.caption),
                    static_cast<long long>(f.rows));
            else
                std::printf("  %.3f\t%s\n", f.seconds, qPrintable(f.caption));
        }
    }
    std::fflush(stdout);
}

// The installation's own entity, as the window offers it first.
int ownEntity()
{
    platform::ClientDataSet& aux = shell::DM->CdsAux;
    aux.close();
    aux.commandText = QStringLiteral("SELECT EMPRESA FROM CADCLI");
    aux.open();
    return aux.fieldByName(QStringLiteral("EMPRESA")).asInteger();
}

// Every statement of the run's checks and court files, every row fetched and dropped.
void replay(const RunArgument& a, const QString& output, bool perFile)
{
    generator::RunChoice choice;
    choice.Bim = a.reference;
    choice.Ano = generator::anoDoExercicio();
    choice.Entidade = a.hasEntity ? a.entity : ownEntity();
    choice.inicio = a.start;
    choice.fim = a.end;
    choice.pasta = output;
    const generator::Run run(choice);
    std::vector<FileTime> files;
    QElapsedTimer timer;
    timer.start();
    // The checks before the first file.
    {
        qint64 rows = 0;
        for (const generator::Statement& statement : run.preCheckStatements()) {
            QSqlQuery query = shell::DM->Conexao.query(statement.sql, statement.params);
            while (query.next())
                ++rows;
        }
        files.push_back({ QStringLiteral("(before the first file)"), timer.nsecsElapsed() / 1e9, rows });
    }
    for (const generator::CourtFileRow& row : generator::runTable()) {
        if (!row.runsFor(a.reference))
            continue;
        const generator::CourtFile& file = *row.file;
        QElapsedTimer fileTimer;
        fileTimer.start();
        qint64 rows = 0;
        // The ledger files also read the court's events list from the events database.
        if (&file == &generator::files::RelEventosContabeis || &file == &generator::files::EventosContabeis)
            rows += generator::files::listaDeEventos(choice.Ano).recordCount();
        for (const generator::Statement& statement : generator::statementsOf(file, run)) {
            QSqlQuery query = shell::DM->Conexao.query(statement.sql, statement.params);
            while (query.next())
                ++rows;
        }
        files.push_back({ row.caption, fileTimer.nsecsElapsed() / 1e9, rows });
    }
    printRun(a.text, timer.nsecsElapsed() / 1e9, files, perFile);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    QStringList args = app.arguments();
    bool perFile = false, replayOnly = false;
    while (args.size() > 1 && args.at(1).startsWith(QLatin1String("--"))) {
        const QString option = args.takeAt(1);
        if (option == QLatin1String("--files"))
            perFile = true;
        else if (option == QLatin1String("--replay"))
            replayOnly = true;
        else
            args.clear();
    }
    if (args.size() < 4) {
        std::fprintf(stderr,
            "usage: colvane-run [--files] [--replay] <program-folder> <output-folder> "
            "<ref>[:<entity>[:<start>:<end>]] ...\n");
        return 2;
    }
    AnsweringDialogs dialogs;
    platform::setDialogs(&dialogs);
    shell::setPreviewLog([](const auto&, QWidget*) {});
    shell::setProgramFolder(QDir(args.at(1)).absolutePath() + QLatin1Char('/'));
    const QString output = QDir(args.at(2)).absolutePath() + QLatin1Char('/');
    QDir().mkpath(output);

    shell::TDM dm;
    shell::DM = &dm;
    generator::TACP acp;
    generator::ACP = &acp;
    int status = 0;
    try {
        dm.Conexao.open();
        // The first start of a year fills the link tables, as the main window does.
        dm.CdsAux.close();
        dm.CdsAux.commandText
            = QStringLiteral("select * from RARIZ_VINCULO where ano = (select mexer from cadcli)");
        dm.CdsAux.open();
        if (dm.CdsAux.isEmpty())
            shell::ImportaTabelasReferencia(nullptr);
        if (replayOnly) {
            for (int i = 3; i < args.size(); ++i)
                replay(withPeriod(parseRun(args.at(i))), output, perFile);
            platform::setDialogs(nullptr);
            return 0;
        }
        auto* window = new generator::TFrmGerador;
        window->show();
        window->EdtLocal->setText(output);
        // A file's row enters the list when the file starts.
        QElapsedTimer timer;
        std::vector<std::pair<QString, qint64>> starts;
        QAbstractItemModel* list = window->lstArqs->model();
        QObject::connect(
            list, &QAbstractItemModel::rowsInserted, [&](const QModelIndex& parent, int first, int last) {
                if (parent.isValid())
                    return;
                for (int r = first; r <= last; ++r)
                    starts.emplace_back(list->index(r, 0).data().toString(), timer.nsecsElapsed());
            });
        for (int i = 3; i < args.size(); ++i) {
            const RunArgument a = withPeriod(parseRun(args.at(i)));
            window->CbRef->setCurrentIndex(referencePosition(a.reference));
            if (a.hasEntity && !chooseEntity(window->CbEnt, a.entity)) {
                std::fprintf(stderr, "no entity %d\n", a.entity);
                return 2;
            }
            if (a.hasPeriod) {
                window->EvDataIni->setValue(a.start);
                window->EvDataFim->setValue(a.end);
            }
            std::fprintf(stderr, "run %s\n", qPrintable(a.text));
            shell::GeracaoCancelada = false;
            starts.clear();
            timer.start();
            window->RzBitBtn1Click();
            const qint64 end = timer.nsecsElapsed();
            std::vector<FileTime> files;
            files.push_back({ QStringLiteral("(before the first file)"),
                (starts.empty() ? end : starts.front().second) / 1e9 });
            for (size_t f = 0; f < starts.size(); ++f) {
                const qint64 next = f + 1 < starts.size() ? starts[f + 1].second : end;
                files.push_back({ starts[f].first, (next - starts[f].second) / 1e9 });
            }
            printRun(a.text, end / 1e9, files, perFile);
        }
        delete window;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        status = 1;
    }
    platform::setDialogs(nullptr);
    return status;
}
