/*
 * Checks buildList. It reads a main record file, keeps the records a predicate accepts, writes
 * those records to a list copy, and returns display lines together with each kept record's 1-based
 * position in the main file. Each case writes contact records into a temporary directory with
 * writeAllRecords, then builds through ContactListTable in one display mode. It then compares the
 * positions, the first 100 characters of each line, the record number that recordNumberOfLine
 * reads back, the tail from column 120, and the list copy byte for byte. The main file must exist
 * before buildList runs, while the list copy may already hold older content.
 */
#include "browser/list_builder.h"
#include "common/files.h"
#include "common/record_file.h"
#include "contacts/contact_list.h"
#include "contacts/contact_record.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace office;

namespace {

// Fills a full-size contact record with id n, the given name or "Firma n", and code "Kn". The last
// byte takes n's low byte (n = 300 gives 44), so a byte-exact comparison catches a copy that keeps
// only the text fields.
Record contactRecord(int n, const std::string &name = {})
{
    Record r(contact::kRecordSize);
    r.setText(contact::id.offset, contact::id.capacity, std::to_string(n));
    r.setText(contact::nazwa1.offset, contact::nazwa1.capacity, name.empty() ? "Firma " + std::to_string(n) : name);
    r.setText(contact::numer.offset, contact::numer.capacity, "K" + std::to_string(n));
    // Every byte of the record should reach the list copy, not only the fields.
    r.setByte(contact::kRecordSize - 1, std::uint8_t(n));
    return r;
}

// Joins the raw bytes of the records in order, which is the exact expected content of a list copy.
std::string bytesOf(const std::vector<Record> &records)
{
    std::string bytes;
    for (const Record &r : records)
        bytes.append(reinterpret_cast<const char *>(r.data()), r.size());
    return bytes;
}

} // namespace

class TestListBuilder : public QObject {
    Q_OBJECT
private slots:
    void listCopyHoldsExactlyTheListedRecords_data();
    void listCopyHoldsExactlyTheListedRecords();
    void newFileGivesOneEmptyLine();
    void buildIntoAnEarlierListKeepsNothingOfIt();
    void displayModes_data();
    void displayModes();
};

// Long files are read block by block and the list copy is written over the old
// one: the runs of listed records must come out whole and in order across block
// boundaries, and nothing of the longer old copy may stay behind.
void TestListBuilder::listCopyHoldsExactlyTheListedRecords_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("skipEvery"); // 0: every record listed
    QTest::addColumn<bool>("listNone");
    QTest::newRow("one record") << 1 << 0 << false;
    QTest::newRow("many blocks, all listed") << 6001 << 0 << false;
    QTest::newRow("many blocks, every 7th left out") << 6001 << 7 << false;
    // With skipEvery 2499 over 5000 records, only numbers 2499 and 4998 are left out.
    QTest::newRow("a block boundary left out") << 5000 << 2499 << false;
    // The predicate rejects everything, so both the expected positions and the expected list copy
    // are empty.
    QTest::newRow("many blocks, none listed") << 6001 << 0 << true;
}

void TestListBuilder::listCopyHoldsExactlyTheListedRecords()
{
    QFETCH(int, records);
    QFETCH(int, skipEvery);
    QFETCH(bool, listNone);
    QTemporaryDir tmp;
    const std::string mainFile = tmp.filePath(QStringLiteral("spis_kl.dat")).toStdString();
    const std::string listCopy = tmp.filePath(QStringLiteral("sp_kl.dat")).toStdString();
    std::vector<Record> all;
    for (int i = 0; i < records; ++i)
        all.push_back(contactRecord(i + 1));
    writeAllRecords(mainFile, all);
    // The old copy holds every record plus extra text, so it is longer than any expected result,
    // and the final byte comparison fails if buildList leaves any old bytes behind.
    writeFileAtomically(listCopy, bytesOf(all) + "the tail of an earlier, longer copy");

    const auto keep = [&](const Record &r) {
        // Parses the first ten bytes as the record's number n. With skipEvery 7, n = 7, 14, 21 and
        // so on are rejected.
        const int n = std::stoi(r.text(0, 10));
        return !listNone && (skipEvery == 0 || n % skipEvery != 0);
    };
    const ContactListTable table;
    const RecordList list = buildList(table, 1, mainFile, listCopy, keep);

    std::vector<Record> expected;
    std::vector<int> positions;
    // Recomputes the selection on its own. Positions are 1-based indices into the main file, and
    // they coincide with the ids here only because contactRecord numbers from 1.
    for (int i = 0; i < records; ++i)
        if (keep(all[std::size_t(i)])) {
            expected.push_back(all[std::size_t(i)]);
            positions.push_back(i + 1);
        }
    QCOMPARE(list.positions, positions);
    QCOMPARE(list.lines.size(), positions.size());
    for (std::size_t i = 0; i < list.lines.size(); i += 997) {
        QCOMPARE(recordNumberOfLine(list.lines[i]), positions[i]);
        std::string shown = "Firma " + std::to_string(positions[i]);
        // Mode 1 shows the name padded with blanks to 100 characters.
        shown.resize(100, ' ');
        QCOMPARE(list.lines[i].substr(0, 100), shown);
    }
    QVERIFY(readWholeFile(listCopy) == bytesOf(expected));
    // The main file is only read, so its size stays at the record count times kRecordSize.
    QCOMPARE(readWholeFile(mainFile).size(), all.size() * contact::kRecordSize);
}

