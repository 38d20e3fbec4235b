/*
 * Runs the database checks that come before a generation. They look for payments without
 * apportionment to commitments, compare budget revenue and expense totals between the accounts
 * module and the ledger for a period, ask the user to confirm going on with inconsistent data, and
 * load the revenue codes valid for the court. Each check is a `Statement` of SQL and positional
 * parameters. preCheckStatements lists the same statements without running them. Amounts are
 * compared and shown through the currency helpers defined here.
 */
#include "PreChecks.h"

#include "DataModule.h"
#include "Dialogs.h"
#include "Funcoes.h"
#include "ModuleLocale.h"
#include "Record.h"
#include "ResultStream.h"

#include <QSqlQuery>

namespace generator
{

namespace
{

// Parameters are, in order, the last month and the year. Any row returned is a COMP='S' payment
// with no RATEIO_PAGAMENTO row.
const QString kPagamentosSemRateio = QStringLiteral(
    "SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG WHERE ID IS NULL "
    "AND "
    "ORDPAG.COMP='S' AND EXTRACT(MONTH FROM ORDPAG.DTPAG) <= ? AND EXTRACT(YEAR FROM ORDPAG.DTPAG) = ?");

// Parameters are start date, end date and entity, the same order as the ledger query below.
const QString kReceitaModulo
    = QStringLiteral("SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER JOIN RECDIS ON "
                     "RECDIS.FICHA=RECEIT.FICHA "
                     "WHERE RECEIT.DTLAN>=? AND RECEIT.DTLAN<=? AND EXTRA='N' AND RECDIS.EMPRESA = ?");

const QString kReceitaDiario = QStringLiteral(
    "SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM CONDIA_TCE WHERE DATAE>=? AND "
    "DATAE<=? AND ((BALCO LIKE '6212%') OR (BALCO LIKE '6213%'))AND IE NOT IN ('32','33','34') AND UG = "
    "?");

const QString kDespesaModulo = QStringLiteral(
    "SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE "
    "DESPES.DATAE>=? AND DESPES.DATAE<=? AND EXTRA='N'  AND TPEM IN ('OR','GL','ES','AD')  AND VADEM>0 "
    "AND DESDIS.EMPRESA = ?");

// This is the ledger counterpart of kDespesaModulo and takes the same three parameters in the same
// order.
const QString kDespesaDiario = QStringLiteral(
    "SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE>=? AND DATAE<=? AND BALCO LIKE "
    "'52292%' AND IE NOT IN ('32','33','34') AND UG = ?");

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

Statement pagamentosSemRateio(int mes2, int ano)
{
    return { kPagamentosSemRateio, { mes2, ano } };
}

// The module statement comes first and the ledger statement second; confere reads them by
// position, at(0) and at(1).
QVector<Statement> receitaDiario(const QDate& inicio, const QDate& fim, int entidade)
{
    return { { kReceitaModulo, { inicio, fim, entidade } }, { kReceitaDiario, { inicio, fim, entidade } } };
}

QVector<Statement> despesaDiario(const QDate& inicio, const QDate& fim, int entidade)
{
    return { { kDespesaModulo, { inicio, fim, entidade } }, { kDespesaDiario, { inicio, fim, entidade } } };
}

// Only the first column of the first row is read. No row, or a NULL sum, yields a default
// Currency.
platform::Currency total(const Statement& statement)
{
    QSqlQuery q = shell::DM->Conexao.query(statement.sql, statement.params);
    return q.next() ? fixedPoint(q.value(0)) : platform::Currency();
}

// Compares the module's total with the ledger's; shows both when they differ.
bool confere(
    const QVector<Statement>& moduloEDiario, const QString& head, const QString& banner, const QString& rule)
{
    // Both totals go through roundedCents before the exact comparison, so they are compared as
    // rounded values rather than raw sums.
    const long double a = roundedCents(total(moduloEDiario.at(0)));
    const long double b = roundedCents(total(moduloEDiario.at(1)));
    if (a == b)
        return true;
    // The message joins its lines with "\r": the explanation, the banner, the module total, the
    // ledger total, then the closing rule of dashes.
    platform::messageBox(head + banner + QStringLiteral("\rMÓDULO CONTAS           = ") + formatAmount(a)
            + QStringLiteral("\r") + QStringLiteral("MÓDULO DIÁRIO-SICAP = ") + formatAmount(b)
            + QStringLiteral("\r") + rule,
        QStringLiteral("Atenção"), platform::MsgIcon::Warning);
    return false;
}

} // namespace

// An invalid or NULL value, as SQL SUM gives over no rows, becomes a default Currency. Any other
// value is converted through double.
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

// Succeeds only when the query returns no row. A single row is enough to show the error and return
// false.
bool ConferePagamentosRateados(int mes2, int ano)
{
    const Statement semRateio = pagamentosSemRateio(mes2, ano);
    if (!shell::DM->Conexao.query(semRateio.sql, semRateio.params).next())
        return true;
    platform::messageBox(
        QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no "
                       "módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                       "\"6-Efetuar Rateio dos cheques p/ empenhos\""),
        QStringLiteral("Geração Interrompida!!!"), platform::MsgIcon::Error);
    return false;
}

