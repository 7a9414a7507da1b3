/*
 * Checks that saving, correcting and withdrawing invoice rows changes the stock on the warehouse
 * card by exactly what changed. Shop starts an InvoiceWorkstation on a fresh invoicing directory
 * and writes warehouse 1 with a filler record followed by item "7". beginWithItem enters adding
 * mode and takes that item into row 0, and save answers the confirmation with yes before calling
 * the lifecycle's save. Tests then read the item back from the file and check the recorded dialog
 * errors and notices. The last test runs two child processes against the same stock card.
 */
#include "common/codepage.h"
#include "common/files.h"
#include "common/record_file.h"
#include "invoicing/document_settings.h"
#include "invoicing/document_types.h"
#include "invoicing/goods_withdrawal.h"
#include "invoicing/pickers.h"
#include "invoicing/stock_moves.h"
#include "stock/stock_movement.h"
#include "support/child_process.h"
#include "support/invoice_fixture.h"
#include "support/stock_fixture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace office;
using namespace office::invoice;
using office::testing::fieldOf;
using office::testing::InvoiceWorkstation;
using office::testing::makeInvoicingDirectory;
using office::testing::stockRecord;

namespace {

// Warehouse 1 with a filler card and the item "7": 100 pieces at 2.50.
struct Shop {
    QTemporaryDir tmp;
    // Members are built in declaration order, so tmp exists before ws is built from its path.
    InvoiceWorkstation ws{makeInvoicingDirectory(tmp.path())};
    std::string warehouse;

    explicit Shop(unsigned char kind = stock::kGoods)
    {
        // The workstation is started before dataFile resolves the warehouse path.
        ws.start();
        warehouse = ws.dataFile("DANE/spis_1.dat");
        Record item = stockRecord("7", {{stock::nazwa1, "Śruba M6"},
                                        {stock::cena, "      2.50"},
                                        {stock::netto1, "      3.00"},
                                        {stock::vat, "22"},
                                        {stock::stanilosciowy, "      100.00"}});
        item.setByte(stock::kRodzaj, kind);
        // The item is the second record, so item() reads index 1 and a move aimed at the first
        // record would show up as a wrong quantity.
        writeAllRecords(warehouse, {stockRecord("1", {{stock::nazwa1, "Inny"}}), item});
    }

    // Each call rereads the file, so changes written by the code under test or by another process
    // are seen.
    Record item() const { return readAllRecords(warehouse, stock::kRecordSize).at(1); }
    std::string quantity() const { return fieldOf(item(), stock::stanilosciowy); }
    InvoiceCard &card() { return ws.card.card; }

    // "Nowy dokument" with the item taken into the first row.
    void beginWithItem(const std::string &quantity)
    {
        // Adding mode is toggled on and then checked, since taking an item into a new document
        // needs it.
        ws.life.toggleAdding();
        QVERIFY(ws.session.adding());
        ws.text(nazwa1) = "Nabywca";
        // Takes the item from warehouse 1 into row 0 at net prices, using the first price level.
        takeItem(item(), 1, 0, PriceMode::Net, 1, card());
        card().items[0][kQuantity] = quantity;
    }
    bool save()
    {
        // Each save consumes one queued yes for its confirmation question.
        ws.dialogs.answers.push_back(true);
        return ws.life.save();
    }
};

} // namespace

class TestStockMoves : public QObject {
    Q_OBJECT
private slots:
    void savesMoveOnlyWhatChanged_data();
    void savesMoveOnlyWhatChanged();
    void onlyWellFormedLinksMove_data();
    void onlyWellFormedLinksMove();
    void aCorrectionPutsBackWhatItLowers();
    void aFailedRegisterWriteThenARetryTakesTheGoodsOnce();
    void aVanishedItemIsToldByRow();
    void withdrawalPutsBackWhatWasTaken();
    void withdrawalOfAStoredDocumentIsSavedWithIt();
    void anInvoiceAndAStockCardMovingOneItemLoseNothing();
};

