/*
 * Tests the locking around whole-file rewrites: RewriteLock makes writers of one path wait for
 * each other, exchangeFiles swaps two files, and each atomic write removes hidden temporaries of
 * the same file that no live writer holds. The data rows pin down which names count as a temporary
 * of a file: a dot, the file's name, a dot and six letters or digits. A forked child keeps a
 * ReplacementFile open to show that a live writer's temporary survives other rewrites and goes
 * only once that writer has been killed.
 */
#include "common/files.h"
#include "common/rewrite_lock.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

using namespace office;

class TestRewriteLock : public QObject {
    Q_OBJECT
private slots:
    void secondWaitsAndOpensTheFileThatReplacedTheFirst();
    void exchangedFilesSwapTheirContents();
    void leftTemporaryFilesGoAtTheNextRewrite_data();
    void leftTemporaryFilesGoAtTheNextRewrite();
    void aLiveWritersFileStaysUntilItIsKilled();
};

namespace {

// Reads up to 64 bytes from offset 0 of an open descriptor without moving its position; a read
// error gives an empty string.
std::string contentOf(int fd)
{
    char buffer[64] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    return std::string(buffer, n > 0 ? std::size_t(n) : 0);
}

} // namespace

void TestRewriteLock::secondWaitsAndOpensTheFileThatReplacedTheFirst()
{
    QTemporaryDir dir;
    const std::string path = joinPath(dir.path().toStdString(), "spis_kl.dat");
    writeFileAtomically(path, "old");
    // The first lock lives on the heap so reset can drop it at a chosen moment.
    auto first = std::make_unique<RewriteLock>(path);
    std::atomic<bool> secondHasIt = false;
    std::string seenBySecond;
    std::thread second([&] {
        const RewriteLock lock(path);
        secondHasIt = true;
        seenBySecond = contentOf(lock.fd());
    });
    // 100 ms gives the thread time to reach the lock; it must still be waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QVERIFY(!secondHasIt);
    // The first one puts a new file in place, then lets go.
    writeFileAtomically(path, "new");
    // Releasing the first lock unblocks the second thread.
    first.reset();
    second.join();
    QVERIFY(secondHasIt);
    // The second thread sees the new content, so it locked and opened the file that replaced the
    // old one, not the old file.
    QCOMPARE(seenBySecond, std::string("new"));
}

void TestRewriteLock::exchangedFilesSwapTheirContents()
{
    QTemporaryDir dir;
    const std::string a = joinPath(dir.path().toStdString(), "a"), b = joinPath(dir.path().toStdString(), "b");
    writeFileAtomically(a, "first");
    writeFileAtomically(b, "second");
    // exchangeFiles returns false where the file system cannot swap, and the case is skipped
    // rather than failed.
    if (!exchangeFiles(a, b))
        QSKIP("this file system cannot swap files");
    QCOMPARE(readWholeFile(a), std::string("second"));
    QCOMPARE(readWholeFile(b), std::string("first"));
}

void TestRewriteLock::leftTemporaryFilesGoAtTheNextRewrite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    QTest::newRow("left by a killed rewrite of the file") << ".spis.bak.Ab12Cd" << true;
    // Six digits are a temporary suffix as well.
    QTest::newRow("digits only") << ".spis.bak.123456" << true;
    QTest::newRow("of another file") << ".spis_kl.dat.Ab12Cd" << false;
    // This name belongs to spis.bak.bak, not to spis.bak, so it stays.
    QTest::newRow("of the file's backup") << ".spis.bak.bak.Ab12Cd" << false;
    QTest::newRow("not hidden") << "spis.bak.Ab12Cd" << false;
    // The suffix must be exactly six characters.
    QTest::newRow("five characters") << ".spis.bak.Ab12C" << false;
    // A dash is neither letter nor digit.
    QTest::newRow("not a temporary name") << ".spis.bak.Ab-2Cd" << false;
}

// A file under a temporary name of the file that no writer holds goes at the
// next whole-file write of that file; the one a write in progress holds stays.
void TestRewriteLock::leftTemporaryFilesGoAtTheNextRewrite()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string planted = joinPath(folder, name.toStdString());
    writeFileAtomically(planted, std::string(4096, 'x'));
    // live holds a temporary of spis.bak for the whole case, standing for a write still in
    // progress.
    const TemporaryFile live(joinPath(folder, "spis.bak"));
    writeFileAtomically(joinPath(folder, "spis.bak"), "records");
    QCOMPARE(fileExists(planted), !removed);
    // The live temporary survives the rewrite next to it.
    QVERIFY(fileExists(live.path()));
    QCOMPARE(readWholeFile(joinPath(folder, "spis.bak")), std::string("records"));
}

// Another process writing the scratch file keeps its file through the rewrites
// of this one; killed midway, its file goes at the next rewrite.
void TestRewriteLock::aLiveWritersFileStaysUntilItIsKilled()
{
    QTemporaryDir dir;
    const std::string scratch = joinPath(dir.path().toStdString(), "spis.bak");
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(ready[0]);
        try {
            ReplacementFile writing(scratch);
            writing.append(std::string(1 << 16, 'r').data(), 1 << 16);
            writing.commit(false); // flushes: the file is written, then replaced below
            // The second replacement stays uncommitted, with its temporary open, while the child
            // pauses.
            ReplacementFile second(scratch);
            second.append("half", 4);
            if (::write(ready[1], "x", 1) != 1)
                ::_exit(1);
            ::pause();
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(ready[1]);
    char go;
    QCOMPARE(::read(ready[0], &go, 1), ssize_t(1));
    ::close(ready[0]);
    const auto hidden = [&] {
        return QDir(dir.path()).entryList(QStringList{QStringLiteral(".spis.bak.*")}, QDir::Files | QDir::Hidden);
    };
    // Exactly one hidden temporary, the child's uncommitted one.
    QCOMPARE(hidden().size(), 1);
    writeFileAtomically(scratch, "mine");
    // The parent's own rewrite leaves the child's temporary in place because its writer is alive.
    QCOMPARE(hidden().size(), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Killing the child removes nothing by itself.
    QCOMPARE(hidden().size(), 1);
    writeFileAtomically(scratch, "again");
    // The next rewrite finds no live holder and removes the leftover temporary.
    QCOMPARE(hidden().size(), 0);
    QCOMPARE(readWholeFile(scratch), std::string("again"));
}

QTEST_APPLESS_MAIN(TestRewriteLock)
#include "tst_rewrite_lock.moc"