// A main file holding a single record whose only text is id "1" still yields one line. Its first
// 100 characters are blank, its position is 1, and countLabel reports it as " 1 poz". No list copy
// exists beforehand here.
void TestListBuilder::newFileGivesOneEmptyLine()
{
    QTemporaryDir tmp;
    const std::string mainFile = tmp.filePath(QStringLiteral("spis_pr.dat")).toStdString();
    Record first(contact::kRecordSize);
    first.setText(0, 10, "1");
    writeAllRecords(mainFile, {first});
    const RecordList list =
        buildList(ContactListTable(), 1, mainFile, tmp.filePath(QStringLiteral("sp_pr.dat")).toStdString());
    QCOMPARE(list.lines.size(), std::size_t(1));
    QCOMPARE(list.lines[0].substr(0, 100), std::string(100, ' '));
    QCOMPARE(recordNumberOfLine(list.lines[0]), 1);
    QCOMPARE(countLabel(list.lines.size()), std::string(" 1 poz"));
}

// A window builds into the list it built before last, to use its memory again.
void TestListBuilder::buildIntoAnEarlierListKeepsNothingOfIt()
{
    QTemporaryDir tmp;
    const std::string mainFile = tmp.filePath(QStringLiteral("spis_kl.dat")).toStdString();
    const std::string listCopy = tmp.filePath(QStringLiteral("sp_kl.dat")).toStdString();
    // The first record's 60-character name leaves a long line from the first build, so any
    // leftover would show in the second.
    writeAllRecords(mainFile, {contactRecord(1, std::string(60, 'L')), contactRecord(2), contactRecord(3)});
    const ContactListTable table;
    RecordList list;
    // The overload that fills a given RecordList in place rather than returning a new one.
    buildList(list, table, 1, mainFile, listCopy);
    QCOMPARE(list.lines.size(), std::size_t(3));
    // The second build uses mode 3 and drops id "1", writing into the same list object.
    buildList(list, table, 3, mainFile, listCopy, [](const Record &r) { return r.text(0, 10) != "1"; });
    QCOMPARE(list.positions, (std::vector<int>{2, 3}));
    // Exactly two lines, each built by composeListLine from "code name", the position and the
    // hidden tail, so nothing of the first build's three lines survives.
    QCOMPARE(list.lines, (std::vector<std::string>{composeListLine("K2 Firma 2", 2, table.hiddenTail(contactRecord(2))),
                                                   composeListLine("K3 Firma 3", 3, table.hiddenTail(contactRecord(3)))}));
}

void TestListBuilder::displayModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("start");
    // In every mode the 50-character name is cut to 35 characters, followed by a blank and then
    // the mode's second column.
    const QString name35 = QString(35, QLatin1Char('N'));
    QTest::newRow("1 name") << 1 << name35 + QStringLiteral("   ");
    QTest::newRow("2 name and code") << 2 << name35 + QStringLiteral(" K7 ");
    QTest::newRow("3 code and name") << 3 << QStringLiteral("K7 ") + name35 + QStringLiteral(" ");
    QTest::newRow("4 name and telephone") << 4 << name35 + QStringLiteral(" 42 ");
    QTest::newRow("5 name and e-mail") << 5 << name35 + QStringLiteral(" a@b ");
}

void TestListBuilder::displayModes()
{
    QFETCH(int, mode);
    QFETCH(QString, start);
    QTemporaryDir tmp;
    const std::string mainFile = tmp.filePath(QStringLiteral("spis_kl.dat")).toStdString();
    // Record 7 carries a telephone, an e-mail, nazwa2 and nip, so each mode shows which field
    // fills its second column and which fields go into the tail.
    Record r = contactRecord(7, std::string(50, 'N'));
    r.setText(contact::telefon.offset, contact::telefon.capacity, "42");
    r.setText(contact::mail.offset, contact::mail.capacity, "a@b");
    r.setText(contact::nazwa2.offset, contact::nazwa2.capacity, "Drugi");
    r.setText(contact::nip.offset, contact::nip.capacity, "123");
    writeAllRecords(mainFile, {r});
    const RecordList list =
        buildList(ContactListTable(), mode, mainFile, tmp.filePath(QStringLiteral("sp_kl.dat")).toStdString());
    const std::string &line = list.lines.at(0);
    QCOMPARE(QString::fromStdString(line.substr(0, std::size_t(start.size()))), start);
    // Columns 100 to 119 hold the position (1 here), left-aligned and padded with blanks.
    QCOMPARE(line.substr(100, 20), std::string("1") + std::string(19, ' '));
    // From column 120 the tail is 31 blanks, then nazwa2 and nip; it is the same in every mode.
    QCOMPARE(line.substr(120), std::string(31, ' ') + "Drugi 123");
}

QTEST_APPLESS_MAIN(TestListBuilder)
#include "tst_list_builder.moc"
