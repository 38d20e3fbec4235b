// The application exception handler and the database-error translator: message
// texts to boxes, the route from event handlers, and the texts a real Firebird
// database gives for structure errors, key violations, update conflicts, the
// maintenance lock and a lost connection.
#include "Application.h"
#include "Connection.h"
#include "DataModule.h"
#include "ErrorTranslator.h"
#include "Errors.h"
#include "ExceptionHandler.h"
#include "Hooks.h"
#include "ModuleLocale.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QMainWindow>
#include <QSqlQuery>
#include <functional>
#include <optional>
#include <vector>

using platform::MsgIcon;
using namespace testsupport;

namespace
{

// Tests the application exception handler and the database-error translator by comparing the
// message boxes that a ScriptedDialogs instance records: their texts, caption, icon, buttons and
// owner. The handler tests throw an exception of a chosen class through platform::guarded. The
// translator tests pass a message straight to shell::TrataErro. The expected texts are assembled
// from the shared constants and from tableBox and columnBox, so every advice sentence is compared
// character for character. The real-database tests open DM->Conexao on a TempSuite inside a
// DataModuleScope and capture the engine's own text with failureText. They then replay that text
// through runGuarded or TrataErro, and check haltCount for program ends.
const QString kAddress = QStringLiteral("\"https://suporte.exemplo.com.br/atualizador\" - \"Downloads\".");
const QString kComo
    = QStringLiteral("Atualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-"
                     "\"Atualização da Base de Dados\" !!!\r\r");
const QString kA1
    = QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
                     "\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site ")
    + kAddress;
const QString kA2
    = QStringLiteral(
          "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet "
          "no site ")
    + kAddress;
const QString kA3
    = QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
                     "\"TABDEF\" pelo atualizador automático ou pela internet no site ")
    + kAddress + QLatin1Char(' ');
const QString kA4
    = QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
                     "\"TABDEF\" através do módulo \"atualizador automático via internet\" ou pelo site ")
    + kAddress;

// Builds the box expected for an unknown table; only the name varies. An empty name still yields
// the pair of quotes, which is what the row "T2 phrase at the end" expects. The box uses kA3, the
// advice variant that ends with a trailing space.
QString tableBox(const QString& table)
{
    return QStringLiteral("A Tabela \"") + table
        + QStringLiteral("\" não foi encontrada no banco de dados !! \r") + kComo + kA3;
}

// Builds the box expected for an unknown column, with kA4 as its advice. A qualified name such as
// C.XYZ is passed in whole, alias included, because the expected boxes keep the prefix.
QString columnBox(const QString& column)
{
    return QStringLiteral("O Campo \"") + column + QStringLiteral("\" não foi encontrado na tabela !! \r")
        + kComo + kA4;
}

// kOther is the generic prefix, with the raw message following directly; the rows with an empty or
// unreadable message get kSemDescricao in its place.
const QString kOther = QStringLiteral("O seguinte erro ocorreu.\rErro:");
const QString kSemDescricao = QStringLiteral("erro não identificado (sem descrição).");
// kLost precedes the lost-connection texts; lostConnection cuts it off with mid(kLost.size()) to
// recover the driver's own words.
const QString kLost = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
// kProblemas is the translator's prefix for a text that matches none of its cases; an empty text
// gives this prefix alone, as the translator row "empty" expects.
const QString kProblemas = QStringLiteral("Ocorreram Problemas...\r");
// kFkBox is followed in every expected box by ExtraiObjeto's result: a line feed, then the
// constraint name up to and including its closing quote.
const QString kFkBox
    = QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                     "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:");
// kPkBox is followed by the whole error text passed through upperAZ, not by an extracted name.
const QString kPkBox = QStringLiteral(
    "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
const QString kColumnBox
    = QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                     "Atualização do TABDEF...\r\rPode ser "
                     "Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:");
// kDeadlockBox is the prefix of the box shown before the program is ended;
// deadlockEndsAfterTheEvent checks when that end happens.
const QString kDeadlockBox = QStringLiteral(
    "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema entre em "
    "contato com "
    "seu representante ou suporte técnico, informando o problema abaixo.\r\rDescrição do problema: \r");
// kLockMessage is the text of the E_BLOQUEIO exception that maintenanceLock creates;
// translatorBoxes also uses it in capitals.
const QString kLockMessage = QStringLiteral("Operação não permitida, banco de dados bloqueado!");

// The kinds of exception the module raises, as the table rows name them.
enum Kind { Database, Driver, Conversion, Module, Standard, Foreign };

// Maps a row's kind to the class thrown, so the handler decides by class before it looks at the
// text. Foreign throws an int, which carries no message, so the handler can only show
// kSemDescricao. Every case throws, which is what [[noreturn]] needs.
[[noreturn]] void throwKind(int kind, const QString& text)
{
    switch (kind) {
    case Database:
        throw platform::DatabaseError(text);
    case Driver:
        throw platform::DriverError(text);
    case Conversion:
        throw platform::ConversionError(text);
    case Module:
        throw platform::AppError(text);
    case Standard:
        throw std::runtime_error(text.toStdString());
    default:
        throw 42;
    }
}

// Runs a statement on the module's connection the way an event handler would.
void runGuarded(const QString& sql)
{
    // The exception from execute is left to guarded, so the installed handler shows the box
    // exactly as it would for an event handler. Tests that need the raw text call failureText
    // instead.
    platform::guarded([&] { shell::DM->Conexao.execute(sql); });
}

// The text the module's connection reports for a failing statement.
QString failureText(const QString& sql)
{
    // Only platform::DatabaseError is caught; any other exception leaves the function and fails
    // the calling test. An empty result means the statement succeeded, and realWriteErrors checks
    // for exactly that.
    try {
        shell::DM->Conexao.execute(sql);
    } catch (const platform::DatabaseError& e) {
        return e.message();
    }
    return QString();
}

// Records, for each box, whether a marker event posted beforehand had been delivered
// and how often the program had been ended by then.
class WatchingDialogs : public ScriptedDialogs
{
public:
    // Records the state before delegating, so each list entry shows what had already happened when
    // that box was shown, and not after it was closed.
    int message(const platform::MessageRequest& request) override
    {
        deliveredAtBox << delivered;
        haltsAtBox << haltCount();
        return ScriptedDialogs::message(request);
    }
    // Set through the raw pointer held by Marker. In deadlockEndsAfterTheEvent the dialogs object
    // is declared before the marker, so it outlives the pointer.
    bool delivered = false;
    QList<bool> deliveredAtBox;
    QList<int> haltsAtBox;
};

