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
#include "Settings.h"
#include "XmlWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QString withSeparator(const QString& folder)
{
    const QString sep = shell::localSeparator();
    return folder.endsWith(sep) ? folder : folder + sep;
}

QString twoDigits(int n)
{
    return shell::StrZero(n, 2);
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
    , Bim(choice.Bim)
    , Ano(choice.Ano)
    , Entidade(choice.Entidade)
    , Caminho(choice.pasta)
    , designMode(choice.designMode)
{
    if (Bim != QLatin1String("00"))
        setPeriod(choice.inicio, choice.fim);
}

QString Run::dataIni() const
{
    return dtini.toString(QStringLiteral("dd.MM.yyyy"));
}

QString Run::dataFim() const
{
    return dtfim.toString(QStringLiteral("dd.MM.yyyy"));
}

void Run::setPeriod(const QDate& inicio, const QDate& fim)
{
    if (Bim == QLatin1String("07")) {
        Mes1 = twoDigits(inicio.month());
        Mes2 = twoDigits(fim.month());
        dtini = inicio;
        dtfim = fim;
        return;
    }
    // Bimester n covers months 2n-1 and 2n, from the first day of one to the last of the other.
    const int n = Bim.toInt();
    const int year = Ano.toInt();
    Mes1 = twoDigits(2 * n - 1);
    Mes2 = twoDigits(2 * n);
    dtini = QDate(year, 2 * n - 1, 1);
    const int lastDay
        = 2 * n == 2 ? (shell::AnoBissexto(year) ? 29 : 28) : QDate(year, 2 * n, 1).daysInMonth();
    dtfim = QDate(year, 2 * n, lastDay);
}

QStringList Run::preCheckStatements() const
{
    return generator::preCheckStatements(
        Bim != QLatin1String("00"), Mes2, Ano, dataIni(), dataFim(), QString::number(Entidade));
}

bool Run::runPreChecks()
{
    if (Bim != QLatin1String("00")) {
        const QString entidade = QString::number(Entidade);
        if (!ConferePagamentosRateados(Mes2, Ano))
            return false;
        if (!ConfereReceitaDiario(dataIni(), dataFim(), entidade) && !ConfirmaInconsistencia())
            return false;
        if (!ConfereDespesaDiario(dataIni(), dataFim(), entidade) && !ConfirmaInconsistencia())
            return false;
    }
    CarregaReceitasValidas();
    return true;
}

void Run::createFolder()
{
    Pasta = Bim == QLatin1String("00") ? QStringLiteral("ORC_INICIAL") : QStringLiteral("BIM") + Bim + Ano;
    Pasta += shell::localSeparator();
    // A folder typed without its closing separator still receives the subfolder inside it.
    Caminho = withSeparator(Caminho) + Pasta;
    if (!QFileInfo(Caminho).isDir() && !QDir().mkdir(Caminho))
        throw platform::AppError(QStringLiteral("Não é possível criar o diretório: ") + Caminho);
}

bool Run::folderWritable() const
{
    QFile probe(Caminho + QStringLiteral(".colvane-gravacao"));
    const bool ok = probe.open(QIODevice::WriteOnly) && probe.write("0", 1) == 1;
    probe.close();
    probe.remove();
    return ok;
}

void Run::removePreviousFiles()
{
    // Only the court's files of this run: anything else the user keeps there stays.
    for (const CourtFileRow& row : runTable()) {
        if (row.runsFor(Bim))
            removeFile(Caminho + row.fileName);
    }
}

bool Run::execute()
{
    ErroGeral = false;
    ErroTipoGeral.clear();
    if (shell::DM->CdsLog.active())
        shell::DM->CdsLog.emptyDataSet();
    Erro = false;
    emit filesCounted(filesInRun(Bim));
    if (!runPreChecks())
        return false;

    std::exception_ptr failure;
    try {
        createFolder();
        // A folder that refuses files stops the run with one message, before any file.
        if (!folderWritable()) {
            platform::messageBox(
                QStringLiteral("Não é possível gravar arquivos no local onde os arquivos serão "
                               "gerados:\r")
                    + Caminho + QStringLiteral("\rVerifique se o local permite gravação e gere novamente."),
                kInterrompida, platform::MsgIcon::Error);
            return false;
        }
        // The folder never mixes two runs: an earlier run's file that this run would write
        // is gone before the first file, so a run that ends early leaves no stale file.
        removePreviousFiles();
        writeFiles();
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
    Tipo_Arq = Bim == QLatin1String("00") ? QStringLiteral("Orçamento") : Bim + QStringLiteral("º Bimestre");
    writeGroup(Bim == QLatin1String("00") ? RunsIn::Budget : RunsIn::Period);
    writeGroup(RunsIn::Last);
}

void Run::finish(bool failed)
{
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
    } else if (!ErroGeral) {
        platform::messageBox(QStringLiteral("Arquivos gerados com sucesso!"), QStringLiteral("OK"),
            platform::MsgIcon::Information);
    } else {
        if (ErroTipoGeral == QLatin1String("I"))
            platform::messageBox(QStringLiteral("Arquivos gerados com erros Indicativos!"), kAtencao,
                platform::MsgIcon::Warning);
        else
            platform::messageBox(QStringLiteral("Arquivos gerados com erros Impeditivos!"),
                QStringLiteral("Erro"), platform::MsgIcon::Error);
        shell::ImprimeLog(owner);
    }
    shell::showLogSaveFailure(log);
}

void Run::executeOwnButton(const QString& step)
{
    const CourtFileRow* row = runTableRow(step);
    if (!row)
        return;
    Caminho = withSeparator(Caminho);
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

    // Each record goes to the file as soon as it is made, so that a file of any size holds
    // one record in memory. A file the disk refuses is left out; its records are still made,
    // for the findings.
    QStringList campos;
    for (const LayoutField& field : file.layout.fields)
        campos.append(field.name);
    shell::SicapWriter arquivo(Caminho, row.fileName, shell::elementoDoArquivo(row.fileName), campos);
    QString falha;
    const auto registraFalha = [&](const platform::AppError& e) {
        falha = e.message();
        arquivo.discard();
    };
    try {
        arquivo.open();
    } catch (const platform::AppError& e) {
        registraFalha(e);
    }
    Records records(file.layout, copia);
    records.added = [&] {
        if (falha.isEmpty()) {
            try {
                arquivo.write(records.values());
            } catch (const platform::AppError& e) {
                registraFalha(e);
            }
        }
    };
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
    if (!Fecha_arq(Tipo_Arq, row.fileName, records.count(), arquivo, falha))
        return false;
    if (file.written)
        file.written(*this, records.count());
    return true;
}

bool Run::fillCommonShape(const CourtFile& file, Records& records)
{
    return forEachRow(file.statement(*this), file.entityFilter,
        [&](const Row& row) { records.add([&](Record& record) { file.fill(*this, row, record); }); });
}

bool Run::forEachRow(const Statement& statement, bool filtro, const std::function<void(const Row&)>& each)
{
    serve();
    // The chosen entity's rows only: the same rows as a filter on the result, read by the
    // database instead of the client.
    const Statement consulta = filtro ? daEntidade(statement, Entidade) : statement;
    platform::ResultStream result(shell::DM->Conexao, consulta.sql, consulta.params);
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
    removeFile(Caminho + nome);
    Arquivo = nome;
    emit fileStarted(nome, tipo);
    serve();
    Erro = false;
    ErroTipo.clear();
    ErroImpeditivo = false;
}

void Run::SQL(const Statement& statement, bool filtro)
{
    serve();
    platform::ClientDataSet& geral = shell::DM->CdsGeral;
    geral.setFiltered(false);
    geral.setFilter(QString());
    geral.close();
    geral.commandText = statement.sql;
    geral.params = statement.params;
    geral.open();
    // Entity 0 keeps the rows of every entity.
    if (filtro && Entidade != 0) {
        geral.setFilter(QStringLiteral("EMPRESA = %1").arg(Entidade));
        geral.setFiltered(true);
    }
    m_rows = geral.recordCount();
    m_done = 0;
    m_shown = 0;
    emit rowsCounted(m_rows);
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
    Erro = true;
    ErroGeral = true;
    ErroTipo = kind;
    if (kind == QLatin1String("E"))
        ErroImpeditivo = true;
    if (ErroTipoGeral != QLatin1String("E"))
        ErroTipoGeral = kind;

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

bool Run::Fecha_arq(
    const QString& tipo, const QString& nome, int registros, shell::SicapWriter& arquivo, QString falha)
{
    // A cancelled run writes no further file; the row keeps its bar.
    if (shell::GeracaoCancelada) {
        arquivo.discard();
        return false;
    }
    if (falha.isEmpty()) {
        try {
            arquivo.finish();
        } catch (const platform::AppError& e) {
            falha = e.message();
            arquivo.discard();
        }
    }
    const bool written = falha.isEmpty();
    if (!written)
        shell::avisaFalhaGravacao(shell::elementoDoArquivo(nome), falha);
    const QString file = existingFile(Caminho + shell::elementoDoArquivo(nome) + QStringLiteral(".xml"));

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
        outcome.size = sizeText(file.isEmpty() ? (registros > 0 ? 1024 : 0) : QFileInfo(file).size());
        // An impeditive finding is never hidden behind "no records".
        if (ErroImpeditivo)
            outcome.image = ImgImpeditivo;
        else if (registros == 0)
            outcome.image = ImgSemRegistros;
        else if (Erro)
            outcome.image = ImgIndicativo;
        else
            outcome.image = ImgSucesso;
        outcome.status = statusText(outcome.image);
    }
    outcomes.append(outcome);
    Erro = false;
    showRecordsDone();
    emit fileClosed(outcome);
    serve();
    return written;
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
        cnpj, empresa, [this](const QVariant& entidade) { return CodigoUA(entidade); }, Bim, Ano);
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

QString NumEmpenho(const QString& ano, int mes, qint64 numero)
{
    return ano + twoDigits(mes) + shell::StrZero(numero, 7);
}

int LarguraCodCredor(const QString& codtip)
{
    return codtip == QLatin1String("02") ? 11 : 14;
}

QString CodCredor(const QString& codtip, const QString& documento)
{
    return shell::FormataCampo(QStringLiteral("I"), documento, LarguraCodCredor(codtip));
}

QString NumeroTreze(qint64 numero)
{
    return shell::StrZero(numero, 13);
}

QString CodigoBancario(const QString& codigo)
{
    const QString digitos = codigo.trimmed();
    bool numero = !digitos.isEmpty();
    for (QChar c : digitos)
        numero = numero && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!numero)
        return QStringLiteral("00000");
    // Leading zeros dropped, then padded back to five; a longer code is cut by the field.
    QString valor = digitos;
    while (valor.size() > 1 && valor.at(0) == QLatin1Char('0'))
        valor.remove(0, 1);
    return valor.rightJustified(5, QLatin1Char('0'));
}

} // namespace generator
