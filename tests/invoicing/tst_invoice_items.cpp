/*
 * Checks the rules of the invoice item grid. These cover how entering a row computes and formats
 * it, the notices that refuse a row and leave the grid untouched, the check against a fifth VAT
 * rate, the refusal before saving, converting to gross prices, the bill rate mark, the customer
 * discount and the row kind marks. Rows are written as string lists: rowOf turns them into ItemRow
 * cells, cellsOf turns them back, and full pads an expected list to kItemColumns so that short
 * lists compare with whole rows. Expected numbers use w to right-align them in the widths the code
 * writes: 6 for quantity, 10 for unit price and VAT amount, and 12 for net and gross. In the lists
 * the columns run name, a second text, quantity, unit, price, net, rate, VAT amount, gross and
 * kind.
 */
#include "invoicing/invoice_items.h"

#include "common/codepage.h"

#include <QtTest>

using namespace office;
using namespace office::invoice;

// Lets PriceMode be carried in QTest data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(office::invoice::PriceMode)

namespace {

// A text right-aligned in `width` places, as the grid writes numbers.
QString w(const QString &text, int width) {
    return text.rightJustified(width, ' ');
}

// Texts beyond kItemColumns are ignored, and cells that are not given are left untouched.
ItemRow rowOf(const QStringList &cells) {
    ItemRow row;
    for (int c = 0; c < cells.size() && c < kItemColumns; ++c)
        row[c] = cells[c].toStdString();
    return row;
}

QStringList cellsOf(const ItemRow &row) {
    QStringList cells;
    for (const std::string &cell : row)
        cells << QString::fromStdString(cell);
    return cells;
}

// Ten cells, the missing ones empty.
QStringList full(QStringList cells) {
    while (cells.size() < kItemColumns)
        cells << QString();
    return cells;
}

// A grid whose rows 0, 1, … hold the given rates (quantity 1, price 10,
// entered in net prices), so that they make the VAT table.
ItemGrid gridWithRates(const QStringList &rates) {
    ItemGrid grid;
    for (int r = 0; r < rates.size(); ++r) {
        grid[r] = rowOf({"Towar", "", "1", "szt", "10", "", rates[r]});
        // Entering each row formats its rate, so later comparisons see a text such as "22.00"
        // instead of the typed "22".
        enterRow(grid, r, PriceMode::Net, 1);
    }
    return grid;
}

} // namespace

class TestInvoiceItems : public QObject {
    Q_OBJECT
private slots:
    void enterComputesTheRow_data();
    void enterComputesTheRow();
    void enterRewritesEveryQuantity();
    void insaneRowIsRefused_data();
    void insaneRowIsRefused();
    void rowsThatCannotBeSaved_data();
    void rowsThatCannotBeSaved();
    void fifthRateClearsTheEditedRow_data();
    void fifthRateClearsTheEditedRow();
    void choosingGrossPrices_data();
    void choosingGrossPrices();
    void billRateMark_data();
    void billRateMark();
    void discountOrMargin_data();
    void discountOrMargin();
    void rowKinds();
};

