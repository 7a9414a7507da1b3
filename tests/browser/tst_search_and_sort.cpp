/*
 * Tests the contact browser's quick search and the sorting of the contact main file under a Polish
 * collation. Each test builds its data in a fresh DataDirectoryFixture and writes records with
 * writeAllRecords. It then runs findNextLine, buildList or sortMainFile and reads the files back
 * with readAllRecords. sortMainFile takes the main file, a scratch file, the record size, one of
 * table_.sortFields(), a descending flag and a Collation. Afterwards the tests expect the main
 * file in the chosen direction and the scratch file in ascending order. initTestCase must run
 * first, since the sorts dereference collation_, and the last two tests run sorts on a second
 * thread alongside more sorts or list builds on the same files.
 */
#include "browser/list_builder.h"
#include "browser/quick_search.h"
#include "browser/sorting.h"
#include "common/io_error.h"
#include "contacts/contact_list.h"
#include "common/collation.h"
#include "support/contact_fixture.h"

#include <QDir>
#include <QTest>

#include <atomic>
#include <random>
#include <set>
#include <thread>

using namespace office;
using namespace office::testing;

// Qt Test runs each private slot as one test, and a slot with a _data twin runs once per row that
// the twin adds.
class TestSearchAndSort : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void quickSearch_data();
    void quickSearch();
    void polishLettersSortInTheirPlace();
    void equalNamesKeepRecordNumbersAsText();
    void descendingIsTheExactReverse();
    void scratchFileKeepsTheAscendingOrder();
    void failedSortLeavesTheFileAlone();
    void orderAgreesWithWholeKeys_data();
    void orderAgreesWithWholeKeys();
    void scratchFileOfAnySizeIsWrittenOver_data();
    void scratchFileOfAnySizeIsWrittenOver();
    void sortsAtOnceLoseNoRecord();
    void listBuiltDuringSortsShowsEveryRecordOnce();

private:
    // Writes the records to a throwaway data directory and builds the list from them; the fixture
    // d ends with this call, so callers keep only the returned list.
    RecordList listOf(const std::vector<Record> &records);
    // Owned collation set in initTestCase and used by every sort on the main thread; code sorting
    // on another thread works with a clone instead.
    std::unique_ptr<Collation> collation_;
    // Supplies the sort fields: index 0 sorts by nazwa1, as orderAgreesWithWholeKeys rebuilds, and
    // index 3 is used on records that differ only in numer.
    ContactListTable table_;
};

void TestSearchAndSort::initTestCase()
{
    collation_ = makePolishCollation();
}

RecordList TestSearchAndSort::listOf(const std::vector<Record> &records)
{
    DataDirectoryFixture d;
    writeAllRecords(d.path("DANE/spis_kl.dat"), records);
    return buildList(table_, 1, d.path("DANE/spis_kl.dat"), d.path("DANE/sp_kl.dat"));
}

void TestSearchAndSort::quickSearch_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found"); // -1: the notice
    QTest::newRow("forward from the selection") << 0 << "Kowal" << 2;
    QTest::newRow("repeated Enter walks on") << 2 << "Kowal" << 3;
    QTest::newRow("case is respected") << -1 << "kowal" << -1;
    QTest::newRow("hidden NIP is found") << -1 << "527-00-11-222" << 1;
    QTest::newRow("second name line in the tail") << -1 << "Oddział Gdańsk" << 3;
    QTest::newRow("no wrap from the last line") << 3 << "Nowak" << -1;
    QTest::newRow("nothing selected starts at line 0") << -1 << "Nowak" << 0;
    QTest::newRow("empty text matches nothing") << -1 << "" << -1;
}

void TestSearchAndSort::quickSearch()
{
    QFETCH(int, selected);
    QFETCH(QString, text);
    QFETCH(int, found);
    const RecordList list = listOf({
        contactRecord("1", {{contact::nazwa1, "Nowak i Syn"}}),
        contactRecord("2", {{contact::nazwa1, "Zakład Stolarski"}, {contact::nip, "527-00-11-222"}}),
        contactRecord("3", {{contact::nazwa1, "Kowalski"}}),
        contactRecord("4", {{contact::nazwa1, "Kowalczyk"}, {contact::nazwa2, "Oddział Gdańsk"}}),
    });
    // An empty optional from findNextLine becomes -1, so it compares equal to the rows that expect
    // the notice.
    const auto line = findNextLine(list, selected, text.toStdString());
    QCOMPARE(line.value_or(-1), found);
}

