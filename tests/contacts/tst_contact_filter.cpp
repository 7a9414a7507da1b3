/*
 * Checks the contact list filter end to end. A fixture directory gets five firm records and two
 * description files, and a ContactFilterValues is filled with one criterion per data row.
 * buildList then writes the passing records both as list lines and as a list copy file. A second
 * table checks contactFilterProblem, which returns a refusal text only for date texts it cannot
 * read while dates are in use. Each data row pairs an index with the names expected in list order,
 * so the switch in the test function and the rows must stay in step.
 */
#include "contacts/contact_filter.h"
#include "contacts/contact_list.h"
#include "common/text_file.h"
#include "support/contact_fixture.h"

#include <QTest>

using namespace office;
using namespace office::testing;

namespace {

// Five firms: dates, contract, categories and descriptions differ.
std::vector<Record> firms()
{
    // Every firm shares the town Kraków. The lines below set the distinguishing values by index,
    // so r[1] is Beta, r[3] Delta and r[4] Epsilon.
    auto firm = [](const char *id, const char *name, const char *date) {
        return contactRecord(id, {{contact::nazwa1, name}, {contact::data, date}, {contact::miejscowosc, "Kraków"}});
    };
    std::vector<Record> r = {firm("1", "Alfa", "2005-12-31"), firm("2", "Beta", "2006-03-01"),
                             firm("3", "Gamma", ""), firm("4", "Delta", "2007-01-15"),
                             firm("5", "Epsilon", "2006-06-06")};
    // Beta gets both of the first two categories and Delta only the first, which is why requiring
    // both lists Beta alone.
    r[1].setFlag(contact::kCategories + 0, true);
    r[1].setFlag(contact::kCategories + 1, true);
    r[3].setFlag(contact::kCategories + 0, true);
    // A nonzero contract byte makes Delta the only terminated firm. The other four keep the byte
    // at zero and pass the signed filter.
    r[3].setByte(contact::kUmowa, 1);
    r[4].setFlag(contact::kGroups + 18, true);
    r[4].setText(contact::miejscowosc.offset, contact::miejscowosc.capacity, "Gdańsk");
    return r;
}

} // namespace

class TestContactFilter : public QObject {
    Q_OBJECT
private slots:
    void listsOnlyWhatPasses_data();
    void listsOnlyWhatPasses();
    void impossibleDatesAreRefused_data();
    void impossibleDatesAreRefused();
};

void TestContactFilter::listsOnlyWhatPasses_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("no criteria") << 0 << QStringList{"Alfa", "Beta", "Gamma", "Delta", "Epsilon"};
    // An empty bound does not mean an open one. With both bounds empty only Gamma, whose date is
    // empty, passes; with only a lower bound no firm passes at all.
    QTest::newRow("dates with both bounds empty: only empty dates") << 1 << QStringList{"Gamma"};
    QTest::newRow("from 2006-01-01, empty to: nothing") << 2 << QStringList{};
    QTest::newRow("date range") << 3 << QStringList{"Beta", "Epsilon"};
    QTest::newRow("both categories required") << 4 << QStringList{"Beta"};
    QTest::newRow("terminated contract") << 5 << QStringList{"Delta"};
    QTest::newRow("signed contract") << 6 << QStringList{"Alfa", "Beta", "Gamma", "Epsilon"};
    QTest::newRow("group 19") << 7 << QStringList{"Epsilon"};
    // The town filter compares case-sensitively, so lowercase "gdańsk" misses Gdańsk while the
    // inner fragment "dańs" finds it.
    QTest::newRow("town, case respected") << 8 << QStringList{};
    QTest::newRow("town substring") << 9 << QStringList{"Epsilon"};
    QTest::newRow("description search") << 10 << QStringList{"Beta"};
}

void TestContactFilter::listsOnlyWhatPasses()
{
    QFETCH(int, which);
    QFETCH(QStringList, listed);
    DataDirectoryFixture d;
    writeAllRecords(d.path("DANE/spis_kl.dat"), firms());
    // Description files are named after the record id, so these belong to Beta and Delta. Only
    // Beta's has "Rabat" with a capital, hence the description row lists Beta alone.
    saveLines(d.path("OPISY/opis_kl_2.dat"), {"Spotkanie w marcu", "Rabat stały 5%"});
    saveLines(d.path("OPISY/opis_kl_4.dat"), {"rabat do uzgodnienia"});

    ContactFilterValues v;
    switch (which) {
    case 1: v.useDates = true; break;
    case 2: v.useDates = true; v.fromDate = "2006-01-01"; break;
    case 3: v.useDates = true; v.fromDate = "2006-01-01"; v.toDate = "2006-12-31"; break;
    case 4: v.categories[0] = v.categories[1] = true; break;
    case 5: v.contract = ContactFilterValues::Contract::Terminated; break;
    case 6: v.contract = ContactFilterValues::Contract::Signed; break;
    case 7: v.groups[18] = true; break;
    case 8: v.town = "gdańsk"; break;
    case 9: v.town = "dańs"; break;
    case 10: v.description = "Rabat"; break;
    default: break;
    }
    const ContactListTable table;
    const RecordList list = buildList(table, 1, d.path("DANE/spis_kl.dat"), d.path("DANE/sp_kl.dat"),
                                      makeContactFilter(v, d.path(), "OPISY/opis_kl"));
    QStringList shown;
    for (const auto &line : list.lines)
        shown << QString::fromStdString(line.substr(0, 100)).trimmed();
    QCOMPARE(shown, listed);
    // The list copy holds exactly the listed records, in list order.
    QCOMPARE(int(readAllRecords(d.path("DANE/sp_kl.dat"), contact::kRecordSize).size()), int(listed.size()));
}

void TestContactFilter::impossibleDatesAreRefused_data()
{
    QTest::addColumn<bool>("useDates");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("refusal");

    // The refusal names the field and the text it holds, and its two sentences are joined by a
    // carriage return.
    const auto refused = [](const char *edit, const char *text) {
        return QStringLiteral("W polu „%1” filtru jest „%2”, a nie data.\rWpisz datę jako RRRR-MM-DD (na przykład "
                              "2024-03-05) albo wyczyść pole; lista nie została zbudowana.")
            .arg(QString::fromUtf8(edit), QString::fromUtf8(text));
    };
    QTest::newRow("month 13") << true << "2030-13-45" << "" << refused("od daty", "2030-13-45");
    QTest::newRow("letters") << true << "2024-01-01" << "abc" << refused("do daty", "abc");
    // Nothing is checked while dates are off, so even impossible texts pass. Empty bounds and a
    // single bound are also accepted.
    QTest::newRow("dates not used") << false << "abc" << "2030-13-45" << "";
    QTest::newRow("both empty") << true << "" << "" << "";
    QTest::newRow("one bound") << true << "2006-01-01" << "" << "";
}

void TestContactFilter::impossibleDatesAreRefused()
{
    QFETCH(bool, useDates);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, refusal);
    ContactFilterValues v;
    v.useDates = useDates;
    v.fromDate = from.toStdString();
    v.toDate = to.toStdString();
    // value_or("") turns "no problem" into an empty string, which matches the empty refusal of the
    // accepted rows.
    QCOMPARE(QString::fromStdString(contactFilterProblem(v).value_or("")), refusal);
}

QTEST_APPLESS_MAIN(TestContactFilter)
#include "tst_contact_filter.moc"