// clang-format off
void TestInvoiceItems::enterComputesTheRow_data() {
    QTest::addColumn<PriceMode>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("computed");
    QTest::addColumn<PriceMode>("modeAfter");

    // The net value is 3 × 10 = 30.00, VAT at 22% is 6.60 and gross is 36.60; the rate is
    // rewritten with two decimals in five places.
    QTest::newRow("net 3 × 10 at 22") << PriceMode::Net << 1
        << QStringList{"Towar", "", "3", "szt", "10", "", "22"}
        << QStringList{"Towar", "", w("3.00", 6), "szt", w("10.00", 10), w("30.00", 12),
                       "22.00", w("6.60", 10), w("36.60", 12)}
        << PriceMode::Net;
    // 0.25 × 22% = 0.055, which is rounded half up to 0.06, giving gross 0.31.
    QTest::newRow("1 × 0.25 at 22: VAT 0.055 written 0.06") << PriceMode::Net << 1
        << QStringList{"", "", "1", "", "0.25", "", "22"}
        << QStringList{"", "", w("1.00", 6), "", w("0.25", 10), w("0.25", 12),
                       "22.00", w("0.06", 10), w("0.31", 12)}
        << PriceMode::Net;
    // 0.04 × 12.4% = 0.00496, which ordinary rounding would make 0.00; the row expects 0.01 and
    // gross 0.05.
    QTest::newRow("VAT 0.00496 lifted to 0.01") << PriceMode::Net << 1
        << QStringList{"", "", "1", "", "0.04", "", "12.4"}
        << QStringList{"", "", w("1.00", 6), "", w("0.04", 10), w("0.04", 12),
                       "12.40", w("0.01", 10), w("0.05", 12)}
        << PriceMode::Net;
    // A unit gross of 122 at 22% gives a net price of 122 / 1.22 = 100. So 2 × 100 = 200, VAT is
    // 44 and gross is 244, and once the row is computed the mode turns to Net.
    QTest::newRow("gross 122 at 22, quantity 2") << PriceMode::Gross << 1
        << QStringList{"", "", "2", "", "", "", "22", "", "122"}
        << QStringList{"", "", w("2.00", 6), "", w("100.00", 10), w("200.00", 12),
                       "22.00", w("44.00", 10), w("244.00", 12)}
        << PriceMode::Net;
    // Without a quantity the unit prices stay in the row and the mode stays.
    QTest::newRow("gross without quantity") << PriceMode::Gross << 1
        << QStringList{"", "", "", "", "", "", "22", "", "122"}
        << QStringList{"", "", w("0.00", 6), "", w("100.00", 10), w("100.00", 12),
                       "22", w("22.00", 10), w("122.00", 12)}
        << PriceMode::Gross;
    // With PriceMode::None only the quantity is formatted; price and rate stay as typed.
    QTest::newRow("no prices: only the quantity") << PriceMode::None << 1
        << QStringList{"", "", "3", "", "10", "", "22"}
        << QStringList{"", "", w("3.00", 6), "", "10", "", "22"}
        << PriceMode::None;
    // Commas are read as decimal points: 1.5 × 2 = 3.00 and VAT at 7% is 0.21. A one-digit rate is
    // right-aligned as " 7.00".
    QTest::newRow("comma read as point") << PriceMode::Net << 1
        << QStringList{"", "", "1,5", "", "2,00", "", "7"}
        << QStringList{"", "", w("1.50", 6), "", w("2.00", 10), w("3.00", 12),
                       " 7.00", w("0.21", 10), w("3.21", 12)}
        << PriceMode::Net;
    // A rate that is a mark such as "zw" is kept as typed and gives VAT 0.00, so gross equals net.
    QTest::newRow("exemption mark kept, no VAT") << PriceMode::Net << 1
        << QStringList{"", "", "2", "", "5", "", "zw"}
        << QStringList{"", "", w("2.00", 6), "", w("5.00", 10), w("10.00", 12),
                       "zw", w("0.00", 10), w("10.00", 12)}
        << PriceMode::Net;
    // Text after the rate's number stays in the cell, while the number is used: 100 × 8% = 8.00.
    QTest::newRow("rate going on after its number") << PriceMode::Net << 1
        << QStringList{"", "", "1", "", "100", "", "8%"}
        << QStringList{"", "", w("1.00", 6), "", w("100.00", 10), w("100.00", 12),
                       "8%", w("8.00", 10), w("108.00", 12)}
        << PriceMode::Net;
    // With type 4 the rate becomes X and no VAT is charged, whatever rate was typed.
    QTest::newRow("bill: rate X, gross equals net") << PriceMode::Net << 4
        << QStringList{"", "", "2", "", "5", "", "22"}
        << QStringList{"", "", w("2.00", 6), "", w("5.00", 10), w("10.00", 12),
                       "X", w("0.00", 10), w("10.00", 12)}
        << PriceMode::Net;
    // With type 2 a negative quantity carries its sign through every value: -10.00, -2.20 and
    // -12.20.
    QTest::newRow("negative row of a correction") << PriceMode::Net << 2
        << QStringList{"", "", "-1", "", "10", "", "22"}
        << QStringList{"", "", w("-1.00", 6), "", w("10.00", 10), w("-10.00", 12),
                       "22.00", w("-2.20", 10), w("-12.20", 12)}
        << PriceMode::Net;
    // A zero quantity still writes the values but not the price and rate.
    QTest::newRow("zero quantity") << PriceMode::Net << 1
        << QStringList{"", "", "0", "", "10", "", "22"}
        << QStringList{"", "", w("0.00", 6), "", "10", w("0.00", 12),
                       "22", w("0.00", 10), w("0.00", 12)}
        << PriceMode::Net;
    // An empty quantity is written as 0.00 but, unlike a typed 0, leaves net, VAT and gross empty.
    QTest::newRow("empty quantity writes no values") << PriceMode::Net << 1
        << QStringList{"Usluga", "", "", "", "10", "", "22"}
        << QStringList{"Usluga", "", w("0.00", 6), "", "10", "", "22"}
        << PriceMode::Net;
}
// clang-format on

