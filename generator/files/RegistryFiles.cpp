// The organisational registry files: organs, budget units, functions, subfunctions,
// programmes and projects/activities. The budget run reports the codes of the budget and
// the plan, every other run those of the allocations.
#include "CourtFileTable.h"
#include "Run.h"

namespace generator::files
{

namespace
{

// ---- Organs: the suite's powers, plus the entity-wide organ "99" of the client.

const QString kOrgaoOrcamento
    = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PODER AS ORGAO, C.NOME
FROM DESORC A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABPODER C ON C.PODER = A.PODER
UNION
SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PODER AS ORGAO, C.NOME
FROM PPA_ACOES A
INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABPODER C ON C.PODER = A.PODER
WHERE (A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND D.DTINIALT <= '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI)))
UNION
SELECT B.EMPRESA, B.CGC, '99', B.CLNT1
FROM CADCLI B)");

const QString kOrgaoExecucao
    = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PODER AS ORGAO, C.NOME
FROM DESDIS A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABPODER C ON C.PODER = A.PODER
WHERE A.EXTRA = 'N'
UNION
SELECT B.EMPRESA, B.CGC, '99', B.CLNT1
FROM CADCLI B)");

// ---- Budget units: organ = the suite's power, unit = its organ and unit side by side,
// plus the entity-wide unit "99"/"9999" of the own entity. The entity-wide unit takes the
// court identifier of a unit that the own entity's allocations use, one that has an
// identifier when there is one.

const QString kUnidadeOrcamento
    = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PODER AS CODORGAO,
A.ORGAO||A.UNIDADE AS CODUNDORCAMENTARIA, C.NOME, B.CGC AS CNPJ, C.CODAUDESP AS IDENTIFICADOR
FROM DESORC A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = A.ORGAO AND C.UNIDADE = A.UNIDADE
UNION
SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PODER AS CODORGAO,
A.ORGAO||A.UNIDADE AS CODUNDORCAMENTARIA, C.NOME, B.CGC AS CNPJ, C.CODAUDESP AS IDENTIFICADOR
FROM PPA_ACOES A
INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = A.ORGAO AND C.UNIDADE = A.UNIDADE
WHERE (A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND D.DTINIALT <= '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI)))
UNION
SELECT B.EMPRESA, B.CGC AS CODUNDGESTORA, '99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, B.NOME, B.CGC AS CNPJ,
(SELECT FIRST 1 UC.CODAUDESP
 FROM DESDIS DC
 INNER JOIN TABUNIDADE UC ON UC.PODER = DC.PODER AND UC.ORGAO = DC.ORGAO AND UC.UNIDADE = DC.UNIDADE
 WHERE DC.EMPRESA = B.EMPRESA AND UC.CODAUDESP IS NOT NULL
 ORDER BY DC.FICHA) AS IDENTIFICADOR
FROM TABEMPRESA B
WHERE B.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI))");

const QString kUnidadeExecucao
    = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PODER AS CODORGAO,
A.ORGAO||A.UNIDADE AS CODUNDORCAMENTARIA, C.NOME, B.CGC AS CNPJ, C.CODAUDESP AS IDENTIFICADOR
FROM DESDIS A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = A.ORGAO AND C.UNIDADE = A.UNIDADE
WHERE A.EXTRA = 'N'
UNION
SELECT B.EMPRESA, B.CGC AS CODUNDGESTORA, '99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, B.NOME, B.CGC AS CNPJ,
(SELECT FIRST 1 UC.CODAUDESP
 FROM DESDIS DC
 INNER JOIN TABUNIDADE UC ON UC.PODER = DC.PODER AND UC.ORGAO = DC.ORGAO AND UC.UNIDADE = DC.UNIDADE
 WHERE DC.EMPRESA = B.EMPRESA AND UC.CODAUDESP IS NOT NULL
 ORDER BY DC.FICHA) AS IDENTIFICADOR
FROM TABEMPRESA B
WHERE B.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI))");

// ---- Functions and subfunctions (extra-budget allocations count outside the budget run).

const QString kFuncaoOrcamento
    = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.FUNCAO AS CODFUNCAO, C.NOME
FROM DESORC A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABFUNCAO C ON C.FUNCAO = A.FUNCAO
UNION
SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.FUNCAO AS CODFUNCAO, C.NOME
FROM PPA_ACOES A
INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABFUNCAO C ON C.FUNCAO = A.FUNCAO
WHERE (A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND D.DTINIALT <= '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI))))");

const QString kFuncaoExecucao
    = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.FUNCAO AS CODFUNCAO, C.NOME
FROM DESDIS A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABFUNCAO C ON C.FUNCAO = A.FUNCAO)");

