/*
 * Exercises moveStock, which adds a signed difference to an item's quantity as the file holds it
 * at the moment of writing, recomputes the value from the price as shown and applies a card's
 * other edits through a callback. The Warehouse fixture writes records into a data directory and
 * reads them back, and child processes stand in for other workstations moving the same item. The
 * record is located by its identifier even when the position passed is stale, and a missing
 * identifier or a number too wide for its field leaves the file unchanged.
 */
#include "common/files.h"
#include "common/record_file.h"
#include "stock/stock_movement.h"
#include "support/child_process.h"
#include "support/contact_fixture.h"
#include "support/stock_fixture.h"

#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace office;
using namespace office::stock;
using namespace office::testing;

class TestStockMovement : public QObject {
    Q_OBJECT
private slots:
    void aSaveAddsItsOwnMovementToTheFilesQuantity();
    void twoProcessesMovingOneItemLoseNothing();
    void quantitiesAndValues_data();
    void quantitiesAndValues();
    void theRecordIsFoundByItsIdentifier();
    void aVanishedRecordIsNotWritten();
    void aQuantityThatCannotBeStoredIsRefused();
};

namespace {

// Declaration order matters: data must be constructed before file, whose initializer asks data for
// its path.
struct Warehouse {
    DataDirectoryFixture data;
    std::string file = data.path("DANE/spis_1.dat");

    explicit Warehouse(const std::vector<Record> &records) { writeAllRecords(file, records); }
    std::vector<Record> records() const { return readAllRecords(file, kRecordSize); }
    Record at(int position) const { return records().at(std::size_t(position)); }
};

} // namespace

// A card opened at 10 takes in 3; meanwhile another process took 5 out. The
// save writes the 5 that are left plus the card's own 3, and the card's edits.
void TestStockMovement::aSaveAddsItsOwnMovementToTheFilesQuantity()
{
    Warehouse w({stockRecord("1", {{nazwa1, "Śruba"}, {cena, "      2.50"}, {stanilosciowy, "       10.00"}})});

    // The move of 5 out runs in a separate process, whose result must be 0, before this process
    // saves.
    QCOMPARE(inChild([&] { moveStock(w.file, 0, "1", -5); }), 0);
    QCOMPARE(fieldOf(w.at(0), stanilosciowy), std::string("        5.00"));

    // The callback's quantity 13 is overwritten: 5 from the file plus 3 gives 8.00, and the value
    // is 8 × 2.50 = 20.00, while the name edit is kept. The returned record must equal what was
    // stored.
    const auto result = moveStock(w.file, 0, "1", 3, [](Record &r) {
        r.setText(nazwa1.offset, nazwa1.capacity, "Śruba M6");
        r.setText(stanilosciowy.offset, stanilosciowy.capacity, "       13.00"); // the card's stale quantity
    });
    QCOMPARE(int(result.outcome), int(MovementResult::Outcome::Written));
    const Record stored = w.at(0);
    QCOMPARE(fieldOf(stored, stanilosciowy), std::string("        8.00"));
    QCOMPARE(fieldOf(stored, stanwartosciowy), std::string("       20.00"));
    QCOMPARE(fieldOf(stored, nazwa1), std::string("Śruba M6"));
    QCOMPARE(result.record, stored);
}

void TestStockMovement::twoProcessesMovingOneItemLoseNothing()
{
    // The moved item sits between two others, which must come out unchanged.
    Warehouse w({stockRecord("1"), stockRecord("7", {{cena, "1"}, {stanilosciowy, "1000"}}), stockRecord("8")});
    constexpr int kMoves = 300;
    // Each child blocks on a one-byte read from this pipe; writing two bytes releases both at
    // once.
    int start[2];
    QVERIFY(::pipe(start) == 0);
    auto mover = [&](Amount step) {
        // The step is copied into the inner closure because mover's parameter ends when mover
        // returns; w and start outlive the children and are referenced.
        return [&, step] {
            char go;
            if (::read(start[0], &go, 1) != 1)
                throw std::runtime_error("no start");
            for (int i = 0; i < kMoves; ++i)
                if (moveStock(w.file, 1, "7", step).outcome != MovementResult::Outcome::Written)
                    throw std::runtime_error("not written");
        };
    };
    std::vector<pid_t> children;
    for (Amount step : {Amount(2), Amount(-0.5)})
        children.push_back(startChild(mover(step)));
    // Both start together.
    QCOMPARE(::write(start[1], "go", 2), ssize_t(2));
    for (pid_t pid : children)
        QCOMPARE(waitChild(pid), 0);
    ::close(start[0]);
    ::close(start[1]);
    // 1000 + 300 × 2 − 300 × 0.5
    QCOMPARE(fieldOf(w.at(1), stanilosciowy), std::string("     1450.00"));
    // With price 1 the value equals the quantity.
    QCOMPARE(fieldOf(w.at(1), stanwartosciowy), std::string("     1450.00"));
    QCOMPARE(fieldOf(w.at(0), id), std::string("1"));
    QCOMPARE(fieldOf(w.at(2), id), std::string("8"));
}