void TestInvoiceItems::enterComputesTheRow() {
    QFETCH(PriceMode, mode);
    QFETCH(int, type);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, computed);
    QFETCH(PriceMode, modeAfter);

    // Rows 0 and 9 are the first and last of the grid, so both ends are covered, each starting
    // from an empty grid.
    for (int row : {0, 9}) {
        ItemGrid grid;
        grid[row] = rowOf(typed);
        const EnterOutcome outcome = enterRow(grid, row, mode, type);
        QCOMPARE(cellsOf(grid[row]), full(computed));
        QCOMPARE(outcome.mode, modeAfter);
        QVERIFY(!outcome.notice);
        QVERIFY(!outcome.rowCleared);
    }
}

// Entering one row formats the quantity of every row that has a price, but computes values only in
// the entered row.
void TestInvoiceItems::enterRewritesEveryQuantity() {
    ItemGrid grid;
    grid[0] = rowOf({"A", "", "4", "", "1"});
    grid[3] = rowOf({"B", "", "7.5", "", "2"});
    grid[5] = rowOf({"C", "", "5"});                     // no price: left as typed
    grid[6] = rowOf({"D", "", "100000000000", "", "1"}); // too large to rewrite
    grid[8] = rowOf({"E", "", "2", "", "3", "", "22"});

    // Even with PriceMode::None, entering row 8 rewrites the quantities of rows 0 and 3.
    enterRow(grid, 8, PriceMode::None, 1);

    QCOMPARE(QString::fromStdString(grid[0][kQuantity]), w("4.00", 6));
    QCOMPARE(QString::fromStdString(grid[3][kQuantity]), w("7.50", 6));
    QCOMPARE(QString::fromStdString(grid[5][kQuantity]), QStringLiteral("5"));
    // Row 6 stays as typed because 100 000 000 000 is not below the limit on document amounts.
    QCOMPARE(QString::fromStdString(grid[6][kQuantity]), QStringLiteral("100000000000"));
    QCOMPARE(QString::fromStdString(grid[8][kQuantity]), w("2.00", 6));
    QCOMPARE(QString::fromStdString(grid[3][kNet]), QString()); // other rows are not computed
}

