/*
 * Tests per-record lock files in the data directory's KOSZ folder, with competing workstations
 * played by child processes that hold a lock until they are killed. RecordLock::open answers
 * Taken, TakenOver or Refused, and the cases check that a killed holder's leftover file is taken
 * over once, a live holder refuses, racing takers produce exactly one winner, and release removes
 * the file. Admin listing and clearing, behaviour when the file system refuses every lock call,
 * the start-up notice about missing lock support, and exclusive use of the whole folder for a
 * restore are covered as well. NoLocks swaps the lock call for one that always fails and restores
 * it when destroyed.
 */
#include "browser/main_session.h"
#include "common/data_folder_use.h"
#include "common/files.h"
#include "common/lock_support.h"
#include "common/record_lock.h"
#include "contacts/contact_variant.h"
#include "platform/scripted_dialogs.h"
#include "support/child_process.h"
#include "support/contact_fixture.h"

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/file.h>
#include <unistd.h>

using namespace office;
using office::testing::DataDirectoryFixture;

namespace {

// A file system without locks: every lock is refused as by a share mounted without them.
int noLocks(int, int)
{
    // Setting errno before returning -1 lets the caller tell a file system without locks apart
    // from ordinary contention.
    errno = ENOLCK;
    return -1;
}

// replaceLockCall returns the previous call, which is kept in before and put back on destruction,
// so one case cannot leave locks disabled for the next.
struct NoLocks {
    LockCall before = replaceLockCall(noLocks);
    ~NoLocks() { replaceLockCall(before); }
};

// A workstation in a child process that takes the lock and keeps it until it is
// killed; returns when the lock is taken.
pid_t holdInChild(const std::string &lockPath)
{
    // The pipe carries the child's outcome, so the parent returns only once the lock has been
    // taken or refused.
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t pid = office::testing::startChild([&] {
        ::close(ready[0]);
        RecordLock lock;
        // Anything but Refused counts as holding, so taking over a stale file also reports 't'.
        const char outcome = lock.open(lockPath) == RecordLock::Outcome::Refused ? 'r' : 't';
        (void)!::write(ready[1], &outcome, 1);
        // Pausing forever keeps the RecordLock alive; only a signal ends the child, and SIGKILL
        // skips destructors, so the lock file stays behind.
        for (;;)
            ::pause();
    });
    ::close(ready[1]);
    char outcome = 0;
    (void)!::read(ready[0], &outcome, 1);
    ::close(ready[0]);
    // -1 covers a failed pipe, a refused lock and a child that died before writing; callers check
    // holder > 0.
    return outcome == 't' ? pid : -1;
}

// Waiting after SIGKILL reaps the child, so its locks are gone before the test continues.
void killChild(pid_t pid)
{
    ::kill(pid, SIGKILL);
    office::testing::waitChild(pid);
}

// Expected raw bytes of a lock file; the explicit length of 4 is needed because the literal
// contains NUL bytes.
const std::string kLockContent("\x01\0\0\0", 4);

} // namespace

class TestRecordLock : public QObject {
    Q_OBJECT
private slots:
    void killedHolderIsTakenOverOnce();
    void liveHolderRefusesAndSaysSinceWhen();
    void racingTakersOfAStaleLockExactlyOneWins_data();
    void racingTakersOfAStaleLockExactlyOneWins();
    void lockFileDeletedByHandIsTakenAgain();
    void adminListsAndClearsOnlyStaleLocks();
    void withoutLocksTheFileAloneDecides();
    void withoutLocksEveryStartSaysSo();
    void restoreNeedsTheFolderFree();
};

void TestRecordLock::killedHolderIsTakenOverOnce()
{
    DataDirectoryFixture data;
    const std::string path = data.path("KOSZ/27.k");
    const pid_t holder = holdInChild(path);
    QVERIFY(holder > 0);
    QCOMPARE(readWholeFile(path), kLockContent);
    killChild(holder); // kill -9: the file stays behind
    QVERIFY(fileExists(path));

    RecordLock lock;
    // The file's holder is gone, so open takes it over rather than refusing.
    QCOMPARE(lock.open(path), RecordLock::Outcome::TakenOver);
    // since is a time stamp set no later than now.
    QVERIFY(lock.since() > 0 && lock.since() <= std::time(nullptr));
    QCOMPARE(readWholeFile(path), kLockContent); // the format is as before
    // The takeover notice includes the lock time as formatted by lockTimeText.
    QVERIFY(recordTakenOverNotice(lock.since()).find(lockTimeText(lock.since())) != std::string::npos);
    // Ours now: opening it again keeps it, and another is refused.
    QCOMPARE(lock.open(path), RecordLock::Outcome::Taken);
    RecordLock other;
    QCOMPARE(other.open(path), RecordLock::Outcome::Refused);
    // Release deletes the file, after which the other lock finds the record free.
    lock.release();
    QVERIFY(!fileExists(path));
    QCOMPARE(other.open(path), RecordLock::Outcome::Taken);
}

