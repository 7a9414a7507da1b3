/*
 * Checks how an invoice card and a stored record map onto each other: PodstawDoFormatki fills the
 * card from a record, PodstawDoPliku writes the card back into a record, CzyscPola clears it and
 * storedQuantity formats typed quantities. The expected layout is spelled out by hand in
 * placedTexts and storedDocument, apart from kCardFields, so a wrong offset in the program's table
 * fails the first test. The reserved byte ranges carry a pattern so that writing back can be shown
 * to leave them alone, while writing a new document must zero them. The last test checks the
 * holder's save warning for documents without a buyer.
 */
#include "common/codepage.h"
#include "invoicing/invoice_card.h"
#include "invoicing/invoice_card_holder.h"

#include <QtTest>

using namespace office;
using namespace office::invoice;

namespace {

// Where each field lies in a stored document, written out from the file layout
// by hand (not through the program's field table), with a value for it.
struct Placed {
    std::size_t offset;
    std::size_t capacity;
    std::string value; // Windows-1250 is not needed: the values are ASCII or Polish via UTF-8
};

// Each text is a length byte followed by up to capacity bytes, so the next field starts at offset
// plus capacity plus one: 0 + 10 + 1 = 11, 11 + 20 + 1 = 32, and 32 + 20 + 1 = 53, the type byte.
const std::vector<Placed> &placedTexts()
{
    static const std::vector<Placed> texts = {
        {0, 10, "4711"},
        {11, 20, "12"},
        {32, 20, "FV/2024"},
        {54, 10, "2024-03-05"},
        {65, 60, "Zakład Usług Różnych „Ćma” Sp. z o.o."},
        {126, 60, "ul. Żółkiewskiego 5"},
        {187, 60, "00-950 Łódź"},
        {248, 20, "725-00-11-222"},
        {269, 40, "12 1020 3040 5060 7080 9000 1234"},
        {310, 40, "Gdańsk"},
        {351, 40, "2024-03-04"},
        {392, 40, "przelew"},
        {433, 40, "14 dni"},
        {474, 40, "Jan Kowalski"},
        {515, 40, "Anna Nowak"},
        {556, 20, "      30.00"},
        {577, 20, "      6.60"},
        {598, 20, "      36.60"},
        {620, 40, "2024-03-19"},
        {661, 80, "Dziękujemy za zakupy"},
        {742, 80, "Druga stopka"},
        {5163, 60, "4.3120"},
        {5224, 60, "11/FV/2024"},
        {5346, 60, "Oddział w Sopocie"},
        {5407, 60, "tel. 58 000 00 00"},
    };
    return texts;
}

// Writes a length-prefixed Windows-1250 text: the first byte holds the count, the bytes follow; a
// value too long for its capacity fails the test.
void place(Record &r, std::size_t offset, std::size_t capacity, const std::string &utf8)
{
    const std::string bytes = utf8ToCp1250(utf8);
    QVERIFY(bytes.size() <= capacity);
    r.data()[offset] = std::uint8_t(bytes.size());
    std::copy(bytes.begin(), bytes.end(), r.data() + offset + 1);
}

// The quantity column is set only in rows 0, 3, 6 and 9, and empty elsewhere; any other column c
// in row r holds "k" c "w" r+1, with " Śruba" added in the name column.
std::string cellValue(std::size_t column, std::size_t row)
{
    if (column == kQuantity)
        return row % 3 == 0 ? std::string("  3.00") : std::string();
    return "k" + std::to_string(column) + "w" + std::to_string(row + 1) + (column == kName ? " Śruba" : "");
}

// A stored document with every field set, the reserved bytes holding a pattern.
Record storedDocument()
{
    Record r(kRecordSize);
    // Bytes 5155 to 5162 lie between the EU byte at 5154 and the exchange rate at 5163; from 5468
    // on, past the last text (5407 + 60 + 1), the record is reserved to its end.
    for (std::size_t i = 5155; i < 5163; ++i)
        r.data()[i] = std::uint8_t(0xA0 + i % 7);
    for (std::size_t i = 5468; i < kRecordSize; ++i)
        r.data()[i] = std::uint8_t(0x30 + i % 11);
    for (const Placed &p : placedTexts())
        place(r, p.offset, p.capacity, p.value);
    r.data()[53] = 3;   // typ
    r.data()[619] = 1;  // uregulowana
    r.data()[5153] = 2; // waluta
    r.data()[5154] = 2; // unijny
    // The item grid has 9 columns of 10 cells of 41 bytes, 410 per column, starting at 823 (742 +
    // 80 + 1); 823 + 9 × 410 = 4513, where the links begin.
    for (std::size_t c = 0; c < 9; ++c)
        for (std::size_t row = 0; row < 10; ++row)
            place(r, 823 + 410 * c + 41 * row, 40, cellValue(c, row));
    // Four link lists of 10 cells of 16 bytes end at 4513 + 640 = 5153, the currency byte.
    for (std::size_t k = 0; k < 4; ++k)
        for (std::size_t row = 0; row < 10; ++row)
            place(r, 4513 + 160 * k + 16 * row, 15, "p" + std::to_string(k) + "-" + std::to_string(row + 1));
    // The kinds text starts at 5285 = 5224 + 60 + 1.
    place(r, 5285, 60, "1201");
    return r;
}

} // namespace

