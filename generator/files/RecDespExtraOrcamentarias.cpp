// "RecDespExtraOrcamentarias.xml": the period's payments on extra-budget expense lines and
// entries on extra-budget revenue lines, with the item's court account and classification.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Funcoes.h"
#include "Run.h"
#include "Statements.h"

namespace generator::files
{

namespace
{

// The columns by which the two sources of the file (alias A) differ.
struct Colunas {
    const char* empresa; // the entity
    const char* numero; // the movement's number
    const char* valor; // the amount summed
    const char* identificadorDR; // 'D' expense, 'R' revenue
    const char* tipoMovimentacao; // the movement type of a positive sum
    const char* documento; // the document's number
    const char* cheque; // the cheque the sums are also kept apart by
};

// The movements of extra-budget lines of one source in the period, `origem` naming the
// source A with its line C, entity D, extra-budget item E, its court account F and the bank
// account G: summed per entity, movement number, court account, bank account and document.
// The sum's sign against the court account's nature (F.D_C) gives debit or credit, a zero
// sum neither, and the amount goes out unsigned; a negative sum is an estorno (movement type
// '03'); the cash account (3111) names no bank or agency.
QString movimentos(const Colunas& a, const char* origem)
{
    return QStringLiteral(
        R"(SELECT %1, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
%2 AS NUMERODAEXTRAORCAMENTARIA, E.BALCO_TCE AS CODCONTABALANCETE,
CASE WHEN SUM(%3) > 0 AND F.D_C = 'D' THEN 'D' WHEN SUM(%3) > 0 AND F.D_C = 'C' THEN 'C'
WHEN SUM(%3) < 0 AND F.D_C = 'D' THEN 'C' WHEN SUM(%3) < 0 AND F.D_C = 'C' THEN 'D'
ELSE NULL END AS IDENTIFICADORDC,
CASE WHEN SUM(%3) < 0 THEN SUM(%3) * -1 else SUM(%3) END VALOR,
%4 AS IDENTIFICADORDR, CASE WHEN SUM(%3) > 0 THEN %5 ELSE '03' END AS TIPOMOVIMENTACAO,
'0'||E.tipo_tce AS CLASSIFICACAO,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.BANCO END AS CODBANCO,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.AGENCIA END AS CODAGENCIABANCO,
COALESCE(G.CONTA_XML, G.CONTA) AS NUMCONTACORRENTE, %6 AS NUMCHEQUE,
CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END AS TIPOPAGAMENTO
FROM %8
WHERE (A.DTLAN >= ? and A.DTLAN <= ?) AND (C.EXTRA = 'S')
GROUP BY %1, D.CGC, %2, E.BALCO_TCE, E.TIPO_TCE, F.D_C,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.BANCO END,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.AGENCIA END,
%7, COALESCE(G.CONTA_XML, G.CONTA), CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END)")
        .arg(QLatin1String(a.empresa), QLatin1String(a.numero), QLatin1String(a.valor),
            QLatin1String(a.identificadorDR), QLatin1String(a.tipoMovimentacao), QLatin1String(a.documento),
            QLatin1String(a.cheque), QLatin1String(origem));
}

// Payments of extra-budget expense lines per order sequence, and entries of extra-budget
// revenue lines per entry number (the document is that number, though the sums are also kept
// apart by cheque), each in the order of Colunas: entity, number, amount, D/R, movement type,
// document, cheque.
const Colunas kPagamentos { "A.EMPRESA", "A.ORDPGSEQ", "A.VALOR", "'D'", "'01'", "A.CHEQN", "A.CHEQN" };
const Colunas kEntradas { "C.EMPRESA", "A.NLANC", "A.VAREC", "'R'", "'02'", "A.NLANC", "A.CHEQUE" };

const char* const kRateiosExtra = R"(RATEIO_PAGAMENTO A
INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA INNER JOIN EXTRA E ON E.EXTRA = C.FICHA_EXTRA
INNER JOIN CONPLA_TCE F ON F.BALCO = E.BALCO_TCE INNER JOIN DESCON G ON G.CONTA = A.CONTA)";

const char* const kReceitasExtra = R"(RECEIT A
INNER JOIN RECDIS C ON C.FICHA = A.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
INNER JOIN EXTRA E ON E.EXTRA = C.FICHA_EXTRA INNER JOIN CONPLA_TCE F ON F.BALCO = E.BALCO_TCE
INNER JOIN DESCON G ON G.CONTA = A.CONTA)";

// Expenses first, then revenues, each by number.
const QString kRecDespExtraOrcamentarias = movimentos(kPagamentos, kRateiosExtra)
    + QStringLiteral("\nUNION ALL ") + movimentos(kEntradas, kReceitasExtra)
    + QStringLiteral("\nORDER BY 8,4 ");

const QString kCorrecao = QStringLiteral("Clique no botão \"Tipo Extra\" no Módulo Gerador e informe!!!");

void fill(Run& run, const Row& row, Record& record)
{
    const QString numero = row.text("NUMERODAEXTRAORCAMENTARIA");
    const QString dr = row.text("IDENTIFICADORDR");
    setHeader(run, row, record);
    record.set("NumerodaExtraOrcamentario", numero);
    record.set("CodContaBalancete", shell::StrZero(row.text("CODCONTABALANCETE"), 17));
    record.set("IdentificadorDC", row["IDENTIFICADORDC"]);
    record.set("Valor", row["VALOR"]);
    record.set("IdentificadorDR", dr);
    record.set("TipoMovimentacao", row["TIPOMOVIMENTACAO"]);

    const QString classificacao = row.text("CLASSIFICACAO");
    if (classificacao.isEmpty())
        run.LOG(QStringLiteral("E"),
            QStringLiteral("Classificação (TCE) da Ficha Extra não Informado (")
                + (dr == QLatin1String("D") ? QStringLiteral("Empenho: ") : QStringLiteral("Receita: "))
                + numero + QStringLiteral(")"),
            kCorrecao);
    else
        record.set("Classificacao", classificacao);

    record.set("CodBanco", CodigoBancario(row.text("CODBANCO")));
    record.set("CodAgenciaBanco", CodigoBancario(shell::SoNumeros(row.text("CODAGENCIABANCO"))));
    record.set("NumContaCorrente", row["NUMCONTACORRENTE"]);
    record.set("TipoPagamento", row["TIPOPAGAMENTO"]);
    record.set("NumDocumento", row["NUMCHEQUE"]);
}

} // namespace

const CourtFile RecDespExtraOrcamentarias {
    .layout = { QStringLiteral("RecDespExtraOrcamentarias"),
        withHeader({
            text("NumerodaExtraOrcamentario", 13, Format::I),
            text("CodContaBalancete", 17, Format::S),
            text("IdentificadorDC", 1, Format::S),
            text("Valor", 15, Format::V),
            text("IdentificadorDR", 1, Format::S),
            text("TipoMovimentacao", 2, Format::S),
            text("Classificacao", 2, Format::S),
            contaBancaria(),
            text("TipoPagamento", 1, Format::S),
            text("NumDocumento", 10, Format::S),
        }) },
    .statement = readInPeriod(kRecDespExtraOrcamentarias, 2),
    .fill = fill,
};

} // namespace generator::files
