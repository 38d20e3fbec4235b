// "Receita.xml": the revenue the chosen entity realised month by month, from January to
// the period's last month, one record per revenue account of the levels 1 to 10; and the
// check of the deduction entries without their deduction budget line.
#include "DataModule.h"
#include "FieldFormatter.h"
#include "ReceitaContas.h"
#include "CourtFileTable.h"
#include "Run.h"

#include <algorithm>

namespace generator::files
{

namespace
{

const char* const kMeses[] = { "RealizadaJaneiro", "RealizadaFevereiro", "RealizadaMarco", "RealizadaAbril",
    "RealizadaMaio", "RealizadaJunho", "RealizadaJulho", "RealizadaAgosto", "RealizadaSetembro", "RealizadaOutubro",
    "RealizadaNovembro", "RealizadaDezembro" };

Layout montaLayout()
{
    Layout layout { QStringLiteral("Receita"),
        {
            text("CodUndGestora", 14, Format::I),
            text("CodigoUA", 4, Format::S),
            integer("Bimestre", Format::I, 1),
            text("Exercicio", 4, Format::S),
            text("CodOrgao", 2, Format::S),
            text("CodUndOrcamentaria", 4, Format::S),
            // The account is the record's key: its sixteen digits as the court reads them.
            text("CodContaReceita", 17, Format::Plain),
            text("CodContaContabil", 17, Format::I),
        } };
    for (const char* mes : kMeses)
        layout.fields.append(text(mes, 15, Format::V));
    layout.fields.append(text("CaracPeculiar", 3, Format::I));
    return layout;
}

// %1 entity, %2 lines under the account, %3 month.
const QString kValor = QStringLiteral(R"(,
(SELECT CAST(COALESCE(SUM(RECEIT.VAREC), 0) AS NUMERIC(14,2)) FROM RECEIT
 INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA
 INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
 WHERE RECDIS.EMPRESA = %1 AND (EXTRACT(MONTH FROM RECEIT.DTLAN) = %3) AND %2) AS VALOR
)");

// Deduction entries of every entity up to the period's last month whose deduction budget
// line is missing.
const QString kDeducoesSemFicha = QStringLiteral(
    "SELECT A.* FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA WHERE     (B.CODRE LIKE '95%') AND "
    "(EXTRACT(MONTH FROM A.DTLAN)<= ?) AND (A.FICHADEDUZ IS NULL)");

QString doisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

Statement consulta(const Run& run, int mes, const NivelReceita& n)
{
    const QString e = QString::number(run.Entidade);
    return { receita::colunas(run, n) + kValor.arg(e, receita::linhasDaConta(n), doisDigitos(mes))
        + receita::contasDoNivel(n) };
}

// The rendering of accounts ("07") covers the whole year.
int ultimoMes(const Run& run)
{
    return std::min(2 * run.Bim.toInt(), 12);
}

Statement deducoesSemFicha(const Run& run)
{
    return { kDeducoesSemFicha, { run.Mes2 } };
}

void verificaDeducoes(Run& run)
{
    platform::ClientDataSet& aux = shell::DM->CdsAux;
    aux.close();
    const Statement deducoes = deducoesSemFicha(run);
    aux.commandText = deducoes.sql;
    aux.params = deducoes.params;
    aux.open();
    for (aux.first(); !aux.eof(); aux.next()) {
        run.LOG(QStringLiteral("E"),
            QStringLiteral("Lançamento da Receita de Dedução com Problema, Nº Lanc. ")
                + aux.fieldByName(QStringLiteral("NLANC")).asString()
                + QStringLiteral(", sem informação de Retenção da Ficha de Receita!!!"),
            QStringLiteral("Entre no Módulo Contas, clique no botão \"Receitas/Lançamento\" e efetue o acerto."));
    }
    aux.params.clear();
}

// One record per account over the months: the first month that reaches an account adds
// its record, the later ones fill their own column of it.
bool produce(Run& run, Records& records)
{
    platform::ClientDataSet& registro = records.dataset();
    registro.setIndexFieldNames(QString());
    for (int mes = 1; mes <= ultimoMes(run); ++mes) {
        const char* coluna = kMeses[mes - 1];
        for (int nivel = 1; nivel <= 10; ++nivel) {
            const bool completo = run.forEachRow(consulta(run, mes, nivelReceita(nivel)), true, [&](const Row& row) {
                const QString conta = row.text("CODCONTARECEITA");
                // A synthetic account without an analytic code under it is not sent.
                if (row.text("TIPO") == QLatin1String("S") && !TemContaAnalitica(conta, doisDigitos(nivel)))
                    return;
                const QString chave = shell::FormataCampo(QStringLiteral("I"), conta, 16);
                const auto valor = [&](Record& record) { record.set(coluna, row["VALOR"]); };
                if (registro.locate(QStringLiteral("CodContaReceita"), { chave })) {
                    records.change(valor);
                    return;
                }
                records.add([&](Record& record) {
                    run.setRecordHeader(record, row["CODUNDGESTORA"], row["EMPRESA"]);
                    record.set("CodOrgao", row["CODORGAO"]);
                    record.set("CodUndOrcamentaria", row["CODUNDORCAMENTARIA"]);
                    record.set("CodContaReceita", chave);
                    record.set("CodContaContabil", row["BALCO_TCE"]);
                    record.set("CaracPeculiar", row["CARACTERISTICA"]);
                    valor(record);
                });
            });
            if (!completo)
                return false;
        }
    }
    registro.setIndexFieldNames(QStringLiteral("CodContaReceita"));
    // A month outside the period, or without entries, is sent as zero.
    for (registro.first(); !registro.eof(); registro.next()) {
        records.change([](Record& record) {
            for (const char* mes : kMeses) {
                if (record.get(mes).isEmpty())
                    record.set(mes, QStringLiteral("0"));
            }
        });
    }
    verificaDeducoes(run);
    return true;
}

QVector<Statement> consultas(const Run& run)
{
    QVector<Statement> statements;
    for (int mes = 1; mes <= ultimoMes(run); ++mes) {
        for (int nivel = 1; nivel <= 10; ++nivel)
            statements.append(consulta(run, mes, nivelReceita(nivel)));
    }
    statements.append(deducoesSemFicha(run));
    return statements;
}

} // namespace

bool TemContaAnalitica(const QString& codigo, const QString& nivel)
{
    const QString prefixo = codigo.left(nivelReceita(nivel.toInt()).prefixo);
    platform::ClientDataSet& ver = shell::DM->cdsVer;
    if (!ver.active())
        return false;
    ver.setFiltered(false);
    for (ver.first(); !ver.eof(); ver.next()) {
        if (ver.fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("A") && ver.fieldByName(QStringLiteral("CODRE")).asString().startsWith(prefixo))
            return true;
    }
    return false;
}

const CourtFile Receita {
    .layout = montaLayout(),
    .produce = produce,
    .statements = consultas,
};

} // namespace generator::files
