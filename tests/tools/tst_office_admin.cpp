/*
 * Runs the built office-admin tool as a child process and checks its exit codes, messages and
 * effects on disk for bad calls, backup, archive check and restore, lock listing and clearing, and
 * CSV export. Each test builds a throwaway data folder with DataDirectoryFixture, writes records
 * through the library, then calls officeAdmin and compares file contents or folder snapshots
 * before and after. The tests expect exit code 2 for a usage error, 1 for a refused action and 0
 * for success. The data-folder-use file is left out of every snapshot comparison, so only the data
 * files decide.
 */
#include "common/data_folder_use.h"
#include "common/files.h"
#include "common/record_file.h"
#include "common/record_lock.h"
#include "contacts/contact_record.h"
#include "support/contact_fixture.h"
#include "support/folder_tree.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

using namespace office;
using namespace office::testing;

namespace {

// Result of one tool run; code stays -1 when the tool times out or does not end normally.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Starts the tool from the build tree and waits up to 60 seconds; on a timeout the result keeps
// code -1 and empty output, so a hanging tool fails the test instead of stalling it.
Run officeAdmin(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(BUILD_DIR "/src/tools/office-admin"), arguments);
    Run result;
    if (!process.waitForFinished(60000))
        return result;
    // A crash yields -1 rather than whatever exit code is reported, so it can never pass as 0, 1
    // or 2.
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Writes a lock file holding only the id as four little-endian bytes, with no lock taken on it, as
// a program killed mid-work would leave it; for id 27 the bytes are 1B 00 00 00.
void writeStaleLock(const std::string &path, int id)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(i)] = char((id >> (8 * i)) & 0xFF);
    writeFileAtomically(path, bytes);
}

} // namespace

class TestOfficeAdmin : public QObject {
    Q_OBJECT
private slots:
    void wrongCallsShowTheUsage_data();
    void wrongCallsShowTheUsage();
    void backupVerifiedAndRestoredByteForByte();
    void restoreRefusedWhileAProgramWorks();
    void staleLockListedAndClearedLiveOneKept();
    void csvOfAListReadBack();
};

// Each row is a call that must be rejected with the usage text, as the row names tell: no
// arguments, an unknown command or list, a missing archive, warehouse 6, a bad separator, a
// misspelt option.
void TestOfficeAdmin::wrongCallsShowTheUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"kopiuj", "/tmp"};
    QTest::newRow("backup without archive") << QStringList{"kopia", "/tmp"};
    QTest::newRow("unknown list") << QStringList{"csv", "/tmp", "towary", "/tmp/x.csv"};
    QTest::newRow("warehouse 6") << QStringList{"csv", "/tmp", "magazyn6", "/tmp/x.csv"};
    QTest::newRow("bad separator") << QStringList{"csv", "/tmp", "klienci", "/tmp/x.csv", "--separator", "|"};
    QTest::newRow("restore option misspelt") << QStringList{"odtworz", "/tmp", "/tmp/a.tar", "--bez"};
}

void TestOfficeAdmin::wrongCallsShowTheUsage()
{
    QFETCH(QStringList, arguments);
    const Run run = officeAdmin(arguments);
    // Exit code 2 together with "Użycie:" on stderr marks a usage error, as opposed to 1 for a
    // refused action.
    QCOMPARE(run.code, 2);
    QVERIFY(run.err.contains(QStringLiteral("Użycie:")));
}

