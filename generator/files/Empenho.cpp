#include "Empenho.h"

#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayoutEmpenhos { QStringLiteral("Empenhos"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("NumEmpenho"), FieldKind::String, 13 },
        { QStringLiteral("DataEmpenho"), FieldKind::String, 10 },
        { QStringLiteral("Valor"), FieldKind::String, 20 },
        { QStringLiteral("Sinal"), FieldKind::String, 1 },
        { QStringLiteral("Tipo"), FieldKind::String, 1 },
        { QStringLiteral("CodOrgao"), FieldKind::String, 2 },
        { QStringLiteral("CodUndOrcamentaria"), FieldKind::String, 4 },
        { QStringLiteral("CodFuncao"), FieldKind::String, 2 },
        { QStringLiteral("CodSubFuncao"), FieldKind::String, 3 },
        { QStringLiteral("CodPrograma"), FieldKind::String, 4 },
        { QStringLiteral("CodProjAtividade"), FieldKind::String, 4 },
        { QStringLiteral("CodContaDespesa"), FieldKind::String, 17 },
        { QStringLiteral("CodContaContabil"), FieldKind::String, 17 },
        { QStringLiteral("CodRecVinculado"), FieldKind::String, 9 },
        { QStringLiteral("ContraPartida"), FieldKind::String, 9 },
        { QStringLiteral("CodCredor"), FieldKind::String, 14 },
        { QStringLiteral("ModalLicita"), FieldKind::String, 2 },
        { QStringLiteral("RegistroDePreco"), FieldKind::String, 1 },
        { QStringLiteral("ReferenciaLegal"), FieldKind::String, 50 },
        { QStringLiteral("NumProcesso"), FieldKind::String, 15 },
        { QStringLiteral("DataProcesso"), FieldKind::String, 10 },
        { QStringLiteral("NumContrato"), FieldKind::String, 15 },
        { QStringLiteral("DataContrato"), FieldKind::String, 10 },
        { QStringLiteral("NumConvenio"), FieldKind::String, 15 },
        { QStringLiteral("DataConvenio"), FieldKind::String, 10 },
        { QStringLiteral("NumObra"), FieldKind::String, 15 },
        { QStringLiteral("CaracPeculiar"), FieldKind::String, 3 },
        { QStringLiteral("Historico"), FieldKind::String, 2000 },
    },
    {} };

// The dataset's name is the layout's own spelling.
const Layout kLayoutLancamentos { QStringLiteral("LacamentosEmpenho"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("NumEmpenho"), FieldKind::String, 13 },
        { QStringLiteral("CodContaDespesa"), FieldKind::String, 17 },
        { QStringLiteral("Valor"), FieldKind::String, 17 },
        { QStringLiteral("Sinal"), FieldKind::String, 1 },
    },
    {} };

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

void campo(
    platform::ClientDataSet& registro, const char* nome, const char* tipo, const QString& valor, int tamanho)
{
    TFrmGerador::setField(registro, QLatin1String(nome), QLatin1String(tipo), valor, tamanho);
}

// The court's commitment number, cut to its 13 characters.
QString numeroEmpenho(platform::ClientDataSet& linha)
{
    return NumEmpenho(coluna(linha, "ANOEMPENHO"), coluna(linha, "MESEMPENHO").toInt(),
        coluna(linha, "NUMEROEMPENHO").toLongLong());
}

// A number that is sent only when the entry has one; otherwise the element stays empty.
void numeroSeHouver(
    platform::ClientDataSet& linha, platform::ClientDataSet& registro, const char* coluna_, const char* nome)
{
    const QString valor = coluna(linha, coluna_);
    if (!valor.isEmpty())
        campo(registro, nome, "I", valor, 15);
}

} // namespace

QVector<Layout> empenhoLayouts()
{
    return { kLayoutEmpenhos, kLayoutLancamentos };
}

