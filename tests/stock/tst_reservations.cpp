/*
 * Exercises the reservation panel of a stock card against a real reservation file in a temporary
 * directory, with a scripted card that keeps its quantities in memory. The file has four columns
 * of 1000 fields, 101 bytes each: a length byte, then up to 100 text bytes, 404000 bytes in all.
 * Columns 1 to 3 hold a row's quantity, date and remarks; column 0 is never shown but must survive
 * a save. Opening raises the shown quantity by the reserved total. Saving and cancelling move the
 * stored stock by the change of that total once the dialog is answered yes, and back or fulfilment
 * show the stored stock again.
 */
#include "common/codepage.h"
#include "common/files.h"
#include "platform/scripted_dialogs.h"
#include "stock/reservations.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace office;
using namespace office::stock;

namespace {

// The card and the item record behind it: `stored` is the quantity in the file.
struct Card : ReservationCard {
    // `stan` is what the card shows, and the panel raises it while open. Both quantities start at
    // 10.00 in the 12-character width the record uses.
    std::string stan = "       10.00";
    std::string stored = "       10.00";
    // When set, storeWithMovement fails like a record that cannot be written, leaving both
    // quantities and `writes` as they were.
    bool refuse = false;
    // Counts successful stores, so a test can prove an action wrote no record at all.
    int writes = 0;
    // Runs at the start of each store, before the refusal check, so a test can read the
    // reservation file at the moment the record is written.
    std::function<void()> whileStoring;

    std::string quantity() const override { return stan; }
    void showQuantity(const std::string &text) override { stan = text; }
    std::string name() const override { return "Farba biała"; }
    std::string pkwiu() const override { return "20.30"; }
    std::string price() const override { return "     25.00"; }
    std::string vat() const override { return "23"; }
    bool storeWithMovement(Amount difference) override
    {
        if (whileStoring)
            whileStoring();
        if (refuse)
            return false;
        // The difference moves both the shown and the stored quantity, so after a save the card
        // shows the file's stock; e.g. 10.00 with a difference of -3 becomes "        7.00".
        stan = formatNumber(numberValue(stan) + difference, 12);
        stored = formatNumber(numberValue(stored) + difference, 12);
        ++writes;
        return true;
    }
};

struct Fixture {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Card card;
    // Declared after dialogs and card because members are initialised in declaration order and the
    // panel is built from both.
    Reservations reservations{dialogs, card};
    std::string path;
    Fixture()
    {
        // The folder is created here so that opening can create the reservation file inside it.
        QDir(dir.path()).mkpath(QStringLiteral("REZERWACJA"));
        // Warehouse 2, item 17: the identifier is all digits, so the optional path is present and
        // can be dereferenced.
        path = *ReservationFile::path(dir.path().toStdString(), 2, "17");
    }
    std::string field(int column, int row) const
    {
        const std::string bytes = readWholeFile(path);
        // A field is 101 bytes and a column is 1000 fields; rows count from 1. E.g. column 3, row
        // 2 starts at 3 * 101000 + 101 = 303101.
        const std::size_t at = std::size_t(column) * 101000 + std::size_t(row - 1) * 101;
        // The first byte is the text length. The text is stored in code page 1250 and returned as
        // UTF-8, so Polish letters compare as typed.
        return cp1250ToUtf8(bytes.substr(at + 1, std::size_t(static_cast<unsigned char>(bytes[at]))));
    }
    // The file with reservations already saved; the record holds the stock after them.
    void reserved(const std::vector<ReservationRow> &rows, const std::string &stock)
    {
        // Writes the table without going through the panel. The caller passes the stock that
        // remains after those reservations, as a save would have stored it.
        ReservationFile::write(path, rows);
        card.stan = card.stored = stock;
    }
    std::vector<ReservationRow> grid() const { return reservations.rows(); }
};

} // namespace

