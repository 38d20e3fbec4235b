#include "Run.h"

#include "Application.h"
#include "CourtFileTable.h"
#include "DataModule.h"
#include "DataPacket.h"
#include "Dialogs.h"
#include "Errors.h"
#include "FieldFormatter.h"
#include "FindingsLog.h"
#include "Funcoes.h"
#include "IniFile.h"
#include "LayoutModule.h"
#include "ModuleLocale.h"
#include "PreChecks.h"
#include "ResultStream.h"
#include "RunFolder.h"
#include "Settings.h"
#include "XmlWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <optional>

namespace generator
{

namespace
{

const QString kAtencao = QStringLiteral("Atenção");
const QString kInterrompida = QStringLiteral("Geração Interrompida!!!");
const QString kFalhaGravacao = QStringLiteral("Erro ao Gravar o Arquivo");
// How often, in milliseconds, the records of a file let the window serve its messages.
constexpr qint64 kServeInterval = 20;

// The file of that name in the folder, found without regard to letter case (the court's
// names are given as "Orgao.XML" in one place and "Orgao.xml" in another).
QString existingFile(const QString& path)
{
    const QString found = platform::IniFile::findCaseInsensitive(path);
    return QFileInfo(found).isFile() ? found : QString();
}

void removeFile(const QString& path)
{
    const QString found = existingFile(path);
    if (!found.isEmpty())
        QFile::remove(found);
}

QString sizeText(qint64 bytes)
{
    QString number = QString::number(double(bytes) / 1024.0, 'f', 3);
    number.replace(QLatin1Char('.'), platform::ModuleLocale::decimalSeparator());
    return number + QStringLiteral(" Kb");
}

QString twoDigits(int n)
{
    return shell::StrZero(n, 2);
}

RunPeriod periodOf(const RunChoice& choice)
{
    RunPeriod period;
    period.Bim = choice.Bim;
    period.Ano = choice.Ano;
    period.Entidade = choice.Entidade;
    if (period.orcamento())
        return period;
    if (period.Bim == QLatin1String("07")) {
        period.Mes1 = twoDigits(choice.inicio.month());
        period.Mes2 = twoDigits(choice.fim.month());
        period.dtini = choice.inicio;
        period.dtfim = choice.fim;
        return period;
    }
    // Bimester n covers months 2n-1 and 2n, from the first day of one to the last of the other.
    const int n = period.Bim.toInt();
    const int year = period.Ano.toInt();
    period.Mes1 = twoDigits(2 * n - 1);
    period.Mes2 = twoDigits(2 * n);
    period.dtini = QDate(year, 2 * n - 1, 1);
    const int lastDay
        = 2 * n == 2 ? (shell::AnoBissexto(year) ? 29 : 28) : QDate(year, 2 * n, 1).daysInMonth();
    period.dtfim = QDate(year, 2 * n, lastDay);
    return period;
}

} // namespace

QString anoDoExercicio()
{
    platform::ClientDataSet& aux = shell::DM->CdsAux;
    aux.close();
    aux.commandText = QStringLiteral("SELECT MEXER FROM CADCLI");
    aux.open();
    return aux.fieldByName(QStringLiteral("MEXER")).asString();
}

Run::Run(const RunChoice& choice, QObject* parent)
    : QObject(parent)
    , m_period(periodOf(choice))
    , Caminho(choice.pasta)
    , designMode(choice.designMode)
{
}

QVector<Statement> Run::preCheckStatements() const
{
    return generator::preCheckStatements(!m_period.orcamento(), m_period.Mes2.toInt(), m_period.Ano.toInt(),
        m_period.dtini, m_period.dtfim, m_period.Entidade);
}

bool Run::runPreChecks()
{
    if (!m_period.orcamento()) {
        if (!ConferePagamentosRateados(m_period.Mes2.toInt(), m_period.Ano.toInt()))
            return false;
        if (!ConfereReceitaDiario(m_period.dtini, m_period.dtfim, m_period.Entidade)
            && !ConfirmaInconsistencia())
            return false;
        if (!ConfereDespesaDiario(m_period.dtini, m_period.dtfim, m_period.Entidade)
            && !ConfirmaInconsistencia())
            return false;
    }
    m_receitasValidas = CarregaReceitasValidas();
    return true;
}

QStringList Run::courtFilesOfTheRun() const
{
    QStringList files;
    for (const CourtFileRow& row : runTable()) {
        if (row.runsFor(m_period.Bim))
            files.append(row.fileName);
    }
    return files;
}

bool Run::execute()
{
    m_findings.ErroGeral = false;
    m_findings.ErroTipoGeral.clear();
    if (shell::DM->CdsLog.active())
        shell::DM->CdsLog.emptyDataSet();
    m_findings.Erro = false;
    emit filesCounted(filesInRun(m_period.Bim));
    if (!runPreChecks())
        return false;

    // The run's folder is held until the run ends; a run stopped here has changed nothing,
    // not even the findings file.
    const QString Pasta = m_period.orcamento() ? QStringLiteral("ORC_INICIAL")
                                               : QStringLiteral("BIM") + m_period.Bim + m_period.Ano;
    RunFolder folder(Caminho, Pasta);
    // The folder never mixes two runs: an earlier run's file that this run would write is
    // gone before the first file, so a run that ends early leaves no stale file.
    const QString refusal = folder.prepare(courtFilesOfTheRun());
    if (!refusal.isEmpty()) {
        platform::messageBox(refusal, kInterrompida, platform::MsgIcon::Error);
        return false;
    }
    Caminho = folder.path();
    m_folder = &folder;
    const auto unhold = qScopeGuard([this] { m_folder = nullptr; });

    std::exception_ptr failure;
    try {
        writeFiles();
        // Once more after the last file: success is told only over files that are the run's.
        if (!shell::GeracaoCancelada)
            folder.checkHeld();
    } catch (const platform::ProgramHalted&) {
        throw; // the program ends here: nothing more of the run
    } catch (...) {
        failure = std::current_exception();
    }
    finish(static_cast<bool>(failure));
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

void Run::writeFiles()
{
    const QVector<CourtFileRow>& rows = runTable();
    const auto writeGroup = [&](RunsIn group) {
        for (const CourtFileRow& row : rows) {
            if (row.runs == group && !shell::GeracaoCancelada)
                writeFile(row);
        }
    };
    Tipo_Arq = QStringLiteral("Relacional");
    writeGroup(RunsIn::Every);
    Tipo_Arq
        = m_period.orcamento() ? QStringLiteral("Orçamento") : m_period.Bim + QStringLiteral("º Bimestre");
    writeGroup(m_period.orcamento() ? RunsIn::Budget : RunsIn::Period);
    writeGroup(RunsIn::Last);
}

void Run::finish(bool failed)
{
    emit filesOver();
    if (shell::GeracaoCancelada)
        return;
    // The findings file is replaced now; a file that could not be saved is told after the result.
    const shell::LogSaveResult log = shell::SalvaLog();
    if (failed) {
        // An error ended the run: no result, but what it means for the files; the error
        // itself is reported next.
        platform::messageBox(
            QStringLiteral("A geração dos arquivos foi interrompida por um erro.\rOs arquivos "
                           "desta referência não estão completos e não devem ser enviados ao "
                           "Tribunal de Contas."),
            kInterrompida, platform::MsgIcon::Error);
    } else if (!m_findings.ErroGeral) {
        platform::messageBox(QStringLiteral("Arquivos gerados com sucesso!"), QStringLiteral("OK"),
            platform::MsgIcon::Information);
        tellMovedFolder();
    } else {
        if (m_findings.ErroTipoGeral == QLatin1String("I"))
            platform::messageBox(QStringLiteral("Arquivos gerados com erros Indicativos!"), kAtencao,
                platform::MsgIcon::Warning);
        else
            platform::messageBox(QStringLiteral("Arquivos gerados com erros Impeditivos!"),
                QStringLiteral("Erro"), platform::MsgIcon::Error);
        tellMovedFolder();
        shell::ImprimeLog(owner);
    }
    shell::showLogSaveFailure(log);
}

void Run::tellMovedFolder() const
{
    if (!m_folder || !m_folder->moved())
        return;
    const QString where = m_folder->currentPath();
    platform::messageBox(
        QStringLiteral("A pasta da geração foi renomeada ou movida enquanto os arquivos eram gerados:\r")
            + Caminho
            + (where.isEmpty()
                    ? QStringLiteral("\rOs arquivos desta geração foram gravados nela, onde ela estiver.")
                    : QStringLiteral("\rOs arquivos desta geração estão em:\r") + where),
        kAtencao, platform::MsgIcon::Warning);
}

void Run::executeOwnButton(const QString& step)
{
    const CourtFileRow* row = runTableRow(step);
    if (!row)
        return;
    Caminho = shell::withSeparator(Caminho);
    writeFile(*row);
}

// ---------------------------------------------------------------- per-file frame

bool Run::writeFile(const CourtFileRow& row)
{
    const CourtFile& file = *row.file;
    CRIAR_ARQ(Tipo_Arq, row.caption);
    if (shell::GeracaoCancelada)
        return false;
    // The development copy of "design" keeps every record in the layout's dataset; a run
    // otherwise holds only the record being written.
    platform::ClientDataSet* copia = nullptr;
    if (designMode) {
        copia = &ACP->dataset(file.layout.dataset);
        copia->close();
        copia->createDataSet();
        copia->emptyDataSet();
    }

    // Each record goes to the writer as soon as it is made, so that a file of any size holds
    // a few hundred records in memory. A file whose writing fails is left out; its records are
    // still made, for the findings, and the run goes on with the next file.
    QStringList campos;
    for (const LayoutField& field : file.layout.fields)
        campos.append(field.name);
    // A run's file goes into the folder the run holds, wherever it is now; the
    // contract-obligations file straight into the chosen folder.
    std::optional<shell::SicapFile> aberto;
    if (m_folder)
        aberto.emplace(m_folder->folder(), row.fileName, campos);
    else
        aberto.emplace(Caminho, row.fileName, campos);
    shell::SicapFile& arquivo = *aberto;
    arquivo.open();
    Records records(file.layout, copia);
    records.added = [&] { arquivo.write(records.values()); };
    // The court is never sent a shortened amount or number.
    records.tooLong = [this](const QString& field, const QString& value) {
        LOG(QStringLiteral("E"),
            QStringLiteral("Valor ") + value + QStringLiteral(" não cabe no campo ") + field
                + QStringLiteral(" do arquivo!!!"),
            QStringLiteral("Verifique o valor no módulo de origem e gere os arquivos novamente."));
    };
    bool complete = false;
    try {
        complete = file.produce ? file.produce(*this, records) : fillCommonShape(file, records);
    } catch (...) {
        arquivo.discard();
        throw;
    }
    if (!complete) {
        arquivo.discard();
        return false;
    }
    if (copia && !shell::GeracaoCancelada) {
        const QString dev = QDir::tempPath() + QStringLiteral("/AL/");
        QDir().mkpath(dev);
        platform::saveDataPacket(*copia, dev + row.fileName);
    }
    if (!Fecha_arq(Tipo_Arq, row.fileName, records.count(), arquivo))
        return false;
    if (file.written)
        file.written(*this, records.count());
    return true;
}

bool Run::fillCommonShape(const CourtFile& file, Records& records)
{
    return forEachRow(file.statement(*this), file.entities,
        [&](const Row& row) { records.add([&](Record& record) { file.fill(*this, row, record); }); });
}

bool Run::forEachRow(
    const Statement& statement, EntityFilter entities, const std::function<void(const Row&)>& each)
{
    serve();
    const Statement query
        = entities == EntityFilter::ChosenEntity ? ofEntity(statement, m_period.Entidade) : statement;
    platform::ResultStream result(shell::DM->Conexao, query.sql, query.params);
    m_rows = -1;
    m_done = 0;
    m_shown = 0;
    emit rowsCounted(-1);
    const Row row(result);
    while (result.next()) {
        each(row);
        if (!recordDone())
            return false;
    }
    return true;
}

void Run::readRows(const Statement& statement, const std::function<void(const Row&)>& each)
{
    serve();
    platform::ResultStream result(shell::DM->Conexao, statement.sql, statement.params);
    const Row row(result);
    while (result.next())
        each(row);
}

void Run::startRecords(int total)
{
    m_rows = total;
    m_done = 0;
    m_shown = 0;
    emit rowsCounted(total);
}

void Run::CRIAR_ARQ(const QString& tipo, const QString& nome)
{
    if (shell::GeracaoCancelada)
        return;
    // A folder deleted, or held by a marker that another program removed, is no longer the
    // run's own.
    if (m_folder) {
        m_folder->checkHeld();
        m_folder->removeFile(nome);
    } else {
        removeFile(Caminho + nome);
    }
    Arquivo = nome;
    emit fileStarted(nome, tipo);
    serve();
    m_findings.Erro = false;
    m_findings.ErroTipo.clear();
    m_findings.ErroImpeditivo = false;
}

bool Run::recordDone()
{
    ++m_done;
    // A record takes microseconds: the window is served and the bar moved every few
    // hundredths of a second, and at the last of the rows counted.
    if (serve() || m_done == m_rows)
        showRecordsDone();
    return !shell::GeracaoCancelada;
}

bool Run::serve()
{
    if (m_served.isValid() && m_served.elapsed() < kServeInterval)
        return false;
    platform::processMessages();
    m_served.start();
    return true;
}

void Run::showRecordsDone()
{
    if (m_done != m_shown) {
        m_shown = m_done;
        emit recordsDone(m_rows < 0 ? m_done : std::min(m_done, m_rows));
    }
}

void Run::LOG(const QString& tipo, const QString& problema, const QString& correcao)
{
    const QString kind = tipo.left(1);
    m_findings.Erro = true;
    m_findings.ErroGeral = true;
    m_findings.ErroTipo = kind;
    if (kind == QLatin1String("E"))
        m_findings.ErroImpeditivo = true;
    if (m_findings.ErroTipoGeral != QLatin1String("E"))
        m_findings.ErroTipoGeral = kind;

    platform::ClientDataSet& log = shell::DM->CdsLog;
    if (!log.active()) {
        log.createDataSet();
        log.emptyDataSet();
    }
    log.append();
    log.fieldByName(QStringLiteral("ARQUIVO")).setValue(Arquivo);
    log.fieldByName(QStringLiteral("TIPOERRO"))
        .setValue(kind == QLatin1String("I") ? QStringLiteral("Indicativo") : QStringLiteral("Impeditivo"));
    log.fieldByName(QStringLiteral("PROBLEMA")).setValue(problema);
    log.fieldByName(QStringLiteral("CORRECAO")).setValue(correcao);
    log.post();
}

bool Run::Fecha_arq(const QString& tipo, const QString& nome, int registros, shell::SicapFile& arquivo)
{
    // A cancelled run writes no further file; the row keeps its bar.
    if (shell::GeracaoCancelada) {
        arquivo.discard();
        return false;
    }
    // The file takes its name only in a folder that is still the run's.
    if (m_folder) {
        try {
            m_folder->checkHeld();
        } catch (...) {
            arquivo.discard();
            throw;
        }
    }
    // A file that failed was told by the writer's box.
    const bool written = arquivo.finish();
    const qint64 bytes = writtenSize(shell::elementoDoArquivo(nome) + QStringLiteral(".xml"));

    FileOutcome outcome;
    outcome.caption = Arquivo;
    outcome.type = tipo;
    outcome.records = QString::number(registros);
    outcome.date = platform::ModuleLocale::dateToText(QDate::currentDate());
    if (!written) {
        // A file that was not written must never look sendable.
        LOG(QStringLiteral("E"), kFalhaGravacao + QStringLiteral(" ") + Arquivo + QStringLiteral("!"),
            QStringLiteral(
                "Verifique se o local onde os arquivos serão gerados existe e permite gravação, e gere os "
                "arquivos novamente."));
        outcome.image = ImgImpeditivo;
        outcome.status = kFalhaGravacao;
    } else {
        // A file written under a name without ".xml" is not found again: the size then
        // counts one kilobyte for a file with records.
        outcome.size = sizeText(bytes < 0 ? (registros > 0 ? 1024 : 0) : bytes);
        // An impeditive finding is never hidden behind "no records".
        if (m_findings.ErroImpeditivo)
            outcome.image = ImgImpeditivo;
        else if (registros == 0)
            outcome.image = ImgSemRegistros;
        else if (m_findings.Erro)
            outcome.image = ImgIndicativo;
        else
            outcome.image = ImgSucesso;
        outcome.status = statusText(outcome.image);
    }
    m_outcomes.append(outcome);
    m_findings.Erro = false;
    showRecordsDone();
    emit fileClosed(outcome);
    serve();
    return written;
}

qint64 Run::writtenSize(const QString& nome) const
{
    if (m_folder)
        return m_folder->fileSize(nome);
    const QString file = existingFile(Caminho + nome);
    return file.isEmpty() ? -1 : QFileInfo(file).size();
}

QString Run::CodigoUA(const QVariant& empresa)
{
    if (!m_unitCodesRead) {
        // Read once per run, so that a code corrected since the last run reaches this one.
        readRows(
            { QStringLiteral("SELECT EMPRESA, CGC, CODAUDESP FROM TABEMPRESA") }, [this](const Row& row) {
                m_unitCodes.insert(row.integer("EMPRESA"), shell::ZeroDireita(4, row.text("CODAUDESP")));
            });
        m_unitCodesRead = true;
    }
    bool ok = false;
    const qint64 code = valueText(empresa).trimmed().toLongLong(&ok);
    return ok ? m_unitCodes.value(code, QStringLiteral("0000")) : QStringLiteral("0000");
}

void Run::setRecordHeader(Record& record, const QVariant& cnpj, const QVariant& empresa)
{
    record.setHeader(
        cnpj, empresa, [this](const QVariant& entidade) { return CodigoUA(entidade); }, m_period.Bim,
        m_period.Ano);
}

QString Run::statusText(int image)
{
    switch (image) {
    case ImgIndicativo:
        return QStringLiteral("Arquivo com Erros Indicativos");
    case ImgImpeditivo:
        return QStringLiteral("Arquivo com Erros Impeditivos");
    case ImgSemRegistros:
        return QStringLiteral("Arquivo sem Registros");
    default:
        return QStringLiteral("Arquivo Gerado com Sucesso");
    }
}

} // namespace generator
