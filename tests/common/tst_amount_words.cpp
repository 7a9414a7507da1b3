/*
 * Tests the conversion of amounts into Polish words for printed documents. numberInWords writes a
 * whole number with a given unit word, and amountWords and amountInWords split złoty or euro
 * amounts into whole units and hundredths. documentAmountWords writes the signed field, while
 * cashDocumentWordsLine and kInvoiceWordsPrefix build the printed lines. fitsInWords with
 * numberValue checks the range limit. Expected texts write every blank as a middle dot and pass
 * through blanks() before comparing, so doubled blanks stay visible in the tables.
 */
#include "common/amount_words.h"

#include "support/visible_blanks.h"

#include <QtTest>

#include <cmath>
#include <cstdint>

using namespace office;
using office::testing::blanks;

// Each _data slot adds named rows, and Qt Test runs the slot of the same name once per row.
class TestAmountWords : public QObject {
    Q_OBJECT
private slots:
    void writesNumbers_data();
    void writesNumbers();
    void writesAmounts_data();
    void writesAmounts();
    void writesDocumentField_data();
    void writesDocumentField();
    void writesPrintedLines();
    void tellsWhatFitsInWords_data();
    void tellsWhatFitsInWords();
};

void TestAmountWords::writesNumbers_data() {
    // The unit word is passed in and written as given, so the caller chooses złoty or złotych;
    // only the group words change with the number, singular just for a group of 1.
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("words");

    // The examples of the printed documents.
    QTest::newRow("1") << qint64(1) << "złoty"
                       << "jeden·złoty";
    QTest::newRow("11") << qint64(11) << "złotych"
                        << "jedenaście·złotych";
    QTest::newRow("14") << qint64(14) << "złotych"
                        << "czternaście·złotych";
    QTest::newRow("123") << qint64(123) << "złotych"
                         << "sto·dwadzieścia·trzy·złotych";
    QTest::newRow("1001") << qint64(1001) << "złotych"
                          << "jeden·tysiąc·jeden·złotych";
    QTest::newRow("21 euro") << qint64(21) << "euro"
                             << "dwadzieścia·jeden·euro";
    // A doubled blank appears where the number ends in 0 outside a teen: 50, 1500, 2000 and 11000
    // get one, while 110 and 2000010, ending in dziesięć, do not.
    QTest::newRow("2000") << qint64(2000) << "złotych"
                          << "dwa·tysięcy··złotych";
    QTest::newRow("50") << qint64(50) << "groszy"
                        << "pięćdziesiąt··groszy";
    QTest::newRow("1500") << qint64(1500) << "złotych"
                          << "jeden·tysiąc·pięćset··złotych";
    QTest::newRow("1000000") << qint64(1000000) << "złotych"
                             << "jeden·milion··złotych";

    // The five fixed results.
    QTest::newRow("fixed 10") << qint64(10) << "złotych"
                              << "dziesięć·złotych";
    QTest::newRow("fixed 100") << qint64(100) << "złotych"
                               << "sto·złotych";
    QTest::newRow("fixed 1000") << qint64(1000) << "złotych"
                                << "tysiąc·złotych";
    QTest::newRow("fixed 10000") << qint64(10000) << "złotych"
                                 << "dziesięćtysiecy·złotych";
    QTest::newRow("fixed 100000") << qint64(100000) << "złotych"
                                  << "stotysiecy·złotych";

    // Teens: every stem.
    QTest::newRow("12") << qint64(12) << "groszy"
                        << "dwanaście·groszy";
    QTest::newRow("13") << qint64(13) << "groszy"
                        << "trzynaście·groszy";
    QTest::newRow("15") << qint64(15) << "groszy"
                        << "piętnaście·groszy";
    QTest::newRow("16") << qint64(16) << "groszy"
                        << "szesnaście·groszy";
    QTest::newRow("17") << qint64(17) << "groszy"
                        << "siedemnaście·groszy";
    QTest::newRow("18") << qint64(18) << "groszy"
                        << "osiemnaście·groszy";
    QTest::newRow("19") << qint64(19) << "groszy"
                        << "dziewiętnaście·groszy";

    // Groups with zeros inside, and groups that only look like one.
    QTest::newRow("110") << qint64(110) << "złotych"
                         << "sto·dziesięć·złotych";
    QTest::newRow("205") << qint64(205) << "złotych"
                         << "dwieście·pięć·złotych";
    QTest::newRow("11000") << qint64(11000) << "złotych"
                           << "jedenaście·tysięcy··złotych";
    QTest::newRow("21000") << qint64(21000) << "złotych"
                           << "dwadzieścia·jeden·tysięcy··złotych";
    QTest::newRow("101000") << qint64(101000) << "złotych"
                            << "sto·jeden·tysięcy··złotych";
    // The group word follows the group's own value: 1001000 gets jeden milion and jeden tysiąc,
    // while 21000 takes tysięcy though it ends in 1.
    QTest::newRow("1001000") << qint64(1001000) << "złotych"
                             << "jeden·milion·jeden·tysiąc··złotych";
    // An all-zero thousands group writes nothing, not even its group word.
    QTest::newRow("2000010") << qint64(2000010) << "złotych"
                             << "dwa·milionów·dziesięć·złotych";
    QTest::newRow("999999") << qint64(999999) << "złotych"
                            << "dziewięćset·dziewięćdziesiąt·dziewięć·tysięcy·dziewięćset·"
                               "dziewięćdziesiąt·dziewięć·złotych";

    // The billions group.
    QTest::newRow("1000000000") << qint64(1000000000) << "złotych"
                                << "jeden·miliard··złotych";
    QTest::newRow("2147483647") << qint64(2147483647) << "złotych"
                                << "dwa·miliardów·sto·czterdzieści·siedem·milionów·czterysta·"
                                   "osiemdziesiąt·trzy·tysięcy·sześćset·czterdzieści·siedem·"
                                   "złotych";
    // -2147483648 is written as its magnitude without overflow: the words end in osiem, one more
    // than the largest 32-bit value.
    QTest::newRow("-2147483648") << qint64(-2147483648LL) << "złotych"
                                 << "dwa·miliardów·sto·czterdzieści·siedem·milionów·czterysta·"
                                    "osiemdziesiąt·trzy·tysięcy·sześćset·czterdzieści·osiem·"
                                    "złotych";
    QTest::newRow("negative as its absolute value") << qint64(-123) << "złotych"
                                                    << "sto·dwadzieścia·trzy·złotych";

    // Beyond 32 bits the same eleven positions still hold the number.
    QTest::newRow("12 billions") << qint64(12000000000LL) << "złotych"
                                 << "dwanaście·miliardów··złotych";
    // The sign is dropped here too; adding a digit in either sign gives the empty string of the
    // next two rows.
    QTest::newRow("largest in words") << qint64(-99999999999LL) << "złotych"
                                      << "dziewięćdziesiąt·dziewięć·miliardów·dziewięćset·"
                                         "dziewięćdziesiąt·dziewięć·milionów·dziewięćset·"
                                         "dziewięćdziesiąt·dziewięć·tysięcy·dziewięćset·"
                                         "dziewięćdziesiąt·dziewięć·złotych";
    QTest::newRow("too large for words") << qint64(100000000000LL) << "złotych"
                                         << "";
    QTest::newRow("too small for words") << qint64(-100000000000LL) << "złotych"
                                         << "";
}