void TestInvoiceItems::insaneRowIsRefused_data() {
    QTest::addColumn<PriceMode>("mode");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");

    // Every amount must stay below 100 000 000 000. The message counts rows from 1, so grid row 2
    // is "wiersz 3".
    const QString tooLarge = "Liczby w wierszu 3 są za duże: kwoty dokumentu muszą być mniejsze "
                             "od 100 000 000 000. Wiersz nie został przeliczony.";
    // At -100 % the divisor 1 + rate/100 is zero, so no net price can come from the gross.
    // "-100.00" is caught the same way, even without a quantity.
    QTest::newRow("gross at -100 %")
        << PriceMode::Gross << QStringList{"", "", "1", "", "", "", "-100", "", "50"}
        << "Przy stawce Vat -100% nie można wyliczyć ceny netto z ceny brutto (wiersz 3). Wiersz "
           "nie został przeliczony.";
    QTest::newRow("gross at -100.00 % without quantity")
        << PriceMode::Gross << QStringList{"", "", "", "", "", "", "-100.00", "", "50"}
        << "Przy stawce Vat -100% nie można wyliczyć ceny netto z ceny brutto (wiersz 3). Wiersz "
           "nie został przeliczony.";
    // Just above -100 % the divisor is about 1e-12, so 50 / 1e-12 = 5e13, which is far over the
    // limit.
    QTest::newRow("gross just above -100 %")
        << PriceMode::Gross << QStringList{"", "", "1", "", "", "", "-99.9999999999", "", "50"}
        << tooLarge;
    QTest::newRow("quantity too large")
        << PriceMode::Net << QStringList{"", "", "100000000000", "", "0", "", "22"} << tooLarge;
    // 1 000 000 × 1 000 000 = 10^12, which is over the limit.
    QTest::newRow("net value too large")
        << PriceMode::Net << QStringList{"", "", "1000000", "", "1000000", "", "22"} << tooLarge;
    // 99999999999.995 rounds to 100000000000.00, which is no longer below the limit.
    QTest::newRow("price written up past the limit")
        << PriceMode::Net << QStringList{"", "", "1", "", "99999999999.995", "", "0"} << tooLarge;
    QTest::newRow("rate too large")
        << PriceMode::Net << QStringList{"", "", "1", "", "0", "", "100000000000"} << tooLarge;
    // A 1 followed by 3000 zeros; the product of two such numbers is still reported with the
    // ordinary too-large message.
    const QString huge = "1" + QString(3000, '0');
    QTest::newRow("product beyond any number")
        << PriceMode::Net << QStringList{"", "", huge, "", huge, "", "22"} << tooLarge;
    // Typed letters or pasted text in a number cell: named, kept, not read in part.
    const auto unreadable = [](const char *column, const char *text) {
        // The expected text puts the row label before unreadableNumberNotice's text and the
        // refusal after a carriage return.
        return "Wiersz 3: " + QString::fromStdString(unreadableNumberNotice(column, text)) +
               "\rWiersz nie został przeliczony.";
    };
    QTest::newRow("quantity with its unit")
        << PriceMode::Net << QStringList{"", "", "12 szt", "", "10", "", "23"} << unreadable("Ilość", "12 szt");
    QTest::newRow("quantity of letters") << PriceMode::Net << QStringList{"", "", "x7", "", "10", "", "23"}
                                         << unreadable("Ilość", "x7");
    QTest::newRow("price pasted with letters")
        << PriceMode::Net << QStringList{"", "", "2", "", "12abc", "", "23"} << unreadable("Cena", "12abc");
    QTest::newRow("unit gross price with two minus signs")
        << PriceMode::Gross << QStringList{"", "", "1", "", "", "", "23", "", "-1-0"} << unreadable("Brutto", "-1-0");
}

void TestInvoiceItems::insaneRowIsRefused() {
    QFETCH(PriceMode, mode);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);

    // Row 0 is set up so that an accepted entry would rewrite its quantity to "  4.00". A refusal
    // must leave even that alone and keep the mode passed in.
    ItemGrid grid;
    grid[0] = rowOf({"A", "", "4", "", "1"});
    grid[2] = rowOf(typed);
    const ItemGrid before = grid;
    const EnterOutcome outcome = enterRow(grid, 2, mode, 1);
    QVERIFY(outcome.notice);
    QCOMPARE(QString::fromStdString(outcome.notice->text), message);
    QCOMPARE(QString::fromStdString(outcome.notice->title), QStringLiteral("Informacja"));
    QCOMPARE(outcome.mode, mode);
    QVERIFY(grid == before); // not even the other quantities are rewritten
}

void TestInvoiceItems::rowsThatCannotBeSaved_data() {
    QTest::addColumn<QStringList>("row8");
    QTest::addColumn<QString>("refusal");

    // Rows are checked as Enter leaves them; a computed row and an empty row raise nothing.
    QTest::newRow("computed row") << QStringList{"Farba", "", "12", "szt", "29.34", "", "23"} << QString();
    QTest::newRow("empty row") << QStringList{} << QString();
    // A pasted "1,5" beside a net value that is already filled in is accepted as a number when
    // saving.
    QTest::newRow("pasted comma") << QStringList{"Farba", "", "1,5", "szt", "10", "15.00", "23"} << QString();
    // Enter refuses this row and leaves it uncomputed, so saving names row 8 (grid row 7) and asks
    // for it to be corrected or deleted.
    QTest::newRow("refused as too large")
        << QStringList{"Farba", "", "100000000000", "szt", "10", "", "23"}
        << "Liczby w wierszu 8 są za duże: kwoty dokumentu muszą być mniejsze od 100 000 000 000.\r"
           "Popraw wiersz i naciśnij Enter albo usuń go.";
    QTest::newRow("quantity with letters")
        << QStringList{"Farba", "", "12 szt", "szt", "10", "", "23"}
        << "Wiersz 8: " + QString::fromStdString(unreadableNumberNotice("Ilość", "12 szt"));
    QTest::newRow("net value pasted")
        << QStringList{"Farba", "", "1", "szt", "10", "dziesięć", "23"}
        << "Wiersz 8: " + QString::fromStdString(unreadableNumberNotice("Razem netto", "dziesięć"));
}