void TestRecordLock::liveHolderRefusesAndSaysSinceWhen()
{
    DataDirectoryFixture data;
    const std::string path = data.path("KOSZ/3-27.m");
    // before is read ahead of starting the holder, so the holder's time must lie between it, with
    // one second of slack below, and now.
    const std::time_t before = std::time(nullptr);
    const pid_t holder = holdInChild(path);
    QVERIFY(holder > 0);
    RecordLock lock;
    QCOMPARE(lock.open(path), RecordLock::Outcome::Refused);
    QVERIFY(lock.since() >= before - 1 && lock.since() <= std::time(nullptr));
    // A refused lock holds nothing.
    QVERIFY(lock.held().empty());
    const std::string notice = recordBusyNotice(lock.since());
    // The busy notice begins with the fixed text and names the time the holder took the record.
    QVERIFY(notice.starts_with(kRecordBusyNotice));
    QVERIFY(notice.find("zajęty od " + lockTimeText(lock.since())) != std::string::npos);
    // The refused one leaves the holder's file alone.
    QCOMPARE(readWholeFile(path), kLockContent);
    killChild(holder);
}

void TestRecordLock::racingTakersOfAStaleLockExactlyOneWins_data()
{
    QTest::addColumn<bool>("stale");
    QTest::newRow("stale lock file") << true;
    QTest::newRow("no lock file") << false;
}

void TestRecordLock::racingTakersOfAStaleLockExactlyOneWins()
{
    QFETCH(bool, stale);
    DataDirectoryFixture data;
    const std::string path = data.path("KOSZ/2.k");
    // Thirty rounds make it unlikely that a lucky interleaving hides a race.
    for (int round = 0; round < 30; ++round) {
        // In the stale row every round begins with a killed holder's leftover file; in the other
        // row no file exists at all.
        if (stale) {
            const pid_t holder = holdInChild(path);
            QVERIFY(holder > 0);
            killChild(holder);
        }
        // Closing go starts both takers at once, results carries one character from each, and done
        // keeps both holding until the parent has read both answers.
        int go[2], results[2], done[2];
        QVERIFY(::pipe(go) == 0 && ::pipe(results) == 0 && ::pipe(done) == 0);
        pid_t takers[2];
        for (pid_t &taker : takers) {
            // Each child closes the pipe ends it does not use, so end-of-file on go and done
            // arrives as soon as the parent closes its own ends.
            taker = office::testing::startChild([&] {
                ::close(go[1]);
                ::close(results[0]);
                ::close(done[1]);
                RecordLock lock;
                char c;
                (void)!::read(go[0], &c, 1);
                const auto outcome = lock.open(path);
                const char result = outcome == RecordLock::Outcome::Refused ? 'r' : 'w';
                (void)!::write(results[1], &result, 1);
                // Both keep what they got until both have answered.
                (void)!::read(done[0], &c, 1);
                lock.release();
            });
        }
        ::close(go[0]);
        ::close(results[1]);
        ::close(done[0]);
        ::close(go[1]); // both start at once
        // Exactly one winner and one refusal: neither both nor none may hold the record.
        int winners = 0, refused = 0;
        for (int i = 0; i < 2; ++i) {
            char result = 0;
            QCOMPARE(::read(results[0], &result, 1), ssize_t(1));
            winners += result == 'w';
            refused += result == 'r';
        }
        ::close(done[1]);
        ::close(results[0]);
        // Each child must also exit with status 0.
        for (pid_t taker : takers)
            QCOMPARE(office::testing::waitChild(taker), 0);
        QCOMPARE(winners, 1);
        QCOMPARE(refused, 1);
        QVERIFY(!fileExists(path)); // the winner gave it up
    }
}

void TestRecordLock::lockFileDeletedByHandIsTakenAgain()
{
    DataDirectoryFixture data;
    const std::string path = data.path("KOSZ/5.p");
    RecordLock lock;
    QCOMPARE(lock.open(path), RecordLock::Outcome::Taken);
    removeFile(path); // somebody "cleaned" KOSZ by hand
    RecordLock other;
    // With the file gone, other creates a new one and holds it.
    QCOMPARE(other.open(path), RecordLock::Outcome::Taken);
    // The first one finds the record gone from it: refused, and other's file stays.
    QCOMPARE(lock.open(path), RecordLock::Outcome::Refused);
    // Releasing a lock that no longer owns the file must leave the other's file in place.
    lock.release();
    QVERIFY(fileExists(path));
    other.release();
    QVERIFY(!fileExists(path));
}

