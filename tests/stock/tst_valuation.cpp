// The valuations of a list: the lines of the on-screen valuation, the totals
// at net and purchase prices, the quick total's notice.
#include "common/codepage.h"
#include "stock/valuation.h"
#include "support/stock_fixture.h"
#include "support/visible_blanks.h"

#include <QtTest>

using namespace office;
using namespace office::stock;
using namespace office::testing;

class TestValuation : public QObject {
    Q_OBJECT
private slots:
    void theSmallTable();
    void totalsAreTheSumsOfTheirRows_data();
    void totalsAreTheSumsOfTheirRows();
    void screenLines_data();
    void screenLines();
};

namespace {

// Builds a stock record from texts as stored, padding included; the unit is fixed at "szt." and
// VAT at 23.00, and only the given fields vary.
Record item(const std::string &id, const std::string &name, const std::string &quantity, const std::string &price,
            const std::string &purchase, const std::string &value)
{
    return stockRecord(id, {{nazwa1, name},
                            {nazwa2, "szt."},
                            {stanilosciowy, quantity},
                            {cena, price},
                            {cena_zakupu, purchase},
                            {vat, "     23.00"},
                            {stanwartosciowy, value}});
}

} // namespace

// Quantities 3 and 4.5, prices 10 and 2, purchase prices 8 and 1.
void TestValuation::theSmallTable()
{
    const std::vector<Record> items = {item("1", "Młotek", "        3.00", "     10.00", "      8.00", "       30.00"),
                                       item("2", "Gwóźdź", "        4.50", "      2.00", "      1.00", "        9.00")};
    // Quantity 3 + 4.5 = 7.50; value 3 × 10 + 4.5 × 2 = 39.00, matching the stored values 30 + 9;
    // purchase 3 × 8 + 4.5 × 1 = 28.50.
    const StockTotals totals = totalsOf(recordsOf(items));
    QCOMPARE(totals.count, 2);
    QCOMPARE(formatNumber(totals.quantity(), 0), std::string("7.50"));
    QCOMPARE(formatNumber(totals.value(), 0), std::string("39.00"));
    QCOMPARE(formatNumber(totals.purchase(), 0), std::string("28.50"));
    // Quantity times purchase price, right-aligned in the given width: 3 × 8 gives 24.00 and 4.5 ×
    // 1 gives 4.50, each in 12 columns.
    QCOMPARE(purchaseValueText(items[0], 12), std::string("       24.00"));
    QCOMPARE(purchaseValueText(items[1], 12), std::string("        4.50"));

    // The notice's lines are separated by \r, and its count is the number of records checked, here
    // 2.
    QCOMPARE(quickTotalNotice(totals), std::string("Sprawdzono 2 wpisów w bazie\rStan ilościowy         7.50\r"
                                                   "Stan wartościowy        39.00"));
    const ScreenValuation screen = screenValuation(recordsOf(items), PriceKind::Purchase);
    QCOMPARE(screen.lines.size(), std::size_t(2));
    // screenTotal right-aligns a total in 10 columns.
    QCOMPARE(screenTotal(screen.totals.quantity()), std::string("      7.50"));
    QCOMPARE(screenTotal(screen.totals.value()), std::string("     39.00"));
    QCOMPARE(screenTotal(screen.totals.purchase()), std::string("     28.50"));
}