// Sets the flag when its QEvent::User arrives. When posted ahead of a call, the flag shows whether
// that call processed pending events before its first box.
class Marker : public QObject
{
public:
    explicit Marker(bool* flag)
        : m_flag(flag)
    {
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            *m_flag = true;
            return true;
        }
        return QObject::event(e);
    }

private:
    bool* m_flag;
};

// An object whose event handler lets an exception escape.
class Thrower : public QObject
{
public:
    // Runs inside event(), so whatever it throws leaves Qt's event delivery rather than a direct
    // call.
    std::function<void()> action;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            action();
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

// init runs before each row and resets the halt counter, so haltCount reflects only the current
// row. initTestCase installs the handler once for the whole run.
class TstErrors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { shell::InstalaTrataExcecao(); }
    void init() { resetHalts(); }

    void installedByTheSettingsRead();
    void handlerBoxes_data();
    void handlerBoxes();
    void realConversionErrors_data();
    void realConversionErrors();
    void internalFaults_data();
    void internalFaults();
    void escapingEventHandlers_data();
    void escapingEventHandlers();
    void realStructureErrors_data();
    void realStructureErrors();
    void realDriverErrors_data();
    void realDriverErrors();
    void lostConnection_data();
    void lostConnection();
    void eventsDatabaseAfterAReconnect();

    void extraiObjeto_data();
    void extraiObjeto();
    void translatorBoxes_data();
    void translatorBoxes();
    void deadlockEndsAfterTheEvent();
    void realWriteErrors_data();
    void realWriteErrors();
    void maintenanceLock_data();
    void maintenanceLock();
};

// Checks that a settings read installs the handler again after it was cleared, and that the form
// object stays the one created first, parented to the application.
void TstErrors::installedByTheSettingsRead()
{
    TempSuite suite;
    QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    // Taken before the handler is cleared, so the later comparison proves the form is reused and
    // not recreated.
    shell::TfrmAppException* first = shell::frmAppException;
    QVERIFY(first);
    QCOMPARE(first->parent(), QCoreApplication::instance());

    platform::setExceptionHandler({});
    QVERIFY(!platform::hasExceptionHandler());
    // The value read is discarded; only the installation it causes matters here.
    shell::settingsValue(QStringLiteral("Ano"));
    QVERIFY(platform::hasExceptionHandler());
    // A repeated installation only re-assigns the event.
    QCOMPARE(shell::frmAppException, first);

    ScriptedDialogs dialogs;
    // The translated "Record/Key deleted" box, and not a generic one, proves that the reinstalled
    // handler is the translating one.
    platform::guarded([] { throw platform::DatabaseError(QStringLiteral("Record/Key deleted")); });
    QCOMPARE(
        dialogs.texts(), QStringList { QStringLiteral("Este registro foi excluído por outro usuário!!") });
}

