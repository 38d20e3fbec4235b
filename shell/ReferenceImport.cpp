#include "Hooks.h"

#include "DataModule.h"
#include "DataPacket.h"
#include "Dialogs.h"
#include "Errors.h"
#include "Settings.h"
#include "WaitWindow.h"

#include <QFileInfo>
#include <QLabel>
#include <QSqlQuery>
#include <functional>
#include <memory>

namespace shell
{

namespace
{

const QString kArquivoGrupo = QStringLiteral("RARIZ_GRUPO.XML");
const QString kArquivoSubgrupo = QStringLiteral("RARIZ_SUBGRUPO.XML");
const QString kArquivoDesdobro = QStringLiteral("RARIZ_DESDOBRO.XML");

const QString kSelectGrupo = QStringLiteral("SELECT A.* FROM RARIZ_GRUPO A");
const QString kSelectSubgrupo = QStringLiteral("SELECT A.* FROM RARIZ_SUBGRUPO A");
const QString kSelectVinculo = QStringLiteral("SELECT A.* FROM RARIZ_VINCULO A");
const QString kSelectAno = QStringLiteral("select mexer from cadcli");

const QString kArquivoAusente
    = QStringLiteral("Efetue a atualização dos Arquivos Auxiliares do TABDEF(VORMEL8)!");
const QString kFalhaGeral = QStringLiteral("Erro ao Importar os Vinculos do RAR/IZ");
const QString kCaptionErro = QStringLiteral("Erro");

QString texto(platform::ClientDataSet& ds, const char* campo)
{
    return ds.fieldByName(QLatin1String(campo)).asString();
}

// What a pass does with a row the database refuses when it is applied.
enum class Recusa {
    // Groups and subgroups carry no year: those already present from an earlier year are
    // refused by their key and skipped without a word.
    Ignora,
    // Links are the year's own: a refused link ends the pass like any failing row, so that
    // the import is rolled back and the next start tries the year again.
    Falha,
};

// One pass: every record of the reference file becomes a row of the table, applied at
// once. A failing row ends the pass, and the returned text names that row. Loading the
// file or opening the table is not a row failure: it leaves the pass as an exception.
QString importaArquivo(const QString& arquivo, const QString& select, const QString& tabela,
    const QStringList& campos, const QStringList& obrigatorios, const QString& ano, Recusa recusa,
    const std::function<QString(platform::ClientDataSet&)>& mensagemErro)
{
    platform::ClientDataSet& xml = DM->CdsXml;
    platform::ClientDataSet& geral = DM->CdsGeral;
    xml.close();
    platform::loadDataPacket(xml, arquivo);
    xml.first();
    geral.close();
    geral.commandText = select;
    geral.open();
    try {
        while (!xml.eof()) {
            geral.append();
            for (const QString& campo : campos) {
                const QString valor = xml.fieldByName(campo).asString();
                platform::Field& destino = geral.fieldByName(campo);
                // A value the file leaves out stays null in the table.
                if (valor.isEmpty())
                    destino.clear();
                else
                    destino.setAsString(valor);
            }
            if (!ano.isNull())
                geral.fieldByName(QStringLiteral("ANO")).setAsString(ano);
            // The codes are required: a reference row without one is a damaged row.
            for (const QString& campo : obrigatorios) {
                if (geral.fieldByName(campo).isNull())
                    throw platform::AppError(QStringLiteral("Field '%1' must have a value").arg(campo));
            }
            geral.post();
            const int recusadas
                = geral.applyUpdates(DM->Conexao, tabela, platform::ClientDataSet::UpdateWhere::KeyOnly);
            if (recusadas > 0 && recusa == Recusa::Falha)
                return mensagemErro(geral);
            // A refused row is not tried again with the next one: it would be refused again.
            geral.mergeChangeLog();
            xml.next();
        }
    } catch (const platform::SilentAbort&) {
        throw;
    } catch (const std::exception&) {
        return mensagemErro(geral);
    }
    return QString();
}

QString anoDoExercicio()
{
    QSqlQuery q = DM->Conexao.query(kSelectAno);
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

// Fills the court's link tables from the reference files of the table-definition folder,
// all in one transaction: either every group, subgroup and link of the files is in, or
// nothing is.
void ImportaTabelasReferencia(QWidget* owner)
{
    const QString pasta = RetornaCaminho(QStringLiteral("TD"));
    for (const QString& arquivo : { kArquivoGrupo, kArquivoSubgrupo, kArquivoDesdobro }) {
        if (!QFileInfo::exists(pasta + arquivo)) {
            platform::messageBox(kArquivoAusente, kCaptionErro, platform::MsgIcon::Error);
            return;
        }
    }

    std::unique_ptr<TfrmAguardeVista> espera(new TfrmAguardeVista(owner));
    struct Encerra {
        ~Encerra()
        {
            DM->CdsGeral.close();
            DM->CdsXml.close();
        }
    } encerra;
    espera->lblCaption->setText(QStringLiteral("Importando Vínculo do RAR/IZ"));
    espera->show();
    espera->repaint();

    try {
        TransacaoEntidade.begin(DM->Conexao);

        QString erro = importaArquivo(pasta + kArquivoGrupo, kSelectGrupo, QStringLiteral("RARIZ_GRUPO"),
            { QStringLiteral("GRUPO"), QStringLiteral("DESCRICAO"), QStringLiteral("TCE"),
                QStringLiteral("DESDOBRA") },
            { QStringLiteral("GRUPO") }, QString(), Recusa::Ignora, [](platform::ClientDataSet& ds) {
                return QStringLiteral("Erro ao importar o Grupo ") + texto(ds, "GRUPO") + QStringLiteral("-")
                    + texto(ds, "DESCRICAO");
            });

        if (erro.trimmed().isEmpty()) {
            erro = importaArquivo(pasta + kArquivoSubgrupo, kSelectSubgrupo, QStringLiteral("RARIZ_SUBGRUPO"),
                { QStringLiteral("GRUPO"), QStringLiteral("SUBGRUPO"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("TCE"), QStringLiteral("DESDOBRA") },
                { QStringLiteral("GRUPO"), QStringLiteral("SUBGRUPO") }, QString(), Recusa::Ignora,
                [](platform::ClientDataSet& ds) {
                    return QStringLiteral("Erro ao importar o Subgrupo ") + texto(ds, "GRUPO")
                        + QStringLiteral(".") + texto(ds, "SUBGRUPO") + QStringLiteral("-")
                        + texto(ds, "DESCRICAO");
                });
        }

        if (erro.trimmed().isEmpty()) {
            // Links belong to the fiscal year; groups and subgroups to none.
            erro = importaArquivo(pasta + kArquivoDesdobro, kSelectVinculo, QStringLiteral("RARIZ_VINCULO"),
                { QStringLiteral("GRUPO"), QStringLiteral("SUBGRUPO"), QStringLiteral("DESDOBRO"),
                    QStringLiteral("DESCRICAO"), QStringLiteral("TCE") },
                { QStringLiteral("GRUPO"), QStringLiteral("SUBGRUPO"), QStringLiteral("DESDOBRO") },
                anoDoExercicio(), Recusa::Falha, [](platform::ClientDataSet& ds) {
                    return QStringLiteral("Erro ao importar o Desdobro ") + texto(ds, "GRUPO")
                        + QStringLiteral(".") + texto(ds, "SUBGRUPO") + QStringLiteral(".")
                        + texto(ds, "DESDOBRO") + QStringLiteral("-") + texto(ds, "DESCRICAO");
                });
        }

        if (erro.trimmed().isEmpty()) {
            TransacaoEntidade.commit();
        } else {
            platform::messageBox(erro, kCaptionErro, platform::MsgIcon::Error);
            TransacaoEntidade.rollback();
        }
    } catch (const platform::SilentAbort&) {
        TransacaoEntidade.rollback();
        throw;
    } catch (const std::exception&) {
        TransacaoEntidade.rollback();
        platform::messageBox(kFalhaGeral, kCaptionErro, platform::MsgIcon::Error);
    }
}

} // namespace shell