void TestInvoiceItems::rowsThatCannotBeSaved() {
    QFETCH(QStringList, row8);
    QFETCH(QString, refusal);

    // Row 0 is entered first, so the grid also holds a valid computed row besides the row under
    // test.
    ItemGrid grid;
    grid[0] = rowOf({"Wkręt", "", "2", "szt", "1"});
    enterRow(grid, 0, PriceMode::Net, 1);
    grid[7] = rowOf(row8);
    // Rows with a net value already typed are not entered, so their cells reach rowsRefusal
    // exactly as typed.
    if (!row8.isEmpty() && row8[5].isEmpty())
        enterRow(grid, 7, PriceMode::Net, 1); // refused or computed, as Enter leaves it
    // Row 7's cells are converted from UTF-8 to code page 1250 before rowsRefusal reads the grid.
    for (std::string &cell : grid[7])
        cell = utf8ToCp1250(cell);
    QCOMPARE(QString::fromStdString(rowsRefusal(grid)), refusal);
}

void TestInvoiceItems::fifthRateClearsTheEditedRow_data() {
    QTest::addColumn<QStringList>("rates"); // rows 0, 1, … already entered
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<PriceMode>("mode");
    QTest::addColumn<bool>("fifth");

    // These four rates are entered in net mode first, so the grid already holds them in formatted
    // form.
    const QStringList four{"22", "7", "3", "0"};
    // Numbers join an existing rate when they are equal in value, so 22 and 7.0 join but 2 and
    // 122.00 make a fifth rate.
    QTest::newRow("fifth number") << four << 4 << "5" << PriceMode::Net << true;
    QTest::newRow("22 joins 22.00") << four << 4 << "22" << PriceMode::Net << false;
    QTest::newRow("7.0 joins 7.00") << four << 4 << "7.0" << PriceMode::Net << false;
    QTest::newRow("2 is not 22") << four << 4 << "2" << PriceMode::Net << true;
    QTest::newRow("122 is not 22") << four << 4 << "122.00" << PriceMode::Net << true;
    // Marks join only an identical text, so "zw" beside four numbers is a fifth rate and "ZW" does
    // not join "zw".
    QTest::newRow("mark beside four numbers") << four << 4 << "zw" << PriceMode::Net << true;
    QTest::newRow("mark joins its text")
        << QStringList{"22", "7", "zw", "0"} << 4 << "zw" << PriceMode::Net << false;
    QTest::newRow("mark compared exactly")
        << QStringList{"22", "7", "zw", "0"} << 4 << "ZW" << PriceMode::Net << true;
    // Row 0 starts with an empty rate, and rows 1 to 4 hold the four rates.
    QTest::newRow("edited row above the others")
        << QStringList{"", "22", "7", "3", "0"} << 0 << "8" << PriceMode::Net << true;
    // The edited row's old rate does not count. Re-entering row 3 with 0, or changing its 0, which
    // no other row uses, to 23, still leaves four rates.
    QTest::newRow("re-entering a row keeps its own rate")
        << four << 3 << "0" << PriceMode::Net << false;
    QTest::newRow("changing the only row of a rate")
        << four << 3 << "23" << PriceMode::Net << false;
    QTest::newRow("caught without prices too") << four << 4 << "5" << PriceMode::None << true;
    QTest::newRow("caught in gross prices") << four << 4 << "5" << PriceMode::Gross << true;
}

void TestInvoiceItems::fifthRateClearsTheEditedRow() {
    QFETCH(QStringList, rates);
    QFETCH(int, row);
    QFETCH(QString, rate);
    QFETCH(PriceMode, mode);
    QFETCH(bool, fifth);

    ItemGrid grid = gridWithRates(rates);
    // The row has values in most cells, including gross 12.20 and kind T, so clearing can be seen.
    grid[row] = rowOf({"Nowy", "123", "2", "szt", "10", "", rate, "", "12.20", "T"});
    const ItemGrid others = grid;

    const EnterOutcome outcome = enterRow(grid, row, mode, 1);

    QCOMPARE(outcome.rowCleared, fifth);
    if (fifth) {
        QVERIFY(outcome.notice);
        QCOMPARE(*outcome.notice, fifthRateWarning());
        QCOMPARE(QString::fromStdString(outcome.notice->text),
                 QStringLiteral("W dokumencie występuje więcej niż cztery stawki podatku Vat."));
        QCOMPARE(QString::fromStdString(outcome.notice->title), QStringLiteral("Uwaga."));
        // A cleared row loses everything except its kind cell.
        QCOMPARE(cellsOf(grid[row]), full({"", "", "", "", "", "", "", "", "", "T"}));
        QCOMPARE(outcome.mode, mode);
    } else {
        QVERIFY(!outcome.notice);
        QCOMPARE(QString::fromStdString(grid[row][kName]), QStringLiteral("Nowy"));
    }
    // Rows other than the edited one never change, whether or not it is cleared.
    for (int r = 0; r < kItemRows; ++r)
        if (r != row)
            QVERIFY(grid[r] == others[r]);
}

