/*
 * Drives RecordLifecycle over a MainSession and a ContactCardHolder the way workstations would.
 * One or more Workstation objects share a temporary data directory laid out with the folders the
 * session uses. ScriptedDialogs answers questions from a queue of booleans and records every
 * dialog shown. Cases check both the dialog texts and the files: the main file under DANE, the
 * identifier counter Admini/id_kl.dat, the per-record lock files in KOSZ (named by identifier,
 * with .k for Clients and .p for Producers), and the last buffer KOSZ/wpis.dat. Each Workstation
 * must be constructed and then start()ed before open, add, save or remove are called. Concurrency
 * cases fork child processes over the same directory and end them with _exit.
 */
#include "browser/record_lifecycle.h"
#include "common/files.h"
#include "common/id_counter.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "contacts/contact_card_holder.h"
#include "contacts/contact_variant.h"
#include "platform/scripted_dialogs.h"
#include "support/contact_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace office;
namespace contact = office::contact;

namespace {

// A fixed date passed to prepare; saved records carry it in datamodyfikacji.
constexpr const char *kToday = "2024-03-05";

// One workstation of a contact base: its session, card and dialogs, started on a
// data directory that other workstations may share.
struct Workstation {
    // Members initialise in declaration order, and session needs dialogs while life needs session
    // and card, so these four must stay in this order.
    ScriptedDialogs dialogs;
    MainSession session;
    contact::ContactCardHolder card;
    RecordLifecycle life;

    // Only a boss workstation passes a non-empty third login value; the boss-only paths (counter
    // panel, deleting unopenable records) depend on it.
    Workstation(const QString &dir, Program program, bool boss = false)
        : session(contact::programSetup(program), dialogs, dir.toStdString(),
                  {"program", "", boss ? "123456789s" : ""}),
          life(session, card)
    {
    }

    // Stops at the first failure of prepare or initialise; on success the session's buffer record
    // is shown on the card.
    bool start()
    {
        if (!session.prepare(kToday) || !session.initialise())
            return false;
        card.showRecord(session.buffer());
        return true;
    }

    // Returns a reference so a case edits the card text in place, as typing would.
    std::string &text(const contact::Field &f) { return card.card.text(f); }

    // "Dodaj wpis", a name typed, "Zapisz dane", Yes.
    bool add(const std::string &name)
    {
        // Puts the card into adding mode, types the name, and queues one Yes for the save
        // question; the result is save's own.
        life.toggleAdding();
        text(contact::nazwa1) = name;
        dialogs.answers.push_back(true);
        return life.save();
    }

    std::string dataFile(const std::string &relative) const { return session.dataPath(relative); }
    std::vector<Record> records() const
    {
        // Reads the whole main file named by the session's file set.
        return readAllRecords(dataFile(session.files().mainFile), contact::kRecordSize);
    }
    // Returns the most recent text of one dialog kind ("ask", "inform", "error"), or an empty
    // string if none was shown.
    std::string lastShown(const std::string &kind) const
    {
        const auto texts = dialogs.texts(kind);
        return texts.empty() ? std::string() : texts.back();
    }
};

// Creates only the folders. start() on this bare directory leaves a base holding one record with
// identifier 1, as the first case shows.
QString makeDataDirectory(QTemporaryDir &tmp)
{
    QDir root(tmp.path());
    for (const char *folder : {"Admini", "DANE", "KOSZ", "OPISY", "FONT"})
        root.mkdir(QString::fromLatin1(folder));
    return tmp.path();
}

std::string idOf(const Record &r)
{
    return r.text(contact::id.offset, contact::id.capacity);
}

std::vector<std::string> ids(const std::vector<Record> &records)
{
    std::vector<std::string> result;
    for (const Record &r : records)
        result.push_back(idOf(r));
    return result;
}

std::string nameOf(const Record &r)
{
    return r.text(contact::nazwa1.offset, contact::nazwa1.capacity);
}

} // namespace

class TestRecordLifecycle : public QObject {
    Q_OBJECT
private slots:
    void newRecordsGetTwoThenThreeAndCounterHoldsFour();
    void savingChangesKeepsWhatTheCardDoesNotShow();
    void answeringNoDiscardsTheEdits();
    void addPressedTwiceReturnsToTheOpenRecord();
    void deletingTheMiddleRecord();
    void deletingTheOnlyEntryIsRefused();
    void deleteAnsweredNoChangesNothing();
    void unstorableTextIsToldBeforeSaving_data();
    void unstorableTextIsToldBeforeSaving();
    void deleteWhileAddingAsksOverTheStoredRecord_data();
    void deleteWhileAddingAsksOverTheStoredRecord();
    void rememberInProducersInsertInClients();
    void insertWithoutRememberedRecordLeavesTheCard();
    void counterPanel_data();
    void counterPanel();
    void counterPanelLeftUnchangedWritesNothing();
    void counterSetWhileAnotherWorkstationTakesIdentifiers();
    void lockRefusedAndReleasedBetweenWorkstations();
    void lockTakenByOneOfTwoProcesses();
    void recordMovedByAnotherWorkstation_data();
    void recordMovedByAnotherWorkstation();
    void openingALineWhoseRecordMoved_data();
    void openingALineWhoseRecordMoved();
    void recordGoneBeforeWriting_data();
    void recordGoneBeforeWriting();
    void identifierThatCannotNameAFile();
    void counterStates_data();
    void counterStates();
    void counterPanelOverADamagedCounter();
    void bossDeletesARecordWithoutDigitIdentifier_data();
    void bossDeletesARecordWithoutDigitIdentifier();
};

