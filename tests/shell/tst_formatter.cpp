#include "TestSupport.h"

#include "Application.h"
#include "Errors.h"
#include "FieldFormatter.h"
#include "Funcoes.h"

#include <limits>

// The field formatter: every value of every court file passes here.
class TestFormatter : public QObject
{
    Q_OBJECT

private slots:
    // Columns are the kind letter, the raw value, the width passed as the third argument, and the
    // exact expected output.
    void formataCampo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("esperado");

        // Dates.
        QTest::newRow("D empty") << "D"
                                 << "" << 10 << "";
        // Dates read dotted or slashed and always come out slashed, with day and month padded to
        // two digits. The width plays no part: "1.2.2014" at width 4 still gives the ten
        // characters "01/02/2014".
        QTest::newRow("D dotted") << "D"
                                  << "31.12.2014" << 10 << "31/12/2014";
        QTest::newRow("D slashed") << "D"
                                   << "31/12/2014" << 10 << "31/12/2014";
        QTest::newRow("D padded, width ignored") << "D"
                                                 << "1.2.2014" << 4 << "01/02/2014";
        QTest::newRow("d lower case") << "d"
                                      << "5.3.2014" << 10 << "05/03/2014";

        // Amounts.
        QTest::newRow("V empty") << "V"
                                 << "" << 2 << "0.00";
        // An empty amount gives "0.00" whatever the width. A non-empty amount comes out with one
        // decimal at width 1 (rows "V width 1") but two decimals at widths 2 and 15.
        QTest::newRow("V empty, one decimal") << "V"
                                              << "" << 1 << "0.00";
        QTest::newRow("V one decimal place") << "V"
                                             << "1234,5" << 2 << "1234.50";
        QTest::newRow("V negative") << "V"
                                    << "-1,5" << 2 << "-1.50";
        // -0.001 rounds to zero at two places, and the result carries no minus sign.
        QTest::newRow("V rounds to zero, no sign") << "V"
                                                   << "-0,001" << 2 << "0.00";
        // Ties round half to even: 2.345 gives 2.34 because 4 is even, and 2.355 gives 2.36. The
        // input reads a comma as the decimal separator; the output uses a point.
        QTest::newRow("V tie to even down") << "V"
                                            << "2,345" << 2 << "2.34";
        QTest::newRow("V tie to even up") << "V"
                                          << "2,355" << 2 << "2.36";
        QTest::newRow("V above the tie") << "V"
                                         << "2,3451" << 2 << "2.35";
        QTest::newRow("V width 1, tie to even") << "V"
                                                << "2,25" << 1 << "2.2";
        QTest::newRow("V width 1, tie to even up") << "V"
                                                   << "2,35" << 1 << "2.4";
        // The integral part is never cut to the width: seven integer digits survive at width 2.
        QTest::newRow("V never cut") << "V"
                                     << "1234567,891" << 2 << "1234567.89";
        QTest::newRow("V width 15") << "V"
                                    << "1000" << 15 << "1000.00";
        QTest::newRow("V integral") << "V"
                                    << "7" << 2 << "7.00";
        QTest::newRow("V large amount") << "V"
                                        << "987654321012,34" << 2 << "987654321012.34";
        // Blanks around the number are trimmed before it is parsed.
        QTest::newRow("V blanks around") << "V"
                                         << " 3,1 " << 2 << "3.10";
        QTest::newRow("v lower case") << "v"
                                      << "1,5" << 2 << "1.50";