// Each row gives an exception kind, its message, and the expected box, caption and icon. Rows
// whose names share a leading number exercise variants of one message pattern.
void TstErrors::handlerBoxes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("box"); // empty: no box at all
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");

    const QString at = QStringLiteral("Atenção");
    const QString estrutura = QStringLiteral("ERRO DE ESTRUTURA");
    const int info = int(MsgIcon::Information);

    // The name is taken from between the apostrophes, and the table from the text before ": ".
    QTest::newRow("1 field not found")
        << int(Database) << QStringLiteral("CdsX: Field 'NOME' not found")
        << QStringLiteral("O Campo \"NOME\" não foi encontrado na tabela CdsX!! \r") + kComo + kA1
        << estrutura << info;
    QTest::newRow("1 field NOT FOUND upper")
        << int(Database) << QStringLiteral("QrGeral: Field 'VALOR' NOT FOUND")
        << QStringLiteral("O Campo \"VALOR\" não foi encontrado na tabela "
                          "QrGeral!! \r")
            + kComo + kA1
        << estrutura << info;
    // Without apostrophes the expected name runs from the eighth character to the end: "Field "
    // plus one character is skipped, so "OME not found" remains. The table is empty because there
    // is no colon.
    QTest::newRow("1 no apostrophe") << int(Database) << QStringLiteral("Field NOME not found")
                                     << QStringLiteral(
                                            "O Campo \"OME not found\" não foi encontrado na tabela !! \r")
            + kComo + kA1 << estrutura
                                     << info;
    // A changed field type gets different repair steps and the kA2 advice, which does not mention
    // TABDEF.
    QTest::newRow("2 expected type") << int(Database)
                                     << QStringLiteral("CdsX: Field 'VALOR' is not of the expected type")
                                     << QStringLiteral(
                                            "O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a "
                                            "estrutura dos arquivos!!!\rEntre no \"Módulo Principal\"- Menu "
                                            "\"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da "
                                            "Estrutura\"!!!\r\r")
            + kA2 << estrutura << info;
    // The bare phrase gets a Warning icon. Row 18, with a trailing full stop, gets another text
    // and the Information icon, so the match depends on that stop.
    QTest::newRow("3 key violation alone")
        << int(Database) << QStringLiteral("Key violation")
        << QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!") << at
        << int(MsgIcon::Warning);
    QTest::newRow("4 master") << int(Database)
                              << QStringLiteral("Master has detail records. Cannot delete or modify.")
                              << QStringLiteral(
                                     "Não é possivel deletar este registro.\rEstá sendo utilizado em "
                                     "outro(s) cadastro(s).\r\rVerifique e tente novamente...")
                              << at << info;
    QTest::newRow("5 date") << int(Database) << QStringLiteral("'31/02/2014' is not a valid date")
                            << QStringLiteral("Data inválida, favor redigitá-la.") << at << info;
    QTest::newRow("6 N1") << int(Database) << QStringLiteral("Field 'NOME' must have a value")
                          << QStringLiteral("O Campo 'NOME' deve ser preenchido!!") << at << info;
    QTest::newRow("7 locked") << int(Database)
                              << QStringLiteral("Record locked by another user. Table: DESPES")
                              << QStringLiteral(
                                     "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro "
                                     "usuário.\r\rVerifique, ou tente mais tarde.")
                              << at << info;
    // The engine's own texts for a row another user holds get the same box.
    const QString lockBox = QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro "
                                           "usuário.\r\rVerifique, ou tente mais "
                                           "tarde.");
    // These engine texts contain "deadlock" but still get the held-record box, and not
    // kDeadlockBox, which would end the program.
    QTest::newRow("7 engine update conflict")
        << int(Database)
        << QStringLiteral(
               "deadlock - update conflicts with concurrent update - concurrent transaction number is 57")
        << lockBox << at << info;
    QTest::newRow("7 engine lock conflict")
        << int(Database) << QStringLiteral("lock conflict on no wait transaction - deadlock") << lockBox << at
        << info;
    QTest::newRow("7 engine lock time-out")
        << int(Database)
        << QStringLiteral(
               "lock time-out on wait transaction - unsuccessful metadata update - object T is in use")
        << lockBox << at << info;
    QTest::newRow("8 deleted") << int(Database) << QStringLiteral("Record/Key deleted")
                               << QStringLiteral("Este registro foi excluído por outro usuário!!") << at
                               << info;
    QTest::newRow("9 N2") << int(Database) << QStringLiteral("Field value required. Field: NOME")
                          << QStringLiteral("O Campo NOME deve ser preenchido!!") << at << info;
    // Without "Field:" the words after "Field " stand in for the name, giving "value required"
    // inside the sentence.
    QTest::newRow("9 N2 without Field:")
        << int(Database) << QStringLiteral("Field value required")
        << QStringLiteral("O Campo value required deve ser preenchido!!") << at << info;
    QTest::newRow("10 closed") << int(Database)
                               << QStringLiteral("Cannot perform this operation on a closed dataset")
                               << QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!")
                               << at << info;
    QTest::newRow("11 printer") << int(Database)
                                << QStringLiteral("There is no default printer currently selected")
                                << QStringLiteral(
                                       "ATENÇÃO! Não existe impressora instala ou definida como padrão.")
                                << at << info;
    QTest::newRow("12 table file") << int(Database)
                                   << QStringLiteral("Table does not exist. File: C:\\DADOS\\X.DB")
                                   << QStringLiteral("O Arquivo não existe. -> C:\\DADOS\\X.DB") << at
                                   << info;
    QTest::newRow("13 edit mode") << int(Database)
                                  << QStringLiteral("CdsAux: Dataset not in edit or insert mode")
                                  << QStringLiteral("O Arquivo não está em modo edição ou inserção!!") << at
                                  << info;
    QTest::newRow("14 focus") << int(Database)
                              << QStringLiteral("Cannot focus a disabled or invisible window")
                              << QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!")
                              << at << info;
    QTest::newRow("15 empty dataset")
        << int(Database) << QStringLiteral("CdsAux: Cannot perform this operation on an empty dataset")
        << QStringLiteral("Operação inválida em uma tabela vazia!!") << at << info;
    QTest::newRow("16 datalink") << int(Database) << QStringLiteral("Circular datalinks are not allowed")
                                 << QStringLiteral("Ocorreu um Circular Datalink!!") << at << info;
    QTest::newRow("17 float") << int(Database)
                              << QStringLiteral("'1,2,3' is not a valid floating point value")
                              << QStringLiteral("Número inválido favor redigitá-lo!") << at << info;
    QTest::newRow("18 key violation with full stop")
        << int(Database) << QStringLiteral("Key violation.")
        << QStringLiteral("Violação de chave primária! Código já existe! Verifique! \rKey violation.") << at
        << info;
    QTest::newRow("19 input") << int(Database)
                              << QStringLiteral("Invalid input value.  Use escape key to abandon")
                              << QStringLiteral(
                                     "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] "
                                     "para retornar o conteúdo anterior")
                              << at << info;
    // The entered value and the upper bound both get "%" appended. Negative numbers and comma
    // decimals are copied exactly as written.
    QTest::newRow("20 range")
        << int(Database)
        << QStringLiteral("150 is not a valid value for field 'PERC'. The allowed range is 0 to 100")
        << QStringLiteral("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <PERC>  "
                          "deve estar entre  <0>  e  <100%>")
        << at << info;
    QTest::newRow("20 range negative")
        << int(Database)
        << QStringLiteral("-5,5 is not a valid value for field 'TAXA'. The allowed range "
                          "is -1 to 10,25")
        << QStringLiteral("O Valor Informado de: <-5,5%> é Inválido!!  O Valor do Campo  "
                          "<TAXA>  deve estar entre  <-1>  e  <10,25%>")
        << at << info;
    const QString network = QStringLiteral(
        "Unable to complete network request to host \"srv01\". - Error reading data from the connection.");
    // The whole message follows kLost. The "any case" row, in lower case, shows that the phrase is
    // matched regardless of case.
    QTest::newRow("21 network") << int(Database) << network << kLost + network << at << info;
    QTest::newRow("21 any case") << int(Database) << QStringLiteral("unable to complete network request")
                                 << kLost + QStringLiteral("unable to complete network request") << at
                                 << info;
    QTest::newRow("21 killed attachment") << int(Database) << QStringLiteral("connection shutdown")
                                          << kLost + QStringLiteral("connection shutdown") << at << info;
    const QString pk = QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_T1\" on table "
                                      "\"T1\" - Problematic key value is (\"ID\" = 1)");
    // A data-layer text that matches no case is shown unchanged, with no kOther prefix; the driver
    // row below expects the prefix for the same text.
    QTest::newRow("22 data-layer text") << int(Database) << pk << pk << at << info;
    // An empty data-layer message has an empty expected box, which handlerBoxes checks as no box
    // at all.
    QTest::newRow("22 empty") << int(Database) << QString() << QString() << at << info;

    // The engine's texts through the driver are errors from outside the data-access
    // layer: the generic box, the structure advice, and a lost connection reopened.
    QTest::newRow("driver text") << int(Driver) << pk << kOther + pk << at << info;
    QTest::newRow("driver empty text") << int(Driver) << QString() << kOther + kSemDescricao << at << info;
    QTest::newRow("driver key violation phrase") << int(Driver) << QStringLiteral("Key violation")
                                                 << kOther + QStringLiteral("Key violation") << at << info;
    QTest::newRow("driver lost connection") << int(Driver) << QStringLiteral("connection shutdown")
                                            << kLost + QStringLiteral("connection shutdown") << at << info;
    QTest::newRow("driver table unknown")
        << int(Driver)
        << QStringLiteral(
               "Dynamic SQL Error - SQL error code = -204 - Table unknown - RARIZ_X - At line 1, column 15")
        << tableBox(QStringLiteral("RARIZ_X")) << estrutura << info;
    QTest::newRow("driver column unknown")
        << int(Driver)
        << QStringLiteral(
               "Dynamic SQL Error - SQL error code = -206 - Column unknown - C.XYZ - At line 1, column 8")
        << columnBox(QStringLiteral("C.XYZ")) << estrutura << info;

    // A structure text of the data-access layer keeps its advice too.
    QTest::newRow("database table unknown")
        << int(Database)
        << QStringLiteral(
               "Dynamic SQL Error - SQL error code = -204 - Table unknown - RARIZ_X - At line 1, column 15")
        << tableBox(QStringLiteral("RARIZ_X")) << estrutura << info;
    QTest::newRow("database column unknown")
        << int(Database)
        << QStringLiteral(
               "Dynamic SQL Error - SQL error code = -206 - Column unknown - C.XYZ - At line 1, column 8")
        << columnBox(QStringLiteral("C.XYZ")) << estrutura << info;

    // A conversion error gets a fixed preface followed directly by its raw message.
    QTest::newRow("conversion") << int(Conversion) << QStringLiteral("'abc' is not a valid date")
                                << QStringLiteral(
                                       "Data ou Número Inválido.\r Verifique se os dados digitados estão "
                                       "dentro da faixa permitida! O seguinte Erro Ocorreu:'abc' is not a "
                                       "valid date")
                                << at << info;

    // For a module text split into lines, the table name is the line after "Table unknown",
    // whether the lines end in \n or \r\n. With the phrase on the last line the name is empty.
    QTest::newRow("T2 line feeds") << int(Module)
                                   << QStringLiteral(
                                          "Dynamic SQL Error\nSQL error code = -204\nTable unknown\nRARIZ_X\n"
                                          "At line 1, column 15")
                                   << tableBox(QStringLiteral("RARIZ_X")) << estrutura << info;
    QTest::newRow("T2 CR LF") << int(Module)
                              << QStringLiteral(
                                     "Dynamic SQL Error\r\nSQL error code = -204\r\nTable unknown\r\nRARIZ_X"
                                     "\r\nAt line 1, column 15")
                              << tableBox(QStringLiteral("RARIZ_X")) << estrutura << info;
    // A standard exception carrying the phrase in mixed case is still recognised as a structure
    // error.
    QTest::newRow("T2 any case, last line") << int(Standard) << QStringLiteral("table UNKNOWN\nRARIZ_X")
                                            << tableBox(QStringLiteral("RARIZ_X")) << estrutura << info;
    QTest::newRow("T2 phrase at the end")
        << int(Module) << QStringLiteral("Table unknown") << tableBox(QString()) << estrutura << info;
    QTest::newRow("C2 line feeds") << int(Module)
                                   << QStringLiteral(
                                          "Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nXYZ\nAt "
                                          "line 1, column 8")
                                   << columnBox(QStringLiteral("XYZ")) << estrutura << info;
    QTest::newRow("module text") << int(Module)
                                 << QStringLiteral("Não é possível criar o diretório: /x/TABDEF/")
                                 << kOther + QStringLiteral("Não é possível criar o diretório: /x/TABDEF/")
                                 << at << info;
    // The class decides before the text: a library phrase in a module error is not translated.
    QTest::newRow("key violation outside the data layer")
        << int(Module) << QStringLiteral("Key violation") << kOther + QStringLiteral("Key violation") << at
        << info;
    // The lost-connection phrase from a standard exception gets only the generic box, unlike the
    // same kind of phrase from the data layer.
    QTest::newRow("lost connection outside the data layer")
        << int(Standard) << QStringLiteral("unable to complete")
        << kOther + QStringLiteral("unable to complete") << at << info;
    QTest::newRow("standard exception") << int(Standard) << QStringLiteral("disco cheio")
                                        << kOther + QStringLiteral("disco cheio") << at << info;
    // The int thrown for Foreign carries no text, so the expected box ends in kSemDescricao.
    QTest::newRow("not a standard exception")
        << int(Foreign) << QString() << kOther + kSemDescricao << at << info;
}