// Returns true when the module and ledger revenue totals match after rounding; otherwise the
// warning shows both.
bool ConfereReceitaDiario(const QDate& inicio, const QDate& fim, int entidade)
{
    return confere(receitaDiario(inicio, fim, entidade),
        QStringLiteral(
            "Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\rEfetue "
            "novamente no diário razão os lançamentos de rotina do periodo! \r\r"),
        QStringLiteral("----------------TOTAL ORÇAMENTÁRIO DE RECEITAS---------------"),
        QString(61, QLatin1Char('-')));
}

// Returns true when the module and ledger expense totals match after rounding; otherwise the
// warning shows both.
bool ConfereDespesaDiario(const QDate& inicio, const QDate& fim, int entidade)
{
    return confere(despesaDiario(inicio, fim, entidade),
        QStringLiteral(
            "Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no diário "
            "Razão. \rEfetue novamente no diário razão os lançamentos de rotina do periodo!\r\r"),
        QStringLiteral("-------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-----------"),
        QString(65, QLatin1Char('-')));
}

// Yes is the default button, and only a Yes answer returns true.
bool ConfirmaInconsistencia()
{
    return platform::messageBox(
               QStringLiteral(
                   "Se prosseguir estará gerando informações inconsistentes!\r\n\r\nDeseja Prosseguir?"),
               QStringLiteral("Confirmação"), platform::MsgIcon::Question, platform::BtnYes | platform::BtnNo,
               platform::BtnYes)
        == platform::BtnYes;
}

// When periodo is false the list holds only the valid-revenue statement. When true it holds six
// statements: the payments check, the revenue pair, the expense pair, then the valid-revenue
// statement.
QVector<Statement> preCheckStatements(
    bool periodo, int mes2, int ano, const QDate& inicio, const QDate& fim, int entidade)
{
    QVector<Statement> statements;
    if (periodo) {
        statements << pagamentosSemRateio(mes2, ano);
        statements << receitaDiario(inicio, fim, entidade);
        statements << despesaDiario(inicio, fim, entidade);
    }
    // This statement carries no parameters.
    statements << Statement { kReceitasValidas };
    return statements;
}

QVector<ReceitaValida> CarregaReceitasValidas()
{
    // Read as every court file reads its rows: a text column holds at most its declared size.
    QVector<ReceitaValida> validas;
    platform::ResultStream result(shell::DM->Conexao, kReceitasValidas, {});
    // The Row is bound to the stream before the loop, and each next() moves it to the following
    // result row. NIVEL is narrowed to int.
    const Row row(result);
    while (result.next())
        validas.append({ row.text("CODRE"), int(row.integer("NIVEL")), row.text("TIPO") });
    return validas;
}

} // namespace generator