void TestSearchAndSort::polishLettersSortInTheirPlace()
{
    DataDirectoryFixture d;
    const std::vector<std::string> shuffled = {"Żuk", "sowa", "Łoś", "Zebra", "Ąbc", "Źródło",
                                               "lis", "Śledź", "abc", "Azot", "ósmy", "Oko"};
    std::vector<Record> records;
    // Record numbers 1 to 12 follow the shuffled order, so the numbers give no hint of the sorted
    // result.
    for (std::size_t i = 0; i < shuffled.size(); ++i)
        records.push_back(contactRecord(std::to_string(i + 1), {{contact::nazwa1, shuffled[i]}}));
    writeAllRecords(d.path("DANE/spis_kl.dat"), records);
    sortMainFile(d.path("DANE/spis_kl.dat"), d.path("DANE/spis.bak"), contact::kRecordSize,
                 table_.sortFields()[0], false, *collation_);
    // Both cases of a letter sort together, and each accented letter comes right after its base
    // letter: abc and Azot precede Ąbc, ósmy follows Oko, and Łoś follows lis.
    const std::vector<std::string> expected = {"abc", "Azot", "Ąbc", "lis", "Łoś", "Oko",
                                               "ósmy", "sowa", "Śledź", "Zebra", "Źródło", "Żuk"};
    QCOMPARE(names(readAllRecords(d.path("DANE/spis_kl.dat"), contact::kRecordSize)), expected);
}

void TestSearchAndSort::equalNamesKeepRecordNumbersAsText()
{
    DataDirectoryFixture d;
    std::vector<Record> records;
    // Records numbered 101 to 112 sit at file positions 1 to 12; positions 3 and 12 are named Alfa
    // and the rest Beta.
    for (int i = 1; i <= 12; ++i)
        records.push_back(contactRecord(std::to_string(100 + i),
                                        {{contact::nazwa1, i == 3 || i == 12 ? "Alfa" : "Beta"}}));
    writeAllRecords(d.path("DANE/spis_kl.dat"), records);
    sortMainFile(d.path("DANE/spis_kl.dat"), d.path("DANE/spis.bak"), contact::kRecordSize,
                 table_.sortFields()[0], false, *collation_);
    // Equal names are ordered by file position written as text, as orderAgreesWithWholeKeys spells
    // out. Since "12" sorts before "3", the record numbered 112 leads.
    const auto sorted = readAllRecords(d.path("DANE/spis_kl.dat"), contact::kRecordSize);
    QCOMPARE(sorted[0].text(0, 10), std::string("112")); // record 12 before record 3
    QCOMPARE(sorted[1].text(0, 10), std::string("103"));
    // The sort must neither drop nor double a record.
    QCOMPARE(int(sorted.size()), 12);
}

void TestSearchAndSort::descendingIsTheExactReverse()
{
    DataDirectoryFixture up, down;
    std::vector<Record> records;
    // Duplicate and case-variant names check that ties are broken the same way in both directions;
    // a descending sort that kept equal records in ascending order would fail the reverse
    // comparison.
    const char *list[] = {"beta", "Alfa", "alfa", "Gamma", "Beta", "delta", "Alfa"};
    for (int i = 0; i < 7; ++i)
        records.push_back(contactRecord(std::to_string(i + 1), {{contact::nazwa1, list[i]}}));
    // Both fixtures start from identical files, so the two results can be compared record by
    // record.
    for (auto *d : {&up, &down})
        writeAllRecords(d->path("DANE/spis_kl.dat"), records);
    sortMainFile(up.path("DANE/spis_kl.dat"), up.path("DANE/spis.bak"), contact::kRecordSize,
                 table_.sortFields()[0], false, *collation_);
    sortMainFile(down.path("DANE/spis_kl.dat"), down.path("DANE/spis.bak"), contact::kRecordSize,
                 table_.sortFields()[0], true, *collation_);
    auto ascending = readAllRecords(up.path("DANE/spis_kl.dat"), contact::kRecordSize);
    auto descending = readAllRecords(down.path("DANE/spis_kl.dat"), contact::kRecordSize);
    std::reverse(descending.begin(), descending.end());
    QVERIFY(ascending == descending);
}