// Each add asks kSaveNewQuestion once, moves the record that was open into KOSZ/wpis.dat, and
// takes the next identifier from the counter. Starting from record 1, the adds give 2 and then 3,
// and the counter ends holding the next identifier, 4.
void TestRecordLifecycle::newRecordsGetTwoThenThreeAndCounterHoldsFour()
{
    QTemporaryDir tmp;
    Workstation ws(makeDataDirectory(tmp), Program::Clients);
    QVERIFY(ws.start());
    QCOMPARE(ws.card.identifier(), std::string("1"));

    QVERIFY(ws.add("Alfa"));
    QCOMPARE(ws.dialogs.texts("ask"), std::vector<std::string>{kSaveNewQuestion});
    // The record open before the new one went to KOSZ/wpis.dat.
    auto lastBuffer = readAllRecords(ws.dataFile("KOSZ/wpis.dat"), contact::kRecordSize);
    QCOMPARE(lastBuffer.size(), std::size_t(1));
    QCOMPARE(idOf(lastBuffer[0]), std::string("1"));

    QVERIFY(ws.add("Beta"));
    lastBuffer = readAllRecords(ws.dataFile("KOSZ/wpis.dat"), contact::kRecordSize);
    QCOMPARE(idOf(lastBuffer[0]), std::string("2"));
    QCOMPARE(nameOf(lastBuffer[0]), std::string("Alfa"));

    const auto records = ws.records();
    QCOMPARE(ids(records), (std::vector<std::string>{"1", "2", "3"}));
    QCOMPARE(records[2].text(contact::datamodyfikacji.offset, contact::datamodyfikacji.capacity),
             std::string(kToday));
    QCOMPARE(readIdCounter(ws.dataFile("Admini/id_kl.dat")), 4);
    // The new record is the last entry, open on the card with its lock.
    QCOMPARE(ws.session.selectedLine(), 2);
    QCOMPARE(ws.card.identifier(), std::string("3"));
    QCOMPARE(ws.text(contact::nazwa1), std::string("Beta"));
    QVERIFY(!ws.session.adding());
    // The lock follows the open record: 3.k is created, and 2.k is released once Beta replaces
    // Alfa on the card.
    QVERIFY(fileExists(ws.dataFile("KOSZ/3.k")));
    QVERIFY(!fileExists(ws.dataFile("KOSZ/2.k")));
    QCOMPARE(ws.dialogs.errorCount(), 0);
}

// A save rewrites only what the card edits. The discount at kRabat, the 20th group flag and byte
// 1060 stay as stored, and a 70-character name is stored cut to the 60 characters the field holds.
void TestRecordLifecycle::savingChangesKeepsWhatTheCardDoesNotShow()
{
    QTemporaryDir tmp;
    const QString dir = makeDataDirectory(tmp);
    {
        Workstation first(dir, Program::Clients);
        QVERIFY(first.start());
        QVERIFY(first.add("Alfa"));
        // finish ends the first session, releasing its locks before the second workstation opens
        // the same records.
        first.session.finish();
    }
    // Invoicing keeps a discount in the record; group 20 set by an older card.
    const std::string mainFile = dir.toStdString() + "/DANE/spis_kl.dat";
    auto stored = readAllRecords(mainFile, contact::kRecordSize);
    stored[1].setText(contact::kRabat, 20, "7.5");
    stored[1].setByte(contact::kGroups + 19, 1);
    stored[1].setByte(1060, 0x42);
    writeAllRecords(mainFile, stored);

    Workstation ws(dir, Program::Clients);
    QVERIFY(ws.start());
    ws.life.open(1);
    // The group byte set in the file shows up on the card as groups[19].
    QVERIFY(ws.card.card.groups[19]);
    ws.text(contact::nazwa1) = std::string(70, 'N');
    ws.dialogs.answers.push_back(true);
    QVERIFY(ws.life.save());
    QCOMPARE(ws.dialogs.texts("ask").back(), std::string(kSaveChangesQuestion));

    const auto records = ws.records();
    QCOMPARE(records.size(), std::size_t(2));
    // The expected record is the stored one with only the cut name and the modification date
    // changed.
    Record expected = stored[1];
    expected.setText(contact::nazwa1.offset, contact::nazwa1.capacity, std::string(60, 'N'));
    expected.setText(contact::datamodyfikacji.offset, contact::datamodyfikacji.capacity, kToday);
    QCOMPARE(records[1].bytes(), expected.bytes());
    QCOMPARE(records[0].bytes(), stored[0].bytes());
    QCOMPARE(ws.session.selectedLine(), 1);
}

// Answering No makes save return false, puts the stored text back on the card and writes nothing.
// For a new record, No also leaves adding mode and returns to the record that was selected
// (identifier 2).
void TestRecordLifecycle::answeringNoDiscardsTheEdits()
{
    QTemporaryDir tmp;
    Workstation ws(makeDataDirectory(tmp), Program::Clients);
    QVERIFY(ws.start());
    QVERIFY(ws.add("Alfa"));
    const auto before = ws.records();
    ws.text(contact::nazwa1) = "Zmieniona";
    ws.dialogs.answers.push_back(false);
    QVERIFY(!ws.life.save());
    QCOMPARE(ws.text(contact::nazwa1), std::string("Alfa"));
    QCOMPARE(ws.records(), before);

    // A new record answered No: the record that was selected comes back.
    ws.life.toggleAdding();
    ws.text(contact::nazwa1) = "Nowa";
    ws.dialogs.answers.push_back(false);
    QVERIFY(!ws.life.save());
    QVERIFY(!ws.session.adding());
    QCOMPARE(ws.card.identifier(), std::string("2"));
    QCOMPARE(ws.records(), before);
}

// Toggling adding twice goes to a blank card and then back to the card exactly as it was; the
// typed text is dropped, and the lock 2.k is kept throughout.
void TestRecordLifecycle::addPressedTwiceReturnsToTheOpenRecord()
{
    QTemporaryDir tmp;
    Workstation ws(makeDataDirectory(tmp), Program::Clients);
    QVERIFY(ws.start());
    QVERIFY(ws.add("Alfa"));
    const contact::ContactCard shown = ws.card.card;
    ws.life.toggleAdding();
    QVERIFY(ws.session.adding());
    QCOMPARE(ws.card.card, contact::ContactCard{});
    ws.text(contact::nazwa1) = "porzucona";
    ws.life.toggleAdding();
    QVERIFY(!ws.session.adding());
    QCOMPARE(ws.card.card, shown);
    QVERIFY(fileExists(ws.dataFile("KOSZ/2.k")));
}