class TestInvoiceCard : public QObject {
    Q_OBJECT
private slots:
    void cardShowsEveryFieldFromItsPlace();
    void savingAnEditedDocumentChangesOnlyWhatTheCardShows();
    void newDocumentStartsFromZeros();
    void storedQuantity_data();
    void storedQuantity();
    void indicatorAndTickFollowTheEuByte_data();
    void indicatorAndTickFollowTheEuByte();
    void clearingKeepsTypeAndCurrency();
    void documentWithoutABuyerIsQuestioned_data();
    void documentWithoutABuyerIsQuestioned();
};

void TestInvoiceCard::cardShowsEveryFieldFromItsPlace()
{
    const Record stored = storedDocument();
    InvoiceCard card;
    PodstawDoFormatki(stored, card);
    for (const Placed &p : placedTexts()) {
        // kCardTextCount is a sentinel meaning the offset was not found in the program's table.
        std::size_t index = kCardTextCount;
        for (std::size_t i = 0; i < kCardTextCount; ++i)
            if (kCardFields[i].offset == p.offset)
                index = i;
        QVERIFY2(index < kCardTextCount, qPrintable(QString::number(p.offset)));
        QCOMPARE(kCardFields[index].capacity, p.capacity);
        QCOMPARE(card.texts[index], p.value);
    }
    QCOMPARE(card.type, 3);
    QVERIFY(card.paid);
    QVERIFY(card.euro);
    QVERIFY(card.eu);
    QCOMPARE(card.indicator, std::string("UE"));
    for (std::size_t row = 0; row < 10; ++row)
        for (std::size_t c = 0; c < 9; ++c)
            QCOMPARE(card.items[row][c], utf8ToCp1250(cellValue(c, row)));
    // Column 9 marks the kind of every named row: "1201" and then rows typed by hand.
    const std::vector<std::string> marks = {"T", "U", "?", "T", "?", "?", "?", "?", "?", "?"};
    // Each digit of kinds gives one row its mark, here 1 as T, 2 as U and 0 as ?; rows past the
    // four digits get ?.
    for (std::size_t row = 0; row < 10; ++row)
        QCOMPARE(card.items[row][kKind], marks[row]);
    QCOMPARE(card.kinds, std::string("1201"));
    // The stock links as stored, except that what was taken and the quantity
    // saved are the rows' quantities now.
    for (std::size_t row = 0; row < 10; ++row) {
        QCOMPARE(card.links[kMagazyn][row], "p0-" + std::to_string(row + 1));
        QCOMPARE(card.links[kTowar][row], "p1-" + std::to_string(row + 1));
        QCOMPARE(card.links[kPobrano][row], cellValue(kQuantity, row));
        QCOMPARE(card.links[kIlosc][row], cellValue(kQuantity, row));
    }
    // Joins numer "12" and the extension "FV/2024" with a slash.
    QCOMPARE(documentNumberText(card), std::string("12/FV/2024"));
}

