#include "AlteracaoOrcamentaria.h"

#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kAlteracaoOrcamentaria { QStringLiteral("AlteracaoOrcamentaria"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodOrgao"), FieldKind::String, 2 },
        { QStringLiteral("CodUndOrcamentaria"), FieldKind::String, 4 },
        { QStringLiteral("CodFuncao"), FieldKind::String, 2 },
        { QStringLiteral("CodSubFuncao"), FieldKind::String, 3 },
        { QStringLiteral("CodPrograma"), FieldKind::String, 4 },
        { QStringLiteral("CodProjAtividade"), FieldKind::String, 4 },
        { QStringLiteral("CodContaDespesa"), FieldKind::String, 17 },
        { QStringLiteral("CodRecVinculado"), FieldKind::String, 9 },
        { QStringLiteral("DocumentoAlteracao"), FieldKind::String, 1 },
        { QStringLiteral("NumDocAlteracao"), FieldKind::String, 20 },
        { QStringLiteral("DataDocAlteracao"), FieldKind::String, 10 },
        { QStringLiteral("DataPubDocAlteracao"), FieldKind::String, 10 },
        { QStringLiteral("NumLeiAutorizacao"), FieldKind::String, 20 },
        { QStringLiteral("DataLeiAutorizacao"), FieldKind::String, 10 },
        { QStringLiteral("DataPubLeiAutorizacao"), FieldKind::String, 10 },
        { QStringLiteral("NumAlteracao"), FieldKind::String, 5 },
        { QStringLiteral("TipoAlteracao"), FieldKind::String, 2 },
        { QStringLiteral("ValorAlteracao"), FieldKind::String, 17 },
    },
    {} };

const Layout kAlteracaoDotacao { QStringLiteral("AlteracaoDotacao"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodOrgao"), FieldKind::String, 2 },
        { QStringLiteral("CodUndOrcamentaria"), FieldKind::String, 4 },
        { QStringLiteral("CodFuncao"), FieldKind::String, 2 },
        { QStringLiteral("CodSubFuncao"), FieldKind::String, 3 },
        { QStringLiteral("CodPrograma"), FieldKind::String, 4 },
        { QStringLiteral("CodProjAtividade"), FieldKind::String, 4 },
        { QStringLiteral("CodRubrica"), FieldKind::String, 17 },
        { QStringLiteral("CodRecVinculado"), FieldKind::String, 9 },
        { QStringLiteral("NumDocumento"), FieldKind::String, 5 },
        { QStringLiteral("DataDocumento"), FieldKind::String, 10 },
        { QStringLiteral("DataAlteracao"), FieldKind::String, 10 },
        { QStringLiteral("NumAlteracao"), FieldKind::String, 5 },
        { QStringLiteral("TipoAlteracao"), FieldKind::String, 2 },
        // Declared without a size: the default width of a text field.
        { QStringLiteral("ValorAlteracao"), FieldKind::String, 20 },
    },
    {} };

// Columns both files select: the budget line's codes and link, the entry and its change
// type. The type follows the line's credit type and dotation, then the entry's kind and
// sign; the first rule that matches wins and an entry no rule matches has none.
const QString kColunasComuns
    = QStringLiteral(R"(SELECT B.EMPRESA, C.CGC AS CODUNDGESTORA, B.VINGRUPO, B.VINCODIGO,
(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, B.PODER AS CODORGAO, B.ORGAO||B.UNIDADE AS CODUNDORCAMENTARIA,
B.FUNCAO AS CODFUNCAO, B.SUBFUNCAO AS CODSUBFUNCAO, B.PROGRAMA AS CODPROGRAMA, B.PROJATIV AS CODPROJATIVIDADE,
'3'||B.CATEGORIA||B.GRUPO||B.MODALIDADE||B.ELEMENTO||B.DESDOBRO||'00000000' AS CODRUBRICA,
COALESCE(D.VINCULO_TCE, '001000000') AS CODRECVINCULADO,
A.DECRETO AS NUMDOCUMENTO, A.DTLAN AS DATADOCUMENTO, A.NLANC AS NUMALTERACAO,
CASE
  WHEN B.CREDITO = 'EX' THEN '11'
  WHEN B.DOTAC > 0 AND A.IE IN (3, 5) THEN '01'
  WHEN B.DOTAC > 0 AND A.IE = 2 THEN '02'
  WHEN B.DOTAC > 0 AND A.VALOR > 0 AND A.IE = 1 THEN '03'
  WHEN B.DOTAC > 0 AND A.IE = 4 THEN '04'
  WHEN B.DOTAC = 0 AND A.IE IN (3, 5) THEN '05'
  WHEN B.DOTAC = 0 AND A.IE = 2 THEN '06'
  WHEN B.DOTAC = 0 AND A.VALOR > 0 AND A.IE = 1 THEN '07'
  WHEN B.DOTAC = 0 AND A.IE = 4 THEN '08'
  WHEN A.VALOR < 0 THEN '09'
  WHEN A.IE IN (8, 9) THEN '13'
END AS TIPOALTERACAO,
CASE WHEN A.VALOR < 0 THEN -A.VALOR ELSE A.VALOR END AS VALORALTERACAO)");

const QString kColunasAlteracao = QStringLiteral(R"(,
'2' AS TIPO, E.DATAPUB AS DATAPUBLICACAO, E.LEI AS NUMEROLEIAUTORIZA, E.DTLEI AS DATALEIAUTORIZA,
E.DATAPUB AS DATALEIPUBLICACAO)");

const QString kColunasDecreto = QStringLiteral(R"(,
A.DTLAN AS DATAALTERACAO)");

// Every entry of the year up to the end of the period (%1, 'DD.MM.YYYY'); an entry whose
// decree is not registered is not reported.
const QString kOrigem = QStringLiteral(R"(
FROM DESALD A
INNER JOIN DESDIS B ON B.FICHA = A.FICHA
INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA
LEFT JOIN VINCODIGO D ON D.VINGRUPO = B.VINGRUPO AND D.VINCODIGO = B.VINCODIGO
INNER JOIN CADDECRETO E ON E.DECRETO = A.DECRETO
WHERE A.DTLAN <= '%1' AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI)
ORDER BY A.NLANC)");