// Deleting identifier 2 at position 1 keeps the other records byte for byte and leaves
// DANE/spis.bak holding the kept records. The counter stays at 4, because identifiers are never
// handed back.
void TestRecordLifecycle::deletingTheMiddleRecord()
{
    QTemporaryDir tmp;
    Workstation ws(makeDataDirectory(tmp), Program::Clients);
    QVERIFY(ws.start());
    QVERIFY(ws.add("Alfa"));
    QVERIFY(ws.add("Beta"));
    const auto before = ws.records();
    ws.life.open(1);
    QCOMPARE(ws.card.identifier(), std::string("2"));
    ws.dialogs.answers.push_back(true);
    QVERIFY(ws.life.remove());

    QCOMPARE(ws.dialogs.texts("ask").back(), std::string(kDeleteQuestion));
    QCOMPARE(ws.lastShown("inform"), std::string(kDeletedNotice));
    const auto after = ws.records();
    QCOMPARE(after.size(), std::size_t(2));
    QCOMPARE(after[0].bytes(), before[0].bytes());
    QCOMPARE(after[1].bytes(), before[2].bytes());
    // The scratch file stays with the kept records.
    QCOMPARE(readAllRecords(ws.dataFile("DANE/spis.bak"), contact::kRecordSize), after);
    QCOMPARE(readIdCounter(ws.dataFile("Admini/id_kl.dat")), 4);
    // The first entry is open; the deleted record's lock is gone.
    QCOMPARE(ws.card.identifier(), std::string("1"));
    QVERIFY(!fileExists(ws.dataFile("KOSZ/2.k")));
    QVERIFY(fileExists(ws.dataFile("KOSZ/1.k")));
    QCOMPARE(ws.session.list().lines.size(), std::size_t(2));
    QCOMPARE(recordNumberOfLine(ws.session.list().lines[1]), 2);
}

// A fresh Producers base holds only its starting record; remove refuses with kLastEntryNotice
// before asking anything.
void TestRecordLifecycle::deletingTheOnlyEntryIsRefused()
{
    QTemporaryDir tmp;
    Workstation ws(makeDataDirectory(tmp), Program::Producers);
    QVERIFY(ws.start());
    const auto before = ws.records();
    QVERIFY(!ws.life.remove());
    QCOMPARE(ws.lastShown("inform"), std::string(kLastEntryNotice));
    QVERIFY(ws.dialogs.texts("ask").empty());
    QCOMPARE(ws.records(), before);
}

void TestRecordLifecycle::deleteAnsweredNoChangesNothing()
{
    QTemporaryDir tmp;
    Workstation ws(makeDataDirectory(tmp), Program::Clients);
    QVERIFY(ws.start());
    QVERIFY(ws.add("Alfa"));
    const auto before = ws.records();
    ws.dialogs.answers.push_back(false);
    QVERIFY(!ws.life.remove());
    QCOMPARE(ws.records(), before);
    // No scratch file exists, so spis.bak is written only after a Yes.
    QVERIFY(!fileExists(ws.dataFile("DANE/spis.bak")));
    QCOMPARE(ws.card.identifier(), std::string("1")); // the first entry opened
}

void TestRecordLifecycle::unstorableTextIsToldBeforeSaving_data()
{
    QTest::addColumn<bool>("saveAnyway");
    QTest::newRow("back to the card") << false;
    QTest::newRow("saved anyway") << true;
}

// Text that cannot be stored is reported field by field, with its characters joined by "\r",
// before the save question. "…", "€" and "Łódź" are storable, so miejscowosck is not listed. The
// first queued answer goes to this question and the second to the save question.
void TestRecordLifecycle::unstorableTextIsToldBeforeSaving()
{
    QFETCH(bool, saveAnyway);
    QTemporaryDir tmp;
    Workstation ws(makeDataDirectory(tmp), Program::Clients);
    QVERIFY(ws.start());
    ws.life.toggleAdding();
    ws.text(contact::nazwa1) = "Søren … € Ж 😀";
    ws.text(contact::miejscowosck) = "Łódź";
    ws.text(contact::mailo) = "ø@example.dk";
    ws.dialogs.answers = {saveAnyway, true};

    QCOMPARE(ws.life.save(), saveAnyway);
    const std::string question = std::string(kUnstorableTextStart) + "\rNazwa: ø Ж 😀" +
                                 "\rOsoba odpowiedzialna za kontakt, E-mail: ø" + kUnstorableTextEnd;
    QCOMPARE(ws.dialogs.texts("ask").front(), question);
    if (!saveAnyway) {
        // Nothing written, the card as the user left it, still a new record.
        QCOMPARE(ws.dialogs.texts("ask").size(), std::size_t(1));
        QCOMPARE(ws.records().size(), std::size_t(1));
        QCOMPARE(ws.text(contact::nazwa1), std::string("Søren … € Ж 😀"));
        QVERIFY(ws.session.adding());
        return;
    }
    QCOMPARE(ws.dialogs.texts("ask").back(), std::string(kSaveNewQuestion));
    // Each unstorable character is stored as one "?": "Søren … € Ж 😀" becomes "S?ren … € ? ?".
    QCOMPARE(nameOf(ws.records().back()), std::string("S?ren … € ? ?"));
}

void TestRecordLifecycle::deleteWhileAddingAsksOverTheStoredRecord_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Tak") << true;
    QTest::newRow("Nie") << false;
}

// The delete question is shown over the stored record (identifier 2, "Alfa"), not over the draft
// typed while adding; whileShown captures the card at that moment. Either answer leaves adding
// mode, and only Yes removes identifier 2.
void TestRecordLifecycle::deleteWhileAddingAsksOverTheStoredRecord()
{
    QFETCH(bool, yes);
    QTemporaryDir tmp;
    Workstation ws(makeDataDirectory(tmp), Program::Clients);
    QVERIFY(ws.start());
    QVERIFY(ws.add("Alfa"));
    QVERIFY(ws.add("Beta"));
    ws.life.open(1);
    ws.life.toggleAdding();
    ws.text(contact::nazwa1) = "Nowa";

    std::string onTheCard;
    ws.dialogs.whileShown = [&](const ScriptedDialogs::Shown &dialog) {
        if (dialog.text == kDeleteQuestion)
            onTheCard = ws.card.identifier() + " " + ws.text(contact::nazwa1);
    };
    ws.dialogs.answers.push_back(yes);
    QCOMPARE(ws.life.remove(), yes);
    QCOMPARE(onTheCard, std::string("2 Alfa"));
    QVERIFY(!ws.session.adding());
    QCOMPARE(ids(ws.records()), yes ? (std::vector<std::string>{"1", "3"}) : (std::vector<std::string>{"1", "2", "3"}));
}

