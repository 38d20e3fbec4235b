/*
 * Holds the program-wide data state: the single data module, the generation cancel flag and two
 * transaction handles. A SaveTransaction begins a transaction through a handle and commits or
 * rolls back only one that it began itself. TDM wires its datasets to its two connections. Before
 * each connect, the module reads the suite settings to choose the database file and the client
 * library, and the program halts when these cannot be found.
 */
#include "DataModule.h"

#include "Application.h"
#include "Dialogs.h"
#include "Settings.h"

#include <QDebug>
#include <QSqlDatabase>

namespace shell
{

// Cleared by ~TDM only while it still points at the instance being destroyed.
TDM* DM = nullptr;
bool GeracaoCancelada = false;
TransactionHandle Transacao;
TransactionHandle TransacaoEntidade;

bool TransactionHandle::begin(platform::Connection& connection)
{
    // A transaction already active on the connection belongs to someone else: nothing starts and
    // m_connection is left as it was.
    if (connection.inTransaction())
        return false;
    connection.startTransaction();
    m_connection = &connection;
    return true;
}

void TransactionHandle::commit()
{
    // The handle is emptied before the commit, so it is empty even when the commit throws, and a
    // second commit does nothing.
    platform::Connection* c = m_connection;
    m_connection = nullptr;
    // A connection reopened after being lost is no longer in the transaction, so nothing is
    // committed on it.
    if (c && c->inTransaction())
        c->commit();
}

void TransactionHandle::rollback()
{
    platform::Connection* c = m_connection;
    m_connection = nullptr;
    if (c && c->inTransaction())
        c->rollback();
}

SaveTransaction::SaveTransaction(TransactionHandle& handle, platform::Connection& connection)
    : m_handle(handle)
{
    m_began = handle.begin(connection);
    // Open only when this save began the transaction, so a save inside someone else's transaction
    // never ends it.
    m_open = m_began;
}

SaveTransaction::~SaveTransaction()
{
    // Rolls back only when neither commit() nor rollback() has run.
    if (!m_open)
        return;
    // The destructor may run while an exception unwinds the stack; letting a second exception
    // leave it would end the program.
    try {
        m_handle.rollback();
    } catch (const std::exception& e) {
        // Only while an error that stopped the save is on its way to the user; a
        // rollback that fails too (the connection is gone) has nothing to add to it.
        qWarning().noquote() << "rollback after a failed save:" << e.what();
    }
}

bool SaveTransaction::commit()
{
    if (!m_open)
        return false;
    // Cleared before the handle's commit, so a commit that throws is not followed by a rollback
    // from the destructor.
    m_open = false;
    m_handle.commit();
    return true;
}

void SaveTransaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_handle.rollback();
}

namespace
{
// The statement takes the parameters :ANO and :UF and returns the events in SEQ_EVENTO order.
const QString kSelectEventos = QStringLiteral("SELECT EVENTO, NOME, SEQ_EVENTO FROM EVENTO\r\nWHERE\r\n    "
                                              "ANO =:ANO\r\nAND UF =:UF\r\nORDER BY SEQ_EVENTO");

QString clientLibrary(const QString& dll)
{
    // A blank or whitespace-only DLL setting falls back to gds32.DLL; any other value is used as
    // written, untrimmed.
    return dll.trimmed().isEmpty() ? QStringLiteral("gds32.DLL") : dll;
}
} // namespace

