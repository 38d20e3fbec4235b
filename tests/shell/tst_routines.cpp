/*
 * Runs data-driven Qt Test checks on the shell's text routines, its rounding routine Arredonda,
 * and the module locale's conversions between text, floats, currency amounts and dates. Each
 * `_data` slot declares columns and named rows, and QtTest runs the slot of the same name once per
 * row, where QFETCH reads that row and a single call is compared with the expected value. Rows
 * that must fail expect a ConversionError whose message matches the one that notNumber or notDate
 * builds from the same input. Some checks also compare with Qt's own formatting, so the routine
 * and Qt must agree.
 */
#include "TestSupport.h"

#include "Ansi.h"
#include "Application.h"
#include "Errors.h"
#include "Funcoes.h"
#include "ModuleLocale.h"

#include <cmath>
#include <limits>

using platform::Currency;
namespace Locale = platform::ModuleLocale;

// The text routines, the rounding routine and the module locale's conversions.
class TestRoutines : public QObject
{
    Q_OBJECT

    static QString w(const char* utf8) { return QString::fromUtf8(utf8); }

private slots:
    // Per these rows, leading zeros, blanks, letters and points are skipped until the first
    // nonzero digit, while a minus sign stops the scan and the text comes back whole. Text with no
    // such digit gives an empty string, and the result is kept to at most 20 characters counted
    // from where it starts.
    void tiraZeroEsquerda_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("leading zeros") << "000123"
                                       << "123";
        QTest::newRow("minus stops the scan") << "-0012"
                                              << "-0012";
        QTest::newRow("point skipped") << "0.50"
                                       << "50";
        QTest::newRow("only zeros") << "000"
                                    << "";
        QTest::newRow("letters") << "abc"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank and letter skipped") << " x7"
                                                  << "7";
        // Worked case: the three leading zeros go, and the next 20 characters,
        // "12345678901234567890", are kept, so the trailing "12345" is dropped.
        QTest::newRow("cut to 20") << "0001234567890123456789012345"
                                   << "12345678901234567890";
        // Zeros after the first kept digit are part of the number, so only the 21st character
        // onward is lost here.
        QTest::newRow("cut after the start, zeros inside kept") << "12000000000000000000999"
                                                                << "12000000000000000000";
    }
    void tiraZeroEsquerda()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(shell::TiraZeroEsquerda(texto), esperado);
    }

    // StrZero pads on the left with '0' up to tamanho and never shortens. A width of zero or less,
    // or text already that long, comes back as given.
    void strZero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("padded") << "7" << 3 << "007";
        QTest::newRow("empty") << "" << 2 << "00";
        QTest::newRow("never cut") << "1234" << 2 << "1234";
        QTest::newRow("exact") << "12345" << 5 << "12345";
        QTest::newRow("zero width") << "12" << 0 << "12";
        QTest::newRow("negative width") << "12" << -3 << "12";
    }
    void strZero()
    {
        QFETCH(QString, texto);
        QFETCH(int, tamanho);
        QFETCH(QString, esperado);
        QCOMPARE(shell::StrZero(texto, tamanho), esperado);
    }

    // A number padded as the court's codes are: the same text as QString::arg with a zero
    // fill, the sign first.
    void strZeroNumber_data()
    {
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("padded") << qint64(7) << 2 << "07";
        // Thirteen zeros: a zero value is still padded to the full width.
        QTest::newRow("zero") << qint64(0) << 13 << "0000000000000";
        QTest::newRow("never cut") << qint64(12345678) << 7 << "12345678";
        QTest::newRow("negative") << qint64(-5) << 4 << "-005";
        // A 15-digit value needs qint64, because it does not fit in 32 bits.
        QTest::newRow("large") << qint64(202400012345678) << 15 << "202400012345678";
    }
    void strZeroNumber()
    {
        QFETCH(qint64, numero);
        QFETCH(int, tamanho);
        QFETCH(QString, esperado);
        QCOMPARE(shell::StrZero(numero, tamanho), esperado);
        QCOMPARE(
            shell::StrZero(numero, tamanho), QStringLiteral("%1").arg(numero, tamanho, 10, QLatin1Char('0')));
    }

    // ZeroDireita pads on the right with '0' up to tamanho, unlike StrZero. Longer text is cut to
    // its first tamanho characters ("12345" becomes "1234"), and a width of zero or less gives an
    // empty string.
    void zeroDireita_data()
    {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("one") << 4 << "1"
                             << "1000";
        QTest::newRow("two") << 4 << "12"
                             << "1200";
        QTest::newRow("empty") << 4 << ""
                               << "0000";
        QTest::newRow("cut") << 4 << "12345"
                             << "1234";
        QTest::newRow("zero width") << 0 << "12"
                                    << "";
        QTest::newRow("negative width") << -1 << "12"
                                        << "";
    }
    void zeroDireita()
    {
        QFETCH(int, tamanho);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(shell::ZeroDireita(tamanho, texto), esperado);
    }

    // Every CR and LF is removed, alone or paired, with nothing put in its place. Other control
    // characters, such as tab and form feed, pass through.
    void tiraEnter_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("only CR LF") << "\r\n\r\n"
                                    << "";
        QTest::newRow("inside") << "a\r\nb\rc\nd"
                                << "abcd";
        QTest::newRow("tab and form feed stay") << "a\tb\fc"
                                                << "a\tb\fc";
    }
    void tiraEnter()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(shell::TiraEnter(texto), esperado);
    }

    // Accented vowels and the cedilla go to their plain letters, '&' becomes "E", the ordinal and
    // degree marks become letters, and a set of symbols becomes blanks, so the length is kept.
    // Characters the routine does not list come back unchanged, while characters the code page
    // cannot hold become a blank.
    void tiraAcentos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ampersand and cedilla") << w("Ação & Cia") << "Acao E Cia";
        QTest::newRow("ordinal") << w("1º") << "1o";
        // '<' and '>' are among the blanked symbols, so a tag keeps its length and becomes " b ".
        QTest::newRow("markup") << "<b>"
                                << " b ";
        QTest::newRow("I circumflex is not listed") << w("ÎNDICE") << w("ÎNDICE");
        QTest::newRow("unlisted letters") << w("ñÑÿ") << w("ñÑÿ");
        QTest::newRow("kept punctuation") << ".-/():;%+="
                                          << ".-/():;%+=";
        // Each of the 23 symbols turns into exactly one blank, so the expected value is 23 spaces.
        QTest::newRow("blanked symbols") << w("*?!@#´`¨^~\"><§¢¬£³²¹'\f,") << QString(23, QLatin1Char(' '));
        QTest::newRow("lower vowels") << w("âêîôûãõáéíóúàèìòùäëïöü") << "aeiouaoaeiouaeiouaeiou";
        QTest::newRow("upper vowels") << w("ÀÂÊÔÛÃÕÁÉÍÓÚÈÌÒÙÇÜÄËÏÖ") << "AAEOUAOAEIOUEIOUCUAEIO";
        QTest::newRow("degree and feminine ordinal") << w("°ª") << "oa";
        QTest::newRow("double dagger, byte 135") << w("‡") << "c";
        QTest::newRow("outside the code page becomes a blank") << w("a→b") << "a b";
        QTest::newRow("euro sign stays") << w("€") << w("€");
    }
    void tiraAcentos()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(shell::TiraAcentos(texto), esperado);
    }

    // Every byte of the code page outside the 75 listed characters comes back unchanged.
    void tiraAcentosLeavesOtherBytes()
    {
        // The listed characters are taken through toAnsi so that they can be compared byte by byte
        // with the single bytes decoded in the loop below.
        const QByteArray listed = platform::toAnsi(
            w("*?!@‡&âêîôûãõáéíóúàèìòùçÀÂÊÔÛÃÕÁÉÍÓÚÀÈÌÒÙÇÜº°ªäëïöüÄËÏÖÜ#´`¨^~\"><§¢¬£³²¹'\f,"));
        QCOMPARE(listed.size(), 75);
        int unchanged = 0;
        // Byte 0 is left out, and every other byte of the code page is decoded alone with
        // fromAnsi.
        for (int b = 1; b < 256; ++b) {
            const QString one = platform::fromAnsi(QByteArray(1, char(b)));
            // Bytes in the listed set are skipped, and so is any byte that decodes to a lone "?".
            // Only the remaining bytes must come back unchanged and be counted.
            if (listed.contains(char(b)) || one == QStringLiteral("?"))
                continue;
            QCOMPARE(shell::TiraAcentos(one), one);
            ++unchanged;
        }
        QCOMPARE(unchanged, 255 - 73); // 75 listed characters, two of them repeated
    }

    // Only the ASCII digits 0 to 9 are kept, so signs, separators and letters are all dropped.
    void soNumeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sign and separator") << "-12,5"
                                            << "125";
        QTest::newRow("CNPJ") << "12.345.678/0001-90"
                              << "12345678000190";
        QTest::newRow("none") << "abc"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
        // Arabic-Indic digits count as digits in Unicode, but SoNumeros drops them and keeps only
        // the ASCII '3'.
        QTest::newRow("other scripts' digits are not digits") << w("١٢3") << "3";
    }
    void soNumeros()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(shell::SoNumeros(texto), esperado);
    }

    // These rows follow the Gregorian rule: a year divisible by 4 is a leap year, except a century
    // year, which must also be divisible by 400. So 2100 and 1900 are not leap years, and 2000 and
    // 2400 are.
    void anoBissexto_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<bool>("bissexto");
        QTest::newRow("2016") << 2016 << true;
        QTest::newRow("2014") << 2014 << false;
        QTest::newRow("2100") << 2100 << false;
        QTest::newRow("2400") << 2400 << true;
        QTest::newRow("2000") << 2000 << true;
        QTest::newRow("1900") << 1900 << false;
    }
    void anoBissexto()
    {
        QFETCH(int, ano);
        QFETCH(bool, bissexto);
        QCOMPARE(shell::AnoBissexto(ano), bissexto);
    }

    // Arredonda rounds halves away from zero at the given number of decimals, so 2.5 gives 3, -2.5
    // gives -3 and 1.125 gives 1.13. It works on the double that arrives, and per the row names
    // the doubles nearest 2.675 and 1.005 lie below the half, so they round down.
    void arredonda_data()
    {
        QTest::addColumn<int>("decimais");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("esperado");
        QTest::newRow("half a cent up") << 2 << 0.005 << 0.01;
        QTest::newRow("below half a cent") << 2 << 0.004 << 0.0;
        QTest::newRow("2.5 to 3") << 0 << 2.5 << 3.0;
        QTest::newRow("-2.5 to -3") << 0 << -2.5 << -3.0;
        QTest::newRow("1.125 away from zero") << 2 << 1.125 << 1.13;
        QTest::newRow("-1.125 away from zero") << 2 << -1.125 << -1.13;
        QTest::newRow("double 2.675 is below the half") << 2 << 2.675 << 2.67;
        QTest::newRow("double 1.005 is below the half") << 2 << 1.005 << 1.0;
        // 9.9999 rounds to 10.00, so the carry runs through every nine into the integer part.
        QTest::newRow("carry through nines") << 2 << 9.9999 << 10.0;
        QTest::newRow("0.5 to 1") << 0 << 0.5 << 1.0;
        QTest::newRow("0.45 to 0") << 0 << 0.45 << 0.0;
        QTest::newRow("far below") << 2 << 0.0001 << 0.0;
        QTest::newRow("zero") << 2 << 0.0 << 0.0;
        QTest::newRow("large keeps its digits") << 2 << 123456789.125 << 123456789.13;
        QTest::newRow("margin") << 0 << -300.5 << -301.0;
    }
    void arredonda()
    {
        QFETCH(int, decimais);
        QFETCH(double, valor);
        QFETCH(double, esperado);
        const long double r = shell::Arredonda(decimais, valor);
        // The result is the text read back: compare with the same text read back.
        QCOMPARE(double(r), esperado);
    }

    // An amount that came from a four-decimal fixed point and was divided by 10000 in
    // extended precision rounds on its exact decimal value: halves go up.
    void arredondaFixedPointAmounts_data()
    {
        // Currency units hold four decimals, so 23450 units is 2.3450. The result, read back as
        // units, must equal centavos times 100. Worked case: 999950 units is 99.9950, which rounds
        // to 100.00, that is 10000 centavos or 1000000 units.
        QTest::addColumn<qint64>("unidades");
        QTest::addColumn<qint64>("centavos");
        QTest::newRow("2.3450") << qint64(23450) << qint64(235);
        QTest::newRow("2.6750") << qint64(26750) << qint64(268);
        QTest::newRow("1.0050") << qint64(10050) << qint64(101);
        QTest::newRow("-1.0050") << qint64(-10050) << qint64(-101);
        QTest::newRow("1000.0049") << qint64(10000049) << qint64(100000);
        QTest::newRow("99.9950, carry") << qint64(999950) << qint64(10000);
        QTest::newRow("12345678901.2350") << qint64(123456789012350) << qint64(1234567890124);
    }
    void arredondaFixedPointAmounts()
    {
        QFETCH(qint64, unidades);
        QFETCH(qint64, centavos);
        // The amount goes to long double with toExtended, is rounded to two decimals, and comes
        // back through fromExtended, so both conversions are tested along with Arredonda.
        const long double r = shell::Arredonda(2, Currency::fromUnits(unidades).toExtended());
        QCOMPARE(Currency::fromExtended(r).units(), centavos * 100);
    }

    // NaN and infinity both throw ConversionError; neither one is passed through as a result.
    void arredondaRefusesWhatIsNoNumber()
    {
        QVERIFY_THROWS_EXCEPTION(platform::ConversionError, shell::Arredonda(2, std::nanl("")));
        QVERIFY_THROWS_EXCEPTION(platform::ConversionError, shell::Arredonda(2, HUGE_VALL));
    }

    // Per these rows, the decimal separator is a comma, and a point is refused, even as a
    // thousands separator. Blanks around the number and an exponent are accepted. An overflowing
    // exponent is an error, while an underflowing one reads as zero.
    void textToFloat_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<double>("valor");
        QTest::newRow("comma") << "1234,5" << true << 1234.5;
        QTest::newRow("negative") << "-0,001" << true << -0.001;
        QTest::newRow("blanks around") << "  12,5 " << true << 12.5;
        QTest::newRow("no integer digits") << ",5" << true << 0.5;
        QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
        QTest::newRow("point refused") << "2.345" << false << 0.0;
        QTest::newRow("thousands refused") << "1.234,56" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("overflow") << "1E400" << false << 0.0;
        QTest::newRow("underflow is zero") << "1E-400" << true << 0.0;
    }
    void textToFloat()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(double, valor);
        // A failure row must throw, and its message must equal notNumber built from the same
        // input. The return skips the value check, so the valor column is unused on those rows.
        if (!valido) {
            try {
                Locale::textToFloat(texto);
                QFAIL("no conversion error");
            } catch (const platform::ConversionError& e) {
                QCOMPARE(e.message(), platform::ConversionError::notNumber(texto).message());
            }
            return;
        }
        QCOMPARE(Locale::textToFloat(texto), valor);
    }

    // Output uses a comma and no trailing zeros. 0.1 + 0.2 prints "0,3", which shows that the
    // digits are limited to fifteen. Very small values and values over fifteen integer digits
    // switch to an exponent such as "1,5E-7" or "1E20".
    void floatToText_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("decimal") << 1234.5 << "1234,5";
        QTest::newRow("integral") << 100.0 << "100";
        QTest::newRow("fifteen digits") << 0.1 + 0.2 << "0,3";
        QTest::newRow("negative") << -0.25 << "-0,25";
        QTest::newRow("small fixed") << 0.00001 << "0,00001";
        QTest::newRow("small scientific") << 0.00000015 << "1,5E-7";
        QTest::newRow("fifteen integer digits") << 123456789012345.0 << "123456789012345";
        QTest::newRow("sixteen integer digits") << 1e20 << "1E20";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void floatToText()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(Locale::floatToText(valor), texto);
    }

    // formatCurrency rounds ties to even, unlike Arredonda. 23450 units (2.3450) gives "2,34", and
    // 23550 units gives "2,36". A negative amount that rounds to zero prints without a sign, and
    // milhares groups the integer part with points.
    void formatCurrency_data()
    {
        QTest::addColumn<qint64>("unidades");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<bool>("milhares");
        QTest::addColumn<QString>("texto");
        QTest::newRow("tie to even down") << qint64(23450) << 2 << false << "2,34";
        QTest::newRow("tie to even up") << qint64(23550) << 2 << false << "2,36";
        QTest::newRow("above the tie") << qint64(23451) << 2 << false << "2,35";
        QTest::newRow("negative zero has no sign") << qint64(-10) << 2 << false << "0,00";
        QTest::newRow("negative") << qint64(-15000) << 2 << false << "-1,50";
        QTest::newRow("one decimal, tie") << qint64(22500) << 1 << false << "2,2";
        QTest::newRow("thousands") << qint64(12345678900) << 2 << true << "1.234.567,89";
        QTest::newRow("thousands, short") << qint64(9990000) << 2 << true << "999,00";
        QTest::newRow("thousands, negative") << qint64(-10000000) << 2 << true << "-1.000,00";
        QTest::newRow("no decimals") << qint64(25000) << 0 << false << "2";
        QTest::newRow("zero") << qint64(0) << 2 << true << "0,00";
        QTest::newRow("whole groups") << qint64(10000000000) << 2 << true << "1.000.000,00";
        QTest::newRow("four decimals") << qint64(10203) << 4 << false << "1,0203";
        // The smallest qint64 is -9223372036854775808 units, which is -922337203685477.5808. Its
        // magnitude cannot be negated within qint64, so this row checks that the sign and digits
        // still come out whole.
        QTest::newRow("smallest amount")
            << std::numeric_limits<qint64>::min() << 4 << true << "-922.337.203.685.477,5808";
    }
    void formatCurrency()
    {
        QFETCH(qint64, unidades);
        QFETCH(int, decimais);
        QFETCH(bool, milhares);
        QFETCH(QString, texto);
        QCOMPARE(Locale::formatCurrency(Currency::fromUnits(unidades), decimais, milhares), texto);
    }

    // fromDouble rounds to the nearest ten-thousandth. 0.00016 is 1.6 units and gives 2, and
    // -1234.5678 gives exactly -12345678 units.
    void currencyFromDouble_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<qint64>("unidades");
        QTest::newRow("2.345") << 2.345 << qint64(23450);
        QTest::newRow("just below half a unit") << 0.00015 << qint64(1);
        QTest::newRow("above half a unit") << 0.00016 << qint64(2);
        QTest::newRow("negative") << -1234.5678 << qint64(-12345678);
    }
    void currencyFromDouble()
    {
        QFETCH(double, valor);
        QFETCH(qint64, unidades);
        QCOMPARE(Currency::fromDouble(valor).units(), unidades);
    }

    // 9e14 becomes 9e18 units, which still fits below the qint64 maximum of about 9.22e18. 1e15
    // would need 1e19 units, so it throws, and so does any larger magnitude of either sign.
    void currencyOutOfRange()
    {
        QVERIFY_THROWS_EXCEPTION(platform::ConversionError, Currency::fromDouble(1e15));
        QVERIFY_THROWS_EXCEPTION(platform::ConversionError, Currency::fromDouble(-1e300));
        QCOMPARE(Currency::fromDouble(9e14).units(), qint64(9e18));
    }

    // Per these rows, dates are day/month/year with '/' as the only separator, and blanks around
    // the parts are accepted. A two-digit year is mapped to 2014 or 1999 as shown. A missing year
    // takes the current year, which is read when the rows are built.
    void textToDate_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("data");
        const int ano = QDate::currentDate().year();
        QTest::newRow("full") << "31/12/2014" << QDate(2014, 12, 31);
        QTest::newRow("short numbers") << "1/2/2014" << QDate(2014, 2, 1);
        QTest::newRow("blanks") << " 01 / 02 / 2014 " << QDate(2014, 2, 1);
        QTest::newRow("two-digit year") << "05/03/14" << QDate(2014, 3, 5);
        QTest::newRow("two-digit year, last century") << "05/03/99" << QDate(1999, 3, 5);
        QTest::newRow("no year") << "05/03" << QDate(ano, 3, 5);
        QTest::newRow("leap day") << "29/02/2016" << QDate(2016, 2, 29);
        // 2014 is not a leap year, so 29 February must fail rather than roll over into March. An
        // invalid QDate in this column marks a row that must fail.
        QTest::newRow("no leap day") << "29/02/2014" << QDate();
        QTest::newRow("month 13") << "01/13/2014" << QDate();
        QTest::newRow("points are not the separator") << "31.12.2014" << QDate();
        QTest::newRow("time part") << "31/12/2014 10:30" << QDate();
        QTest::newRow("letters") << "abc" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void textToDate()
    {
        QFETCH(QString, texto);
        QFETCH(QDate, data);
        // For a failure row, the thrown message must match notDate for the same input, and no
        // value is compared.
        if (!data.isValid()) {
            try {
                Locale::textToDate(texto);
                QFAIL("no conversion error");
            } catch (const platform::ConversionError& e) {
                QCOMPARE(e.message(), platform::ConversionError::notDate(texto).message());
            }
            return;
        }
        QCOMPARE(Locale::textToDate(texto), data);
    }

    // Dates as the court's files and the boxes show them: day/month/year, four-digit years.
    void dateToText_data()
    {
        // dateToText writes dd/MM/yyyy with zero padding, and years under 1000 are padded to four
        // digits. An invalid date gives an empty string, and the second comparison holds the
        // routine to QDate::toString with the same pattern.
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("texto");
        QTest::newRow("leading zeros") << QDate(2024, 1, 5) << "05/01/2024";
        QTest::newRow("end of year") << QDate(2014, 12, 31) << "31/12/2014";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "29/02/2024";
        QTest::newRow("short year") << QDate(987, 6, 7) << "07/06/0987";
        QTest::newRow("invalid") << QDate() << "";
    }
    void dateToText()
    {
        QFETCH(QDate, data);
        QFETCH(QString, texto);
        QCOMPARE(Locale::dateToText(data), texto);
        QCOMPARE(Locale::dateToText(data), data.toString(QStringLiteral("dd/MM/yyyy")));
    }
};

COLVANE_TEST_MAIN(TestRoutines)
#include "tst_routines.moc"
