#include "DeclaracaoPublicacao.h"

#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

// The declaration's text, place and date come first; the header follows, CodigoUA last.
Layout declaracaoLayout(const QString& relatorio)
{
    return Layout { QStringLiteral("DeclaracaoPublicacao") + relatorio,
        {
            { QStringLiteral("Texto"), FieldKind::String, 31000 },
            { QStringLiteral("LocalDeclaracaoPublicacao") + relatorio, FieldKind::String, 255 },
            { QStringLiteral("DataDeclaracaoPublicacao") + relatorio, FieldKind::String, 10 },
            { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
            { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
            { QStringLiteral("Exercicio"), FieldKind::String, 4 },
            { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        },
        {} };
}

// The declarations of the report for the run's bimester (without leading zero) and the
// suite's year; the header is the installation's own entity's.
const QString kDeclaracaoRGF = QStringLiteral(
    "select  (select tabempresa.cgc from tabempresa where tabempresa.empresa = (select cadcli.empresa from "
    "cadcli)) as cgc, (select cadcli.empresa from cadcli) as empresa,a.* from rariz_publ a where "
    "a.bimestre = '");
const QString kDeclaracaoRREO = QStringLiteral(
    "select  (select tabempresa.cgc from tabempresa where tabempresa.empresa = (select cadcli.empresa from "
    "cadcli)) as cgc, (select cadcli.empresa from cadcli) as empresa, a.* from rariz_publ a where "
    "a.bimestre = '");
const QString kDoAno = QStringLiteral("' and a.exercicio = (select cadcli.mexer from cadcli) ");
const QString kTipoRGF = QStringLiteral("and a.tipo = 'RGF'");
const QString kTipoRREO = QStringLiteral("and a.tipo = 'RREO'");

void declaracao(TFrmGerador& g, const QString& relatorio, const QString& nome, const QString& gravado,
    const QString& inicio, const QString& tipo)
{
    CourtFile file;
    file.name = nome;
    file.writtenName = gravado;
    file.dataset = QStringLiteral("DeclaracaoPublicacao") + relatorio;
    file.query = inicio + QString::number(g.Bim.toInt()) + kDoAno + tipo;
    file.entityFilter = false;
    file.fillRecord
        = [relatorio](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
              g.setRecordHeader(registro, coluna(linha, "CGC"), coluna(linha, "EMPRESA"));
              TFrmGerador::setField(registro, QStringLiteral("DataDeclaracaoPublicacao") + relatorio,
                  QStringLiteral("D"), coluna(linha, "DATA"), 10);
              TFrmGerador::setField(registro, QStringLiteral("LocalDeclaracaoPublicacao") + relatorio,
                  QStringLiteral("S"), coluna(linha, "LOCAL"), 10);
              // The declaration text goes as stored: only the field's size limits it.
              registro.fieldByName(QStringLiteral("Texto")).setAsString(coluna(linha, "TEXTO"));
          };
    g.runCourtFile(file);
}

} // namespace

QVector<Layout> declaracaoPublicacaoLayouts()
{
    return { declaracaoLayout(QStringLiteral("RGF")), declaracaoLayout(QStringLiteral("RREO")) };
}

void DeclaracaoPublicacaoRGF(TFrmGerador& g)
{
    declaracao(g, QStringLiteral("RGF"), QStringLiteral("DeclaracaoPublicacaoRGF.xml"), QString(),
        kDeclaracaoRGF, kTipoRGF);
}

void DeclaracaoPublicacaoRREO(TFrmGerador& g)
{
    declaracao(g, QStringLiteral("RREO"), QStringLiteral("DeclaracaoPublicacaoRREO.XML"),
        QStringLiteral("DeclaracaoPublicacaoRREO.xml"), kDeclaracaoRREO, kTipoRREO);
}

} // namespace generator::files
