// "Transferencias.xml": the period's transfers between bank and cash accounts.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Funcoes.h"
#include "Run.h"

namespace generator::files
{

namespace
{

// The period's transfers summed per day, debited (origin) and credited (destination)
// account; the entity is the debited account's. Cash accounts ("3111...") have no bank.
const QString kTransferencias = QStringLiteral(
    R"(select D.CGC as CODUNDGESTORA, B.EMPRESA, (select CADCLI.MEXER from CADCLI) as EXERCICIO,
A.DTLAN as DATA, B.BALCO_TCE as CODCONTADEBITADA,
case when B.BALCO like '3111%' then '00000' else B.BANCO end as CODBANCODEBITADA,
case when B.BALCO like '3111%' then '00000' else B.AGENCIA end as CODAGENCIADEBITADA,
coalesce(B.CONTA_XML, B.CONTA) as NUMCONTADEBITADA, C.BALCO_TCE as CODCONTACREDITADA,
case when C.BALCO like '3111%' then '00000' else C.BANCO end as CODBANCOCREDITADA,
case when C.BALCO like '3111%' then '00000' else C.AGENCIA end as CODAGENCIACREDITADA,
coalesce(C.CONTA_XML, C.CONTA) as NUMCONTACREDITADA,
cast('TRANSFERENCIA ENTRE CONTAS' as varchar(255)) as DESCRICAO, d.NOME as titular,
sum(A.VALOR) as VALOR
from TRANSFERENCIA A
inner join DESCON B on B.CONTA = A.CONTAORIGEM
inner join DESCON C on C.CONTA = A.CONTADESTINO
inner join TABEMPRESA D on D.EMPRESA = B.EMPRESA
where (A.DTLAN >= ? and A.DTLAN <= ?)
group by 1,2,3,4,5,6,7,8,9,10,11,12,13,14)");

// Copies one query row into a record after the header fields. Balance-sheet account codes go
// through StrZero to the 17 places of their layout fields. Bank and agency codes go through
// CodigoBancario, with the agency first cut to its digits by SoNumeros, so a cash account's
// '00000' from the query also passes through CodigoBancario. Valor is the day's sum for the pair
// of accounts, not a single transfer.
void fill(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    record.set("Data", row["DATA"]);
    record.set("CodContaBalanceteDebitada", shell::StrZero(row.text("CODCONTADEBITADA"), 17));
    record.set("CodBancoContaDebitada", CodigoBancario(row.text("CODBANCODEBITADA")));
    record.set(
        "CodAgenciaBancoContaDebitada", CodigoBancario(shell::SoNumeros(row.text("CODAGENCIADEBITADA"))));
    // This is CONTA_XML when it is filled and the plain account number otherwise, as the query's
    // coalesce picks.
    record.set("NumContaBancariaDebitada", row["NUMCONTADEBITADA"]);
    record.set("CodContaBalanceteCreditada", shell::StrZero(row.text("CODCONTACREDITADA"), 17));
    record.set("TitularContaBancariaCreditada", row["TITULAR"]);
    record.set("CodBancoContaCreditada", CodigoBancario(row.text("CODBANCOCREDITADA")));
    record.set(
        "CodAgenciaBancoContaCreditada", CodigoBancario(shell::SoNumeros(row.text("CODAGENCIACREDITADA"))));
    record.set("NumContaBancariaCreditada", row["NUMCONTACREDITADA"]);
    record.set("Valor", row["VALOR"]);
    record.set("Descricao", row["DESCRICAO"]);
}

// Binds the period's first and last day to the two placeholders of the where clause. The query has
// no UNION, so it takes them only once.
Statement statement(const Run& run)
{
    return inPeriod(kTransferencias, run);
}

} // namespace

// Fields are written in this order after the common header. Data goes out in the date format,
// Valor in the amount format within 15 places, and every other field as text of the width given.
const CourtFile Transferencias {
    .layout = { QStringLiteral("Transferencias"),
        withHeader({
            text("Data", 10, Format::D),
            text("CodContaBalanceteDebitada", 17, Format::S),
            text("CodBancoContaDebitada", 5, Format::S),
            text("CodAgenciaBancoContaDebitada", 5, Format::S),
            text("NumContaBancariaDebitada", 20, Format::S),
            text("CodContaBalanceteCreditada", 17, Format::S),
            text("TitularContaBancariaCreditada", 255, Format::S),
            text("CodBancoContaCreditada", 5, Format::S),
            text("CodAgenciaBancoContaCreditada", 5, Format::S),
            text("NumContaBancariaCreditada", 20, Format::S),
            text("Valor", 15, Format::V),
            text("Descricao", 255, Format::S),
        }) },
    .statement = statement,
    .fill = fill,
};

} // namespace generator::files
