// The planning laws of the initial budget: "LeisOrcamentarias.xml" (the plan, guidelines
// and budget laws of the own entity), "Ppa.xml" (the chosen entity's plan actions and their
// goals) and "LdoMetasFiscaisAnexoI.xml" (the guidelines law's fiscal goals, read from
// "LDOMETAS.XML").
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "DataModule.h"
#include "DataPacket.h"
#include "IniFile.h"
#include "ModuleLocale.h"
#include "Run.h"
#include "Settings.h"
#include "Statements.h"

#include <QFileInfo>
#include <utility>

namespace generator::files
{

namespace
{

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
const QString kPpaAcoesColunas
    = QStringLiteral(R"(select a.empresa, c.cgc as codundgestora, a.poder as codOrgao,
a.Orgao||a.Unidade as codundorcamentaria, b.programa as codprograma, a.projativ as codprojatividade,
)");
const QString kPpaAcoesOrigem = QStringLiteral(R"(
from ppa_acoes a
inner join ppa_programa b on b.codprog = a.codprog
inner join tabempresa c on c.empresa = a.empresa
inner join ppa_cadastro d on d.codlei = a.codlei
where (a.tipo_lanc = 'NV' or (a.tipo_lanc = 'IN' and d.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)))
group by a.empresa, c.cgc, a.poder,  a.Orgao, a.Unidade, b.programa, a.projativ)");

// A goal of the action (%1, a column of the action and of its alterations, named %2): its own
// value plus those of the alterations of the same action whose law takes effect before the
// exercise year.
const QString kMetaAlterada
    = QStringLiteral(R"(sum(coalesce(a.%1,0)) + coalesce((select sum(z.%1) from ppa_acaoalt z
  inner join ppa_acoes y on y.codacao = z.codacao
  inner join ppa_programa w on w.codprog = y.codprog
  inner join ppa_cadastro x on x.codlei = z.codlei
  where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade
  and y.projativ = a.projativ and w.programa = b.programa
  and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)), 0) as %2)");

// The physical goals of the four years of the plan, then the financial ones.
const std::pair<const char*, const char*> kMetas[] = {
    { "meta1", "metafisica1ano" },
    { "meta2", "metafisica2ano" },
    { "meta3", "metafisica3ano" },
    { "meta4", "metafisica4ano" },
    { "ano1", "MetaFinanceira1ano" },
    { "ano2", "MetaFinanceira2ano" },
    { "ano3", "MetaFinanceira3ano" },
    { "ano4", "MetaFinanceira4ano" },
};

QString ppaAcoes()
{
    QStringList metas;
    for (const auto& [column, name] : kMetas)
        metas << kMetaAlterada.arg(QLatin1String(column), QLatin1String(name));
    return kPpaAcoesColunas + metas.join(QStringLiteral(",\n")) + kPpaAcoesOrigem;
}

const QString kPpaAcoes = ppaAcoes();

// The own entity and the number of its guidelines law.
const QString kLdoEntidade = QStringLiteral(
    "select CGC, EMPRESA,        (select Z.LEI         from PPA_CADASTRO Z         where Z.MODULO = 'LDO') "
    "as NUMLDO from TABEMPRESA A where A.EMPRESA = (select CADCLI.EMPRESA                    from CADCLI)");

// The action's goals in element order: the physical goal of each of the plan's four years
// and their total, then the financial ones.
const char* const kMetasFisicas[]
    = { "MetaFisica1Ano", "MetaFisica2Ano", "MetaFisica3Ano", "MetaFisica4Ano", "MetaFisicaTotal" };
const char* const kMetasFinanceiras[] = { "MetaFinanceira1Ano", "MetaFinanceira2Ano", "MetaFinanceira3Ano",
    "MetaFinanceira4Ano", "MetaFinanceiraTotal" };
// The total's place in either list, after the four years.
const int kTotal = 4;

const QString kMetaCorrecao = QStringLiteral(
    "Entre no Módulo PPA/LDO, em \"Programas PPA\" acesse \"Programas\"> Preencha os Campo Necessários!");

// The fiscal goals by their code in "LDOMETAS.XML", in element order.
const char* const kMetasPorCodigo[]
    = { "MetasReceitasAnuais", "ReceitasPrimarias", "MetasDespesasAnuais", "DespesasPrimarias",
          "ResultadoPrimario", "ResultadoNominal", "DividaPublicaConsolidada", "DividaConsolidadaLiquida" };

double numero(const QString& texto)
{
    return texto.isEmpty() ? 0.0 : platform::ModuleLocale::textToFloat(texto);
}

void fillLeisOrcamentarias(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    record.set("Complementacao", QString());
    for (const char* field :
        { "NumLeiPPA", "DataLeiPPA", "DataPubLeiPPA", "NumLDO", "DataLDO", "DataPubLDO", "NumLOA", "DataLOA",
            "DataPubLOA", "PercOpCreditoAntecipacao", "PercOpCreditoInterno", "PercOpCreditoExterno" })
        record.set(field, row[field]);
    // The court reads a fractional percentage with a point ("12.5"); a whole one stays "35".
    record.set("PercCreditoAdicional",
        valueText(row["PERCCREDITOADICIONAL"]).replace(QLatin1Char(','), QLatin1Char('.')));
}

