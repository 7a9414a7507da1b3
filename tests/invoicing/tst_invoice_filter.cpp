// The register's information filter: each criterion on a small register.
#include "browser/list_builder.h"
#include "common/codepage.h"
#include "common/text_file.h"
#include "invoicing/invoice_filter.h"
#include "invoicing/invoice_list.h"
#include "support/contact_fixture.h"
#include "support/invoice_register.h"

#include <QTest>

using namespace office;
using namespace office::testing;

namespace {

// Five documents: paid or not, issue and payment dates, buyers and NIPs differ.
std::vector<Record> documents()
{
    using namespace invoice;
    // Every document gets the extension 2006; `paid` goes in as the third value of the triple
    // handed to invoiceRecord, and an empty date text leaves that date missing.
    auto doc = [](const char *id, bool paid, const char *number, const char *issued, const char *paidOn,
                  const char *name1, const char *name2, const char *taxNumber) {
        return invoiceRecord(id, {1, 1, paid},
                             {{numer, number}, {rozszerzenie, "2006"}, {data, issued}, {datazaplacenia, paidOn},
                              {nazwa1, name1}, {nazwa2, name2}, {nip, taxNumber}});
    };
    // Records are written in id order, and the list is compared in that order. Document 3 has
    // number "110", which catches a substring match on "11", and it has Łódź only in its first
    // name line. Document 4 has a lower-case "alfa" and no NIP, and document 5 has no issue date.
    return {doc("1", false, "10", "2006-01-15", "", "Alfa", "Łódź", "725-111"),
            doc("2", true, "11", "2006-02-01", "2006-02-20", "Beta", "Kraków", "676-222"),
            doc("3", true, "110", "2006-02-28", "2006-03-31", "Gamma Łódź", "", "725-333"),
            doc("4", false, "12", "2006-03-01", "", "alfa-bis", "Łódź", ""),
            doc("5", true, "13", "", "2006-01-01", "Delta", "", "111")};
}

} // namespace

class TestInvoiceFilter : public QObject {
    Q_OBJECT
private slots:
    void listsOnlyWhatPasses_data();
    void listsOnlyWhatPasses();
    void impossibleDatesAreRefused_data();
    void impossibleDatesAreRefused();
};

void TestInvoiceFilter::listsOnlyWhatPasses_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("listed");
    // Each row's number selects a case of the switch in listsOnlyWhatPasses, and the expected ids
    // follow from documents(). For example, number "11" lists 2 and 3 because 3's number is "110".
    // Issue dates 2006-02-01 to 2006-02-28 keep 2 and 3 because the bounds fall exactly on their
    // dates, while 5, which has no date, drops out.
    QTest::newRow("no criteria") << 0 << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("unpaid") << 1 << QStringList{"1", "4"};
    QTest::newRow("paid") << 2 << QStringList{"2", "3", "5"};
    QTest::newRow("number substring") << 3 << QStringList{"2", "3"};
    QTest::newRow("first name line, case respected") << 4 << QStringList{"1"};
    QTest::newRow("second name line") << 5 << QStringList{"1", "4"};
    QTest::newRow("NIP") << 6 << QStringList{"1", "3"};
    QTest::newRow("issue dates, bounds included") << 7 << QStringList{"2", "3"};
    QTest::newRow("issue date with one bound empty: no condition") << 8 << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("payment dates") << 9 << QStringList{"2", "5"};
    // The unpaid documents 1 and 4 have no payment date, so no document passes both conditions.
    QTest::newRow("payment dates and unpaid") << 10 << QStringList{};
    QTest::newRow("description search") << 11 << QStringList{"4"};
    // Paid, a NIP containing 725 and an issue date in 2006 leave only document 3: document 2's NIP
    // is 676-222 and document 5 has no issue date.
    QTest::newRow("criteria combine") << 12 << QStringList{"3"};
}

