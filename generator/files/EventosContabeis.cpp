// "RelEventosContabeis.xml" and "EventosContabeis.xml": the ledger in the court's chart,
// its events translated into the court's event numbers through the events list of the
// accounting-events database.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "DataModule.h"
#include "Run.h"

#include <QHash>

namespace generator::files
{

namespace
{

// Both layouts put the year before the reference, unlike the other court files.
// Every event, account and side of the year's ledger, whatever the run's period.
const QString kRelEventosContabeis = QStringLiteral(
    R"(SELECT DISTINCT UG AS EMPRESA, (SELECT CGC FROM TABEMPRESA WHERE EMPRESA = UG) AS CODUNDGESTORA,
(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, UG, COALESCE(EVENTO,0) AS EVENTO, BALCO,
CASE      WHEN DEBIT<>0 THEN 'D'      ELSE 'C'    END D_C
FROM CONDIA_TCE)");

// The ledger entries of the period, both ends included.
const QString kEventosContabeis = QStringLiteral(
    R"(SELECT DISTINCT UG AS EMPRESA, (SELECT CGC FROM TABEMPRESA WHERE EMPRESA = UG) AS CODUNDGESTORA,
(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, UG, SEQUENCIA AS NUMEVENTO, COALESCE(EVENTO, 0) AS EVENTO,
DISCRI, DATAE, CASE      WHEN DEBIT<>0 THEN 'D'      ELSE 'C'    END D_C, BALCO,
CASE      WHEN DEBIT<>0 THEN DEBIT      ELSE CREDI    END VALOR
FROM CONDIA_TCE
WHERE (DATAE >= ?  AND DATAE <= ? ))");

// A ledger event the court's list does not hold: opening balances and adjustments.
const QString kSemEvento = QStringLiteral("SALDO BALANÇO/AJUSTES");

// The state whose events list the suite reads, whatever the court.
const QString kUfEventos = QStringLiteral("SP");

struct Evento {
    QString seq; // the court's event sequence number as text
    QString nome; // the court's event title
};

// The court's events of the run's year, by the suite's event code.
class Eventos
{
public:
    explicit Eventos(const QString& ano)
    {
        platform::ClientDataSet& lista = listaDeEventos(ano);
        // The list is ordered by its key; the first row of a code is the one a key search finds.
        for (lista.first(); !lista.eof(); lista.next()) {
            const QString codigo = lista.fieldByName(QStringLiteral("EVENTO")).asString();
            if (!m_porCodigo.contains(codigo))
                m_porCodigo.insert(codigo,
                    Evento { lista.fieldByName(QStringLiteral("SEQ_EVENTO")).asString(),
                        lista.fieldByName(QStringLiteral("NOME")).asString() });
        }
    }

    const Evento* busca(const QString& codigo) const
    {
        const auto it = m_porCodigo.constFind(codigo);
        return it == m_porCodigo.cend() ? nullptr : &it.value();
    }

private:
    QHash<QString, Evento> m_porCodigo;
};

// An event missing from the court's list is sent as event "0".
void codEvento(Record& record, const Evento* evento)
{
    record.set("CodEvento", evento ? evento->seq : QStringLiteral("0"));
}

// The ledger entries of the period (read with the chosen entity's rows only).
Statement lancamentos(const Run& run)
{
    return inPeriod(kEventosContabeis, run);
}

bool produceRelEventosContabeis(Run& run, Records& records)
{
    const Eventos eventos(run.period().Ano);
    return run.forEachRow({ kRelEventosContabeis }, EntityFilter::ChosenEntity, [&](const Row& row) {
        records.add([&](Record& record) {
            setHeader(run, row, record);
            const Evento* evento = eventos.busca(row.text("EVENTO"));
            codEvento(record, evento);
            record.set("TituloEvento", evento ? evento->nome : kSemEvento);
            record.set("IdentificadorDebCred", row["D_C"]);
            record.set("CodContaContabil", row["BALCO"]);
        });
    });
}

QVector<Statement> statementsRelEventosContabeis(const Run& run)
{
    return QVector<Statement> { ofEntity({ kRelEventosContabeis }, run.period().Entidade) };
}

bool produceEventosContabeis(Run& run, Records& records)
{
    const Eventos eventos(run.period().Ano);
    return run.forEachRow(lancamentos(run), EntityFilter::ChosenEntity, [&](const Row& row) {
        records.add([&](Record& record) {
            setHeader(run, row, record);
            record.set("NumEvento", row["NUMEVENTO"]);
            codEvento(record, eventos.busca(row.text("EVENTO")));
            record.set("Historico", row["DISCRI"]);
            record.set("DataLancamento", row["DATAE"]);
            record.set("IdentificadorDebCred", row["D_C"]);
            record.set("CodContaContabil", row["BALCO"]);
            record.set("ValorLancamento", row["VALOR"]);
        });
    });
}

QVector<Statement> statementsEventosContabeis(const Run& run)
{
    return QVector<Statement> { ofEntity(lancamentos(run), run.period().Entidade) };
}

} // namespace

platform::ClientDataSet& listaDeEventos(const QString& ano)
{
    platform::ClientDataSet& lista = shell::DM->cdsEventos;
    if (!lista.active()) {
        lista.close();
        // The events database is reached on the list's first opening.
        if (!shell::DM->ConexaoPCASP.isOpen())
            shell::DM->ConexaoPCASP.open();
        // The statement's parameters in their order: ANO, then UF.
        lista.params = { ano, kUfEventos };
        lista.open();
        lista.first();
    }
    return lista;
}

// The relation of events to accounts found in the whole year's ledger.
const CourtFile RelEventosContabeis {
    .layout = { QStringLiteral("RelEventosContabeis"),
        withYearHeader({
            header::bimestre(),
            text("CodEvento", 6, Format::S),
            text("TituloEvento", 255, Format::S),
            text("IdentificadorDebCred", 1, Format::S),
            text("CodContaContabil", 17, Format::S),
        }) },
    .produce = produceRelEventosContabeis,
    .statements = statementsRelEventosContabeis,
};

// The ledger entries dated in the run's period.
const CourtFile EventosContabeis {
    .layout = { QStringLiteral("EventosContabeis"),
        withYearHeader({
            header::bimestre(),
            text("NumEvento", 6, Format::S),
            text("CodEvento", 6, Format::S),
            text("Historico", 2000, Format::S),
            text("DataLancamento", 10, Format::D),
            text("IdentificadorDebCred", 1, Format::S),
            text("CodContaContabil", 17, Format::S),
            text("ValorLancamento", 17, Format::V),
        }) },
    .produce = produceEventosContabeis,
    .statements = statementsEventosContabeis,
};

} // namespace generator::files
