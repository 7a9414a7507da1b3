/*
 * Checks the stock card against stock records: how the kind, direction and box bytes load onto the
 * card and are written back, the stock-level picture, movements, saves through a full session, and
 * photo links. The Workstation helper builds a session on warehouse 2 in a data directory and
 * shows its buffer on a card holder. It saves through a record lifecycle and queues the dialog
 * answer each save needs. Refused saves are checked by comparing the data file's bytes before and
 * after.
 */
#include "browser/record_lifecycle.h"
#include "common/files.h"
#include "common/record_file.h"
#include "platform/scripted_dialogs.h"
#include "stock/stock_card_holder.h"
#include "stock/stock_movement.h"
#include "stock/stock_photo.h"
#include "stock/stock_prices.h"
#include "stock/stock_settings.h"
#include "support/contact_fixture.h"
#include "support/stock_fixture.h"

#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace office;
using namespace office::stock;
using namespace office::testing;

class TestStockCard : public QObject {
    Q_OBJECT
private slots:
    void loadsKindDirectionAndBoxes_data();
    void loadsKindDirectionAndBoxes();
    void savingKeepsReservedBytesAndSetsFlags();
    void stockLevelPicture_data();
    void stockLevelPicture();
    void aMovementIsWholeOrNotAtAll();
    void savedCardKeepsWhatOthersMoved();
    void aSaveThatCannotBeComputedWritesNothing();
    void newRecordsAndTheirEmptyNumbers();
    void photoLinks();
};

namespace {

// A fixed date, so saved records and movements carry a known value.
constexpr const char *kToday = "2024-03-05";

// One workstation of warehouse 2: its session, card and dialogs.
struct Workstation {
    ScriptedDialogs dialogs;
    MainSession session;
    StockCardHolder card;
    // Declared after session and card because it is built from both and members are initialised in
    // declaration order.
    RecordLifecycle life;

    explicit Workstation(const std::string &dir)
        : session(stockProgramSetup(), dialogs, dir, {"stock"}), life(session, card)
    {
        // The session is prepared with the date, set to warehouse 2 and initialised before its
        // buffer is shown on the card.
        session.prepare(kToday);
        session.chooseWarehouse(2);
        session.initialise();
        card.showRecord(session.buffer());
    }
    std::string file() const { return session.dataPath("DANE/spis_2.dat"); }
    std::vector<Record> records() const { return readAllRecords(file(), kRecordSize); }
    bool save(bool yes = true)
    {
        // The answer is queued before saving so that the save's question finds it.
        dialogs.answers.push_back(yes);
        return life.save();
    }
};

} // namespace

void TestStockCard::loadsKindDirectionAndBoxes_data()
{
    QTest::addColumn<int>("kindByte");
    QTest::addColumn<int>("directionByte");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("direction");

    // The card before held a service computed from gross to net.
    QTest::newRow("never saved: goods, direction kept") << 0 << 0 << int(kGoods) << int(kGrossToNet);
    QTest::newRow("goods, net to gross") << 1 << 1 << int(kGoods) << int(kNetToGross);
    QTest::newRow("service, computation off") << 2 << 3 << int(kService) << int(kNoComputation);
    // Bytes outside the known values leave kind and direction as the card had them, service and
    // gross to net.
    QTest::newRow("unknown bytes change nothing") << 7 << 9 << int(kService) << int(kGrossToNet);
}

void TestStockCard::loadsKindDirectionAndBoxes()
{
    QFETCH(int, kindByte);
    QFETCH(int, directionByte);
    StockCardHolder holder;
    holder.card.kind = kService;
    holder.card.direction = kGrossToNet;
    // Ticked in advance to show that loading a record clears every box the record leaves unticked.
    holder.card.categories[0] = true;
    Record r = stockRecord("5", {{nazwa1, "Młotek"}, {cena, "     12.00"}});
    r.setByte(kRodzaj, std::uint8_t(kindByte));
    r.setByte(kKierunek, std::uint8_t(directionByte));
    r.setByte(kCategories + 4, 1);
    r.setByte(kGroups + 19, 1);
    r.setByte(kGroups + 2, 2); // only 1 ticks a box
    holder.showRecord(r);
    QTEST(int(holder.card.kind), "kind");
    QTEST(int(holder.card.direction), "direction");
    QCOMPARE(holder.card.text(nazwa1), std::string("Młotek"));
    std::array<bool, 20> categories{}, groups{};
    categories[4] = true;
    groups[19] = true;
    // Only category 4 and group 19 are ticked. The preset category 0 was cleared, and the byte
    // holding 2 ticked nothing.
    QCOMPARE(holder.card.categories, categories);
    QCOMPARE(holder.card.groups, groups);
}

