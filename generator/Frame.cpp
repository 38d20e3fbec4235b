// The per-file frame of the generator: every court file starts its row, runs its
// query, fills its layout dataset record by record and is written and closed here.
#include "Gerador.h"

#include "Application.h"
#include "DataModule.h"
#include "DataPacket.h"
#include "Errors.h"
#include "FieldFormatter.h"
#include "Funcoes.h"
#include "IniFile.h"
#include "Layouts.h"
#include "ModuleLocale.h"
#include "XmlWriter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QTreeWidget>

namespace generator
{

namespace
{

// The file of that name in the folder, found without regard to letter case (the court's
// names are given as "Orgao.XML" in one place and "Orgao.xml" in another).
QString existingFile(const QString& path)
{
    // The lookup's result counts only if it is a regular file, so no match, or a folder of that
    // name, gives an empty string.
    const QString found = platform::IniFile::findCaseInsensitive(path);
    return QFileInfo(found).isFile() ? found : QString();
}

void removeFile(const QString& path)
{
    // Removing the case-insensitive match means an older "Orgao.XML" does not stay beside a newly
    // written "Orgao.xml".
    const QString found = existingFile(path);
    if (!found.isEmpty())
        QFile::remove(found);
}

QString sizeText(qint64 bytes)
{
    // Kilobytes with three decimals and the module's decimal separator. For example, 1536 bytes
    // gives "1,500 Kb" where the separator is a comma.
    QString number = QString::number(double(bytes) / 1024.0, 'f', 3);
    number.replace(QLatin1Char('.'), platform::ModuleLocale::decimalSeparator());
    return number + QStringLiteral(" Kb");
}

const QString kFalhaGravacao = QStringLiteral("Erro ao Gravar o Arquivo");

} // namespace

// Starts a file's row. It removes any earlier file of that name, keeps the name for LOG's
// findings, and adds the list row with its hidden bar. It also resets the per-file error flags, so
// each row's image reflects only that file's findings. Once a run is cancelled, it does nothing.
void TFrmGerador::CRIAR_ARQ(const QString& tipo, const QString& nome)
{
    if (shell::GeracaoCancelada)
        return;
    removeFile(Caminho + nome);
    Arquivo = nome;

    ilst = new QTreeWidgetItem(lstArqs, { nome, QString(), tipo });
    // The bar sits in a transparent holder over the "Status" cell, so that hiding the bar
    // uncovers the state text beneath it.
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(1, 1, 1, 1);
    pb = new QProgressBar(holder);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setTextVisible(true);
    pb->setFormat(QStringLiteral("%p%"));
    pb->setAlignment(Qt::AlignCenter);
    pb->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid black; color: rgb(0,128,128); font-family: Tahoma; background: "
        "white; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(0,128,128), "
        "stop:1 black); }"));
    layout->addWidget(pb);
    pb->hide();
    lstArqs->setItemWidget(ilst, 1, holder);
    // pbRect records where the Status cell lies: the row's rectangle, moved past column 0 and
    // narrowed to column 1's width.
    pbRect = lstArqs->visualItemRect(ilst);
    pbRect.translate(lstArqs->columnWidth(0), 0);
    pbRect.setWidth(lstArqs->columnWidth(1));

    lstArqs->scrollToItem(ilst);
    // Lets the new row paint and scroll into view before the file's query runs.
    platform::processMessages();
    lstArqs->setFocus();
    Erro = false;
    ErroTipo.clear();
    ErroImpeditivo = false;
}

// Reopens the shared general dataset on the query. With filtro, it keeps only the chosen entity's
// rows. The row bar's range then becomes the record count, so a file's bar is only right when its
// query is opened through here.
void TFrmGerador::SQL(const QString& query, bool filtro)
{
    platform::processMessages();
    platform::ClientDataSet& geral = shell::DM->CdsGeral;
    // The previous file's filter is cleared before reopening, so it cannot narrow this query.
    geral.setFiltered(false);
    geral.setFilter(QString());
    geral.close();
    geral.commandText = query;
    geral.open();
    if (filtro) {
        // An empty entity is stored back as "0", so later calls and later files see the same
        // value.
        if (Entidade.isEmpty())
            Entidade = QStringLiteral("0");
        // Entity 0 keeps the rows of every entity.
        if (Entidade.toLongLong() != 0) {
            geral.setFilter(QStringLiteral("EMPRESA = '") + Entidade + QStringLiteral("' "));
            geral.setFiltered(true);
        }
    }
    m_pbTotal = geral.recordCount();
    if (pb) {
        // A file without rows shows 0 %, never the busy animation of an empty range.
        pb->setRange(0, std::max(1, m_pbTotal));
        pb->setValue(0);
        pb->show();
    }
}