class TestReservations : public QObject {
    Q_OBJECT
private slots:
    void pathsOnlyFromDigits_data();
    void pathsOnlyFromDigits();
    void openingCreatesTheFileAndRaisesTheQuantity();
    void savingMovesTheStockByTheChangeOfTheTotal();
    void backShowsTheStockAgainAndStoresNothing();
    void cancelReturnsTheGoods();
    void cancelReturnsExactlyWhatWasTaken();
    void recordFirstThenTable();
    void refusedRecordLeavesTheTable();
    void fulfilmentTouchesOnlyItsRow();
    void fulfilmentOfAnUnsavedRowIsRefused();
    void fulfilmentAnsweredNoStays();
    void wholeStockReservedCanBeFulfilled();
    void compacting();
    void damagedFileIsReportedAndKept_data();
    void damagedFileIsReportedAndKept();
    void columnZeroIsKept();
};

void TestReservations::pathsOnlyFromDigits_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("digits") << "123" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("parent folder") << "../1" << false;
    QTest::newRow("letters") << "12a" << false;
    QTest::newRow("blank") << "1 " << false;
}

void TestReservations::pathsOnlyFromDigits()
{
    QFETCH(QString, id);
    QFETCH(bool, allowed);
    // Only a non-empty run of digits gives a path; "../1", letters and a trailing blank give none.
    const auto path = ReservationFile::path("/data", 3, id.toStdString());
    QCOMPARE(path.has_value(), allowed);
    if (allowed)
        QCOMPARE(*path, "/data/REZERWACJA/opis_3_" + id.toStdString() + ".rez");
}

void TestReservations::openingCreatesTheFileAndRaisesTheQuantity()
{
    Fixture f;
    QVERIFY(f.reservations.open(f.path));
    // A missing file is created all zeros, so every field has length 0 and all 1000 rows are
    // empty.
    QCOMPARE(readWholeFile(f.path), std::string(404000, '\0'));
    // With nothing reserved, the raised quantity equals the stored 10.00, and no record is
    // written.
    QCOMPARE(f.card.stan, std::string("       10.00"));
    QCOMPARE(int(f.reservations.rows().size()), 1000);
    QCOMPARE(f.card.writes, 0);
}

void TestReservations::savingMovesTheStockByTheChangeOfTheTotal()
{
    Fixture f;
    QVERIFY(f.reservations.open(f.path));
    auto grid = f.grid();
    grid[0] = {"3", "2024-05-06", "Kowalski"};
    f.dialogs.answers = {true};
    // One question is asked, and yes takes the 3 reserved off the stock: 10.00 - 3 = 7.00, both in
    // the record and on the card.
    QVERIFY(f.reservations.save(grid));
    QCOMPARE(f.dialogs.texts("ask"), std::vector<std::string>{kReservationSaveQuestion});
    QCOMPARE(f.card.stored, std::string("        7.00"));
    QCOMPARE(f.card.stan, std::string("        7.00"));
    QCOMPARE(f.field(1, 1), std::string("3"));
    QCOMPARE(f.field(3, 1), std::string("Kowalski"));
    // A save rewrites the whole table at its fixed size.
    QCOMPARE(readWholeFile(f.path).size(), std::size_t(404000));

    // Opened again it shows 10.00; a second reservation of 2.5 and a text that is
    // no number take 2.5 more.
    QVERIFY(f.reservations.open(f.path));
    // Opening shows the stored stock plus the reserved total: 7.00 + 3 = 10.00.
    QCOMPARE(f.card.stan, std::string("       10.00"));
    grid = f.grid();
    grid[4] = {"2.5", "", ""};
    // A quantity that is no number adds 0 to the total but is still kept as text, so only 2.5 more
    // is taken: 7.00 - 2.5 = 4.50.
    grid[5] = {"dużo", "", "to nie liczba"};
    f.dialogs.answers = {true};
    QVERIFY(f.reservations.save(grid));
    QCOMPARE(f.card.stored, std::string("        4.50"));
    QCOMPARE(f.field(1, 6), std::string("dużo"));

    // No keeps the panel open and stores nothing.
    QVERIFY(f.reservations.open(f.path));
    grid = f.grid();
    grid[0] = {};
    // Clearing row 1 would give back 3, but the answer is No. The save returns false, the panel
    // stays open, the record keeps 4.50 and the card still shows the raised 4.50 + 5.50 = 10.00.
    f.dialogs.answers = {false};
    QVERIFY(!f.reservations.save(grid));
    QVERIFY(f.reservations.isOpen());
    QCOMPARE(f.card.stored, std::string("        4.50"));
    QCOMPARE(f.card.stan, std::string("       10.00"));
}