// Backs up, verifies, changes the data, restores and checks the tree matches the pre-backup
// snapshot exactly; then damages the archive and checks that both verify and restore fail without
// touching the folder.
void TestOfficeAdmin::backupVerifiedAndRestoredByteForByte()
{
    DataDirectoryFixture data;
    writeAllRecords(data.path("DANE/spis_kl.dat"),
                    {contactRecord("1", {{contact::nazwa1, "Łódzka Spółdzielnia"}}),
                     contactRecord("2", {{contact::nazwa1, "Kowalski; syn"}})});
    writeFileAtomically(data.path("Admini/baza.ust"), "ustawienia\r\n");
    const QString folder = QString::fromStdString(data.path());
    // Snapshot taken before the backup; the restore must reproduce it.
    const auto before = folderTree(folder);
    QTemporaryDir beside;
    const QString archive = beside.filePath(QStringLiteral("kopia.tar"));

    Run run = officeAdmin({"kopia", folder, archive});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.contains(QStringLiteral("Kopia gotowa")));
    run = officeAdmin({"sprawdz-kopie", archive});
    QCOMPARE(run.code, 0);

    // The data change after the backup; the restore brings back what was copied.
    writeAllRecords(data.path("DANE/spis_kl.dat"), {contactRecord("9", {{contact::nazwa1, "Inna"}})});
    // The data were changed after the backup, so a passing comparison below proves the restore
    // really wrote the old contents back.
    run = officeAdmin({"odtworz", folder, archive});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.contains(QStringLiteral("odłożono")));
    auto after = folderTree(folder);
    after.remove(QString::fromLatin1(kDataFolderUseFile));
    auto expected = before;
    expected.remove(QString::fromLatin1(kDataFolderUseFile));
    // Comparing the keys first gives a readable failure on extra or missing files before the full
    // comparison.
    QCOMPARE(after.keys(), expected.keys());
    QVERIFY(after == expected);

    // A damaged archive is refused and the folder stays as it is.
    QFile damaged(archive);
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    // Sixteen bytes overwritten in the middle keep the archive's size, so only a check of its
    // contents can catch the damage.
    damaged.seek(damaged.size() / 2);
    damaged.write("XXXXXXXXXXXXXXXX");
    damaged.close();
    QVERIFY(officeAdmin({"sprawdz-kopie", archive}).code != 0);
    QVERIFY(officeAdmin({"odtworz", folder, archive}).code != 0);
    // The folder must still equal the state left by the good restore.
    auto unchanged = folderTree(folder);
    unchanged.remove(QString::fromLatin1(kDataFolderUseFile));
    QVERIFY(unchanged == expected);
}

// While a DataFolderUse is held, restore exits 1 and the data file keeps the contents written
// after the backup; once the block ends, the same restore succeeds and brings back the backed-up
// record.
void TestOfficeAdmin::restoreRefusedWhileAProgramWorks()
{
    DataDirectoryFixture data;
    writeAllRecords(data.path("DANE/spis_kl.dat"), {contactRecord("1", {{contact::nazwa1, "Alfa"}})});
    const QString folder = QString::fromStdString(data.path());
    QTemporaryDir beside;
    const QString archive = beside.filePath(QStringLiteral("kopia.tar"));
    QCOMPARE(officeAdmin({"kopia", folder, archive}).code, 0);
    writeAllRecords(data.path("DANE/spis_kl.dat"), {contactRecord("1", {{contact::nazwa1, "Beta"}})});
    // Contents after the change, so any restore that went through shows up as a difference.
    const std::string working = readWholeFile(data.path("DANE/spis_kl.dat"));
    {
        // Leaving the enclosing block ends the hold, which the restore after it relies on.
        const DataFolderUse program(data.path()); // as a program at work holds it
        QCOMPARE(program.state(), DataFolderUse::State::Held);
        const Run run = officeAdmin({"odtworz", folder, archive});
        QCOMPARE(run.code, 1);
        QVERIFY(!run.err.isEmpty());
        QCOMPARE(readWholeFile(data.path("DANE/spis_kl.dat")), working);
    }
    QCOMPARE(officeAdmin({"odtworz", folder, archive}).code, 0);
    QVERIFY(readWholeFile(data.path("DANE/spis_kl.dat")) != working);
}

