#include "PreChecks.h"

#include "DataModule.h"
#include "Dialogs.h"
#include "Funcoes.h"
#include "ModuleLocale.h"

#include <QSqlQuery>

namespace generator
{

namespace
{

const QString kPagamentosSemRateio = QStringLiteral(
    "SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG WHERE ID IS NULL "
    "AND "
    "ORDPAG.COMP='S' AND EXTRACT(MONTH FROM ORDPAG.DTPAG) <= '%1' AND EXTRACT(YEAR FROM ORDPAG.DTPAG)='%2'");

const QString kReceitaModulo = QStringLiteral(
    "SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER JOIN RECDIS ON "
    "RECDIS.FICHA=RECEIT.FICHA "
    "WHERE RECEIT.DTLAN>='%1' AND RECEIT.DTLAN<='%2' AND EXTRA='N' AND RECDIS.EMPRESA = '%3'");

const QString kReceitaDiario = QStringLiteral(
    "SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM CONDIA_TCE WHERE DATAE>='%1' AND "
    "DATAE<='%2' AND ((BALCO LIKE '6212%') OR (BALCO LIKE '6213%'))AND IE NOT IN ('32','33','34') AND UG = "
    "'%3'");

const QString kDespesaModulo = QStringLiteral(
    "SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE "
    "DESPES.DATAE>='%1' AND DESPES.DATAE<='%2' AND EXTRA='N'  AND TPEM IN ('OR','GL','ES','AD')  AND VADEM>0 "
    "AND DESDIS.EMPRESA = '%3'");

const QString kDespesaDiario = QStringLiteral(
    "SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE>='%1' AND DATAE<='%2' AND BALCO LIKE "
    "'52292%' AND IE NOT IN ('32','33','34') AND UG = '%3'");

// A code is valid for the court when it is valid in the chart and either imported from
// the court's chart or derived from an imported synthetic code, and not yet sent.
const QString kReceitasValidas = QStringLiteral(
    "SELECT DISTINCT (CASE WHEN  Z.CODRE IS NOT NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END) CODRE,\r\n"
    "  (SELECT V.NIVEL FROM RECTAB V WHERE V.VALIDO = 'S' AND V.CODRE = "
    "(CASE WHEN  Z.CODRE IS NOT NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END)) NIVEL,\r\n"
    "  (SELECT V.TIPO FROM RECTAB V WHERE V.VALIDO = 'S' AND V.CODRE = "
    "(CASE WHEN  Z.CODRE IS NOT NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END)) TIPO\r\n"
    "FROM RECTAB A\r\n"
    "LEFT JOIN RECTAB Z ON Z.CODRE = A.CODRE_ORIGEM AND Z.TIPO = 'S'\r\n"
    "WHERE A.VALIDO = 'S'\r\n"
    "AND ((A.IMPORTADO = 'S') OR EXISTS (SELECT 1 FROM RECTAB B WHERE B.CODRE = A.CODRE AND B.VALIDO = 'S' "
    "AND B.IMPORTADO = 'N' AND EXISTS (SELECT 1 FROM RECTAB C WHERE C.CODRE = B.CODRE_ORIGEM "
    "AND C.IMPORTADO = 'S' AND C.TIPO = 'S')))\r\n"
    "AND (COALESCE(A.ENVIADO_TCE,'N') <> 'S')");

QString pagamentosSemRateio(const QString& mes2, const QString& ano)
{
    return kPagamentosSemRateio.arg(mes2, ano);
}

QStringList receitaDiario(const QString& dataIni, const QString& dataFim, const QString& entidade)
{
    return { kReceitaModulo.arg(dataIni, dataFim, entidade), kReceitaDiario.arg(dataIni, dataFim, entidade) };
}

QStringList despesaDiario(const QString& dataIni, const QString& dataFim, const QString& entidade)
{
    return { kDespesaModulo.arg(dataIni, dataFim, entidade), kDespesaDiario.arg(dataIni, dataFim, entidade) };
}

platform::Currency total(const QString& sql)
{
    QSqlQuery q = shell::DM->QrAtualiza().query(sql);
    return q.next() ? fixedPoint(q.value(0)) : platform::Currency();
}

// Compares the module's total with the ledger's; shows both when they differ.
bool confere(
    const QStringList& moduloEDiario, const QString& head, const QString& banner, const QString& rule)
{
    const long double a = roundedCents(total(moduloEDiario.at(0)));
    const long double b = roundedCents(total(moduloEDiario.at(1)));
    if (a == b)
        return true;
    platform::messageBox(head + banner + QStringLiteral("\rMÓDULO CONTAS           = ") + formatAmount(a)
            + QStringLiteral("\r") + QStringLiteral("MÓDULO DIÁRIO-SICAP = ") + formatAmount(b)
            + QStringLiteral("\r") + rule,
        QStringLiteral("Atenção"), platform::MsgIcon::Warning);
    return false;
}

} // namespace

platform::Currency fixedPoint(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return platform::Currency::fromDouble(value.toDouble());
}

long double roundedCents(platform::Currency amount)
{
    return shell::Arredonda(2, amount.toExtended());
}

QString formatAmount(long double rounded)
{
    return platform::ModuleLocale::formatCurrency(platform::Currency::fromExtended(rounded), 2, true);
}

bool ConferePagamentosRateados(const QString& mes2, const QString& ano)
{
    platform::ClientDataSet& aux = shell::DM->CdsAux;
    aux.close();
    aux.commandText = pagamentosSemRateio(mes2, ano);
    aux.open();
    if (aux.isEmpty())
        return true;
    platform::messageBox(
        QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no "
                       "módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                       "\"6-Efetuar Rateio dos cheques p/ empenhos\""),
        QStringLiteral("Geração Interrompida!!!"), platform::MsgIcon::Error);
    return false;
}

