#include "Transferencias.h"

#include "Funcoes.h"
#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("Transferencias"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("Data"), FieldKind::String, 10 },
        { QStringLiteral("CodContaBalanceteDebitada"), FieldKind::String, 17 },
        { QStringLiteral("CodBancoContaDebitada"), FieldKind::String, 5 },
        { QStringLiteral("CodAgenciaBancoContaDebitada"), FieldKind::String, 5 },
        { QStringLiteral("NumContaBancariaDebitada"), FieldKind::String, 20 },
        { QStringLiteral("CodContaBalanceteCreditada"), FieldKind::String, 17 },
        { QStringLiteral("TitularContaBancariaCreditada"), FieldKind::String, 255 },
        { QStringLiteral("CodBancoContaCreditada"), FieldKind::String, 5 },
        { QStringLiteral("CodAgenciaBancoContaCreditada"), FieldKind::String, 5 },
        { QStringLiteral("NumContaBancariaCreditada"), FieldKind::String, 20 },
        { QStringLiteral("Valor"), FieldKind::String, 15 },
        { QStringLiteral("Descricao"), FieldKind::String, 255 },
    },
    {} };

// The period's transfers summed per day, debited (origin) and credited (destination)
// account; the entity is the debited account's. Cash accounts ("3111...") have no bank.
// %1 and %2 are the period's first and last days.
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
where (A.DTLAN >= '%1' and A.DTLAN <= '%2')
group by 1,2,3,4,5,6,7,8,9,10,11,12,13,14)");

void campo(
    platform::ClientDataSet& registro, const char* nome, const char* tipo, const QString& valor, int tamanho)
{
    TFrmGerador::setField(registro, QLatin1String(nome), QLatin1String(tipo), valor, tamanho);
}

void fill(TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro)
{
    g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
    campo(registro, "Data", "D", coluna(linha, "DATA"), 10);
    campo(registro, "CodContaBalanceteDebitada", "S", shell::StrZero(coluna(linha, "CODCONTADEBITADA"), 17),
        17);
    campo(registro, "CodBancoContaDebitada", "S", CodigoBancario(coluna(linha, "CODBANCODEBITADA")), 5);
    campo(registro, "CodAgenciaBancoContaDebitada", "S",
        CodigoBancario(shell::SoNumeros(coluna(linha, "CODAGENCIADEBITADA"))), 5);
    campo(registro, "NumContaBancariaDebitada", "S", coluna(linha, "NUMCONTADEBITADA"), 20);
    campo(registro, "CodContaBalanceteCreditada", "S", shell::StrZero(coluna(linha, "CODCONTACREDITADA"), 17),
        17);
    campo(registro, "TitularContaBancariaCreditada", "S", coluna(linha, "TITULAR"), 255);
    campo(registro, "CodBancoContaCreditada", "S", CodigoBancario(coluna(linha, "CODBANCOCREDITADA")), 5);
    campo(registro, "CodAgenciaBancoContaCreditada", "S",
        CodigoBancario(shell::SoNumeros(coluna(linha, "CODAGENCIACREDITADA"))), 5);
    campo(registro, "NumContaBancariaCreditada", "S", coluna(linha, "NUMCONTACREDITADA"), 20);
    campo(registro, "Valor", "V", coluna(linha, "VALOR"), 2);
    campo(registro, "Descricao", "S", coluna(linha, "DESCRICAO"), 255);
}

} // namespace

Layout transferenciasLayout()
{
    return kLayout;
}

void Transferencias(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("Transferencias.xml");
    file.dataset = kLayout.dataset;
    file.query = kTransferencias.arg(g.dtini, g.dtfim);
    file.fillRecord = fill;
    g.runCourtFile(file);
}

} // namespace generator::files