void TestRecordLock::adminListsAndClearsOnlyStaleLocks()
{
    DataDirectoryFixture data;
    const pid_t holder = holdInChild(data.path("KOSZ/7.f"));
    QVERIFY(holder > 0);
    const pid_t gone = holdInChild(data.path("KOSZ/4-12.m"));
    QVERIFY(gone > 0);
    killChild(gone);
    // A file in KOSZ that is not a lock must not be listed.
    writeFileAtomically(data.path("KOSZ/wpis.dat"), "not a lock");

    // Only the two lock files are listed, here in name order, each with its holder's liveness
    // probed.
    const auto locks = listRecordLocks(data.path());
    QCOMPARE(locks.size(), std::size_t(2));
    QCOMPARE(locks[0].name, std::string("4-12.m"));
    QCOMPARE(locks[0].holder, HeldRecordLock::Holder::Gone);
    // The owner text is built from the name: 4-12.m gives warehouse 4 and item 12.
    QCOMPARE(recordLockOwnerText(locks[0].name), std::string("Magazyn 4, towar o ID 12"));
    QCOMPARE(locks[1].name, std::string("7.f"));
    QCOMPARE(locks[1].holder, HeldRecordLock::Holder::Alive);

    // Clearing refuses while the holder lives and leaves its file.
    QCOMPARE(clearStaleRecordLock(locks[1].path), ClearOutcome::HolderAlive);
    QVERIFY(fileExists(locks[1].path));
    QCOMPARE(clearStaleRecordLock(locks[0].path), ClearOutcome::Cleared);
    QVERIFY(!fileExists(locks[0].path));
    // Clearing the same path again reports Missing rather than failing.
    QCOMPARE(clearStaleRecordLock(locks[0].path), ClearOutcome::Missing);
    killChild(holder);
}

void TestRecordLock::withoutLocksTheFileAloneDecides()
{
    DataDirectoryFixture data;
    const std::string path = data.path("KOSZ/9.k");
    // Every lock call fails from here to the end of the case.
    const NoLocks noLocks;
    QCOMPARE(probeLocks(data.path("KOSZ")).support, LockSupport::Unsupported);
    RecordLock a, b;
    // Without locks the file's existence alone decides: a takes it, b is refused, and a opening
    // its own file again keeps it.
    QCOMPARE(a.open(path), RecordLock::Outcome::Taken);
    QCOMPARE(readWholeFile(path), kLockContent);
    QCOMPARE(b.open(path), RecordLock::Outcome::Refused);
    QCOMPARE(a.open(path), RecordLock::Outcome::Taken);
    a.release();
    QVERIFY(!fileExists(path));
    QCOMPARE(b.open(path), RecordLock::Outcome::Taken);
    // Liveness cannot be probed without locks, so the holder is Unknown.
    QCOMPARE(listRecordLocks(data.path()).at(0).holder, HeldRecordLock::Holder::Unknown);
}

void TestRecordLock::withoutLocksEveryStartSaysSo()
{
    DataDirectoryFixture data;
    // The same start runs once with locks and once without; only the second run may show a notice.
    for (const bool locks : {true, false}) {
        std::unique_ptr<NoLocks> without;
        if (!locks)
            without = std::make_unique<NoLocks>();
        // Fresh ScriptedDialogs for each run, so notices are counted per start.
        ScriptedDialogs dialogs;
        MainSession session(contact::programSetup(Program::Clients), dialogs, data.path(), {"klienci"});
        QVERIFY(session.prepare("2026-01-02"));
        QVERIFY(session.initialise());
        const auto notices = dialogs.texts("inform");
        if (locks) {
            QVERIFY(notices.empty());
        } else {
            QCOMPARE(notices, std::vector<std::string>{locksUnsupportedNotice(data.path())});
            QVERIFY(notices[0].find(data.path()) != std::string::npos);
            // Work goes on: the first record is open with its lock file.
            QCOMPARE(session.openedIdentifier(), std::string("1"));
            QVERIFY(fileExists(data.path("KOSZ/1.k")));
            // The stock program prepares again at a change of warehouse: said once.
            QVERIFY(session.prepare("2026-01-02"));
            // The second prepare in the same session must not repeat the notice.
            QCOMPARE(dialogs.texts("inform").size(), std::size_t(1));
        }
        session.finish();
        // finish releases the record's lock file in both runs.
        QVERIFY(!fileExists(data.path("KOSZ/1.k")));
    }
}

void TestRecordLock::restoreNeedsTheFolderFree()
{
    DataDirectoryFixture data;
    {
        // While a program holds shared use of the folder, an exclusive request reports InUse.
        const DataFolderUse program(data.path());
        QCOMPARE(program.state(), DataFolderUse::State::Held);
        const DataFolderExclusive restore(data.path());
        QCOMPARE(restore.state(), DataFolderExclusive::State::InUse);
    }
    // Once both have gone out of scope, exclusive use is granted.
    const DataFolderExclusive restore(data.path());
    QCOMPARE(restore.state(), DataFolderExclusive::State::Held);
}

QTEST_GUILESS_MAIN(TestRecordLock)
#include "tst_record_lock.moc"
