// "DeclaracaoPublicacaoRGF.xml" and "DeclaracaoPublicacaoRREO.xml": where and when the
// fiscal-management report and the budget-execution summary of the period were published.
#include "CourtFileTable.h"
#include "Run.h"

namespace generator::files
{

namespace
{

// The declarations of the report for the run's bimester (without leading zero) and the
// suite's year; the header is the installation's own entity's.
const QString kDeclaracaoRGF = QStringLiteral(
    "select  (select tabempresa.cgc from tabempresa where tabempresa.empresa = (select cadcli.empresa from "
    "cadcli)) as cgc, (select cadcli.empresa from cadcli) as empresa,a.* from rariz_publ a where "
    "a.bimestre = ?");
const QString kDeclaracaoRREO = QStringLiteral(
    "select  (select tabempresa.cgc from tabempresa where tabempresa.empresa = (select cadcli.empresa from "
    "cadcli)) as cgc, (select cadcli.empresa from cadcli) as empresa, a.* from rariz_publ a where "
    "a.bimestre = ?");
const QString kDoAno = QStringLiteral(" and a.exercicio = (select cadcli.mexer from cadcli) ");
const QString kTipoRGF = QStringLiteral("and a.tipo = 'RGF'");
const QString kTipoRREO = QStringLiteral("and a.tipo = 'RREO'");

// The declaration's text, place and date come first; the header follows, CodigoUA last.
CourtFile declaracao(const QString& relatorio, const QString& inicio, const QString& tipo)
{
    const QString local = QStringLiteral("LocalDeclaracaoPublicacao") + relatorio;
    const QString data = QStringLiteral("DataDeclaracaoPublicacao") + relatorio;
    return CourtFile {
        .layout = { QStringLiteral("DeclaracaoPublicacao") + relatorio,
            {
                // The declaration text goes as stored: only the field's size limits it.
                text("Texto", 31000, Format::Plain),
                // The place is cut to ten characters.
                { local, platform::FieldKind::String, 255, Format::S, 10 },
                { data, platform::FieldKind::String, 10, Format::D, 10 },
                header::codUndGestora(),
                header::bimestre(),
                header::exercicio(),
                header::codigoUA(),
            } },
        .statement =
            [inicio, tipo](const Run& run) {
                return Statement { inicio + kDoAno + tipo, { QString::number(run.period().Bim.toInt()) } };
            },
        .entities = EntityFilter::AllEntities,
        .fill =
            [local, data](Run& run, const Row& row, Record& record) {
                run.setRecordHeader(record, row["CGC"], row["EMPRESA"]);
                record.set(data, row["DATA"]);
                record.set(local, row["LOCAL"]);
                record.set("Texto", row["TEXTO"]);
            },
    };
}

} // namespace

const CourtFile DeclaracaoPublicacaoRGF = declaracao(QStringLiteral("RGF"), kDeclaracaoRGF, kTipoRGF);
const CourtFile DeclaracaoPublicacaoRREO = declaracao(QStringLiteral("RREO"), kDeclaracaoRREO, kTipoRREO);

} // namespace generator::files