// Records one finding; the first letter of tipo is its kind. Only "E" sets the file's impeditive
// flag, while the logged text says "Indicativo" only for "I" and "Impeditivo" for any other
// letter. The run-wide kind stays "E" once any impeditive finding was logged; otherwise it takes
// the latest kind.
void TFrmGerador::LOG(const QString& tipo, const QString& problema, const QString& correcao)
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
    // Created and emptied only while inactive, so later findings append to those already logged.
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

// Writes the filled dataset as the court file and then fills the row's records, date and size
// columns. It picks the state image from the write result, the record count and the file's
// findings. Finally it advances the overall bar by one.
void TFrmGerador::Fecha_arq(
    const QString& tipo, QString nome, int registros, platform::ClientDataSet& dataset)
{
    Q_UNUSED(tipo);
    // A cancelled run writes no further file; the row keeps its bar.
    if (shell::GeracaoCancelada)
        return;
    // In design mode a packet copy of the dataset also goes to the AL folder under the system's
    // temp folder.
    if (designMode) {
        const QString dev = QDir::tempPath() + QStringLiteral("/AL/");
        QDir().mkpath(dev);
        platform::saveDataPacket(dataset, dev + nome);
    }
    removeFile(Caminho + nome);
    const bool written = shell::GravaXML(Caminho, nome, dataset);
    // The written file is looked up with ".xml" appended, ignoring case, only to measure its size.
    const QString file = existingFile(Caminho + nome + QStringLiteral(".xml"));

    if (pb)
        pb->hide();
    if (!ilst)
        return;
    ilst->setText(3, QString::number(registros));
    ilst->setText(4, platform::ModuleLocale::dateToText(QDate::currentDate()));

    int image;
    QString status;
    if (!written) {
        // A file that was not written must never look sendable.
        LOG(QStringLiteral("E"), kFalhaGravacao + QStringLiteral(" ") + Arquivo + QStringLiteral("!"),
            QStringLiteral(
                "Verifique se o local onde os arquivos serão gerados existe e permite gravação, e gere os "
                "arquivos novamente."));
        image = ImgImpeditivo;
        status = kFalhaGravacao;
        ilst->setText(5, QString());
    } else {
        // A file written under a name without ".xml" is not found again: the size then
        // counts one kilobyte for a file with records.
        ilst->setText(5, sizeText(file.isEmpty() ? (registros > 0 ? 1024 : 0) : QFileInfo(file).size()));
        // No records takes precedence over findings, so a file with zero records shows the gray
        // image even if LOG was called for it.
        if (registros == 0)
            image = ImgSemRegistros;
        else if (Erro)
            image = ErroImpeditivo ? ImgImpeditivo : ImgIndicativo;
        else
            image = ImgSucesso;
        status = statusText(image);
    }
    ilst->setText(1, status);
    ilst->setIcon(0, m_images.value(image));
    ilst->setData(0, StateImageRole, image);

    // Only the per-file flag is cleared; ErroGeral and ErroTipoGeral keep the run-wide state.
    Erro = false;
    // Capped at the maximum, so extra files never push the overall bar past its end.
    p3->setValue(std::min(p3->value() + 1, p3->maximum()));
    platform::processMessages();
}