bool ConfereReceitaDiario(const QString& dataIni, const QString& dataFim, const QString& entidade)
{
    return confere(receitaDiario(dataIni, dataFim, entidade),
        QStringLiteral(
            "Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\rEfetue "
            "novamente no diário razão os lançamentos de rotina do periodo! \r\r"),
        QStringLiteral("----------------TOTAL ORÇAMENTÁRIO DE RECEITAS---------------"),
        QString(61, QLatin1Char('-')));
}

bool ConfereDespesaDiario(const QString& dataIni, const QString& dataFim, const QString& entidade)
{
    return confere(despesaDiario(dataIni, dataFim, entidade),
        QStringLiteral(
            "Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no diário "
            "Razão. \rEfetue novamente no diário razão os lançamentos de rotina do periodo!\r\r"),
        QStringLiteral("-------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-----------"),
        QString(65, QLatin1Char('-')));
}

bool ConfirmaInconsistencia()
{
    return platform::messageBox(
               QStringLiteral(
                   "Se prosseguir estará gerando informações inconsistentes!\r\n\r\nDeseja Prosseguir?"),
               QStringLiteral("Confirmação"), platform::MsgIcon::Question, platform::BtnYes | platform::BtnNo,
               platform::BtnYes)
        == platform::BtnYes;
}

QStringList preCheckStatements(bool periodo, const QString& mes2, const QString& ano, const QString& dataIni,
    const QString& dataFim, const QString& entidade)
{
    QStringList statements;
    if (periodo) {
        statements << pagamentosSemRateio(mes2, ano);
        statements << receitaDiario(dataIni, dataFim, entidade);
        statements << despesaDiario(dataIni, dataFim, entidade);
    }
    statements << kReceitasValidas;
    return statements;
}

void CarregaReceitasValidas()
{
    platform::ClientDataSet& ver = shell::DM->cdsVer;
    ver.close();
    ver.commandText = kReceitasValidas;
    ver.open();
}

} // namespace generator
