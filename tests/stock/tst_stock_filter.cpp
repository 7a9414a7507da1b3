/*
 * Checks the stock list filter: each data row sets one criterion, or a number with its comparison,
 * builds the filter and lists which of five fixed items pass as their identifiers run together.
 * The items mix goods, a service, a zero kind byte, empty and negative quantities, a three-decimal
 * price and category and group flags. A separate test checks which typed numbers the filter
 * accepts and the notice for one it does not.
 */
#include "stock/stock_filter.h"
#include "support/stock_fixture.h"

#include <QtTest>

using namespace office;
using namespace office::stock;
using namespace office::testing;

// Lets the struct travel in a QVariant, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(office::StockFilterValues)

class TestStockFilter : public QObject {
    Q_OBJECT
private slots:
    void criteria_data();
    void criteria();
    void numbersThatAreNoNumbersAreTold();
};

namespace {

// Five items: id, kind byte, quantity, critical level, price, value.
std::vector<Record> items()
{
    // The numbers are padded text as a record stores them; item 3 has an empty quantity and
    // critical level, and item 5 an unpadded three-decimal price.
    const struct {
        const char *id;
        unsigned char kind;
        const char *quantity, *critical, *price, *value;
    } rows[] = {{"1", kGoods, "       10.00", "        5.00", "      2.50", "       25.00"},
                {"2", kGoods, "        5.00", "        5.00", "     10.00", "       50.00"},
                {"3", kService, "", "", "    100.00", "        0.00"},
                {"4", 0, "        0.00", "", "      2.50", "        0.00"},
                {"5", kGoods, "       -2.00", "        1.00", "2.505", "       -5.02"}};
    std::vector<Record> records;
    for (const auto &row : rows) {
        Record r = stockRecord(row.id, {{stanilosciowy, row.quantity}, {stankrytyczny, row.critical},
                                        {cena, row.price}, {stanwartosciowy, row.value},
                                        {nazwa1, std::string("Towar ") + row.id}});
        r.setByte(kRodzaj, row.kind);
        records.push_back(r);
    }
    // Item 1 gets category 2 and group 0, item 2 category 2 only, so a filter asking for both
    // leaves just item 1.
    records[0].setFlag(kCategories + 2, true);
    records[0].setFlag(kGroups + 0, true);
    records[1].setFlag(kCategories + 2, true);
    return records;
}

} // namespace

void TestStockFilter::criteria_data()
{
    using V = StockFilterValues;
    QTest::addColumn<V>("values");
    QTest::addColumn<QString>("listed"); // identifiers that pass

    QTest::newRow("nothing chosen") << V{} << "12345";
    V v;
    v.quantityState = V::Quantity::AboveZero;
    QTest::newRow("quantity above zero") << v << "12";
    v = {};
    v.quantityState = V::Quantity::Zero;
    QTest::newRow("quantity zero, also an empty one") << v << "34";
    v = {};
    v.criticalState = V::Critical::Above;
    QTest::newRow("above the critical level") << v << "1";
    v = {};
    v.criticalState = V::Critical::NotAbove;
    QTest::newRow("not above the critical level, equal too") << v << "2345";
    v = {};
    v.kind = V::Kind::Goods;
    // Item 4's kind byte is zero and it still passes as goods; item 3 is the only service.
    QTest::newRow("goods, a never saved record too") << v << "1245";
    v = {};
    v.kind = V::Kind::Services;
    QTest::newRow("services") << v << "3";
    v = {};
    v.categories[2] = true;
    v.groups[0] = true;
    QTest::newRow("every checked box set") << v << "1";
    v = {};
    v.price = "2.5";
    // Items 1 and 4 hold 2.50; item 5's 2.505 shows as 2.51, so it fails equality and passes the
    // greater comparison with items 2 and 3.
    QTest::newRow("price equal, to hundredths") << v << "14";
    v.priceCompare = V::Compare::Greater;
    QTest::newRow("price greater, 2.505 shown as 2.51") << v << "235";
    v = {};
    v.quantity = "0";
    v.quantityCompare = V::Compare::Less;
    QTest::newRow("quantity less") << v << "5";
    v = {};
    v.value = "25";
    QTest::newRow("value equal") << v << "1";
    v = {};
    // The typed 4.995 is compared as shown, 5.00, so items 1 and 2 match.
    v.critical = "4.995";
    v.criticalCompare = V::Compare::Equal;
    QTest::newRow("critical level as shown") << v << "12";
    v = {};
    // Matches only "Towar 3"; the lowercase text below matches none.
    v.name1 = "ar 3";
    QTest::newRow("text in the name, case respected") << v << "3";
    v.name1 = "towar";
    QTest::newRow("other case") << v << "";
}

void TestStockFilter::criteria()
{
    QFETCH(StockFilterValues, values);
    const RecordFilter filter = makeStockFilter(values, "/nonexistent", "OPISY/opis_1");
    QString listed;
    // Each passing item appends its identifier, so the expected string lists them in file order.
    for (const Record &r : items())
        if (filter(r))
            listed += QString::fromStdString(fieldOf(r, id));
    QTEST(listed, "listed");
}

void TestStockFilter::numbersThatAreNoNumbersAreTold()
{
    StockFilterValues v;
    QVERIFY(!stockFilterProblem(v));
    v.price = " 12.5";
    v.quantity = "-3";
    // A leading space, a minus sign and an exponent are all accepted; only the text with a unit
    // after the number is reported.
    v.value = "1e3";
    QVERIFY(!stockFilterProblem(v));
    v.critical = "5 szt.";
    QCOMPARE(stockFilterProblem(v).value_or(""),
             std::string("W polu „Stan krytyczny” filtru jest „5 szt.”, a nie liczba.\r"
                         "Popraw je albo wyczyść; lista nie została zbudowana."));
}

QTEST_MAIN(TestStockFilter)
#include "tst_stock_filter.moc"
