#include "ExceptionHandler.h"

#include "Application.h"
#include "DataModule.h"
#include "Dialogs.h"
#include "Errors.h"
#include "Hooks.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QMainWindow>
#include <functional>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

namespace shell
{

// Texts by which the engine reports a row that another transaction holds: the update
// conflict after the lock timeout of a write, and the lock conflicts of transactions that
// do not wait. They mean what the data-access layer calls a record locked by another user.
const char* const kLockConflict[] = {
    "UPDATE CONFLICTS WITH CONCURRENT UPDATE",
    "LOCK CONFLICT ON NO WAIT TRANSACTION",
    "LOCK TIME-OUT ON WAIT TRANSACTION",
};

bool isLockConflict(const QString& u)
{
    for (const char* marker : kLockConflict) {
        if (u.contains(QLatin1String(marker)))
            return true;
    }
    return false;
}

TfrmAppException* frmAppException = nullptr;

namespace
{

std::function<bool()> g_debuggerProbe;

const QString kAtencao = QStringLiteral("Atenção");
const QString kErroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
const QString kComoAtualizar
    = QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
const QString kAtualizeEstrutura = QStringLiteral("Atualize a estrutura dos arquivos!!!");

// Texts by which the driver reports that the attachment is gone: the network
// failure of a server connection, and the shutdown of the attachment or of the
// database (a killed attachment, an embedded database taken offline).
const char* const kLostConnection[] = {
    "UNABLE TO COMPLETE",
    "CONNECTION SHUTDOWN",
    "CONNECTION LOST TO DATABASE",
    "ERROR READING DATA FROM THE CONNECTION",
    "ERROR WRITING DATA TO THE CONNECTION",
};

// Positions below count from 1 and a missing text is position 0, the way the
// message rules are written; copy() never fails on a position out of range.
int pos(const QString& sub, const QString& s, int from = 1)
{
    return s.indexOf(sub, qMax(from, 1) - 1) + 1;
}

QString copy(const QString& s, int index, int count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return {};
    return s.mid(index - 1, count);
}

QString rest(const QString& s, int index)
{
    return copy(s, index, s.size());
}

QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString downloads()
{
    return quoted(enderecoDownloads()) + QStringLiteral(" - \"Downloads\".");
}

QString adviceA1()
{
    return QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
                          "\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site ")
        + downloads();
}

QString adviceA2()
{
    return QStringLiteral(
               "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela "
               "internet no site ")
        + downloads();
}

QString adviceA3()
{
    return QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
                          "\"TABDEF\" pelo atualizador automático ou pela internet no site ")
        + downloads() + QLatin1Char(' ');
}

QString adviceA4()
{
    return QStringLiteral(
               "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
               "\"TABDEF\" através do módulo \"atualizador automático via internet\" ou pelo site ")
        + downloads();
}

// The name on the line after a phrase of a server text. The driver joins the
// server's lines with " - "; older texts break them with CR LF or a line feed.
QString lineAfter(const QString& m, int end0)
{
    int i = end0;
    if (m.mid(i, 3) == QLatin1String(" - "))
        i += 3;
    else if (m.mid(i, 2) == QLatin1String("\r\n"))
        i += 2;
    else
        i += 1;
    if (i >= m.size())
        return {};
    int stop = m.size();
    for (const QString& separator : { QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral(" - ") }) {
        const int k = m.indexOf(separator, i);
        if (k >= 0 && k < stop)
            stop = k;
    }
    return m.mid(i, stop - i);
}

void box(const QString& text, const QString& caption = kAtencao,
    platform::MsgIcon icon = platform::MsgIcon::Information)
{
    platform::messageBox(text, caption, icon, platform::BtnOk, platform::BtnOk, applicationWindow());
}

