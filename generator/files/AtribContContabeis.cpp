// "AtribContContabeis.xml": the attributes of every account of the court's chart kept in
// the suite (type, level, bookkeeping, nature of information, financial surplus), under
// the chosen entity's header.
#include "AtribContContabeis.h"
#include "CommonFields.h"

#include "CourtFileTable.h"
#include "Funcoes.h"
#include "Run.h"
#include "TextRules.h"

namespace generator::files
{

namespace
{

// The whole chart (it is not per entity) under the chosen entity. Accounts of classes 0 to 4 are patrimonial
// ('P'), 6 and 7 budgetary ('O'), the others control ('C'); the class is compared as a character, so that a
// code that does not begin with a digit is a control account instead of a failed run. An account without
// bookkeeping flag is kept ('S'); without surplus indicator it is 'X'.
const QString kAtributos
    = QStringLiteral(R"(SELECT (SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?) AS EMPRESA,
(SELECT CGC FROM TABEMPRESA WHERE EMPRESA = ?) AS CODUNDGESTORA,
(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, P.BALCO, P.TITCO, P.TIPO,
CASE WHEN(P.ESCRITURACAO = '') OR (P.ESCRITURACAO IS NULL) THEN 'S' ELSE P.ESCRITURACAO END AS ESCRITURACAO,
CASE WHEN SUBSTRING(P.BALCO FROM 1 FOR 1) IN ('0', '1', '2', '3', '4') THEN 'P'
WHEN SUBSTRING(P.BALCO FROM 1 FOR 1) IN ('6', '7') THEN 'O'
ELSE 'C' END AS GRUPO,
CASE WHEN(P.IDENTIFICADOR_SUP_FINAN = '') OR (P.IDENTIFICADOR_SUP_FINAN IS NULL) THEN 'X'
ELSE P.IDENTIFICADOR_SUP_FINAN END AS IDENTIFICADOR_SUP_FINAN
FROM CONPLA_TCE P
order by P.BALCO)");

// At most eight characters of the code from the position (counted from 1).
QString desde(const QString& codigo, int posicao)
{
    return codigo.mid(posicao - 1, 8);
}

QChar na(const QString& codigo, int posicao)
{
    return posicao >= 1 && posicao <= codigo.size() ? codigo.at(posicao - 1) : QChar();
}

Statement statement(const Run& run)
{
    return Statement { kAtributos, { run.period().Entidade, run.period().Entidade } };
}

void fill(Run& run, const Row& row, Record& record)
{
    const QString conta = row.text("BALCO");
    setHeader(run, row, record);
    record.set("CodContaBalancete", shell::SoNumeros(conta));
    record.set("Descricao", row["TITCO"]);
    record.set("TipoConta", row["TIPO"]);
    record.set("NivelConta", NivelContaContabil(conta));
    record.set("Escrituracao", row["ESCRITURACAO"]);
    record.set("NaturezaInformacao", row["GRUPO"]);
    record.set("IndicadorSuperavitFinanceiro", row["IDENTIFICADOR_SUP_FINAN"]);
}

} // namespace

QString NivelContaContabil(const QString& codigo)
{
    // The base level: the deepest level whose trailing digits are all zero.
    int base;
    if (Trim(codigo.mid(7, 2)) != QLatin1String("00"))
        base = 7;
    else if (desde(codigo, 2) == QLatin1String("00000000"))
        base = 1;
    else if (Trim(desde(codigo, 3)) == QLatin1String("0000000"))
        base = 2;
    else if (Trim(desde(codigo, 4)) == QLatin1String("000000"))
        base = 3;
    else if (Trim(desde(codigo, 5)) == QLatin1String("00000"))
        base = 4;
    else if (Trim(desde(codigo, 6)) == QLatin1String("0000"))
        base = 5;
    else if (Trim(desde(codigo, 8)) == QLatin1String("00"))
        base = 6;
    else
        base = 7; // a code longer than the chart's nine digits counts as of the deepest level

    // A zero digit just above the base level lowers the level by one.
    const QChar zero = QLatin1Char('0');
    int nivel = base;
    if (base <= 6 && na(codigo, base == 1 ? 1 : base - 1) == zero)
        nivel = base - 1;
    if (base == 6 && na(codigo, 4) == zero)
        nivel = 5;
    if (base == 7 && na(codigo, 5) == zero)
        nivel = 6;
    return shell::StrZero(QString::number(nivel), 2);
}

const CourtFile AtribContContabeis {
    .layout = { QStringLiteral("AtribContContabeis"),
        withHeader({
            text("CodContaBalancete", 17, Format::S),
            text("Descricao", 255, Format::S),
            text("TipoConta", 1, Format::S),
            // The level goes out as the rule gives it, from the code as stored.
            text("NivelConta", 2, Format::Plain),
            text("Escrituracao", 1, Format::S),
            text("NaturezaInformacao", 1, Format::S),
            text("IndicadorSuperavitFinanceiro", 1, Format::S),
        }) },
    .statement = statement,
    .entities = EntityFilter::AllEntities,
    .fill = fill,
};

} // namespace generator::files
