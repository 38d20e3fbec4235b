// "BalanceteReceita.xml": the revenue budget execution of the chosen entity for the
// period, one record per revenue account of each level 1 to 10, in code order.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "ReceitaContas.h"
#include "RollUp.h"
#include "Run.h"

#include <algorithm>

namespace generator::files
{

namespace
{

// The account's own row: description, level and, for an analytic account, the court link
// of a revenue budget line under its level code.
const QString kDescricao = QStringLiteral(R"(,
(SELECT RECTAB.NOMRE FROM RECTAB WHERE (RECTAB.VALIDO = 'S') AND RECTAB.CODRE = %1) AS NOMRE,
(SELECT RECTAB.NIVEL FROM RECTAB WHERE (RECTAB.VALIDO = 'S') AND RECTAB.CODRE = %1) AS NIVEL,
COALESCE((SELECT FIRST 1 VINCODIGO.VINCULO_TCE FROM RECDIS
 INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
 LEFT JOIN VINCODIGO ON RECDIS.VINGRUPO = VINCODIGO.VINGRUPO AND RECDIS.VINCODIGO = VINCODIGO.VINCODIGO
 WHERE RECTAB.CODRE_ORIGEM = %2 AND %3), '001000000') AS VINCULO)");

// The estimate, its alterations up to the period's end and the revenue realised, per line
// code of the chosen entity.
const QString kOrcada = QStringLiteral(R"(SELECT RECTAB.CODRE, RECTAB.CODRE_ORIGEM, SUM(RECORC.TOTOR) AS VALOR
FROM RECORC INNER JOIN RECTAB ON RECTAB.CODRE = RECORC.CODRE
WHERE RECORC.EMPRESA = ? AND %1
GROUP BY RECTAB.CODRE, RECTAB.CODRE_ORIGEM)");
const QString kAlterada
    = QStringLiteral(R"(SELECT RECTAB.CODRE, RECTAB.CODRE_ORIGEM, SUM(RECALP.VALOR) AS VALOR
FROM RECALP
INNER JOIN RECDIS ON RECDIS.FICHA = RECALP.FICHA
INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
WHERE RECDIS.EMPRESA = ? AND (RECALP.DTLAN <= ?) AND %1
GROUP BY RECTAB.CODRE, RECTAB.CODRE_ORIGEM)");
// The months of the period are its first and its last month only (for the rendering of
// accounts, months between them do not count); the realised amount runs up to its end.
const QString kRealizada = QStringLiteral(R"(SELECT RECTAB.CODRE, RECTAB.CODRE_ORIGEM,
SUM(CASE WHEN EXTRACT(MONTH FROM RECEIT.DTLAN) IN (?, ?) THEN RECEIT.VAREC ELSE 0 END) AS PERIODO,
SUM(CASE WHEN RECEIT.DTLAN <= ? THEN RECEIT.VAREC ELSE 0 END) AS ATEFIM
FROM RECEIT
INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA
INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
WHERE RECDIS.EMPRESA = ? AND %1
GROUP BY RECTAB.CODRE, RECTAB.CODRE_ORIGEM)");

// The columns a record is made of, in the order the accounts' statement sorts them.
const char* const kColumns[] = { "EMPRESA", "CODUNDGESTORA", "EXERCICIO", "BALCO_TCE", "CARACTERISTICA",
    "CODORGAO", "CODUNDORCAMENTARIA", "CODCONTARECEITA", "TIPO", "NOMRE", "NIVEL", "VINCULO" };

struct Conta {
    QVector<QVariant> columns; // kColumns
    std::array<qint64, 4> quantias; // initial and updated estimate, realised in the period and up to its end
    QString codigo; // CODCONTARECEITA as the court reads it, the record's order

