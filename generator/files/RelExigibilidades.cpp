// "RelExigibilidades.xml": the semester's obligations under contracts above 650000, one
// record per commitment, liquidation and payment order of the installation's own entity.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Dialogs.h"
#include "Run.h"
#include "TextRules.h"

namespace generator::files
{

namespace
{

// Commitments of the semester under contracts above 650000 of the suite's own entity,
// with their liquidations of the semester and the payment orders of the semester that paid
// them: a liquidation or a payment after the semester leaves its amounts at zero.
const QString kExigibilidadesCampos = QStringLiteral(
    R"(select DISTINCT C.cgc AS CODUNDGESTORA, C.empresa, D.mexer AS EXERCICIO,
E.vinculo_tce AS CODRECVINCULADO, REPLACE(A.catec, '.', '') AS CATEC,
REPLACE(REPLACE(REPLACE(G.insmf, '.', ''), '-', ''), '/', '') AS CODCREDOR,
A.nempg AS NUMEMPRENHO, A.datae AS DATAEMP, A.vadem AS VALOREMP,
COALESCE(B.numsub,0) AS NUMLIQ, B.datae AS DATALIQ, B.vadem AS VALORLIQ,
COALESCE(K.ordpg,0) AS NUMPAG, K.datae AS DATAPAG, K.valor AS VALORPAG,
'N' AS JUSTIFICATIVA, '' AS LOCALPUBLICACAO, '' AS DATAPUBLICACAO, '' AS HISTORICO, A.produ AS HISTORICO
from despes A
inner join CONTRATOS CON on CON.CODIGO = A.CONTRATO
inner join DESDIS F on F.FICHA = A.FICHA
inner join TABEMPRESA C on C.empresa = F.empresa
inner join CADCLI D on D.empresa = C.empresa
inner join VINCODIGO E on E.vingrupo = A.vingrupo and E.vincodigo = A.vincodigo
inner join DESFOR G on G.CODIF = A.CODIF
left join viewliq B on B.pkemp = A.pkemp and B.datae between ? and ?
left join (DESSUB I
  inner join SUBORD J on J.pkemp = I.PKEMP and J.NUMSUB = I.NUMSUB
  inner join ORDPAG K on K.ORDPG = J.ORDPG and K.datae between ? and ?)
  on I.PKEMP = B.PKEMP and I.NUMLIQ = B.NUMSUB
where CON.valcon > 650000
)");

// The semester's commitments; their liquidations and payment orders count when they fall in
// the semester too (the joins above), and a commitment without them is still sent.
const QString kExigibilidadesPeriodo = QStringLiteral(R"(and a.datae between ? and ?
order by a.datae )");

const QString kSemCnpj = QStringLiteral("O Campo CNPJ não foi encontrado!, Inválido!!!");
const QString kSemCnpjCorrecao = QStringLiteral(
    "Entre no Módulo Contas, em \"Paramêtros\", \"Sistema\" acesse \"Informações da Entidade\"> Clique em "
    "Alterar e Selecione o Campo \"Minha Entidade é\"!");

// The first semester for the third bimester, the second for the sixth.
Statement statement(const Run& run)
{
    const bool primeiro = run.period().Bim == QLatin1String("03");
    const int ano = run.period().Ano.toInt();
    const QDate inicio(ano, primeiro ? 1 : 7, 1);
    const QDate fim(ano, primeiro ? 6 : 12, primeiro ? 30 : 31);
    // The semester's bounds for the liquidation, the payment order and the commitment.
    return { kExigibilidadesCampos + kExigibilidadesPeriodo, { inicio, fim, inicio, fim, inicio, fim } };
}

void fill(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    record.set("CodRecVinculado", row["CODRECVINCULADO"]);
    record.set("CategoriaEconomica", row["CATEC"]);
    record.set("TipoExigibilidade", QStringLiteral("3"));
    record.set("CodCredor", row["CODCREDOR"]);
    // The plain commitment number, without year and month.
    record.set("NumEmpenho", NumeroTreze(row.integer("NUMEMPRENHO")));
    record.set("DataEmpenho", row.text("DATAEMP").left(10));
    record.set("ValorEmpenho", row["VALOREMP"]);
    record.set("NumLiquidacao", NumeroTreze(row.integer("NUMLIQ")));
    record.set("DataLiquidacao", row.text("DATALIQ").left(10));
    record.set("ValorLiquidacao", row["VALORLIQ"]);
    record.set("NumPagamento", NumeroTreze(row.integer("NUMPAG")));
    record.set("DataPagamento", row.text("DATAPAG").left(10));
    record.set("ValorPagamento", row["VALORPAG"]);
    record.set("JustificativaAlteracao", QStringLiteral("N"));
    record.set("LocalPublicacao", QString());
    record.set("DataPublicacao", QString());
    record.set("Historico", QString());
}

bool produce(Run& run, Records& records)
{
    int rows = 0;
    const bool complete = run.forEachRow(statement(run), EntityFilter::AllEntities, [&](const Row& row) {
        ++rows;
        if (Trim(row.text("CODUNDGESTORA")).isEmpty())
            run.LOG(QStringLiteral("E"), kSemCnpj, kSemCnpjCorrecao);
        records.add([&](Record& record) { fill(run, row, record); });
    });
    if (complete && rows == 0)
        platform::messageBox(QStringLiteral("Não existe dados há ser gerados!"), QStringLiteral("OK"),
            platform::MsgIcon::Information);
    return complete;
}

QVector<Statement> statements(const Run& run)
{
    return QVector<Statement> { statement(run) };
}

// Success is told only once the file is written whole.
void written(Run&, int records)
{
    if (records > 0)
        platform::messageBox(QStringLiteral("Arquivos gerados com sucesso!"), QStringLiteral("OK"),
            platform::MsgIcon::Information);
}

} // namespace

const CourtFile RelExigibilidades {
    .layout = { QStringLiteral("RelExigibilidades"),
        withHeader({
            text("CodRecVinculado", 9, Format::S),
            text("CategoriaEconomica", 17, Format::S),
            text("TipoExigibilidade", 1, Format::S),
            text("CodCredor", 14, Format::S),
            text("NumEmpenho", 13, Format::S),
            text("DataEmpenho", 10, Format::S),
            text("ValorEmpenho", 20, Format::V),
            text("NumLiquidacao", 13, Format::S),
            text("DataLiquidacao", 10, Format::S),
            text("ValorLiquidacao", 20, Format::V),
            text("NumPagamento", 13, Format::S),
            text("DataPagamento", 10, Format::S),
            text("ValorPagamento", 20, Format::V),
            text("JustificativaAlteracao", 1, Format::S),
            text("LocalPublicacao", 200, Format::S),
            text("DataPublicacao", 10, Format::S),
            text("Historico", 2000, Format::S),
        }) },
    .produce = produce,
    .statements = statements,
    .written = written,
};

} // namespace generator::files