// An edited record keeps bytes 788–796 and 919–1406 as the file had them; a new
// one has zeros there. k3 and z19 ticked write 1 at 749 and 785 only.
void TestStockCard::savingKeepsReservedBytesAndSetsFlags()
{
    Record stored = stockRecord("8", {{nazwa1, "Klucz"}});
    for (std::size_t i = 0; i < kReservedALength; ++i)
        stored.setByte(kReservedA + i, std::uint8_t(0xA0 + i));
    for (std::size_t i = 0; i < kReservedBLength; ++i)
        stored.setByte(kReservedB + i, std::uint8_t(i * 7));
    // All 40 box bytes start at 1, so any byte the save does not rewrite would still read 1 below.
    for (std::size_t i = 0; i < 40; ++i)
        stored.setByte(kCategories + i, 1);

    StockCardHolder holder;
    holder.showRecord(stored);
    holder.card.categories.fill(false);
    holder.card.groups.fill(false);
    holder.card.categories[2] = true;
    holder.card.groups[18] = true;
    Record edited = stored;
    // The empty string means the card was written with no complaint; false marks an edited record,
    // not a new one.
    QCOMPARE(PodstawDoPliku(holder.card, edited, false), std::string());
    for (std::size_t i = 0; i < kReservedALength; ++i)
        QCOMPARE(edited.byte(kReservedA + i), stored.byte(kReservedA + i));
    for (std::size_t i = 0; i < kReservedBLength; ++i)
        QCOMPARE(edited.byte(kReservedB + i), stored.byte(kReservedB + i));
    for (std::size_t i = 0; i < 40; ++i)
        QCOMPARE(int(edited.byte(kCategories + i)), (kCategories + i == 749 || kCategories + i == 785) ? 1 : 0);
    QCOMPARE(edited.byte(kRodzaj), std::uint8_t(kGoods));
    QCOMPARE(edited.byte(kKierunek), std::uint8_t(kNetToGross));

    Record fresh = stored;
    // Saved as a new record, the reserved areas get zeros instead of the stored bytes.
    QCOMPARE(PodstawDoPliku(holder.card, fresh, true), std::string());
    for (std::size_t i = 0; i < kReservedBLength; ++i)
        QCOMPARE(fresh.byte(kReservedB + i), std::uint8_t(0));
    QCOMPARE(fresh.byte(kReservedA), std::uint8_t(0));
}

void TestStockCard::stockLevelPicture_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("critical");
    QTest::addColumn<QString>("picture");
    // The free picture appears only above the critical level. At the level, below zero, or with
    // both fields empty, the card shows zdjety.ico.
    QTest::newRow("at the critical level") << "        5.00" << "        5.00" << "zdjety.ico";
    QTest::newRow("one unit more") << "        6.00" << "        5.00" << "wolny.ico";
    QTest::newRow("empty card") << "" << "" << "zdjety.ico";
    QTest::newRow("below zero") << "       -1.00" << "" << "zdjety.ico";
}

void TestStockCard::stockLevelPicture()
{
    StockCard card;
    QFETCH(QString, quantity);
    QFETCH(QString, critical);
    card.text(stanilosciowy) = quantity.toStdString();
    card.text(stankrytyczny) = critical.toStdString();
    QTEST(QString::fromStdString(stock::stockLevelPicture(card)), "picture");
}