const QString kCorrecaoVinculo
    = QStringLiteral("Entre no Módulo RAR/IZ, clique no botão \"Classif.Vinculo\" e efetue o acerto.");

void campo(
    platform::ClientDataSet& registro, const char* nome, const char* tipo, const QString& valor, int tamanho)
{
    TFrmGerador::setField(registro, QLatin1String(nome), QLatin1String(tipo), valor, tamanho);
}

// The budget line's codes, its expense code cut to `tamanhoRubrica` and its link; a link
// code mapped to an empty court code is impeditive, the record is written all the same.
void linhaOrcamentaria(TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro,
    const char* campoRubrica, int tamanhoRubrica)
{
    g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
    campo(registro, "CodOrgao", "S", coluna(linha, "CODORGAO"), 2);
    campo(registro, "CodUndOrcamentaria", "S", coluna(linha, "CODUNDORCAMENTARIA"), 4);
    campo(registro, "CodFuncao", "S", coluna(linha, "CODFUNCAO"), 2);
    campo(registro, "CodSubFuncao", "S", coluna(linha, "CODSUBFUNCAO"), 3);
    campo(registro, "CodPrograma", "S", coluna(linha, "CODPROGRAMA"), 4);
    campo(registro, "CodProjAtividade", "S", coluna(linha, "CODPROJATIVIDADE"), 4);
    campo(registro, campoRubrica, "S", coluna(linha, "CODRUBRICA"), tamanhoRubrica);
    campo(registro, "CodRecVinculado", "S", coluna(linha, "CODRECVINCULADO"), 9);
    if (coluna(linha, "CODRECVINCULADO").isEmpty())
        g.LOG(QStringLiteral("E"),
            QStringLiteral("Vinculo ") + coluna(linha, "VINGRUPO") + QStringLiteral(".")
                + coluna(linha, "VINCODIGO") + QStringLiteral(" sem informação do vinculo do RAR/IZ!!!"),
            kCorrecaoVinculo);
}

void alteracao(TFrmGerador&, platform::ClientDataSet& linha, platform::ClientDataSet& registro)
{
    campo(registro, "NumAlteracao", "S", coluna(linha, "NUMALTERACAO"), 5);
    campo(registro, "TipoAlteracao", "S", coluna(linha, "TIPOALTERACAO"), 5);
    campo(registro, "ValorAlteracao", "V", coluna(linha, "VALORALTERACAO"), 2);
}

} // namespace

QVector<Layout> alteracaoOrcamentariaLayouts()
{
    return { kAlteracaoOrcamentaria, kAlteracaoDotacao };
}

void AlteracaoOrcamentaria(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("AlteracaoOrcamentaria.xml");
    file.dataset = kAlteracaoOrcamentaria.dataset;
    file.query = kColunasComuns + kColunasAlteracao + kOrigem.arg(g.dtfim);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        linhaOrcamentaria(g, linha, registro, "CodContaDespesa", 16);
        campo(registro, "DocumentoAlteracao", "S", coluna(linha, "TIPO"), 1);
        campo(registro, "NumDocAlteracao", "S", coluna(linha, "NUMDOCUMENTO"), 20);
        campo(registro, "DataDocAlteracao", "D", coluna(linha, "DATADOCUMENTO"), 10);
        campo(registro, "DataPubDocAlteracao", "D", coluna(linha, "DATAPUBLICACAO"), 10);
        campo(registro, "NumLeiAutorizacao", "S", coluna(linha, "NUMEROLEIAUTORIZA"), 5);
        // The law's dates go out as short-date text, not through the date kind.
        campo(registro, "DataLeiAutorizacao", "S", coluna(linha, "DATALEIAUTORIZA"), 10);
        campo(registro, "DataPubLeiAutorizacao", "S", coluna(linha, "DATALEIPUBLICACAO"), 10);
        alteracao(g, linha, registro);
    };
    g.runCourtFile(file);
}

void DecretoAltOrcamentaria(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("DecretoAltOrcamentaria.xml");
    file.dataset = kAlteracaoDotacao.dataset;
    file.query = kColunasComuns + kColunasDecreto + kOrigem.arg(g.dtfim);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        linhaOrcamentaria(g, linha, registro, "CodRubrica", 17);
        campo(registro, "NumDocumento", "S", coluna(linha, "NUMDOCUMENTO"), 5);
        campo(registro, "DataDocumento", "D", coluna(linha, "DATADOCUMENTO"), 10);
        campo(registro, "DataAlteracao", "D", coluna(linha, "DATAALTERACAO"), 10);
        alteracao(g, linha, registro);
    };
    g.runCourtFile(file);
}

} // namespace generator::files
