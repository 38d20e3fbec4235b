/*
 * Exercises the settings layer: the location resolver RetornaCaminho and its root helper Raiz, key
 * lookup, the per-user copy of the settings file under APPDATA, environment reads, the connection
 * test, and how often the settings file is read. init gives each test a fresh temporary folder,
 * used as both the program folder and the current folder, and cleanup undoes it. Each test writes
 * its own settings file there with writeIni. The data-driven tests keep their inputs and expected
 * results in the matching _data tables.
 */
#include "Application.h"
#include "DataModule.h"
#include "Errors.h"
#include "IniFile.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The suite's settings file and the path rules, with Windows paths as written on the
// workstations ("\" as local separator) and with the program's own "/".
class TstSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir* m_dir = nullptr;
    // The program folder inside the temporary folder, with a trailing "/" so that file names can
    // be appended directly.
    QString m_program;

    // Writes the file with CRLF lines: a comment, then an [Outro] section with its own Ano=1999,
    // then the given keys under [kova] in the map's sorted key order, encoded as Latin-1. Tests
    // reading Ano expect the [kova] value, not 1999. Truncate lets a test rewrite the file in
    // place, as perUserCopyIsKept does.
    void writeIni(const QString& folder, const QMap<QString, QString>& keys, const QString& name = "KOVA.INI")
    {
        QFile f(folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("; suite settings\r\n[Outro]\r\nAno=1999\r\n[kova]\r\n");
        for (auto it = keys.begin(); it != keys.end(); ++it)
            f.write((it.key() + "=" + it.value() + "\r\n").toLatin1());
    }

private slots:
    void init()
    {
        // A new temporary folder per test, so no settings file or per-user copy carries over from
        // an earlier test.
        m_dir = new QTemporaryDir;
        m_program = m_dir->path() + "/prog/";
        QDir().mkpath(m_program);
        shell::setProgramFolder(m_program);
        QDir::setCurrent(m_dir->path());
        // With APPDATA unset, per-user mode cannot reach a real profile folder; the tests that
        // need it set APPDATA themselves.
        qunsetenv("APPDATA");
    }
    void cleanup()
    {
        // The program folder is cleared before the temporary folder is deleted, so nothing is left
        // pointing at a removed folder.
        shell::setProgramFolder({});
        delete m_dir;
        m_dir = nullptr;
    }

    void retornaCaminho_data()
    {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("caminhoBase");
        QTest::addColumn<QString>("tabdefBase");
        QTest::addColumn<QString>("servidorTabdef");
        QTest::addColumn<QString>("so");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");

        const QString base = "D:\\KOVA_8\\";
        QTest::newRow("server B") << "srv01" << base << ""
                                  << ""
                                  << "WINDOWS"
                                  << "B"
                                  << "srv01:D:\\KOVA_8\\ARQ2014\\";
        QTest::newRow("server D") << "srv01" << base << ""
                                  << ""
                                  << "WINDOWS"
                                  << "D"
                                  << "\\\\srv01\\KOVA_8\\ARQ2014\\";
        QTest::newRow("server TD") << "srv01" << base << ""
                                   << ""
                                   << "WINDOWS"
                                   << "TD"
                                   << "\\\\srv01\\KOVA_8\\TABDEF\\";
        QTest::newRow("server TB") << "srv01" << base << ""
                                   << ""
                                   << "WINDOWS"
                                   << "TB"
                                   << "srv01:D:\\KOVA_8\\TABDEF\\";
        QTest::newRow("local B") << "" << base << ""
                                 << ""
                                 << "WINDOWS"
                                 << "B"
                                 << "D:\\KOVA_8\\ARQ2014\\";
        QTest::newRow("local D") << "" << base << ""
                                 << ""
                                 << "WINDOWS"
                                 << "D"
                                 << "D:\\KOVA_8\\ARQ2014\\";
        QTest::newRow("local TD") << "" << base << ""
                                  << ""
                                  << "WINDOWS"
                                  << "TD"
                                  << "D:\\KOVA_8\\TABDEF\\";
        QTest::newRow("local TB") << "" << base << ""
                                  << ""
                                  << "WINDOWS"
                                  << "TB"
                                  << "D:\\KOVA_8\\TABDEF\\";
        // The code is matched regardless of letter case: "tb" behaves like TB.
        QTest::newRow("lower-case code") << "srv01" << base << ""
                                         << ""
                                         << "WINDOWS"
                                         << "tb"
                                         << "srv01:D:\\KOVA_8\\TABDEF\\";
        QTest::newRow("root of a deeper base") << "srv01"
                                               << "E:\\Dados\\Kova_8\\Anos\\"
                                               << ""
                                               << ""
                                               << "WINDOWS"
                                               << "TB"
                                               << "srv01:E:\\Dados\\KOVA_8\\TABDEF\\";
        // A TABDEF base in the settings replaces the root, and ServidorTABDEF replaces Servidor
        // for TB, giving srv02:F:\Tab\TABDEF\.
        QTest::newRow("tabdef base ends with separator") << "srv01" << base << "F:\\Tab\\"
                                                         << "srv02"
                                                         << "WINDOWS"
                                                         << "TB"
                                                         << "srv02:F:\\Tab\\TABDEF\\";
        // The missing separator is added after F:\Tab, and because ServidorTABDEF is empty, TB
        // falls back to Servidor srv01.
        QTest::newRow("tabdef base without separator") << "srv01" << base << "F:\\Tab"
                                                       << ""
                                                       << "WINDOWS"
                                                       << "TB"
                                                       << "srv01:F:\\Tab\\TABDEF\\";
        // With SO_Servidor LINUX, the separator becomes "/" even though "\" is passed in.
        QTest::newRow("linux server") << "srv01"
                                      << "/dados/kova_8/"
                                      << ""
                                      << ""
                                      << "LINUX"
                                      << "B"
                                      << "srv01:/dados/kova_8/ARQ2014/";
        // Only the kova_8 folder is upper-cased; /dados keeps its case.
        QTest::newRow("linux server TB") << "srv01"
                                         << "/dados/kova_8/"
                                         << ""
                                         << ""
                                         << "LINUX"
                                         << "TB"
                                         << "srv01:/dados/KOVA_8/TABDEF/";
        // Only upper-case LINUX switches the separator; "Linux" keeps the "\" that was passed in.
        QTest::newRow("mixed-case Linux keeps \\") << "srv01" << base << ""
                                                   << ""
                                                   << "Linux"
                                                   << "B"
                                                   << "srv01:D:\\KOVA_8\\ARQ2014\\";
        // An unknown code yields an empty string rather than an exception.
        QTest::newRow("unknown code") << "srv01" << base << ""
                                      << ""
                                      << "WINDOWS"
                                      << "X"
                                      << "";
    }

    void retornaCaminho()
    {
        QFETCH(QString, servidor);
        QFETCH(QString, caminhoBase);
        QFETCH(QString, tabdefBase);
        QFETCH(QString, servidorTabdef);
        QFETCH(QString, so);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        writeIni(m_program,
            { { "Ano", "2014" }, { "Servidor", servidor }, { "SO_Servidor", so },
                { "Caminho_Base_Dados", caminhoBase }, { "Diretorio_Servidor", "\\\\srv01\\KOVA_8\\" },
                { "Caminho_Base_Dados_TABDEF", tabdefBase }, { "ServidorTABDEF", servidorTabdef },
                { "Diretorio_Servidor_TABDEF", "   " } });
        QCOMPARE(shell::RetornaCaminho(code, "\\"), expected);
    }

    void raiz_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Raiz keeps the text up to the KOVA_8 folder, in upper case and with no trailing
        // separator. Text without that folder comes back unchanged, trailing separator included,
        // and empty text stays empty.
        QTest::newRow("lower case") << "D:\\kova_8\\"
                                    << "D:\\KOVA_8";
        QTest::newRow("no KOVA_8") << "D:\\DADOS\\"
                                   << "D:\\DADOS\\";
        QTest::newRow("deeper") << "E:\\Dados\\Kova_8\\Anos\\"
                                << "E:\\Dados\\KOVA_8";
        QTest::newRow("empty") << ""
                               << "";
    }
    void raiz()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(shell::Raiz(text), expected);
    }

    // The program reads the file in any letter case ("KOVA.INI" and "kova.ini" name one file there).
    void settingsFileFoundInAnyCase()
    {
        // Both the file name "Kova.Ini" and the key "ano" differ in case from the KOVA.INI and Ano
        // used elsewhere.
        writeIni(m_program, { { "Ano", "2014" } }, "Kova.Ini");
        QCOMPARE(shell::settingsValue("ano"), QString("2014"));
    }

    void missingSettingsFileGivesDefaults()
    {
        // With no settings file, Ano is empty, so B gives only ARQ plus the separator, and a key
        // lookup returns the default it was given.
        QCOMPARE(shell::RetornaCaminho("B", "\\"), QString("ARQ\\"));
        QCOMPARE(shell::settingsValue("SO_Servidor", "WINDOWS"), QString("WINDOWS"));
    }

    void serverTabdefFolderIsCreated()
    {
        // Servidor is set, and Diretorio_Servidor names a local folder under the temporary folder.
        const QString share = m_dir->path() + "/share/KOVA_8/";
        writeIni(m_program, { { "Ano", "2014" }, { "Servidor", "srv01" }, { "Diretorio_Servidor", share } });
        // Without a separator argument the program's "/" is used, and the lower-case code resolves
        // like TD.
        const QString path = shell::RetornaCaminho("td");
        QCOMPARE(path, m_dir->path() + "/share/KOVA_8/TABDEF/");
        // Resolving TD creates the TABDEF folder when it is missing, not just the path string.
        QVERIFY(QDir(path).exists());
    }

    void serverTabdefFolderThatCannotBeCreated()
    {
        // A plain file named blocker sits where a folder of the share path must be, so creating
        // TABDEF beneath it cannot succeed.
        QFile blocker(m_dir->path() + "/blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString share = m_dir->path() + "/blocker/KOVA_8/";
        writeIni(m_program, { { "Ano", "2014" }, { "Servidor", "srv01" }, { "Diretorio_Servidor", share } });
        try {
            shell::RetornaCaminho("TD");
            QFAIL("no exception");
        } catch (const platform::AppError& e) {
            // The error is an AppError whose message carries the full folder path, which ends with
            // the "/" separator.
            QCOMPARE(e.message(), "Não é possível criar o diretório: " + share + "TABDEF/");
        }
    }

    void terminalServices_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("perUser");
        // Surrounding blanks are ignored, but only upper-case S turns per-user mode on; "s", N and
        // an absent key all keep the program folder.
        QTest::newRow("S") << "S" << true;
        QTest::newRow("S with blanks") << "  S  " << true;
        QTest::newRow("lower-case s") << "s" << false;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("absent") << QString() << false;
    }
    void terminalServices()
    {
        QFETCH(QString, value);
        QFETCH(bool, perUser);
        QMap<QString, QString> keys { { "Ano", "2014" } };
        if (!value.isNull())
            keys["TERMINAL_SERVICES"] = value;
        writeIni(m_program, keys);
        const QString appdata = m_dir->path() + "/appdata";
        qputenv("APPDATA", appdata.toLocal8Bit());
        // In per-user mode the folder is APPDATA/Quelvar/KOVA_8/, and PastaIni itself leaves a
        // copy of the file there, which the next check looks for.
        const QString expected = perUser ? appdata + "/Quelvar/KOVA_8/" : m_program;
        QCOMPARE(shell::PastaIni("KOVA.INI"), expected);
        QCOMPARE(QFile::exists(appdata + "/Quelvar/KOVA_8/KOVA.INI"), perUser);
    }

    // First start copies the program folder's file; later starts keep the copy even when
    // the program folder's file changed.
    void perUserCopyIsKept()
    {
        writeIni(m_program, { { "Ano", "2014" }, { "TERMINAL_SERVICES", "S" } });
        const QString appdata = m_dir->path() + "/appdata";
        qputenv("APPDATA", appdata.toLocal8Bit());
        QCOMPARE(shell::settingsValue("Ano"), QString("2014"));
        // Rewriting the program folder's file after the copy exists must not change the value
        // read: it stays 2014, not 2015.
        writeIni(m_program, { { "Ano", "2015" }, { "TERMINAL_SERVICES", "S" } });
        QCOMPARE(shell::settingsValue("Ano"), QString("2014"));
        QCOMPARE(shell::PastaIni("KOVA.INI"), appdata + "/Quelvar/KOVA_8/");
    }

    void perUserWithoutAppdataFallsBackToProgramFolder()
    {
        writeIni(m_program, { { "Ano", "2014" }, { "TERMINAL_SERVICES", "S" } });
        // An APPDATA of blanks counts as unset, so even with TERMINAL_SERVICES set to S, the
        // program folder and its file are used.
        qputenv("APPDATA", "   ");
        QCOMPARE(shell::PastaIni("KOVA.INI"), m_program);
        QCOMPARE(shell::settingsValue("Ano"), QString("2014"));
    }

    void leVariavelAmbiente()
    {
        qputenv("COLVANE_TEST_VAR", "valor");
        QCOMPARE(shell::LeVariavelAmbiente("COLVANE_TEST_VAR"), QString("valor"));
        // An unset variable gives an empty QString, not an error.
        QCOMPARE(shell::LeVariavelAmbiente("COLVANE_NO_SUCH_VAR"), QString());
    }

    void testaConexao()
    {
        // The suite provides the year database and the TABDEF folder; TD locates TCE_PCASP.FDB
        // there, and D locates KOVA2014.FDB.
        testsupport::TempSuite suite(2014);
        QVERIFY2(suite.isValid(), qPrintable(suite.error()));
        QVERIFY(shell::TestaConexao("TCE_PCASP.FDB", "TD"));
        QVERIFY(shell::TestaConexao("KOVA2014.FDB", "D"));
        QVERIFY(!shell::TestaConexao("NAO_EXISTE.FDB", "TD"));
        // A file that exists but is not a database gives false, just as a missing file does,
        // rather than an exception.
        QFile garbage(suite.tree().tabdefDir() + "LIXO.FDB");
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a database");
        garbage.close();
        QVERIFY(!shell::TestaConexao("LIXO.FDB", "TD"));
    }

    // Each use of the settings reads the file once: a path, a key, the connection test,
    // and each connection's before-connect step, which takes all it needs from one
    // reading; in per-user mode the program folder's copy is read first to know that.
    void eachUseReadsTheFileOnce_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<bool>("perUser");
        QTest::addColumn<int>("reads");
        QTest::newRow("a path") << "path" << false << 1;
        QTest::newRow("a key") << "key" << false << 1;
        QTest::newRow("the connection test") << "test" << false << 1;
        QTest::newRow("the year database's connection") << "year" << false << 1;
        QTest::newRow("the events database's connection") << "events" << false << 1;
        // In per-user mode the program folder's file is read to learn TERMINAL_SERVICES, and then
        // the per-user copy is read, which makes two reads.
        QTest::newRow("a path, per-user mode") << "path" << true << 2;
    }
    void eachUseReadsTheFileOnce()
    {
        QFETCH(QString, use);
        QFETCH(bool, perUser);
        QFETCH(int, reads);
        testsupport::TempSuite suite(2014);
        QVERIFY2(suite.isValid(), qPrintable(suite.error()));
        if (perUser) {
            suite.writeSettings({ { "TERMINAL_SERVICES", "S" } });
            qputenv("APPDATA", (m_dir->path() + "/appdata").toLocal8Bit());
            shell::settingsValue("Ano"); // the first use makes the per-user copy
        }
        // The data module is created before the counter is taken, so reads made while it is set up
        // are not counted.
        testsupport::DataModuleScope dm;
        // fileReads is a running total, so the difference across the single use below gives that
        // use's reads alone.
        const int before = platform::IniFile::fileReads();
        if (use == "path")
            QCOMPARE(shell::RetornaCaminho("B"), suite.tree().yearDir());
        else if (use == "key")
            QCOMPARE(shell::settingsValue("Ano"), QString("2014"));
        else if (use == "test")
            QVERIFY(shell::TestaConexao("TCE_PCASP.FDB", "TD"));
        else if (use == "year")
            shell::DM->Conexao.open();
        else
            shell::DM->ConexaoPCASP.open();
        QCOMPARE(platform::IniFile::fileReads() - before, reads);
    }
};

COLVANE_TEST_MAIN(TstSettings)
#include "tst_settings.moc"
