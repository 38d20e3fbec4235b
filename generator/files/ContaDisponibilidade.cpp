#include "ContaDisponibilidade.h"

#include "Funcoes.h"
#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("ContaDisponibilidade"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodOrgao"), FieldKind::String, 2 },
        { QStringLiteral("CodUndOrcamentaria"), FieldKind::String, 4 },
        { QStringLiteral("CodContaBalancete"), FieldKind::String, 17 },
        { QStringLiteral("CodRecVinculado"), FieldKind::String, 9 },
        { QStringLiteral("Tipo"), FieldKind::String, 1 },
        { QStringLiteral("CodBanco"), FieldKind::String, 5 },
        { QStringLiteral("CodAgenciaBanco"), FieldKind::String, 5 },
        { QStringLiteral("NumContaCorrente"), FieldKind::String, 20 },
        { QStringLiteral("Classificacao"), FieldKind::String, 1 },
    },
    {} };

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

void fill(TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro)
{
    const QString conta = coluna(linha, "NUMCONTACORRENTE");
    g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
    TFrmGerador::setField(
        registro, QStringLiteral("CodOrgao"), QStringLiteral("S"), coluna(linha, "CODORGAO"), 2);
    TFrmGerador::setField(registro, QStringLiteral("CodUndOrcamentaria"), QStringLiteral("S"),
        coluna(linha, "CODUNDORCAMENTARIA"), 4);
    TFrmGerador::setField(registro, QStringLiteral("CodContaBalancete"), QStringLiteral("S"),
        shell::StrZero(coluna(linha, "CODCONTABALANCETE"), 17), 17);
    TFrmGerador::setField(registro, QStringLiteral("CodRecVinculado"), QStringLiteral("S"),
        coluna(linha, "CODRECVINCULADO"), 9);

    const QString tipo = coluna(linha, "TIPO");
    if (tipo.isEmpty())
        g.LOG(QStringLiteral("E"),
            QStringLiteral("Tipo (TCE) da Conta Bancária não Informado (Conta: ") + conta
                + QStringLiteral(")"),
            kCorrecao);
    else
        TFrmGerador::setField(registro, QStringLiteral("Tipo"), QStringLiteral("I"), tipo, 1);

    QString banco;
    if (!codigoBancario(coluna(linha, "CODBANCO").trimmed(), &banco))
        g.LOG(QStringLiteral("E"),
            QStringLiteral("Banco da Conta Bancária inválido (Conta: ") + conta + QStringLiteral(")"),
            kCorrecaoBanco);
    TFrmGerador::setField(registro, QStringLiteral("CodBanco"), QStringLiteral("S"), banco, 5);
    QString agencia;
    if (!codigoBancario(shell::SoNumeros(coluna(linha, "CODAGENCIABANCO")), &agencia))
        g.LOG(QStringLiteral("E"),
            QStringLiteral("Agência da Conta Bancária inválida (Conta: ") + conta + QStringLiteral(")"),
            kCorrecaoBanco);
    TFrmGerador::setField(registro, QStringLiteral("CodAgenciaBanco"), QStringLiteral("S"), agencia, 5);
    TFrmGerador::setField(registro, QStringLiteral("NumContaCorrente"), QStringLiteral("S"), conta, 20);

    const QString classificacao = coluna(linha, "CLASSIFICACAO");
    if (classificacao.isEmpty())
        g.LOG(QStringLiteral("E"),
            QStringLiteral("Classificação (TCE) da Conta Bancária não Informado (Conta: ") + conta
                + QStringLiteral(")"),
            kCorrecao);
    else
        TFrmGerador::setField(
            registro, QStringLiteral("Classificacao"), QStringLiteral("I"), classificacao, 1);
}

} // namespace

Layout contaDisponibilidadeLayout()
{
    return kLayout;
}

void ContaDisponibilidade(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("ContaDisponibilidade.xml");
    file.dataset = kLayout.dataset;
    file.query = kContaDisponibilidade;
    file.fillRecord = fill;
    g.runCourtFile(file);
}

} // namespace generator::files
