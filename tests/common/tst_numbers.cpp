/*
 * Tests the number helpers: reading decimal text in full or as a prefix, with or without an
 * exponent; reading what a number field holds; integer and digit counters that clamp at the 64-bit
 * limits; writing amounts rounded half away from zero; reformatting typed text; exact hundredths;
 * and the Polish plural form of a count. rewritesTexts and exactHundredths check reading against
 * writing, since a text read one way must print the way the general reading prints it. Amounts
 * come from text, from strtold or from double literals, and writesComputedValues shows how the two
 * kinds round differently.
 */
#include "common/numbers.h"

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace office;

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void readsDecimalNumbers_data();
    void readsDecimalNumbers();
    void readsNumberFields_data();
    void readsNumberFields();
    void readsIntegerCounters_data();
    void readsIntegerCounters();
    void readsLeadingDigits_data();
    void readsLeadingDigits();
    void writesNumbers_data();
    void writesNumbers();
    void writesComputedValues();
    void countsTakeTheirPolishForm_data();
    void countsTakeTheirPolishForm();
    void writesThousandthsHalfAwayFromZero();
    void writesOtherDecimals_data();
    void writesOtherDecimals();
    void rewritesTexts_data();
    void rewritesTexts();
    void exactHundredths_data();
    void exactHundredths();
};

void TestNumbers::readsDecimalNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withExponent");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("whole");

    // whole is true only when the reading takes the entire text; blanks and tabs may come before
    // the number, but anything left after it, even a blank, makes whole false while value keeps
    // the prefix that was read.
    QTest::newRow("plain") << "12.5" << false << 12.5 << true;
    QTest::newRow("leading blanks then junk") << "  12abc" << false << 12.0 << false;
    QTest::newRow("second point") << "12.5.3" << false << 12.5 << false;
    QTest::newRow("negative") << "-3" << false << -3.0 << true;
    QTest::newRow("plus sign, blanks and tab") << " \t+7.25" << false << 7.25 << true;
    QTest::newRow("point without fraction") << "12." << false << 12.0 << true;
    QTest::newRow("fraction without integer") << "-.5" << false << -0.5 << true;
    QTest::newRow("trailing blank") << "12 " << false << 12.0 << false;
    // A blank between the sign and the digits stops the reading before any digit, so the value is
    // 0.
    QTest::newRow("blank after sign") << "- 3" << false << 0.0 << false;
    QTest::newRow("empty") << "" << false << 0.0 << false;
    QTest::newRow("blanks only") << "   " << false << 0.0 << false;
    QTest::newRow("letter") << "X" << false << 0.0 << false;
    QTest::newRow("exemption mark") << "zw" << false << 0.0 << false;
    QTest::newRow("lone point") << "." << false << 0.0 << false;
    QTest::newRow("lone sign") << "-" << false << 0.0 << false;
    // Only the point separates decimals here: 12,5 reads as 12, with the comma left over.
    QTest::newRow("comma is no separator") << "12,5" << false << 12.0 << false;
    QTest::newRow("formatted text") << "   1234.50" << false << 1234.5 << true;
    // In the Plain form an exponent stays as trailing text; with WithExponent it is applied, but
    // an e with no digits after it is left unread, as in 1e and 4e-x.
    QTest::newRow("exponent not read") << "1e3" << false << 1.0 << false;
    QTest::newRow("exponent read") << "1e3" << true << 1000.0 << true;
    QTest::newRow("signed exponent") << " -2.5E-1" << true << -0.25 << true;
    QTest::newRow("exponent plus") << "1e+2" << true << 100.0 << true;
    QTest::newRow("exponent without digits") << "1e" << true << 1.0 << false;
    QTest::newRow("exponent sign without digits") << "4e-x" << true << 4.0 << false;
    QTest::newRow("many digits") << "123456789012345678901234567890" << false
                                 << 1.2345678901234568e29 << true;
    // Overflow gives 0 and is not whole, while underflow gives 0 and still counts as whole.
    QTest::newRow("too large for the number type") << "1e9999" << true << 0.0 << false;
    QTest::newRow("too small for the number type") << "1e-9999" << true << 0.0 << true;
    QTest::newRow("too small, written long") << "-0.0000000001e-4960" << true << 0.0 << true;
}

