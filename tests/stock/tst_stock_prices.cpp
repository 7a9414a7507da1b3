/*
 * Checks the stock card arithmetic of PrzeliczMagazyn and priceFromPurchase against tables of
 * typed texts. Each row builds a StockCard from "field=value" strings and runs the computation
 * with a direction of 1, 2 or 3 (or kNetToGross). It then compares the text of every listed field,
 * leading blanks included, so the padded width of each number is part of what is checked. Accepted
 * rows expect an empty return; refused rows expect a notice followed by kNothingStored and a card
 * equal to the one typed. Fields are looked up by name through kCardFields both when filling and
 * when reading.
 */
#include "stock/stock_prices.h"

#include <QtTest>

using namespace office;
using namespace office::stock;

// QtTest runs each *_data slot to fill a table, then runs the slot of the same name once per row,
// with QFETCH reading that row's columns.
class TestStockPrices : public QObject {
    Q_OBJECT
private slots:
    void threeDirections_data();
    void threeDirections();
    void widthsOfEveryNumber_data();
    void widthsOfEveryNumber();
    void refusedComputations_data();
    void refusedComputations();
    void priceFromPurchasePrice_data();
    void priceFromPurchasePrice();
};

namespace {

// The card with texts given as "field=value" pairs.
StockCard cardWith(unsigned char direction, const QStringList &texts)
{
    StockCard card;
    card.direction = direction;
    for (const QString &pair : texts) {
        // The name is everything before the first '='. section(1) with no end keeps everything
        // after it, so a value may itself hold '='. A pair without '=' gets an empty value.
        const auto name = pair.section(QLatin1Char('='), 0, 0).toStdString();
        // Every field of that name gets the text. A name that matches no field is dropped without
        // notice, and a later pair for the same field overwrites an earlier one.
        for (const Field &field : kCardFields)
            if (name == field.name)
                card.text(field) = pair.section(QLatin1Char('='), 1).toStdString();
    }
    return card;
}

// Returns "?" for a name that is no field, so a misspelt name in an expected list fails its
// comparison instead of reading some other field.
QString shown(const StockCard &card, const char *name)
{
    for (const Field &field : kCardFields)
        if (std::string(name) == field.name)
            return QString::fromStdString(card.text(field));
    return QStringLiteral("?");
}

} // namespace