void TestStockMoves::savesMoveOnlyWhatChanged_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("quantities"); // saved one after another
    QTest::addColumn<QString>("stock");

    // One save of 5 takes 5 off the 100.
    QTest::newRow("save 5") << 1 << 1 << QStringList{"5"} << "       95.00";
    // Saving again with the same quantity moves nothing more.
    QTest::newRow("save again unchanged") << 1 << 1 << QStringList{"5", "5"} << "       95.00";
    // Only the difference moves: going from 5 to 3 puts 2 back, which gives 97.
    QTest::newRow("5 changed to 3") << 1 << 1 << QStringList{"5", "3"} << "       97.00";
    QTest::newRow("5 changed to 8") << 1 << 1 << QStringList{"5", "8"} << "       92.00";
    // Emptying the quantity puts back everything that was taken.
    QTest::newRow("quantity emptied") << 1 << 1 << QStringList{"5", ""} << "      100.00";
    // Fractions move exactly: 0.25 and then 1.5 leave 100 − 1.5 = 98.50.
    QTest::newRow("fractions") << 1 << 1 << QStringList{"0.25", "1.5"} << "       98.50";
    // Kind 2 moves nothing, and document type 8 moves nothing even for kind 1.
    QTest::newRow("a service moves nothing") << 1 << 2 << QStringList{"5", "3"} << "      100.00";
    QTest::newRow("a price offer moves nothing") << 8 << 1 << QStringList{"5"} << "      100.00";
    QTest::newRow("a bill moves stock") << 4 << 1 << QStringList{"5"} << "       95.00";
}

void TestStockMoves::savesMoveOnlyWhatChanged()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(QStringList, quantities);
    QFETCH(QString, stock);
    Shop shop((unsigned char)kind);
    // The document type is written before the new document is begun, so the new document takes it.
    writeDocumentType(shop.ws.session.dataDirectory().path, type);
    shop.beginWithItem(quantities.front().toStdString());
    QVERIFY(shop.save());
    for (qsizetype i = 1; i < quantities.size(); ++i) {
        shop.card().items[0][kQuantity] = quantities[i].toStdString();
        QVERIFY(shop.save());
    }
    QCOMPARE(shop.quantity(), stock.toStdString());
    // The card's date field is checked only when its quantity actually changed.
    if (shop.quantity() != "      100.00")
        QCOMPARE(fieldOf(shop.item(), stock::data), std::string(office::testing::kInvoiceToday));
    // None of these cases may raise an error or a notice.
    QCOMPARE(shop.ws.dialogs.errorCount(), 0);
    QVERIFY(shop.ws.dialogs.texts("inform").empty());
}

void TestStockMoves::onlyWellFormedLinksMove_data()
{
    QTest::addColumn<QString>("magazyn");
    QTest::addColumn<QString>("towar");
    // Each bad link is refused quietly: the save still succeeds, the stock stays at 100 and no
    // error is shown.
    QTest::newRow("another folder") << "../DANE/spis_1.dat" << "7";
    QTest::newRow("no such warehouse") << "spis_6.dat" << "7";
    QTest::newRow("another file of the folder") << "spis_fa.dat" << "7";
    QTest::newRow("identifier with a letter") << "spis_1.dat" << "7a";
    QTest::newRow("identifier with a path") << "spis_1.dat" << "../7";
    // Empty links, as in a row typed by hand, lead nowhere either.
    QTest::newRow("typed by hand") << "" << "";
}

// Links come from records and templates anyone may have written: only the five
// warehouse files and identifiers of digits lead anywhere.
void TestStockMoves::onlyWellFormedLinksMove()
{
    QFETCH(QString, magazyn);
    QFETCH(QString, towar);
    Shop shop;
    shop.beginWithItem("5");
    shop.card().links[kMagazyn][0] = magazyn.toStdString();
    shop.card().links[kTowar][0] = towar.toStdString();
    QVERIFY(shop.save());
    QCOMPARE(shop.quantity(), std::string("      100.00"));
    QCOMPARE(shop.ws.dialogs.errorCount(), 0);
}

// A correction starts from the corrected document's rows, their goods taken.
void TestStockMoves::aCorrectionPutsBackWhatItLowers()
{
    Shop shop;
    InvoiceCard card;
    // Type 2 with 10 already taken and 8 now on the row: the save puts back 2, which gives 102.
    card.type = 2;
    card.kinds = "1000000000";
    card.items[0][kName] = "Śruba M6";
    card.items[0][kQuantity] = "  8.00";
    card.links[kMagazyn][0] = "spis_1.dat";
    card.links[kTowar][0] = "7";
    // The taken amount is what the corrected document had already taken off the stock.
    card.links[kPobrano][0] = " 10.00";
    const StockOutcome outcome = takeStockForSave(shop.ws.session.dataDirectory().path, card, "2024-03-06");
    QVERIFY(outcome.problems.empty());
    QCOMPARE(shop.quantity(), std::string("      102.00"));
    // The value follows the quantity at the card's cena: 102 × 2.50 = 255.00.
    QCOMPARE(fieldOf(shop.item(), stock::stanwartosciowy), std::string("      255.00"));
    // Both the taken amount and the link quantity now hold the row's 8, so a later save moves
    // nothing.
    QCOMPARE(card.links[kPobrano][0], std::string("  8.00"));
    QCOMPARE(card.links[kIlosc][0], std::string("  8.00"));
}