void TestAmountWords::writesNumbers() {
    QFETCH(qint64, n);
    QFETCH(QString, unit);
    QFETCH(QString, words);
    // numberInWords takes the full 64-bit value, so rows beyond 32 bits reach it unchanged.
    QCOMPARE(QString::fromStdString(numberInWords(n, unit.toStdString())), blanks(words));
}

void TestAmountWords::writesAmounts_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("euro");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("hundredths");

    // A zero part leaves its string empty rather than spelling zero: 0.50 has no units and 5.00 no
    // hundredths.
    QTest::newRow("0.50") << 0.50 << false << ""
                          << "pięćdziesiąt··groszy";
    QTest::newRow("5.00") << 5.00 << false << "pięć·złotych"
                          << "";
    QTest::newRow("1.01") << 1.01 << false << "jeden·złoty"
                          << "jeden·grosz";
    // 1 takes złoty and grosz, 3 and 4 take złote and grosze, while 22 takes złotych.
    QTest::newRow("3.02") << 3.02 << false << "trzy·złote"
                          << "dwa·grosze";
    QTest::newRow("4.04") << 4.04 << false << "cztery·złote"
                          << "cztery·grosze";
    QTest::newRow("22.00") << 22.00 << false << "dwadzieścia·dwa·złotych"
                           << "";
    QTest::newRow("123.45") << 123.45 << false << "sto·dwadzieścia·trzy·złotych"
                            << "czterdzieści·pięć·groszy";
    QTest::newRow("1234.56") << 1234.56 << false
                             << "jeden·tysiąc·dwieście·trzydzieści·cztery·złotych"
                             << "pięćdziesiąt·sześć·groszy";
    QTest::newRow("10.10 fixed results") << 10.10 << false << "dziesięć·złotych"
                                         << "dziesięć·groszy";
    QTest::newRow("1000.00 fixed result") << 1000.0 << false << "tysiąc·złotych"
                                          << "";
    // 0.29 times 100 in double precision is slightly below 29, so truncating the product would
    // give 28; the row expects 29.
    QTest::newRow("0.29 read from text") << 0.29 << false << ""
                                         << "dwadzieścia·dziewięć·groszy";
    QTest::newRow("99999999.99") << 99999999.99 << false
                                 << "dziewięćdziesiąt·dziewięć·milionów·dziewięćset·"
                                    "dziewięćdziesiąt·dziewięć·tysięcy·dziewięćset·"
                                    "dziewięćdziesiąt·dziewięć·złotych"
                                 << "dziewięćdziesiąt·dziewięć·groszy";
    QTest::newRow("2147483647.00") << 2147483647.0 << false
                                   << "dwa·miliardów·sto·czterdzieści·siedem·milionów·czterysta·"
                                      "osiemdziesiąt·trzy·tysięcy·sześćset·czterdzieści·siedem·"
                                      "złotych"
                                   << "";
    // Exact halves round to the even grosz: 0.125 gives 12 and 0.375 gives 38, and both values are
    // exact in binary, so no representation error decides the result.
    QTest::newRow("half a grosz to even, down") << 0.125 << false << ""
                                                << "dwanaście·groszy";
    QTest::newRow("half a grosz to even, up") << 0.375 << false << ""
                                              << "trzydzieści·osiem·groszy";
    // 1.999 rounds to 2.00, and the carried grosz raises the units to dwa złote with empty
    // hundredths.
    QTest::newRow("hundredths rounding to a whole złoty") << 1.999 << false << "dwa·złote"
                                                          << "";
    QTest::newRow("0.004 is nothing") << 0.004 << false << ""
                                      << "";

    // Euro keeps one unit word for every count, while the hundredths take cent, centy or centów.
    QTest::newRow("euro 1.01") << 1.01 << true << "jeden·euro"
                               << "jeden·cent";
    QTest::newRow("euro 21.03") << 21.03 << true << "dwadzieścia·jeden·euro"
                                << "trzy·centy";
    QTest::newRow("euro 0.05") << 0.05 << true << ""
                               << "pięć·centów";
    QTest::newRow("euro 2.00") << 2.0 << true << "dwa·euro"
                               << "";

    // Negative, NaN and out-of-range amounts leave both parts empty; a sign is written only by
    // documentAmountWords.
    QTest::newRow("negative leaves both empty") << -5.50 << false << ""
                                                << "";
    QTest::newRow("not a number") << std::nan("") << false << ""
                                  << "";
    QTest::newRow("too large for words") << 1e11 << false << ""
                                         << "";
}