// A movement whose computation is refused changes nothing: neither the card
// nor the movement the save would add.
void TestStockCard::aMovementIsWholeOrNotAtAll()
{
    StockCardHolder holder;
    holder.showRecord(stockRecord("3", {{cena, "     10.00"}, {stanilosciowy, "       10.00"}, {vat, "zw"}}));
    // Taking 10 from 10 at a price of 10.00 leaves 0.00 in quantity and value, stamps the date,
    // and records -10 as the card's own movement.
    QCOMPARE(holder.move(-10, kToday), std::string());
    QCOMPARE(holder.card.text(stanilosciowy), std::string("        0.00"));
    QCOMPARE(holder.card.text(stanwartosciowy), std::string("        0.00"));
    QCOMPARE(holder.card.text(stock::data), std::string(kToday));
    QCOMPARE(double(holder.ownMovement), -10.0);

    // A zero price computed gross to net cannot be computed, so the move returns a message and
    // leaves both the card and the own movement exactly as they were.
    holder.card.direction = kGrossToNet;
    holder.card.text(cena) = "0";
    const StockCard before = holder.card;
    QVERIFY(!holder.move(3, "2024-03-06").empty());
    QCOMPARE(holder.card, before);
    QCOMPARE(double(holder.ownMovement), -10.0);
}

// Card opened at 10; another process takes 5; this card takes in 3 and saves:
// the file holds 8, the card shows 8, and the name edited on the card is stored.
void TestStockCard::savedCardKeepsWhatOthersMoved()
{
    DataDirectoryFixture data;
    writeAllRecords(data.path("DANE/spis_2.dat"),
                    {stockRecord("1"), stockRecord("4", {{nazwa1, "Wkręt"}, {cena, "      0.50"},
                                                         {stanilosciowy, "       10.00"}})});
    Workstation w(data.path());
    QCOMPARE(w.session.openLine(1), MainSession::OpenResult::Shown);
    w.card.showRecord(w.session.buffer());
    QCOMPARE(w.card.card.text(stanilosciowy), std::string("       10.00"));

    // The other process is a forked child that moves the file directly. It leaves through _exit,
    // so no exit handlers run and no stdio buffers copied from the parent are flushed, and its
    // exit status reports whether the movement was written.
    const pid_t other = ::fork();
    if (other == 0)
        ::_exit(moveStock(w.file(), 1, "4", -5).outcome == MovementResult::Outcome::Written ? 0 : 1);
    int status = -1;
    ::waitpid(other, &status, 0);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    QCOMPARE(w.card.move(3, kToday), std::string());
    w.card.card.text(nazwa1) = "Wkręt 4x40";
    QVERIFY(w.save());
    const Record stored = w.records().at(1);
    // The save adds the card's own +3 to what the file holds now: 10 - 5 + 3 = 8.00, with a value
    // of 8 * 0.50 = 4.00.
    QCOMPARE(fieldOf(stored, stanilosciowy), std::string("        8.00"));
    QCOMPARE(fieldOf(stored, stanwartosciowy), std::string("        4.00"));
    QCOMPARE(fieldOf(stored, nazwa1), std::string("Wkręt 4x40"));
    QCOMPARE(fieldOf(stored, stock::data), std::string(kToday));
    QCOMPARE(w.card.card.text(stanilosciowy), std::string("        8.00"));
    // The own movement is back to 0 after saving, which is why the second save adds nothing.
    QCOMPARE(double(w.card.ownMovement), 0.0);
    // Saved again without a movement, the quantity is not added twice.
    QVERIFY(w.save());
    QCOMPARE(fieldOf(w.records().at(1), stanilosciowy), std::string("        8.00"));
    QCOMPARE(w.dialogs.errorCount(), 0);
}

void TestStockCard::aSaveThatCannotBeComputedWritesNothing()
{
    DataDirectoryFixture data;
    writeAllRecords(data.path("DANE/spis_2.dat"), {stockRecord("1", {{stanilosciowy, "2"}})});
    Workstation w(data.path());
    const std::string before = readWholeFile(w.file());
    // An 11-digit price formats as 12345678901.00, 14 characters for a 10-character field, so the
    // save is refused before anything is written.
    w.card.card.text(cena) = "12345678901";
    QVERIFY(!w.save());
    QCOMPARE(readWholeFile(w.file()), before);
    QCOMPARE(w.dialogs.texts("inform").back(),
             std::string("Liczba 12345678901.00 nie mieści się w polu „Cena w magazynie” (najwyżej 10 znaków).") +
                 kNothingStored);
    // The card keeps what was typed, for the user to mend.
    QCOMPARE(w.card.card.text(cena), std::string("12345678901"));

    // A new record is refused the same way, and takes no identifier.
    w.life.toggleAdding();
    // Gross to net on the new card ends in the zero-price notice, and again nothing is stored.
    w.card.card.direction = kGrossToNet;
    QVERIFY(!w.save());
    QCOMPARE(w.dialogs.texts("inform").back(), std::string(kZeroPriceNotice) + kNothingStored);
    QCOMPARE(readWholeFile(w.file()), before);
    // The identifier counter, a 4-byte integer in id_2.dat, still holds 2, so the refused record
    // used no number.
    QCOMPARE(readRecordAt(w.session.dataPath("Admini/id_2.dat"), 4, 0).int32(0), 2);
}

