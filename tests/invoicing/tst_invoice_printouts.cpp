// The register's list printouts on the recording canvas.
#include "invoicing/invoice_printouts.h"
#include "support/invoice_register.h"
#include "support/printed.h"

#include <QTest>

using namespace office;
using namespace office::testing;

namespace {

std::vector<Record> documents(int count)
{
    std::vector<Record> records;
    for (int n = 1; n <= count; ++n)
        records.push_back(generatedInvoice(n));
    return records;
}

} // namespace

class TestInvoicePrintouts : public QObject {
    Q_OBJECT
private slots:
    void detailedBreaksAfterTwelveRows();
    void detailedRow_data();
    void detailedRow();
    void definableShowsTheDocumentNumber();
};

// Prints 25 generated documents. The first page holds twelve rows under the title and header, and
// the second page holds the other thirteen, so there are exactly two pages.
void TestInvoicePrintouts::detailedBreaksAfterTwelveRows()
{
    Printed p;
    printDetailedList(p.canvas, p.fonts, invoiceDetailedLayout(), documents(25));
    QCOMPARE(p.log->pages, 2);
    // column(page, x) gives the texts printed at that x on that page as (y, text) pairs, from top
    // to bottom.
    const auto page1 = p.column(1, 11);
    // The title, "LP", then twelve running numbers, 13 apart, 5 below each row's top.
    QCOMPARE(int(page1.size()), 2 + 12);
    QCOMPARE(page1[0], std::make_pair(6, std::string("Rejestr dokumentów")));
    // Index 0 is the title and index 1 is "LP". The first row's top is 15 + 13 = 28, so its number
    // sits at y 33.
    QCOMPARE(page1[2], std::make_pair(15 + 13 + 5, std::string("1")));
    // The twelfth row's top is 15 + 12 × 13 = 171, so its number sits at 176.
    QCOMPARE(page1.back(), std::make_pair(15 + 12 * 13 + 5, std::string("12")));
    const auto page2 = p.column(2, 11);
    QCOMPARE(int(page2.size()), 13);
    // No title or "LP" appears in this column on page two. Rows start at y 5 there, so the first
    // number, "13", is at 10.
    QCOMPARE(page2.front(), std::make_pair(5 + 5, std::string("13")));
    QCOMPARE(page2.back().second, std::string("25")); // later pages hold one row more
    QCOMPARE(p.log->textsOn(1)[0].font.size, p.fonts.printSize); // the title in the normal size
}

void TestInvoicePrintouts::detailedRow_data()
{
    QTest::addColumn<int>("currency");
    QTest::addColumn<QStringList>("remarks");
    QTest::newRow("PLN") << 1 << QStringList{"Waluta PLN"};
    QTest::newRow("euro, with its rate") << 2 << QStringList{"Waluta EUR", "Przelicznik 4.3210"};
    QTest::newRow("no currency recorded") << 0 << QStringList{};
}

