#include "EventosContabeis.h"

#include "DataModule.h"
#include "Gerador.h"
#include "RowText.h"

#include <QHash>

namespace generator::files
{

namespace
{

using platform::FieldKind;

// Both layouts put the year before the reference, unlike the other court files.
const Layout kLayoutRelacao { QStringLiteral("RelEventosContabeis"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("CodEvento"), FieldKind::String, 6 },
        { QStringLiteral("TituloEvento"), FieldKind::String, 255 },
        { QStringLiteral("IdentificadorDebCred"), FieldKind::String, 1 },
        { QStringLiteral("CodContaContabil"), FieldKind::String, 17 },
    },
    {} };

const Layout kLayoutLancamentos { QStringLiteral("EventosContabeis"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("NumEvento"), FieldKind::String, 6 },
        { QStringLiteral("CodEvento"), FieldKind::String, 6 },
        { QStringLiteral("Historico"), FieldKind::String, 2000 },
        { QStringLiteral("DataLancamento"), FieldKind::String, 10 },
        { QStringLiteral("IdentificadorDebCred"), FieldKind::String, 1 },
        { QStringLiteral("CodContaContabil"), FieldKind::String, 17 },
        { QStringLiteral("ValorLancamento"), FieldKind::String, 17 },
    },
    {} };

// Every event, account and side of the year's ledger, whatever the run's period.
const QString kRelEventosContabeis = QStringLiteral(
    R"(SELECT DISTINCT UG AS EMPRESA, (SELECT CGC FROM TABEMPRESA WHERE EMPRESA = UG) AS CODUNDGESTORA,
(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, UG, COALESCE(EVENTO,0) AS EVENTO, BALCO,
CASE      WHEN DEBIT<>0 THEN 'D'      ELSE 'C'    END D_C
FROM CONDIA_TCE)");

// The ledger entries of the period, both ends included; the period's dates are 'DD.MM.YYYY'.
const QString kEventosContabeis = QStringLiteral(
    R"(SELECT DISTINCT UG AS EMPRESA, (SELECT CGC FROM TABEMPRESA WHERE EMPRESA = UG) AS CODUNDGESTORA,
(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, UG, SEQUENCIA AS NUMEVENTO, COALESCE(EVENTO, 0) AS EVENTO,
DISCRI, DATAE, CASE      WHEN DEBIT<>0 THEN 'D'      ELSE 'C'    END D_C, BALCO,
CASE      WHEN DEBIT<>0 THEN DEBIT      ELSE CREDI    END VALOR
FROM CONDIA_TCE
)");

// A ledger event the court's list does not hold: opening balances and adjustments.
const QString kSemEvento = QStringLiteral("SALDO BALANÇO/AJUSTES");

// The state whose events list the suite reads, whatever the court.
const QString kUfEventos = QStringLiteral("SP");

struct Evento {
    QString seq; // the court's event sequence number as text
    QString nome; // the court's event title
};

// The court's events of the run's year, by the suite's event code. The list of the data
// module is opened by the first of these files and then kept, unchanged, until the
// program ends.
class Eventos
{
public:
    explicit Eventos(const QString& ano)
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

void cabecalho(TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro)
{
    g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
}

// An event missing from the court's list is sent as event "0".
void codEvento(platform::ClientDataSet& registro, const Evento* evento)
{
    TFrmGerador::setField(registro, QStringLiteral("CodEvento"), QStringLiteral("S"),
        evento ? evento->seq : QStringLiteral("0"), 6);
}

} // namespace

QVector<Layout> eventosLayouts()
{
    return { kLayoutRelacao, kLayoutLancamentos };
}

void RelEventosContabeis(TFrmGerador& g)
{
    const Eventos eventos(g.Ano);
    CourtFile file;
    file.name = QStringLiteral("RelEventosContabeis.xml");
    file.dataset = kLayoutRelacao.dataset;
    file.query = kRelEventosContabeis;
    file.fillRecord
        = [&eventos](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
              cabecalho(g, linha, registro);
              const Evento* evento = eventos.busca(coluna(linha, "EVENTO"));
              codEvento(registro, evento);
              TFrmGerador::setField(registro, QStringLiteral("TituloEvento"), QStringLiteral("S"),
                  evento ? evento->nome : kSemEvento, 255);
              TFrmGerador::setField(registro, QStringLiteral("IdentificadorDebCred"), QStringLiteral("S"),
                  coluna(linha, "D_C"), 1);
              TFrmGerador::setField(registro, QStringLiteral("CodContaContabil"), QStringLiteral("S"),
                  coluna(linha, "BALCO"), 17);
          };
    g.runCourtFile(file);
}

void EventosContabeis(TFrmGerador& g)
{
    const Eventos eventos(g.Ano);
    CourtFile file;
    file.name = QStringLiteral("EventosContabeis.xml");
    file.dataset = kLayoutLancamentos.dataset;
    file.query = kEventosContabeis + QStringLiteral("WHERE (DATAE >= '") + g.dtini
        + QStringLiteral("'  AND DATAE <= '") + g.dtfim + QStringLiteral("' )");
    file.fillRecord
        = [&eventos](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
              cabecalho(g, linha, registro);
              TFrmGerador::setField(
                  registro, QStringLiteral("NumEvento"), QStringLiteral("S"), coluna(linha, "NUMEVENTO"), 6);
              codEvento(registro, eventos.busca(coluna(linha, "EVENTO")));
              TFrmGerador::setField(
                  registro, QStringLiteral("Historico"), QStringLiteral("S"), coluna(linha, "DISCRI"), 2000);
              TFrmGerador::setField(registro, QStringLiteral("DataLancamento"), QStringLiteral("D"),
                  coluna(linha, "DATAE"), 10);
              TFrmGerador::setField(registro, QStringLiteral("IdentificadorDebCred"), QStringLiteral("S"),
                  coluna(linha, "D_C"), 1);
              TFrmGerador::setField(registro, QStringLiteral("CodContaContabil"), QStringLiteral("S"),
                  coluna(linha, "BALCO"), 17);
              TFrmGerador::setField(registro, QStringLiteral("ValorLancamento"), QStringLiteral("V"),
                  coluna(linha, "VALOR"), 2);
          };
    g.runCourtFile(file);
}

} // namespace generator::files
