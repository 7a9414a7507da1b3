/*
 * Drives the two contact printouts, the detailed list and the definable list, onto the Printed
 * fixture and checks where texts and boxes land. Printed collects a log of pages, texts and boxes.
 * Its column(page, x) returns the (y, text) pairs printed at one x on one page, which is how each
 * test reads rows back. The detailed tests pin page breaks and field cutting. The definable tests
 * pin rows per page, the default columns, and how chosen entries are looked up by their exact list
 * texts.
 */
#include "contacts/contact_printouts.h"
#include "support/contact_fixture.h"
#include "support/printed.h"

#include <QTest>

using namespace office;
using namespace office::testing;

namespace {

std::vector<Record> firms(int count)
{
    std::vector<Record> records;
    // Ids and names count from 1, every firm has the same town, and each NIP is derived from its
    // number, so each row's texts are predictable.
    for (int i = 1; i <= count; ++i)
        records.push_back(contactRecord(std::to_string(i), {{contact::nazwa1, "Firma " + std::to_string(i)},
                                                            {contact::miejscowosc, "Łódź"},
                                                            {contact::nip, "NIP-" + std::to_string(i)}}));
    return records;
}

} // namespace

class TestContactPrintouts : public QObject {
    Q_OBJECT
private slots:
    void detailedBreaksAfterTwelveRows();
    void detailedCutsAndPlacesTheFields();
    void definableRowsPerPage_data();
    void definableRowsPerPage();
    void definableWithoutChoicesPrintsNumberAndName();
    void definableChoicesFromTheListTexts();
};

void TestContactPrintouts::detailedBreaksAfterTwelveRows()
{
    Printed p;
    printDetailedList(p.canvas, p.fonts, contactDetailedLayout(), firms(27));
    QCOMPARE(p.log->pages, 3);
    const auto page1 = p.column(1, 11);
    // Title, the "LP" heading, then the twelve running numbers.
    QCOMPARE(int(page1.size()), 2 + 12);
    QCOMPARE(page1[0], std::make_pair(6, std::string("Lista firm")));
    // The header row starts at y 15 and is 13 high, so the first record's row starts at 28 and its
    // number sits 4 below it. Row n's number is at 15 + n × 13 + 4, which gives 175 for the
    // twelfth.
    QCOMPARE(page1[2], std::make_pair(15 + 13 + 4, std::string("1")));
    QCOMPARE(page1.back(), std::make_pair(15 + 12 * 13 + 4, std::string("12")));
    // The 13th row opens page 2 at y 5; later pages hold one row more than the limit.
    const auto page2 = p.column(2, 11);
    // The 27 records split as 12 on page 1, 13 on page 2 (numbers 13 to 25) and the remaining 2 on
    // page 3.
    QCOMPARE(int(page2.size()), 13);
    QCOMPARE(page2.front(), std::make_pair(5 + 4, std::string("13")));
    QCOMPARE(page2.back().second, std::string("25"));
    QCOMPARE(p.column(3, 11).front(), std::make_pair(5 + 4, std::string("26")));
    // The header row is printed on the first page only.
    for (const auto &t : p.log->textsOn(2))
        QVERIFY(t.text != "Nazwa");
}

void TestContactPrintouts::detailedCutsAndPlacesTheFields()
{
    Record r = contactRecord("1", {{contact::nazwa1, std::string(60, 'N')},
                                   {contact::adres, "ul. Długa 1234567890123456789012345678"},
                                   {contact::konto, std::string(60, '9')},
                                   {contact::regon, "123456789"}});
    Printed p;
    printDetailedList(p.canvas, p.fonts, contactDetailedLayout(), {r});
    // The record's row begins under the 13-high header row that starts at 15.
    const int top = 15 + 13;
    QCOMPARE(p.column(1, 21)[1], std::make_pair(top + 1, std::string(40, 'N')));      // cut to 40
    QCOMPARE(p.column(1, 21)[2], std::make_pair(top + 5, std::string()));             // nazwa2, empty
    // The cut counts characters, not bytes: the ł takes two bytes in UTF-8, yet the text keeps 35
    // characters.
    QCOMPARE(p.column(1, 71)[2], std::make_pair(top + 5, std::string("ul. Długa 1234567890123456789012345"))); // 35 characters
    // The account number is cut to 45 characters and shares the row's second line with the
    // address.
    QCOMPARE(p.column(1, 221)[2], std::make_pair(top + 5, std::string(45, '9')));
    QCOMPARE(p.column(1, 191).back(), std::make_pair(top + 9, std::string("123456789")));
    // Seven cells in the header row and seven in the record's row.
    QCOMPARE(int(p.log->boxes.size()), 14);
    QCOMPARE(p.log->boxes[7].y, top);
    QCOMPARE(p.log->boxes[7].height, 13);
}

