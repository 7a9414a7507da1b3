/*
 * Exercises the fixed-size record layer and the whole-file helpers built on it: Record field
 * access, RecordFile positioning and counting, the free functions that read or write every record,
 * atomic replacement, line-based text files and the shared identifier counter. Most cases build a
 * file in a QTemporaryDir, act on it through one API and check the raw bytes through another, so a
 * fault in one path is not hidden by the same fault in its inverse. Failures are checked as
 * IoError, including the path and the operation text it carries. The last case forks processes
 * that race to create and use the counter.
 */
#include "common/files.h"
#include "common/id_counter.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "common/text_file.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace office;

namespace {
// Writes bytes through a plain ofstream, not through the library, so tests can plant truncated or
// foreign content; the temporary stream is flushed and closed at the end of the statement.
void writeRaw(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
} // namespace

class TestRecordFile : public QObject {
    Q_OBJECT
private slots:
    void textFieldIsCutToCapacity_data();
    void textFieldIsCutToCapacity();
    void lengthByteAboveCapacityNeverReadsPastTheField();
    void integersAreLittleEndian();
    void countRoundsDown();
    void readingPastTheEndReportsAndChangesNothing();
    void writeAtEndAppendsAndInPlaceOverwrites();
    void missingFolderNamesFileAndOperation();
    void atomicReplacementLeavesNoTemporaryFile();
    void textFilesAreCp1250WithCrLf();
    void filesCreatedAtOnceAreNeverReplaced();
};

void TestRecordFile::textFieldIsCutToCapacity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("61 into 60") << QString(61, QLatin1Char('x')) << QString(60, QLatin1Char('x'));
    QTest::newRow("exact") << QString(60, QLatin1Char('y')) << QString(60, QLatin1Char('y'));
    // Each of the 70 characters is one QChar but two UTF-8 bytes after toStdString, so the cut at
    // 60 and the length byte of 60 show that capacity counts characters, not bytes.
    QTest::newRow("polish letters count once") << QString(70, QChar(0x0105)) << QString(60, QChar(0x0105));
    // Empty input must store a length byte of zero and read back empty.
    QTest::newRow("empty") << QString() << QString();
}

void TestRecordFile::textFieldIsCutToCapacity()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    // Byte 3 is the length byte and the field content follows it, so with capacity 60 the field
    // ends before byte 65, which must stay zero.
    Record r(70);
    r.setText(3, 60, text.toStdString());
    QCOMPARE(QString::fromStdString(r.text(3, 60)), stored);
    QCOMPARE(int(r.byte(3)), stored.size());
    QCOMPARE(int(r.byte(65)), 0); // the byte after the field is untouched
}

void TestRecordFile::lengthByteAboveCapacityNeverReadsPastTheField()
{
    Record r(20);
    r.setByte(0, 200); // a foreign file claims 200 characters in a field of 5
    for (int i = 1; i < 20; ++i)
        r.setByte(std::size_t(i), 'a' + i);
    // rawText ignores the claimed length 200 and returns at most capacity 5 bytes after the length
    // byte: bytes 1 to 5, holding 'a'+1 to 'a'+5, give "bcdef".
    QCOMPARE(r.rawText(0, 5), std::string("bcdef"));
    Record small(4);
    small.setByte(1, 250); // even a capacity larger than the record stays inside it
    // With the length byte at 1 in a 4-byte record only bytes 2 and 3 remain, so capacity 10 is
    // clamped to 2.
    QCOMPARE(small.rawText(1, 10).size(), std::size_t(2));
}

void TestRecordFile::integersAreLittleEndian()
{
    Record r(8);
    r.setInt32(4, -2);
    // -2 in 32-bit two's complement is FF FF FF FE; little-endian puts the low byte FE first at
    // offset 4 and FF last at offset 7.
    QCOMPARE(int(r.byte(4)), 0xFE);
    QCOMPARE(int(r.byte(7)), 0xFF);
    QCOMPARE(r.int32(4), -2);
    r.setInt32(0, 0x01020304);
    // 0x01020304 stores its low byte 04 at the lowest offset.
    QCOMPARE(int(r.byte(0)), 4);
}

void TestRecordFile::countRoundsDown()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("f.dat").toStdString();
    // 37 bytes at record size 10 give a count of 37 / 10 = 3; the 7 leftover bytes never count as
    // a record.
    writeRaw(path, std::string(10 * 3 + 7, 'z'));
    auto file = RecordFile::open(path, 10);
    QCOMPARE(file.count(), 3);
    // Record 2 is the last whole one, bytes 20 to 29; after reading it the position is 3, which
    // would start inside the partial tail.
    file.seek(2);
    QCOMPARE(file.read().size(), std::size_t(10));
    QVERIFY_THROWS_EXCEPTION(IoError, file.read()); // the trailing 7 bytes are not a record
}

void TestRecordFile::readingPastTheEndReportsAndChangesNothing()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("f.dat").toStdString();
    writeRaw(path, std::string(20, 'a'));
    try {
        // With 20 bytes at size 10 only records 0 and 1 exist, so index 2 must throw.
        readRecordAt(path, 10, 2);
        QFAIL("no error");
    } catch (const IoError &e) {
        QVERIFY(QString::fromStdString(e.what()).contains(QStringLiteral("f.dat")));
        QVERIFY(QString::fromStdString(e.operation()).contains(QStringLiteral("odczyt rekordu 2")));
    }
    // The failed read must neither truncate nor pad the file.
    QCOMPARE(readWholeFile(path), std::string(20, 'a'));
}