// remember copies the card, including the unsaved nip and category, into the remembered record
// without touching the main file. insertRemembered in another program fills the open card's fields
// but keeps its identifier (2), so the save then stores the producer's data in place of record 2.
void TestRecordLifecycle::rememberInProducersInsertInClients()
{
    QTemporaryDir tmp;
    const QString dir = makeDataDirectory(tmp);
    Workstation producers(dir, Program::Producers);
    QVERIFY(producers.start());
    QVERIFY(producers.add("Producent"));
    producers.text(contact::nip) = "123-456-78-90";
    producers.card.card.categories[4] = true;
    producers.life.remember();
    // Remembering writes nothing into the main file.
    QCOMPARE(nameOf(producers.records()[1]), std::string("Producent"));
    QCOMPARE(producers.records()[1].text(contact::nip.offset, contact::nip.capacity), std::string());

    Workstation clients(dir, Program::Clients);
    QVERIFY(clients.start());
    QVERIFY(clients.add("Klient"));
    QVERIFY(clients.add("Drugi klient"));
    clients.life.open(1);
    QCOMPARE(clients.card.identifier(), std::string("2"));
    clients.life.insertRemembered();
    QCOMPARE(clients.text(contact::nazwa1), std::string("Producent"));
    QCOMPARE(clients.text(contact::nip), std::string("123-456-78-90"));
    QVERIFY(clients.card.card.categories[4]);
    QCOMPARE(clients.card.identifier(), std::string("2"));

    clients.dialogs.answers.push_back(true);
    QVERIFY(clients.life.save());
    const auto records = clients.records();
    QCOMPARE(ids(records), (std::vector<std::string>{"1", "2", "3"}));
    QCOMPARE(nameOf(records[1]), std::string("Producent"));
    QVERIFY(records[1].flag(contact::kCategories + 4));
    QCOMPARE(nameOf(records[2]), std::string("Drugi klient"));
}

// With no remembered record, one error names wpis_pr.dat, and both the card and the session buffer
// stay as they were.
void TestRecordLifecycle::insertWithoutRememberedRecordLeavesTheCard()
{
    QTemporaryDir tmp;
    Workstation ws(makeDataDirectory(tmp), Program::Clients);
    QVERIFY(ws.start());
    QVERIFY(ws.add("Alfa"));
    const auto shown = ws.card.card;
    const Record buffer = ws.session.buffer();
    ws.life.insertRemembered();
    QCOMPARE(ws.dialogs.errorCount(), 1);
    QVERIFY(QString::fromStdString(ws.dialogs.texts("error")[0]).contains(QStringLiteral("wpis_pr.dat")));
    QCOMPARE(ws.card.card, shown);
    QCOMPARE(ws.session.buffer(), buffer);
}

void TestRecordLifecycle::counterPanel_data()
{
    // The base holds identifiers 1, 7 and 3; the counter stands at 10.
    QTest::addColumn<bool>("boss");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice"); // empty: none
    QTest::addColumn<int>("counter");
    // The range notice covers anything that is not a whole number from 1 to 2147483647, which is
    // why rows such as "12abc", "0", "-5" and "2147483648" get it.
    const QString range = QString::fromUtf8(kCounterRangeNotice);
    // The taken notice names the largest identifier in the file, 7.
    const QString taken = QString::fromUtf8(kCounterTakenNotice) + "7" + QString::fromUtf8(kCounterTakenEnd);
    QTest::newRow("above the largest identifier") << true << "15" << "" << 15;
    // A value is accepted if it is above the largest identifier, even when it is below the current
    // counter.
    QTest::newRow("just above it, lower than the counter") << true << "8" << "" << 8;
    QTest::newRow("blanks around the number") << true << " 15 " << "" << 15;
    QTest::newRow("unchanged") << true << "10" << "" << 10;
    QTest::newRow("largest possible") << true << "2147483647" << "" << 2147483647;
    QTest::newRow("the largest identifier") << true << "7" << taken << 10;
    QTest::newRow("below the largest identifier") << true << "5" << taken << 10;
    QTest::newRow("letters") << true << "abc" << range << 10;
    QTest::newRow("digits then letters") << true << "12abc" << range << 10;
    QTest::newRow("empty") << true << "" << range << 10;
    QTest::newRow("zero") << true << "0" << range << 10;
    QTest::newRow("negative") << true << "-5" << range << 10;
    QTest::newRow("above 2147483647") << true << "2147483648" << range << 10;
    // Without boss rights the value is never checked; only the boss-only notice appears.
    QTest::newRow("ordinary user") << false << "15" << QString::fromUtf8(Dialogs::kBossOnlyNotice) << 10;
}

// The boss passes the value the panel proposes, while an ordinary user passes 10. setCounter
// succeeds exactly when no notice is shown, and the next add then receives the counter's value;
// typing "8", for example, makes the new record's identifier "8".
void TestRecordLifecycle::counterPanel()
{
    QFETCH(bool, boss);
    QFETCH(QString, typed);
    QFETCH(QString, notice);
    QFETCH(int, counter);
    QTemporaryDir tmp;
    const std::string dir = makeDataDirectory(tmp).toStdString();
    writeAllRecords(dir + "/DANE/spis_kl.dat",
                    {testing::contactRecord("1"), testing::contactRecord("7"), testing::contactRecord("3")});
    writeIdCounter(dir + "/Admini/id_kl.dat", 10);
    Workstation ws(QString::fromStdString(dir), Program::Clients, boss);
    QVERIFY(ws.start());
    const int shown = boss ? *ws.life.counterForPanel() : 10;
    // Clearing the log makes lastShown reflect only what setCounter showed.
    ws.dialogs.shown.clear();

    QCOMPARE(ws.life.setCounter(shown, typed.toStdString()), notice.isEmpty());
    QCOMPARE(QString::fromStdString(ws.lastShown("inform")), notice);
    QCOMPARE(readIdCounter(ws.dataFile("Admini/id_kl.dat")), counter);
    QVERIFY(ws.add("Nowy"));
    QCOMPARE(idOf(ws.records().back()), std::to_string(counter));
}