void TestStockMoves::aFailedRegisterWriteThenARetryTakesTheGoodsOnce()
{
    Shop shop;
    const std::string dir = shop.ws.session.dataDirectory().path;
    // The next number for document type 1 is set to 12, so the test can see whether it was used
    // up.
    changeDocumentSettings(dir, [](DocumentSettings &s) { s.setNumber(1, "12"); });
    shop.beginWithItem("5");
    // The register cannot be written: a folder stands in its place.
    const std::string registerFile = shop.ws.dataFile("DANE/spis_fa.dat");
    // The register is moved aside and a folder is created under its name, so writing the register
    // fails.
    QVERIFY(::rename(registerFile.c_str(), (registerFile + ".aside").c_str()) == 0);
    QVERIFY(QDir().mkdir(QString::fromStdString(registerFile)));
    QVERIFY(!shop.save());
    QCOMPARE(shop.ws.dialogs.errorCount(), 1);
    // The failed save has already taken the 5 off the stock, and the card stays in adding mode.
    QCOMPARE(shop.quantity(), std::string("       95.00"));
    QVERIFY(shop.ws.session.adding());
    // The number is not used up by a document that was not stored.
    QCOMPARE(readDocumentSettings(dir).number(1), std::string("12"));

    QVERIFY(QDir().rmdir(QString::fromStdString(registerFile)));
    QVERIFY(::rename((registerFile + ".aside").c_str(), registerFile.c_str()) == 0);
    // The retry stores the document without taking the 5 a second time.
    QVERIFY(shop.save());
    QCOMPARE(shop.quantity(), std::string("       95.00"));
    const auto records = shop.ws.records();
    // The register holds two records, the new document at index 1 with number 12; only now does
    // the next number advance to 13.
    QCOMPARE(records.size(), std::size_t(2));
    QCOMPARE(records[1].text(numer.offset, numer.capacity), std::string("12"));
    QCOMPARE(readDocumentSettings(dir).number(1), std::string("13"));
}

void TestStockMoves::aVanishedItemIsToldByRow()
{
    Shop shop;
    shop.beginWithItem("5");
    // Row 1 copies row 0 but points to a warehouse file that does not exist.
    shop.card().items[1] = shop.card().items[0];
    shop.card().links[kMagazyn][1] = "spis_2.dat"; // a warehouse file nobody made
    shop.card().links[kTowar][1] = "7";
    // The warehouse is rewritten without item 7, so row 0's item is gone too.
    writeAllRecords(shop.warehouse, {stockRecord("1")});
    // Missing items do not stop the save: the document is stored and the problems are told
    // afterwards.
    QVERIFY(shop.save()); // the document itself is stored
    const auto told = shop.ws.dialogs.texts("inform");
    // Both problems come in one notice, with rows numbered from 1 and named.
    QCOMPARE(told.size(), std::size_t(1));
    QVERIFY(told[0].find("Wiersz 1 („Śruba M6”): w magazynie spis_1.dat nie ma już tego towaru") != std::string::npos);
    QVERIFY(told[0].find("Wiersz 2 („Śruba M6”): nie ma pliku magazynu spis_2.dat") != std::string::npos);
}

void TestStockMoves::withdrawalPutsBackWhatWasTaken()
{
    Shop shop;
    const std::string dir = shop.ws.session.dataDirectory().path;
    // Taken and withdrawn before any save: nothing went off the stock.
    shop.beginWithItem("5");
    // A row that was taken but never saved had nothing removed, so withdrawal leaves the stock
    // alone and clears the row and its links.
    StockOutcome outcome = withdrawRow(dir, shop.card(), 0);
    QVERIFY(outcome.problems.empty());
    QCOMPARE(shop.quantity(), std::string("      100.00"));
    QVERIFY(shop.card().items[0][kName].empty());
    QVERIFY(shop.card().links[kMagazyn][0].empty());

    // Saved with 5, then changed to 9 but not saved: the 5 taken go back.
    takeItem(shop.item(), 1, 0, PriceMode::Net, 1, shop.card());
    shop.card().items[0][kQuantity] = "5";
    QVERIFY(shop.save());
    QCOMPARE(shop.quantity(), std::string("       95.00"));
    // The edited but unsaved 9 is ignored: withdrawal puts back the 5 that was actually taken.
    shop.card().items[0][kQuantity] = "9";
    outcome = withdrawRow(dir, shop.card(), 0);
    QVERIFY(outcome.problems.empty());
    QCOMPARE(shop.quantity(), std::string("      100.00"));
    // After a successful withdrawal, every stored column and every link of the row is empty.
    for (std::size_t column = 0; column < kStoredColumns; ++column)
        QVERIFY(shop.card().items[0][column].empty());
    for (const auto &array : shop.card().links)
        QVERIFY(array[0].empty());

    // A card that is gone: told by row, the row stays.
    takeItem(shop.item(), 1, 0, PriceMode::Net, 1, shop.card());
    // With a taken amount of 4 and the card gone, withdrawal reports one problem and keeps the
    // row, name included.
    shop.card().links[kPobrano][0] = "4";
    writeAllRecords(shop.warehouse, {stockRecord("1")});
    outcome = withdrawRow(dir, shop.card(), 0);
    QCOMPARE(outcome.problems.size(), std::size_t(1));
    QCOMPARE(shop.card().items[0][kName], utf8ToCp1250("Śruba M6"));
}