void TestStockPrices::threeDirections_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("expected"); // "field=text", blanks included

    // Worked through direction 1, netto is cena × (1 + marza/100) and brutto is netto × (1 +
    // vat/100). With cena 10 and vat 23, marza1 20 gives 12.00 and 14.76, and marza3 -10 gives
    // 9.00 and 11.07. Margins come back six wide, prices ten wide.
    const QStringList margins{"cena=10", "vat=23", "marza1=20", "marza2=0", "marza3=-10"};
    QTest::newRow("net to gross") << 1 << margins
                                  << QStringList{"marza1= 20.00", "marza2=  0.00", "marza3=-10.00",
                                                 "netto1=     12.00", "netto2=     10.00", "netto3=      9.00",
                                                 "brutto1=     14.76", "brutto2=     12.30", "brutto3=     11.07",
                                                 "vat=     23.00", "cena=     10.00"};
    QTest::newRow("net to gross, exempt") << 1 << QStringList{"cena=10", "vat=zw", "marza1=20"}
                                          << QStringList{"vat=zw", "netto1=     12.00", "brutto1=     12.00"};
    // 1 × 1.345 = 1.345, shown as 1.35. Then 1.345 × 1.23 = 1.654 gives 1.65, where the shown 1.35
    // × 1.23 = 1.661 would give 1.66.
    QTest::newRow("gross from the unrounded net")
        << 1 << QStringList{"cena=1", "vat=23", "marza1=34.5"}
        << QStringList{"marza1= 34.50", "netto1=      1.35", "brutto1=      1.65"};
    // Direction 2 runs backwards: 24.60 / 1.23 = 20.00 and (20 / 10 − 1) × 100 = 100.00. Likewise
    // 9 / 1.23 = 7.317, shown as 7.32, with a marza of -26.83. The typed gross texts are rewritten
    // in their width.
    QTest::newRow("gross to net") << 2 << QStringList{"cena=10", "vat=23", "brutto1=24.60", "brutto2=12.3", "brutto3=9"}
                                  << QStringList{"netto1=     20.00", "marza1=100.00", "netto2=     10.00",
                                                 "marza2=  0.00", "netto3=      7.32", "marza3=-26.83",
                                                 "brutto1=     24.60", "brutto3=      9.00"};
    // brutto1 12 gives netto1 12 unchanged, and against cena 10 a marza of 20.00.
    QTest::newRow("gross to net, exempt") << 2 << QStringList{"cena=10", "vat=zw", "brutto1=12"}
                                          << QStringList{"vat=zw", "netto1=     12.00", "marza1= 20.00"};
    // Direction 3 computes no price from another: netto1 keeps 99 although cena and marza1 would
    // give 10.50. Each typed number is only rewritten, 1.234 as 1.23.
    QTest::newRow("no computation") << 3
                                    << QStringList{"cena=10", "vat=23", "marza1=5", "netto1=99", "brutto1=1.234"}
                                    << QStringList{"marza1=  5.00", "netto1=     99.00", "brutto1=      1.23"};
    // The VAT may hold a mark: it stays text and reads as the number it begins
    // with, "zw" as 0. Other number fields refuse text (refusedComputations).
    QTest::newRow("VAT marks")
        << 1 << QStringList{"cena=10", "vat=23%", "marza2=10"}
        << QStringList{"cena=     10.00", "vat=23%", "netto1=     10.00", "brutto1=     12.30"};
    // With no margin typed, the empty marza1 counts as 0, so netto1 and brutto1 both equal cena.
    QTest::newRow("VAT exemption") << 1 << QStringList{"cena=10", "vat=zw"}
                                   << QStringList{"vat=zw", "netto1=     10.00", "brutto1=     10.00"};
    // Exponent notation is read: 1e2 is 100 and 2.3e1 is 23, so brutto1 is 100 × 1.23 = 123.00.
    QTest::newRow("exponent") << 1 << QStringList{"cena=1e2", "vat=2.3e1"}
                              << QStringList{"cena=    100.00", "vat=     23.00", "brutto1=    123.00"};
}

void TestStockPrices::threeDirections()
{
    QFETCH(int, direction);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    StockCard card = cardWith(static_cast<unsigned char>(direction), typed);
    // An empty return marks an accepted computation. Afterwards only the fields named in the
    // expected list are checked; the others may hold anything.
    QCOMPARE(QString::fromStdString(PrzeliczMagazyn(card)), QString());
    for (const QString &pair : expected) {
        const QByteArray name = pair.section(QLatin1Char('='), 0, 0).toLatin1();
        QCOMPARE(shown(card, name.constData()), pair.section(QLatin1Char('='), 1));
    }
}

void TestStockPrices::widthsOfEveryNumber_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("expected");

    // An empty card: every number 0.00 in its width; the quantity and VAT stay empty.
    QTest::newRow("empty card") << QStringList{}
                                << QStringList{"cena=      0.00", "marza1=  0.00", "netto3=      0.00",
                                               "brutto2=      0.00", "stankrytyczny=        0.00",
                                               "stanwartosciowy=        0.00", "stanilosciowy=", "vat=",
                                               "cena_zakupu=      0.00", "marza_zakupu=      0.00"};
    // marza1 1000 prints as 1000.00, seven characters, past the six that smaller margins are
    // padded to. netto1 is 1.5 × 11 = 16.50.
    QTest::newRow("a margin takes the room it needs") << QStringList{"cena=1.5", "marza1=1000"}
                                                      << QStringList{"marza1=1000.00", "netto1=     16.50"};
    // 1234567.50 is exactly ten characters, so it fills the field with no blank.
    QTest::newRow("a price fills its field") << QStringList{"cena=1234567.5"} << QStringList{"cena=1234567.50"};
    // The value comes from cena rounded to 2.01: 3 × 2.01 = 6.03, where the unrounded 3 × 2.005 =
    // 6.015 would not give that.
    QTest::newRow("value from the rounded price")
        << QStringList{"cena=2.005", "stanilosciowy=        3.00"} << QStringList{"stanwartosciowy=        6.03"};
    // -0.001 and -0.004 round to zero and are written without a minus sign.
    QTest::newRow("minus zero is written as zero")
        << QStringList{"cena=-0.001", "marza1=-0.004"} << QStringList{"cena=      0.00", "marza1=  0.00"};
    // stanilosciowy keeps its typed "5" unpadded. With cena empty, the value is 5 × 0 = 0.00.
    QTest::newRow("the quantity is never rewritten") << QStringList{"stanilosciowy=5"}
                                                     << QStringList{"stanilosciowy=5", "stanwartosciowy=        0.00"};
    // The critical level is padded to twelve like the value, with 12.345 rounding up to 12.35.
    QTest::newRow("critical level") << QStringList{"stankrytyczny=12.345"}
                                    << QStringList{"stankrytyczny=       12.35"};
}