void TestRecordLifecycle::counterPanelLeftUnchangedWritesNothing()
{
    // The panel shows 2; meanwhile another workstation saves a firm, which gets 2.
    QTemporaryDir tmp;
    const QString dir = makeDataDirectory(tmp);
    Workstation boss(dir, Program::Clients, true);
    Workstation other(dir, Program::Clients);
    QVERIFY(boss.start());
    QVERIFY(other.start());
    const auto shown = boss.life.counterForPanel();
    QCOMPARE(*shown, 2);
    QVERIFY(other.add("Druga"));
    QCOMPARE(idOf(other.records().back()), std::string("2"));

    // "Zapisz zmiany" without a change closes the panel and gives 2 out no second time.
    QVERIFY(boss.life.setCounter(*shown, "2"));
    // Text equal to the shown value writes nothing, so the counter keeps the 3 that the other
    // workstation's save left.
    QCOMPARE(readIdCounter(boss.dataFile("Admini/id_kl.dat")), 3);
    // A change to the taken value is refused: the firm saved meanwhile holds it.
    QVERIFY(!boss.life.setCounter(*shown, " 2"));
    QCOMPARE(boss.lastShown("inform"), std::string(kCounterTakenNotice) + "2" + kCounterTakenEnd);
    QVERIFY(other.add("Trzecia"));
    // Trzecia gets 3 because the counter was never set back to 2.
    QCOMPARE(ids(other.records()), (std::vector<std::string>{"1", "2", "3"}));
}

// A forked child takes 3000 identifiers while the parent sets the counter 3000 times, alternating
// 101 and 100. The child exits 2 if an identifier comes back negative and 1 on an IoError, so
// status 0 together with no parent errors means neither side ever saw a failed or broken counter.
void TestRecordLifecycle::counterSetWhileAnotherWorkstationTakesIdentifiers()
{
    QTemporaryDir tmp;
    Workstation boss(makeDataDirectory(tmp), Program::Clients, true);
    QVERIFY(boss.start());
    const std::string counter = boss.dataFile("Admini/id_kl.dat");
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    // The child ends with _exit, which skips static destructors and exit handlers, so it never
    // runs the parent's Qt and QtTest teardown.
    if (child == 0) {
        try {
            for (int i = 0; i < 3000; ++i)
                if (takeNextIdentifier(counter) < 0)
                    ::_exit(2);
        } catch (const IoError &) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    for (int i = 0; i < 3000; ++i)
        QVERIFY(boss.life.setCounter(0, i % 2 ? "100" : "101"));
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(boss.dialogs.errorCount(), 0);
}

void TestRecordLifecycle::lockRefusedAndReleasedBetweenWorkstations()
{
    QTemporaryDir tmp;
    const QString dir = makeDataDirectory(tmp);
    Workstation a(dir, Program::Producers);
    QVERIFY(a.start());
    QVERIFY(a.add("Alfa")); // A holds 2.p
    Workstation b(dir, Program::Producers);
    QVERIFY(b.start()); // B holds 1.p
    QVERIFY(fileExists(b.dataFile("KOSZ/1.p")));

    QCOMPARE(b.life.open(1), MainSession::OpenResult::Refused);
    QCOMPARE(b.lastShown("inform"), std::string(kRecordBusyNotice));
    QCOMPARE(b.card.card, contact::ContactCard{});
    QCOMPARE(b.session.buffer(), Record(contact::kRecordSize));
    // B gave up 1.p on the way; A's lock file is untouched.
    QVERIFY(!fileExists(b.dataFile("KOSZ/1.p")));
    QCOMPARE(readWholeFile(a.dataFile("KOSZ/2.p")), std::string("\x01\0\0\0", 4));

    // The blank card can be neither saved over nor deleted.
    const auto before = a.records();
    b.text(contact::nazwa1) = "nadpisanie";
    // Both Yes answers stay queued, but save and remove refuse from the blank card with
    // kNoOpenRecordNotice before any question.
    b.dialogs.answers = {true, true};
    QVERIFY(!b.life.save());
    QVERIFY(!b.life.remove());
    QCOMPARE(b.lastShown("inform"), std::string(kNoOpenRecordNotice));
    QVERIFY(b.dialogs.texts("ask").empty());
    QCOMPARE(b.records(), before);

    // A moves to record 1: 2.p goes, and B may open 2 now.
    QCOMPARE(a.life.open(0), MainSession::OpenResult::Shown);
    QVERIFY(!fileExists(a.dataFile("KOSZ/2.p")));
    QCOMPARE(b.life.open(1), MainSession::OpenResult::Shown);
    QCOMPARE(b.text(contact::nazwa1), std::string("Alfa"));

    // Reopening one's own record keeps the lock.
    QCOMPARE(b.life.open(1), MainSession::OpenResult::Shown);
    QVERIFY(fileExists(b.dataFile("KOSZ/2.p")));

    // finish releases each workstation's lock, so no .p file remains in KOSZ.
    a.session.finish();
    b.session.finish();
    QVERIFY(QDir(dir + QStringLiteral("/KOSZ")).entryList({QStringLiteral("*.p")}, QDir::Files).isEmpty());
}

// Each round forks two children that prepare and build the list but do not initialise, then block
// reading the pipe. The parent closes both ends, so the read returns end-of-file to both children
// at once. Exit 0 means shown, 1 refused and 2 anything else; each round needs exactly one of
// each.
void TestRecordLifecycle::lockTakenByOneOfTwoProcesses()
{
    QTemporaryDir tmp;
    const QString dir = makeDataDirectory(tmp);
    {
        Workstation setup(dir, Program::Clients);
        QVERIFY(setup.start());
        QVERIFY(setup.add("Alfa"));
        // The setup session is finished so that no lock of its own remains before the race.
        setup.session.finish();
    }
    // Two processes open record 2 at the same moment, again and again: exactly
    // one of them gets it each time.
    for (int round = 0; round < 20; ++round) {
        int go[2];
        QVERIFY(::pipe(go) == 0);
        pid_t children[2];
        for (pid_t &child : children) {
            child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                ::close(go[1]);
                Workstation ws(dir, Program::Clients);
                ws.session.prepare(kToday);
                ws.session.buildList();
                char c;
                (void)!::read(go[0], &c, 1);
                const auto result = ws.session.openLine(1);
                ::_exit(result == MainSession::OpenResult::Shown ? 0
                        : result == MainSession::OpenResult::Refused ? 1
                                                                     : 2);
            }
        }
        ::close(go[0]);
        ::close(go[1]); // both children start at once
        int shown = 0, refused = 0;
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            QVERIFY(WIFEXITED(status));
            shown += WEXITSTATUS(status) == 0;
            refused += WEXITSTATUS(status) == 1;
        }
        QCOMPARE(shown, 1);
        QCOMPARE(refused, 1);
        // The winner leaves via _exit without finishing, so its 2.k stays behind. Removing it lets
        // the next round start with no lock, and the removal succeeding shows the winner really
        // created it.
        QVERIFY(QFile::remove(dir + QStringLiteral("/KOSZ/2.k")));
    }
}

