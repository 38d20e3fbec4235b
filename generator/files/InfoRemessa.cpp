// "InfoRemessa.xml": the remittance header, the last file of every run.
#include "CourtFileTable.h"
#include "DataModule.h"
#include "Run.h"
#include "TextRules.h"

#include <QDate>

namespace generator::files
{

namespace
{

// The installation's own entity, named by the client record.
const QString kInfoRemessa = QStringLiteral(
    "select a.empresa, b.cgc, b.tipo from cadcli a inner join tabempresa b on b.empresa = a.empresa");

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
    .produce =
        [](Run& run, Records& records) {
            run.SQL({ kInfoRemessa }, false);
            const Row row(shell::DM->CdsGeral);
            records.add([&](Record& record) {
                run.setRecordHeader(record, row["CGC"], row["EMPRESA"]);
                // The budget run covers no period: both bounds are the first of January.
                const bool orcamento = run.Bim == QLatin1String("00");
                const QDate primeiroDeJaneiro(run.Ano.toInt(), 1, 1);
                record.set("DataInicio", orcamento ? primeiroDeJaneiro : run.dtini);
                record.set("DataFim", orcamento ? primeiroDeJaneiro : run.dtfim);
                record.set("DataGeracao", QDate::currentDate());
                record.set("Tipo", row["TIPO"]);
            });
            if (Trim(row.text("CGC")).isEmpty())
                run.LOG(QStringLiteral("E"), QStringLiteral("O Campo CNPJ não foi encontrado!, Inválido!!!"),
                    QStringLiteral(
                        "Entre no Módulo Contas, em \"Paramêtros\", \"Sistema\" acesse \"Informações da "
                        "Entidade\"> Clique em Alterar e Selecione o Campo \"Minha Entidade é\"!"));
            return run.recordDone();
        },
    .statements = [](const Run&) { return QVector<Statement> { { kInfoRemessa } }; },
};

} // namespace generator::files