void TestReservations::backShowsTheStockAgainAndStoresNothing()
{
    Fixture f;
    f.reserved({{"3", "", ""}}, "        7.00");
    const std::string before = readWholeFile(f.path);
    QVERIFY(f.reservations.open(f.path));
    QCOMPARE(f.card.stan, std::string("       10.00"));
    // Back undoes what opening showed and sets the card to the stored 7.00, with no write to the
    // record or the file.
    f.reservations.back();
    QCOMPARE(f.card.stan, std::string("        7.00"));
    QCOMPARE(f.card.writes, 0);
    QCOMPARE(readWholeFile(f.path), before);
}

void TestReservations::cancelReturnsTheGoods()
{
    Fixture f;
    f.reserved({{"3", "2024-05-06", "Nowak"}, {"1", "", "Kowalski"}}, "        6.00");
    QVERIFY(f.reservations.open(f.path));
    auto grid = f.grid();
    // Cancel asks two questions in this order, first the cancel question and then the save
    // question, and both are answered yes.
    f.dialogs.answers = {true, true};
    QVERIFY(f.reservations.cancel(grid, 0));
    QCOMPARE(f.dialogs.texts("ask"),
             (std::vector<std::string>{kReservationCancelQuestion, kReservationSaveQuestion}));
    // The cancelled 3 comes back: 6.00 + 3 = 9.00. Row 1 is emptied, date and remarks included,
    // while row 2 stays.
    QCOMPARE(f.card.stored, std::string("        9.00"));
    QCOMPARE(f.field(1, 1), std::string());
    QCOMPARE(f.field(3, 1), std::string());
    QCOMPARE(f.field(3, 2), std::string("Kowalski"));
}

void TestReservations::cancelReturnsExactlyWhatWasTaken()
{
    // The stock keeps hundredths: 2.675 reserved takes 2.68 and gives 2.68 back.
    Fixture f;
    QVERIFY(f.reservations.open(f.path));
    auto grid = f.grid();
    // The table keeps "2.675" as typed, but the stock moves by the amount rounded to hundredths:
    // 10.00 - 2.68 = 7.32.
    grid[0].quantity = "2.675";
    f.dialogs.answers = {true};
    QVERIFY(f.reservations.save(grid));
    QCOMPARE(f.card.stored, std::string("        7.32"));
    QCOMPARE(f.field(1, 1), std::string("2.675"));
    QVERIFY(f.reservations.open(f.path));
    QCOMPARE(f.card.stan, std::string("       10.00"));
    grid = f.grid();
    f.dialogs.answers = {true, true};
    QVERIFY(f.reservations.cancel(grid, 0));
    // Cancelling gives back the same rounded 2.68, so the stock returns to exactly 10.00.
    QCOMPARE(f.card.stored, std::string("       10.00"));
}

void TestReservations::recordFirstThenTable()
{
    Fixture f;
    QVERIFY(f.reservations.open(f.path));
    auto grid = f.grid();
    grid[0] = {"4", "", ""};
    std::string tableWhileStoring;
    f.card.whileStoring = [&] { tableWhileStoring = f.field(1, 1); };
    f.dialogs.answers = {true};
    QVERIFY(f.reservations.save(grid));
    // The table was still empty while the record was stored, so the record is written before the
    // table.
    QCOMPARE(tableWhileStoring, std::string());
    QCOMPARE(f.field(1, 1), std::string("4"));
}

void TestReservations::refusedRecordLeavesTheTable()
{
    Fixture f;
    f.reserved({{"3", "", ""}}, "        7.00");
    const std::string before = readWholeFile(f.path);
    QVERIFY(f.reservations.open(f.path));
    auto grid = f.grid();
    grid[1] = {"5", "", ""};
    // With the record refused, the save fails before the table is touched.
    f.card.refuse = true;
    f.dialogs.answers = {true};
    QVERIFY(!f.reservations.save(grid));
    QVERIFY(f.reservations.isOpen());
    // The table bytes are unchanged, so the file and the record still agree. The card keeps the
    // raised 10.00 and the record keeps 7.00.
    QCOMPARE(readWholeFile(f.path), before);
    QCOMPARE(f.card.stan, std::string("       10.00"));
    QCOMPARE(f.card.stored, std::string("        7.00"));
    // Back from there the card shows the stock as it is.
    f.reservations.back();
    QCOMPARE(f.card.stan, std::string("        7.00"));
}