// Prints one record whose name (45 characters) and account (40 characters) are too long. It checks
// that each column shows three texts at 1, 5 and 9 below the row's top, that the long values are
// cut, and that the remarks column follows the currency code.
void TestInvoicePrintouts::detailedRow()
{
    QFETCH(int, currency);
    QFETCH(QStringList, remarks);
    using namespace invoice;
    const Record r = invoiceRecord(
        "7", {1, currency},
        {{nazwa1, std::string(45, 'N')}, {nazwa2, "Łódź"}, {nazwa3, "ul. Ogrodowa 1"},
         {nip, "725-10-20-300"}, {konto, std::string(40, '9')}, {odbiorca, "Jan Kowalski"},
         {numer, "12"}, {rozszerzenie, "2006"}, {data, "2006-05-17"}, {datauslugi, "2006-05-16"},
         {sposobzaplaty, "przelew"}, {terminzaplaty, "14 dni"}, {netto, "    100.00"}, {vat, "     22.00"},
         {brutto, "    122.00"}, {przelicznik, "4.3210"}});
    Printed p;
    printDetailedList(p.canvas, p.fonts, invoiceDetailedLayout(), {r});
    // The document row's top: the header starts at 15 and is 13 high.
    const int top = 15 + 13;
    // Collects the non-empty texts below the header at this x as "offset:text". For example, a
    // text at y 33 becomes "5:…".
    auto at = [&](int x) {
        std::vector<std::string> texts;
        for (const auto &[y, text] : p.column(1, x))
            if (y > top && !text.empty())
                texts.push_back(std::to_string(y - top) + ":" + text);
        return texts;
    };
    using Texts = std::vector<std::string>;
    // The 45-character name is cut to 40 characters.
    QCOMPARE(at(21), (Texts{"1:" + std::string(40, 'N'), "5:Łódź", "9:ul. Ogrodowa 1"}));
    // The 40-digit account is cut to 35 characters.
    QCOMPARE(at(71), (Texts{"1:725-10-20-300", "5:" + std::string(35, '9'), "9:Jan Kowalski"}));
    QCOMPARE(at(111), (Texts{"1:12", "5:2006", "9:2006-05-17"}));
    QCOMPARE(at(151), (Texts{"1:2006-05-16", "5:przelew", "9:14 dni"}));
    QCOMPARE(at(191), (Texts{"1:    100.00", "5:     22.00", "9:    122.00"}));
    QStringList shown;
    // substr(2) drops the one-digit "offset:" prefix, leaving the remark itself.
    for (const auto &t : at(221))
        shown << QString::fromStdString(t.substr(2));
    QCOMPARE(shown, remarks);
    if (!remarks.isEmpty())
        QCOMPARE(at(221).front().substr(0, 2), std::string("1:"));
    // Seven cells in the header row and seven in the document's row, 13 high.
    QCOMPARE(int(p.log->boxes.size()), 14);
    QCOMPARE(p.log->boxes[7].y, top);
    QCOMPARE(p.log->boxes[7].height, 13);
    // Every text of the row stays within the cell it starts in: the 35 characters
    // of the account are narrowed, not printed over the number beside them.
    for (const auto &t : p.log->texts) {
        // Skips the title and header texts, which sit at or above the row's top.
        if (t.y <= top)
            continue;
        bool within = false;
        // The last document cell whose x range holds the text's start decides. The text must have
        // a positive width and end strictly inside that cell.
        for (std::size_t b = 7; b < p.log->boxes.size(); ++b) {
            const auto &cell = p.log->boxes[b];
            if (t.x >= cell.x && t.x < cell.x + cell.width)
                within = t.width > 0 && t.x + t.width < cell.x + cell.width;
        }
        QVERIFY2(within, t.text.c_str());
    }
}

// Chooses six labels, two of them blank, and prints one record with an extension and one without.
// The document number always fills the first column as "numer rozszerzenie" joined by a space, so
// the second record shows "13 " with nothing after the blank.
void TestInvoicePrintouts::definableShowsTheDocumentNumber()
{
    const auto &layout = invoiceDefinableLayout();
    const DefinableChoice choice = definableChoice(layout, {"Nazwa 1", "", "Brutto", "Termin zapłaty", "", "Nip"});
    using namespace invoice;
    const Record withExtension = invoiceRecord(
        "1", {1, 1}, {{numer, "12"}, {rozszerzenie, "2006"}, {nazwa1, std::string(50, 'N')}, {brutto, "  122.00"},
                      {terminzaplaty, "14 dni"}, {nip, "725"}});
    const Record withoutExtension = invoiceRecord("2", {1, 1}, {{numer, "13"}});
    Printed p;
    printDefinableList(p.canvas, p.fonts, layout, choice, "Marzec", false, {withExtension, withoutExtension});
    QCOMPARE(p.column(1, 11)[0], std::make_pair(6, std::string("Rejestr dokumentów")));
    QCOMPARE(p.log->textsOn(1)[0].font.size, p.fonts.printSize);
    // Record tops are 34 and 47, 13 apart, and each number is printed 5 below its top.
    QCOMPARE(p.column(1, 21), (std::vector<std::pair<int, std::string>>{
                                  {26, "Numer dokumentu"}, {34 + 5, "12 2006"}, {47 + 5, "13 "}}));
    // The first three choices fill x 61 and the last three fill x 111, with no header line for a
    // blank label. Each record prints two lines, 8 apart. The 50-character name is cut to 40, and
    // the record without these fields prints empty texts at 48 and 56.
    QCOMPARE(p.column(1, 61), (std::vector<std::pair<int, std::string>>{
                                  {22, "Nazwa 1"}, {30, "Brutto"}, {35, std::string(40, 'N')}, {43, "  122.00"},
                                  {48, ""}, {56, ""}}));
    QCOMPARE(p.column(1, 111), (std::vector<std::pair<int, std::string>>{
                                   {22, "Termin zapłaty"}, {30, "Nip"}, {35, "14 dni"}, {43, "725"}, {48, ""}, {56, ""}}));
}

// Runs the test class without creating a QApplication.
QTEST_APPLESS_MAIN(TestInvoicePrintouts)
#include "tst_invoice_printouts.moc"
