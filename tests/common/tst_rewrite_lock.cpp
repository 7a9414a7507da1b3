#include "common/files.h"
#include "common/rewrite_lock.h"

#include <QTemporaryDir>
#include <QTest>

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
};

namespace {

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
    auto first = std::make_unique<RewriteLock>(path);
    std::atomic<bool> secondHasIt = false;
    std::string seenBySecond;
    std::thread second([&] {
        const RewriteLock lock(path);
        secondHasIt = true;
        seenBySecond = contentOf(lock.fd());
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QVERIFY(!secondHasIt);
    // The first one puts a new file in place, then lets go.
    writeFileAtomically(path, "new");
    first.reset();
    second.join();
    QVERIFY(secondHasIt);
    QCOMPARE(seenBySecond, std::string("new"));
}

void TestRewriteLock::exchangedFilesSwapTheirContents()
{
    QTemporaryDir dir;
    const std::string a = joinPath(dir.path().toStdString(), "a"), b = joinPath(dir.path().toStdString(), "b");
    writeFileAtomically(a, "first");
    writeFileAtomically(b, "second");
    if (!exchangeFiles(a, b))
        QSKIP("this file system cannot swap files");
    QCOMPARE(readWholeFile(a), std::string("second"));
    QCOMPARE(readWholeFile(b), std::string("first"));
}

QTEST_APPLESS_MAIN(TestRewriteLock)
#include "tst_rewrite_lock.moc"
