#include "Receita.h"

#include "BalanceteReceita.h"
#include "DataModule.h"
#include "FieldFormatter.h"
#include "Gerador.h"
#include "RowText.h"

#include <algorithm>

namespace generator::files
{

namespace
{

using platform::FieldKind;

const char* const kMeses[] = { "RealizadaJaneiro", "RealizadaFevereiro", "RealizadaMarco", "RealizadaAbril",
    "RealizadaMaio", "RealizadaJunho", "RealizadaJulho", "RealizadaAgosto", "RealizadaSetembro",
    "RealizadaOutubro", "RealizadaNovembro", "RealizadaDezembro" };

Layout montaLayout()
{
    Layout layout { QStringLiteral("Receita"),
        {
            { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
            { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
            { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
            { QStringLiteral("Exercicio"), FieldKind::String, 4 },
            { QStringLiteral("CodOrgao"), FieldKind::String, 2 },
            { QStringLiteral("CodUndOrcamentaria"), FieldKind::String, 4 },
            { QStringLiteral("CodContaReceita"), FieldKind::String, 17 },
            { QStringLiteral("CodContaContabil"), FieldKind::String, 17 },
        },
        {} };
    for (const char* mes : kMeses)
        layout.fields.append({ QLatin1String(mes), FieldKind::String, 15 });
    layout.fields.append({ QStringLiteral("CaracPeculiar"), FieldKind::String, 3 });
    return layout;
}

const Layout kLayout = montaLayout();

// %1 entity, %2 lines under the account, %3 month.
const QString kValor = QStringLiteral(R"(,
(SELECT CAST(COALESCE(SUM(RECEIT.VAREC), 0) AS NUMERIC(14,2)) FROM RECEIT
 INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA
 INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
 WHERE RECDIS.EMPRESA = %1 AND (EXTRACT(MONTH FROM RECEIT.DTLAN) = %3) AND %2) AS VALOR
)");

// Deduction entries of every entity up to the period's last month whose deduction budget
// line is missing. %1 last month.
const QString kDeducoesSemFicha = QStringLiteral(
    "SELECT A.* FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA WHERE     (B.CODRE LIKE '95%') AND "
    "(EXTRACT(MONTH FROM A.DTLAN)<= '%1') AND (A.FICHADEDUZ IS NULL)");

QString doisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString consulta(const TFrmGerador& g, int mes, const NivelReceita& n)
{
    const QString e = QString::number(g.Entidade.toLongLong());
    return receita::colunas(e, n) + kValor.arg(e, receita::linhasDaConta(n), doisDigitos(mes))
        + receita::contasDoNivel(n);
}

void setField(
    platform::ClientDataSet& registro, const char* nome, const char* tipo, const QString& valor, int largura)
{
    TFrmGerador::setField(registro, QLatin1String(nome), QLatin1String(tipo), valor, largura);
}

void novaConta(
    TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro, const QString& conta)
{
    registro.append();
    g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
    setField(registro, "CodOrgao", "S", coluna(linha, "CODORGAO"), 2);
    setField(registro, "CodUndOrcamentaria", "S", coluna(linha, "CODUNDORCAMENTARIA"), 4);
    registro.fieldByName(QStringLiteral("CodContaReceita")).setAsString(conta);
    setField(registro, "CodContaContabil", "I", coluna(linha, "BALCO_TCE"), 17);
    setField(registro, "CaracPeculiar", "I", coluna(linha, "CARACTERISTICA"), 3);
}

void verificaDeducoes(TFrmGerador& g)
{
    platform::ClientDataSet& aux = shell::DM->CdsAux;
    aux.close();
    aux.commandText = kDeducoesSemFicha.arg(g.Mes2);
    aux.open();
    for (aux.first(); !aux.eof(); aux.next()) {
        g.LOG(QStringLiteral("E"),
            QStringLiteral("Lançamento da Receita de Dedução com Problema, Nº Lanc. ") + coluna(aux, "NLANC")
                + QStringLiteral(", sem informação de Retenção da Ficha de Receita!!!"),
            QStringLiteral(
                "Entre no Módulo Contas, clique no botão \"Receitas/Lançamento\" e efetue o acerto."));
    }
}

} // namespace

Layout receitaLayout()
{
    return kLayout;
}

bool TemContaAnalitica(const QString& codigo, const QString& nivel)
{
    const QString prefixo = codigo.left(nivelReceita(nivel.toInt()).prefixo);
    platform::ClientDataSet& ver = shell::DM->cdsVer;
    if (!ver.active())
        return false;
    ver.setFiltered(false);
    for (ver.first(); !ver.eof(); ver.next()) {
        if (coluna(ver, "TIPO") == QLatin1String("A") && coluna(ver, "CODRE").startsWith(prefixo))
            return true;
    }
    return false;
}

void Receita(TFrmGerador& g)
{
    g.CRIAR_ARQ(g.Tipo_Arq, QStringLiteral("Receita.xml"));
    if (shell::GeracaoCancelada)
        return;
    platform::ClientDataSet& registro = g.layoutDataset(kLayout.dataset);
    registro.setIndexFieldNames(QString());
    platform::ClientDataSet& linha = shell::DM->CdsGeral;
    // The rendering of accounts ("07") covers the whole year.
    const int ultimoMes = std::min(2 * g.Bim.toInt(), 12);
    for (int mes = 1; mes <= ultimoMes; ++mes) {
        for (int nivel = 1; nivel <= 10; ++nivel) {
            g.SQL(consulta(g, mes, nivelReceita(nivel)), true);
            for (; !linha.eof(); linha.next()) {
                const QString conta = coluna(linha, "CODCONTARECEITA");
                // A synthetic account without an analytic code under it is not sent.
                if (coluna(linha, "TIPO") != QLatin1String("S")
                    || TemContaAnalitica(conta, doisDigitos(nivel))) {
                    const QString chave = shell::FormataCampo(QStringLiteral("I"), conta, 16);
                    if (registro.locate(QStringLiteral("CodContaReceita"), { chave }))
                        registro.edit();
                    else
                        novaConta(g, linha, registro, chave);
                    setField(registro, kMeses[mes - 1], "V", coluna(linha, "VALOR"), 2);
                    registro.post();
                }
                if (!g.recordDone())
                    return;
            }
        }
    }
    registro.setIndexFieldNames(QStringLiteral("CodContaReceita"));
    // A month outside the period, or without entries, is sent as zero.
    for (registro.first(); !registro.eof(); registro.next()) {
        registro.edit();
        for (const char* mes : kMeses) {
            if (registro.fieldByName(QLatin1String(mes)).asString().isEmpty())
                setField(registro, mes, "V", QStringLiteral("0"), 2);
        }
        registro.post();
    }
    verificaDeducoes(g);
    registro.first();
    g.Fecha_arq(g.Tipo_Arq, QStringLiteral("Receita.xml"), registro.recordCount(), registro);
}

} // namespace generator::files