void TestRecordLifecycle::recordMovedByAnotherWorkstation_data()
{
    QTest::addColumn<bool>("sorted"); // else: a record before it deleted
    QTest::addColumn<bool>("deleting");
    QTest::newRow("deleted before, save") << false << false;
    QTest::newRow("sorted, save") << true << false;
    QTest::newRow("deleted before, delete") << false << true;
    QTest::newRow("sorted, delete") << true << true;
}

// A's list is built before B changes the file: B either reverses it, putting identifier 3 at
// position 1, or deletes identifier 2, which also moves identifier 3 to position 1. A's save or
// remove must still find the record by identifier and leave every other record as B left it.
void TestRecordLifecycle::recordMovedByAnotherWorkstation()
{
    QFETCH(bool, sorted);
    QFETCH(bool, deleting);
    QTemporaryDir tmp;
    const QString dir = makeDataDirectory(tmp);
    Workstation a(dir, Program::Clients);
    QVERIFY(a.start());
    for (const char *name : {"Alfa", "Beta", "Gamma"})
        QVERIFY(a.add(name));
    a.life.open(2); // id 3, "Beta", at position 2
    QCOMPARE(a.card.identifier(), std::string("3"));

    Workstation b(dir, Program::Clients);
    QVERIFY(b.start());
    if (sorted) {
        auto records = b.records();
        std::reverse(records.begin(), records.end());
        writeAllRecords(b.dataFile("DANE/spis_kl.dat"), records);
    } else {
        b.life.open(1);
        b.dialogs.answers.push_back(true);
        QVERIFY(b.life.remove());
    }
    // Read after B's change, so the expectations are relative to the moved file.
    const auto before = a.records();

    if (deleting) {
        a.dialogs.answers.push_back(true);
        QVERIFY(a.life.remove());
        auto expected = before;
        expected.erase(std::find_if(expected.begin(), expected.end(),
                                    [](const Record &r) { return idOf(r) == "3"; }));
        QCOMPARE(a.records(), expected);
    } else {
        a.text(contact::nazwa1) = "Beta po zmianie";
        a.dialogs.answers.push_back(true);
        QVERIFY(a.life.save());
        const auto after = a.records();
        QCOMPARE(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (idOf(after[i]) == "3")
                QCOMPARE(nameOf(after[i]), std::string("Beta po zmianie"));
            else
                QCOMPARE(after[i], before[i]);
        }
        QCOMPARE(a.card.identifier(), std::string("3"));
    }
}

void TestRecordLifecycle::openingALineWhoseRecordMoved_data()
{
    // What another workstation did after this one built its list.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("position"); // where the line's firm is now, -1: gone
    // Positions are 0-based. Reversed, the order is [4, 3, 2, 1], so Gamma (identifier 4) is at 0;
    // with Alfa (identifier 2) deleted it is [1, 3, 4], so Gamma is at 2.
    QTest::newRow("sorted") << "sorted" << 0;
    QTest::newRow("a record before it deleted") << "delete Alfa" << 2;
    QTest::newRow("the record itself deleted") << "delete Gamma" << -1;
}

void TestRecordLifecycle::openingALineWhoseRecordMoved()
{
    QFETCH(QString, change);
    QFETCH(int, position);
    QTemporaryDir tmp;
    const QString dir = makeDataDirectory(tmp);
    Workstation a(dir, Program::Clients);
    QVERIFY(a.start());
    for (const char *name : {"Alfa", "Beta", "Gamma"})
        QVERIFY(a.add(name));
    a.life.open(0); // its lock on firm 1
    Workstation b(dir, Program::Clients);
    QVERIFY(b.start());
    if (change == "sorted") {
        auto records = b.records();
        std::reverse(records.begin(), records.end());
        writeAllRecords(b.dataFile("DANE/spis_kl.dat"), records);
    } else {
        b.life.open(change == "delete Alfa" ? 1 : 3);
        b.dialogs.answers.push_back(true);
        QVERIFY(b.life.remove());
        b.life.open(0);
    }

    // A clicks "Gamma" in the list it built before.
    a.dialogs.shown.clear();
    const auto result = a.life.open(3);
    if (position >= 0) {
        QCOMPARE(result, MainSession::OpenResult::Shown);
        QCOMPARE(a.text(contact::nazwa1), std::string("Gamma"));
        QCOMPARE(a.session.currentRecord(), position);
        QVERIFY(fileExists(a.dataFile("KOSZ/4.k")));
        QVERIFY(a.dialogs.shown.empty());
        return;
    }
    // Gone: no other firm on the card, the list built anew and nothing held.
    QCOMPARE(a.lastShown("inform"), std::string(kLineRecordGoneNotice));
    QVERIFY(a.card.identifier().empty());
    QVERIFY(a.text(contact::nazwa1).empty());
    QCOMPARE(a.session.list().lines.size(), std::size_t(3));
    QCOMPARE(a.session.selectedLine(), -1);
    QVERIFY(!fileExists(a.dataFile("KOSZ/1.k")));
    QVERIFY(!fileExists(a.dataFile("KOSZ/4.k")));
    // Nothing can be saved over another record from the blank card.
    a.dialogs.answers.push_back(true);
    QVERIFY(!a.life.save());
}

void TestRecordLifecycle::recordGoneBeforeWriting_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::newRow("save") << false;
    QTest::newRow("delete") << true;
}

