#include "Hooks.h"

#include "Application.h"
#include "DataModule.h"
#include "DataPacket.h"
#include "Dialogs.h"
#include "Errors.h"
#include "ExceptionHandler.h"
#include "Settings.h"
#include "WaitWindow.h"

#include <QDir>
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
const QString kSomenteLeitura
    = QStringLiteral("O banco de dados do exercício só permite leitura: nenhum vínculo foi importado.");

QString texto(platform::ClientDataSet& ds, const char* campo)
{
    return ds.fieldByName(QLatin1String(campo)).asString();
}

// A reference file the import does not take: its fields are not the texts the link tables
// hold. Told in the import's box with the file and the field.
class ArquivoRecusado : public platform::AppError
{
public:
    using AppError::AppError;
};

// The database refuses every change (it is marked read-only): no row is to blame.
class BancoSomenteLeitura : public platform::AppError
{
public:
    using AppError::AppError;
};

bool somenteLeitura(const QString& erro)
{
    return upperAZ(erro).contains(QLatin1String("READ-ONLY DATABASE"));
}

// A stop signal ends the program as closing the window does: the import stops at the next
// row, undoes what it wrote, and lets the window close.
void paraSeSolicitado()
{
    if (platform::terminationRequested())
        throw platform::SilentAbort();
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

// The file's field that each copied field comes from, or -1 when the file has none (a row
// then fails when it is copied).
QVector<int> camposDoArquivo(const platform::DataPacketReader& xml, const QStringList& campos)
{
    QVector<int> indices;
    for (const QString& campo : campos)
        indices.append(xml.indexOf(campo));
    return indices;
}

// Reads the whole file before its first row is applied. Every copied field must be text no
// wider than its column, and every value must fit it: a code is never cut, nor read as a
// number ("0010" would become "10"). A file that cannot be read raises the reader's error.
void verificaArquivo(const QString& arquivo, platform::ClientDataSet& geral, const QStringList& campos)
{
    platform::DataPacketReader xml(arquivo);
    const QVector<int> indices = camposDoArquivo(xml, campos);
    QVector<int> larguras(campos.size(), 0);
    const QString nome = QDir::toNativeSeparators(arquivo);
    for (int k = 0; k < campos.size(); ++k) {
        if (indices[k] < 0)
            continue;
        const platform::FieldDef& def = xml.fields().at(indices[k]);
        const platform::Field& coluna = geral.fieldByName(campos[k]);
        if (coluna.kind() != platform::FieldKind::String)
            continue;
        larguras[k] = coluna.size();
        if (def.kind != platform::FieldKind::String || def.size < 1 || def.size > coluna.size()) {
            const QString declarado = def.kind != platform::FieldKind::String
                ? QStringLiteral("do tipo \"%1\"").arg(platform::fieldKindName(def.kind))
                : QStringLiteral("com %1 caracteres").arg(def.size);
            throw ArquivoRecusado(QStringLiteral("O campo %1 do arquivo \"%2\" está declarado %3; a "
                                                 "importação espera um texto de até %4 caracteres.")
                                      .arg(campos[k], nome, declarado, QString::number(coluna.size())));
        }
    }
    int lidas = 0;
    while (xml.next()) {
        if (++lidas % 1024 == 0)
            paraSeSolicitado();
        for (int k = 0; k < campos.size(); ++k) {
            if (indices[k] < 0 || larguras[k] == 0)
                continue;
            const QString valor = xml.values().at(indices[k]).toString();
            // A damaged file may hold a value of megabytes: the box tells its length and
            // quotes only its start.
            if (valor.size() > larguras[k])
                throw ArquivoRecusado(
                    QStringLiteral("O campo %1 do arquivo \"%2\" traz no registro %3 (linha %4) um valor "
                                   "de %5 caracteres, mais longo que os %6 caracteres da coluna: %7.")
                        .arg(campos[k], nome, QString::number(lidas), QString::number(xml.lineNumber()),
                            QString::number(valor.size()), QString::number(larguras[k]),
                            platform::quotedValue(valor, QLatin1Char('"'))));
        }
    }
}

// One pass: every record of the reference file becomes a row of the table, applied at
// once; a row applied costs that row alone, whatever the size of the file or the table.
// A failing row ends the pass, and the returned text names that row. Reading the file or
// opening the table is not a row failure: it leaves the pass as an exception.
QString importaArquivo(const QString& arquivo, const QString& select, const QString& tabela,
    const QStringList& campos, const QStringList& obrigatorios, const QString& ano, Recusa recusa,
    const std::function<QString(platform::ClientDataSet&)>& mensagemErro)
{
    platform::ClientDataSet& geral = DM->CdsGeral;
    geral.close();
    geral.commandText = select;
    geral.open();
    // The file is read twice, row by row: whole first, then for its rows. A large file is
    // never held in memory.
    verificaArquivo(arquivo, geral, campos);
    platform::DataPacketReader xml(arquivo);
    const QVector<int> indices = camposDoArquivo(xml, campos);
    try {
        while (xml.next()) {
            paraSeSolicitado();
            geral.append();
            for (int k = 0; k < campos.size(); ++k) {
                if (indices[k] < 0)
                    throw platform::DatabaseError(
                        QStringLiteral("%1: Field '%2' not found").arg(DM->CdsXml.name, campos[k]));
                const QString valor = xml.values().at(indices[k]).toString();
                platform::Field& destino = geral.fieldByName(campos[k]);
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
            QStringList erros;
            const int recusadas = geral.applyUpdates(
                DM->Conexao, tabela, platform::ClientDataSet::UpdateWhere::KeyOnly, &erros);
            if (recusadas > 0 && somenteLeitura(erros.join(QLatin1Char('\n'))))
                throw BancoSomenteLeitura(erros.join(QLatin1Char('\n')));
            if (recusadas > 0 && recusa == Recusa::Falha)
                return mensagemErro(geral);
            // The row is in the table (or refused, and not to be tried again with the next
            // one): the dataset lets it go, so that it never grows with the file.
            geral.emptyDataSet();
        }
    } catch (const platform::SilentAbort&) {
        throw;
    } catch (const BancoSomenteLeitura&) {
        throw;
    } catch (const platform::ConnectionLost&) {
        throw; // no row is to blame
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
    espera->showPainted();

    // Undoes the import; on a lost connection the transaction is already gone with it.
    const auto desfaz = [] {
        try {
            TransacaoEntidade.rollback();
        } catch (const platform::DatabaseError&) {
        }
    };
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
    } catch (const platform::ConnectionLost&) {
        // Told by the application's handler, which opens the database again; the import
        // went with the transaction, and the next start imports the year again.
        desfaz();
        platform::Application::handleException(std::current_exception());
    } catch (const platform::PacketNotOpened& e) {
        // A reference file that cannot be opened (a folder under its name, removed since it
        // was found): named, with the cause.
        TransacaoEntidade.rollback();
        platform::messageBox(
            kFalhaGeral + QLatin1Char('\r') + e.message(), kCaptionErro, platform::MsgIcon::Error);
    } catch (const ArquivoRecusado& e) {
        TransacaoEntidade.rollback();
        platform::messageBox(
            kFalhaGeral + QLatin1Char('\r') + e.message(), kCaptionErro, platform::MsgIcon::Error);
    } catch (const std::exception& e) {
        TransacaoEntidade.rollback();
        if (somenteLeitura(QString::fromUtf8(e.what())))
            platform::messageBox(
                kFalhaGeral + QLatin1Char('\r') + kSomenteLeitura, kCaptionErro, platform::MsgIcon::Error);
        else
            platform::messageBox(kFalhaGeral, kCaptionErro, platform::MsgIcon::Error);
    }
}

} // namespace shell
