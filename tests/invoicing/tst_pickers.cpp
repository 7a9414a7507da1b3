/*
 * Checks the pickers that list customers and stock items for choosing and copy a chosen record
 * into an invoice card. A DataDirectoryFixture gives each test an empty data directory, into which
 * contact or stock records are written. customerList and stockList produce a RecordList whose
 * lines, positions and identifiers run in parallel, and pickedRecord uses an entry's identifier to
 * find its record again in the file. takeCustomer and takeItem fill an InvoiceCard from a record,
 * and linkedWarehouse decides which link texts name a warehouse file.
 */
#include "common/codepage.h"
#include "common/collation.h"
#include "common/files.h"
#include "common/record_file.h"
#include "invoicing/pickers.h"
#include "invoicing/stock_moves.h"
#include "support/contact_fixture.h"
#include "support/stock_fixture.h"

#include <QtTest>

using namespace office;
using namespace office::invoice;
using office::testing::contactRecord;
using office::testing::DataDirectoryFixture;
using office::testing::stockRecord;

class TestPickers : public QObject {
    Q_OBJECT
private slots:
    void customerListLeavesOutTerminatedContractsAndIsSorted();
    void missingFilesAreCreatedWithOneRecord();
    void aLongNameNeverMixesIntoThePosition();
    void takingACustomerFillsTheBuyer_data();
    void takingACustomerFillsTheBuyer();
    void stockListLinesKeepTheirColumns();
    void takingAnItemFillsTheRowAndItsLinks_data();
    void takingAnItemFillsTheRowAndItsLinks();
    void thePickedRecordIsCheckedByIdentifier();
    void linksNameOnlyTheFiveWarehouses_data();
    void linksNameOnlyTheFiveWarehouses();
};

namespace {

// Setting the kUmowa byte to 1 is what customerList treats as a terminated contract, which drops
// the record from the list.
Record terminated(Record r)
{
    r.setByte(contact::kUmowa, 1);
    return r;
}

// List lines and card texts are held in CP1250, so they are converted before being compared with
// UTF-8 literals.
std::string utf8(const std::string &cp1250)
{
    return cp1250ToUtf8(cp1250);
}

} // namespace

void TestPickers::customerListLeavesOutTerminatedContractsAndIsSorted()
{
    DataDirectoryFixture data;
    // File order is Zenon, Adam (terminated), łukasz, Lech, lech, at positions 1 to 5.
    writeAllRecords(data.path("DANE/spis_kl.dat"),
                    {contactRecord("1", {{contact::nazwa1, "Zenon"}}),
                     terminated(contactRecord("2", {{contact::nazwa1, "Adam"}})),
                     contactRecord("3", {{contact::nazwa1, "łukasz"}, {contact::nip, "123"}}),
                     contactRecord("4", {{contact::nazwa1, "Lech"}}),
                     contactRecord("5", {{contact::nazwa1, "lech"}})});
    const RecordList list = customerList(data.path(), *makePolishCollation());
    std::vector<std::string> names;
    // The name is the text before the first blank, which works only because none of these names
    // contains one.
    for (const auto &line : list.lines)
        names.push_back(utf8(line.substr(0, line.find(' '))));
    // Letter case ignored, ł after l; one name twice keeps the file order.
    QCOMPARE(names, (std::vector<std::string>{"Lech", "lech", "łukasz", "Zenon"}));
    // Positions are 1-based places in the file: "Lech" is the fourth record, and the two equal
    // names keep file order 4 before 5.
    QCOMPARE(list.positions, (std::vector<int>{4, 5, 3, 1}));
    QCOMPARE(list.identifiers, (std::vector<std::string>{"4", "5", "3", "1"}));
    // The line holds the padded name followed by the NIP from the same record.
    QCOMPARE(utf8(list.lines[2]), std::string("łukasz    123"));
}