// The structure errors of the server: a table or a column the database does not
// know. True when the text was one of them and its box was shown.
bool structureError(const QString& m)
{
    const QString u = upperAZ(m);
    const int table = u.indexOf(QLatin1String("TABLE UNKNOWN"));
    if (table >= 0) {
        const QString t2 = lineAfter(m, table + 13);
        box(QStringLiteral("A Tabela \"") + t2 + QStringLiteral("\" não foi encontrada no banco de dados !! ")
                + QLatin1Char('\r') + kAtualizeEstrutura + QLatin1Char('\r') + kComoAtualizar
                + QStringLiteral("\r\r") + adviceA3(),
            kErroEstrutura);
        return true;
    }
    if (u.contains(QLatin1String("COLUMN UNKNOWN"))) {
        const QString c2 = lineAfter(m, u.indexOf(QLatin1String("UNKNOWN")) + 7).left(19999);
        box(QStringLiteral("O Campo \"") + c2 + QStringLiteral("\" não foi encontrado na tabela !! ")
                + QLatin1Char('\r') + kAtualizeEstrutura + QLatin1Char('\r') + kComoAtualizar
                + QStringLiteral("\r\r") + adviceA4(),
            kErroEstrutura);
        return true;
    }
    return false;
}

bool isLostConnection(const QString& u)
{
    for (const char* marker : kLostConnection) {
        if (u.contains(QLatin1String(marker)))
            return true;
    }
    return false;
}

// Programming faults that C++ can catch stand where the original platform had an
// access violation; a real crash (a bad pointer) cannot be caught and ends the program.
bool isInternalFault(std::exception_ptr error, QString* text)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::logic_error& e) {
        *text = QString::fromUtf8(e.what());
    } catch (const std::bad_cast& e) {
        *text = QString::fromUtf8(e.what());
    } catch (const std::bad_typeid& e) {
        *text = QString::fromUtf8(e.what());
    } catch (const std::bad_function_call& e) {
        *text = QString::fromUtf8(e.what());
    } catch (const std::bad_optional_access& e) {
        *text = QString::fromUtf8(e.what());
    } catch (const std::bad_variant_access& e) {
        *text = QString::fromUtf8(e.what());
    } catch (...) {
        return false;
    }
    return true;
}

bool realDebuggerAttached()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toInt() != 0;
    }
    return false;
}

} // namespace

QString enderecoDownloads()
{
    return QStringLiteral("https://suporte.exemplo.com.br/atualizador");
}

QString upperAZ(const QString& text)
{
    QString u = text;
    for (QChar& c : u) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return u;
}

QWidget* applicationWindow()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    }
    return nullptr;
}

bool debuggerAttached()
{
    return g_debuggerProbe ? g_debuggerProbe() : realDebuggerAttached();
}

void setDebuggerProbe(std::function<bool()> probe)
{
    g_debuggerProbe = std::move(probe);
}

TfrmAppException::TfrmAppException(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("frmAppException"));
}

TfrmAppException::~TfrmAppException()
{
    if (frmAppException == this)
        frmAppException = nullptr;
}

void TfrmAppException::AppException(QObject*, std::exception_ptr error)
{
    if (!error)
        return;
    QString internal;
    try {
        std::rethrow_exception(error);
    } catch (const platform::SilentAbort&) {
        return;
    } catch (const platform::ConnectionLost& e) {
        // Found gone whatever its text: told as a lost connection. A reopening that just
        // failed is not tried again at once; the next action that needs the database does.
        if (e.reopenFailed())
            reopeningFailed(e.message());
        else
            lostConnection(e.message(), true);
    } catch (const platform::DriverError& e) {
        driverError(e.message());
    } catch (const platform::DatabaseError& e) {
        databaseError(e.message());
    } catch (const platform::ConversionError& e) {
        conversionError(e.message());
    } catch (const platform::AppError& e) {
        otherError(e.message());
    } catch (...) {
        if (isInternalFault(error, &internal)) {
            internalFault(internal);
            return;
        }
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            otherError(QString::fromUtf8(e.what()));
        } catch (...) {
            otherError(QString());
        }
    }
}

