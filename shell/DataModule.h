#pragma once

#include "ClientDataSet.h"
#include "Connection.h"

#include <QObject>

namespace shell
{

// A transaction begun on a connection by one of the module's windows; empty when none.
class TransactionHandle
{
public:
    // Begins a transaction on the connection when none is active there; true when this
    // handle began it.
    bool begin(platform::Connection& connection);
    // End the transaction this handle began, when it is still active; a transaction
    // begun by anyone else is left alone.
    void commit();
    void rollback();
    // A connection closed and reopened (after a lost connection) ended the transaction.
    bool active() const { return m_connection && m_connection->inTransaction(); }

private:
    platform::Connection* m_connection = nullptr;
};

// The transaction of one save or delete of a window. It begins one through the handle
// when none is active on the connection, and the transaction it began ends with the
// save, whatever ends it (a refused post, a failed apply, an error on the way):
// committed by commit(), otherwise rolled back. A transaction that was already active
// belongs to someone else: began() is false and it is neither committed nor rolled
// back here.
class SaveTransaction
{
public:
    SaveTransaction(TransactionHandle& handle, platform::Connection& connection);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    bool began() const { return m_began; }
    // True when it committed the transaction this save began.
    bool commit();
    void rollback();

private:
    TransactionHandle& m_handle;
    bool m_began = false;
    bool m_open = false;
};

// The main data module: everything that reaches a database. Created first at start-up
// and alive until the program ends.
class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject* parent = nullptr);
    ~TDM() override;

    // The fiscal year's database and the court's accounting-events database.
    platform::Connection Conexao;
    platform::Connection ConexaoPCASP;

    // Query chains whose statement the callers set (close, set commandText, open).
    platform::ClientDataSet CdsAux;
    platform::ClientDataSet CdsGeral;
    platform::ClientDataSet cdsVer;
    // The court's accounting events of one year and state (parameters ANO, UF).
    platform::ClientDataSet cdsEventos;
    // Filled only by loading data-packet files.
    platform::ClientDataSet CdsXml;
    // The findings log of a run: ARQUIVO, TIPOERRO, PROBLEMA, CORRECAO.
    platform::ClientDataSet CdsLog;

    // The generator's ledger cross-checks run their statements here.
    platform::Connection& QrAtualiza() { return Conexao; }

    void ConexaoBeforeConnect(platform::Connection& sender);
    void ConexaoPCASPBeforeConnect(platform::Connection& sender);

    // Whether Qt's Firebird driver is available (the stand-in of "dbxfb.dll").
    static bool driverAvailable();
    // Tests stand in for the driver check; nullptr restores the real one.
    static void setDriverProbe(bool (*probe)());
};

// The single instance, created by the program body.
extern TDM* DM;

// The cancel flag of a generation run: set by the generator's cancel button, read by
// the XML writer and the per-file frame.
extern bool GeracaoCancelada;

// The transaction of the maintenance windows derived from the base form.
extern TransactionHandle Transacao;
// The transaction of the entity code window, also used by the start-up import of the
// court's reference tables.
extern TransactionHandle TransacaoEntidade;

} // namespace shell