void TestNumbers::readsDecimalNumbers() {
    QFETCH(QString, text);
    QFETCH(bool, withExponent);
    QFETCH(double, value);
    QFETCH(bool, whole);

    const std::string utf8 = text.toStdString();
    const NumberForm form = withExponent ? NumberForm::WithExponent : NumberForm::Plain;
    // readNumber, numberValue and wholeNumber must agree: numberValue gives the prefix value, and
    // wholeNumber gives a value only when the whole text was taken.
    const NumberReading reading = readNumber(utf8, form);
    QCOMPARE(double(reading.value), value);
    QCOMPARE(reading.whole, whole);
    QCOMPARE(double(numberValue(utf8, form)), value);
    QCOMPARE(wholeNumber(utf8, form).has_value(), whole);
    if (whole)
        QCOMPARE(double(*wholeNumber(utf8, form)), value);
}

void TestNumbers::readsNumberFields_data() {
    // What a number field holds once typed or pasted: read whole, or not at all.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("value");

    // Letters, a second sign, a unit, a blank inside or more than one comma make the field
    // unreadable; a single comma counts as the decimal point, blanks around the number are
    // allowed, and an empty field reads as 0.
    QTest::newRow("pasted letter first") << "x7" << false << 0.0;
    QTest::newRow("pasted letters after") << "12abc" << false << 0.0;
    QTest::newRow("second minus") << "-1-0" << false << 0.0;
    QTest::newRow("currency typed") << "12zł" << false << 0.0;
    QTest::newRow("blank inside") << "1 000" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("number") << "12.50" << true << 12.5;
    QTest::newRow("negative margin") << "-10" << true << -10.0;
    QTest::newRow("pasted comma") << "12,5" << true << 12.5;
    QTest::newRow("blanks around") << "  7 \t" << true << 7.0;
    QTest::newRow("empty") << "" << true << 0.0;
    QTest::newRow("blanks only") << "   " << true << 0.0;
}

void TestNumbers::readsNumberFields() {
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(double, value);

    const std::optional<Amount> number = fieldNumber(text.toStdString());
    QCOMPARE(number.has_value(), read);
    // An unreadable field yields a notice that quotes the typed text between „ and ”.
    if (read)
        QCOMPARE(double(*number), value);
    else
        QVERIFY(unreadableNumberNotice("Ile ?", text.toStdString()).find("„" + text.toStdString() + "”") !=
                std::string::npos);
}

void TestNumbers::readsIntegerCounters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");

    // readInteger reads a signed prefix: $ or 0x/0X starts hex digits, and any other character
    // ends the number; a prefix with no hex digit after it gives 0, and hex letters without a
    // prefix are not digits, so F1 gives 0.
    QTest::newRow("decimal") << "12" << qint64(12);
    QTest::newRow("letter after digits") << "12a" << qint64(12);
    QTest::newRow("point stops") << "12.9" << qint64(12);
    QTest::newRow("blanks and sign") << "  -3" << qint64(-3);
    QTest::newRow("plus") << "+8" << qint64(8);
    QTest::newRow("dollar hex") << "$1F" << qint64(31);
    QTest::newRow("0x hex") << "0x10" << qint64(16);
    QTest::newRow("0X hex, lower digits") << "0Xff/2024" << qint64(255);
    QTest::newRow("negative hex") << "-$10" << qint64(-16);
    QTest::newRow("0x without hex digit") << "0xg" << qint64(0);
    QTest::newRow("dollar alone") << "$" << qint64(0);
    QTest::newRow("hex letter without prefix") << "F1" << qint64(0);
    QTest::newRow("letter first") << "A12" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    // Values beyond the 64-bit range clamp to the nearest limit instead of wrapping, in decimal
    // and in hex alike.
    QTest::newRow("largest") << "9223372036854775807" << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest") << "-9223372036854775808" << std::numeric_limits<qint64>::min();
    QTest::newRow("beyond largest") << "99999999999999999999" << std::numeric_limits<qint64>::max();
    QTest::newRow("beyond smallest")
        << "-99999999999999999999" << std::numeric_limits<qint64>::min();
    QTest::newRow("hex beyond largest")
        << "$FFFFFFFFFFFFFFFFF" << std::numeric_limits<qint64>::max();
}

void TestNumbers::readsIntegerCounters() {
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(readInteger(text.toStdString()), value);
}