void TestReservations::fulfilmentTouchesOnlyItsRow()
{
    Fixture f;
    f.reserved({{"3", "2024-05-06", "Nowak"}, {"2", "", "Kowalski"}}, "        5.00");
    QVERIFY(f.reservations.open(f.path));
    auto grid = f.grid();
    // An unsaved edit on row 2 and an unsaved new row 8 show that fulfilment writes only its own
    // row, as the file has it, and nothing from the grid.
    grid[1].remarks = "zmiana nie zapisana";
    grid[7] = {"9", "", "nie zapisana"};
    f.dialogs.answers = {true};
    const auto fulfilment = f.reservations.fulfil(grid, 0);
    QVERIFY(fulfilment);
    // Fulfilment returns the row's saved quantity and closes the panel. The card goes back to the
    // stored 5.00 with no write.
    QCOMPARE(fulfilment->quantity, std::string("3"));
    QVERIFY(!f.reservations.isOpen());
    // The goods left the stock when they were reserved.
    QCOMPARE(f.card.stan, std::string("        5.00"));
    QCOMPARE(f.card.writes, 0);
    // Until the WZ is printed the reservation stays.
    QCOMPARE(f.field(1, 1), std::string("3"));
    // Finishing clears quantity and date on row 1 only. Row 2 keeps its saved remark, row 8 stays
    // empty, and the stock does not move again.
    QVERIFY(finishFulfilment(f.dialogs, *fulfilment));
    QCOMPARE(f.field(1, 1), std::string());
    QCOMPARE(f.field(2, 1), std::string());
    QCOMPARE(f.field(3, 2), std::string("Kowalski"));
    QCOMPARE(f.field(1, 8), std::string());
    QCOMPARE(f.card.stored, std::string("        5.00"));
    // Finished twice (the row is no longer that reservation): nothing more changes.
    const std::string after = readWholeFile(f.path);
    QVERIFY(!finishFulfilment(f.dialogs, *fulfilment));
    QCOMPARE(readWholeFile(f.path), after);
}

void TestReservations::fulfilmentOfAnUnsavedRowIsRefused()
{
    Fixture f;
    f.reserved({{"3", "", ""}}, "        7.00");
    QVERIFY(f.reservations.open(f.path));
    auto grid = f.grid();
    // Row 1 is saved with 3 but now shows 5, and row 2 was never saved. Each fulfilment is refused
    // with one information message.
    grid[0].quantity = "5";
    grid[1].quantity = "1";
    for (const int row : {0, 1}) {
        f.dialogs.answers = {true};
        QVERIFY(!f.reservations.fulfil(grid, row));
    }
    QVERIFY(f.reservations.isOpen());
    QCOMPARE(f.card.stan, std::string("       10.00"));
    QCOMPARE(int(f.dialogs.texts("inform").size()), 2);
}

void TestReservations::fulfilmentAnsweredNoStays()
{
    Fixture f;
    f.reserved({{"3", "", ""}}, "        7.00");
    QVERIFY(f.reservations.open(f.path));
    // Answering No to the fulfilment question returns nothing and leaves the panel open with the
    // raised quantity.
    f.dialogs.answers = {false};
    QVERIFY(!f.reservations.fulfil(f.grid(), 0));
    QVERIFY(f.reservations.isOpen());
    QCOMPARE(f.card.stan, std::string("       10.00"));
}