const QString kSubFuncaoOrcamento
    = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.SUBFUNCAO AS CODSUBFUNCAO, C.NOME
FROM DESORC A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABSUBFUNCAO C ON C.SUBFUNCAO = A.SUBFUNCAO
UNION
SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.SUBFUNCAO AS CODSUBFUNCAO, C.NOME
FROM PPA_ACOES A
INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABSUBFUNCAO C ON C.SUBFUNCAO = A.SUBFUNCAO
WHERE (A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND D.DTINIALT <= '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI))))");

const QString kSubFuncaoExecucao
    = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.SUBFUNCAO AS CODSUBFUNCAO, C.NOME
FROM DESDIS A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABSUBFUNCAO C ON C.SUBFUNCAO = A.SUBFUNCAO)");

// ---- Programmes: plan actions reach theirs through the plan programme.

const QString kProgramaOrcamento
    = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PROGRAMA AS CODPROGRAMA, C.NOME,
C.OBJETIVO, C.PUBLICO AS PUBLICOALVO
FROM DESORC A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA
UNION
SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, D.PROGRAMA AS CODPROGRAMA, C.NOME,
C.OBJETIVO, C.PUBLICO AS PUBLICOALVO
FROM PPA_ACOES A
INNER JOIN PPA_PROGRAMA D ON D.CODPROG = A.CODPROG
INNER JOIN PPA_CADASTRO E ON E.CODLEI = A.CODLEI
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABPROGRAMA C ON C.PROGRAMA = D.PROGRAMA
WHERE (A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND E.DTINIALT <= '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI))))");

const QString kProgramaExecucao
    = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PROGRAMA AS CODPROGRAMA, C.NOME,
C.OBJETIVO, C.PUBLICO AS PUBLICOALVO
FROM DESDIS A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA)");

const QString kCorrecaoPrograma
    = QStringLiteral("Entre no Módulo PPA/LDO, clique no Menu Tabelas Auxiliares > 05 - Programas.");

// ---- Projects and activities: identifier "01" for an entity of type 8, "02" otherwise.

const QString kProjAtivOrcamento
    = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PROJATIV AS CODPROJATIVIDADE,
CASE WHEN B.TIPO = 8 THEN '01' ELSE '02' END AS IDENTIFICADOR, C.NOME
FROM DESORC A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABPROJATIV C ON C.PROJATIV = A.PROJATIV
UNION
SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PROJATIV AS CODPROJATIVIDADE,
CASE WHEN B.TIPO = 8 THEN '01' ELSE '02' END AS IDENTIFICADOR, C.NOME
FROM PPA_ACOES A
INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABPROJATIV C ON C.PROJATIV = A.PROJATIV
WHERE (A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND D.DTINIALT <= '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI))))");

const QString kProjAtivExecucao
    = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PROJATIV AS CODPROJATIVIDADE,
CASE WHEN B.TIPO = 8 THEN '01' ELSE '02' END AS IDENTIFICADOR, C.NOME
FROM DESDIS A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABPROJATIV C ON C.PROJATIV = A.PROJATIV)");

// The budget run reports the codes of the budget and the plan, every other run those of
// the allocations.
std::function<Statement(const Run&)> consulta(const QString& orcamento, const QString& execucao)
{
    return [&orcamento, &execucao](const Run& run) {
        return Statement { run.Bim == QLatin1String("00") ? orcamento : execucao };
    };
}

void cabecalho(Run& run, const Row& row, Record& record)
{
    run.setRecordHeader(record, row["CODUNDGESTORA"], row["EMPRESA"]);
}

// The court's unit identifier has two digits ("03").
QString doisDigitos(qint64 numero)
{
    const QString digitos
        = QString::number(numero < 0 ? -numero : numero).rightJustified(2, QLatin1Char('0'));
    return numero < 0 ? QStringLiteral("-") + digitos : digitos;
}

} // namespace

const CourtFile Orgao {
    .layout = { QStringLiteral("Orgao"),
        withHeader({
            text("CodOrgao", 2, Format::S),
            text("Nome", 100, Format::S),
        }) },
    .statement = consulta(kOrgaoOrcamento, kOrgaoExecucao),
    .fill =
        [](Run& run, const Row& row, Record& record) {
            cabecalho(run, row, record);
            record.set("CodOrgao", row["ORGAO"]);
            record.set("Nome", row["NOME"]);
        },
};