void fillPPA(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    setUnidadeOrcamentaria(record, row);
    record.set("CodPrograma", row["CODPROGRAMA"]);
    record.set("CodProjAtividade", row["CODPROJATIVIDADE"]);
    QString fisica[4], financeira[4];
    for (int ano = 0; ano < 4; ++ano) {
        const QByteArray n = QByteArray::number(ano + 1);
        fisica[ano] = row.text("METAFISICA" + n + "ANO");
        financeira[ano] = row.text("METAFINANCEIRA" + n + "ANO");
    }
    // The totals are added in floating point, year by year, as the goals are read.
    double totalFisica = 0.0, totalFinanceira = 0.0;
    for (int ano = 0; ano < 4; ++ano) {
        record.set(kMetasFisicas[ano], fisica[ano]);
        totalFisica += numero(fisica[ano]);
    }
    record.set(kMetasFisicas[kTotal], totalFisica);
    for (int ano = 0; ano < 4; ++ano) {
        record.set(kMetasFinanceiras[ano], financeira[ano]);
        totalFinanceira += numero(financeira[ano]);
    }
    record.set(kMetasFinanceiras[kTotal], totalFinanceira);
    // A financial goal needs a physical goal in the same year.
    for (int ano = 0; ano < 4; ++ano) {
        if (numero(fisica[ano]) == 0.0 && numero(financeira[ano]) > 0.0) {
            const QString n = QString::number(ano + 1);
            run.LOG(QStringLiteral("E"),
                QStringLiteral("Programa: ") + row.text("CODPROGRAMA") + QStringLiteral(" ")
                    + QStringLiteral("ProjetoAtiv: ") + row.text("CODPROJATIVIDADE") + QStringLiteral(" - ")
                    + QStringLiteral("Se o Campo \"Meta\" para o Ano ") + n
                    + QStringLiteral(" for Igual a Zero ou Vázio, Não poderá haver Valor no Campo "
                                     "\"Valor\" para o ano ")
                    + n + QStringLiteral("!, Inválido!!!"),
                kMetaCorrecao);
        }
    }
}

// One record: the own entity's guidelines law and its eight goals. The goals file is
// produced outside this module, in the year's data folder; without it the goals are sent
// as zeros.
bool produceMetasFiscaisAnexoI(Run& run, Records& records)
{
    platform::ClientDataSet& metas = shell::DM->CdsXml;
    const QString path = platform::IniFile::findCaseInsensitive(
        shell::RetornaCaminho(QStringLiteral("D")) + QStringLiteral("LDOMETAS.XML"));
    const bool existe = QFileInfo(path).isFile();
    if (existe) {
        metas.close();
        platform::loadDataPacket(metas, path);
        metas.setIndexFieldNames(QStringLiteral("COD"));
    }
    // The entity's first row; its columns stay empty when the statement returned none.
    QString cgc, empresa, numLdo;
    bool found = false;
    run.readRows({ kLdoEntidade }, [&](const Row& row) {
        if (std::exchange(found, true))
            return;
        cgc = row.text("CGC");
        empresa = row.text("EMPRESA");
        numLdo = row.text("NUMLDO");
    });
    run.startRecords(1);
    records.add([&](Record& record) {
        run.setRecordHeader(record, cgc, empresa);
        record.set("NumLDO", numLdo);
        for (int cod = 1; cod <= 8; ++cod) {
            const QString field = QString::fromLatin1(kMetasPorCodigo[cod - 1]);
            // With several rows of one code, the first in code order counts.
            if (existe && metas.locate(QStringLiteral("COD"), { QString::number(cod) }))
                record.set(field, metas.fieldByName(QStringLiteral("VCRRA")).value());
            else
                record.set(field, QStringLiteral("0"));
        }
    });
    if (existe)
        metas.setIndexFieldNames(QString());
    return run.recordDone();
}

} // namespace

const CourtFile LeisOrcamentarias {
    .layout = { QStringLiteral("LeisOrcamentarias"),
        withYearHeader({
            text("Complementacao", 255, Format::S),
            text("NumLeiPPA", 20, Format::S),
            text("DataLeiPPA", 10, Format::D),
            text("DataPubLeiPPA", 10, Format::D),
            text("NumLDO", 20, Format::S),
            text("DataLDO", 10, Format::D),
            text("DataPubLDO", 10, Format::D),
            text("NumLOA", 20, Format::S),
            text("DataLOA", 10, Format::D),
            text("DataPubLOA", 10, Format::D),
            text("PercCreditoAdicional", 4, Format::S),
            text("PercOpCreditoAntecipacao", 4, Format::S),
            text("PercOpCreditoInterno", 4, Format::S),
            text("PercOpCreditoExterno", 4, Format::S),
        }) },
    .statement = readAsWritten(kLeisOrcamentarias),
    .entities = EntityFilter::AllEntities,
    .fill = fillLeisOrcamentarias,
};

const CourtFile PPA {
    .layout = { QStringLiteral("PPA"),
        withYearHeader({
            text("CodOrgao", 2, Format::S),
            text("CodUndOrcamentaria", 4, Format::S),
            text("CodPrograma", 4, Format::S),
            text("CodProjAtividade", 4, Format::S),
            quantias(kMetasFisicas),
            quantias(kMetasFinanceiras),
        }) },
    .statement = readAsWritten(kPpaAcoes),
    .fill = fillPPA,
};

const CourtFile MetasFiscaisAnexoI {
    .layout = { QStringLiteral("LdoMetasFiscaisAnexoI"),
        withHeader({
            text("NumLDO", 20, Format::S),
            quantias(kMetasPorCodigo),
        }) },
    .produce = produceMetasFiscaisAnexoI,
    .statements = readOnceAsWritten(kLdoEntidade),
};

} // namespace generator::files