void TestAmountWords::writesAmounts() {
    QFETCH(double, amount);
    QFETCH(bool, euro);
    QFETCH(QString, units);
    QFETCH(QString, hundredths);

    const Currency currency = euro ? Currency::Euro : Currency::Zloty;
    const AmountWords words = amountWords(amount, currency);
    QCOMPARE(QString::fromStdString(words.units), blanks(units));
    QCOMPARE(QString::fromStdString(words.hundredths), blanks(hundredths));
    // amountInWords is the two parts joined by exactly one blank, even when one or both parts are
    // empty.
    QCOMPARE(QString::fromStdString(amountInWords(amount, currency)),
             blanks(units) + ' ' + blanks(hundredths));
}

void TestAmountWords::writesDocumentField_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("field");

    QTest::newRow("positive") << 3.02 << "trzy·złote·dwa·grosze";
    // A negative amount gets minus and a blank before the words of its magnitude, so -0.50 shows
    // minus, that blank, the empty units and their joining blank.
    QTest::newRow("negative") << -3.02 << "minus·trzy·złote·dwa·grosze";
    QTest::newRow("negative below one") << -0.50 << "minus··pięćdziesiąt··groszy";
    // Zero and negative zero both give just the joining blank, with no minus for -0.0.
    QTest::newRow("zero") << 0.0 << "·";
    QTest::newRow("negative zero") << -0.0 << "·";
}