void TestInvoiceCard::savingAnEditedDocumentChangesOnlyWhatTheCardShows()
{
    const Record stored = storedDocument();
    InvoiceCard card;
    PodstawDoFormatki(stored, card);
    Record buffer = stored;

    // Unchanged, the document is written back byte for byte (links 2 and 3 are
    // the quantities now, as the card took them).
    PodstawDoPliku(card, buffer, false);
    // The two link lists the card fills from the quantities are zeroed over their 16 bytes and
    // refilled, so no old byte past the new length remains.
    Record expected = stored;
    for (std::size_t row = 0; row < 10; ++row)
        for (std::size_t k : {2u, 3u}) {
            const std::size_t at = 4513 + 160 * k + 16 * row;
            std::fill_n(expected.data() + at, 16, 0);
            place(expected, at, 15, cellValue(kQuantity, row));
        }
    QCOMPARE(buffer.bytes(), expected.bytes());

    // Edited: texts too long are cut, quantities are written as the record keeps
    // them, the bytes of the choices follow the card; the reserved bytes stay.
    card.text(konto) = std::string(45, '7');
    card.text(nazwa1) = "Żółć";
    card.items[0][kName] = utf8ToCp1250("Śruba ą");
    card.items[1][kQuantity] = "3";
    card.items[2][kQuantity] = "0";
    card.items[4][kQuantity] = "dużo";
    card.items[5][kQuantity] = "2.5";
    card.paid = false;
    card.euro = false;
    card.eu = false;
    card.type = 7;
    card.kinds = "2222222222";
    PodstawDoPliku(card, buffer, false);
    QCOMPARE(buffer.text(269, 40), std::string(40, '7'));
    // Compared as raw bytes, so the Windows-1250 encoding of the name is what is checked.
    QCOMPARE(buffer.rawText(65, 60), std::string("\xAF\xF3\xB3\xE6"));
    QCOMPARE(buffer.text(823, 40), std::string("Śruba ą"));
    // Column 2 of the grid holds the quantity: "3" is stored as "  3.00", while "0" and "dużo" are
    // stored empty.
    QCOMPARE(buffer.text(823 + 410 * 2 + 41 * 1, 40), std::string("  3.00"));
    QCOMPARE(buffer.text(823 + 410 * 2 + 41 * 2, 40), std::string());
    QCOMPARE(buffer.text(823 + 410 * 2 + 41 * 4, 40), std::string());
    QCOMPARE(buffer.text(823 + 410 * 2 + 41 * 5, 40), std::string("  2.50"));
    // The card's own cell is reformatted as well, not only the record.
    QCOMPARE(card.items[1][kQuantity], std::string("  3.00"));
    QCOMPARE(int(buffer.byte(53)), 7);
    QCOMPARE(int(buffer.byte(619)), 0);
    // With euro off the currency byte is 1, the PLN value that newDocumentStartsFromZeros also
    // expects.
    QCOMPARE(int(buffer.byte(5153)), 1);
    QCOMPARE(int(buffer.byte(5154)), 0);
    QCOMPARE(buffer.text(5285, 60), std::string("2222222222"));
    for (std::size_t i = 5155; i < 5163; ++i)
        QCOMPARE(buffer.byte(i), stored.byte(i));
    for (std::size_t i = 5468; i < kRecordSize; ++i)
        QCOMPARE(buffer.byte(i), stored.byte(i));
}

void TestInvoiceCard::newDocumentStartsFromZeros()
{
    InvoiceCard card;
    card.text(numer) = "1";
    card.kinds = std::string(10, '0');
    card.links[kMagazyn][0] = std::string(25, 'm'); // memory holds 25, the file 15
    Record buffer(kRecordSize);
    // Filled with 0xFF so that zeros afterwards prove the new-document write cleared the reserved
    // ranges.
    std::fill_n(buffer.data(), kRecordSize, std::uint8_t(0xFF));
    PodstawDoPliku(card, buffer, true);
    for (std::size_t i = 5155; i < 5163; ++i)
        QCOMPARE(int(buffer.byte(i)), 0);
    for (std::size_t i = 5468; i < kRecordSize; ++i)
        QCOMPARE(int(buffer.byte(i)), 0);
    QCOMPARE(buffer.text(4513, 15), std::string(15, 'm'));
    // The second cell of the first link list stays empty: its length byte is zero.
    QCOMPARE(int(buffer.byte(4513 + 16)), 0);
    QCOMPARE(int(buffer.byte(5153)), 1); // PLN
}

