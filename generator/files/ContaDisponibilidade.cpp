// "ContaDisponibilidade.xml": the chosen entity's bank and cash accounts with their court
// ledger account, resource link, bank, agency, number, court type and classification.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Funcoes.h"
#include "Run.h"
#include "Statements.h"

namespace generator::files
{

namespace
{

// Every account of every entity, whatever its movement; the frame keeps the chosen entity's.
// A cash account (suite ledger account "3111...") has neither bank nor agency.
const QString kContaDisponibilidade = QStringLiteral(
    R"(SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
'99' AS CODOrgao, '9999' AS CODUNDORCAMENTARIA, A.BALCO_TCE AS CODCONTABALANCETE,
COALESCE(C.vinculo_tce, '001000000') AS CODRECVINCULADO,
CASE WHEN A.BALCO LIKE '3111%' THEN '00000' ELSE A.BANCO END AS CODBANCO,
CASE WHEN A.BALCO LIKE '3111%' THEN '00000' ELSE A.AGENCIA END AS CODAGENCIABANCO,
COALESCE(A.CONTA_XML, A.CONTA) AS NUMCONTACORRENTE, A.TIPO_AL AS TIPO, A.class_al AS CLASSIFICACAO
FROM DESCON A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO)");

const QString kCorrecao
    = QStringLiteral("Clique no botão \"Tipo Conta Banc.\" no Módulo Gerador e informe!!!");
const QString kCorrecaoBanco = QStringLiteral(
    "Informe o banco e a agência da conta no cadastro de contas bancárias e gere novamente!!!");

// The court wants the bank and the agency as five-digit numbers. A code that is no number
// at all cannot be sent as such: it goes as "00000" and is reported.
bool codigoBancario(const QString& digitos, QString* codigo)
{
    *codigo = CodigoBancario(digitos);
    return !digitos.isEmpty() && shell::SoNumeros(digitos) == digitos;
}

void fill(Run& run, const Row& row, Record& record)
{
    const QString conta = row.text("NUMCONTACORRENTE");
    setHeader(run, row, record);
    setUnidadeOrcamentaria(record, row);
    record.set("CodContaBalancete", shell::StrZero(row.text("CODCONTABALANCETE"), 17));
    record.set("CodRecVinculado", row["CODRECVINCULADO"]);

    // The court's type and classification of the account: one not given is impeditive and
    // leaves its field empty.
    const auto setDaConta = [&](const char* field, const char* column, const QString& falta) {
        const QString valor = row.text(column);
        if (valor.isEmpty())
            run.LOG(QStringLiteral("E"), falta + conta + QStringLiteral(")"), kCorrecao);
        else
            record.set(field, valor);
    };
    setDaConta("Tipo", "TIPO", QStringLiteral("Tipo (TCE) da Conta Bancária não Informado (Conta: "));

    QString banco;
    if (!codigoBancario(row.text("CODBANCO").trimmed(), &banco))
        run.LOG(QStringLiteral("E"),
            QStringLiteral("Banco da Conta Bancária inválido (Conta: ") + conta + QStringLiteral(")"),
            kCorrecaoBanco);
    record.set("CodBanco", banco);
    QString agencia;
    if (!codigoBancario(shell::SoNumeros(row.text("CODAGENCIABANCO")), &agencia))
        run.LOG(QStringLiteral("E"),
            QStringLiteral("Agência da Conta Bancária inválida (Conta: ") + conta + QStringLiteral(")"),
            kCorrecaoBanco);
    record.set("CodAgenciaBanco", agencia);
    record.set("NumContaCorrente", conta);

    setDaConta("Classificacao", "CLASSIFICACAO",
        QStringLiteral("Classificação (TCE) da Conta Bancária não Informado (Conta: "));
}

} // namespace

const CourtFile ContaDisponibilidade {
    .layout = { QStringLiteral("ContaDisponibilidade"),
        withHeader({
            text("CodOrgao", 2, Format::S),
            text("CodUndOrcamentaria", 4, Format::S),
            text("CodContaBalancete", 17, Format::S),
            text("CodRecVinculado", 9, Format::S),
            text("Tipo", 1, Format::I),
            contaBancaria(),
            text("Classificacao", 1, Format::I),
        }) },
    .statement = readAsWritten(kContaDisponibilidade),
    .fill = fill,
};

} // namespace generator::files