        // Texts.
        QTest::newRow("S cut before folding") << "S" << QString::fromUtf8("Ação") << 2 << "Ac";
        // Text is cut to the width before accents fold, so "Ação" at 2 gives "Ac". An ampersand
        // becomes "E", and angle brackets become blanks.
        QTest::newRow("S ampersand") << "S"
                                     << "A & B" << 100 << "A E B";
        QTest::newRow("S markup") << "S"
                                  << "<b>x</b>" << 100 << " b x /b ";
        // "AB\r\nCD" cut to 4 is "AB\r\n"; the line breaks are then removed, leaving "AB".
        QTest::newRow("S line break inside the width") << "S"
                                                       << "AB\r\nCD" << 4 << "AB";
        QTest::newRow("S blanks kept") << "S"
                                       << "  A  " << 100 << "  A  ";
        // A width of zero or below gives empty text.
        QTest::newRow("S width 0") << "S"
                                   << "ABC" << 0 << "";
        QTest::newRow("S negative width") << "S"
                                          << "ABC" << -1 << "";
        // "ã" folds to "a", "º" to "o", and the comma becomes a blank, hence the two blanks before
        // "no".
        QTest::newRow("S accents and ordinals")
            << "S" << QString::fromUtf8("Prefeitura Municipal de São João, nº 1") << 100
            << "Prefeitura Municipal de Sao Joao  no 1";
        // Characters with no place in the code page become blanks: "Łódź" gives " od ".
        QTest::newRow("S outside the code page") << "S" << QString::fromUtf8("Łódź") << 10 << " od ";
        QTest::newRow("s lower case") << "s" << QString::fromUtf8("Índice") << 3 << "Ind";

        // Digits.
        QTest::newRow("I empty") << "I"
                                 << "" << 14 << "0";
        // Digits: only digit characters are kept, then left-padded with zeros to the width. "000"
        // at 14 gives fourteen zeros, while an empty or digitless value gives a bare "0" with no
        // padding.
        QTest::newRow("I zeros") << "I"
                                 << "000" << 14 << "00000000000000";
        QTest::newRow("I one digit") << "I"
                                     << "7" << 1 << "7";
        QTest::newRow("I budget reference code") << "I"
                                                 << "00" << 1 << "0";
        // A 25-digit value is handled as text, with no integer overflow, and padded to 30.
        QTest::newRow("I 25 digits") << "I"
                                     << "1234567890123456789012345" << 30 << "000000000012345678901234567890";
        // Cutting to the width keeps the leading digits: "123456" at 4 gives "1234".
        QTest::newRow("I cut keeps the leading digits") << "I"
                                                        << "123456" << 4 << "1234";
        // The minus sign is dropped like any other non-digit: "-5" at 3 gives "005".
        QTest::newRow("I sign vanishes") << "I"
                                         << "-5" << 3 << "005";
        QTest::newRow("I CNPJ") << "I"
                                << "12.345.678/0001-90" << 14 << "12345678000190";
        QTest::newRow("I leading zeros dropped then padded") << "I"
                                                             << "0042" << 6 << "000042";
        QTest::newRow("I no digit") << "I"
                                    << "abc" << 5 << "0";
        QTest::newRow("I width 0") << "I"
                                   << "12" << 0 << "";
        QTest::newRow("i lower case") << "i"
                                      << "12" << 4 << "0012";