const CourtFile Unidade {
    .layout = { QStringLiteral("UndOrcamentaria"),
        withHeader({
            text("CodOrgao", 2, Format::S),
            text("CodUndOrcamentaria", 4, Format::S),
            text("CNPJ", 14, Format::I),
            text("Nome", 100, Format::S),
            text("Identificador", 2, Format::I),
            text("Descricao", 200, Format::Plain),
        }) },
    .statement = consulta(kUnidadeOrcamento, kUnidadeExecucao),
    .fill =
        [](Run& run, const Row& row, Record& record) {
            cabecalho(run, row, record);
            record.set("CodOrgao", row["CODORGAO"]);
            record.set("CodUndOrcamentaria", row["CODUNDORCAMENTARIA"]);
            record.set("CNPJ", row["CNPJ"]);
            record.set("Nome", row["NOME"]);
            if (row.text("IDENTIFICADOR").isEmpty()) {
                run.LOG(QStringLiteral("E"),
                    QStringLiteral("Identificador da Unidade Executora ") + row.text("CODORGAO")
                        + row.text("CODUNDORCAMENTARIA") + QStringLiteral(" ")
                        + QStringLiteral("deverá ser informado!!!"),
                    QStringLiteral(
                        "Entre no Módulo RAR/IZ, clique no botão \"Tipo Unid.Orçam.\" e efetue o acerto."));
            } else {
                record.set("Identificador", doisDigitos(row.integer("IDENTIFICADOR")));
            }
            record.set("Descricao", QString());
        },
};

const CourtFile Funcao {
    .layout = { QStringLiteral("Funcao"),
        withHeader({
            text("CodFuncao", 2, Format::S),
            text("Nome", 100, Format::S),
        }) },
    .statement = consulta(kFuncaoOrcamento, kFuncaoExecucao),
    .fill =
        [](Run& run, const Row& row, Record& record) {
            cabecalho(run, row, record);
            record.set("CodFuncao", row["CODFUNCAO"]);
            record.set("Nome", row["NOME"]);
        },
};

const CourtFile SubFuncao {
    .layout = { QStringLiteral("SubFuncao"),
        withHeader({
            text("CodSubFuncao", 3, Format::S),
            text("Nome", 100, Format::S),
        }) },
    .statement = consulta(kSubFuncaoOrcamento, kSubFuncaoExecucao),
    .fill =
        [](Run& run, const Row& row, Record& record) {
            cabecalho(run, row, record);
            record.set("CodSubFuncao", row["CODSUBFUNCAO"]);
            record.set("Nome", row["NOME"]);
        },
};

const CourtFile Programa {
    .layout = { QStringLiteral("Programa"),
        withHeader({
            text("CodPrograma", 4, Format::S),
            text("Nome", 100, Format::S),
            text("Objetivo", 255, Format::S),
            text("PublicoAlvo", 255, Format::S),
        }) },
    .statement = consulta(kProgramaOrcamento, kProgramaExecucao),
    .fill =
        [](Run& run, const Row& row, Record& record) {
            cabecalho(run, row, record);
            const QString programa = row.text("CODPROGRAMA");
            record.set("CodPrograma", programa);
            record.set("Nome", row["NOME"]);
            // Empty as the court receives it: a text of line breaks only counts as empty.
            record.set("Objetivo", row["OBJETIVO"]);
            if (record.get("Objetivo").isEmpty())
                run.LOG(QStringLiteral("I"),
                    QStringLiteral("Objetivo do Programa ") + programa + QStringLiteral(" vazio!!!"),
                    kCorrecaoPrograma);
            record.set("PublicoAlvo", row["PUBLICOALVO"]);
            if (record.get("PublicoAlvo").isEmpty())
                run.LOG(QStringLiteral("I"),
                    QStringLiteral("Público Alvo do Programa ") + programa + QStringLiteral(" vazio!!!"),
                    kCorrecaoPrograma);
        },
};

const CourtFile ProjAtiv {
    .layout = { QStringLiteral("ProjetoAtividade"),
        withHeader({
            text("CodProjAtividade", 4, Format::S),
            text("Identificador", 2, Format::S),
            text("Nome", 100, Format::S),
        }) },
    .statement = consulta(kProjAtivOrcamento, kProjAtivExecucao),
    .fill =
        [](Run& run, const Row& row, Record& record) {
            cabecalho(run, row, record);
            record.set("CodProjAtividade", row["CODPROJATIVIDADE"]);
            record.set("Identificador", row["IDENTIFICADOR"]);
            record.set("Nome", row["NOME"]);
        },
};

} // namespace generator::files