void TestInvoiceItems::choosingGrossPrices_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("converted");
    QTest::addColumn<bool>("refused");

    // A gross of 244 for quantity 2 becomes a unit gross of 122.00; the quantity is cleared and
    // the other cells stay as typed.
    QTest::newRow("gross of two becomes a unit gross")
        << QStringList{"A", "", "  2.00", "", "100.00", "200.00", "22.00", "44.00", "244.00"}
        << QStringList{"A", "", "", "", "100.00", "200.00", "22.00", "44.00", w("122.00", 12)}
        << false;
    QTest::newRow("no quantity: the gross is the unit gross")
        << QStringList{"", "", "", "", "", "", "", "", "122"}
        << QStringList{"", "", "", "", "", "", "", "", w("122.00", 12)} << false;
    // Even with no gross, the quantity is removed, which leaves an empty row.
    QTest::newRow("nothing to convert") << QStringList{"", "", "3"} << QStringList{} << false;
    // A unit gross of 1 000 000 / 0.0000001 = 10^13 is over the limit, so the row stays as typed
    // and the notice names row 5 (grid row 4).
    QTest::newRow("unit gross too large")
        << QStringList{"", "", "0.0000001", "", "", "", "", "", "1000000"}
        << QStringList{"", "", "0.0000001", "", "", "", "", "", "1000000"} << true;
}

void TestInvoiceItems::choosingGrossPrices() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, converted);
    QFETCH(bool, refused);

    ItemGrid grid;
    grid[4] = rowOf(typed);
    const std::optional<Notice> notice = chooseGrossPrices(grid, 4);
    QCOMPARE(bool(notice), refused);
    if (notice)
        QCOMPARE(QString::fromStdString(notice->text),
                 QStringLiteral("Cena brutto w wierszu 5 byłaby za duża: kwoty dokumentu muszą "
                                "być mniejsze od 100 000 000 000."));
    QCOMPARE(cellsOf(grid[4]), full(converted));
}

// clang-format off
void TestInvoiceItems::billRateMark_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("rateAfter");

    // Types 4 and 5 mark a row that has a quantity with X, even when its rate is empty. Type 6
    // without a quantity keeps its rate, and types 1 and 7 keep theirs.
    QTest::newRow("bill with a quantity")            << 4 << "1"  << "22" << "X";
    QTest::newRow("corrective bill, empty rate")     << 5 << "-1" << ""   << "X";
    QTest::newRow("pro forma bill without quantity") << 6 << ""   << "22" << "22";
    QTest::newRow("invoice keeps its rate")          << 1 << "1"  << "22" << "22";
    QTest::newRow("WZ keeps its rate")               << 7 << "1"  << "22" << "22";
}
// clang-format on

void TestInvoiceItems::billRateMark() {
    QFETCH(int, type);
    QFETCH(QString, quantity);
    QFETCH(QString, rate);
    QFETCH(QString, rateAfter);

    ItemGrid grid;
    grid[1] = rowOf({"A", "", quantity, "", "", "", rate});
    grid[2] = rowOf({"B", "", "1", "", "", "", "7"});
    // markBillRate returns true only when it changed the rate.
    QCOMPARE(markBillRate(grid, 1, type), rate != rateAfter);
    QCOMPARE(QString::fromStdString(grid[1][kRate]), rateAfter);
    QCOMPARE(QString::fromStdString(grid[2][kRate]), QStringLiteral("7")); // only the cursor's row
    QVERIFY(!markBillRate(grid, 1, type));                                 // nothing more to change
}