void TestNumbers::readsLeadingDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");

    // readDigits takes only digits from the very first character: a blank or a sign there gives 0,
    // and a run too long for 64 bits clamps to the largest value.
    QTest::newRow("digits") << "123" << qint64(123);
    QTest::newRow("digits then letters") << "123abc" << qint64(123);
    QTest::newRow("point stops") << "12.5" << qint64(12);
    QTest::newRow("leading zeros") << "007" << qint64(7);
    QTest::newRow("blank first") << " 12" << qint64(0);
    QTest::newRow("sign first") << "-5" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("too long") << "123456789012345678901234" << std::numeric_limits<qint64>::max();
}

void TestNumbers::readsLeadingDigits() {
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(readDigits(text.toStdString()), value);
}

void TestNumbers::writesNumbers_data() {
    // The value as a literal of the extended type (read with strtold).
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");

    // formatNumber writes two decimals right-aligned in width; a longer text is not cut, and a
    // width of zero or below adds no padding.
    QTest::newRow("price in 10") << "1234.5" << 10 << "   1234.50";
    QTest::newRow("whole in 10") << "23" << 10 << "     23.00";
    QTest::newRow("rate in 5") << "22" << 5 << "22.00";
    QTest::newRow("small rate in 5") << "7" << 5 << " 7.00";
    QTest::newRow("margin in 6") << "20" << 6 << " 20.00";
    QTest::newRow("zero margin in 6") << "0" << 6 << "  0.00";
    QTest::newRow("negative margin in 6") << "-10" << 6 << "-10.00";
    QTest::newRow("margin of 1000 takes 7") << "1000" << 6 << "1000.00";
    QTest::newRow("quantity in 12") << "3" << 12 << "        3.00";
    QTest::newRow("value in 12") << "123456789.125" << 12 << "123456789.13";
    QTest::newRow("longer than 12") << "1234567890" << 12 << "1234567890.00";
    QTest::newRow("no width") << "0.5" << 0 << "0.50";
    QTest::newRow("width below zero") << "0.5" << -3 << "0.50";

    // Ties round away from zero for both signs.
    QTest::newRow("tie 0.125") << "0.125" << 0 << "0.13";
    QTest::newRow("tie 2.675") << "2.675" << 0 << "2.68";
    QTest::newRow("tie 1.005") << "1.005" << 0 << "1.01";
    QTest::newRow("tie 0.055") << "0.055" << 0 << "0.06";
    QTest::newRow("tie 0.005") << "0.005" << 0 << "0.01";
    QTest::newRow("negative tie -0.125") << "-0.125" << 0 << "-0.13";
    QTest::newRow("negative tie -2.675") << "-2.675" << 0 << "-2.68";
    QTest::newRow("negative tie -1.005") << "-1.005" << 6 << " -1.01";
    QTest::newRow("below tie 0.1249") << "0.1249" << 0 << "0.12";
    // A shortfall from the tie in the 18th decimal is kept and rounds down, while one only in the
    // 19th does not keep the value below 0.125, and it rounds up.
    QTest::newRow("below the tie in the 18th digit") << "0.124999999999999999" << 0 << "0.12";
    QTest::newRow("below the tie past the 18th digit") << "0.1249999999999999999" << 0 << "0.13";
    QTest::newRow("just below 2.675") << "2.67499999" << 0 << "2.67";
    QTest::newRow("just above -2.675") << "-2.67499999" << 0 << "-2.67";
    // A carry can add a digit, pushing 999.995 to 1000.00 past a width of 6 and 9.995 to 10.00
    // past a width of 5.
    QTest::newRow("carry into a new digit") << "999.995" << 6 << "1000.00";
    QTest::newRow("carry 9.995 in 5") << "9.995" << 5 << "10.00";
    QTest::newRow("below half a hundredth") << "0.0049" << 0 << "0.00";
    // A negative value that rounds to zero prints with no minus sign, and so does negative zero.
    QTest::newRow("negative rounding to zero has no sign") << "-0.001" << 6 << "  0.00";
    QTest::newRow("negative zero") << "-0.0" << 0 << "0.00";
    QTest::newRow("tiny") << "1e-300" << 0 << "0.00";
    QTest::newRow("large") << "1e20" << 0 << "100000000000000000000.00";
    // NaN and the infinities print in capitals with no decimals, right-aligned in width like
    // numbers.
    QTest::newRow("not a number") << "nan" << 6 << "   NAN";
    QTest::newRow("infinity") << "inf" << 0 << "INF";
    QTest::newRow("minus infinity") << "-inf" << 5 << " -INF";
}