TDM::TDM(QObject* parent)
    : QObject(parent)
    , Conexao(QStringLiteral("Conexao"))
    , ConexaoPCASP(QStringLiteral("ConexaoPCASP"))
    , CdsAux(QStringLiteral("CdsAux"))
    , CdsGeral(QStringLiteral("CdsGeral"))
    , cdsVer(QStringLiteral("cdsVer"))
    , cdsEventos(QStringLiteral("cdsEventos"))
    , CdsXml(QStringLiteral("CdsXml"))
    , CdsLog(QStringLiteral("CdsLog"))
{
    // The handlers capture this; both connections are members, so neither outlives the module.
    Conexao.beforeConnect = [this](platform::Connection& c) { ConexaoBeforeConnect(c); };
    ConexaoPCASP.beforeConnect = [this](platform::Connection& c) { ConexaoPCASPBeforeConnect(c); };

    // The three query chains use the year database; cdsEventos below uses the events database.
    CdsAux.connection = &Conexao;
    CdsGeral.connection = &Conexao;
    cdsVer.connection = &Conexao;

    cdsEventos.connection = &ConexaoPCASP;
    cdsEventos.commandText = kSelectEventos;
    platform::FieldDef evento { QStringLiteral("EVENTO"), platform::FieldKind::String, 10, true, false,
        true };
    cdsEventos.addFieldDef(evento);
    cdsEventos.addField(QStringLiteral("NOME"), platform::FieldKind::String, 255);
    cdsEventos.addField(QStringLiteral("SEQ_EVENTO"), platform::FieldKind::Float);
    cdsEventos.setIndexFieldNames(QStringLiteral("evento"));

    // CdsLog has no connection or statement: its rows exist only in memory.
    CdsLog.addField(QStringLiteral("ARQUIVO"), platform::FieldKind::String, 100);
    CdsLog.addField(QStringLiteral("TIPOERRO"), platform::FieldKind::String, 30);
    CdsLog.addField(QStringLiteral("PROBLEMA"), platform::FieldKind::String, 255);
    CdsLog.addField(QStringLiteral("CORRECAO"), platform::FieldKind::String, 255);
}

TDM::~TDM()
{
    if (DM == this)
        DM = nullptr;
}

namespace
{
// Null means the real Qt driver check runs.
bool (*g_driverProbe)() = nullptr;
}

void TDM::setDriverProbe(bool (*probe)())
{
    g_driverProbe = probe;
}

bool TDM::driverAvailable()
{
    return g_driverProbe ? g_driverProbe() : QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE"));
}

void TDM::ConexaoBeforeConnect(platform::Connection& sender)
{
    if (!driverAvailable()) {
        platform::messageBox(
            QStringLiteral(
                "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
                "(dbxfb.dll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador "
                "automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema será "
                "finalizado."),
            QStringLiteral("Erro na Base de Dados"), platform::MsgIcon::Error);
        platform::halt();
    }
    // The settings are read again on every connect, so a changed KOVA.INI applies to the next
    // connect: Ano 2024 gives KOVA2024.FDB under path "B".
    const SuiteSettings settings = SuiteSettings::read();
    const QString ano = settings.value(QStringLiteral("Ano"));
    const QString dll = settings.value(QStringLiteral("DLL"));
    sender.database
        = settings.path(QStringLiteral("B")) + QStringLiteral("KOVA") + ano + QStringLiteral(".FDB");
    sender.clientLibrary = clientLibrary(dll);
}

void TDM::ConexaoPCASPBeforeConnect(platform::Connection& sender)
{
    const SuiteSettings settings = SuiteSettings::read();
    const QString dll = settings.value(QStringLiteral("DLL"));
    // The events database is looked up through TestaConexao with "TD" before any setting is
    // applied; the path used below comes from "TB".
    if (!TestaConexao(QStringLiteral("TCE_PCASP.FDB"), QStringLiteral("TD"), settings)) {
        platform::messageBox(QStringLiteral("Base de Dados com os Eventos Contábeis não encontrada ")
                + QStringLiteral("TCE_PCASP.FDB") + QStringLiteral("!!! O Sistema será finalizado."),
            QStringLiteral("Erro na Base de Dados"), platform::MsgIcon::Error);
        platform::halt();
    }
    sender.clientLibrary = clientLibrary(dll);
    // The events database is opened with the WIN1252 character set; the year connection sets none
    // here.
    sender.serverCharset = QStringLiteral("WIN1252");
    sender.database = settings.path(QStringLiteral("TB")) + QStringLiteral("TCE_PCASP.FDB");
}

} // namespace shell