// clang-format off
void TestInvoiceItems::discountOrMargin_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("firstRow"); // 2 × 100 at 22 before
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QString>("message");

    // This is row 0 as discountOrMargin sets it, expected whenever prices are left alone.
    const QStringList unchanged{"A", "", "  2.00", "", "    100.00", "", "22.00"};
    // A margin of 10 % raises the price from 100 to 110.00, so 2 × 110 = 220.00, VAT is 48.40 and
    // gross is 268.40. The footer repeats the field as typed.
    QTest::newRow("margin") << "10"
        << QStringList{"A", "", "  2.00", "", w("110.00", 10), w("220.00", 12),
                       "22.00", w("48.40", 10), w("268.40", 12)}
        << "Udzielono stałego rabatu/marży w wysokości 10%" << QString();
    QTest::newRow("discount") << "-10"
        << QStringList{"A", "", "  2.00", "", w("90.00", 10), w("180.00", 12),
                       "22.00", w("39.60", 10), w("219.60", 12)}
        << "Udzielono stałego rabatu/marży w wysokości -10%" << QString();
    // "2,5" is read as 2.5 %, so 100 becomes 102.50, and the footer keeps the comma.
    QTest::newRow("comma in the field") << "2,5"
        << QStringList{"A", "", "  2.00", "", w("102.50", 10), w("205.00", 12),
                       "22.00", w("45.10", 10), w("250.10", 12)}
        << "Udzielono stałego rabatu/marży w wysokości 2,5%" << QString();
    QTest::newRow("no discount") << "" << unchanged << QString() << QString();
    QTest::newRow("field is no number") << "10 %" << unchanged << QString()
        << "Rabat/marża klienta („10 %”) nie jest liczbą. Ceny nie zostały zmienione.";
    // A 10^13 % margin would push row 1's values over the limit, so nothing is changed.
    QTest::newRow("prices too large") << "10000000000000" << unchanged << QString()
        << "Po naliczeniu rabatu/marży liczby w wierszu 1 byłyby za duże: kwoty dokumentu muszą "
           "być mniejsze od 100 000 000 000. Ceny nie zostały zmienione.";
}
// clang-format on

void TestInvoiceItems::discountOrMargin() {
    QFETCH(QString, field);
    QFETCH(QStringList, firstRow);
    QFETCH(QString, footer);
    QFETCH(QString, message);

    ItemGrid grid;
    grid[0] = rowOf({"A", "", "  2.00", "", "    100.00", "", "22.00"});
    // Row 1 has no quantity and must stay exactly as it is.
    grid[1] = rowOf({"Opis bez ilości", "", "", "", "", "", ""});
    grid[2] = rowOf({"B", "", "0", "", "50", "", "7"}); // zero quantity: price kept
    const ItemGrid before = grid;

    const DiscountOutcome outcome = applyDiscount(grid, field.toStdString());

    QCOMPARE(QString::fromStdString(outcome.footer.value_or("")), footer);
    QCOMPARE(QString::fromStdString(outcome.notice ? outcome.notice->text : ""), message);
    QCOMPARE(cellsOf(grid[0]), full(firstRow));
    QVERIFY(grid[1] == before[1]);
    // When a discount is applied, row 2 keeps its price 50 and rate 7 as typed while its values
    // become 0.00; otherwise the whole grid is unchanged.
    if (outcome.footer)
        QCOMPARE(cellsOf(grid[2]),
                 full({"B", "", "0", "", "50", w("0.00", 12), "7", w("0.00", 10), w("0.00", 12)}));
    else
        QVERIFY(grid == before);
}

void TestInvoiceItems::rowKinds() {
    ItemGrid grid;
    for (int r = 0; r < 5; ++r)
        grid[r][kName] = "Pozycja";
    // Row 6 has no name, so its old kind must be cleared.
    grid[6][kKind] = "T"; // left from the document shown before
    // Named rows take their kind from the text by position: 1 gives T, 2 gives U, and both 0 and
    // an unknown character give ?. Rows 5 to 9, which are unnamed and past the text's end, end up
    // empty.
    showRowKinds(grid, "0121x");

    QStringList marks;
    for (const ItemRow &row : grid)
        marks << QString::fromStdString(row[kKind]);
    QCOMPARE(marks, QStringList({"?", "T", "U", "T", "?", "", "", "", "", ""}));

    showRowKinds(grid, kNewRowKinds.substr(0, 3)); // a short text: the rest not recorded
    // Row 3 is named but lies past the three characters given.
    QCOMPARE(QString::fromStdString(grid[3][kKind]), QStringLiteral("?"));
}

QTEST_APPLESS_MAIN(TestInvoiceItems)
#include "tst_invoice_items.moc"