void TfrmAppException::databaseError(const QString& m)
{
    const QString u = upperAZ(m);
    const QString field = QStringLiteral("Field");

    if (m.contains(field)
        && (u.contains(QLatin1String("NOT FOUND"))
            || u.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE")))) {
        const int p = pos(field, m);
        const QString after = rest(m, p + 6);
        QString f = rest(after, 2);
        const int apostrophe = f.indexOf(QLatin1Char('\''));
        if (apostrophe >= 0)
            f = f.left(apostrophe);
        if (u.contains(QLatin1String("NOT FOUND"))) {
            const QString t = copy(m, 1, p - 3);
            box(QStringLiteral("O Campo \"") + f + QStringLiteral("\" não foi encontrado na tabela ") + t
                    + QStringLiteral("!! ") + QLatin1Char('\r') + kAtualizeEstrutura + QLatin1Char('\r')
                    + kComoAtualizar + QStringLiteral("\r\r") + adviceA1(),
                kErroEstrutura);
        } else {
            box(QStringLiteral("O Tipo do Campo \"") + f + QStringLiteral("\" foi modificado !!  ")
                    + QLatin1Char('\r') + kAtualizeEstrutura + QLatin1Char('\r')
                    + QStringLiteral(
                        "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                        "Dados\" - \"Correção da Estrutura\"!!!")
                    + QStringLiteral("\r\r") + adviceA2(),
                kErroEstrutura);
        }
        return;
    }
    if (m == QLatin1String("Key violation")) {
        box(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), kAtencao,
            platform::MsgIcon::Warning);
        return;
    }
    if (m == QLatin1String("Master has detail records. Cannot delete or modify.")) {
        box(QStringLiteral(
            "Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s)."
            "\r\rVerifique e tente novamente..."));
        return;
    }
    if (m.contains(QLatin1String("a valid date"))) {
        box(QStringLiteral("Data inválida, favor redigitá-la."));
        return;
    }
    if (m.contains(QLatin1String("must have a value"))) {
        const int q = pos(QStringLiteral("must have a value"), m);
        box(QStringLiteral("O Campo ") + copy(m, 7, q - 8) + QStringLiteral(" deve ser preenchido!!"));
        return;
    }
    if (m.contains(QLatin1String("Record locked by another user")) || isLockConflict(u)) {
        recordLocked();
        return;
    }
    if (m == QLatin1String("Record/Key deleted")) {
        box(QStringLiteral("Este registro foi excluído por outro usuário!!"));
        return;
    }
    if (m.contains(QLatin1String("Field value required"))) {
        const int r = pos(QStringLiteral("Field:"), m);
        box(QStringLiteral("O Campo ") + copy(m, r + 7, r + 27) + QStringLiteral(" deve ser preenchido!!"));
        return;
    }
    if (m == QLatin1String("Cannot perform this operation on a closed dataset")) {
        box(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
        return;
    }
    if (m.contains(QLatin1String("There is no default printer currently selected"))) {
        box(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
        return;
    }
    if (m.contains(QLatin1String("Table does not exist"))) {
        box(QStringLiteral("O Arquivo não existe. -> ") + rest(m, pos(QStringLiteral("File:"), m) + 6));
        return;
    }
    if (m.contains(QLatin1String("Dataset not in edit or insert mode"))) {
        box(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
        return;
    }
    if (m.contains(QLatin1String("Cannot focus a disable"))) {
        box(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
        return;
    }
    if (m.contains(QLatin1String("empty dataset"))) {
        box(QStringLiteral("Operação inválida em uma tabela vazia!!"));
        return;
    }
    if (m.contains(QLatin1String("Circular datalinks are not"))) {
        box(QStringLiteral("Ocorreu um Circular Datalink!!"));
        return;
    }
    if (m.contains(QLatin1String("is not a valid floating point"))) {
        box(QStringLiteral("Número inválido favor redigitá-lo!"));
        return;
    }
    if (m.contains(QLatin1String("Key violation"))) {
        box(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + m);
        return;
    }
    if (m.contains(QLatin1String("Invalid input value."))) {
        box(QStringLiteral(
            "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
            "conteúdo anterior"));
        return;
    }
    if (m.contains(QLatin1String("is not a valid value for field"))) {
        const int a = pos(QStringLiteral("is not a valid value for field"), m);
        const int b = pos(QStringLiteral("The allowed range is"), m);
        const int c = pos(QStringLiteral("to"), m, b + 1);
        const QString v = copy(m, 1, a - 1).trimmed();
        const QString name = copy(m, a + 32, (b - 4) - (a + 32) + 1).trimmed();
        const QString low = copy(m, b + 20, (c - 1) - (b + 20) + 1).trimmed();
        const QString high = rest(m, c + 2).trimmed();
        box(QStringLiteral("O Valor Informado de: <") + v
            + QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + name
            + QStringLiteral(">  deve estar entre  <") + low + QStringLiteral(">  e  <") + high
            + QStringLiteral("%>"));
        return;
    }
    if (isLostConnection(u)) {
        lostConnection(m, true);
        return;
    }
    if (structureError(m))
        return;
    if (!m.isEmpty())
        box(m);
}

void TfrmAppException::driverError(const QString& m)
{
    // The engine's own texts are errors from outside the data-access layer, except that
    // a lost connection is reopened whichever layer reports it: without that, every
    // later statement of the program would fail the same way.
    const QString u = upperAZ(m);
    if (isLostConnection(u)) {
        lostConnection(m, true);
        return;
    }
    // A row another user holds is told as the data-access layer tells it, whichever layer
    // saw the conflict (a save that waited its lock timeout reports it from the engine).
    if (isLockConflict(u)) {
        recordLocked();
        return;
    }
    otherError(m);
}

namespace
{
const QString kRegistroEmUso = QStringLiteral(
    "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais "
    "tarde.");
}

void TfrmAppException::recordLocked()
{
    box(kRegistroEmUso);
}

bool avisaRegistroEmUso(const QStringList& erros)
{
    for (const QString& erro : erros) {
        if (isLockConflict(upperAZ(erro))) {
            box(kRegistroEmUso);
            return true;
        }
    }
    return false;
}

void TfrmAppException::lostConnection(const QString& m, bool reopen)
{
    box(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + m);
    if (reopen)
        reconnect();
}

void TfrmAppException::reopeningFailed(const QString& m)
{
    box(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!\rNão foi possível abrir o banco de dados "
                       "novamente.\rErro: ")
        + m);
}

void TfrmAppException::conversionError(const QString& m)
{
    box(QStringLiteral(
            "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O "
            "seguinte Erro Ocorreu:")
        + m);
}

void TfrmAppException::internalFault(const QString& m)
{
    // One line on standard error for whoever reads the program's output; the user sees
    // the fault too, so that an action that failed is never taken for done.
    QString line = m;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    qWarning().noquote() << "internal fault:" << line;
    if (!debuggerAttached()) {
        genericBox(m);
        return;
    }
    box(QStringLiteral(
            "Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o módulo que "
            "você está operando\r e contate seu representante...\r\r")
        + m);
}

void TfrmAppException::otherError(const QString& m)
{
    if (structureError(m))
        return;
    genericBox(m);
}

void TfrmAppException::genericBox(const QString& m)
{
    // An error without a text of its own is never shown as an empty sentence.
    box(QStringLiteral("O seguinte erro ocorreu.\rErro:")
        + (m.trimmed().isEmpty() ? QStringLiteral("erro não identificado (sem descrição).") : m));
}

void TfrmAppException::reconnect()
{
    // A failure of the reopening is reported through this handler like any other,
    // but is not retried here: a connection that stays lost must not loop. It stays
    // marked lost, and the next action that needs it opens it again.
    if (!DM || m_reconnecting)
        return;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard { m_reconnecting };
    m_reconnecting = true;
    // The events database is usually on the same server: an attachment of it found gone
    // is opened again at its next use, as at its first.
    DM->ConexaoPCASP.checkAttachment();
    try {
        DM->Conexao.reopen();
    } catch (...) {
        platform::Application::handleException(std::current_exception());
    }
}

void InstalaTrataExcecao()
{
    if (!frmAppException)
        frmAppException = new TfrmAppException(QCoreApplication::instance());
    platform::setExceptionHandler([](std::exception_ptr error) {
        if (frmAppException)
            frmAppException->AppException(nullptr, error);
    });
}

} // namespace shell
