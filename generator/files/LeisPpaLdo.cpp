#include "LeisPpaLdo.h"

#include "DataModule.h"
#include "DataPacket.h"
#include "Gerador.h"
#include "IniFile.h"
#include "ModuleLocale.h"
#include "RowText.h"
#include "Settings.h"

#include <QFileInfo>

namespace generator::files
{

namespace
{

using platform::FieldKind;

LayoutField texto(const char* nome, int tamanho)
{
    return { QString::fromLatin1(nome), FieldKind::String, tamanho };
}

const Layout kLeis { QStringLiteral("LeisOrcamentarias"),
    {
        texto("CodUndGestora", 14),
        texto("CodigoUA", 4),
        texto("Exercicio", 4),
        texto("Complementacao", 255),
        texto("NumLeiPPA", 20),
        texto("DataLeiPPA", 10),
        texto("DataPubLeiPPA", 10),
        texto("NumLDO", 20),
        texto("DataLDO", 10),
        texto("DataPubLDO", 10),
        texto("NumLOA", 20),
        texto("DataLOA", 10),
        texto("DataPubLOA", 10),
        texto("PercCreditoAdicional", 4),
        texto("PercOpCreditoAntecipacao", 4),
        texto("PercOpCreditoInterno", 4),
        texto("PercOpCreditoExterno", 4),
    },
    {} };

const Layout kPpa { QStringLiteral("PPA"),
    {
        texto("CodUndGestora", 14),
        texto("CodigoUA", 4),
        texto("Exercicio", 4),
        texto("CodOrgao", 2),
        texto("CodUndOrcamentaria", 4),
        texto("CodPrograma", 4),
        texto("CodProjAtividade", 4),
        texto("MetaFisica1Ano", 15),
        texto("MetaFisica2Ano", 15),
        texto("MetaFisica3Ano", 15),
        texto("MetaFisica4Ano", 15),
        texto("MetaFisicaTotal", 15),
        texto("MetaFinanceira1Ano", 15),
        texto("MetaFinanceira2Ano", 15),
        texto("MetaFinanceira3Ano", 15),
        texto("MetaFinanceira4Ano", 15),
        texto("MetaFinanceiraTotal", 15),
    },
    {} };

const Layout kMetas { QStringLiteral("LdoMetasFiscaisAnexoI"),
    {
        texto("CodUndGestora", 14),
        texto("CodigoUA", 4),
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        texto("Exercicio", 4),
        texto("NumLDO", 20),
        texto("MetasReceitasAnuais", 15),
        texto("ReceitasPrimarias", 15),
        texto("MetasDespesasAnuais", 15),
        texto("DespesasPrimarias", 15),
        texto("ResultadoPrimario", 15),
        texto("ResultadoNominal", 15),
        texto("DividaPublicaConsolidada", 15),
        texto("DividaConsolidadaLiquida", 15),
    },
    {} };

// The laws always describe the own entity, the one the client record names. Each law is a
// single-row lookup: a missing law leaves its number and dates empty.
const QString kLeisOrcamentarias = QStringLiteral(R"(select a.empresa,
(select z.cgc from tabempresa z where z.empresa = a.empresa) as codundgestora,
(select z.lei from ppa_cadastro z where z.modulo = 'PPA') as NumLeiPPA,
(select z.dtlei from ppa_cadastro z where z.modulo = 'PPA') as DataLeiPPA,
(select z.dtpubl from ppa_cadastro z where z.modulo = 'PPA') as DataPubLeiPPA,
(select z.lei from ppa_cadastro z where z.modulo = 'LDO') as NumLDO,
(select z.dtlei from ppa_cadastro z where z.modulo = 'LDO') as DataLDO,
(select z.dtpubl from ppa_cadastro z where z.modulo = 'LDO') as DataPubLDO,
(select z.lei from paramorc z) as NumLOA,
(select z.dtlei from paramorc z) as DataLOA,
(select z.dtpublicacao from paramorc z) as DataPubLOA,
(select z.perce from paramorc z) as PercCreditoAdicional,
0 as PercOpCreditoantecipacao,
0 as PercOpCreditoInterno,
0 as PercOpCreditoExterno
from cadcli a)");

// One record per action of the plan. New actions always count; inclusions and the
// alterations of the goals only when their law takes effect before the exercise year.
const QString kPpaAcoes = QStringLiteral(R"(select a.empresa, c.cgc as codundgestora, a.poder as codOrgao,
a.Orgao||a.Unidade as codundorcamentaria, b.programa as codprograma, a.projativ as codprojatividade,
sum(coalesce(a.meta1,0)) + coalesce((select sum(z.meta1) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as metafisica1ano,
sum(coalesce(a.meta2,0)) + coalesce((select sum(z.meta2) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as metafisica2ano,
sum(coalesce(a.meta3,0)) + coalesce((select sum(z.meta3) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as metafisica3ano,
sum(coalesce(a.meta4,0)) + coalesce((select sum(z.meta4) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as metafisica4ano,
sum(coalesce(a.ano1,0)) + coalesce((select sum(z.ano1) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as MetaFinanceira1ano,
sum(coalesce(a.ano2,0)) + coalesce((select sum(z.ano2) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as MetaFinanceira2ano,
sum(coalesce(a.ano3,0)) + coalesce((select sum(z.ano3) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as MetaFinanceira3ano,
sum(coalesce(a.ano4,0)) + coalesce((select sum(z.ano4) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as MetaFinanceira4ano
from ppa_acoes a
inner join ppa_programa b on b.codprog = a.codprog
inner join tabempresa c on c.empresa = a.empresa
inner join ppa_cadastro d on d.codlei = a.codlei
where (a.tipo_lanc = 'NV' or (a.tipo_lanc = 'IN' and d.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)))
group by a.empresa, c.cgc, a.poder,  a.Orgao, a.Unidade, b.programa, a.projativ)");

// The own entity and the number of its guidelines law.
const QString kLdoEntidade = QStringLiteral(
    "select CGC, EMPRESA,        (select Z.LEI         from PPA_CADASTRO Z         where Z.MODULO = 'LDO') "
    "as NUMLDO from TABEMPRESA A where A.EMPRESA = (select CADCLI.EMPRESA                    from CADCLI)");

const QString kMetaCorrecao = QStringLiteral(
    "Entre no Módulo PPA/LDO, em \"Programas PPA\" acesse \"Programas\"> Preencha os Campo Necessários!");

// The fiscal goals by their code in "LDOMETAS.XML", in element order.
const char* const kMetasPorCodigo[]
    = { "MetasReceitasAnuais", "ReceitasPrimarias", "MetasDespesasAnuais", "DespesasPrimarias",
          "ResultadoPrimario", "ResultadoNominal", "DividaPublicaConsolidada", "DividaConsolidadaLiquida" };

void setS(platform::ClientDataSet& registro, const char* campo, const QString& valor, int tamanho)
{
    TFrmGerador::setField(registro, QString::fromLatin1(campo), QStringLiteral("S"), valor, tamanho);
}

void setD(platform::ClientDataSet& registro, const char* campo, const QString& valor)
{
    TFrmGerador::setField(registro, QString::fromLatin1(campo), QStringLiteral("D"), valor, 10);
}

void setV(platform::ClientDataSet& registro, const QString& campo, const QString& valor)
{
    TFrmGerador::setField(registro, campo, QStringLiteral("V"), valor, 2);
}

// A column of the current row, empty when the statement returned no row.
QString colunaOuVazio(platform::ClientDataSet& linha, const char* nome)
{
    return linha.isEmpty() ? QString() : coluna(linha, nome);
}

double numero(const QString& texto)
{
    return texto.isEmpty() ? 0.0 : platform::ModuleLocale::textToFloat(texto);
}

} // namespace

QVector<Layout> leisPpaLdoLayouts()
{
    return { kLeis, kPpa, kMetas };
}

void LeisOrcamentarias(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("LeisOrcamentarias.xml");
    file.dataset = kLeis.dataset;
    file.query = kLeisOrcamentarias;
    file.entityFilter = false;
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        setS(registro, "Complementacao", QString(), 255);
        setS(registro, "NumLeiPPA", coluna(linha, "NUMLEIPPA"), 20);
        setD(registro, "DataLeiPPA", coluna(linha, "DATALEIPPA"));
        setD(registro, "DataPubLeiPPA", coluna(linha, "DATAPUBLEIPPA"));
        setS(registro, "NumLDO", coluna(linha, "NUMLDO"), 20);
        setD(registro, "DataLDO", coluna(linha, "DATALDO"));
        setD(registro, "DataPubLDO", coluna(linha, "DATAPUBLDO"));
        setS(registro, "NumLOA", coluna(linha, "NUMLOA"), 20);
        setD(registro, "DataLOA", coluna(linha, "DATALOA"));
        setD(registro, "DataPubLOA", coluna(linha, "DATAPUBLOA"));
        setS(registro, "PercCreditoAdicional", coluna(linha, "PERCCREDITOADICIONAL"), 4);
        setS(registro, "PercOpCreditoAntecipacao", coluna(linha, "PERCOPCREDITOANTECIPACAO"), 4);
        setS(registro, "PercOpCreditoInterno", coluna(linha, "PERCOPCREDITOINTERNO"), 4);
        setS(registro, "PercOpCreditoExterno", coluna(linha, "PERCOPCREDITOEXTERNO"), 4);
    };
    g.runCourtFile(file);
}

void PPA(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("Ppa.xml");
    file.dataset = kPpa.dataset;
    file.query = kPpaAcoes;
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        setS(registro, "CodOrgao", coluna(linha, "CODORGAO"), 2);
        setS(registro, "CodUndOrcamentaria", coluna(linha, "CODUNDORCAMENTARIA"), 4);
        setS(registro, "CodPrograma", coluna(linha, "CODPROGRAMA"), 4);
        setS(registro, "CodProjAtividade", coluna(linha, "CODPROJATIVIDADE"), 4);

        QString fisica[4], financeira[4];
        for (int ano = 0; ano < 4; ++ano) {
            const QString n = QString::number(ano + 1);
            fisica[ano]
                = linha.fieldByName(QStringLiteral("METAFISICA") + n + QStringLiteral("ANO")).asString();
            financeira[ano]
                = linha.fieldByName(QStringLiteral("METAFINANCEIRA") + n + QStringLiteral("ANO")).asString();
        }
        // The totals are added in floating point, year by year, as the goals are read.
        double totalFisica = 0.0, totalFinanceira = 0.0;
        for (int ano = 0; ano < 4; ++ano) {
            setV(registro, QStringLiteral("MetaFisica%1Ano").arg(ano + 1), fisica[ano]);
            totalFisica += numero(fisica[ano]);
        }
        setV(registro, QStringLiteral("MetaFisicaTotal"), platform::ModuleLocale::floatToText(totalFisica));
        for (int ano = 0; ano < 4; ++ano) {
            setV(registro, QStringLiteral("MetaFinanceira%1Ano").arg(ano + 1), financeira[ano]);
            totalFinanceira += numero(financeira[ano]);
        }
        setV(registro, QStringLiteral("MetaFinanceiraTotal"),
            platform::ModuleLocale::floatToText(totalFinanceira));

        // A financial goal needs a physical goal in the same year.
        for (int ano = 0; ano < 4; ++ano) {
            if (numero(fisica[ano]) == 0.0 && numero(financeira[ano]) > 0.0) {
                const QString n = QString::number(ano + 1);
                g.LOG(QStringLiteral("E"),
                    QStringLiteral("Programa: ") + coluna(linha, "CODPROGRAMA") + QStringLiteral(" ")
                        + QStringLiteral("ProjetoAtiv: ") + coluna(linha, "CODPROJATIVIDADE")
                        + QStringLiteral(" - ") + QStringLiteral("Se o Campo \"Meta\" para o Ano ") + n
                        + QStringLiteral(" for Igual a Zero ou Vázio, Não poderá haver Valor no Campo "
                                         "\"Valor\" para o ano ")
                        + n + QStringLiteral("!, Inválido!!!"),
                    kMetaCorrecao);
            }
        }
    };
    g.runCourtFile(file);
}

void MetasFiscaisAnexoI(TFrmGerador& g)
{
    const QString nome = QStringLiteral("LdoMetasFiscaisAnexoI.xml");
    g.CRIAR_ARQ(g.Tipo_Arq, nome);
    if (shell::GeracaoCancelada)
        return;
    platform::ClientDataSet& registro = g.layoutDataset(kMetas.dataset);

    // The goals file is produced outside this module, in the year's data folder; without
    // it the goals are sent as zeros.
    platform::ClientDataSet& metas = shell::DM->CdsXml;
    const QString arquivo = platform::IniFile::findCaseInsensitive(
        shell::RetornaCaminho(QStringLiteral("D")) + QStringLiteral("LDOMETAS.XML"));
    const bool existe = QFileInfo(arquivo).isFile();
    if (existe) {
        metas.close();
        platform::loadDataPacket(metas, arquivo);
        metas.setIndexFieldNames(QStringLiteral("COD"));
    }

    g.SQL(kLdoEntidade, false);
    platform::ClientDataSet& linha = shell::DM->CdsGeral;
    registro.append();
    g.setRecordHeader(registro, colunaOuVazio(linha, "CGC"), colunaOuVazio(linha, "EMPRESA"));
    setS(registro, "NumLDO", colunaOuVazio(linha, "NUMLDO"), 20);
    for (int cod = 1; cod <= 8; ++cod) {
        const QString campo = QString::fromLatin1(kMetasPorCodigo[cod - 1]);
        // With several rows of one code, the first in code order counts.
        if (existe && metas.locate(QStringLiteral("COD"), { QString::number(cod) }))
            setV(registro, campo, metas.fieldByName(QStringLiteral("VCRRA")).asString());
        else
            setV(registro, campo, QStringLiteral("0"));
    }
    registro.post();

    if (existe)
        metas.setIndexFieldNames(QString());
    if (!g.recordDone())
        return;
    g.Fecha_arq(g.Tipo_Arq, nome, registro.recordCount(), registro);
}

} // namespace generator::files
