#include "InfoRemessa.h"

#include "DataModule.h"
#include "Gerador.h"
#include "ModuleLocale.h"
#include "RowText.h"

#include <QDate>

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("InfoRemessa"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("DataInicio"), FieldKind::String, 10 },
        { QStringLiteral("DataFim"), FieldKind::String, 10 },
        { QStringLiteral("DataGeracao"), FieldKind::String, 10 },
        { QStringLiteral("Tipo"), FieldKind::String, 1 },
    },
    {} };

// The installation's own entity, named by the client record.
const QString kInfoRemessa = QStringLiteral(
    "select a.empresa, b.cgc, b.tipo from cadcli a inner join tabempresa b on b.empresa = a.empresa");

} // namespace

Layout infoRemessaLayout()
{
    return kLayout;
}

// One record, whatever the query returns: a client record without its entity still
// gives a header, with empty values and the impeditive finding.
void InfoRemessa(TFrmGerador& g)
{
    const QString nome = QStringLiteral("InfoRemessa.xml");
    g.CRIAR_ARQ(g.Tipo_Arq, nome);
    if (shell::GeracaoCancelada)
        return;
    platform::ClientDataSet& registro = g.layoutDataset(kLayout.dataset);
    g.SQL(kInfoRemessa, false);
    platform::ClientDataSet& linha = shell::DM->CdsGeral;

    registro.append();
    g.setRecordHeader(registro, coluna(linha, "CGC"), coluna(linha, "EMPRESA"));
    // The budget run covers no period: both bounds are the first of January.
    const bool orcamento = g.Bim == QLatin1String("00");
    const QString primeiroDeJaneiro = QStringLiteral("01/01/") + g.Ano;
    TFrmGerador::setField(registro, QStringLiteral("DataInicio"), QStringLiteral("D"),
        orcamento ? primeiroDeJaneiro : g.dtini, 10);
    TFrmGerador::setField(registro, QStringLiteral("DataFim"), QStringLiteral("D"),
        orcamento ? primeiroDeJaneiro : g.dtfim, 10);
    TFrmGerador::setField(registro, QStringLiteral("DataGeracao"), QStringLiteral("D"),
        platform::ModuleLocale::dateToText(QDate::currentDate()), 10);
    TFrmGerador::setField(registro, QStringLiteral("Tipo"), QStringLiteral("S"), coluna(linha, "TIPO"), 1);
    registro.post();

    if (Trim(coluna(linha, "CGC")).isEmpty())
        g.LOG(QStringLiteral("E"), QStringLiteral("O Campo CNPJ não foi encontrado!, Inválido!!!"),
            QStringLiteral("Entre no Módulo Contas, em \"Paramêtros\", \"Sistema\" acesse \"Informações da "
                           "Entidade\"> Clique em Alterar e Selecione o Campo \"Minha Entidade é\"!"));

    if (!linha.eof())
        linha.next();
    if (!g.recordDone())
        return;
    g.Fecha_arq(g.Tipo_Arq, nome, registro.recordCount(), registro);
}

} // namespace generator::files