void TestSearchAndSort::scratchFileKeepsTheAscendingOrder()
{
    DataDirectoryFixture d;
    // Field 3 orders by numer here: record 1 holds B and record 2 holds A.
    writeAllRecords(d.path("DANE/spis_kl.dat"),
                    {contactRecord("1", {{contact::numer, "B"}}), contactRecord("2", {{contact::numer, "A"}})});
    sortMainFile(d.path("DANE/spis_kl.dat"), d.path("DANE/spis.bak"), contact::kRecordSize,
                 table_.sortFields()[3], true, *collation_);
    // After a descending sort the scratch file still holds ascending order, so record 2 (A) leads
    // it while the main file begins with record 1 (B).
    const auto scratch = readAllRecords(d.path("DANE/spis.bak"), contact::kRecordSize);
    QCOMPARE(scratch[0].text(0, 10), std::string("2"));
    QCOMPARE(readAllRecords(d.path("DANE/spis_kl.dat"), contact::kRecordSize)[0].text(0, 10),
             std::string("1"));
}

void TestSearchAndSort::failedSortLeavesTheFileAlone()
{
    DataDirectoryFixture d;
    const std::vector<Record> records = {contactRecord("1", {{contact::nazwa1, "B"}}),
                                         contactRecord("2", {{contact::nazwa1, "A"}})};
    writeAllRecords(d.path("DANE/spis_kl.dat"), records);
    // The scratch file cannot be written: its folder is missing.
    QVERIFY_THROWS_EXCEPTION(IoError, sortMainFile(d.path("DANE/spis_kl.dat"), d.path("BRAK/spis.bak"),
                                                   contact::kRecordSize, table_.sortFields()[0], false,
                                                   *collation_));
    // The main file must read back exactly as written, still in its unsorted order B then A.
    QVERIFY(readAllRecords(d.path("DANE/spis_kl.dat"), contact::kRecordSize) == records);
}

namespace {

// Random names over an alphabet, many sharing long beginnings.
std::vector<Record> randomBase(const QStringList &alphabet, int count, unsigned seed)
{
    // The fixed seed makes each call with the same arguments produce the same records on every
    // run.
    std::mt19937 random(seed);
    // Two beginnings differ only in case and a trailing blank, so many names share long prefixes
    // and tie on everything but case or padding.
    const QStringList beginnings = {"", "Przedsiębiorstwo Handlowe ", "przedsiębiorstwo handlowe", "Zakład "};
    std::vector<Record> records;
    for (int i = 0; i < count; ++i) {
        QString name = beginnings[int(random() % std::size_t(beginnings.size()))];
        // Zero to five letters follow the beginning, so a name is empty when the empty beginning
        // meets a length of 0.
        const int length = int(random() % 6);
        for (int c = 0; c < length; ++c)
            name += alphabet[int(random() % std::size_t(alphabet.size()))];
        if (random() % 5 == 0)
            name += "  "; // blanks at the end do not count
        records.push_back(contactRecord(std::to_string(i + 1), {{contact::nazwa1, name.toStdString()}}));
    }
    return records;
}

} // namespace

void TestSearchAndSort::orderAgreesWithWholeKeys_data()
{
    // Each row's alphabet feeds randomBase, so the same 400-record check runs over different kinds
    // of characters.
    QTest::addColumn<QStringList>("alphabet");
    QTest::newRow("Polish letters, both cases, digits, punctuation")
        << QStringList{"a", "A", "ą", "Ą", "c", "ć", "e", "ę", "l", "ł", "Ł", "n", "ń", "o", "ó", "Ó", "s", "ś",
                       "z", "ź", "ż", "Ż", " ", "-", ".", ",", "0", "9", "\"", "&"};
    QTest::newRow("letters of neighbours and signs that stand for several")
        << QStringList{"a", "á", "ä", "Ä", "c", "č", "e", "é", "ě", "o", "ö", "ő", "s", "š", "ß", "u", "ü",
                       "…", "™", "–", "§", "°"};
    // Names that differ only in accents: the record numbers decide first.
    QTest::newRow("accents alone") << QStringList{"u", "ü", "U", "Ü", "e", "é"};
    QTest::newRow("a tab sorts below the blanks of the padding") << QStringList{"a", "\t", "b"};
    // A character the order may join with the one before it: every key is
    // then taken from the collation itself.
    QTest::newRow("the middle dot of l·l") << QStringList{"l", "L", "·", "a", "ł", " "};
}