void TestReservations::wholeStockReservedCanBeFulfilled()
{
    Fixture f;
    // A stock of 0.00 with 10 reserved: opening shows 10.00, fulfilment shows 0.00 again, and
    // finishing keeps the stored 0.00.
    f.reserved({{"10", "", ""}}, "        0.00");
    QVERIFY(f.reservations.open(f.path));
    QCOMPARE(f.card.stan, std::string("       10.00"));
    f.dialogs.answers = {true};
    const auto fulfilment = f.reservations.fulfil(f.grid(), 0);
    QVERIFY(fulfilment);
    QCOMPARE(f.card.stan, std::string("        0.00"));
    QVERIFY(finishFulfilment(f.dialogs, *fulfilment));
    QCOMPARE(f.card.stored, std::string("        0.00"));
}

void TestReservations::compacting()
{
    std::vector<ReservationRow> rows(1000);
    rows[0] = {"1", "a", "first"};
    rows[1] = {"", "b", "only a remark"};
    rows[2] = {"3", "", "third"};
    rows[999] = {"9", "", "last"};
    // Rows with a quantity are kept in their order, and the row holding only a date and a remark
    // is dropped. The result is padded with empty rows back to 1000, so first, third and last end
    // up in rows 0 to 2.
    const auto compacted = compactReservations(rows);
    QCOMPARE(int(compacted.size()), 1000);
    QCOMPARE(compacted[0].remarks, std::string("first"));
    QCOMPARE(compacted[1].remarks, std::string("third"));
    QCOMPARE(compacted[2].remarks, std::string("last"));
    QVERIFY(compacted[3] == ReservationRow{});
    QVERIFY(compacted[999] == ReservationRow{});
}

void TestReservations::damagedFileIsReportedAndKept_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("lengthByte");
    // The file is damaged when its size is not 404000, or when a length byte is above 100. E.g.
    // 101000 + 5 * 101 is the length byte of column 1, row 6.
    QTest::newRow("too short") << 403999 << -1 << 0;
    QTest::newRow("too long") << 404001 << -1 << 0;
    QTest::newRow("empty") << 0 << -1 << 0;
    QTest::newRow("quantity longer than its field") << 404000 << 101000 + 5 * 101 << 101;
    QTest::newRow("remark longer than its field") << 404000 << 3 * 101000 + 999 * 101 << 255;
    QTest::newRow("first column longer than its field") << 404000 << 0 << 200;
}

void TestReservations::damagedFileIsReportedAndKept()
{
    QFETCH(int, size);
    QFETCH(int, offset);
    QFETCH(int, lengthByte);
    Fixture f;
    std::string bytes(std::size_t(size), '\0');
    if (offset >= 0)
        bytes[std::size_t(offset)] = char(lengthByte);
    writeFileAtomically(f.path, bytes);
    // A damaged file gives exactly one error, which calls it damaged. The panel stays closed, the
    // quantity stays as it was, and the file is not rewritten.
    QVERIFY(!f.reservations.open(f.path));
    QCOMPARE(f.dialogs.errorCount(), 1);
    QVERIFY(f.dialogs.texts("error")[0].find("uszkodzony") != std::string::npos);
    QVERIFY(!f.reservations.isOpen());
    QCOMPARE(f.card.stan, std::string("       10.00"));
    QCOMPARE(readWholeFile(f.path), bytes);
}

void TestReservations::columnZeroIsKept()
{
    Fixture f;
    std::string bytes(404000, '\0');
    // Column 0, row 1 holds "ab" and column 1, row 1 holds "4", each written as a length byte
    // followed by the text.
    bytes[0] = 2;
    bytes[1] = 'a';
    bytes[2] = 'b';
    bytes[101000] = 1;
    bytes[101001] = '4';
    writeFileAtomically(f.path, bytes);
    QVERIFY(f.reservations.open(f.path));
    auto grid = f.grid();
    // A 120-character quantity is stored as its first 100 characters, the most a field holds.
    // Column 0 keeps "ab" even though the grid never shows it.
    grid[0].quantity = std::string(120, '1');
    f.card.stan = "     1000.00";
    f.dialogs.answers = {true};
    QVERIFY(f.reservations.save(grid));
    QCOMPARE(f.field(0, 1), std::string("ab"));
    QCOMPARE(f.field(1, 1), std::string(100, '1'));
}

QTEST_GUILESS_MAIN(TestReservations)
#include "tst_reservations.moc"