// A has identifier 3 (Beta) open when the main file is rewritten without it. Both save and remove
// refuse with kRecordGoneNotice, leave the file byte-identical, and raise no error.
void TestRecordLifecycle::recordGoneBeforeWriting()
{
    QFETCH(bool, deleting);
    QTemporaryDir tmp;
    Workstation a(makeDataDirectory(tmp), Program::Clients);
    QVERIFY(a.start());
    QVERIFY(a.add("Alfa"));
    QVERIFY(a.add("Beta"));
    // Another workstation took record 3 out (with records from another base in its place).
    auto records = a.records();
    records.erase(records.begin() + 2);
    writeAllRecords(a.dataFile("DANE/spis_kl.dat"), records);
    const std::string before = readWholeFile(a.dataFile("DANE/spis_kl.dat"));

    a.text(contact::nazwa1) = "Beta po zmianie";
    a.dialogs.answers.push_back(true);
    // While the notice waits for the user, the main file is free for the
    // rewrites of other workstations.
    bool freeWhileShown = true;
    a.dialogs.whileShown = [&](const ScriptedDialogs::Shown &dialog) {
        if (dialog.kind != "inform")
            return;
        const int fd = ::open(a.dataFile("DANE/spis_kl.dat").c_str(), O_RDONLY | O_CLOEXEC);
        freeWhileShown = freeWhileShown && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
    };
    QVERIFY(!(deleting ? a.life.remove() : a.life.save()));
    QVERIFY(freeWhileShown);
    QCOMPARE(a.dialogs.texts("inform"), std::vector<std::string>{kRecordGoneNotice});
    QCOMPARE(readWholeFile(a.dataFile("DANE/spis_kl.dat")), before);
    QCOMPARE(a.dialogs.errorCount(), 0);
}

// Identifier "../../x" would build a lock path outside KOSZ. Opening it is refused with a notice
// naming the text, no file is created or deleted anywhere (record 1's lock is kept), and save and
// remove are refused as well.
void TestRecordLifecycle::identifierThatCannotNameAFile()
{
    QTemporaryDir tmp;
    const QString dir = makeDataDirectory(tmp);
    Workstation a(dir, Program::Clients);
    QVERIFY(a.start());
    QVERIFY(a.add("Alfa"));
    auto records = a.records();
    records[1].setText(contact::id.offset, contact::id.capacity, "../../x");
    writeAllRecords(a.dataFile("DANE/spis_kl.dat"), records);
    QVERIFY(a.session.buildList());
    const QStringList locksBefore = QDir(dir + QStringLiteral("/KOSZ")).entryList(QDir::Files);

    QCOMPARE(a.life.open(1), MainSession::OpenResult::Refused);
    QVERIFY(QString::fromStdString(a.lastShown("inform")).contains(QStringLiteral("../../x")));
    QCOMPARE(a.card.card, contact::ContactCard{});
    // The lock of record 1 is still held: nothing was deleted or created for the text.
    QCOMPARE(QDir(dir + QStringLiteral("/KOSZ")).entryList(QDir::Files), locksBefore);
    QVERIFY(!QFile::exists(tmp.path() + QStringLiteral("/x.k")));
    QVERIFY(!QFile::exists(QDir::cleanPath(tmp.path() + QStringLiteral("/../x.k"))));

    a.dialogs.answers = {true, true};
    QVERIFY(!a.life.save());
    QVERIFY(!a.life.remove());
    QCOMPARE(a.records(), records);
}

