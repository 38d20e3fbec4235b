#include "RegistryFiles.h"

#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

// ---- Organs: the suite's powers, plus the entity-wide organ "99" of the client.

const Layout kLayoutOrgao { QStringLiteral("Orgao"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::Integer, 0 },
        { QStringLiteral("CodOrgao"), FieldKind::String, 2 },
        { QStringLiteral("Nome"), FieldKind::String, 100 },
    },
    {} };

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

const Layout kLayoutUnidade { QStringLiteral("UndOrcamentaria"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodOrgao"), FieldKind::String, 2 },
        { QStringLiteral("CodUndOrcamentaria"), FieldKind::String, 4 },
        { QStringLiteral("CNPJ"), FieldKind::String, 14 },
        { QStringLiteral("Nome"), FieldKind::String, 100 },
        { QStringLiteral("Identificador"), FieldKind::String, 2 },
        { QStringLiteral("Descricao"), FieldKind::String, 200 },
    },
    {} };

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

const Layout kLayoutFuncao { QStringLiteral("Funcao"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodFuncao"), FieldKind::String, 2 },
        { QStringLiteral("Nome"), FieldKind::String, 100 },
    },
    {} };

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

const Layout kLayoutSubFuncao { QStringLiteral("SubFuncao"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodSubFuncao"), FieldKind::String, 3 },
        { QStringLiteral("Nome"), FieldKind::String, 100 },
    },
    {} };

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

const Layout kLayoutPrograma { QStringLiteral("Programa"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodPrograma"), FieldKind::String, 4 },
        { QStringLiteral("Nome"), FieldKind::String, 100 },
        { QStringLiteral("Objetivo"), FieldKind::String, 255 },
        { QStringLiteral("PublicoAlvo"), FieldKind::String, 255 },
    },
    {} };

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

const Layout kLayoutProjAtiv { QStringLiteral("ProjetoAtividade"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodProjAtividade"), FieldKind::String, 4 },
        { QStringLiteral("Identificador"), FieldKind::String, 2 },
        { QStringLiteral("Nome"), FieldKind::String, 100 },
    },
    {} };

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

// ---- Row mapping

void cabecalho(TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro)
{
    g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
}

// The budget run reports the codes of the budget and the plan, every other run those of
// the allocations.
const QString& consulta(const TFrmGerador& g, const QString& orcamento, const QString& execucao)
{
    return g.Bim == QLatin1String("00") ? orcamento : execucao;
}

// The court's unit identifier has two digits ("03").
QString doisDigitos(qint64 numero)
{
    const QString digitos
        = QString::number(numero < 0 ? -numero : numero).rightJustified(2, QLatin1Char('0'));
    return numero < 0 ? QStringLiteral("-") + digitos : digitos;
}

} // namespace

QVector<Layout> registryLayouts()
{
    return { kLayoutOrgao, kLayoutUnidade, kLayoutFuncao, kLayoutSubFuncao, kLayoutPrograma,
        kLayoutProjAtiv };
}

void Orgao(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("Orgao.XML");
    file.writtenName = QStringLiteral("Orgao.xml");
    file.dataset = kLayoutOrgao.dataset;
    file.query = consulta(g, kOrgaoOrcamento, kOrgaoExecucao);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        cabecalho(g, linha, registro);
        TFrmGerador::setField(
            registro, QStringLiteral("CodOrgao"), QStringLiteral("S"), coluna(linha, "ORGAO"), 2);
        TFrmGerador::setField(
            registro, QStringLiteral("Nome"), QStringLiteral("S"), coluna(linha, "NOME"), 100);
    };
    g.runCourtFile(file);
}

