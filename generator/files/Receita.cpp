// "Receita.xml": the revenue the chosen entity realised month by month, from January to
// the period's last month, one record per revenue account of the levels 1 to 10; and the
// check of the deduction entries without their deduction budget line.
#include "CourtFileTable.h"
#include "DataModule.h"
#include "FieldFormatter.h"
#include "Funcoes.h"
#include "ReceitaContas.h"
#include "RollUp.h"
#include "Run.h"

#include <algorithm>
#include <map>

namespace generator::files
{

namespace
{

const char* const kMeses[] = { "RealizadaJaneiro", "RealizadaFevereiro", "RealizadaMarco", "RealizadaAbril",
    "RealizadaMaio", "RealizadaJunho", "RealizadaJulho", "RealizadaAgosto", "RealizadaSetembro",
    "RealizadaOutubro", "RealizadaNovembro", "RealizadaDezembro" };

Layout montaLayout()
{
    Layout layout { QStringLiteral("Receita"),
        withHeader({
            text("CodOrgao", 2, Format::S),
            text("CodUndOrcamentaria", 4, Format::S),
            // The account is the record's key: its sixteen digits as the court reads them.
            text("CodContaReceita", 17, Format::Plain),
            text("CodContaContabil", 17, Format::I),
        }) };
    for (const char* mes : kMeses)
        layout.fields.append(text(mes, 15, Format::V));
    layout.fields.append(text("CaracPeculiar", 3, Format::I));
    return layout;
}

// The revenue realised per line code of the chosen entity and month.
const QString kRealizada = QStringLiteral(R"(SELECT RECTAB.CODRE, RECTAB.CODRE_ORIGEM, %1
FROM RECEIT
INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA
INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
WHERE RECDIS.EMPRESA = ? AND %2
GROUP BY RECTAB.CODRE, RECTAB.CODRE_ORIGEM)");

// Deduction entries of every entity up to the period's last month whose deduction budget
// line is missing.
const QString kDeducoesSemFicha = QStringLiteral(
    "SELECT A.* FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA WHERE     (B.CODRE LIKE '95%') AND "
    "(EXTRACT(MONTH FROM A.DTLAN)<= ?) AND (A.FICHADEDUZ IS NULL)");

// The columns a row of accounts is made of, in the order its statement sorts them.
const char* const kColumns[] = { "EMPRESA", "CODUNDGESTORA", "EXERCICIO", "BALCO_TCE", "CARACTERISTICA",
    "CODORGAO", "CODUNDORCAMENTARIA", "CODCONTARECEITA", "TIPO" };

struct Conta {
    QVector<QVariant> columns; // kColumns
    Quantias meses; // realised per month, January first
    const QVariant& column(int i) const { return columns.at(i); }
};

// A record: the account's first row, and each month's amount as its last row of that month
// gave it.
struct RecordValues {
    QVector<QVariant> columns;
    std::array<QVariant, 12> meses;
};

QString doisDigitos(int n)
{
    return shell::StrZero(n, 2);
}

// The rendering of accounts ("07") covers the whole year.
int ultimoMes(const Run& run)
{
    return std::min(2 * run.period().Bim.toInt(), 12);
}

Statement realizada(const Run& run)
{
    QStringList meses;
    for (int mes = 1; mes <= 12; ++mes)
        meses << QStringLiteral(
            "SUM(CASE WHEN EXTRACT(MONTH FROM RECEIT.DTLAN) = %1 THEN RECEIT.VAREC ELSE 0 END) AS M%2")
                     .arg(mes)
                     .arg(doisDigitos(mes));
    return { kRealizada.arg(meses.join(QStringLiteral(",\n")), foraDasSomas()), { run.period().Entidade } };
}

Statement deducoesSemFicha(const Run& run)
{
    return { kDeducoesSemFicha, { run.period().Mes2 } };
}

void verificaDeducoes(Run& run)
{
    run.readRows(deducoesSemFicha(run), [&](const Row& row) {
        run.LOG(QStringLiteral("E"),
            QStringLiteral("Lançamento da Receita de Dedução com Problema, Nº Lanc. ") + row.text("NLANC")
                + QStringLiteral(", sem informação de Retenção da Ficha de Receita!!!"),
            QStringLiteral(
                "Entre no Módulo Contas, clique no botão \"Receitas/Lançamento\" e efetue o acerto."));
    });
}

// The rows of one month of a level in the order a DISTINCT over every column gives them:
// rows alike but for the month's amount follow it, and equal rows are one.
QVector<const Conta*> rowsDoMes(const QVector<Conta>& nivel, int mes)
{
    return distinctByAmounts(
        nivel, [](const Conta& c) -> const auto& { return c.columns; },
        [mes](const Conta& c) { return c.meses[mes - 1]; });
}

bool produce(Run& run, Records& records)
{
    const SomasDasContas realizadas(run, realizada(run),
        { "M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12" });
    std::array<QVector<Conta>, 10> niveis;
    for (const NivelReceita& n : niveisReceita()) {
        run.readRows(contasDoNivel(run, n), [&](const Row& row) {
            Conta c;
            for (const char* column : kColumns)
                c.columns.append(row[column]);
            c.meses = realizadas.da(n, row);
            niveis[size_t(n.nivel - 1)].append(c);
        });
    }

    // Month by month, level by level: the first row of an account makes its record, and the
    // month's amount is that of its last row.
    std::map<QString, RecordValues> recordValues;
    QHash<QString, bool> analitica;
    for (int mes = 1; mes <= ultimoMes(run); ++mes) {
        for (const NivelReceita& n : niveisReceita()) {
            for (const Conta* c : rowsDoMes(niveis[size_t(n.nivel - 1)], mes)) {
                const QString conta = valueText(c->column(7));
                // A synthetic account without an analytic code under it is not sent.
                if (valueText(c->column(8)) == QLatin1String("S")) {
                    const QString chave = doisDigitos(n.nivel) + conta;
                    if (!analitica.contains(chave))
                        analitica.insert(chave, TemContaAnalitica(run, conta, doisDigitos(n.nivel)));
                    if (!analitica.value(chave))
                        continue;
                }
                RecordValues& r = recordValues[shell::FormataCampo(QStringLiteral("I"), conta, 16)];
                if (r.columns.isEmpty())
                    r.columns = c->columns;
                r.meses[size_t(mes - 1)] = QVariant::fromValue(c->meses[mes - 1]);
            }
        }
    }

    const bool inteiro = run.addRecords(records, recordValues, [&](const auto& entry, Record& record) {
        const auto& [codigo, r] = entry;
        run.setRecordHeader(record, r.columns.at(1), r.columns.at(0));
        record.set("CodOrgao", r.columns.at(5));
        record.set("CodUndOrcamentaria", r.columns.at(6));
        record.set("CodContaReceita", codigo);
        record.set("CodContaContabil", r.columns.at(3));
        // A month outside the period, or without entries, is sent as zero.
        for (int mes = 0; mes < 12; ++mes) {
            const QVariant& doMes = r.meses[size_t(mes)];
            record.set(kMeses[mes], quantia(doMes.isNull() ? 0 : doMes.toLongLong()));
        }
        record.set("CaracPeculiar", r.columns.at(4));
    });
    if (!inteiro)
        return false;
    verificaDeducoes(run);
    return true;
}

QVector<Statement> statements(const Run& run)
{
    QVector<Statement> statements { realizada(run) };
    for (const NivelReceita& n : niveisReceita())
        statements.append(contasDoNivel(run, n));
    statements.append(deducoesSemFicha(run));
    return statements;
}

} // namespace

const CourtFile Receita {
    .layout = montaLayout(),
    .produce = produce,
    .statements = statements,
};

} // namespace generator::files