// An empty card saved as a new goods record: the numbers 0.00 in their widths,
// the quantity and VAT empty, identifier 2, the kind byte 1.
void TestStockCard::newRecordsAndTheirEmptyNumbers()
{
    DataDirectoryFixture data;
    Workstation w(data.path());
    // The data file already holds one record once the workstation has started.
    QCOMPARE(w.records().size(), std::size_t(1));
    w.life.toggleAdding();
    QVERIFY(w.save());
    const auto records = w.records();
    QCOMPARE(records.size(), std::size_t(2));
    const Record &r = records.back();
    QCOMPARE(fieldOf(r, id), std::string("2"));
    // Each zero is padded to its field's width: 10 for prices, 6 for the margin, and 12 for the
    // stock value and the critical level.
    QCOMPARE(fieldOf(r, cena), std::string("      0.00"));
    QCOMPARE(fieldOf(r, netto2), std::string("      0.00"));
    QCOMPARE(fieldOf(r, brutto3), std::string("      0.00"));
    QCOMPARE(fieldOf(r, marza1), std::string("  0.00"));
    QCOMPARE(fieldOf(r, stanwartosciowy), std::string("        0.00"));
    QCOMPARE(fieldOf(r, stankrytyczny), std::string("        0.00"));
    QCOMPARE(fieldOf(r, stanilosciowy), std::string());
    QCOMPARE(fieldOf(r, vat), std::string());
    QCOMPARE(r.byte(kRodzaj), std::uint8_t(kGoods));
    QCOMPARE(r.byte(kKierunek), std::uint8_t(kNetToGross));
}

// The photo link of an item: only a digit identifier names it; a link shows its
// picture while the picture exists; detaching leaves the picture.
void TestStockCard::photoLinks()
{
    DataDirectoryFixture data;
    const std::string dir = data.path();
    // Only a digit identifier gives a link path of the form DANE/opis_<warehouse>_<id>.fot. Empty,
    // parent-folder, slash, blank and letter identifiers give none.
    QCOMPARE(photoLinkPath(dir, 3, "27").value_or(""), data.path("DANE/opis_3_27.fot"));
    for (const char *id : {"", "../27", "2/7", "27 ", "x"})
        QVERIFY2(!photoLinkPath(dir, 3, id), id);

    const std::string picture = data.path("OBRAZKI/wkręt.jpg");
    // A 10-byte file is enough for the picture to exist.
    writeAllRecords(picture, {Record(10)});
    QVERIFY(!itemPhoto(dir, 3, "27"));
    attachPhoto(*photoLinkPath(dir, 3, "27"), picture);
    const std::string link = readWholeFile(data.path("DANE/opis_3_27.fot"));
    // The link file has a fixed size, whatever the picture's path length.
    QCOMPARE(link.size(), kPhotoLinkSize);
    QCOMPARE(std::size_t(std::uint8_t(link[0])), picture.size() - 1); // "ę" is one byte in the file
    QCOMPARE(itemPhoto(dir, 3, "27").value_or(""), picture);
    QVERIFY(!itemPhoto(dir, 4, "27")); // another warehouse's item 27
    removeFile(picture);
    QVERIFY(!itemPhoto(dir, 3, "27"));
    writeAllRecords(picture, {Record(10)});
    // Detaching deletes only the link file, and the picture file stays.
    detachPhoto(*photoLinkPath(dir, 3, "27"));
    QVERIFY(!fileExists(data.path("DANE/opis_3_27.fot")));
    QVERIFY(fileExists(picture));
}

QTEST_MAIN(TestStockCard)
#include "tst_stock_card.moc"