    const QVariant& column(int i) const { return columns.at(i); }
};

Statement contas(const Run& run, const NivelReceita& n)
{
    const QString codigoNivel = QStringLiteral("(SUBSTRING((CASE WHEN Z.CODRE IS NOT NULL THEN A.CODRE ELSE "
                                               "A.CODRE_ORIGEM END) FROM 1 FOR %1) || '%2')")
                                    .arg(n.prefixo)
                                    .arg(QLatin1String(n.zeros));
    return contasDoNivel(run, n,
        kDescricao.arg(QStringLiteral("(CASE WHEN Z.CODRE IS NOT NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END)"),
            codigoNivel, foraDasSomas()));
}

Statement orcada(const Run& run)
{
    return { kOrcada.arg(foraDasSomas()), { run.period().Entidade } };
}

Statement alterada(const Run& run)
{
    return { kAlterada.arg(foraDasSomas()), { run.period().Entidade, run.period().dtfim } };
}

Statement realizada(const Run& run)
{
    return { kRealizada.arg(foraDasSomas()),
        { run.period().dtini.month(), run.period().dtfim.month(), run.period().dtfim,
            run.period().Entidade } };
}

QVector<Statement> statements(const Run& run)
{
    QVector<Statement> statements { orcada(run), alterada(run), realizada(run) };
    for (const NivelReceita& n : niveisReceita())
        statements.append(contas(run, n));
    return statements;
}

void fillConta(Run& run, const Conta& c, Record& record)
{
    run.setRecordHeader(record, c.column(1), c.column(0));
    record.set("CodOrgao", c.column(5));
    record.set("CodUndOrcamentaria", c.column(6));
    record.set("CodContaReceita", c.column(7));
    record.set("CodContaContabil", c.column(3));
    record.set("PrevInicialReceita", quantia(c.quantias[0]));
    record.set("PrevAtualizadaReceita", quantia(c.quantias[1]));
    record.set("ReceitaRealizada", quantia(c.quantias[3]));
    record.set("MetaArrecadacaoBimestral", quantia(c.quantias[2]));
    const QString tipo = valueText(c.column(8));
    record.set("TipoNivelConta", tipo);
    record.set("NumNivelConta", c.column(10));
    // Only an analytic account carries its budget lines' resource link.
    record.set(
        "CodRecVinculado", tipo == QLatin1String("A") ? c.column(11) : QVariant(QStringLiteral("000000000")));
    record.set("Descricao", c.column(9));
    record.set("CaracPeculiar", c.column(4));
}

bool produce(Run& run, Records& records)
{
    const SomasDasContas orcadas(run, orcada(run), { "VALOR" });
    const SomasDasContas alteradas(run, alterada(run), { "VALOR" });
    const SomasDasContas realizadas(run, realizada(run), { "PERIODO", "ATEFIM" });

    QVector<Conta> todas;
    for (const NivelReceita& n : niveisReceita()) {
        QVector<Conta> nivel;
        run.readRows(contas(run, n), [&](const Row& row) {
            Conta c;
            for (const char* column : kColumns)
                c.columns.append(row[column]);
            const Quantias orcado = orcadas.da(n, row);
            const Quantias realizado = realizadas.da(n, row);
            c.quantias = { orcado[0], orcado[0] + alteradas.da(n, row)[0], realizado[0], realizado[1] };
            c.codigo = formatValue(orcamento::codContaReceita(), c.column(7));
            nivel.append(c);
        });
        // Rows alike in every column but the amounts come from accounts found by different
        // lines: their order and their merging follow the amounts, as the DISTINCT over
        // every column would.
        for (const Conta* c : distinctByAmounts(
                 nivel, [](const Conta& c) -> const auto& { return c.columns; },
                 [](const Conta& c) -> const auto& { return c.quantias; }))
            todas.append(*c);
    }
    // The court reads the accounts in code order: an account before those below it.
    std::stable_sort(
        todas.begin(), todas.end(), [](const Conta& a, const Conta& b) { return a.codigo < b.codigo; });

    return run.addRecords(records, todas, [&](const Conta& c, Record& record) { fillConta(run, c, record); });
}

} // namespace

const CourtFile BalanceteReceita {
    .layout = { QStringLiteral("BalanceteReceita"),
        withHeader({
            orcamento::contaDeReceita(),
            text("PrevInicialReceita", 17, Format::V),
            text("PrevAtualizadaReceita", 17, Format::V),
            text("ReceitaRealizada", 17, Format::V),
            text("MetaArrecadacaoBimestral", 15, Format::V),
            orcamento::nivelDaContaReceita(),
            text("CodRecVinculado", 9, Format::S),
            text("Descricao", 255, Format::S),
            text("CaracPeculiar", 3, Format::S),
        }) },
    .produce = produce,
    .statements = statements,
};

} // namespace generator::files