// Each row must show a single box with only an OK button, or no box at all when the expected text
// is empty.
void TstErrors::handlerBoxes()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, box);
    QFETCH(QString, caption);
    QFETCH(int, icon);

    ScriptedDialogs dialogs;
    platform::guarded([&] { throwKind(kind, message); });
    if (box.isEmpty()) {
        QCOMPARE(dialogs.shown.size(), 0);
        return;
    }
    QCOMPARE(dialogs.texts(), QStringList { box });
    QCOMPARE(dialogs.shown[0].caption, caption);
    QCOMPARE(int(dialogs.shown[0].icon), icon);
    QCOMPARE(dialogs.shown[0].buttons, int(platform::BtnOk));
}

// The expected column holds only the ending of the message. The test builds the full text as the
// preface, then "O valor '", then the input, then this ending.
void TstErrors::realConversionErrors_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("date") << QStringLiteral("date") << QStringLiteral("31/02/2014")
                          << QStringLiteral("' não é uma data válida");
    QTest::newRow("number") << QStringLiteral("number") << QStringLiteral("12.5")
                            << QStringLiteral("' não é um número válido");
    // What a maintenance window's integer edit meets: the field is named.
    QTest::newRow("integer field") << QStringLiteral("integer field") << QStringLiteral("x99")
                                   << QStringLiteral("' não é um número inteiro válido no campo CODIGO");
    QTest::newRow("date field") << QStringLiteral("date field") << QStringLiteral("32/01/2014")
                                << QStringLiteral("' não é uma data válida no campo DATA");
}

// The conversions run through the module's own locale functions and a dataset field, so the
// compared texts are the platform's messages and not strings composed by the test.
void TstErrors::realConversionErrors()
{
    QFETCH(QString, what);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ScriptedDialogs dialogs;
    platform::guarded([&] {
        if (what == QLatin1String("date")) {
            platform::ModuleLocale::textToDate(text);
        } else if (what == QLatin1String("number")) {
            platform::ModuleLocale::textToFloat(text);
        } else {
            platform::ClientDataSet ds;
            ds.addField(QStringLiteral("CODIGO"), platform::FieldKind::Integer);
            ds.addField(QStringLiteral("DATA"), platform::FieldKind::Date);
            ds.createDataSet();
            ds.append();
            // Field 0 is the integer CODIGO and field 1 is the date DATA. The row name picks one,
            // and the expected text names the same field.
            ds.field(what == QLatin1String("integer field") ? 0 : 1).setAsString(text);
        }
    });
    QCOMPARE(dialogs.shown.size(), 1);
    const QString preface
        = QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da "
                         "faixa permitida! O seguinte Erro Ocorreu:");
    QCOMPARE(dialogs.texts(), QStringList { preface + QStringLiteral("O valor '") + text + expected });
}