void Empenhos(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("Empenho.xml");
    file.dataset = kLayoutEmpenhos.dataset;
    file.query = kEmpenhos + QStringLiteral("AND A.DATAE <= '") + g.dtfim
        + QStringLiteral("' AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI)\n") + kOrdem;
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        campo(registro, "NumEmpenho", "S", numeroEmpenho(linha), 13);
        campo(registro, "DataEmpenho", "D", coluna(linha, "DATA"), 10);
        campo(registro, "Valor", "V", coluna(linha, "VALOR"), 2);
        campo(registro, "Sinal", "S", coluna(linha, "SINAL"), 1);
        campo(registro, "Tipo", "I", coluna(linha, "TIPO"), 1);
        campo(registro, "CodOrgao", "S", coluna(linha, "CODORGAO"), 2);
        campo(registro, "CodUndOrcamentaria", "S", coluna(linha, "CODUNDORCAMENTARIA"), 4);
        campo(registro, "CodFuncao", "S", coluna(linha, "CODFUNCAO"), 2);
        campo(registro, "CodSubFuncao", "S", coluna(linha, "CODSUBFUNCAO"), 3);
        campo(registro, "CodPrograma", "S", coluna(linha, "CODPROGRAMA"), 4);
        campo(registro, "CodProjAtividade", "S", coluna(linha, "CODPROJATIVIDADE"), 4);
        // The court reads sixteen digits of the rubric.
        campo(registro, "CodContaDespesa", "S", coluna(linha, "CODRUBRICA"), 16);
        campo(registro, "CodContaContabil", "S", kContaContabil, 17);
        campo(registro, "CodRecVinculado", "S", coluna(linha, "CODRECVINCULADO"), 9);
        campo(registro, "ContraPartida", "S", QString(), 9);
        // Keyed as in the creditors file, so that the court finds the creditor: a natural
        // person ("02") by the 11 digits of a CPF, every other kind by the 14 of a CNPJ.
        campo(registro, "CodCredor", "I", coluna(linha, "CODCREDOR"),
            coluna(linha, "CODTIP") == QLatin1String("02") ? 11 : 14);
        campo(registro, "ModalLicita", "S", coluna(linha, "MODALLICITA"), 2);
        campo(registro, "RegistroDePreco", "S", coluna(linha, "REGISTROPRECO"), 1);
        campo(registro, "ReferenciaLegal", "S", kReferenciaLegal, 50);
        campo(registro, "NumProcesso", "S",
            QStringLiteral("%1").arg(coluna(linha, "NUMPROCESSO").toLongLong(), 15, 10, QLatin1Char('0')),
            15);
        campo(registro, "DataProcesso", "D", coluna(linha, "DATAPROCESSO"), 10);
        numeroSeHouver(linha, registro, "NUMCONTRATO", "NumContrato");
        campo(registro, "DataContrato", "D", coluna(linha, "DATACONTRATO"), 10);
        numeroSeHouver(linha, registro, "NUMCONVENIO", "NumConvenio");
        campo(registro, "DataConvenio", "D", coluna(linha, "DATACONVENIO"), 10);
        numeroSeHouver(linha, registro, "NUMOBRA", "NumObra");
        campo(registro, "CaracPeculiar", "S", coluna(linha, "CARACPECULIAR"), 3);
        campo(registro, "Historico", "S", coluna(linha, "HISTORICO"), 255);
    };
    g.runCourtFile(file);
}

void LancamentosEmpenho(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("LancamentosEmpenho.xml");
    file.dataset = kLayoutLancamentos.dataset;
    file.query = kLancamentos + QStringLiteral("AND A.DATAE >= '") + g.dtini
        + QStringLiteral("' AND A.DATAE <= '") + g.dtfim + QStringLiteral("'\n") + kOrdem;
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        campo(registro, "NumEmpenho", "S", numeroEmpenho(linha), 13);
        campo(registro, "CodContaDespesa", "S", coluna(linha, "CODRUBRICA"), 16);
        campo(registro, "Valor", "V", coluna(linha, "VALOR"), 2);
        campo(registro, "Sinal", "S", coluna(linha, "SINAL"), 1);
    };
    g.runCourtFile(file);
}

} // namespace generator::files
