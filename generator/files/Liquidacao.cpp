#include "Liquidacao.h"

#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

// The reference and the year are integer fields in this layout.
const Layout kLayout { QStringLiteral("Liquidacao"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::Integer, 0 },
        { QStringLiteral("NumEmpenho"), FieldKind::String, 13 },
        { QStringLiteral("NumLiquidacao"), FieldKind::String, 13 },
        { QStringLiteral("DataLiquidacao"), FieldKind::String, 10 },
        { QStringLiteral("Valor"), FieldKind::String, 20 },
        { QStringLiteral("Sinal"), FieldKind::String, 1 },
        { QStringLiteral("CodOperacao"), FieldKind::String, 3 },
        { QStringLiteral("NumProcesso"), FieldKind::String, 15 },
        { QStringLiteral("CodCredor"), FieldKind::String, 14 },
        { QStringLiteral("Referencia"), FieldKind::String, 7 },
        { QStringLiteral("Historico"), FieldKind::String, 2000 },
    },
    {} };

// Liquidation entries of budget lines dated in the year up to the period's last day
// ('DD.MM.YYYY' appended). A reinforcement or an annulment is numbered with its parent
// commitment's year and month but keeps its own number; the amount travels unsigned
// beside its sign.
const QString kLiquidacao = QStringLiteral(
    R"(SELECT C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
CASE WHEN B.REFORCO = 'S' OR B.VADEM < 0 THEN EXTRACT(YEAR FROM COALESCE(F.DATAE, B.DATAE))
ELSE EXTRACT(YEAR FROM B.DATAE) END AS ANOEMPENHO,
CASE WHEN B.REFORCO = 'S' OR B.VADEM < 0 THEN EXTRACT(MONTH FROM COALESCE(F.DATAE, B.DATAE))
ELSE EXTRACT(MONTH FROM B.DATAE) END AS MESEMPENHO,
B.NEMPG AS NUMEROEMPENHO, A.NUMSUB AS NUMLIQUIDACAO, A.DATAE AS DATA,
CASE WHEN A.VADEM < 0 THEN A.VADEM * -1 ELSE A.VADEM END AS VALOR,
CASE WHEN A.VADEM < 0 THEN '-' ELSE '+' END AS SINAL,
CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS HISTORICO,
'000' AS CODOPERACAO, B.NEMPG AS NUMPROCESSO, E.INSMF AS CODCREDOR, E.CODTIP, B.DATAE AS REFERENCIA
FROM VIEWLIQ A
INNER JOIN DESPES B ON B.PKEMP = A.PKEMP
INNER JOIN DESDIS C ON C.FICHA = B.FICHA
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
INNER JOIN DESFOR E ON E.CODIF = B.CODIF
LEFT JOIN DESPES F ON F.PKEMP = B.PKEMPA
WHERE C.EXTRA = 'N' AND A.VADEM <> 0
AND A.DATAE <= ')");

const QString kLiquidacaoAno = QStringLiteral(R"('
AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI))");

// A legal person is identified by its CNPJ (14 digits), anyone else by a CPF (11).
int larguraCredor(const QString& codtip)
{
    return codtip == QLatin1String("01") ? 14 : 11;
}

QString liquidacaoQuery(const QString& dtfim)
{
    return kLiquidacao + dtfim + kLiquidacaoAno;
}

} // namespace

Layout liquidacaoLayout()
{
    return kLayout;
}

void Liquidacao(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("Liquidacao.xml");
    file.dataset = kLayout.dataset;
    file.query = liquidacaoQuery(g.dtfim);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        const QString numEmpenho = NumEmpenho(coluna(linha, "ANOEMPENHO"),
            linha.fieldByName(QStringLiteral("MESEMPENHO")).asInteger(),
            linha.fieldByName(QStringLiteral("NUMEROEMPENHO")).asLargeInt());
        TFrmGerador::setField(registro, QStringLiteral("NumEmpenho"), QStringLiteral("S"), numEmpenho, 13);
        TFrmGerador::setField(registro, QStringLiteral("NumLiquidacao"), QStringLiteral("S"),
            NumeroTreze(linha.fieldByName(QStringLiteral("NUMLIQUIDACAO")).asLargeInt()), 13);
        // Dates are never cut.
        TFrmGerador::setField(
            registro, QStringLiteral("DataLiquidacao"), QStringLiteral("D"), coluna(linha, "DATA"), 0);
        TFrmGerador::setField(
            registro, QStringLiteral("Valor"), QStringLiteral("V"), coluna(linha, "VALOR"), 2);
        TFrmGerador::setField(
            registro, QStringLiteral("Sinal"), QStringLiteral("S"), coluna(linha, "SINAL"), 1);
        TFrmGerador::setField(
            registro, QStringLiteral("CodOperacao"), QStringLiteral("S"), coluna(linha, "CODOPERACAO"), 3);
        TFrmGerador::setField(registro, QStringLiteral("NumProcesso"), QStringLiteral("S"),
            QStringLiteral("%1").arg(
                linha.fieldByName(QStringLiteral("NUMPROCESSO")).asLargeInt(), 15, 10, QLatin1Char('0')),
            15);
        TFrmGerador::setField(registro, QStringLiteral("CodCredor"), QStringLiteral("I"),
            coluna(linha, "CODCREDOR"), larguraCredor(coluna(linha, "CODTIP")));
        // The commitment's own month and year, whatever the parent.
        const platform::Field& referencia = linha.fieldByName(QStringLiteral("REFERENCIA"));
        TFrmGerador::setField(registro, QStringLiteral("Referencia"), QStringLiteral("S"),
            referencia.isNull() ? QString() : referencia.asDate().toString(QStringLiteral("MM/yyyy")), 7);
        TFrmGerador::setField(
            registro, QStringLiteral("Historico"), QStringLiteral("S"), coluna(linha, "HISTORICO"), 255);
    };
    g.runCourtFile(file);
}

} // namespace generator::files