void TestRecordFile::writeAtEndAppendsAndInPlaceOverwrites()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("f.dat").toStdString();
    {
        // The scope closes the file before readAllRecords opens it again.
        auto file = RecordFile::create(path, 4);
        Record r(4);
        r.setInt32(0, 1);
        file.write(r);
        r.setInt32(0, 2);
        file.write(r);
        // Seeking to count() is the append position; writing there grows the file to 3 records.
        file.seek(file.count());
        r.setInt32(0, 3);
        file.write(r);
        // Each write moves the position on by one record.
        QCOMPARE(file.position(), 3);
        // Writing at an existing index overwrites in place and leaves the count at 3.
        file.seek(1);
        r.setInt32(0, 9);
        file.write(r);
    }
    const auto records = readAllRecords(path, 4);
    QCOMPARE(int(records.size()), 3);
    QCOMPARE(records[0].int32(0), 1);
    QCOMPARE(records[1].int32(0), 9);
    QCOMPARE(records[2].int32(0), 3);
}

void TestRecordFile::missingFolderNamesFileAndOperation()
{
    QTemporaryDir dir;
    // The temporary directory has no Admini folder, so creating the file there fails with the
    // system's no-such-file error.
    const std::string path = dir.filePath("Admini/siec.dat").toStdString();
    try {
        writeAllRecords(path, {Record(403)});
        QFAIL("no error");
    } catch (const IoError &e) {
        // The error keeps the exact path passed in, and its message carries both the operation and
        // the system error text.
        QCOMPARE(e.path(), path);
        QVERIFY(QString::fromStdString(e.what()).contains(QStringLiteral("utworzenie pliku")));
        QVERIFY(QString::fromStdString(e.what()).contains(QStringLiteral("nie ma takiego pliku lub folderu")));
    }
    // Opening the same path fails too, as an IoError rather than a crash.
    QVERIFY_THROWS_EXCEPTION(IoError, RecordFile::open(path, 403));
}

void TestRecordFile::atomicReplacementLeavesNoTemporaryFile()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("a.dat").toStdString();
    writeFileAtomically(path, "old");
    {
        ReplacementFile unfinished(path);
        unfinished.append("new content", 11);
        // dropped without commit: the old content stays
    }
    QCOMPARE(readWholeFile(path), std::string("old"));
    writeFileAtomically(path, "new");
    QCOMPARE(readWholeFile(path), std::string("new"));
    // Only the target is left: neither the abandoned replacement nor the two atomic writes leave a
    // hidden temporary in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.dat")});
}

void TestRecordFile::textFilesAreCp1250WithCrLf()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("t.dat").toStdString();
    // The empty middle line must survive as a bare line end.
    saveLines(path, {"Łódź", "", "żółw"});
    // Each line is converted to single-byte code page bytes and ends with CR LF, the last line
    // included.
    QCOMPARE(readWholeFile(path), std::string("\xa3\xf3" "d\x9f\r\n\r\n\xbf\xf3\xb3w\r\n"));
    QCOMPARE(loadLines(path), (std::vector<std::string>{"Łódź", "", "żółw"}));
    // Loading accepts LF, a lone CR and CR LF as line ends, and a last line with no end at all.
    writeRaw(path, "a\nb\rc\r\nd");
    QCOMPARE(loadLines(path), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// Workstations starting at once on a fresh data directory each create the
// missing counter and take an identifier: none sets the counter back under
// another, so no identifier is handed out twice.
void TestRecordFile::filesCreatedAtOnceAreNeverReplaced()
{
    QTemporaryDir dir;
    const std::string counter = dir.filePath(QStringLiteral("id_1.dat")).toStdString();
    constexpr int kStations = 8;
    // Writing one byte per child to start releases all children together; taken carries each
    // child's identifier back, or -1 when anything failed.
    int start[2], taken[2];
    QVERIFY(::pipe(start) == 0 && ::pipe(taken) == 0);
    for (int i = 0; i < kStations; ++i) {
        // Each child blocks on start, so all eight reach ensureIdCounter at nearly the same
        // moment.
        if (::fork() == 0) {
            char go;
            int id = -1;
            if (::read(start[0], &go, 1) == 1) {
                try {
                    ensureIdCounter(counter);
                    id = takeNextIdentifier(counter);
                } catch (...) {
                }
            }
            ::_exit(::write(taken[1], &id, sizeof id) == sizeof id ? 0 : 1);
        }
    }
    // Eight bytes wake eight blocked readers, each taking one byte.
    QCOMPARE(::write(start[1], std::string(kStations, 'x').data(), kStations), ssize_t(kStations));
    std::set<int> ids;
    for (int i = 0; i < kStations; ++i) {
        int id = -1;
        QCOMPARE(::read(taken[0], &id, sizeof id), ssize_t(sizeof id));
        ids.insert(id);
        ::wait(nullptr);
    }
    // As many distinct values as children means no identifier was handed out twice.
    QCOMPARE(int(ids.size()), kStations);
    // The smallest value is the first free identifier, so the counter was created once and never
    // reset under another station.
    QCOMPARE(*ids.begin(), kFirstFreeIdentifier);
    // The counter stands just past the eight identifiers handed out.
    QCOMPARE(readIdCounter(counter), kFirstFreeIdentifier + kStations);
    // The counter is the only file left; no creation or update leaves a temporary behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

QTEST_APPLESS_MAIN(TestRecordFile)
#include "tst_record_file.moc"