void TestNumbers::writesNumbers() {
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(QString, text);
    // strtold reads each literal straight into the long double it returns, so no rounding to
    // double happens on the way.
    const Amount amount = std::strtold(value.toLatin1().constData(), nullptr);
    QCOMPARE(QString::fromStdString(formatNumber(amount, width)), text);
}

// Values computed by the programs: the extended type keeps what a person expects,
// while a double handed in keeps its own binary value.
void TestNumbers::writesComputedValues() {
    // 1.1 × 1.15 is 1.265 in decimal, a tie that must write as 1.27, and 0.1 + 0.2 must write as
    // 0.30.
    const Amount tenPercentMore = numberValue("1.1") * numberValue("1.15");
    QCOMPARE(QString::fromStdString(formatNumber(tenPercentMore, 0)), QStringLiteral("1.27"));
    QCOMPARE(QString::fromStdString(formatNumber(numberValue("0.1") + numberValue("0.2"), 0)),
             QStringLiteral("0.30"));
    // 22 / 100 × 0.25 is 0.055; adding 0.0001 gives 0.0551, which writes as 0.06 in a width of 10.
    const Amount vat = numberValue("22") / 100 * numberValue("0.25") + Amount(0.0001);
    QCOMPARE(QString::fromStdString(formatNumber(vat, 10)), QStringLiteral("      0.06"));
    QCOMPARE(QString::fromStdString(formatNumber(numberValue("0.055") + Amount(0.0001), 0)),
             QStringLiteral("0.06"));
    // 2.675 and 1.005 as doubles lie below the tie in their 17th digit.
    QCOMPARE(QString::fromStdString(formatNumber(2.675, 0)), QStringLiteral("2.67"));
    // -1.005 as a double writes as -1.00, while 0.125 is exact in binary, so its tie still rounds
    // up to 0.13.
    QCOMPARE(QString::fromStdString(formatNumber(-1.005, 0)), QStringLiteral("-1.00"));
    QCOMPARE(QString::fromStdString(formatNumber(0.125, 0)), QStringLiteral("0.13"));
}

// Every number of thousandths between -300 and 300 units, as the extended
// value nearest to it: written with two decimals it must round as decimal
// arithmetic does, whichever side of the decimal value the stored value lies.
void TestNumbers::writesThousandthsHalfAwayFromZero() {
    // 600001 values from -300000 to 300000 thousandths; the expected text comes from integer
    // arithmetic alone, so it rounds exactly as decimal arithmetic would.
    for (int thousandths = -300'000; thousandths <= 300'000; ++thousandths) {
        const Amount value = Amount(thousandths) / 1000;
        const int magnitude = thousandths < 0 ? -thousandths : thousandths;
        // Adding 5 before dividing by 10 rounds the magnitude half away from zero: 2675
        // thousandths give 268 hundredths, written as 2.68, or -2.68 for -2675.
        const int hundredths = (magnitude + 5) / 10;
        QString expected = QString::asprintf("%d.%02d", hundredths / 100, hundredths % 100);
        // The minus sign goes on only when a hundredth remains, so -4 thousandths give 0.00.
        if (thousandths < 0 && hundredths != 0)
            expected.prepend('-');
        const QString written = QString::fromStdString(formatNumber(value, 0));
        // QFAIL reports the first mismatch and stops, so a broken rounding yields one message
        // instead of thousands.
        if (written != expected)
            QFAIL(qPrintable(QStringLiteral("%1 thousandths written as %2, not %3")
                                 .arg(thousandths)
                                 .arg(written, expected)));
    }
}

void TestNumbers::writesOtherDecimals_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    // formatDecimal takes a count of decimals instead of a width and rounds the same way: a tie in
    // the next place goes away from zero, a carry may add a digit, a negative that rounds to zero
    // loses its sign, and 0 decimals writes no point.
    QTest::newRow("exchange rate") << "4.3215" << 6 << "4.321500";
    QTest::newRow("tie in the seventh place") << "2.0000005" << 6 << "2.000001";
    QTest::newRow("carry through six places") << "999.9999995" << 6 << "1000.000000";
    QTest::newRow("negative rounding to zero has no sign") << "-0.0000004" << 6 << "0.000000";
    QTest::newRow("whole, tie") << "2.5" << 0 << "3";
    QTest::newRow("whole, negative tie") << "-2.5" << 0 << "-3";
    QTest::newRow("whole below one half") << "0.49" << 0 << "0";
}