// Four faults times two debugger states gives eight rows, named like "2 debugger".
void TstErrors::internalFaults_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("debugger");
    for (int fault = 0; fault < 4; ++fault) {
        for (bool debugger : { false, true }) {
            const QByteArray name = QByteArray::number(fault) + (debugger ? " debugger" : " no debugger");
            QTest::newRow(name.constData()) << fault << debugger;
        }
    }
}

// Each fault makes a standard library exception: out_of_range, bad_optional_access,
// bad_function_call and bad_cast. Its what() is saved and the exception rethrown, so the handler
// receives the original and the box can be compared with the saved text.
void TstErrors::internalFaults()
{
    QFETCH(int, fault);
    QFETCH(bool, debugger);
    // The probe decides which box the handler shows. It is cleared before any comparison, so a
    // failing row does not leave it set for later tests.
    shell::setDebuggerProbe([debugger] { return debugger; });
    ScriptedDialogs dialogs;
    QString what;
    auto provoke = [&] {
        try {
            switch (fault) {
            case 0: {
                std::vector<int> empty;
                (void)empty.at(3);
                break;
            }
            case 1: {
                std::optional<int> none;
                (void)none.value();
                break;
            }
            case 2: {
                std::function<void()> nothing;
                nothing();
                break;
            }
            default: {
                QObject plain;
                (void)dynamic_cast<QWidget&>(static_cast<QObject&>(plain));
                break;
            }
            }
        } catch (const std::exception& e) {
            what = QString::fromUtf8(e.what());
            throw;
        }
    };
    // QTest fails the row if this warning is never logged, so every row also checks that the
    // handler reports the fault as a single line.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^internal fault: [^\\n]+$")));
    platform::guarded(provoke);
    shell::setDebuggerProbe({});
    // A non-empty text proves that the catch ran, meaning the fault really was a std::exception.
    QVERIFY(!what.isEmpty());
    if (!debugger) {
        // Shown as any other error, never silent.
        QCOMPARE(dialogs.texts(), QStringList { kOther + what });
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Atenção"));
        QCOMPARE(dialogs.shown[0].icon, MsgIcon::Information);
        return;
    }
    QCOMPARE(dialogs.texts(),
        QStringList { QStringLiteral(
                          "Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote "
                          "o módulo que você está operando\r e contate seu representante...\r\r")
            + what });
}

// In these rows "what" selects 0 a database error, 1 a runtime_error, 2 a SilentAbort and 3 halt.
// "boxes" is the expected count, and "posted" chooses the event queue over a direct send.
void TstErrors::escapingEventHandlers_data()
{
    QTest::addColumn<int>("what");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<bool>("posted");
    QTest::newRow("database error, sent") << 0 << 1 << false;
    QTest::newRow("database error, posted") << 0 << 1 << true;
    QTest::newRow("standard exception, posted") << 1 << 1 << true;
    QTest::newRow("silent abort, sent") << 2 << 0 << false;
    QTest::newRow("silent abort, posted") << 2 << 0 << true;
    QTest::newRow("halt, posted") << 3 << 0 << true;
}

void TstErrors::escapingEventHandlers()
{
    QFETCH(int, what);
    QFETCH(int, boxes);
    QFETCH(bool, posted);

    // The window is shown so that a box can have an owner, which the test then requires to be this
    // window.
    QMainWindow window;
    window.show();
    ScriptedDialogs dialogs;
    Thrower thrower;
    thrower.action = [what] {
        switch (what) {
        case 0:
            throw platform::DatabaseError(QStringLiteral("Record/Key deleted"));
        case 1:
            throw std::runtime_error("falhou");
        case 2:
            throw platform::SilentAbort();
        default:
            platform::halt();
        }
    };
    // A posted event is delivered from processEvents, so the exception crosses the event loop. A
    // sent event throws within the sendEvent call itself.
    if (posted) {
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
    } else {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &event);
    }
    QCOMPARE(dialogs.shown.size(), boxes);
    if (boxes)
        QCOMPARE(dialogs.shown[0].owner, &window); // owned by the application window
}

// Statements that name a table or column missing from the suite's database. A qualified column
// keeps its alias in the expected box.
void TstErrors::realStructureErrors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("box");
    QTest::newRow("select from unknown table")
        << QStringLiteral("SELECT * FROM RARIZ_NAOEXISTE") << tableBox(QStringLiteral("RARIZ_NAOEXISTE"));
    QTest::newRow("insert into unknown table")
        << QStringLiteral("INSERT INTO TCE_X (A) VALUES (1)") << tableBox(QStringLiteral("TCE_X"));
    QTest::newRow("unknown column") << QStringLiteral("SELECT BLOQDATA FROM CADCLI")
                                    << columnBox(QStringLiteral("BLOQDATA"));
    QTest::newRow("unknown qualified column")
        << QStringLiteral("SELECT C.CODTCE FROM CADCLI C") << columnBox(QStringLiteral("C.CODTCE"));
    QTest::newRow("unknown column in update")
        << QStringLiteral("UPDATE RARIZ_GRUPO SET CODTCE = 1") << columnBox(QStringLiteral("CODTCE"));
}

// The engine's own text, not one written by the test, must reach the structure box through
// guarded, with the "ERRO DE ESTRUTURA" caption.
void TstErrors::realStructureErrors()
{
    QFETCH(QString, sql);
    QFETCH(QString, box);
    TempSuite suite;
    QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    DataModuleScope dm;
    shell::DM->Conexao.open();
    ScriptedDialogs dialogs;
    runGuarded(sql);
    QCOMPARE(dialogs.texts(), QStringList { box });
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("ERRO DE ESTRUTURA"));
}

// "part" is a fragment that the engine's text must contain, which confirms the statement failed
// for the intended reason before the box is checked.
void TstErrors::realDriverErrors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("part");
    QTest::newRow("primary key") << QStringLiteral("INSERT INTO RARIZ_GRUPO (GRUPO) VALUES ('01')")
                                 << QStringLiteral("\"PK_RARIZ_GRUPO\"");
    QTest::newRow("required column") << QStringLiteral("INSERT INTO RARIZ_GRUPO (DESCRICAO) VALUES ('x')")
                                     << QStringLiteral("\"RARIZ_GRUPO\".\"GRUPO\"");
    QTest::newRow("syntax") << QStringLiteral("SELEC 1 FROM RDB$DATABASE") << QStringLiteral("SELEC");
}

