#include "ErrorTranslator.h"

#include "Application.h"
#include "Connection.h"
#include "Dialogs.h"
#include "ExceptionHandler.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSqlQuery>

namespace shell
{

namespace
{

const QString kBloqueioSql = QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI");

// Pending window messages are processed before each box, so that the window
// behind it is drawn in its current state.
void box(const QString& text, const QString& caption = QStringLiteral("Erro"),
    platform::MsgIcon icon = platform::MsgIcon::Error, QWidget* owner = nullptr)
{
    platform::processMessages();
    platform::messageBox(text, caption, icon, platform::BtnOk, platform::BtnOk, owner);
}

// A CHAR column comes back padded with blanks; the suite's flags are one letter.
QString charValue(const QVariant& value)
{
    QString text = value.toString();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// Asks the year database who locked it for maintenance and why, through a
// connection of its own. Raises when the database cannot be reached.
void verificaBloqueio(const QString& mensagem)
{
    const SuiteSettings settings = SuiteSettings::read();
    const QString ano = settings.value(QStringLiteral("Ano"));
    const QString dll = settings.value(QStringLiteral("DLL"));

    QString bloqueio;
    QString nome;
    QString mensagemUsuario;
    {
        platform::Connection temporaria;
        temporaria.clientLibrary = dll.isEmpty() ? QStringLiteral("fbclient.dll") : dll;
        temporaria.database
            = settings.path(QStringLiteral("B")) + QStringLiteral("KOVA") + ano + QStringLiteral(".FDB");
        temporaria.open();
        {
            QSqlQuery query = temporaria.query(kBloqueioSql);
            if (query.next()) {
                bloqueio = charValue(query.value(0));
                nome = query.value(1).toString();
                mensagemUsuario = query.value(2).toString();
            }
        }
        temporaria.close();
    }

    if (bloqueio == QLatin1String("S")) {
        box(QStringLiteral(
                "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA "
                "Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ")
            + nome + QLatin1Char('\r') + QStringLiteral("Mensagem do usuário: ") + mensagemUsuario
            + QLatin1Char('\r') + QLatin1Char('\r') + QStringLiteral("Erro: ") + mensagem);
    } else {
        box(mensagem);
    }
}

// The program ends once the event being handled is over: the request is queued,
// so the rest of this call and of the caller's event still run.
void encerraAposEvento()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        platform::halt();
    QMetaObject::invokeMethod(
        app, [] { platform::halt(); }, Qt::QueuedConnection);
}

} // namespace

QString ExtraiObjeto(const QString& mensagem, int posicao)
{
    const int start = qBound(0, posicao, int(mensagem.size()));
    const int quote = mensagem.indexOf(QLatin1Char('"'), start);
    const int end = quote < 0 ? int(mensagem.size()) : quote + 1;
    return QLatin1Char('\n') + mensagem.mid(start, end - start);
}

bool TrataErro(const QString& mensagem)
{
    const QString u = upperAZ(mensagem);
    bool tratado = false;
    bool encerra = false;

    // A row another user holds fails the save after its lock timeout with the engine's
    // "deadlock - update conflicts" text: told as a locked record, it does not end the
    // program, which a real deadlock still does.
    if (isLockConflict(u)) {
        box(QStringLiteral(
                "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, "
                "ou tente mais tarde."),
            QStringLiteral("Atenção"), platform::MsgIcon::Warning, applicationWindow());
        tratado = true;
    } else if (u.contains(QLatin1String("DEADLOCK"))) {
        box(QStringLiteral(
                "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                "problema entre em contato com seu representante ou suporte técnico, informando o "
                "problema abaixo.\r\rDescrição do problema: \r")
                + mensagem,
            QStringLiteral("Atenção"), platform::MsgIcon::Warning, applicationWindow());
        encerra = true;
        tratado = true;
    }
    if (u.contains(QLatin1String("VALOR_MENOR_ANULADO"))) {
        box(QStringLiteral(
                "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido "
                "já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:")
            + ExtraiObjeto(mensagem, u.indexOf(QLatin1String("VALOR_MENOR_ANULADO"))));
        tratado = true;
    }
    if (u.contains(QLatin1String("FK_"))) {
        box(QStringLiteral(
                "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar "
                "ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:")
            + ExtraiObjeto(mensagem, u.indexOf(QLatin1String("FK_"))));
        tratado = true;
    }
    if (u.contains(QLatin1String("UNIQUE INDEX")) || u.contains(QLatin1String("PK_"))) {
        box(QStringLiteral(
                "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                "cancelada.\r")
            + u);
        tratado = true;
    }
    if (u.contains(QLatin1String("MUST HAVE A VALUE"))) {
        box(QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"));
        tratado = true;
    }
    if (u.contains(QLatin1String("COLUMN UNKNOWN"))) {
        box(QStringLiteral(
                "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização "
                "do TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo "
                "Não Encontrado:")
            + u);
        tratado = true;
    }
    if (u.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || u.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        tratado = true;
        try {
            verificaBloqueio(mensagem);
        } catch (...) {
            // The lock could not be looked up: the text goes to the final box.
            tratado = false;
        }
    }

    if (!tratado)
        box(QStringLiteral("Ocorreram Problemas...\r") + mensagem);
    if (encerra)
        encerraAposEvento();
    return true;
}

} // namespace shell