void TestStockMovement::quantitiesAndValues_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<double>("difference");
    QTest::addColumn<QString>("newQuantity");
    QTest::addColumn<QString>("newValue");

    QTest::newRow("issue of the whole stock") << "       10.00" << "      3.00" << -10.0 << "        0.00"
                                              << "        0.00";
    // The result must print as 0.00, with no minus sign.
    QTest::newRow("a tenth too little is no minus zero")
        << "        0.30" << "      3.00" << -0.3 << "        0.00" << "        0.00";
    QTest::newRow("below zero") << "        2.00" << "      1.50" << -5.0 << "       -3.00" << "       -4.50";
    QTest::newRow("empty quantity") << "" << "2" << 4.0 << "        4.00" << "        8.00";
    // Price 1.005 shows as 1.01, so the value is 3 × 1.01 = 3.03.
    QTest::newRow("value from the price as shown") << "        3.00" << "1.005" << 0.0 << "        3.00"
                                                   << "        3.03";
    // 1 + 0.333 is stored as 1.33, and the value is taken from that: 1.33 × 3 = 3.99.
    QTest::newRow("quantity kept to hundredths") << "        1.00" << "      3.00" << 0.333 << "        1.33"
                                                 << "        3.99";
    // A zero difference leaves an empty or unpadded quantity as it was; only the value is written,
    // 0.00 for the service and 7 × 2 = 14.00 in the next row.
    QTest::newRow("a service keeps its empty quantity") << "" << "     50.00" << 0.0 << "" << "        0.00";
    QTest::newRow("quantity typed elsewhere stays as it is") << "7" << "2" << 0.0 << "7" << "       14.00";
}

void TestStockMovement::quantitiesAndValues()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(double, difference);
    Warehouse w({stockRecord("4", {{cena, price.toStdString()}, {stanilosciowy, quantity.toStdString()}})});
    const auto result = moveStock(w.file, 0, "4", difference);
    QCOMPARE(int(result.outcome), int(MovementResult::Outcome::Written));
    QTEST(QString::fromStdString(fieldOf(w.at(0), stanilosciowy)), "newQuantity");
    QTEST(QString::fromStdString(fieldOf(w.at(0), stanwartosciowy)), "newValue");
    // The price itself is not rewritten.
    QCOMPARE(QString::fromStdString(fieldOf(w.at(0), cena)), price);
}

// Another workstation deleted the record before it: the movement follows the
// identifier, and every other byte of the file stays.
void TestStockMovement::theRecordIsFoundByItsIdentifier()
{
    // The marker bytes at kReservedA and at the record's last byte must survive the rewrite.
    Record reserved = stockRecord("9", {{stanilosciowy, "1"}, {cena, "1"}});
    reserved.setByte(kReservedA, 0x5a);
    reserved.setByte(kRecordSize - 1, 0xa5);
    Warehouse w({stockRecord("2"), reserved, stockRecord("19")});
    // Position 2 is passed, but identifier 9 sits at position 1, which the result reports.
    const auto result = moveStock(w.file, 2, "9", 1);
    QCOMPARE(result.position, 1);
    QCOMPARE(fieldOf(w.at(1), stanilosciowy), std::string("        2.00"));
    QCOMPARE(w.at(1).byte(kReservedA), std::uint8_t(0x5a));
    QCOMPARE(w.at(1).byte(kRecordSize - 1), std::uint8_t(0xa5));
    QCOMPARE(w.at(2), stockRecord("19"));
}

void TestStockMovement::aVanishedRecordIsNotWritten()
{
    Warehouse w({stockRecord("2"), stockRecord("3")});
    const std::string before = readWholeFile(w.file);
    // An absent identifier, an empty one and one that merely ends with an existing identifier must
    // all report Gone, and the callback's edit must not reach the file.
    for (const char *identifier : {"5", "", "../3"}) {
        const auto result = moveStock(w.file, 1, identifier, 1, [](Record &r) { r.setText(nazwa1.offset, 60, "x"); });
        QCOMPARE(int(result.outcome), int(MovementResult::Outcome::Gone));
    }
    QCOMPARE(readWholeFile(w.file), before);
}

void TestStockMovement::aQuantityThatCannotBeStoredIsRefused()
{
    // A price near 10^7 makes the value the field that overflows first once the quantity nears
    // 10^13.
    Warehouse w({stockRecord("2", {{stanilosciowy, "1"}, {cena, "9999999.00"}})});
    const std::string before = readWholeFile(w.file);
    // The quantity would take 23 characters of the 20 its field has.
    auto result = moveStock(w.file, 0, "2", 1e19L);
    QCOMPARE(int(result.outcome), int(MovementResult::Outcome::Refused));
    QVERIFY(result.notice.find("nie mieści się w polu „Ilość” (najwyżej 20 znaków)") != std::string::npos);
    // The value would: 10^13 × 10^7 needs 23 characters.
    result = moveStock(w.file, 0, "2", 1e13L);
    QCOMPARE(int(result.outcome), int(MovementResult::Outcome::Refused));
    QVERIFY(result.notice.find("„Wartość netto”") != std::string::npos);
    // Neither refusal changes a byte of the file.
    QCOMPARE(readWholeFile(w.file), before);
}

QTEST_MAIN(TestStockMovement)
#include "tst_stock_movement.moc"
