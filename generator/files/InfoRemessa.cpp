// "InfoRemessa.xml": the remittance header, the last file of every run.
#include "CourtFileTable.h"
#include "Run.h"
#include "Statements.h"
#include "TextRules.h"

#include <QDate>
#include <utility>

namespace generator::files
{

namespace
{

// The installation's own entity, named by the client record.
const QString kInfoRemessa = QStringLiteral(
    "select a.empresa, b.cgc, b.tipo from cadcli a inner join tabempresa b on b.empresa = a.empresa");

bool produce(Run& run, Records& records)
{
    // The first row counts; without one the values stay null.
    QVariant cgc, empresa, tipo;
    bool found = false;
    run.readRows({ kInfoRemessa }, [&](const Row& row) {
        if (std::exchange(found, true))
            return;
        cgc = row["CGC"];
        empresa = row["EMPRESA"];
        tipo = row["TIPO"];
    });
    run.startRecords(1);
    records.add([&](Record& record) {
        run.setRecordHeader(record, cgc, empresa);
        // The budget run covers no period: both bounds are the first of January.
        const bool orcamento = run.period().orcamento();
        const QDate primeiroDeJaneiro(run.period().Ano.toInt(), 1, 1);
        record.set("DataInicio", orcamento ? primeiroDeJaneiro : run.period().dtini);
        record.set("DataFim", orcamento ? primeiroDeJaneiro : run.period().dtfim);
        record.set("DataGeracao", QDate::currentDate());
        record.set("Tipo", tipo);
    });
    if (Trim(cgc.toString()).isEmpty())
        run.LOG(QStringLiteral("E"), QStringLiteral("O Campo CNPJ não foi encontrado!, Inválido!!!"),
            QStringLiteral("Entre no Módulo Contas, em \"Paramêtros\", \"Sistema\" acesse \"Informações da "
                           "Entidade\"> Clique em Alterar e Selecione o Campo \"Minha Entidade é\"!"));
    return run.recordDone();
}

} // namespace

// One record, whatever the query returns: a client record without its entity still
// gives a header, with empty values and the impeditive finding.
const CourtFile InfoRemessa {
    .layout = { QStringLiteral("InfoRemessa"),
        withHeader({
            text("DataInicio", 10, Format::D),
            text("DataFim", 10, Format::D),
            text("DataGeracao", 10, Format::D),
            text("Tipo", 1, Format::S),
        }) },
    .produce = produce,
    .statements = readOnceAsWritten(kInfoRemessa),
};

} // namespace generator::files
