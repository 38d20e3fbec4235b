// The budget-alteration files: "AlteracaoOrcamentaria.xml", the year's alteration entries
// up to the period's end with the act that made them, and "DecretoAltOrcamentaria.xml",
// the same entries by decree.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Run.h"
#include "Statements.h"

namespace generator::files
{

namespace
{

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

// Every entry of the year up to the end of the period; an entry whose
// decree is not registered is not reported.
const QString kOrigem = QStringLiteral(R"(
FROM DESALD A
INNER JOIN DESDIS B ON B.FICHA = A.FICHA
INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA
LEFT JOIN VINCODIGO D ON D.VINGRUPO = B.VINGRUPO AND D.VINCODIGO = B.VINCODIGO
INNER JOIN CADDECRETO E ON E.DECRETO = A.DECRETO
WHERE A.DTLAN <= ? AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI)
ORDER BY A.NLANC)");

const QString kCorrecaoVinculo
    = QStringLiteral("Entre no Módulo RAR/IZ, clique no botão \"Classif.Vinculo\" e efetue o acerto.");

// The fields of the budget line: its programa de trabalho, the expense code `rubrica` and
// the link.
QVector<LayoutField> linhaOrcamentaria(LayoutField rubrica)
{
    QVector<LayoutField> fields = orcamento::programaDeTrabalho();
    fields << rubrica << text("CodRecVinculado", 9, Format::S);
    return fields;
}

// The budget line's codes, its expense code and its link; a link
// code mapped to an empty court code is impeditive, the record is written all the same.
void linhaOrcamentaria(Run& run, const Row& row, Record& record, const char* rubricField)
{
    setHeader(run, row, record);
    setDotacao(record, row, rubricField);
    if (row.text("CODRECVINCULADO").isEmpty())
        run.LOG(QStringLiteral("E"),
            QStringLiteral("Vinculo ") + row.text("VINGRUPO") + QStringLiteral(".") + row.text("VINCODIGO")
                + QStringLiteral(" sem informação do vinculo do RAR/IZ!!!"),
            kCorrecaoVinculo);
}

// The fields of the entry: its number, its change type and its amount, of `larguraDoValor`
// characters.
QVector<LayoutField> alteracao(int larguraDoValor)
{
    return { text("NumAlteracao", 5, Format::S), text("TipoAlteracao", 2, Format::S, 5),
        text("ValorAlteracao", larguraDoValor, Format::V) };
}

void alteracao(const Row& row, Record& record)
{
    record.set("NumAlteracao", row["NUMALTERACAO"]);
    record.set("TipoAlteracao", row["TIPOALTERACAO"]);
    record.set("ValorAlteracao", row["VALORALTERACAO"]);
}

void fillAlteracaoOrcamentaria(Run& run, const Row& row, Record& record)
{
    linhaOrcamentaria(run, row, record, "CodContaDespesa");
    record.set("DocumentoAlteracao", row["TIPO"]);
    record.set("NumDocAlteracao", row["NUMDOCUMENTO"]);
    record.set("DataDocAlteracao", row["DATADOCUMENTO"]);
    record.set("DataPubDocAlteracao", row["DATAPUBLICACAO"]);
    record.set("NumLeiAutorizacao", row["NUMEROLEIAUTORIZA"]);
    // The law's dates go out as short-date text, not through the date kind.
    record.set("DataLeiAutorizacao", row["DATALEIAUTORIZA"]);
    record.set("DataPubLeiAutorizacao", row["DATALEIPUBLICACAO"]);
    alteracao(row, record);
}

void fillDecretoAltOrcamentaria(Run& run, const Row& row, Record& record)
{
    linhaOrcamentaria(run, row, record, "CodRubrica");
    record.set("NumDocumento", row["NUMDOCUMENTO"]);
    record.set("DataDocumento", row["DATADOCUMENTO"]);
    record.set("DataAlteracao", row["DATAALTERACAO"]);
    alteracao(row, record);
}

} // namespace

const CourtFile AlteracaoOrcamentaria {
    .layout = { QStringLiteral("AlteracaoOrcamentaria"),
        withHeader({
            linhaOrcamentaria(orcamento::codContaDespesa()),
            text("DocumentoAlteracao", 1, Format::S),
            text("NumDocAlteracao", 20, Format::S),
            text("DataDocAlteracao", 10, Format::D),
            text("DataPubDocAlteracao", 10, Format::D),
            text("NumLeiAutorizacao", 20, Format::S, 5),
            text("DataLeiAutorizacao", 10, Format::S),
            text("DataPubLeiAutorizacao", 10, Format::S),
            alteracao(17),
        }) },
    .statement = readUpToPeriodEnd(kColunasComuns + kColunasAlteracao + kOrigem),
    .fill = fillAlteracaoOrcamentaria,
};

const CourtFile DecretoAltOrcamentaria {
    .layout = { QStringLiteral("AlteracaoDotacao"),
        withHeader({
            linhaOrcamentaria(text("CodRubrica", 17, Format::S)),
            text("NumDocumento", 5, Format::S),
            text("DataDocumento", 10, Format::D),
            text("DataAlteracao", 10, Format::D),
            alteracao(20),
        }) },
    .statement = readUpToPeriodEnd(kColunasComuns + kColunasDecreto + kOrigem),
    .fill = fillDecretoAltOrcamentaria,
};

} // namespace generator::files
