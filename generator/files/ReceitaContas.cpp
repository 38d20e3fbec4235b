/*
 * Defines the ten revenue levels and builds, per level, the statement of accounts whose reported
 * code is cut to the level's prefix and padded with that level's zeros. SomasDasContas reads one
 * source of per-line sums once and adds each row under every level's prefix, both of its own code
 * and of its origin code, in two separate tables. da then picks the table by whether the account
 * lies below an imported synthetic code and looks its CHAVE up there.
 */
#include "ReceitaContas.h"

#include "RollUp.h"
#include "Run.h"

#include <algorithm>

namespace generator::files
{

namespace
{

// Indexed by level minus one, so the order matters; prefix length plus zeros always make 25
// characters, e.g. level 5 is 8 characters then "00.00.00.00.00.00" (17).
const std::array<NivelReceita, 10> kNiveis { {
    { 1, 1, "000.00.00.00.00.00.00.00" },
    { 2, 2, "00.00.00.00.00.00.00.00" },
    { 3, 3, "0.00.00.00.00.00.00.00" },
    { 4, 4, ".00.00.00.00.00.00.00" },
    { 5, 8, "00.00.00.00.00.00" },
    { 6, 11, "00.00.00.00.00" },
    { 7, 14, "00.00.00.00" },
    { 8, 17, "00.00.00" },
    { 9, 20, "00.00" },
    { 10, 23, "00" },
} };

// The code an account reports: itself below an imported synthetic code, else its origin.
const QString kCodigoInformado
    = QStringLiteral("(CASE WHEN Z.CODRE IS NOT NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END)");

// An imported code, or a valid local code whose origin is an imported synthetic code.
const QString kContas = QStringLiteral(R"(FROM RECTAB A
LEFT JOIN RECTAB Z ON Z.CODRE = A.CODRE_ORIGEM AND Z.TIPO = 'S'
WHERE (A.VALIDO = 'S')
AND ((A.IMPORTADO = 'S') OR EXISTS (SELECT 1 FROM RECTAB L WHERE L.IMPORTADO = 'N' AND L.VALIDO = 'S'
 AND EXISTS (SELECT 1 FROM RECTAB Y WHERE Y.IMPORTADO = 'S' AND L.VALIDO = 'S' AND Y.TIPO = 'S'
 AND Y.CODRE = L.CODRE_ORIGEM) AND A.CODRE = L.CODRE))
AND (COALESCE(A.ENVIADO_TCE,'N') <> 'S')
AND (A.NIVEL = ?))");

// Columns of the chosen entity and of the reported code's own row. %1 reported code, %2
// level code, %3 the file's further columns, %4 the account's first characters; the
// parameters are the entity (twice), then the entity-wide organ and unit; the level is the
// last parameter, that of the accounts' condition below.
const QString kColunas = QStringLiteral(R"(SELECT DISTINCT
(SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?) AS EMPRESA,
(SELECT CGC FROM TABEMPRESA WHERE EMPRESA = ?) AS CODUNDGESTORA,
(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
CASE WHEN SUBSTRING(%1 FROM 1 FOR 1) = '9' THEN '62131000000000000' ELSE '62120000000000000' END AS BALCO_TCE,
CASE WHEN SUBSTRING(%1 FROM 1 FOR 3) = '917' THEN '105' ELSE '000' END AS CARACTERISTICA,
CAST(? AS CHAR(2)) AS CODORGAO, CAST(? AS CHAR(4)) AS CODUNDORCAMENTARIA,
%2 AS CODCONTARECEITA,
(SELECT RECTAB.TIPO FROM RECTAB WHERE (RECTAB.VALIDO = 'S') AND RECTAB.CODRE = %1) AS TIPO%3,
CASE WHEN Z.CODRE IS NOT NULL THEN 1 ELSE 0 END AS ABAIXODESINTETICA,
%4 AS CHAVE
)");

} // namespace

const NivelReceita& nivelReceita(int nivel)
{
    // Out-of-range numbers are clamped: below 1 gives level 1, above 10 gives level 10.
    return kNiveis[size_t(std::clamp(nivel, 1, 10) - 1)];
}

const std::array<NivelReceita, 10>& niveisReceita()
{
    return kNiveis;
}

QString foraDasSomas()
{
    // The condition names RECTAB.CODRE, so the statement it is put into must join RECTAB under
    // that name.
    return QStringLiteral("SUBSTRING(RECTAB.CODRE FROM 1 FOR 4) NOT IN ('9999') AND "
                          "SUBSTRING(RECTAB.CODRE FROM 1 FOR 2) NOT IN ('95')");
}

Statement contasDoNivel(const Run& run, const NivelReceita& n, const QString& extras)
{
    // For level 5 this is the first 8 characters of the reported code followed by
    // "00.00.00.00.00.00".
    const QString nivel = QStringLiteral("(SUBSTRING(%1 FROM 1 FOR %2) || '%3')")
                              .arg(kCodigoInformado)
                              .arg(n.prefixo)
                              .arg(QLatin1String(n.zeros));
    // The unpadded prefix, which is the key that SomasDasContas::da looks up.
    const QString chave = QStringLiteral("SUBSTRING(%1 FROM 1 FOR %2)").arg(kCodigoInformado).arg(n.prefixo);
    const int entidade = run.period().Entidade;
    // Parameter order follows the placeholders: entity twice, organ, unit, then the level for
    // kContas's last condition.
    return { kColunas.arg(kCodigoInformado, nivel, extras, chave) + kContas,
        { entidade, entidade, CodOrgaoPadrao, CodUndOrcamentariaPadrao, n.nivel } };
}

SomasDasContas::SomasDasContas(Run& run, const Statement& statement, const QVector<const char*>& columns)
    : m_columns(int(columns.size()))
{
    run.readRows(statement, [&](const Row& row) {
        Quantias q(m_columns);
        for (int i = 0; i < m_columns; ++i)
            q[i] = centavos(row[columns[i]]);
        const QVariant codigo = row["CODRE"];
        const QVariant origem = row["CODRE_ORIGEM"];
        const QString codigoTexto = codigo.toString();
        const QString origemTexto = origem.toString();
        // The first row reaching a key copies its amounts; each later row adds column by column.
        const auto soma = [&q](Quantias& destino) {
            if (destino.isEmpty())
                destino = q;
            else
                for (int i = 0; i < q.size(); ++i)
                    destino[i] += q[i];
        };
        // Each row counts at all ten levels, once per prefix length (1, 2, 3, 4, 8, …, 23); a null
        // code or origin leaves that table untouched.
        for (size_t nivel = 0; nivel < kNiveis.size(); ++nivel) {
            const int prefixo = kNiveis[nivel].prefixo;
            if (!codigo.isNull())
                soma(m_porCodigo[nivel][DbText(QStringView(codigoTexto).left(prefixo))]);
            if (!origem.isNull())
                soma(m_porOrigem[nivel][DbText(QStringView(origemTexto).left(prefixo))]);
        }
    });
}

Quantias SomasDasContas::da(const NivelReceita& n, const Row& conta) const
{
    const QVariant chave = conta["CHAVE"];
    // ABAIXODESINTETICA 1 means the reported code is the line's own code, so the sums by code
    // apply; otherwise those by origin.
    const auto& porChave = conta.integer("ABAIXODESINTETICA") == 1 ? m_porCodigo : m_porOrigem;
    const Quantias q
        = chave.isNull() ? Quantias() : porChave[size_t(n.nivel - 1)].value(DbText(chave.toString()));
    // A missing CHAVE or an account with no lines yields one zero per column, never an empty
    // vector.
    return q.isEmpty() ? Quantias(m_columns, 0) : q;
}

bool TemContaAnalitica(const Run& run, const QString& codigo, const QString& nivel)
{
    // A non-numeric level text converts to 0 and so clamps to level 1.
    const QString prefixo = codigo.left(nivelReceita(nivel.toInt()).prefixo);
    // Stops at the first analytic ("A") code; an empty list gives false.
    for (const ReceitaValida& valida : run.receitasValidas()) {
        if (valida.TIPO == QLatin1String("A") && valida.CODRE.startsWith(prefixo))
            return true;
    }
    return false;
}

} // namespace generator::files