void TestSearchAndSort::orderAgreesWithWholeKeys()
{
    // Record i + 1 sits at file position i + 1, so the record number read back also names its
    // position in base.
    QFETCH(QStringList, alphabet);
    DataDirectoryFixture d;
    const std::vector<Record> base = randomBase(alphabet, 400, 11);
    writeAllRecords(d.path("DANE/spis_kl.dat"), base);
    sortMainFile(d.path("DANE/spis_kl.dat"), d.path("DANE/spis.bak"), contact::kRecordSize,
                 table_.sortFields()[0], false, *collation_);

    // The order of the keys: the field as stored, blanks to column 79, the
    // record number from column 80, blanks to column 100.
    std::vector<std::pair<std::string, std::string>> keyed;
    for (std::size_t i = 0; i < base.size(); ++i) {
        // rawText reads the stored field as it is, trailing blanks included, and resize then pads
        // or cuts it to 79 characters.
        std::string key = base[i].rawText(contact::nazwa1.offset, contact::nazwa1.capacity);
        key.resize(79, ' ');
        // The appended number is the file position: for position 7 the key is the padded name,
        // then "7", then blanks.
        key += std::to_string(i + 1);
        key.resize(100, ' ');
        // std::sort compares the collation keys of the whole 100 characters and falls back to the
        // position text only when two keys are equal.
        keyed.push_back({collation_->keyOfCp1250(key), std::to_string(i + 1)});
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> expected;
    for (const auto &[key, number] : keyed)
        expected.push_back(number);
    std::vector<std::string> sorted;
    // text(0, 10) is the record number given to contactRecord, equal here to the file position
    // used for the keys.
    for (const auto &r : readAllRecords(d.path("DANE/spis_kl.dat"), contact::kRecordSize))
        sorted.push_back(r.text(0, 10));
    QCOMPARE(sorted, expected);
}

void TestSearchAndSort::scratchFileOfAnySizeIsWrittenOver_data()
{
    QTest::addColumn<int>("scratchRecords");
    // -1 writes no scratch file at all; 1 and 40 leave one smaller and one larger than the three
    // records being sorted.
    QTest::newRow("no scratch file yet") << -1;
    QTest::newRow("a smaller one") << 1;
    QTest::newRow("a larger one") << 40;
}

void TestSearchAndSort::scratchFileOfAnySizeIsWrittenOver()
{
    QFETCH(int, scratchRecords);
    DataDirectoryFixture d;
    const std::vector<Record> records = {contactRecord("1", {{contact::nazwa1, "Cezar"}}),
                                         contactRecord("2", {{contact::nazwa1, "Adam"}}),
                                         contactRecord("3", {{contact::nazwa1, "Bogdan"}})};
    writeAllRecords(d.path("DANE/spis_kl.dat"), records);
    if (scratchRecords >= 0)
        writeAllRecords(d.path("DANE/spis.bak"),
                        std::vector<Record>(std::size_t(scratchRecords), contactRecord("77", {{contact::nazwa1, "x"}})));
    // The sort is descending, so the main file and the scratch file must end in opposite orders.
    sortMainFile(d.path("DANE/spis_kl.dat"), d.path("DANE/spis.bak"), contact::kRecordSize,
                 table_.sortFields()[0], true, *collation_);
    const std::vector<std::string> down = {"Cezar", "Bogdan", "Adam"};
    const std::vector<std::string> up = {"Adam", "Bogdan", "Cezar"};
    QCOMPARE(names(readAllRecords(d.path("DANE/spis_kl.dat"), contact::kRecordSize)), down);
    QCOMPARE(names(readAllRecords(d.path("DANE/spis.bak"), contact::kRecordSize)), up);
    // Exactly three records long: an older scratch file of 40 records must be cut, not just
    // overwritten at its start.
    QCOMPARE(QFileInfo(QString::fromStdString(d.path("DANE/spis.bak"))).size(), qint64(3 * contact::kRecordSize));
    // Nothing of the work stays behind.
    QCOMPARE(QDir(QString::fromStdString(d.path("DANE"))).entryList(QDir::Files | QDir::Hidden),
             QStringList({"spis.bak", "spis_kl.dat"}));
}

// Two workstations sorting one file by different fields at the same time: each
// sort finds the file whole, so every record is still there once, once.
void TestSearchAndSort::sortsAtOnceLoseNoRecord()
{
    DataDirectoryFixture d;
    std::vector<Record> base = randomBase({"a", "b", "ł", "z"}, 3000, 5);
    // 3001 is prime and does not divide 7919, so (i * 7919) % 3001 gives each of the 3000 records
    // a different numer, in scattered order.
    for (std::size_t i = 0; i < base.size(); ++i)
        base[i].setText(contact::numer.offset, contact::numer.capacity, std::to_string((i * 7919) % 3001));
    writeAllRecords(d.path("DANE/spis_kl.dat"), base);
    // Fifteen sorts on one field, ascending for even i and descending for odd i.
    auto sortMany = [&](std::size_t field, const Collation &collation) {
        for (int i = 0; i < 15; ++i)
            sortMainFile(d.path("DANE/spis_kl.dat"), d.path("DANE/spis.bak"), contact::kRecordSize,
                         table_.sortFields()[field], i % 2 == 1, collation);
    };
    // The second thread gets its own Collation object rather than sharing collation_ with the main
    // thread.
    const auto other = collation_->clone();
    // The second thread sorts by field 3 while the main thread sorts by field 0, both on
    // spis_kl.dat with the same scratch file.
    std::thread second([&] { sortMany(3, *other); });
    sortMany(0, *collation_);
    second.join();
    // Comparing record numbers as multisets catches a lost record or a doubled one, whatever order
    // the last sort left.
    std::multiset<std::string> before, after;
    for (const auto &r : base)
        before.insert(r.text(0, 10));
    for (const auto &r : readAllRecords(d.path("DANE/spis_kl.dat"), contact::kRecordSize))
        after.insert(r.text(0, 10));
    QVERIFY(before == after);
}

// Another workstation builds its list while the boss sorts: each list shows the
// file as it was before a sort or after it, never a mixture.
void TestSearchAndSort::listBuiltDuringSortsShowsEveryRecordOnce()
{
    DataDirectoryFixture d;
    std::vector<Record> base;
    // The same prime spread gives 3000 distinct names, so a repeated or missing record changes the
    // count of distinct lines.
    for (int i = 0; i < 3000; ++i)
        base.push_back(contactRecord(std::to_string(i + 1), {{contact::nazwa1, "Firma " + std::to_string((i * 7919) % 3001)}}));
    writeAllRecords(d.path("DANE/spis_kl.dat"), base);
    // Cleared by the boss thread after its last sort, which ends the list-building loop.
    std::atomic<bool> sorting = true;
    // Twenty sorts by field 0, alternating direction, with a collation cloned inside the thread.
    std::thread boss([&] {
        const auto collation = collation_->clone();
        for (int i = 0; i < 20; ++i)
            sortMainFile(d.path("DANE/spis_kl.dat"), d.path("DANE/spis.bak"), contact::kRecordSize,
                         table_.sortFields()[0], i % 2 == 1, *collation);
        sorting = false;
    });
    int lists = 0;
    bool whole = true;
    // Builds lists one after another while the sorts run, stopping at the first list that is not
    // whole.
    while (sorting && whole) {
        const RecordList list = buildList(table_, 1, d.path("DANE/spis_kl.dat"), d.path("DANE/sp_kl.dat"));
        std::set<std::string> shown;
        for (const auto &line : list.lines)
            shown.insert(line.substr(0, 100));
        // A list is whole only if it has one line per record and no two lines share their first
        // 100 characters.
        whole = shown.size() == base.size() && list.lines.size() == base.size();
        ++lists;
    }
    boss.join();
    // lists numbers the failing list, or counts every list built when none failed.
    QVERIFY2(whole, qPrintable(QString("list %1 was a mixture").arg(lists)));
}

// Runs the slots without creating a QApplication; the moc include supplies the meta-object code
// for the Q_OBJECT class defined in this file.
QTEST_APPLESS_MAIN(TestSearchAndSort)
#include "tst_search_and_sort.moc"
