// The commitment files: "Empenho.xml", every commitment entry of the year up to the
// period's end with its budget classification, creditor and references, and
// "LancamentosEmpenho.xml", the entries of the period with their amount and sign.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Funcoes.h"
#include "Run.h"

namespace generator::files
{

namespace
{

// A reinforcement or an annulment is numbered after its parent commitment; each part
// falls back to the entry's own when the parent is missing. Amounts go unsigned, with
// the sign apart.
const QString kNumeroValor = QStringLiteral(
    R"(CASE WHEN A.REFORCO = 'S' OR A.VADEM < 0 THEN COALESCE(D.NEMPG, A.NEMPG) ELSE A.NEMPG END AS NUMEROEMPENHO,
CASE WHEN A.REFORCO = 'S' OR A.VADEM < 0 THEN COALESCE(EXTRACT(YEAR FROM D.DATAE), EXTRACT(YEAR FROM A.DATAE))
ELSE EXTRACT(YEAR FROM A.DATAE) END AS ANOEMPENHO,
CASE WHEN A.REFORCO = 'S' OR A.VADEM < 0 THEN COALESCE(EXTRACT(MONTH FROM D.DATAE), EXTRACT(MONTH FROM A.DATAE))
ELSE EXTRACT(MONTH FROM A.DATAE) END AS MESEMPENHO,
CASE WHEN A.VADEM < 0 THEN A.VADEM * -1 ELSE A.VADEM END AS VALOR,
CASE WHEN A.VADEM < 0 THEN '-' ELSE '+' END AS SINAL,
'3'||(REPLACE(A.CATEC,'.','')||'000000000') AS CODRUBRICA,
)");

// The classification kept on the entry wins over its budget line's.
const QString kOrgaoUnidade = QStringLiteral(
    R"(COALESCE(SUBSTRING(A.CODLO_ANT FROM 1 FOR 2), B.PODER) AS CODORGAO,
COALESCE(SUBSTRING(A.CODLO_ANT FROM 3 FOR 4), B.ORGAO || B.UNIDADE) AS CODUNDORCAMENTARIA
)");

const QString kEntradaEPai = QStringLiteral(R"(FROM DESPES A
INNER JOIN DESDIS B ON B.FICHA = A.FICHA
INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA
LEFT JOIN DESPES D ON D.PKEMP = A.PKEMPA
)");

// Budget lines only; entries of type 'RD' and the entries of a parent of that type stay
// out, and so does an entry without a type.
const QString kSelecao = QStringLiteral(R"(WHERE B.EXTRA = 'N' AND A.TPEM NOT IN ('RD') AND A.VADEM <> 0
AND NOT EXISTS (SELECT 1 FROM DESPES X WHERE X.PKEMP = A.PKEMPA AND X.TPEM = 'RD')
)");

const QString kOrdem = QStringLiteral("ORDER BY EXTRACT(YEAR FROM A.DATAE), A.NEMPG");

// Every entry of the year up to the period's end: the court keeps the cumulative list.
const QString kEmpenhos
    = QStringLiteral(
          R"(SELECT B.EMPRESA, C.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
)") + kNumeroValor
    + QStringLiteral(R"(CAST(A.DATAE AS DATE) AS DATA,
)") + kOrgaoUnidade
    + QStringLiteral(R"(, COALESCE(SUBSTRING(A.CFPRO_ANT FROM 1 FOR 2), B.FUNCAO) AS CODFUNCAO,
COALESCE(SUBSTRING(A.CFPRO_ANT FROM 4 FOR 3), B.SUBFUNCAO) AS CODSUBFUNCAO,
COALESCE(SUBSTRING(A.CFPRO_ANT FROM 8 FOR 4), B.PROGRAMA) AS CODPROGRAMA,
COALESCE(SUBSTRING(A.CFPRO_ANT FROM 13 FOR 4), B.PROJATIV) AS CODPROJATIVIDADE,
COALESCE(E.VINCULO_TCE, '001000000') AS CODRECVINCULADO,
F.INSMF AS CODCREDOR, F.CODTIP,
CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS HISTORICO,
CASE WHEN A.LICIT IS NULL OR SUBSTRING(A.LICIT FROM 1 FOR 1) = '' THEN '01'
WHEN A.LICIT LIKE '%DISPENSA%' THEN '01'
WHEN A.LICIT LIKE '%INEX%' THEN '02'
WHEN A.LICIT LIKE '%CONVITE%' THEN '03'
WHEN A.LICIT LIKE '%TOMADA%' THEN '04'
WHEN A.LICIT LIKE '%CONCORR%' THEN '05'
WHEN A.LICIT LIKE '%PREGÃO PRESENCIAL%' THEN '07'
WHEN A.LICIT LIKE '%PREGÃO ELETRÔNICO%' THEN '08'
ELSE '99' END AS MODALLICITA,
CASE WHEN G.REGISTROPRECO = 'S' THEN '1' ELSE '2' END AS REGISTROPRECO,
'000' AS CARACPECULIAR,
A.NEMPG AS NUMPROCESSO, A.DATAE AS DATAPROCESSO,
SUBSTRING(A.CONTRATO FROM 1 FOR 4) || H.ANO AS NUMCONTRATO, H.DTASSI AS DATACONTRATO,
I.NUMCONV AS NUMCONVENIO, I.DATA AS DATACONVENIO,
J.NUMERO AS NUMOBRA,
CASE WHEN B.BALCO LIKE '3211%' AND A.TPEM_RESTO = 'GL' THEN 1
WHEN A.VADEM > 0 AND A.TPEM = 'GL' THEN 1
WHEN A.VADEM < 0 AND D.TPEM = 'GL' THEN 1
WHEN B.BALCO LIKE '3211%' AND A.TPEM_RESTO = 'ES' THEN 2
WHEN A.VADEM > 0 AND A.TPEM = 'ES' THEN 2
WHEN A.VADEM < 0 AND D.TPEM = 'ES' THEN 2
WHEN B.BALCO LIKE '3211%' AND A.TPEM_RESTO = 'OR' THEN 3
WHEN A.VADEM > 0 AND A.TPEM = 'OR' THEN 3
WHEN A.VADEM < 0 AND D.TPEM = 'OR' THEN 3
WHEN A.VADEM > 0 AND A.TPEM = 'AD' THEN 3
WHEN A.VADEM < 0 AND A.TPEM = 'DA' THEN 3
END AS TIPO,
'62213010000000000' AS CONTACONTABIL
)") + kEntradaEPai
    + QStringLiteral(R"(LEFT JOIN VINCODIGO E ON E.VINGRUPO = A.VINGRUPO AND E.VINCODIGO = A.VINCODIGO
INNER JOIN DESFOR F ON F.CODIF = A.CODIF
LEFT JOIN CADLIC G ON G.NUMLIC = A.NUMLIC
LEFT JOIN CONTRATOS H ON H.CODIGO = A.CONTRATO
LEFT JOIN CADCONV I ON I.CONVENIO = A.CONVENIO
LEFT JOIN CADOBRA J ON J.SEQUENCIAL = A.CODOBRA
)") + kSelecao;

// The entries of the period only, both ends included.
const QString kLancamentos
    = QStringLiteral(
          R"(SELECT B.EMPRESA, C.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
)") + kNumeroValor
    + kOrgaoUnidade + kEntradaEPai + kSelecao;

// The court's account of credit committed, the same for every entry.
const QString kContaContabil = QStringLiteral("62213010000000000");
const QString kReferenciaLegal = QStringLiteral("sem referencia");

// The court's commitment number, cut to its 13 characters.
QString numeroEmpenho(const Row& row)
{
    return NumEmpenho(
        row.text("ANOEMPENHO"), row.text("MESEMPENHO").toInt(), row.text("NUMEROEMPENHO").toLongLong());
}

// A number that is sent only when the entry has one; otherwise the element stays empty.
void setNumberIfGiven(const Row& row, Record& record, const char* column, const char* field)
{
    if (!row.text(column).isEmpty())
        record.set(field, row[column]);
}

Statement statementEmpenhos(const Run& run)
{
    return upToPeriodEnd(kEmpenhos
            + QStringLiteral("AND A.DATAE <= ? AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER "
                             "FROM CADCLI)\n")
            + kOrdem,
        run);
}

void fillEmpenhos(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    record.set("NumEmpenho", numeroEmpenho(row));
    record.set("DataEmpenho", row["DATA"]);
    setValorComSinal(record, row);
    record.set("Tipo", row["TIPO"]);
    setProgramaDeTrabalho(record, row);
    record.set("CodContaDespesa", row["CODRUBRICA"]);
    record.set("CodContaContabil", kContaContabil);
    record.set("CodRecVinculado", row["CODRECVINCULADO"]);
    record.set("ContraPartida", QString());
    record.set("CodCredor", row["CODCREDOR"], LarguraCodCredor(row.text("CODTIP")));
    record.set("ModalLicita", row["MODALLICITA"]);
    record.set("RegistroDePreco", row["REGISTROPRECO"]);
    record.set("ReferenciaLegal", kReferenciaLegal);
    record.set("NumProcesso", shell::StrZero(row.text("NUMPROCESSO").toLongLong(), 15));
    record.set("DataProcesso", row["DATAPROCESSO"]);
    setNumberIfGiven(row, record, "NUMCONTRATO", "NumContrato");
    record.set("DataContrato", row["DATACONTRATO"]);
    setNumberIfGiven(row, record, "NUMCONVENIO", "NumConvenio");
    record.set("DataConvenio", row["DATACONVENIO"]);
    setNumberIfGiven(row, record, "NUMOBRA", "NumObra");
    record.set("CaracPeculiar", row["CARACPECULIAR"]);
    record.set("Historico", row["HISTORICO"]);
}

Statement statementLancamentosEmpenho(const Run& run)
{
    return inPeriod(kLancamentos + QStringLiteral("AND A.DATAE >= ? AND A.DATAE <= ?\n") + kOrdem, run);
}

void fillLancamentosEmpenho(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    record.set("NumEmpenho", numeroEmpenho(row));
    record.set("CodContaDespesa", row["CODRUBRICA"]);
    setValorComSinal(record, row);
}

} // namespace

const CourtFile Empenhos {
    .layout = { QStringLiteral("Empenhos"),
        withHeader({
            text("NumEmpenho", 13, Format::S),
            text("DataEmpenho", 10, Format::D),
            valorComSinal(20),
            text("Tipo", 1, Format::I),
            orcamento::programaDeTrabalho(),
            orcamento::codContaDespesa(),
            text("CodContaContabil", 17, Format::S),
            text("CodRecVinculado", 9, Format::S),
            text("ContraPartida", 9, Format::S),
            // Keyed as in the creditors file, so that the court finds the creditor.
            text("CodCredor", 14, Format::I),
            text("ModalLicita", 2, Format::S),
            text("RegistroDePreco", 1, Format::S),
            text("ReferenciaLegal", 50, Format::S),
            text("NumProcesso", 15, Format::S),
            text("DataProcesso", 10, Format::D),
            text("NumContrato", 15, Format::I),
            text("DataContrato", 10, Format::D),
            text("NumConvenio", 15, Format::I),
            text("DataConvenio", 10, Format::D),
            text("NumObra", 15, Format::I),
            text("CaracPeculiar", 3, Format::S),
            historico(),
        }) },
    .statement = statementEmpenhos,
    .fill = fillEmpenhos,
};

const CourtFile LancamentosEmpenho {
    // The dataset's name is the layout's own spelling.
    .layout = { QStringLiteral("LacamentosEmpenho"),
        withHeader({
            text("NumEmpenho", 13, Format::S),
            orcamento::codContaDespesa(),
            valorComSinal(17),
        }) },
    .statement = statementLancamentosEmpenho,
    .fill = fillLancamentosEmpenho,
};

} // namespace generator::files