void TestAmountWords::writesDocumentField() {
    QFETCH(double, amount);
    QFETCH(QString, field);
    QCOMPARE(QString::fromStdString(documentAmountWords(amount, Currency::Zloty)), blanks(field));
}

void TestAmountWords::writesPrintedLines() {
    // The invoice prefix plus the field: with 0.50 the empty units leave two blanks after the
    // colon.
    QCOMPARE(QString::fromStdString(std::string(kInvoiceWordsPrefix) +
                                    documentAmountWords(123.45, Currency::Zloty)),
             QStringLiteral("Słownie : sto dwadzieścia trzy złotych czterdzieści pięć groszy"));
    QCOMPARE(QString::fromStdString(std::string(kInvoiceWordsPrefix) +
                                    documentAmountWords(0.50, Currency::Zloty)),
             QStringLiteral("Słownie :  pięćdziesiąt  groszy"));
    // The expected cash lines are Słownie and the colon followed directly by the amountInWords
    // text: 12.00 has no blank after the colon but a trailing one, and a negative amount leaves
    // only the joining blank.
    QCOMPARE(QString::fromStdString(cashDocumentWordsLine(0.50)),
             QStringLiteral("Słownie : pięćdziesiąt  groszy"));
    QCOMPARE(QString::fromStdString(cashDocumentWordsLine(12.00)),
             QStringLiteral("Słownie :dwanaście złotych "));
    QCOMPARE(QString::fromStdString(cashDocumentWordsLine(-12.00)), QStringLiteral("Słownie : "));
}

void TestAmountWords::tellsWhatFitsInWords_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("fits");

    // Limits hold for the value after rounding to hundredths: 99999999999.999 carries to
    // 100000000000.00, one past the largest.
    QTest::newRow("largest") << "99999999999.99" << true;
    QTest::newRow("largest, negative") << "-99999999999.99" << true;
    QTest::newRow("hundredths carried past the largest") << "99999999999.999" << false;
    QTest::newRow("first too large") << "100000000000" << false;
    QTest::newRow("first too large, negative") << "-100000000000" << false;
    QTest::newRow("zero") << "0" << true;
}

void TestAmountWords::tellsWhatFitsInWords() {
    QFETCH(QString, amount);
    QFETCH(bool, fits);
    const Amount value = numberValue(amount.toStdString());
    // Zero fits yet writes no units, which is why the next check also accepts magnitudes below 1.
    QCOMPARE(fitsInWords(value), fits);
    // What fits is written; what does not leaves no words at all.
    QCOMPARE(amountWords(std::fabs(value), Currency::Zloty).units.empty(),
             !fits || std::fabs(value) < 1);
}

// Runs the slots without a QApplication; the moc include is needed because the Q_OBJECT class
// lives in this file.
QTEST_APPLESS_MAIN(TestAmountWords)
#include "tst_amount_words.moc"