// A column added up by hand gives the total printed under it.
void TestValuation::totalsAreTheSumsOfTheirRows_data()
{
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<QString>("purchasePrice");
    QTest::addColumn<QString>("purchaseTotal");
    QTest::addColumn<QString>("quantityTotal");

    // 0.5 × 0.01 prints 0.01 in each row: three rows total 0.03, not 0.02.
    QTest::newRow("half hundredths") << QStringList{"0.50", "0.50", "0.50"} << "0.01" << "0.03" << "1.50";
    // Each row of 1 × 0.333 prints 0.33, so the total is 0.99 and not 0.999 rounded to 1.00.
    QTest::newRow("thirds") << QStringList{"1.00", "1.00", "1.00"} << "0.333" << "0.99" << "3.00";
    // "zw" and an empty quantity count as 0, leaving only 2 × 1.005 = 2.01; the quantity total is
    // 2.00.
    QTest::newRow("no numbers count 0") << QStringList{"zw", "", "2"} << "1.005" << "2.01" << "2.00";
    // −1 × 2.50 + 3 × 2.50 = −2.50 + 7.50 = 5.00, so negative rows subtract.
    QTest::newRow("negative stock") << QStringList{"-1.00", "3.00"} << "2.50" << "5.00" << "2.00";
    // −0.5 × 0.01 = −0.005 prints −0.01 in each row, mirroring the positive case, so two rows give
    // −0.02.
    QTest::newRow("negative half") << QStringList{"-0.50", "-0.50"} << "0.01" << "-0.02" << "-1.00";
    // "1e1" reads as 10: 10 × 0.333 = 3.33 and 1.5 × 0.333 = 0.4995, which prints 0.50, giving
    // 3.83; the quantities total 11.50.
    QTest::newRow("exponent") << QStringList{"1e1", "1.5"} << "0.333" << "3.83" << "11.50";
}

void TestValuation::totalsAreTheSumsOfTheirRows()
{
    QFETCH(QStringList, quantities);
    QFETCH(QString, purchasePrice);
    QFETCH(QString, purchaseTotal);
    QFETCH(QString, quantityTotal);
    std::vector<Record> items;
    // Sums the row texts as printed and parsed back, so totals are checked against rounded rows
    // and not raw products.
    Amount rows = 0;
    for (const QString &q : quantities) {
        // Price "1" and an empty value are placeholders; only the quantity and the purchase price
        // feed these totals.
        items.push_back(item(std::to_string(items.size() + 1), "Towar", q.toStdString(), "1",
                             purchasePrice.toStdString(), ""));
        rows += numberValue(purchaseValueText(items.back(), 0));
    }
    const StockTotals totals = totalsOf(recordsOf(items));
    QCOMPARE(QString::fromStdString(formatNumber(totals.purchase(), 0)), purchaseTotal);
    // Ties the total to the hand-made sum directly, independent of the expected text in the table.
    QCOMPARE(formatNumber(totals.purchase(), 0), formatNumber(rows, 0));
    QCOMPARE(QString::fromStdString(formatNumber(totals.quantity(), 0)), quantityTotal);
}

void TestValuation::screenLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line");

    // The name is 45 characters; the net row keeps its first 40, ending at "stożkowy", and cuts
    // "opakowanie" to "opak".
    const QString name45 = QStringLiteral("Wkręty do drewna ocynkowane łeb stożkowy 4x40");
    // Net shows the price 10.00 in the price column; the purchase row shows the purchase price
    // 8.00 there, while VAT 23.00% and value 30.00 stay the same.
    QTest::newRow("net, long name and unit cut")
        << name45 << "opakowanie" << int(PriceKind::Net)
        << "····7·Wkręty·do·drewna·ocynkowane·łeb·stożkowy·····opak·········3.00······10.00······23.00%········30.00";
    QTest::newRow("purchase, short name and unit padded")
        << "Młotek"
        << "kg" << int(PriceKind::Purchase)
        << "····7·Młotek·······································kg···········3.00·······8.00······23.00%········30.00";
}

// Stored texts as the record holds them, leading blanks included.
void TestValuation::screenLines()
{
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(int, kind);
    QFETCH(QString, line);
    Record r = item("7", name.toStdString(), "        3.00", "     10.00", "      8.00", "       30.00");
    r.setText(nazwa2.offset, nazwa2.capacity, unit.toStdString());
    // The 7 passed as the first argument is what appears right-aligned at the start of the
    // expected line.
    const std::string made = valuationLine(7, r, PriceKind(kind));
    // The line is built in CP1250 and converted to UTF-8 for comparison; the expected text writes
    // its spaces as middle dots for blanks() to turn back.
    QCOMPARE(QString::fromStdString(cp1250ToUtf8(made)), blanks(line));
}

QTEST_GUILESS_MAIN(TestValuation)
#include "tst_valuation.moc"