void TestPickers::missingFilesAreCreatedWithOneRecord()
{
    DataDirectoryFixture data;
    // On an empty directory, both list functions create their file with one record and list it.
    // Passing 3 to stockList makes it work on DANE/spis_3.dat.
    QCOMPARE(customerList(data.path(), *makePolishCollation()).lines.size(), std::size_t(1));
    QCOMPARE(stockList(data.path(), 3, 1).identifiers, std::vector<std::string>{"1"});
    for (const auto &[file, size] : {std::pair{"DANE/spis_kl.dat", contact::kRecordSize},
                                     std::pair{"DANE/spis_3.dat", stock::kRecordSize}}) {
        const auto records = readAllRecords(data.path(file), size);
        QCOMPARE(records.size(), std::size_t(1));
        // The created record is a blank record of the given size whose only text is the identifier
        // "1" in its first ten bytes.
        Record expected(size);
        expected.setText(0, 10, "1");
        QCOMPARE(records[0], expected);
    }
}

// A list line holding the position in its columns 241–251 would let a long
// name reach into it; here the line text and the position are apart.
void TestPickers::aLongNameNeverMixesIntoThePosition()
{
    DataDirectoryFixture data;
    const std::string long60(60, 'N');
    const std::string long40(40, 'A');
    // The fields are filled far beyond their room, so the built line would run past 240 bytes if
    // it were not cut.
    writeAllRecords(data.path("DANE/spis_kl.dat"),
                    {contactRecord("1"), contactRecord("22", {{contact::nazwa1, long60},
                                                              {contact::nazwa2, long60},
                                                              {contact::adres, long40},
                                                              {contact::miejscowosc, long40},
                                                              {contact::nip, std::string(40, '9')}})});
    const RecordList list = customerList(data.path(), *makePolishCollation());
    QCOMPARE(list.lines.size(), std::size_t(2));
    // The line is cut at exactly 240 bytes, while the position is kept apart in positions, where
    // it reads 2.
    QCOMPARE(list.lines[1].size(), std::size_t(240));
    QCOMPARE(list.positions[1], 2);
    // Index 1 of the list leads back to the record with identifier "22", not to the one at
    // whatever place the line text might suggest.
    const auto picked = pickedRecord(clientsPath(data.path()), contact::kRecordSize, list, 1);
    QVERIFY(picked);
    QCOMPARE(picked->text(contact::id.offset, contact::id.capacity), std::string("22"));
}

void TestPickers::takingACustomerFillsTheBuyer_data()
{
    QTest::addColumn<QString>("name2");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("line3");
    QTest::newRow("second name line") << "Sp. z o.o." << "Sp. z o.o." << "Łódź ul. Długa 5";
    QTest::newRow("no second name line") << "" << "ul. Długa 5" << "Łódź";
}

void TestPickers::takingACustomerFillsTheBuyer()
{
    QFETCH(QString, name2);
    QFETCH(QString, line2);
    QFETCH(QString, line3);
    Record contact = contactRecord("5", {{contact::nazwa1, "Żuraw"},
                                         {contact::nazwa2, name2.toStdString()},
                                         {contact::miejscowosc, "Łódź"},
                                         {contact::adres, "ul. Długa 5"},
                                         {contact::nip, "725-000-11-22"},
                                         {contact::konto, "12 3456"}});
    // The discount text is written straight into the record at kRabat with a capacity of 255, and
    // takeCustomer returns it.
    contact.setText(contact::kRabat, 255, "-5");
    InvoiceCard card;
    // A stale third line must be overwritten even when the customer has nothing to put there.
    card.text(nazwa3) = "stare";
    QCOMPARE(takeCustomer(contact, card), std::string("-5"));
    QCOMPARE(card.text(nazwa1), std::string("Żuraw"));
    QCOMPARE(card.text(nazwa2), line2.toStdString());
    QCOMPARE(card.text(nazwa3), line3.toStdString());
    QCOMPARE(card.text(nip), std::string("725-000-11-22"));
    QCOMPARE(card.text(konto), std::string("12 3456"));
}

