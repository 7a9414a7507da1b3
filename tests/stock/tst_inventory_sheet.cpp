// The inventory sheet ("Spis z natury"): its settings file, the heading and
// title, the rows per page and the pages they make, the totals under the rows.
#include "common/record_file.h"
#include "stock/inventory_sheet.h"
#include "support/contact_fixture.h"
#include "support/printed.h"
#include "support/stock_fixture.h"

#include <QtTest>

#include <algorithm>

using namespace office;
using namespace office::stock;
using namespace office::testing;

class TestInventorySheet : public QObject {
    Q_OBJECT
private slots:
    void settingsFile();
    void rowsPerPage_data();
    void rowsPerPage();
    void headingAndTitle_data();
    void headingAndTitle();
    void rowsAtBothPrices_data();
    void rowsAtBothPrices();
    void totalsThatDoNotFitGoToANewPage_data();
    void totalsThatDoNotFitGoToANewPage();
};

namespace {

// A4 at 600 dpi, as the recording canvas measures it.
constexpr int kPageHeight = 292;

// Stock records numbered 1 to count, each with quantity 1, price 2, purchase price 1.50 and value
// 2; each row takes one line on the sheet.
std::vector<Record> items(int count)
{
    std::vector<Record> records;
    for (int i = 1; i <= count; ++i)
        records.push_back(stockRecord(std::to_string(i), {{nazwa1, "Towar " + std::to_string(i)},
                                                          {nazwa2, "szt."},
                                                          {stanilosciowy, "        1.00"},
                                                          {cena, "      2.00"},
                                                          {cena_zakupu, "      1.50"},
                                                          {stanwartosciowy, "        2.00"}}));
    return records;
}

InventorySheet sheetWith(const std::string &rows, bool heading = true, bool title = true,
                         PriceKind kind = PriceKind::Net)
{
    // The date is fixed so the title line can be compared as exact text.
    InventorySheet sheet;
    sheet.kind = kind;
    sheet.settings.companyHeading = heading;
    sheet.settings.titleLine = title;
    sheet.settings.rows = rows;
    sheet.date = "2026-12-13";
    return sheet;
}

CompanyData company()
{
    // Six company fields; the first four are printed as the four heading lines.
    return CompanyData{{"Hurtownia Żuraw", "Sp. z o.o.", "ul. Długa 5, 00-001 Warszawa", "NIP 123-456-78-90", "", ""}};
}

// The rows per page: the running numbers printed on each page.
std::vector<int> rowsOnPages(const PrintLog &log)
{
    std::vector<int> rows;
    for (int page = 1; page <= log.pages; ++page)
        rows.push_back(int(std::count_if(log.texts.begin(), log.texts.end(), [page](const PrintLog::Text &t) {
            // A text counts as a row number only if it is on this page, at x 11, and all digits.
            // This leaves out the "LP" caption and the heading lines, which share x 11. The
            // emptiness test is needed because `all_of` on an empty string is true.
            return t.page == page && t.x == 11 && !t.text.empty() &&
                   std::all_of(t.text.begin(), t.text.end(), [](char c) { return c >= '0' && c <= '9'; });
        })));
    return rows;
}

const PrintLog::Text *textStarting(const PrintLog &log, const std::string &start)
{
    for (const auto &t : log.texts)
        if (t.text.rfind(start, 0) == 0)
            return &t;
    return nullptr;
}

} // namespace