void TestNumbers::writesOtherDecimals() {
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(formatDecimal(numberValue(value.toStdString()), decimals)), text);
}

void TestNumbers::rewritesTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("withExponent");
    QTest::addColumn<QString>("written");

    // reformatNumber reads the text in the given form and writes it as formatNumber would, so text
    // already written comes back unchanged and unreadable text becomes 0.00.
    QTest::newRow("typed price") << "12.5" << 10 << false << "     12.50";
    QTest::newRow("already written") << "     12.50" << 10 << false << "     12.50";
    QTest::newRow("unreadable text") << "abc" << 12 << false << "        0.00";
    QTest::newRow("exponent on the stock card") << "1.5e2" << 10 << true << "    150.00";
    QTest::newRow("typed tie") << "2.675" << 0 << false << "2.68";
}

void TestNumbers::rewritesTexts() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, withExponent);
    QFETCH(QString, written);
    const NumberForm form = withExponent ? NumberForm::WithExponent : NumberForm::Plain;
    QCOMPARE(QString::fromStdString(reformatNumber(text.toStdString(), width, form)), written);
}

void TestNumbers::exactHundredths_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<qlonglong>("hundredths");

    // exactHundredths accepts leading blanks, a sign, up to 15 integer digits and at most two
    // decimals, with the point allowed first or last; three decimals, an exponent, anything after
    // the number, or a text without a digit give nothing.
    QTest::newRow("stored quantity") << "        4.50" << true << 450LL;
    QTest::newRow("negative") << "       -1.05" << true << -105LL;
    QTest::newRow("whole") << "7" << true << 700LL;
    QTest::newRow("one decimal") << "0.5" << true << 50LL;
    QTest::newRow("point first") << ".5" << true << 50LL;
    QTest::newRow("point last") << "12." << true << 1200LL;
    QTest::newRow("plus") << "+3.10" << true << 310LL;
    QTest::newRow("15 digits") << "999999999999999.99" << true << 99999999999999999LL;
    QTest::newRow("16 digits") << "1000000000000000" << false << 0LL;
    QTest::newRow("three decimals") << "1.005" << false << 0LL;
    QTest::newRow("exponent") << "1e2" << false << 0LL;
    QTest::newRow("text after") << "12abc" << false << 0LL;
    QTest::newRow("blank after") << "12 " << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
    QTest::newRow("sign alone") << "-" << false << 0LL;
    QTest::newRow("point alone") << "." << false << 0LL;
    QTest::newRow("mark") << "zw" << false << 0LL;
}

// Exactly the number the general reading takes, where the text allows it,
// and written back as that number would be.
void TestNumbers::exactHundredths() {
    QFETCH(QString, text);
    QFETCH(bool, exact);
    QFETCH(qlonglong, hundredths);
    // Qualified with office:: because the name of this slot would otherwise hide the function.
    const auto read = office::exactHundredths(text.toStdString());
    QCOMPARE(read.has_value(), exact);
    if (read) {
        QCOMPARE(qlonglong(*read), hundredths);
        // Printing from hundredths, whether divided back into an Amount or passed to
        // formatHundredths, must give the same text as printing the value numberValue reads.
        QCOMPARE(formatNumber(Amount(*read) / 100, 0), formatNumber(numberValue(text.toStdString()), 0));
        QCOMPARE(formatHundredths(*read, 12), formatNumber(numberValue(text.toStdString()), 12));
    }
}

void TestNumbers::countsTakeTheirPolishForm_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // 1 alone takes the first form; counts ending in 2 to 4, except those ending in 12 to 14, take
    // the second; every other count takes the third, 0 and 21 included.
    const std::pair<int, const char *> cases[] = {
        {0, "0 wierszy"},   {1, "1 wiersz"},     {2, "2 wiersze"},     {4, "4 wiersze"},
        {5, "5 wierszy"},   {11, "11 wierszy"},  {12, "12 wierszy"},   {14, "14 wierszy"},
        {21, "21 wierszy"}, {22, "22 wiersze"},  {101, "101 wierszy"}, {104, "104 wiersze"},
        {112, "112 wierszy"}, {1000, "1000 wierszy"}};
    for (const auto &[count, text] : cases)
        QTest::newRow(text) << count << QString::fromUtf8(text);
}

void TestNumbers::countsTakeTheirPolishForm() {
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(countedWords(std::size_t(count), "wiersz", "wiersze", "wierszy")), text);
}

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
