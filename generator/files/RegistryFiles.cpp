// The organisational registry files: organs, budget units, functions, subfunctions,
// programmes and projects/activities. The budget run reports the codes of the budget and
// the plan, every other run those of the allocations.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Run.h"

namespace generator::files
{

namespace
{

// The codes that the rows of one source name (%1: DESORC for the budget, DESDIS for the
// allocations), with the columns %2 of the code table joined as %3.
const QString kDasDotacoes = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, %2
FROM %1 A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN %3)");

// The codes that the actions of the plan name: new actions, and inclusions whose law takes
// effect by the first day of the exercise year.
const QString kDoPlano = QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, %1
FROM PPA_ACOES A
INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN %2
WHERE (A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND D.DTINIALT <= '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI))))");

const QString kUnion = QStringLiteral("\nUNION\n");

// The budget run's codes: those of the budget and of the plan.
QString doOrcamento(const QString& columns, const QString& table)
{
    return kDasDotacoes.arg(QStringLiteral("DESORC"), columns, table) + kUnion + kDoPlano.arg(columns, table);
}

// Every other run's codes: those of the allocations (`condition`, a condition on them, if any).
QString daExecucao(const QString& columns, const QString& table, const QString& condition = {})
{
    return kDasDotacoes.arg(QStringLiteral("DESDIS"), columns, table) + condition;
}

// ---- Organs: the suite's powers, plus the entity-wide organ "99" of the client.

const QString kOrgaoColunas = QStringLiteral("A.PODER AS ORGAO, C.NOME");
const QString kOrgaoTabela = QStringLiteral("TABPODER C ON C.PODER = A.PODER");
const QString kOrgaoDoCliente = QStringLiteral(R"(SELECT B.EMPRESA, B.CGC, '99', B.CLNT1
FROM CADCLI B)");

const QString kOrgaoOrcamento = doOrcamento(kOrgaoColunas, kOrgaoTabela) + kUnion + kOrgaoDoCliente;
const QString kOrgaoExecucao
    = daExecucao(kOrgaoColunas, kOrgaoTabela, QStringLiteral("\nWHERE A.EXTRA = 'N'")) + kUnion
    + kOrgaoDoCliente;

// ---- Budget units: organ = the suite's power, unit = its organ and unit side by side,
// plus the entity-wide unit "99"/"9999" of the own entity. The entity-wide unit takes the
// court identifier of a unit that the own entity's allocations use, one that has an
// identifier when there is one.

const QString kUnidadeColunas = QStringLiteral(R"(A.PODER AS CODORGAO,
A.ORGAO||A.UNIDADE AS CODUNDORCAMENTARIA, C.NOME, B.CGC AS CNPJ, C.CODAUDESP AS IDENTIFICADOR)");
const QString kUnidadeTabela
    = QStringLiteral("TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = A.ORGAO AND C.UNIDADE = A.UNIDADE");
const QString kUnidadeDaEntidade = QStringLiteral(
    R"(SELECT B.EMPRESA, B.CGC AS CODUNDGESTORA, '99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, B.NOME, B.CGC AS CNPJ,
(SELECT FIRST 1 UC.CODAUDESP
 FROM DESDIS DC
 INNER JOIN TABUNIDADE UC ON UC.PODER = DC.PODER AND UC.ORGAO = DC.ORGAO AND UC.UNIDADE = DC.UNIDADE
 WHERE DC.EMPRESA = B.EMPRESA AND UC.CODAUDESP IS NOT NULL
 ORDER BY DC.FICHA) AS IDENTIFICADOR
FROM TABEMPRESA B
WHERE B.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI))");

const QString kUnidadeOrcamento = doOrcamento(kUnidadeColunas, kUnidadeTabela) + kUnion + kUnidadeDaEntidade;
const QString kUnidadeExecucao
    = daExecucao(kUnidadeColunas, kUnidadeTabela, QStringLiteral("\nWHERE A.EXTRA = 'N'")) + kUnion
    + kUnidadeDaEntidade;

// ---- Functions and subfunctions (extra-budget allocations count outside the budget run).

const QString kFuncaoColunas = QStringLiteral("A.FUNCAO AS CODFUNCAO, C.NOME");
const QString kFuncaoTabela = QStringLiteral("TABFUNCAO C ON C.FUNCAO = A.FUNCAO");
const QString kFuncaoOrcamento = doOrcamento(kFuncaoColunas, kFuncaoTabela);
const QString kFuncaoExecucao = daExecucao(kFuncaoColunas, kFuncaoTabela);

const QString kSubFuncaoColunas = QStringLiteral("A.SUBFUNCAO AS CODSUBFUNCAO, C.NOME");
const QString kSubFuncaoTabela = QStringLiteral("TABSUBFUNCAO C ON C.SUBFUNCAO = A.SUBFUNCAO");
const QString kSubFuncaoOrcamento = doOrcamento(kSubFuncaoColunas, kSubFuncaoTabela);
const QString kSubFuncaoExecucao = daExecucao(kSubFuncaoColunas, kSubFuncaoTabela);

// ---- Programmes: plan actions reach theirs through the plan programme.

const QString kProgramaColunas = QStringLiteral(R"(A.PROGRAMA AS CODPROGRAMA, C.NOME,
C.OBJETIVO, C.PUBLICO AS PUBLICOALVO)");
const QString kProgramaTabela = QStringLiteral("TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA");
const QString kProgramaOrcamento
    = kDasDotacoes.arg(QStringLiteral("DESORC"), kProgramaColunas, kProgramaTabela) + kUnion
    + QStringLiteral(R"(SELECT DISTINCT A.EMPRESA, B.CGC AS CODUNDGESTORA, D.PROGRAMA AS CODPROGRAMA, C.NOME,
C.OBJETIVO, C.PUBLICO AS PUBLICOALVO
FROM PPA_ACOES A
INNER JOIN PPA_PROGRAMA D ON D.CODPROG = A.CODPROG
INNER JOIN PPA_CADASTRO E ON E.CODLEI = A.CODLEI
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN TABPROGRAMA C ON C.PROGRAMA = D.PROGRAMA
WHERE (A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND E.DTINIALT <= '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI))))");
const QString kProgramaExecucao = daExecucao(kProgramaColunas, kProgramaTabela);

const QString kCorrecaoPrograma
    = QStringLiteral("Entre no Módulo PPA/LDO, clique no Menu Tabelas Auxiliares > 05 - Programas.");

// ---- Projects and activities: identifier "01" for an entity of type 8, "02" otherwise.

const QString kProjAtivColunas = QStringLiteral(R"(A.PROJATIV AS CODPROJATIVIDADE,
CASE WHEN B.TIPO = 8 THEN '01' ELSE '02' END AS IDENTIFICADOR, C.NOME)");
const QString kProjAtivTabela = QStringLiteral("TABPROJATIV C ON C.PROJATIV = A.PROJATIV");
const QString kProjAtivOrcamento = doOrcamento(kProjAtivColunas, kProjAtivTabela);
const QString kProjAtivExecucao = daExecucao(kProjAtivColunas, kProjAtivTabela);

// The budget run reports the codes of the budget and the plan, every other run those of
// the allocations.
std::function<Statement(const Run&)> statement(const QString& orcamento, const QString& execucao)
{
    return [&orcamento, &execucao](
               const Run& run) { return Statement { run.period().orcamento() ? orcamento : execucao }; };
}

// A registry of codes and their names: the code `field`, a text of `size` characters, from
// the column `column`, then its name.
CourtFile codigosENomes(const char* dataset, const char* field, int size, const char* column,
    const QString& orcamento, const QString& execucao)
{
    return {
        .layout = { QString::fromLatin1(dataset),
            withHeader({ text(field, size, Format::S), text("Nome", 100, Format::S) }) },
        .statement = statement(orcamento, execucao),
        .fill =
            [field, column](Run& run, const Row& row, Record& record) {
                setHeader(run, row, record);
                record.set(field, row[column]);
                record.set("Nome", row["NOME"]);
            },
    };
}

// The court's unit identifier has two digits ("03").
QString doisDigitos(qint64 numero)
{
    const QString digitos
        = QString::number(numero < 0 ? -numero : numero).rightJustified(2, QLatin1Char('0'));
    return numero < 0 ? QStringLiteral("-") + digitos : digitos;
}

void fillUnidade(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    setUnidadeOrcamentaria(record, row);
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
}

void fillPrograma(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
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
}

void fillProjAtiv(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    record.set("CodProjAtividade", row["CODPROJATIVIDADE"]);
    record.set("Identificador", row["IDENTIFICADOR"]);
    record.set("Nome", row["NOME"]);
}

} // namespace

const CourtFile Orgao = codigosENomes("Orgao", "CodOrgao", 2, "ORGAO", kOrgaoOrcamento, kOrgaoExecucao);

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
    .statement = statement(kUnidadeOrcamento, kUnidadeExecucao),
    .fill = fillUnidade,
};

const CourtFile Funcao
    = codigosENomes("Funcao", "CodFuncao", 2, "CODFUNCAO", kFuncaoOrcamento, kFuncaoExecucao);

const CourtFile SubFuncao
    = codigosENomes("SubFuncao", "CodSubFuncao", 3, "CODSUBFUNCAO", kSubFuncaoOrcamento, kSubFuncaoExecucao);

const CourtFile Programa {
    .layout = { QStringLiteral("Programa"),
        withHeader({
            text("CodPrograma", 4, Format::S),
            text("Nome", 100, Format::S),
            text("Objetivo", 255, Format::S),
            text("PublicoAlvo", 255, Format::S),
        }) },
    .statement = statement(kProgramaOrcamento, kProgramaExecucao),
    .fill = fillPrograma,
};

const CourtFile ProjAtiv {
    .layout = { QStringLiteral("ProjetoAtividade"),
        withHeader({
            text("CodProjAtividade", 4, Format::S),
            text("Identificador", 2, Format::S),
            text("Nome", 100, Format::S),
        }) },
    .statement = statement(kProjAtivOrcamento, kProjAtivExecucao),
    .fill = fillProjAtiv,
};

} // namespace generator::files