void TestInventorySheet::settingsFile()
{
    DataDirectoryFixture data;
    ensureInventorySettings(data.path());
    const std::string file = readWholeFile(inventorySettingsPath(data.path()));
    // 89 bytes: two flag bytes, a length byte (13) and the title in an 80-character field, which
    // takes offsets 2 to 82; then a length byte and the rows in a 5-character field at 83 to 88.
    QCOMPARE(file.size(), std::size_t(89));
    QCOMPARE(file.substr(0, 2), std::string("\x01\x01", 2));
    QCOMPARE(file.substr(2, 14), std::string("\x0dSpis z natury"));
    QCOMPARE(file.substr(83, 3), std::string("\x02" "35"));
    // A freshly created file reads back as the default settings.
    QCOMPARE(readInventorySettings(data.path()), InventorySettings{});

    // Stored as the panel leaves it, the title cut to 80 and the rows to 5 characters.
    InventorySettings changed{false, true, std::string(85, 'T'), "1234567"};
    writeInventorySettings(data.path(), changed);
    const InventorySettings read = readInventorySettings(data.path());
    QVERIFY(!read.companyHeading);
    QVERIFY(read.titleLine);
    QCOMPARE(read.title, std::string(80, 'T'));
    QCOMPARE(read.rows, std::string("12345"));
    // An existing file is never replaced by the defaults.
    ensureInventorySettings(data.path());
    QCOMPARE(readInventorySettings(data.path()).title, std::string(80, 'T'));
}

void TestInventorySheet::rowsPerPage_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("items");
    QTest::addColumn<std::vector<int>>("pages");

    // With heading and title the first row is at 45: 41 rows fit the first
    // page, 47 the others (rows 6 high from y 5).
    QTest::newRow("35") << "35" << 80 << std::vector<int>{35, 35, 10};
    // An empty setting fills each page: 41 on the first page and the other 39 on the second.
    QTest::newRow("empty holds a full page") << "" << 80 << std::vector<int>{41, 39};
    QTest::newRow("0 holds a full page") << "0" << 100 << std::vector<int>{41, 47, 12};
    // A value larger than what fits is capped: 100 items make 41, 47 and 12.
    QTest::newRow("999 held to what fits") << "999" << 100 << std::vector<int>{41, 47, 12};
    // Text that is not a number acts like an empty setting, so the 42nd item spills onto a second
    // page.
    QTest::newRow("text holds a full page") << "abc" << 42 << std::vector<int>{41, 1};
    QTest::newRow("1") << "1" << 3 << std::vector<int>{1, 1, 1};
    // Exactly 35 items give one page, with no empty page after it.
    QTest::newRow("exactly one page") << "35" << 35 << std::vector<int>{35};
}

void TestInventorySheet::rowsPerPage()
{
    QFETCH(QString, rows);
    QFETCH(int, items);
    QFETCH(std::vector<int>, pages);
    Printed p;
    printInventorySheet(p.canvas, p.fonts, company(), sheetWith(rows.toStdString()), recordsOf(::items(items)));
    QCOMPARE(rowsOnPages(*p.log), pages);

    // Nothing leaves the page; later pages start at y 5 without the heading row.
    for (const auto &box : p.log->boxes)
        QVERIFY2(box.y + box.height <= kPageHeight, qPrintable(QString::number(box.y)));
    for (const auto &t : p.log->texts) {
        // Each text takes 4 units of height, so its top must be at most 288.
        QVERIFY(t.y + 4 <= kPageHeight);
        // Without a suite font the names keep the printer's own face, also
        // after the numbers of the row before in "Courier New".
        if (t.x == 21)
            QCOMPARE(t.font.face, std::string());
    }
    for (int page = 2; page <= p.log->pages; ++page) {
        const auto numbers = p.column(page, 11);
        // On later pages the first row starts at y 5, and its number is printed 1 lower, at 6.
        QCOMPARE(numbers.front().first, 6);
        for (const auto &t : p.log->textsOn(page))
            QVERIFY(t.text != "LP");
    }
}

void TestInventorySheet::headingAndTitle_data()
{
    QTest::addColumn<bool>("heading");
    QTest::addColumn<bool>("title");
    QTest::addColumn<int>("headingRowY");

    // The heading row starts at 5; the four company lines move it down 20 and the title moves it
    // down 10.
    QTest::newRow("both") << true << true << 35;
    QTest::newRow("company only") << true << false << 25;
    QTest::newRow("title only") << false << true << 15;
    QTest::newRow("neither") << false << false << 5;
}