void TestInvoiceCard::storedQuantity_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Numbers are written with two decimals, right-aligned in six characters, and wider numbers
    // keep every digit; zero, empty input, text, trailing text and a decimal comma all give an
    // empty quantity.
    QTest::newRow("whole") << "3" << "  3.00";
    QTest::newRow("fraction") << "2.5" << "  2.50";
    QTest::newRow("leading blanks") << "  7" << "  7.00";
    QTest::newRow("negative") << "-1" << " -1.00";
    QTest::newRow("wider than six") << "123456.5" << "123456.50";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("zero written out") << "0.00" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("no number") << "sztuk" << "";
    QTest::newRow("number and text") << "3szt" << "";
    QTest::newRow("comma") << "3,5" << "";
}

void TestInvoiceCard::storedQuantity()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(QString::fromStdString(office::invoice::storedQuantity(typed.toStdString())), stored);
}

void TestInvoiceCard::indicatorAndTickFollowTheEuByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("eu");
    QTest::addColumn<QString>("indicator");
    QTest::newRow("domestic") << 0 << false << "PL";
    QTest::newRow("EU") << 2 << true << "UE";
    // Any byte other than 0 or 2 leaves the tick and the indicator as the card already had them.
    QTest::newRow("other byte: as it was") << 1 << true << "był";
}

void TestInvoiceCard::indicatorAndTickFollowTheEuByte()
{
    QFETCH(int, byte);
    QFETCH(bool, eu);
    QFETCH(QString, indicator);
    Record r(kRecordSize);
    r.setByte(kUnijny, std::uint8_t(byte));
    InvoiceCard card;
    // Set beforehand so the third row can show that the values are kept.
    card.eu = true;
    card.indicator = "był";
    PodstawDoFormatki(r, card);
    QCOMPARE(card.eu, eu);
    QCOMPARE(QString::fromStdString(card.indicator), indicator);
}

void TestInvoiceCard::clearingKeepsTypeAndCurrency()
{
    InvoiceCard card;
    PodstawDoFormatki(storedDocument(), card);
    CzyscPola(card);
    InvoiceCard expected;
    expected.type = 3;
    expected.euro = true;
    expected.kinds = "1201";
    // Every field is back to its default except type, euro and kinds, which keep the stored
    // values.
    QCOMPARE(card, expected);
}

void TestInvoiceCard::documentWithoutABuyerIsQuestioned_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("buyer"); // nazwa1, nazwa2, nazwa3
    QTest::addColumn<bool>("asked");

    for (int type = 1; type <= 8; ++type)
        QTest::addRow("type %d without a buyer", type) << type << QStringList{"", " ", ""} << (type <= 3);
    QTest::newRow("invoice with a buyer") << 1 << QStringList{"Żuraw", "", ""} << false;
    // Any one of the three lines with text is enough for a buyer.
    QTest::newRow("correction with the third line only") << 2 << QStringList{"", "", "30-001 Kraków"} << false;
}

void TestInvoiceCard::documentWithoutABuyerIsQuestioned()
{
    QFETCH(int, type);
    QFETCH(QStringList, buyer);
    QFETCH(bool, asked);
    // The holder is built with an empty argument; only its card and saveWarning are used.
    InvoiceCardHolder holder({});
    holder.card.type = type;
    holder.card.text(nazwa1) = buyer[0].toStdString();
    holder.card.text(nazwa2) = buyer[1].toStdString();
    holder.card.text(nazwa3) = buyer[2].toStdString();
    QCOMPARE(holder.saveWarning(), asked ? std::string(kNoBuyerQuestion) : std::string());
}

QTEST_GUILESS_MAIN(TestInvoiceCard)
#include "tst_invoice_card.moc"