void TestStockPrices::widthsOfEveryNumber()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    StockCard card = cardWith(kNetToGross, typed);
    QCOMPARE(QString::fromStdString(PrzeliczMagazyn(card)), QString());
    for (const QString &pair : expected) {
        const QByteArray name = pair.section(QLatin1Char('='), 0, 0).toLatin1();
        QCOMPARE(shown(card, name.constData()), pair.section(QLatin1Char('='), 1));
    }
}

// Nothing is computed that cannot be stored: no "inf" or "nan", no number cut
// to a tenth of itself by its field. The card stays as it was typed.
void TestStockPrices::refusedComputations_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("notice");

    // Gross to net derives the margin by dividing by cena, so a cena of 0, typed or left empty, is
    // refused with kZeroPriceNotice.
    QTest::newRow("gross to net with price 0") << 2 << QStringList{"cena=0", "vat=23", "brutto1=10"}
                                               << QString::fromUtf8(kZeroPriceNotice);
    QTest::newRow("gross to net with an empty card") << 2 << QStringList{} << QString::fromUtf8(kZeroPriceNotice);
    // VAT -100 makes the divisor 1 + vat/100 zero.
    QTest::newRow("gross to net with VAT -100") << 2 << QStringList{"cena=10", "vat=-100", "brutto1=10"}
                                                << QString::fromUtf8(kVatMinus100Notice);
    // The limit counts the number as written with two decimals: 12345678901.00 is fourteen
    // characters against ten, while 1234567.50 fits.
    QTest::newRow("price of 11 digits")
        << 1 << QStringList{"cena=12345678901"}
        << QString::fromUtf8("Liczba 12345678901.00 nie mieści się w polu „Cena w magazynie” (najwyżej 10 znaków).");
    // 9999999 × (1 + 100/100) = 19999998, written as 19999998.00, eleven characters.
    QTest::newRow("net too wide for its field")
        << 1 << QStringList{"cena=9999999", "marza2=100"}
        << QString::fromUtf8("Liczba 19999998.00 nie mieści się w polu „Netto 2” (najwyżej 10 znaków).");
    // With vat empty, netto3 equals brutto3, and (9999999 / 0.01 − 1) × 100 = 99999989900 is far
    // past a margin's ten.
    QTest::newRow("margin too wide for its field")
        << 2 << QStringList{"cena=0.01", "brutto3=9999999"}
        << QString::fromUtf8("Liczba 99999989900.00 nie mieści się w polu „Marża/Rabat 3” (najwyżej 10 znaków).");
    // Even direction 3 computes the value: 9999999 × 10^14 has 21 digits, 24 characters with
    // decimals, against a limit of 20.
    QTest::newRow("value too wide for its field")
        << 3 << QStringList{"cena=9999999", "stanilosciowy=100000000000000"}
        << QString::fromUtf8("Liczba 999999900000000000000.00 nie mieści się w polu „Wartość netto” (najwyżej 20 znaków).");
    // Pasted or typed text in a number field is named, never read as a part of it.
    const auto unreadable = [](const char *caption, const char *text) {
        // Builds the expected text with the notice function itself, so each row names only the
        // caption and the text that cannot be read.
        return QString::fromStdString(unreadableNumberNotice(caption, text));
    };
    QTest::newRow("price pasted with letters") << 1 << QStringList{"cena=12abc"}
                                               << unreadable("Cena w magazynie", "12abc");
    QTest::newRow("purchase price pasted") << 1 << QStringList{"cena_zakupu=x7"} << unreadable("Cana zakupu", "x7");
    // Unlike the VAT, marza_zakupu takes no trailing mark.
    QTest::newRow("purchase margin with a sign") << 1 << QStringList{"cena=10", "marza_zakupu=5%"}
                                                 << unreadable("Marża [%]", "5%");
    // -1-0 is refused whole, not read as -1.
    QTest::newRow("margin with two minus signs") << 1 << QStringList{"cena=10", "marza1=-1-0"}
                                                 << unreadable("Marża/Rabat 1", "-1-0");
    QTest::newRow("critical level with a unit") << 1 << QStringList{"stankrytyczny=10 szt"}
                                                << unreadable("Stan krytyczny", "10 szt");
    QTest::newRow("gross with a currency") << 2 << QStringList{"cena=10", "vat=23", "brutto2=12zł"}
                                           << unreadable("Brutto 2", "12zł");
    // Direction 3 still reads netto3 and refuses its text.
    QTest::newRow("net, no computation") << 3 << QStringList{"netto3=abc"} << unreadable("Netto 3", "abc");
    // The VAT is a number field too: 12345678901 written with decimals is past its ten characters.
    QTest::newRow("VAT too wide") << 1 << QStringList{"vat=12345678901"}
                                  << QString::fromUtf8("Liczba 12345678901.00 nie mieści się w polu „Vat” (najwyżej 10 znaków).");
}