        // An unknown kind letter gives empty text rather than raising an error.
        QTest::newRow("unknown kind") << "X"
                                      << "12" << 4 << "";
    }
    void formataCampo()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(int, tamanho);
        QFETCH(QString, esperado);
        QCOMPARE(shell::FormataCampo(tipo, valor, tamanho), esperado);
    }

    // A whole number formatted as "I" without its text gives what its text gives.
    void formataInteiroAsItsText_data()
    {
        // Each row compares `FormataInteiro` with `FormataCampo("I")` on the number's decimal
        // text. The qint64 extremes check the longest texts, and the smallest also checks the
        // minus sign that "I" drops.
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<int>("tamanho");
        QTest::newRow("zero") << qint64(0) << 4;
        QTest::newRow("padded") << qint64(7) << 4;
        QTest::newRow("exact width") << qint64(1234) << 4;
        QTest::newRow("longer than the width") << qint64(123456) << 4;
        QTest::newRow("negative") << qint64(-45) << 4;
        QTest::newRow("width 0") << qint64(12) << 0;
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << 20;
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << 20;
    }
    void formataInteiroAsItsText()
    {
        QFETCH(qint64, numero);
        QFETCH(int, tamanho);
        QCOMPARE(shell::FormataInteiro(numero, tamanho),
            shell::FormataCampo(QStringLiteral("I"), QString::number(numero), tamanho));
    }

    // Values that are no date or no number in the module locale raise the conversion
    // error; the formatter does not catch it (a generation run ends on it).
    void conversionErrors_data()
    {
        // The message quotes the value. For dates, the quoted text already has slashes (row "D
        // impossible day"). For amounts, a point is no decimal separator, and 1E20 parses but
        // falls outside the amount range.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("D letters") << "D"
                                   << "abc"
                                   << "O valor 'abc' não é uma data válida";
        QTest::newRow("D impossible day") << "D"
                                          << "31.02.2014"
                                          << "O valor '31/02/2014' não é uma data válida";
        QTest::newRow("V point as separator") << "V"
                                              << "2.345"
                                              << "O valor '2.345' não é um número válido";
        QTest::newRow("V letters") << "V"
                                   << "abc"
                                   << "O valor 'abc' não é um número válido";
        QTest::newRow("V beyond the amounts") << "V"
                                              << "1E20"
                                              << "O valor '1E20' está fora da faixa permitida";
        // A value of a damaged file is quoted by its start alone.
        QTest::newRow("V letters of a megabyte")
            << "V" << QString("abc").repeated(1 << 18)
            << "O valor '" + QString("abc").repeated(20) + "…' não é um número válido";
    }
    // The width 10 is arbitrary here. QFAIL is reached only when no exception comes out; an
    // exception of any other type is not caught and fails the slot.
    void conversionErrors()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        try {
            shell::FormataCampo(tipo, valor, 10);
            QFAIL("no conversion error");
        } catch (const platform::ConversionError& e) {
            QCOMPARE(e.message(), mensagem);
        }
    }

    // The "S" kind only ever gives characters that a court file may carry unescaped.
    void textKindLeavesNoMarkup()
    {
        // Builds every code point from 1 to 0x17F, covering Latin-1 and Latin Extended-A, in one
        // string.
        QString todos;
        for (int c = 1; c < 0x180; ++c)
            todos.append(QChar(c));
        // The width equals the length, so nothing is cut, and the only characters removed are the
        // CR and LF in the range.
        const QString r = shell::FormataCampo(QStringLiteral("S"), todos, todos.size());
        QCOMPARE(r.size(), todos.size() - 2); // CR and LF removed
        // None of the five markup-significant characters may survive, whatever they were folded
        // from.
        for (QChar c : r) {
            QVERIFY2(c != QLatin1Char('&') && c != QLatin1Char('<') && c != QLatin1Char('>')
                    && c != QLatin1Char('"') && c != QLatin1Char('\''),
                qPrintable(QString(c)));
        }
    }

    // A text of one character of every kind formats as folding it and taking its line
    // breaks out would: the plain text's short way never keeps what folding changes.
    void textKindOfEachCharacterAsFoldingGivesIt()
    {
        // For each code point c, the text "a", c, "Z9" is formatted at width 3. The result must
        // equal folding the first three characters and then removing line breaks, the same
        // cut-then-fold order as row "S cut before folding".
        for (int c = 1; c < 0x180; ++c) {
            const QString texto = QStringLiteral("a") + QChar(c) + QStringLiteral("Z9");
            QCOMPARE(shell::FormataTexto(texto, 3), shell::TiraEnter(shell::TiraAcentos(texto.left(3))));
        }
        // Repeats the line-break case through `FormataTexto` directly, where CR and LF fall inside
        // the width.
        QCOMPARE(shell::FormataTexto(QStringLiteral("AB\r\nCD"), 4), QStringLiteral("AB"));
    }
};

COLVANE_TEST_MAIN(TestFormatter)
#include "tst_formatter.moc"