void TestInventorySheet::headingAndTitle()
{
    QFETCH(bool, heading);
    QFETCH(bool, title);
    QFETCH(int, headingRowY);
    Printed p;
    p.fonts.printFace = "Arial";
    p.fonts.printSize = 10;
    printInventorySheet(p.canvas, p.fonts, company(), sheetWith("35", heading, title), recordsOf(items(2)));

    const auto column = p.column(1, 11);
    std::vector<std::pair<int, std::string>> expected;
    if (heading)
        expected = {{5, "Hurtownia Żuraw"}, {10, "Sp. z o.o."}, {15, "ul. Długa 5, 00-001 Warszawa"},
                    {20, "NIP 123-456-78-90"}};
    if (title)
        expected.push_back({headingRowY - 10 + 1, "Spis z natury na dzień 2026-12-13"});
    expected.push_back({headingRowY + 2, "LP"});
    // The heading row is 10 high, so the first number comes at +11 and each later row 6 lower.
    expected.push_back({headingRowY + 11, "1"});
    expected.push_back({headingRowY + 17, "2"});
    // Only the first `expected.size()` texts of the column are compared.
    QCOMPARE(std::vector(column.begin(), column.begin() + std::ptrdiff_t(expected.size())), expected);

    const auto *titleText = textStarting(*p.log, "Spis z natury na dzień");
    // The title is printed exactly when the title line is switched on.
    QCOMPARE(titleText != nullptr, title);
    if (titleText)
        QCOMPARE(titleText->font.size, 13);
    // The heading row: six boxes 10 high, the captions in bold.
    const auto headingBoxes = std::count_if(p.log->boxes.begin(), p.log->boxes.end(), [&](const PrintLog::Box &b) {
        return b.y == headingRowY && b.height == 10;
    });
    QCOMPARE(int(headingBoxes), 6);
    const auto *caption = textStarting(*p.log, "Razem netto");
    QVERIFY(caption && caption->font.styles == FontSetting::Bold && caption->y == headingRowY + 2);
}

void TestInventorySheet::rowsAtBothPrices_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("totals");

    // At net prices the values are 3 × 10 = 30 and 4.5 × 2 = 9; the totals are 7.50 in quantity
    // and 39.00 in value.
    QTest::newRow("net") << int(PriceKind::Net) << QStringList{"     10.00", "      2.00"}
                         << QStringList{"       30.00", "        9.00"}
                         << QStringList{"Stan ilościowy towaru wynosi                            7.50",
                                        "Stan wartościowy towaru wynosi                         39.00 zł"};
    // The purchase column prints the stored "1" as it stands, yet it counts as 1: the values are 3
    // × 8 = 24 and 4.5 × 1 = 4.50. A third line adds 24 + 4.50 = 28.50, and the net total of 39.00
    // is still printed.
    QTest::newRow("purchase") << int(PriceKind::Purchase) << QStringList{"      8.00", "1"}
                              << QStringList{"       24.00", "        4.50"}
                              << QStringList{"Stan ilościowy towaru wynosi                            7.50",
                                             "Stan wartościowy towaru wynosi                         39.00 zł",
                                             "Stan wartościowy po cenach zakupu towaru wynosi        28.50 zł"};
}

