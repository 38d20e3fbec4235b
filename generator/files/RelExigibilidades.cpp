#include "RelExigibilidades.h"

#include "Application.h"
#include "DataModule.h"
#include "Dialogs.h"
#include "Gerador.h"
#include "RowText.h"

#include <QComboBox>

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("RelExigibilidades"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodRecVinculado"), FieldKind::String, 9 },
        { QStringLiteral("CategoriaEconomica"), FieldKind::String, 17 },
        { QStringLiteral("TipoExigibilidade"), FieldKind::String, 1 },
        { QStringLiteral("CodCredor"), FieldKind::String, 14 },
        { QStringLiteral("NumEmpenho"), FieldKind::String, 13 },
        { QStringLiteral("DataEmpenho"), FieldKind::String, 10 },
        { QStringLiteral("ValorEmpenho"), FieldKind::String, 20 },
        { QStringLiteral("NumLiquidacao"), FieldKind::String, 13 },
        { QStringLiteral("DataLiquidacao"), FieldKind::String, 10 },
        { QStringLiteral("ValorLiquidacao"), FieldKind::String, 20 },
        { QStringLiteral("NumPagamento"), FieldKind::String, 13 },
        { QStringLiteral("DataPagamento"), FieldKind::String, 10 },
        { QStringLiteral("ValorPagamento"), FieldKind::String, 20 },
        { QStringLiteral("JustificativaAlteracao"), FieldKind::String, 1 },
        { QStringLiteral("LocalPublicacao"), FieldKind::String, 200 },
        { QStringLiteral("DataPublicacao"), FieldKind::String, 10 },
        { QStringLiteral("Historico"), FieldKind::String, 2000 },
    },
    {} };

// Commitments of the semester under contracts above 650000 of the suite's own entity,
// with their liquidations and payment orders of the semester (or none).
const QString kExigibilidadesCampos = QStringLiteral(
    R"(select DISTINCT C.cgc AS CODUNDGESTORA, C.empresa, D.mexer AS EXERCICIO,
E.vinculo_tce AS CODRECVINCULADO, REPLACE(A.catec, '.', '') AS CATEC,
REPLACE(REPLACE(REPLACE(G.insmf, '.', ''), '-', ''), '/', '') AS CODCREDOR,
A.nempg AS NUMEMPRENHO, A.datae AS DATAEMP, A.vadem AS VALOREMP,
COALESCE(B.numsub,0) AS NUMLIQ, B.datae AS DATALIQ, B.vadem AS VALORLIQ,
COALESCE(K.ordpg,0) AS NUMPAG, K.datae AS DATAPAG, K.valor AS VALORPAG,
'N' AS JUSTIFICATIVA, '' AS LOCALPUBLICACAO, '' AS DATAPUBLICACAO, '' AS HISTORICO, A.produ AS HISTORICO
from despes A
inner join CONTRATOS CON on CON.CODIGO = A.CONTRATO
inner join DESDIS F on F.FICHA = A.FICHA
inner join TABEMPRESA C on C.empresa = F.empresa
inner join CADCLI D on D.empresa = C.empresa
inner join VINCODIGO E on E.vingrupo = A.vingrupo and E.vincodigo = A.vincodigo
inner join DESFOR G on G.CODIF = A.CODIF
left join viewliq B on B.pkemp = A.pkemp
left join DESSUB I on I.PKEMP = B.PKEMP and I.NUMLIQ = B.NUMSUB
left join SUBORD J on J.pkemp = I.PKEMP and J.NUMSUB = I.NUMSUB
left join ORDPAG K on K.ORDPG = J.ORDPG
where CON.valcon > 650000
)");

QString kExigibilidadesPeriodo(const QString& inicio, const QString& fim)
{
    const QString entre
        = QStringLiteral(" between '") + inicio + QStringLiteral("' and '") + fim + QStringLiteral("'");
    return QStringLiteral("and a.datae") + entre + QStringLiteral("\nand (b.datae") + entre
        + QStringLiteral(" or b.datae is null)\nand (k.datae") + entre
        + QStringLiteral(" or k.datae is null)\norder by a.datae ");
}