// Lists locks on an empty folder, then with one stale and one live lock; checks the listing, that
// the live lock cannot be released, that the stale one can, twice, and that a path that is not a
// lock file is a usage error.
void TestOfficeAdmin::staleLockListedAndClearedLiveOneKept()
{
    DataDirectoryFixture data;
    const QString folder = QString::fromStdString(data.path());
    QVERIFY(officeAdmin({"blokady", folder}).out.contains(QStringLiteral("Żaden rekord")));

    writeStaleLock(data.path("KOSZ/27.k"), 27); // left by a program that was killed
    RecordLock live;                            // this test works on firm 5
    // The lock stays held by this process for the whole test, so the tool sees a working program.
    QCOMPARE(live.open(data.path("KOSZ/5.k")), RecordLock::Outcome::Taken);

    Run run = officeAdmin({"blokady", folder});
    QCOMPARE(run.code, 0);
    const auto lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exactly one line per lock file and nothing else, since each line must match one of the two
    // lock files.
    QCOMPARE(lines.size(), 2);
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("27.k")))
            QVERIFY2(line.contains(QStringLiteral("PORZUCONA")), qPrintable(line));
        else
            QVERIFY2(line.startsWith(QStringLiteral("5.k")) && line.contains(QStringLiteral("program pracuje")),
                     qPrintable(line));
    }

    run = officeAdmin({"zwolnij", folder, "5.k"});
    // Releasing a live lock is refused with 1 and its file is kept.
    QCOMPARE(run.code, 1);
    QVERIFY(QFile::exists(QString::fromStdString(data.path("KOSZ/5.k"))));
    QCOMPARE(officeAdmin({"zwolnij", folder, "27.k"}).code, 0);
    QVERIFY(!QFile::exists(QString::fromStdString(data.path("KOSZ/27.k"))));
    // Clearing a lock that is already gone still counts as success, so the command can be
    // repeated.
    QCOMPARE(officeAdmin({"zwolnij", folder, "27.k"}).code, 0); // already gone
    // Only lock files are ever deleted.
    QCOMPARE(officeAdmin({"zwolnij", folder, "../DANE/spis_kl.dat"}).code, 2);
}

// Exports the clients list with a comma separator and checks the byte order mark, CRLF rows,
// header and quoting; then asks for a list whose file is absent and expects exit 1 with no output
// file.
void TestOfficeAdmin::csvOfAListReadBack()
{
    DataDirectoryFixture data;
    writeAllRecords(data.path("DANE/spis_kl.dat"),
                    {contactRecord("1", {{contact::nazwa1, "Kowalski; \"Syn\""}, {contact::miejscowosc, "Łódź"}}),
                     contactRecord("2", {{contact::nazwa1, "Nowak"}})});
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("klienci.csv"));
    const Run run = officeAdmin({"csv", QString::fromStdString(data.path()), "klienci", csv, "--separator", ","});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.contains(QStringLiteral("Zapisano 2 wiersze")));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // UTF-8 byte order mark before the first row.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const auto rows = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Header plus one row per record.
    QCOMPARE(rows.size(), 3);
    QVERIFY(rows[0].startsWith(QStringLiteral("ID,Kod,")));
    // A field with the separator-like semicolon and quotes is wrapped in quotes with inner quotes
    // doubled: Kowalski; "Syn" becomes "Kowalski; ""Syn""", and empty fields stay as bare commas.
    QVERIFY(rows[1].startsWith(QStringLiteral("1,,,\"Kowalski; \"\"Syn\"\"\",,Łódź,")));
    QVERIFY(rows[2].startsWith(QStringLiteral("2,,,Nowak,")));
    // A list whose file is missing is told, and nothing is written.
    const Run missing = officeAdmin({"csv", QString::fromStdString(data.path()), "faktury", out.filePath("f.csv")});
    QCOMPARE(missing.code, 1);
    QVERIFY(!QFile::exists(out.filePath(QStringLiteral("f.csv"))));
}

QTEST_GUILESS_MAIN(TestOfficeAdmin)
#include "tst_office_admin.moc"
