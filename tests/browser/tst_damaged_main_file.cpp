// A main file cut short or emptied, met by the shared opening of every program.
#include "browser/record_lifecycle.h"
#include "common/files.h"
#include "common/id_counter.h"
#include "common/record_file.h"
#include "contacts/contact_variant.h"
#include "invoicing/invoicing_settings.h"
#include "platform/scripted_dialogs.h"
#include "stock/stock_settings.h"
#include "support/contact_fixture.h"

#include <QtTest>

using namespace office;
using namespace office::testing;

namespace {

// A card that only carries the identifier: enough for the shared lifecycle.
// A new record starts as the program's first record does.
class IdentifierCard : public RecordCard {
public:
    explicit IdentifierCard(Record blank) : blank_(std::move(blank)) {}
    void toBuffer(Record &buffer, bool newRecord) override
    {
        if (newRecord)
            buffer = blank_;
        buffer.setText(0, 10, id_);
    }
    void showRecord(const Record &buffer) override { id_ = buffer.text(0, 10); }
    void clearFields() override { id_.clear(); }
    std::string identifier() const override { return id_; }
    void setIdentifier(const std::string &id) override { id_ = id; }

private:
    Record blank_;
    std::string id_;
};

ProgramSetup setupOf(Program program)
{
    switch (program) {
    case Program::Invoicing: return invoicingProgramSetup();
    case Program::Stock: return stockProgramSetup();
    default: return contact::programSetup(program);
    }
}

Record firstRecord(Program program)
{
    const ProgramSetup setup = setupOf(program);
    return setup.newMainRecord ? setup.newMainRecord() : Record(programFiles(program, 1).recordSize);
}

// One program's session on a data directory, opened as its window opens it.
struct Opened {
    ScriptedDialogs dialogs;
    MainSession session;
    IdentifierCard card;
    RecordLifecycle life;

    Opened(Program program, const std::string &dir)
        : session(setupOf(program), dialogs, dir, {"program", "", "123456789s"}),
          card(firstRecord(program)), life(session, card)
    {
        session.prepare("2024-03-05");
        if (program == Program::Stock)
            session.chooseWarehouse(1);
        session.initialise();
    }
};

// Records 1..count as the program makes them, with their identifiers.
std::string wholeRecords(Program program, int count)
{
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        Record r = firstRecord(program);
        r.setText(0, 10, std::to_string(i));
        bytes.append(reinterpret_cast<const char *>(r.data()), r.size());
    }
    return bytes;
}

void addPrograms()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("mainFile");
    QTest::newRow("clients") << int(Program::Clients) << "DANE/spis_kl.dat";
    QTest::newRow("producers") << int(Program::Producers) << "DANE/spis_pr.dat";
    QTest::newRow("invoicing") << int(Program::Invoicing) << "DANE/spis_fa.dat";
    QTest::newRow("stock") << int(Program::Stock) << "DANE/spis_1.dat";
}

} // namespace

class TestDamagedMainFile : public QObject {
    Q_OBJECT
private slots:
    void partialRecordIsToldAndCopiedAsideBeforeTheFirstChange_data() { addPrograms(); }
    void partialRecordIsToldAndCopiedAsideBeforeTheFirstChange();
    void deletingFromACutFileKeepsTheCutBytesToo();
    void emptyFileIsMadeAnewWithANotice_data() { addPrograms(); }
    void emptyFileIsMadeAnewWithANotice();
};

void TestDamagedMainFile::partialRecordIsToldAndCopiedAsideBeforeTheFirstChange()
{
    QFETCH(int, program);
    QFETCH(QString, mainFile);
    DataDirectoryFixture data;
    const std::string file = mainFile.toStdString();
    const std::size_t size = programFiles(Program(program), 1).recordSize;
    const std::string damaged = wholeRecords(Program(program), 3) + std::string(500, '\x5a');
    writeFileAtomically(data.path(file), damaged);
    // The counter after the three identifiers, as the programs leave it.
    writeIdCounter(data.path(programFiles(Program(program), 1).counter), 4);

    Opened o(Program(program), data.path());
    QCOMPARE(o.dialogs.texts("inform"), std::vector<std::string>{damagedMainFileNotice(file, 500, size)});
    QCOMPARE(o.session.list().lines.size(), std::size_t(3));
    // Opening and reading wrote nothing: no copy yet, the file as it was.
    QVERIFY(!fileExists(data.path(file + ".uszkodzony")));

    // A new record is appended where the cut bytes are: they are copied aside first.
    o.dialogs.shown.clear();
    o.life.toggleAdding();
    o.dialogs.answers = {true};
    QVERIFY(o.life.save());
    QCOMPARE(readWholeFile(data.path(file + ".uszkodzony")), damaged);
    QCOMPARE(o.dialogs.texts("inform"),
             std::vector<std::string>{damagedCopyNotice(file, file + ".uszkodzony")});
    const std::string now = readWholeFile(data.path(file));
    QCOMPARE(now.size(), 4 * size);
    QCOMPARE(now.substr(0, 3 * size), damaged.substr(0, 3 * size));

    // Once is enough: the next change makes no second copy.
    o.dialogs.answers = {true};
    QVERIFY(o.life.save());
    QVERIFY(!fileExists(data.path(file + ".uszkodzony-2")));
    QCOMPARE(o.dialogs.errorCount(), 0);
}

void TestDamagedMainFile::deletingFromACutFileKeepsTheCutBytesToo()
{
    DataDirectoryFixture data;
    const std::string damaged = wholeRecords(Program::Clients, 3) + std::string(100, '\x33');
    writeFileAtomically(data.path("DANE/spis_kl.dat"), damaged);
    // A copy from an earlier day stays as it is.
    writeFileAtomically(data.path("DANE/spis_kl.dat.uszkodzony"), "earlier");

    Opened o(Program::Clients, data.path());
    o.dialogs.answers = {true};
    QVERIFY(o.life.remove());
    QCOMPARE(readWholeFile(data.path("DANE/spis_kl.dat.uszkodzony")), std::string("earlier"));
    QCOMPARE(readWholeFile(data.path("DANE/spis_kl.dat.uszkodzony-2")), damaged);
    QCOMPARE(fileSize(data.path("DANE/spis_kl.dat")), 2 * contact::kRecordSize);
}

void TestDamagedMainFile::emptyFileIsMadeAnewWithANotice()
{
    QFETCH(int, program);
    QFETCH(QString, mainFile);
    DataDirectoryFixture data;
    const std::string file = mainFile.toStdString();
    writeFileAtomically(data.path(file), "");

    Opened o(Program(program), data.path());
    QCOMPARE(o.dialogs.texts("inform"), std::vector<std::string>{emptyMainFileNotice(file)});
    const std::size_t size = programFiles(Program(program), 1).recordSize;
    const auto records = readAllRecords(data.path(file), size);
    QCOMPARE(records.size(), std::size_t(1));
    QCOMPARE(records.front().text(0, 10), std::string("1"));
    QCOMPARE(o.session.list().lines.size(), std::size_t(1));
    QCOMPARE(o.session.openedIdentifier(), std::string("1"));
}

QTEST_GUILESS_MAIN(TestDamagedMainFile)
#include "tst_damaged_main_file.moc"