const QString kSemCnpj = QStringLiteral("O Campo CNPJ não foi encontrado!, Inválido!!!");
const QString kSemCnpjCorrecao = QStringLiteral(
    "Entre no Módulo Contas, em \"Paramêtros\", \"Sistema\" acesse \"Informações da Entidade\"> Clique em "
    "Alterar e Selecione o Campo \"Minha Entidade é\"!");

void setText(platform::ClientDataSet& registro, const char* campo, const QString& valor, int tamanho)
{
    TFrmGerador::setField(registro, QLatin1String(campo), QStringLiteral("S"), valor, tamanho);
}

void setAmount(platform::ClientDataSet& registro, const char* campo, const QString& valor)
{
    TFrmGerador::setField(registro, QLatin1String(campo), QStringLiteral("V"), valor, 2);
}

} // namespace

Layout relExigibilidadesLayout()
{
    return kLayout;
}

void RelExigibilidades(TFrmGerador& g)
{
    const QString nome = QStringLiteral("RelExigibilidades.xml");
    g.CRIAR_ARQ(g.Tipo_Arq, nome);
    if (shell::GeracaoCancelada)
        return;
    platform::ClientDataSet& registro = g.layoutDataset(kLayout.dataset);
    // The first semester for the third bimester, the second for the sixth.
    const bool primeiro = g.CbRef->currentText().left(2) == QLatin1String("03");
    const QString inicio = (primeiro ? QStringLiteral("01.01.") : QStringLiteral("01.07.")) + g.Ano;
    const QString fim = (primeiro ? QStringLiteral("30.06.") : QStringLiteral("31.12.")) + g.Ano;
    g.SQL(kExigibilidadesCampos + kExigibilidadesPeriodo(inicio, fim), false);
    platform::ClientDataSet& linha = shell::DM->CdsGeral;
    if (linha.eof()) {
        platform::messageBox(QStringLiteral("Não existe dados há ser gerados!"), QStringLiteral("OK"),
            platform::MsgIcon::Information);
    } else {
        while (!linha.eof()) {
            if (Trim(coluna(linha, "CODUNDGESTORA")).isEmpty())
                g.LOG(QStringLiteral("E"), kSemCnpj, kSemCnpjCorrecao);
            registro.append();
            g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
            setText(registro, "CodRecVinculado", coluna(linha, "CODRECVINCULADO"), 9);
            setText(registro, "CategoriaEconomica", coluna(linha, "CATEC"), 17);
            setText(registro, "TipoExigibilidade", QStringLiteral("3"), 1);
            setText(registro, "CodCredor", coluna(linha, "CODCREDOR"), 14);
            // The plain commitment number, without year and month.
            setText(registro, "NumEmpenho",
                NumeroTreze(linha.fieldByName(QStringLiteral("NUMEMPRENHO")).asLargeInt()), 13);
            setText(registro, "DataEmpenho", coluna(linha, "DATAEMP").left(10), 10);
            setAmount(registro, "ValorEmpenho", coluna(linha, "VALOREMP"));
            setText(registro, "NumLiquidacao",
                NumeroTreze(linha.fieldByName(QStringLiteral("NUMLIQ")).asLargeInt()), 13);
            setText(registro, "DataLiquidacao", coluna(linha, "DATALIQ").left(10), 10);
            setAmount(registro, "ValorLiquidacao", coluna(linha, "VALORLIQ"));
            setText(registro, "NumPagamento",
                NumeroTreze(linha.fieldByName(QStringLiteral("NUMPAG")).asLargeInt()), 13);
            setText(registro, "DataPagamento", coluna(linha, "DATAPAG").left(10), 10);
            setAmount(registro, "ValorPagamento", coluna(linha, "VALORPAG"));
            setText(registro, "JustificativaAlteracao", QStringLiteral("N"), 1);
            setText(registro, "LocalPublicacao", QString(), 200);
            setText(registro, "DataPublicacao", QString(), 10);
            setText(registro, "Historico", QString(), 2000);
            registro.post();
            linha.next();
            if (!g.recordDone())
                return;
        }
        platform::messageBox(QStringLiteral("Arquivos gerados com sucesso!"), QStringLiteral("OK"),
            platform::MsgIcon::Information);
    }
    g.Fecha_arq(g.Tipo_Arq, nome, registro.recordCount(), registro);
}

} // namespace generator::files