void TestContactPrintouts::definableRowsPerPage_data()
{
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("onFirstPage");
    QTest::addColumn<int>("pages");
    // One-line rows fit 40 on the first page, so the 41st record alone opens a second page.
    // Three-line rows fit 18.
    QTest::newRow("1-line, 41 records") << true << 41 << 40 << 2;
    QTest::newRow("1-line, 40 records") << true << 40 << 40 << 1;
    QTest::newRow("3-line, 19 records") << false << 19 << 18 << 2;
}

void TestContactPrintouts::definableRowsPerPage()
{
    QFETCH(bool, oneLine);
    QFETCH(int, records);
    QFETCH(int, onFirstPage);
    QFETCH(int, pages);
    Printed p;
    printDefinableList(p.canvas, p.fonts, contactDefinableLayout(),
                       definableChoice(contactDefinableLayout(), {"", "Adres", "", "", "NIP", ""}), "Klienci 2026",
                       oneLine, firms(records));
    QCOMPARE(p.log->pages, pages);
    const auto numbers = p.column(1, 11);
    QCOMPARE(int(numbers.size()) - 3, onFirstPage); // without the two titles and "LP"
    // Page 2 has no titles or header. Its first number sits 1 below y 5 with one-line rows and 5
    // below with three-line rows.
    if (pages > 1)
        QCOMPARE(p.column(2, 11).front().first, 5 + (oneLine ? 1 : 5));
}

void TestContactPrintouts::definableWithoutChoicesPrintsNumberAndName()
{
    Printed p;
    printDefinableList(p.canvas, p.fonts, contactDefinableLayout(), {}, "", false, firms(2));
    std::vector<std::string> rowTexts;
    for (const auto &t : p.log->texts)
        if (t.y > 21 + 13 - 1)
            rowTexts.push_back(t.text);
    QCOMPARE(rowTexts, (std::vector<std::string>{"1", "Firma 1", "2", "Firma 2"}));
    QCOMPARE(p.column(1, 11)[0], std::make_pair(6, std::string("Lista firm")));
    // The second title line is printed even when the title text is empty, at y 14.
    QCOMPARE(p.column(1, 11)[1], std::make_pair(14, std::string()));
}

void TestContactPrintouts::definableChoicesFromTheListTexts()
{
    const auto &layout = contactDefinableLayout();
    // Lookup is by exact text against the layout's entries, so the empty text and a case variant
    // both give -1.
    QCOMPARE(definableEntryOf(layout, "NIP"), 8);
    QCOMPARE(definableEntryOf(layout, "Odpowiedzialny"), 11);
    QCOMPARE(definableEntryOf(layout, ""), -1);
    QCOMPARE(definableEntryOf(layout, "Nip"), -1); // typed, none of the entries
    // A typed text heads its column like a chosen one but prints no field.
    Printed p;
    printDefinableList(p.canvas, p.fonts, layout, definableChoice(layout, {"Miejscowość", "Nip", "NIP", "", "", ""}),
                       "", false, firms(1));
    const int top = 21 + 13;
    QCOMPARE(p.column(1, 61), (std::vector<std::pair<int, std::string>>{{22, "Miejscowość"},
                                                                        {26, "Nip"},
                                                                        {30, "NIP"},
                                                                        {top + 1, "Łódź"},
                                                                        {top + 9, "NIP-1"}}));
}

QTEST_APPLESS_MAIN(TestContactPrintouts)
#include "tst_contact_printouts.moc"