void Unidade(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("UndOrcamentaria.xml");
    file.dataset = kLayoutUnidade.dataset;
    file.query = consulta(g, kUnidadeOrcamento, kUnidadeExecucao);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        cabecalho(g, linha, registro);
        TFrmGerador::setField(
            registro, QStringLiteral("CodOrgao"), QStringLiteral("S"), coluna(linha, "CODORGAO"), 2);
        TFrmGerador::setField(registro, QStringLiteral("CodUndOrcamentaria"), QStringLiteral("S"),
            coluna(linha, "CODUNDORCAMENTARIA"), 4);
        TFrmGerador::setField(
            registro, QStringLiteral("CNPJ"), QStringLiteral("I"), coluna(linha, "CNPJ"), 14);
        TFrmGerador::setField(
            registro, QStringLiteral("Nome"), QStringLiteral("S"), coluna(linha, "NOME"), 100);
        if (!coluna(linha, "IDENTIFICADOR").isEmpty()) {
            const qint64 identificador = linha.fieldByName(QStringLiteral("IDENTIFICADOR")).asLargeInt();
            TFrmGerador::setField(registro, QStringLiteral("Identificador"), QStringLiteral("I"),
                doisDigitos(identificador), 2);
        }
        if (coluna(linha, "IDENTIFICADOR").isEmpty()) {
            g.LOG(QStringLiteral("E"),
                QStringLiteral("Identificador da Unidade Executora ") + coluna(linha, "CODORGAO")
                    + coluna(linha, "CODUNDORCAMENTARIA") + QStringLiteral(" ")
                    + QStringLiteral("deverá ser informado!!!"),
                QStringLiteral(
                    "Entre no Módulo RAR/IZ, clique no botão \"Tipo Unid.Orçam.\" e efetue o acerto."));
        }
        registro.fieldByName(QStringLiteral("Descricao")).setAsString(QString());
    };
    g.runCourtFile(file);
}

void Funcao(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("Funcao.xml");
    file.dataset = kLayoutFuncao.dataset;
    file.query = consulta(g, kFuncaoOrcamento, kFuncaoExecucao);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        cabecalho(g, linha, registro);
        TFrmGerador::setField(
            registro, QStringLiteral("CodFuncao"), QStringLiteral("S"), coluna(linha, "CODFUNCAO"), 2);
        TFrmGerador::setField(
            registro, QStringLiteral("Nome"), QStringLiteral("S"), coluna(linha, "NOME"), 100);
    };
    g.runCourtFile(file);
}

void SubFuncao(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("SubFuncao.xml");
    file.dataset = kLayoutSubFuncao.dataset;
    file.query = consulta(g, kSubFuncaoOrcamento, kSubFuncaoExecucao);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        cabecalho(g, linha, registro);
        TFrmGerador::setField(
            registro, QStringLiteral("CodSubFuncao"), QStringLiteral("S"), coluna(linha, "CODSUBFUNCAO"), 3);
        TFrmGerador::setField(
            registro, QStringLiteral("Nome"), QStringLiteral("S"), coluna(linha, "NOME"), 100);
    };
    g.runCourtFile(file);
}

void Programa(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("Programa.xml");
    file.dataset = kLayoutPrograma.dataset;
    file.query = consulta(g, kProgramaOrcamento, kProgramaExecucao);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        cabecalho(g, linha, registro);
        const QString programa = coluna(linha, "CODPROGRAMA");
        TFrmGerador::setField(registro, QStringLiteral("CodPrograma"), QStringLiteral("S"), programa, 4);
        TFrmGerador::setField(
            registro, QStringLiteral("Nome"), QStringLiteral("S"), coluna(linha, "NOME"), 100);
        // Empty as the court receives it: a text of line breaks only counts as empty.
        TFrmGerador::setField(
            registro, QStringLiteral("Objetivo"), QStringLiteral("S"), coluna(linha, "OBJETIVO"), 255);
        if (registro.fieldByName(QStringLiteral("Objetivo")).asString().isEmpty())
            g.LOG(QStringLiteral("I"),
                QStringLiteral("Objetivo do Programa ") + programa + QStringLiteral(" vazio!!!"),
                kCorrecaoPrograma);
        TFrmGerador::setField(
            registro, QStringLiteral("PublicoAlvo"), QStringLiteral("S"), coluna(linha, "PUBLICOALVO"), 255);
        if (registro.fieldByName(QStringLiteral("PublicoAlvo")).asString().isEmpty())
            g.LOG(QStringLiteral("I"),
                QStringLiteral("Público Alvo do Programa ") + programa + QStringLiteral(" vazio!!!"),
                kCorrecaoPrograma);
    };
    g.runCourtFile(file);
}

void ProjAtiv(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("ProjAtividade.xml");
    file.dataset = kLayoutProjAtiv.dataset;
    file.query = consulta(g, kProjAtivOrcamento, kProjAtivExecucao);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        cabecalho(g, linha, registro);
        TFrmGerador::setField(registro, QStringLiteral("CodProjAtividade"), QStringLiteral("S"),
            coluna(linha, "CODPROJATIVIDADE"), 4);
        TFrmGerador::setField(registro, QStringLiteral("Identificador"), QStringLiteral("S"),
            coluna(linha, "IDENTIFICADOR"), 2);
        TFrmGerador::setField(
            registro, QStringLiteral("Nome"), QStringLiteral("S"), coluna(linha, "NOME"), 100);
    };
    g.runCourtFile(file);
}

} // namespace generator::files
