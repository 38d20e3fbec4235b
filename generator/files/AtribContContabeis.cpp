#include "AtribContContabeis.h"

#include "Funcoes.h"
#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("AtribContContabeis"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodContaBalancete"), FieldKind::String, 17 },
        { QStringLiteral("Descricao"), FieldKind::String, 255 },
        { QStringLiteral("TipoConta"), FieldKind::String, 1 },
        { QStringLiteral("NivelConta"), FieldKind::String, 2 },
        { QStringLiteral("Escrituracao"), FieldKind::String, 1 },
        { QStringLiteral("NaturezaInformacao"), FieldKind::String, 1 },
        { QStringLiteral("IndicadorSuperavitFinanceiro"), FieldKind::String, 1 },
    },
    {} };

// The whole chart (it is not per entity) under the chosen entity, whose code goes in at
// %1. Accounts of classes 0 to 4 are patrimonial ('P'), 6 and 7 budgetary ('O'),
// the others control ('C'); the class is compared as a character, so that a code that
// does not begin with a digit is a control account instead of a failed run. An account
// without bookkeeping flag is kept ('S'); without surplus indicator it is 'X'.
const QString kAtributos
    = QStringLiteral(R"(SELECT (SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = '%1') AS EMPRESA,
(SELECT CGC FROM TABEMPRESA WHERE EMPRESA = '%1') AS CODUNDGESTORA,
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

} // namespace

Layout atribContContabeisLayout()
{
    return kLayout;
}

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

void AtribContContabeis(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("AtribContContabeis.xml");
    file.dataset = kLayout.dataset;
    file.query = kAtributos.arg(g.Entidade);
    file.entityFilter = false;
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        const QString conta = coluna(linha, "BALCO");
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        TFrmGerador::setField(
            registro, QStringLiteral("CodContaBalancete"), QStringLiteral("S"), shell::SoNumeros(conta), 17);
        TFrmGerador::setField(
            registro, QStringLiteral("Descricao"), QStringLiteral("S"), coluna(linha, "TITCO"), 255);
        TFrmGerador::setField(
            registro, QStringLiteral("TipoConta"), QStringLiteral("S"), coluna(linha, "TIPO"), 1);
        // The level goes out as the rule gives it, from the code as stored.
        registro.fieldByName(QStringLiteral("NivelConta")).setAsString(NivelContaContabil(conta));
        TFrmGerador::setField(
            registro, QStringLiteral("Escrituracao"), QStringLiteral("S"), coluna(linha, "ESCRITURACAO"), 1);
        TFrmGerador::setField(
            registro, QStringLiteral("NaturezaInformacao"), QStringLiteral("S"), coluna(linha, "GRUPO"), 1);
        TFrmGerador::setField(registro, QStringLiteral("IndicadorSuperavitFinanceiro"), QStringLiteral("S"),
            coluna(linha, "IDENTIFICADOR_SUP_FINAN"), 1);
    };
    g.runCourtFile(file);
}

} // namespace generator::files