// The row '01' is inserted first so that the primary-key row fails. The text is read once with
// failureText, and then the same statement is run guarded. The box must be kOther plus that exact
// text, so these engine texts are not translated on this path.
void TstErrors::realDriverErrors()
{
    QFETCH(QString, sql);
    QFETCH(QString, part);
    TempSuite suite;
    QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    suite.sql(QStringLiteral("INSERT INTO RARIZ_GRUPO (GRUPO) VALUES ('01')"));
    DataModuleScope dm;
    shell::DM->Conexao.open();
    const QString text = failureText(sql);
    QVERIFY2(text.contains(part), qPrintable(text));
    ScriptedDialogs dialogs;
    runGuarded(sql);
    QCOMPARE(dialogs.texts(), QStringList { kOther + text });
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Atenção"));
    QCOMPARE(dialogs.shown[0].icon, MsgIcon::Information);
}

void TstErrors::lostConnection_data()
{
    QTest::addColumn<bool>("reopenFails");
    QTest::newRow("reopened") << false;
    QTest::newRow("reopening fails") << true;
}

void TstErrors::lostConnection()
{
    QFETCH(bool, reopenFails);
    TempSuite suite;
    QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    DataModuleScope dm;
    platform::Connection& conexao = shell::DM->Conexao;
    conexao.open();
    // The attachment identifier before the loss is kept so that a real reconnection can be told
    // apart from the same attachment.
    const int before = currentAttachment(conexao);

    int connects = 0;
    const QString network = QStringLiteral("Unable to complete network request to host \"srv01\".");
    auto original = conexao.beforeConnect;
    // Wraps the original hook to count reconnection attempts and, when reopenFails is set, to fail
    // them. reopenFails is captured by reference, so clearing it further down changes later
    // attempts.
    conexao.beforeConnect = [&](platform::Connection& c) {
        ++connects;
        if (reopenFails)
            throw platform::DatabaseError(network);
        original(c);
    };

    // Ends the server-side attachment, so the next statement meets a lost connection.
    killAttachment(conexao);
    ScriptedDialogs dialogs;
    runGuarded(QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
    QVERIFY(!dialogs.texts().isEmpty());
    // The driver's text after the kLost prefix; upperAZ makes the check for "CONNECTION SHUTDOWN"
    // independent of case.
    const QString lost = dialogs.texts().first().mid(kLost.size());
    QVERIFY2(shell::upperAZ(lost).contains(QLatin1String("CONNECTION SHUTDOWN")), qPrintable(lost));
    // Exactly one reopening is tried for the lost statement, whichever way it ends.
    QCOMPARE(connects, 1);
    if (!reopenFails) {
        QCOMPARE(dialogs.texts(), QStringList { kLost + lost });
        QVERIFY(conexao.isOpen());
        QVERIFY(currentAttachment(conexao) != before);
        return;
    }
    // The failed reopening is reported through the handler once, and not retried at once;
    // the driver's text follows a sentence that says what failed.
    const QString reopening
        = kLost + QStringLiteral("\rNão foi possível abrir o banco de dados novamente.\rErro: ");
    QCOMPARE(dialogs.texts(), (QStringList { kLost + lost, reopening + network }));
    QVERIFY(!conexao.isOpen());
    // Still down: the next statement tries again and says so in the same words.
    dialogs.clear();
    runGuarded(QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
    QCOMPARE(connects, 2);
    QCOMPARE(dialogs.texts(), QStringList { reopening + network });
    // Back again: the next statement opens the database and runs, without a word.
    reopenFails = false;
    dialogs.clear();
    runGuarded(QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
    QCOMPARE(connects, 3);
    QCOMPARE(dialogs.texts(), QStringList());
    QVERIFY(conexao.isOpen());
    QVERIFY(currentAttachment(conexao) != before);
}

// The server restarts while both databases are attached: the statement that meets the loss
// is told once, and the events database, whose attachment is gone too, is opened again at its
// next use (the generator's events list) without a failure of its own.
void TstErrors::eventsDatabaseAfterAReconnect()
{
    // Both attachments are ended, but only the statement on the main connection reports the loss.
    // The events connection is reopened by the list's next open, with no box.
    TempSuite suite;
    QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    DataModuleScope dm;
    platform::Connection& conexao = shell::DM->Conexao;
    platform::Connection& eventos = shell::DM->ConexaoPCASP;
    conexao.open();
    eventos.open();
    // Read from the events connection, whose new attachment is compared at the end.
    const int before = currentAttachment(eventos);
    killAttachment(eventos);
    killAttachment(conexao);

    ScriptedDialogs dialogs;
    runGuarded(QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
    QCOMPARE(dialogs.texts().size(), 1);
    QVERIFY2(dialogs.texts().first().startsWith(kLost), qPrintable(dialogs.texts().first()));
    QVERIFY(conexao.isOpen());

    dialogs.clear();
    platform::ClientDataSet& lista = shell::DM->cdsEventos;
    // Set before opening; the list query's parameters are supplied through params.
    lista.params = { QStringLiteral("2014"), QStringLiteral("SP") };
    platform::guarded([&] { lista.open(); });
    QCOMPARE(dialogs.texts(), QStringList());
    QVERIFY(lista.active());
    QVERIFY(!eventos.lost());
    QVERIFY(currentAttachment(eventos) != before);
}

// ExtraiObjeto returns a line feed followed by the text from the position up to and including the
// next double quote, or to the end when none follows. "quote at the start" shows that a quote at
// the position itself ends the result at once. A position past the end, or an empty text, gives
// the line feed alone.
void TstErrors::extraiObjeto_data()
{
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("objeto");
    const QString fk
        = QStringLiteral("violation of FOREIGN KEY constraint \"FK_DESPES_FICHA\" on table \"DESPES\"");
    QTest::newRow("quoted") << fk << int(fk.indexOf(QLatin1String("FK_")))
                            << QStringLiteral("\nFK_DESPES_FICHA\"");
    // Position 11 is just past "constraint ", the first character of the name.
    QTest::newRow("no closing quote") << QStringLiteral("constraint FK_DESPES_FICHA on table DESPES") << 11
                                      << QStringLiteral("\nFK_DESPES_FICHA on table DESPES");
    QTest::newRow("quote at the start") << QStringLiteral("\"FK_A\"") << 0 << QStringLiteral("\n\"");
    QTest::newRow("last character") << QStringLiteral("FK_A") << 3 << QStringLiteral("\nA");
    QTest::newRow("beyond the end") << QStringLiteral("FK_A") << 9 << QStringLiteral("\n");
    QTest::newRow("empty") << QString() << 0 << QStringLiteral("\n");
}

void TstErrors::extraiObjeto()
{
    QFETCH(QString, mensagem);
    QFETCH(int, posicao);
    QFETCH(QString, objeto);
    QCOMPARE(shell::ExtraiObjeto(mensagem, posicao), objeto);
}

// Each row lists every box TrataErro shows, in order. A text that matches several cases yields
// several boxes.
void TstErrors::translatorBoxes_data()
{
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QStringList>("boxes");

    const QString none = QStringLiteral("Arithmetic overflow or division by zero has occurred.");
    QTest::newRow("none") << none << QStringList { kProblemas + none };
    QTest::newRow("empty") << QString() << QStringList { kProblemas };

    // Without double quotes, the object after "Checagem:" runs from the constraint name to the end
    // of the text.
    const QString anulado = QStringLiteral("Operation violates CHECK constraint valor_menor_anulado on view "
                                           "or table DESPES - At trigger 'CHECK_12'");
    QTest::newRow("annulment check")
        << anulado
        << QStringList { QStringLiteral(
               "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar "
               "negativo devido já existir uma anulação! \rA Operação será cancelada.\r\r "
               "Checagem:\nvalor_menor_anulado on view or table DESPES - At trigger '"
               "CHECK_12'") };

    const QString fk
        = QStringLiteral("violation of FOREIGN KEY constraint \"FK_DESPES_FICHA\" on table \"DESPES\"");
    QTest::newRow("foreign key") << fk << QStringList { kFkBox + QStringLiteral("\nFK_DESPES_FICHA\"") };
    const QString fkOpen = QStringLiteral("violation of FOREIGN KEY constraint fk_despes_ficha");
    QTest::newRow("foreign key without closing quote")
        << fkOpen << QStringList { kFkBox + QStringLiteral("\nfk_despes_ficha") };

    const QString unique = QStringLiteral(
        "attempt to store duplicate value (visible to active transactions) in unique index \"RDB$PRIMARY1\"");
    QTest::newRow("unique index") << unique << QStringList { kPkBox + shell::upperAZ(unique) };
    // A text holding both a foreign-key constraint and a "PK_" name gets the foreign-key box first
    // and then the primary-key box.
    const QString both
        = QStringLiteral("violation of FOREIGN KEY constraint \"FK_A\" on table \"B\" - \"PK_B\"");
    QTest::newRow("foreign and primary key, in order")
        << both << QStringList { kFkBox + QStringLiteral("\nFK_A\""), kPkBox + shell::upperAZ(both) };

    // The required-field box is fixed; unlike the handler's row 6, it does not name the field.
    QTest::newRow("required") << QStringLiteral("Field 'NOME' must have a value")
                              << QStringList { QStringLiteral(
                                     "Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\r"
                                     "Favor Informar um Valor") };
    const QString column = QStringLiteral(
        "Dynamic SQL Error - SQL error code = -206 - Column unknown - NOPE - At line 1, column 8");
    QTest::newRow("unknown column") << column << QStringList { kColumnBox + shell::upperAZ(column) };
    // Only a to z are upper-cased: a text already in capitals keeps Ç and Ã and is no lock message.
    const QString capitals = QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!");
    QTest::newRow("lock text in capitals") << capitals << QStringList { kProblemas + capitals };
}

// TrataErro must return true for every row. With no window shown, each box has the "Erro" caption,
// the Error icon and no owner, and no row ends the program.
void TstErrors::translatorBoxes()
{
    QFETCH(QString, mensagem);
    QFETCH(QStringList, boxes);
    ScriptedDialogs dialogs;
    QVERIFY(shell::TrataErro(mensagem));
    QCOMPARE(dialogs.texts(), boxes);
    for (const auto& box : dialogs.shown) {
        QCOMPARE(box.caption, QStringLiteral("Erro"));
        QCOMPARE(box.icon, MsgIcon::Error);
        QCOMPARE(box.owner, nullptr);
    }
    QCOMPARE(haltCount(), 0);
}

// A deadlock that is not a held-row conflict shows kDeadlockBox, owned by the window, and then the
// foreign-key box for the rest of the text. The program ends only later, when events are next
// processed.
void TstErrors::deadlockEndsAfterTheEvent()
{
    QMainWindow window;
    window.show();
    WatchingDialogs dialogs;
    Marker marker(&dialogs.delivered);
    // Posted before TrataErro; deliveredAtBox then shows that pending events were processed before
    // the first box appeared.
    QCoreApplication::postEvent(&marker, new QEvent(QEvent::User));

    // A deadlock that is no lock conflict on a held row.
    const QString text = QStringLiteral("deadlock - violation of FOREIGN KEY constraint \"FK_X\"");
    shell::TrataErro(text);
    QCOMPARE(dialogs.texts(), (QStringList { kDeadlockBox + text, kFkBox + QStringLiteral("\nFK_X\"") }));
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Atenção"));
    QCOMPARE(dialogs.shown[0].icon, MsgIcon::Warning);
    QCOMPARE(dialogs.shown[0].owner, &window);
    // Pending messages were processed before the first box; the rest of the call ran
    // before the program ended.
    QCOMPARE(dialogs.deliveredAtBox, (QList<bool> { true, true }));
    QCOMPARE(dialogs.haltsAtBox, (QList<int> { 0, 0 }));
    QCOMPARE(haltCount(), 0);
    // The end of the program is delivered only by this event processing, after TrataErro has
    // returned.
    QCoreApplication::processEvents();
    QCOMPARE(haltCount(), 1);
}

// "setup" is run on the suite before the connection opens, "concurrent" adds a second user's
// change, and "prefix" and "part" bound the single expected box.
void TstErrors::realWriteErrors_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("concurrent");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("part"); // found in the box; at its end when atEnd
    QTest::addColumn<bool>("atEnd");

    const QString grupo
        = QStringLiteral("INSERT INTO RARIZ_GRUPO (GRUPO, DESCRICAO) VALUES ('01', 'Educação');");
    // The box ends with the engine text upper-cased by upperAZ, as the kPkBox translations do.
    QTest::newRow("primary key") << grupo << QStringLiteral("INSERT INTO RARIZ_GRUPO (GRUPO) VALUES ('01')")
                                 << false << kPkBox
                                 << QStringLiteral(
                                        "\"PK_RARIZ_GRUPO\" ON TABLE \"RARIZ_GRUPO\" - PROBLEMATIC "
                                        "KEY VALUE IS (\"GRUPO\" = '01')")
                                 << true;
    QTest::newRow("foreign key on insert")
        << QString() << QStringLiteral("INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('99', '01')")
        << false << kFkBox << QStringLiteral("\nFK_RARIZ_SUBGRUPO_GRUPO\"") << true;
    QTest::newRow("foreign key on delete")
        << grupo + QStringLiteral("INSERT INTO RARIZ_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('01', '01');")
        << QStringLiteral("DELETE FROM RARIZ_GRUPO WHERE GRUPO = '01'") << false << kFkBox
        << QStringLiteral("\nFK_RARIZ_SUBGRUPO_GRUPO\"") << true;
    QTest::newRow("unknown column") << QString() << QStringLiteral("UPDATE RARIZ_GRUPO SET CODTCE = '1'")
                                    << false << kColumnBox
                                    << QStringLiteral("COLUMN UNKNOWN - CODTCE - AT LINE 1, COLUMN 24")
                                    << true;
    // The engine's validation text matches no case, so it follows kProblemas in its original case.
    QTest::newRow("required column") << QString()
                                     << QStringLiteral("INSERT INTO RARIZ_GRUPO (DESCRICAO) VALUES ('x')")
                                     << false << kProblemas
                                     << QStringLiteral(
                                            "validation error for column \"RARIZ_GRUPO\".\"GRUPO\", value "
                                            "\"*** null ***\"")
                                     << true;
    // A row another user changed is a held record, not a reason to end the program.
    QTest::newRow("update conflict") << grupo
                                     << QStringLiteral(
                                            "UPDATE RARIZ_GRUPO SET DESCRICAO = 'b' WHERE GRUPO = '01'")
                                     << true << QStringLiteral("Acesso ao registro foi negado.")
                                     << QStringLiteral("Verifique, ou tente mais tarde.") << true;
}

// The engine's text is captured first and then fed straight to TrataErro, not through guarded, so
// only the translator's box is checked.
void TstErrors::realWriteErrors()
{
    QFETCH(QString, setup);
    QFETCH(QString, sql);
    QFETCH(bool, concurrent);
    QFETCH(QString, prefix);
    QFETCH(QString, part);
    QFETCH(bool, atEnd);

    TempSuite suite;
    QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    if (!setup.isEmpty())
        suite.sql(setup);
    DataModuleScope dm;
    platform::Connection& conexao = shell::DM->Conexao;
    conexao.open();

    QString text;
    if (concurrent) {
        // Another user changes and commits the row after this transaction began.
        conexao.startTransaction();
        platform::Connection other;
        other.database = conexao.database;
        other.open();
        other.execute(QStringLiteral("UPDATE RARIZ_GRUPO SET DESCRICAO = 'a' WHERE GRUPO = '01'"));
        other.close();
        text = failureText(sql);
        // Ends the transaction that received the conflict, so the row is not held while the box is
        // checked.
        conexao.rollback();
    } else {
        text = failureText(sql);
    }
    QVERIFY2(!text.isEmpty(), "the statement should have failed");

    ScriptedDialogs dialogs;
    shell::TrataErro(text);
    QCOMPARE(dialogs.shown.size(), 1);
    const QString box = dialogs.shown[0].text;
    QVERIFY2(box.startsWith(prefix), qPrintable(box));
    QVERIFY2(atEnd ? box.endsWith(part) : box.contains(part), qPrintable(box));
    // No case of real write errors ends the program.
    QCoreApplication::processEvents();
    QCOMPARE(haltCount(), 0);
}

void TstErrors::maintenanceLock_data()
{
    // "bloqueio" goes into CADCLI.BLOQBANCO. "reachable" false points the settings at another
    // year, and "catastrophic" raises a different exception.
    QTest::addColumn<QString>("bloqueio"); // BLOQBANCO as an SQL literal
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<bool>("catastrophic");
    QTest::newRow("locked") << QStringLiteral("'S'") << true << false;
    QTest::newRow("not locked") << QStringLiteral("'N'") << true << false;
    QTest::newRow("flag empty") << QStringLiteral("NULL") << true << false;
    QTest::newRow("catastrophic failure, locked") << QStringLiteral("'S'") << true << true;
    QTest::newRow("database unreachable") << QStringLiteral("'S'") << false << false;
}

void TstErrors::maintenanceLock()
{
    QFETCH(QString, bloqueio);
    QFETCH(bool, reachable);
    QFETCH(bool, catastrophic);

    TempSuite suite;
    QVERIFY2(suite.isValid(), qPrintable(suite.error()));
    // The suite's maintenance lock refuses writes with an exception of the database.
    suite.sql(QStringLiteral(
                  "DELETE FROM CADCLI;"
                  "INSERT INTO CADCLI (CLNT1, MEXER, BLOQBANCO, BLOQNOME, BLOQMSG) VALUES ('Prefeitura', 0, ")
        + bloqueio
        + QStringLiteral(", 'José Araújo', 'Fechamento do mês de março');"
                         "CREATE EXCEPTION E_BLOQUEIO '")
        + kLockMessage
        + QStringLiteral("';"
                         "CREATE EXCEPTION E_FALHA 'Falha catastrófica';"));
    DataModuleScope dm;
    shell::DM->Conexao.open();
    const QString text = failureText(QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION ")
        + (catastrophic ? QStringLiteral("E_FALHA") : QStringLiteral("E_BLOQUEIO"))
        + QStringLiteral("; END"));
    QVERIFY2(
        text.contains(catastrophic ? QStringLiteral("Falha catastrófica") : kLockMessage), qPrintable(text));
    // Rewritten after the text is captured, so only TrataErro's own lookup of the lock row is
    // affected. It then falls back to kProblemas.
    if (!reachable)
        suite.writeSettings({ { QStringLiteral("Ano"), QStringLiteral("1999") } });

    ScriptedDialogs dialogs;
    shell::TrataErro(text);
    // With 'N' or NULL the engine text is shown unchanged. With 'S' and a reachable database, the
    // lock box quotes the person and message from CADCLI. This holds even in the catastrophic row,
    // whose text is not the lock message.
    QString box = text;
    if (!reachable)
        box = kProblemas + text;
    else if (bloqueio == QLatin1String("'S'"))
        box = QStringLiteral(
                  "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA "
                  "Operação será cancelada.\r\rUsuário responsável pelo bloqueio: José Araújo\rMensagem do "
                  "usuário: Fechamento do mês de março\r\rErro: ")
            + text;
    QCOMPARE(dialogs.texts(), QStringList { box });
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Erro"));
    QCOMPARE(dialogs.shown[0].icon, MsgIcon::Error);
}

COLVANE_TEST_MAIN(TstErrors)
#include "tst_errors.moc"