void TestInvoiceFilter::listsOnlyWhatPasses()
{
    QFETCH(int, which);
    QFETCH(QStringList, listed);
    DataDirectoryFixture d;
    // Each row gets a fresh data directory. The description files are named from the prefix given
    // to makeInvoiceFilter plus the document id. Only document 4's text holds "Zwrot" in that
    // case; document 2's lower-case "zwrot" does not match.
    writeAllRecords(d.path("DANE/spis_fa.dat"), documents());
    saveLines(d.path("OPISY/opis_fa_4.dat"), {"Towar odebrany osobiście", "Zwrot części"});
    saveLines(d.path("OPISY/opis_fa_2.dat"), {"zwrot"});

    InvoiceFilterValues v;
    using Payment = InvoiceFilterValues::Payment;
    switch (which) {
    case 1: v.payment = Payment::Unpaid; break;
    case 2: v.payment = Payment::Paid; break;
    case 3: v.number = "11"; break;
    case 4: v.name1 = "Alfa"; break;
    case 5: v.name2 = "Łódź"; break;
    case 6: v.nip = "725"; break;
    case 7: v.issuedFrom = "2006-02-01"; v.issuedTo = "2006-02-28"; break;
    case 8: v.issuedFrom = "2006-02-01"; break;
    case 9: v.paidFrom = "2006-01-01"; v.paidTo = "2006-02-28"; break;
    case 10: v.paidFrom = "2006-01-01"; v.paidTo = "2006-12-31"; v.payment = Payment::Unpaid; break;
    case 11: v.description = "Zwrot"; break;
    case 12: v.payment = Payment::Paid; v.nip = "725"; v.issuedFrom = "2006-01-01"; v.issuedTo = "2006-12-31"; break;
    default: break;
    }
    const InvoiceListTable table;
    const RecordList list = buildList(table, 4, d.path("DANE/spis_fa.dat"), d.path("DANE/sp_fa.dat"),
                                      makeInvoiceFilter(v, d.path(), "OPISY/opis_fa"));
    QStringList shown;
    // Lines are turned back into record numbers, which here equal the ids, so the comparison
    // checks both which documents are listed and their order.
    for (const auto &line : list.lines)
        shown << QString::number(recordNumberOfLine(line));
    QCOMPARE(shown, listed);
}

void TestInvoiceFilter::impossibleDatesAreRefused_data()
{
    QTest::addColumn<int>("edit"); // oddaty, dodaty, oddatyp, dodatyp
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");

    const char *const captions[] = {"Data wystawienia, od daty", "Data wystawienia, do daty",
                                    "Data zapłaty, od daty", "Data zapłaty, do daty"};
    // The same six texts are tried in each of the four date edits. A month 13, letters, 29
    // February of a non-leap year and a date without leading zeros are refused; a leap day and an
    // empty text pass.
    for (int edit = 0; edit < 4; ++edit) {
        QTest::addRow("%s: month 13", captions[edit]) << edit << "2030-13-45" << true;
        QTest::addRow("%s: letters", captions[edit]) << edit << "abc" << true;
        QTest::addRow("%s: 29 February of 2023", captions[edit]) << edit << "2023-02-29" << true;
        QTest::addRow("%s: without leading zeros", captions[edit]) << edit << "2024-3-5" << true;
        QTest::addRow("%s: 29 February of 2024", captions[edit]) << edit << "2024-02-29" << false;
        QTest::addRow("%s: empty", captions[edit]) << edit << "" << false;
    }
}

void TestInvoiceFilter::impossibleDatesAreRefused()
{
    QFETCH(int, edit);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    InvoiceFilterValues v;
    // All four dates start valid, so any problem can come only from the edit under test.
    v.issuedFrom = v.issuedTo = v.paidFrom = v.paidTo = "2024-01-01";
    // The pointer order matches the captions and the `edit` column.
    std::string *edits[] = {&v.issuedFrom, &v.issuedTo, &v.paidFrom, &v.paidTo};
    *edits[edit] = typed.toStdString();
    const auto problem = invoiceFilterProblem(v);
    QCOMPARE(problem.has_value(), refused);
    // A refusal must quote the typed text between „ and ”.
    if (refused)
        QVERIFY(problem->find("„" + typed.toStdString() + "”") != std::string::npos);
}

QTEST_APPLESS_MAIN(TestInvoiceFilter)
#include "tst_invoice_filter.moc"