void TestPickers::stockListLinesKeepTheirColumns()
{
    DataDirectoryFixture data;
    writeAllRecords(data.path("DANE/spis_2.dat"),
                    {stockRecord("1", {{stock::nazwa1, "Śruba"},
                                       {stock::netto1, "      1.00"},
                                       {stock::netto2, "      2.40"},
                                       {stock::marza2, " 20.00"},
                                       {stock::stanilosciowy, "       15.00"}}),
                     stockRecord("9", {{stock::nazwa1, std::string(60, 'x')}})});
    // Warehouse 2 and a second argument of 2: the expected line shows the record's netto2 and
    // marza2, not netto1.
    const RecordList list = stockList(data.path(), 2, 2);
    QCOMPARE(list.lines.size(), std::size_t(2));
    // Worked example: the price part is 10 + 10 + 13 = 33 characters, right-aligned in 34 columns
    // after the name and 60 blanks. CP1250 "Śruba" is 5 bytes, so 5 + 60 + 34 = 99.
    const std::string price = "      2.40( 20.00 %)        15.00";
    QCOMPARE(list.lines[0], utf8ToCp1250("Śruba") + std::string(60, ' ') + std::string(34 - price.size(), ' ') + price);
    QCOMPARE(list.lines[0].size(), std::size_t(99));
    // A name is cut where the price column begins.
    QCOMPARE(list.lines[1].substr(0, 58), std::string(57, 'x') + ' ');
    // Positions and identifiers stay in file order here, unlike the sorted customer list.
    QCOMPARE(list.positions, (std::vector<int>{1, 2}));
    QCOMPARE(list.identifiers, (std::vector<std::string>{"1", "9"}));
}

void TestPickers::takingAnItemFillsTheRowAndItsLinks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QString>("mark");

    // Net mode writes netto2 ("2.4") padded as the price and leaves the gross empty; the fifth
    // argument of takeItem is 2, which selects the netto2 and brutto2 fields. Kind 1 gives the
    // mark T and puts the digit 1 at index 1 of kinds, the row's place.
    QTest::newRow("net prices") << int(PriceMode::Net) << 1 << "22" << "      2.40" << "" << "22.00" << "0100000000"
                                << "T";
    // Gross mode writes brutto2 2.928 as "        2.93" and leaves the net price empty.
    QTest::newRow("gross prices") << int(PriceMode::Gross) << 1 << "22" << "" << "        2.93" << "22.00"
                                  << "0100000000" << "T";
    // With no prices, both price cells are cleared, and the exempt rate "zw" is kept as text.
    QTest::newRow("no prices") << int(PriceMode::None) << 2 << "zw" << "" << "" << "zw" << "0200000000" << "U";
    // Kind 0 gives the mark "?" and leaves 0 in kinds, while the rate " 7" is widened to " 7.00".
    QTest::newRow("kind never saved") << int(PriceMode::Net) << 0 << " 7" << "      2.40" << "" << " 7.00"
                                      << "0000000000" << "?";
}