void TestStockPrices::refusedComputations()
{
    QFETCH(int, direction);
    QFETCH(QStringList, typed);
    QFETCH(QString, notice);
    // The typed card is kept apart and the computation runs on a copy. Comparing the whole copy
    // afterwards checks that a refusal leaves every field as typed, not only the one named.
    const StockCard typedCard = cardWith(static_cast<unsigned char>(direction), typed);
    StockCard card = typedCard;
    QCOMPARE(QString::fromStdString(PrzeliczMagazyn(card)), notice + QString::fromUtf8(kNothingStored));
    QCOMPARE(card, typedCard);
}

void TestStockPrices::priceFromPurchasePrice_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("expected");

    // cena = 8 × (1 + 25/100) = 10.00. cena_zakupu and marza_zakupu are padded to ten and netto1
    // stays as typed, so priceFromPurchase computes only cena.
    QTest::newRow("25 percent on 8") << QStringList{"cena_zakupu=8", "marza_zakupu=25", "netto1=1"} << QString()
                                     << QStringList{"cena=     10.00", "cena_zakupu=      8.00",
                                                    "marza_zakupu=     25.00", "netto1=1"};
    // The inputs are rounded first: 3.33 × 1.1001 = 3.663 gives 3.66, where the unrounded 3.333 ×
    // 1.10005 = 3.667 would give 3.67.
    QTest::newRow("from the rounded texts") << QStringList{"cena_zakupu=3.333", "marza_zakupu=10.005"} << QString()
                                            << QStringList{"cena=      3.66"};
    // Without a cena_zakupu the notice is returned, and cena and marza_zakupu stay as typed.
    QTest::newRow("no purchase price") << QStringList{"cena=5", "marza_zakupu=25"} << QStringLiteral("Podaj cene zakupu.")
                                       << QStringList{"cena=5", "marza_zakupu=25"};
    // A cena_zakupu of 0.00 is refused the same way: cena stays empty and the typed 0.00 is not
    // rewritten.
    QTest::newRow("purchase price 0") << QStringList{"cena_zakupu=0.00"} << QStringLiteral("Podaj cene zakupu.")
                                      << QStringList{"cena_zakupu=0.00", "cena="};
}

void TestStockPrices::priceFromPurchasePrice()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    StockCard card = cardWith(kNetToGross, typed);
    // QTEST fetches the notice column itself and compares the returned text with it.
    QTEST(QString::fromStdString(priceFromPurchase(card)), "notice");
    for (const QString &pair : expected) {
        const QByteArray name = pair.section(QLatin1Char('='), 0, 0).toLatin1();
        QCOMPARE(shown(card, name.constData()), pair.section(QLatin1Char('='), 1));
    }
}

QTEST_MAIN(TestStockPrices)
#include "tst_stock_prices.moc"