// Looks up the entity's unit code in cdsUA, which is opened on first use and then left open. A
// non-numeric entity, or one not found, gives "0000".
QString TFrmGerador::CodigoUA(const QString& empresa)
{
    if (!cdsUA.active())
        cdsUA.open();
    bool ok = false;
    const qint64 code = empresa.trimmed().toLongLong(&ok);
    if (!ok || !cdsUA.locate(QStringLiteral("EMPRESA"), { code }))
        return QStringLiteral("0000");
    return shell::ZeroDireita(4, cdsUA.fieldByName(QStringLiteral("CODAUDESP")).asString());
}

// Each call closes and recreates the named layout dataset, so a file always starts from an empty
// record set even if an earlier file or run filled it.
platform::ClientDataSet& TFrmGerador::layoutDataset(const QString& name)
{
    platform::ClientDataSet& ds = ACP->dataset(name);
    ds.close();
    ds.createDataSet();
    ds.emptyDataSet();
    return ds;
}

// Called once per source row. It advances the row bar, capped at the query's count, and returns
// false once cancellation is set, which ends the caller's loop.
bool TFrmGerador::recordDone()
{
    platform::processMessages();
    if (pb)
        pb->setValue(std::min(pb->value() + 1, m_pbTotal));
    return !shell::GeracaoCancelada;
}

// Runs one court file: row, layout dataset, query, then each source row. takeRow decides whether
// fillRecord adds a record for a row; without takeRow, every row gets one. A cancel inside the
// loop returns before Fecha_arq, so the file is not written and the row keeps its bar. A non-empty
// writtenName replaces name as the written file's name.
void TFrmGerador::runCourtFile(const CourtFile& file)
{
    CRIAR_ARQ(Tipo_Arq, file.name);
    if (shell::GeracaoCancelada)
        return;
    platform::ClientDataSet& record = layoutDataset(file.dataset);
    SQL(file.query, file.entityFilter);
    platform::ClientDataSet& row = shell::DM->CdsGeral;
    while (!row.eof()) {
        if (!file.takeRow || file.takeRow(*this, row)) {
            record.append();
            file.fillRecord(*this, row, record);
            record.post();
        }
        row.next();
        if (!recordDone())
            return;
    }
    Fecha_arq(
        Tipo_Arq, file.writtenName.isEmpty() ? file.name : file.writtenName, record.recordCount(), record);
}

void TFrmGerador::setField(platform::ClientDataSet& record, const QString& field, const QString& tipo,
    const QString& valor, int tamanho)
{
    // The value is formatted to the field's type and width before it is stored. For example, the
    // header below writes the CNPJ as "I" with width 14.
    record.fieldByName(field).setAsString(shell::FormataCampo(tipo, valor, tamanho));
}

// Fills only the header fields the layout has, so one call serves layouts with any subset of the
// four. Bimestre takes Bim at width 1 and Exercicio takes Ano at width 4.
void TFrmGerador::setRecordHeader(
    platform::ClientDataSet& record, const QString& cnpj, const QString& empresa)
{
    if (record.findField(QStringLiteral("CodUndGestora")))
        setField(record, QStringLiteral("CodUndGestora"), QStringLiteral("I"), cnpj, 14);
    if (record.findField(QStringLiteral("CodigoUA")))
        setField(record, QStringLiteral("CodigoUA"), QStringLiteral("S"), CodigoUA(empresa), 4);
    if (record.findField(QStringLiteral("Bimestre")))
        setField(record, QStringLiteral("Bimestre"), QStringLiteral("I"), Bim, 1);
    if (record.findField(QStringLiteral("Exercicio")))
        setField(record, QStringLiteral("Exercicio"), QStringLiteral("S"), Ano, 4);
}

// Year, then month padded to two digits, then number padded to seven. Month 3 and number 42 give
// the year followed by "03" and "0000042".
QString NumEmpenho(const QString& ano, int mes, qint64 numero)
{
    return ano + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))
        + QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0'));
}

QString NumeroTreze(qint64 numero)
{
    // For example, 1234 gives "0000000001234". The field width only pads, so a number longer than
    // 13 digits is written whole.
    return QStringLiteral("%1").arg(numero, 13, 10, QLatin1Char('0'));
}

QString CodigoBancario(const QString& codigo)
{
    const QString digitos = codigo.trimmed();
    // An empty code, or any character outside 0-9 after trimming (as in "12-3"), gives "00000".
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