void TestPickers::takingAnItemFillsTheRowAndItsLinks()
{
    QFETCH(int, mode);
    QFETCH(int, kind);
    QFETCH(QString, vat);
    QFETCH(QString, price);
    QFETCH(QString, gross);
    QFETCH(QString, rate);
    QFETCH(QString, kinds);
    QFETCH(QString, mark);
    Record item = stockRecord("314", {{stock::nazwa1, "Śruba"},
                                      {stock::nazwa2, "szt."},
                                      {stock::pkwiu, "25.94"},
                                      {stock::vat, vat.toStdString()},
                                      {stock::netto1, "1"},
                                      {stock::netto2, "2.4"},
                                      {stock::brutto2, "2.928"}});
    item.setByte(stock::kRodzaj, std::uint8_t(kind));
    InvoiceCard card;
    card.kinds = "0000000000";
    // Stale values in the row must be replaced or cleared by takeItem, never left behind.
    card.items[1][kPrice] = "old";
    card.items[1][kGross] = "old";
    card.items[1][kVatAmount] = "old";
    // A new item has had nothing taken from stock yet, so an old taken amount on the row must be
    // cleared.
    card.links[kPobrano][1] = "3";
    takeItem(item, 4, 1, PriceMode(mode), 2, card);
    const ItemRow &row = card.items[1];
    QCOMPARE(utf8(row[kName]), std::string("Śruba"));
    QCOMPARE(row[kUnit], std::string("szt."));
    QCOMPARE(row[kPkwiu], std::string("25.94"));
    QCOMPARE(row[kPrice], price.toStdString());
    QCOMPARE(row[kGross], gross.toStdString());
    QCOMPARE(row[kRate], rate.toStdString());
    // The VAT amount is checked as cleared only when a price was written; in the no-prices mode it
    // is left unchecked.
    if (PriceMode(mode) != PriceMode::None)
        QVERIFY(row[kVatAmount].empty());
    QCOMPARE(row[kKind], mark.toStdString());
    QCOMPARE(card.kinds, kinds.toStdString());
    // Taking from warehouse 4 links the row to the file name spis_4.dat and to the item's
    // identifier.
    QCOMPARE(card.links[kMagazyn][1], std::string("spis_4.dat"));
    QCOMPARE(card.links[kTowar][1], std::string("314"));
    QVERIFY(card.links[kPobrano][1].empty());
}

void TestPickers::thePickedRecordIsCheckedByIdentifier()
{
    DataDirectoryFixture data;
    const std::string file = data.path("DANE/spis_1.dat");
    writeAllRecords(file, {stockRecord("1"), stockRecord("2"), stockRecord("3")});
    // The list is built over the order 1, 2, 3, so its index 2 stands for identifier "3".
    const RecordList list = stockList(data.path(), 1, 1);
    // Another workstation sorted the file: the record is found where it is now.
    writeAllRecords(file, {stockRecord("3"), stockRecord("1"), stockRecord("2")});
    auto picked = pickedRecord(file, stock::kRecordSize, list, 2);
    QVERIFY(picked);
    QCOMPARE(picked->text(stock::id.offset, stock::id.capacity), std::string("3"));
    // …and deleted it: nothing is taken, least of all the record now at its place.
    writeAllRecords(file, {stockRecord("1"), stockRecord("2"), stockRecord("4")});
    // After the rewrite, position 3 holds identifier "4", so a lookup by identifier finds nothing
    // and returns an empty result.
    QVERIFY(!pickedRecord(file, stock::kRecordSize, list, 2));
}

void TestPickers::linksNameOnlyTheFiveWarehouses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("warehouse");
    // Only the exact names spis_1.dat to spis_5.dat map to a warehouse; everything else maps to
    // none, shown as 0.
    QTest::newRow("first") << "spis_1.dat" << 1;
    QTest::newRow("fifth") << "spis_5.dat" << 5;
    QTest::newRow("sixth") << "spis_6.dat" << 0;
    QTest::newRow("register") << "spis_fa.dat" << 0;
    // A path, a different letter case or a trailing blank each make the text no longer an exact
    // warehouse name.
    QTest::newRow("path") << "/tmp/spis_1.dat" << 0;
    QTest::newRow("upper case") << "SPIS_1.DAT" << 0;
    QTest::newRow("trailing blank") << "spis_1.dat " << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestPickers::linksNameOnlyTheFiveWarehouses()
{
    QFETCH(QString, text);
    QFETCH(int, warehouse);
    // value_or(0) turns "no warehouse" into 0, so one column can hold both outcomes.
    QCOMPARE(linkedWarehouse(text.toStdString()).value_or(0), warehouse);
}

QTEST_GUILESS_MAIN(TestPickers)
#include "tst_pickers.moc"
