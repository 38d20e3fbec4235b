/*
 * Table-driven checks of shell::vcpf and shell::vcnpj, each row a text and whether it is expected
 * to be valid. As the rows show, blanks, points, hyphens, slashes and underscores are skipped,
 * while letters and commas make the text invalid. A text with no digits counts as valid. A wrong
 * digit count, repeated digits or a wrong check digit is refused.
 */
#include "Application.h"
#include "TestSupport.h"
#include "Validadores.h"

// The CPF and CNPJ validators, over the texts the creditor registry may hold.
class TestValidadores : public QObject
{
    Q_OBJECT

private slots:
    void vcpf_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::newRow("digits only") << "52998224725" << true;
        QTest::newRow("with points and hyphen") << "529.982.247-25" << true;
        // A leading zero must be kept as a digit, and a remainder of one must give a check digit
        // of zero.
        QTest::newRow("leading zero, remainder one gives zero") << "01234567890" << true;
        QTest::newRow("first check digit wrong") << "52998224735" << false;
        QTest::newRow("second check digit wrong") << "52998224724" << false;
        QTest::newRow("another valid") << "11144477735" << true;
        // Eleven equal digits are refused as a whole, not only through their check digits.
        QTest::newRow("all digits equal") << "11111111111" << false;
        QTest::newRow("zeros") << "00000000000" << false;
        QTest::newRow("ten digits") << "5299822472" << false;
        QTest::newRow("twelve digits") << "529982247250" << false;
        QTest::newRow("blanks, slash and underscore accepted") << " 529_982/247 25 " << true;
        QTest::newRow("letter refused") << "52998224725X" << false;
        QTest::newRow("comma refused") << "529,982,247-25" << false;
        // Empty or separator-only text is accepted, so a blank registry field does not count as an
        // invalid CPF.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("separators without digits") << " .-/_" << true;
        QTest::newRow("single zero") << "0" << false;
        // Fourteen digits are refused as a CPF even when they form a valid CNPJ; the length is
        // checked first.
        QTest::newRow("a valid CNPJ is no CPF") << "11222333000181" << false;
    }
    void vcpf()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QCOMPARE(shell::vcpf(texto), valido);
    }

    void vcnpj_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::newRow("digits only") << "11222333000181" << true;
        QTest::newRow("with points, slash and hyphen") << "11.222.333/0001-81" << true;
        // As in the CPF rows, the leading zero is kept and a remainder of one gives a zero check
        // digit.
        QTest::newRow("leading zero, remainder one gives zero") << "04252011000110" << true;
        QTest::newRow("first check digit wrong") << "11222333000191" << false;
        QTest::newRow("second check digit wrong") << "11222333000182" << false;
        QTest::newRow("another valid") << "12345678000195" << true;
        QTest::newRow("all digits equal") << "22222222222222" << false;
        QTest::newRow("zeros") << "00000000000000" << false;
        QTest::newRow("thirteen digits") << "1122233300018" << false;
        QTest::newRow("fifteen digits") << "112223330001810" << false;
        QTest::newRow("letter refused") << "11.222.333/0001-8A" << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks") << "   " << true;
        QTest::newRow("single zero") << "0" << false;
        // Eleven digits are refused as a CNPJ even when they form a valid CPF.
        QTest::newRow("a valid CPF is no CNPJ") << "52998224725" << false;
    }
    void vcnpj()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QCOMPARE(shell::vcnpj(texto), valido);
    }
};

COLVANE_TEST_MAIN(TestValidadores)
#include "tst_validadores.moc"