namespace {

// Numbers no record: the save is refused after the Yes.
struct RefusingNumbering : RecordNumbering {
    void whileLocked(const std::function<void()> &save) override { save(); }
    std::string number(Record &) override { return "Numeracja odmówiła."; }
};

// Encodes the value as four little-endian bytes through its unsigned form: 10 becomes 0a 00 00 00,
// and -1 becomes ff ff ff ff.
std::string le32(std::int32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(i)] = char((std::uint32_t(value) >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

// The file holds identifiers 1, 7 and 3. A counter of 5 or 7 is well-formed but not above 7, so
// the first new record gets 8 and one notice at that add. Counters of -1 or 0, or files of 0 or 2
// bytes, are reported damaged at start, and the first new identifier is also 8.
void TestRecordLifecycle::counterStates_data()
{
    QTest::addColumn<QByteArray>("counter");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<int>("first");
    const auto bytes = [](const std::string &b) { return QByteArray(b.data(), qsizetype(b.size())); };
    QTest::newRow("4 bytes, sound") << bytes(le32(10)) << false << 10;
    QTest::newRow("4 bytes, behind the file") << bytes(le32(5)) << false << 8;
    QTest::newRow("4 bytes, the largest in the file") << bytes(le32(7)) << false << 8;
    QTest::newRow("-1") << bytes(le32(-1)) << true << 8;
    QTest::newRow("0") << bytes(le32(0)) << true << 8;
    QTest::newRow("0 bytes") << QByteArray() << true << 8;
    QTest::newRow("2 bytes") << QByteArray("\x0a\x00", 2) << true << 8;
}

// Whatever the counter holds, a refused save leaves it byte for byte, the start
// tells of a damaged one, and no new record gets an identifier the file has.
void TestRecordLifecycle::counterStates()
{
    QFETCH(QByteArray, counter);
    QFETCH(bool, damaged);
    QFETCH(int, first);
    QTemporaryDir tmp;
    const std::string dir = makeDataDirectory(tmp).toStdString();
    writeAllRecords(dir + "/DANE/spis_kl.dat",
                    {testing::contactRecord("1"), testing::contactRecord("7"), testing::contactRecord("3")});
    const std::string counterFile = dir + "/Admini/id_kl.dat";
    // Writes the raw bytes directly, so malformed lengths can be set up, which writeIdCounter
    // would not produce.
    writeFileAtomically(counterFile, counter.toStdString());
    Workstation ws(QString::fromStdString(dir), Program::Clients);
    QVERIFY(ws.start());
    const auto informs = ws.dialogs.texts("inform");
    const bool told = std::any_of(informs.begin(), informs.end(), [](const std::string &t) {
        return t.find("Admini/id_kl.dat (licznik identyfikatorów) jest uszkodzony") != std::string::npos;
    });
    QCOMPARE(told, damaged);

    // A refused save: nothing stored, the counter exactly as it was.
    RefusingNumbering refusing;
    // A second lifecycle over the same session and card, using the refusing numbering.
    RecordLifecycle numbered(ws.session, ws.card, &refusing);
    numbered.toggleAdding();
    ws.text(contact::nazwa1) = "Odrzucony";
    ws.dialogs.answers.push_back(true);
    QVERIFY(!numbered.save());
    QCOMPARE(ws.lastShown("inform"), std::string("Numeracja odmówiła."));
    // The refused save leaves the counter exactly as it was, even a damaged one.
    QCOMPARE(readWholeFile(counterFile), counter.toStdString());
    QCOMPARE(ws.records().size(), std::size_t(3));
    // Adding mode must be left first, because ws.add toggles again and a second toggle would
    // return to the open record instead of starting a new one.
    numbered.toggleAdding();
    QVERIFY(!ws.session.adding());

    ws.dialogs.shown.clear();
    QVERIFY(ws.add("Pierwszy"));
    QCOMPARE(idOf(ws.records().back()), std::to_string(first));
    // Any first identifier other than the sound 10 means the counter was replaced, and the add
    // reports the identifier it gave.
    const bool repaired = first != 10;
    QCOMPARE(ws.dialogs.texts("inform").size(), std::size_t(repaired ? 1 : 0));
    if (repaired)
        QVERIFY(QString::fromStdString(ws.lastShown("inform"))
                    .contains(QStringLiteral("Nowy wpis otrzymał identyfikator %1").arg(first)));
    QVERIFY(ws.add("Drugi"));
    // After two adds the counter holds first + 2 in four bytes: for the empty file, Pierwszy gets
    // 8, Drugi 9, and the counter holds 10.
    QCOMPARE(readIdCounter(counterFile), first + 2);
    QCOMPARE(readWholeFile(counterFile).size(), std::size_t(4));
    // No identifier handed out twice.
    const auto all = ids(ws.records());
    // A set as large as the list means no identifier occurs twice.
    QCOMPARE(std::set<std::string>(all.begin(), all.end()).size(), all.size());
    QCOMPARE(ws.dialogs.errorCount(), 0);
}

// The panel opens over a damaged counter, proposing the largest identifier + 1;
// "Zapisz zmiany" with the proposal writes it.
void TestRecordLifecycle::counterPanelOverADamagedCounter()
{
    QTemporaryDir tmp;
    const std::string dir = makeDataDirectory(tmp).toStdString();
    writeAllRecords(dir + "/DANE/spis_kl.dat", {testing::contactRecord("1"), testing::contactRecord("7")});
    // A 2-byte counter counts as damaged.
    writeFileAtomically(dir + "/Admini/id_kl.dat", std::string("\x01\x00", 2));
    Workstation ws(QString::fromStdString(dir), Program::Clients, true);
    QVERIFY(ws.start());
    ws.dialogs.shown.clear();
    const auto shown = ws.life.counterForPanel();
    QVERIFY(shown);
    // The proposal is the largest identifier, 7, plus 1.
    QCOMPARE(*shown, 8);
    QVERIFY(QString::fromStdString(ws.lastShown("inform")).contains(QStringLiteral("jest uszkodzony")));
    // Below the largest identifier: refused, the counter still damaged.
    QVERIFY(!ws.life.setCounter(*shown, "7"));
    // The refused value leaves the 2-byte file untouched.
    QCOMPARE(readWholeFile(dir + "/Admini/id_kl.dat").size(), std::size_t(2));
    // Over a damaged counter the proposal itself is written, even though its text is unchanged.
    QVERIFY(ws.life.setCounter(*shown, "8"));
    QCOMPARE(readIdCounter(dir + "/Admini/id_kl.dat"), 8);
    QCOMPARE(ws.dialogs.errorCount(), 0);
}

void TestRecordLifecycle::bossDeletesARecordWithoutDigitIdentifier_data()
{
    QTest::addColumn<bool>("boss");
    QTest::addColumn<bool>("yes");
    QTest::newRow("boss, Yes") << true << true;
    QTest::newRow("boss, No") << true << false;
    QTest::newRow("ordinary user") << false << true;
}

// A record whose identifier is not digits never reaches the card; the boss
// deletes it after a question naming its position, nobody else can.
void TestRecordLifecycle::bossDeletesARecordWithoutDigitIdentifier()
{
    // Identifier "x/1" at 0-based position 2 cannot be opened, and only the boss's refusal notice
    // offers deletion. remove then targets that record: the boss is asked
    // unopenableDeleteQuestion, naming its 1-based position 3, the file and the identifier, while
    // anyone else gets the boss-only notice and no question.
    QFETCH(bool, boss);
    QFETCH(bool, yes);
    QTemporaryDir tmp;
    const std::string dir = makeDataDirectory(tmp).toStdString();
    const std::vector<Record> stored{testing::contactRecord("1"), testing::contactRecord("2"),
                                     testing::contactRecord("x/1", {{contact::nazwa1, "Zepsuty"}}),
                                     testing::contactRecord("4")};
    writeAllRecords(dir + "/DANE/spis_kl.dat", stored);
    Workstation ws(QString::fromStdString(dir), Program::Clients, boss);
    QVERIFY(ws.start());
    QCOMPARE(ws.life.open(2), MainSession::OpenResult::Refused);
    QCOMPARE(QString::fromStdString(ws.lastShown("inform")).contains(QStringLiteral("Szef może usunąć")), boss);
    ws.dialogs.answers.push_back(yes);
    QCOMPARE(ws.life.remove(), boss && yes);
    if (!boss) {
        QCOMPARE(ws.lastShown("inform"), std::string(Dialogs::kBossOnlyNotice));
        QVERIFY(ws.dialogs.texts("ask").empty());
        QCOMPARE(ws.records(), stored);
        return;
    }
    QCOMPARE(ws.dialogs.texts("ask").back(), unopenableDeleteQuestion(3, "DANE/spis_kl.dat", "x/1"));
    QCOMPARE(ids(ws.records()), yes ? (std::vector<std::string>{"1", "2", "4"}) : ids(stored));
    QCOMPARE(ws.dialogs.errorCount(), 0);
    // The records with identifiers are deleted as ever.
    ws.life.open(1);
    ws.dialogs.answers.push_back(true);
    QVERIFY(ws.life.remove());
    QCOMPARE(ws.dialogs.texts("ask").back(), std::string(kDeleteQuestion));
}

QTEST_APPLESS_MAIN(TestRecordLifecycle)
#include "tst_record_lifecycle.moc"