void TestStockMoves::withdrawalOfAStoredDocumentIsSavedWithIt()
{
    Shop shop;
    shop.beginWithItem("5");
    QVERIFY(shop.save());
    QCOMPARE(shop.quantity(), std::string("       95.00"));
    bool shown = false;

    // A no to the question refuses the withdrawal, and the stock keeps its 95.
    shop.ws.dialogs.answers.push_back(false);
    QVERIFY(!withdrawGoods(shop.ws.session, shop.ws.life, shop.card(), 0, [&] { shown = true; }));
    QCOMPARE(shop.quantity(), std::string("       95.00"));

    // A yes puts the 5 back, calls the callback and stores the register record without the row,
    // which asks nothing more.
    shop.ws.dialogs.answers.push_back(true);
    QVERIFY(withdrawGoods(shop.ws.session, shop.ws.life, shop.card(), 0, [&] { shown = true; }));
    QVERIFY(shown);
    QCOMPARE(shop.quantity(), std::string("      100.00"));
    // No second question: the register already holds the document without the row.
    QCOMPARE(int(shop.ws.dialogs.texts("ask").size()), 3);
    // Record 1 of the register is this document; its first row's name and warehouse link are now
    // empty.
    const Record stored = shop.ws.records().at(1);
    QVERIFY(stored.text(itemOffset(kName, 0), kItemCapacity).empty());
    QVERIFY(stored.text(linkOffset(kMagazyn, 0), kLinkCapacity).empty());
    // Saving again later moves nothing more.
    QVERIFY(shop.save());
    // The stored document no longer takes anything, so saving it again leaves the stock at 100.
    QCOMPARE(shop.quantity(), std::string("      100.00"));
}

// One process saves an invoice again and again, each time with one piece more;
// another books deliveries on the same stock card meanwhile.
void TestStockMoves::anInvoiceAndAStockCardMovingOneItemLoseNothing()
{
    Shop shop;
    shop.beginWithItem("1");
    QVERIFY(shop.save());
    // The invoice is saved with quantities 2 to 41, taking one more piece each time; meanwhile 200
    // deliveries of 0.5 are booked on the same card.
    constexpr int kSaves = 40, kDeliveries = 200;
    const std::string warehouse = shop.warehouse;
    // Either child signals failure by throwing, and the parent requires both to finish with status
    // 0.
    const pid_t invoice = office::testing::startChild([&] {
        for (int i = 2; i <= kSaves + 1; ++i) {
            shop.card().items[0][kQuantity] = std::to_string(i);
            if (!shop.save())
                throw std::runtime_error("not saved");
        }
    });
    const pid_t stockCard = office::testing::startChild([&] {
        // Each delivery must report Written; any other outcome fails the child.
        for (int i = 0; i < kDeliveries; ++i)
            if (stock::moveStock(warehouse, 1, "7", 0.5).outcome != stock::MovementResult::Outcome::Written)
                throw std::runtime_error("not moved");
    });
    QCOMPARE(office::testing::waitChild(invoice), 0);
    QCOMPARE(office::testing::waitChild(stockCard), 0);
    // 100 − 1 − 40 + 200 × 0.5
    QCOMPARE(shop.quantity(), std::string("      159.00"));
    // The value follows from the final quantity at 2.50 per piece: 159 × 2.50 = 397.50.
    QCOMPARE(fieldOf(shop.item(), stock::stanwartosciowy), std::string("      397.50"));
}

QTEST_GUILESS_MAIN(TestStockMoves)
#include "tst_stock_moves.moc"