// Quantities 3 and 4.5, prices 10 and 2, purchase prices 8 and 1; a name of
// 45 characters printed whole.
void TestInventorySheet::rowsAtBothPrices()
{
    QFETCH(int, kind);
    QFETCH(QStringList, prices);
    QFETCH(QStringList, values);
    QFETCH(QStringList, totals);
    const std::string longName = "Wkręty do drewna ocynkowane łeb stożkowy 4x40";
    const std::vector<Record> records = {
        stockRecord("1", {{nazwa1, longName}, {nazwa2, "szt."}, {stanilosciowy, "        3.00"},
                          {cena, "     10.00"}, {cena_zakupu, "      8.00"}, {stanwartosciowy, "       30.00"}}),
        stockRecord("2", {{nazwa1, "Gwóźdź"}, {nazwa2, "kg"}, {stanilosciowy, "        4.50"},
                          {cena, "      2.00"}, {cena_zakupu, "1"}, {stanwartosciowy, "        9.00"}})};
    Printed p;
    p.fonts.printFace = "Arial";
    p.fonts.printSize = 10;
    printInventorySheet(p.canvas, p.fonts, company(), sheetWith("35", false, false, PriceKind(kind)), recordsOf(records));

    // With neither heading nor title, the heading row is at 5, so the first row prints at 16;
    // index 0 here is the caption.
    QCOMPARE(p.column(1, 21)[1], std::make_pair(16, longName));
    QCOMPARE(p.column(1, 116)[1], std::make_pair(16, std::string("szt.")));
    // In the quantity column, index 0 is already the first row.
    QCOMPARE(p.column(1, 131)[0], std::make_pair(16, std::string("        3.00")));
    const auto priceColumn = p.column(1, 156);
    const auto valueColumn = p.column(1, 176);
    for (int row = 0; row < 2; ++row) {
        // The offset of one skips each column's caption.
        QCOMPARE(QString::fromStdString(priceColumn[std::size_t(row) + 1].second), prices[row]);
        QCOMPARE(QString::fromStdString(valueColumn[std::size_t(row) + 1].second), values[row]);
    }
    const auto *number = textStarting(*p.log, "        3.00");
    // Numbers use Courier New 9 even though the print font is Arial 10.
    QCOMPARE(number->font.face, std::string("Courier New"));
    QCOMPARE(number->font.size, 9);

    // The totals 15, 19 and 23 below the last row (at 21), numbers lined up.
    QStringList printed;
    std::vector<int> ys;
    for (const auto &t : p.log->texts)
        if (t.text.rfind("Stan ", 0) == 0) {
            printed << QString::fromStdString(t.text);
            ys.push_back(t.y);
        }
    QCOMPARE(printed, totals);
    // The last row is at 21, so the totals start 15 below it, at 36, and each further line is 4
    // lower.
    QCOMPARE(ys.front(), 36);
    QCOMPARE(ys.back(), 36 + 4 * (int(totals.size()) - 1));
}

void TestInventorySheet::totalsThatDoNotFitGoToANewPage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("totalsPage");

    // 41 full rows: the last at 285, its totals would start at 300.
    QTest::newRow("net after a full page") << int(PriceKind::Net) << 41 << 2;
    // Row 38 at 267: 282 and 286 fit the net totals, the third line at 290 does not.
    QTest::newRow("net just fitting") << int(PriceKind::Net) << 38 << 1;
    // The third line at 290 would end at 294, past 292, so all the totals move to page 2.
    QTest::newRow("purchase not fitting") << int(PriceKind::Purchase) << 38 << 2;
}

void TestInventorySheet::totalsThatDoNotFitGoToANewPage()
{
    QFETCH(int, kind);
    QFETCH(int, items);
    QFETCH(int, totalsPage);
    Printed p;
    // An empty rows setting fills the first page with 41 rows.
    printInventorySheet(p.canvas, p.fonts, company(), sheetWith("", true, true, PriceKind(kind)), recordsOf(::items(items)));
    const auto *quantity = textStarting(*p.log, "Stan ilościowy");
    QVERIFY(quantity);
    // The totals page must also be the last page, and on a new page the totals start at its top, y
    // 5.
    QCOMPARE(quantity->page, totalsPage);
    QCOMPARE(p.log->pages, totalsPage);
    if (totalsPage == 2)
        QCOMPARE(quantity->y, 5);
    for (const auto &t : p.log->texts)
        QVERIFY(t.y + 4 <= kPageHeight);
}

QTEST_GUILESS_MAIN(TestInventorySheet)
#include "tst_inventory_sheet.moc"
