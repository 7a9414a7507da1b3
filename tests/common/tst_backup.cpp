#include "browser/sorting.h"
#include "common/backup.h"
#include "common/collation.h"
#include "common/data_folder_use.h"
#include "common/files.h"
#include "common/id_counter.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "common/record_lock.h"
#include "common/rewrite_lock.h"
#include "contacts/contact_variant.h"
#include "support/child_process.h"
#include "support/contact_fixture.h"

#include <archive.h>
#include <archive_entry.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <unistd.h>

using namespace office;
using namespace office::testing;

namespace {

const std::string kMainFile = "DANE/spis_kl.dat";

Record firm(int n)
{
    return contactRecord(std::to_string(n), {{contact::nazwa1, "Firma " + std::to_string(n) + " Łódź"},
                                             {contact::miejscowosc, std::string(n % 50, 'x')}});
}

// A record is whole when its name is the one its identifier was given with.
bool whole(const Record &r)
{
    const std::string id = r.text(contact::id.offset, contact::id.capacity);
    return !id.empty() && r == firm(std::stoi(id));
}

// Every file and link under a folder (relative path -> content, or "-> target"
// for a link, "/" for a folder), as a backup should give it back.
std::map<std::string, std::string> treeOf(const std::string &folder)
{
    std::map<std::string, std::string> tree;
    namespace fs = std::filesystem;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_symlink())
            tree[relative] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            tree[relative] = "/";
        else
            tree[relative] = readWholeFile(entry.path().string());
    }
    return tree;
}

// A copy of an archive made entry by entry, as a plain tar (as backups were
// once written) or compressed as they are now, with one byte of the file at
// `changed` turned over on the way. False when the archive cannot be read.
bool copyArchive(const std::string &from, const std::string &to, bool plain, const std::string &changed = {})
{
    archive *in = archive_read_new();
    archive_read_support_format_tar(in);
    archive_read_support_filter_all(in);
    archive *out = archive_write_new();
    archive_write_set_format_pax_restricted(out);
    if (!plain)
        archive_write_add_filter_zstd(out);
    bool whole = archive_read_open_filename(in, from.c_str(), 1 << 16) == ARCHIVE_OK &&
                 archive_write_open_filename(out, to.c_str()) == ARCHIVE_OK;
    archive_entry *entry = nullptr;
    while (whole && archive_read_next_header(in, &entry) == ARCHIVE_OK) {
        std::string data;
        char piece[1 << 16];
        la_ssize_t got = 0;
        while ((got = archive_read_data(in, piece, sizeof piece)) > 0)
            data.append(piece, std::size_t(got));
        if (archive_entry_pathname(entry) == changed && !data.empty())
            data[data.size() / 2] = char(data[data.size() / 2] ^ 1);
        whole = got == 0 && archive_write_header(out, entry) == ARCHIVE_OK &&
                archive_write_data(out, data.data(), data.size()) == la_ssize_t(data.size());
    }
    whole = archive_write_close(out) == ARCHIVE_OK && whole;
    archive_write_free(out);
    archive_read_free(in);
    return whole;
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void backupWhileAnotherAppendsAndSortsIsWhole();
    void restoreRoundTripIsByteIdentical();
    void restoreRefusedWhileAProgramHoldsTheFolder();
    void damagedArchiveIsRefusedAndChangesNothing();
};

void TestBackup::backupWhileAnotherAppendsAndSortsIsWhole()
{
    DataDirectoryFixture data;
    const std::string mainFile = data.path(kMainFile);
    std::vector<Record> records;
    for (int n = 1; n <= 3000; ++n)
        records.push_back(firm(n));
    writeAllRecords(mainFile, records);
    writeAllRecords(data.path("Admini/id_kl.dat"), {[] {
                        Record r(4);
                        r.setInt32(0, 3001);
                        return r;
                    }()});

    // Another workstation: appends new firms (as saving a new record does, under
    // the rewrite lock, with an identifier from the counter) and sorts the file.
    KilledAtEnd other(startChild([&] {
        const auto collation = makePolishCollation();
        const SortField byName = contact::programSetup(Program::Clients).table->sortFields()[0];
        for (int round = 0;; ++round) {
            const int id = takeNextIdentifier(data.path("Admini/id_kl.dat"));
            {
                const RewriteLock lock(mainFile);
                auto file = RecordFile::open(mainFile, contact::kRecordSize);
                file.seek(file.count());
                file.write(firm(id));
            }
            if (round % 10 == 0)
                sortMainFile(mainFile, data.path("DANE/spis.bak"), contact::kRecordSize, byName, round % 20 == 0,
                             *collation);
        }
    }));

    QTemporaryDir out;
    for (int i = 0; i < 6; ++i) {
        const std::string archive = out.filePath(QStringLiteral("kopia%1.tar").arg(i)).toStdString();
        const auto entries = makeBackup(data.path(), archive);
        // The archive opens, and every file in it matches its manifest.
        const auto checked = verifyBackup(archive);
        QCOMPARE(checked.size(), entries.size());
        const std::string restored = out.filePath(QStringLiteral("dane%1").arg(i)).toStdString();
        QCOMPARE(restoreBackup(restored, archive).setAside, std::string());
        // The main file as it was at one moment: whole records, each a whole firm,
        // none twice; the counter whole (each file is taken at its own moment).
        const auto copy = readAllRecords(joinPath(restored, kMainFile), contact::kRecordSize);
        QCOMPARE(fileSize(joinPath(restored, kMainFile)) % contact::kRecordSize, std::size_t(0));
        QVERIFY(copy.size() >= 3000);
        std::set<std::string> ids;
        for (const Record &r : copy) {
            QVERIFY(whole(r));
            QVERIFY(ids.insert(r.text(contact::id.offset, contact::id.capacity)).second);
        }
        const int counter = readAllRecords(joinPath(restored, "Admini/id_kl.dat"), 4).at(0).int32(0);
        QVERIFY(counter >= 3001);
    }
}

void TestBackup::restoreRoundTripIsByteIdentical()
{
    QTemporaryDir root;
    const std::string dir = root.filePath(QStringLiteral("biuro")).toStdString();
    for (const char *folder : {"Admini", "DANE", "KOSZ", "OPISY", "REZERWACJA", "DOKUMENTY", "Szablony/stare"})
        std::filesystem::create_directories(joinPath(dir, folder));
    std::string binary;
    for (int i = 0; i < 300000; ++i)
        binary += char(i * 7 % 256);
    writeFileAtomically(joinPath(dir, kMainFile), binary);
    // A long file: its sum is taken beside the writing, through more pieces than wait at once.
    std::string register_(21 * 1024 * 1024 + 123, '\0');
    for (std::size_t i = 0; i < register_.size(); ++i)
        register_[i] = char((i * 2654435761u) >> 13);
    writeFileAtomically(joinPath(dir, "DANE/spis_fa.dat"), register_);
    writeFileAtomically(joinPath(dir, "DOKUMENTY/Zażółć gęślą jaźń.kpw"), "KP\r\n\x01\x02");
    writeFileAtomically(joinPath(dir, "DOKUMENTY/tab\tw nazwie.kpw"), "z tabulatorem");
    writeFileAtomically(joinPath(dir, "Admini/pusty.dat"), "");
    writeFileAtomically(joinPath(dir, "Szablony/stare/a.sza"), "szablon");
    std::filesystem::create_directory_symlink("DOKUMENTY", joinPath(dir, "Dokumenty"));
    const auto original = treeOf(dir);
    // A record held by a program (its lock stays out of the copy) and the program's hold on the folder.
    KilledAtEnd holder(startChild([&] {
        RecordLock lock;
        lock.open(joinPath(dir, "KOSZ/5.k"));
        const DataFolderUse use(dir);
        for (;;)
            ::pause();
    }));
    QTRY_VERIFY(fileExists(joinPath(dir, "KOSZ/5.k")) && fileExists(joinPath(dir, kDataFolderUseFile)));

    const std::string archive = root.filePath(QStringLiteral("kopia.tar")).toStdString();
    const auto entries = makeBackup(dir, archive);
    QCOMPARE(entries.size(), std::size_t(6));
    for (const BackupEntry &entry : entries)
        QCOMPARE(QByteArray::fromStdString(entry.sha256),
                 QCryptographicHash::hash(QByteArray::fromStdString(original.at(entry.path)), QCryptographicHash::Sha256)
                     .toHex());
    holder.kill();

    // Work goes on after the backup...
    writeFileAtomically(joinPath(dir, kMainFile), "zmienione");
    writeFileAtomically(joinPath(dir, "DANE/nowy.dat"), "nowy");
    const auto changed = treeOf(dir);
    // ...and the backup is restored: the folder as it was, byte for byte; the
    // replaced one kept aside whole.
    const RestoreResult result = restoreBackup(dir, archive);
    QCOMPARE(result.files, std::size_t(6));
    auto restored = treeOf(dir);
    QCOMPARE(restored, original);
    QVERIFY(result.setAside.starts_with(dir + ".przed-odtworzeniem-"));
    QCOMPARE(treeOf(result.setAside), changed);
    // An archive written as a plain tar (as backups once were) restores the same.
    const std::string plain = root.filePath(QStringLiteral("stara.tar")).toStdString();
    QVERIFY(copyArchive(archive, plain, true));
    QCOMPARE(restoreBackup(dir, plain).files, std::size_t(6));
    restored = treeOf(dir);
    QCOMPARE(restored, original);
    // Nothing of the work is left beside the folder.
    int besides = 0;
    for (const auto &entry : std::filesystem::directory_iterator(root.path().toStdString()))
        besides += entry.path().filename().string().starts_with(".");
    QCOMPARE(besides, 0);
}

void TestBackup::restoreRefusedWhileAProgramHoldsTheFolder()
{
    DataDirectoryFixture data;
    writeFileAtomically(data.path(kMainFile), "dane");
    QTemporaryDir out;
    const std::string archive = out.filePath(QStringLiteral("kopia.tar")).toStdString();
    makeBackup(data.path(), archive);
    writeFileAtomically(data.path(kMainFile), "nowsze");
    {
        const DataFolderUse program(data.path());
        QVERIFY_THROWS_EXCEPTION(IoError, restoreBackup(data.path(), archive));
        QCOMPARE(readWholeFile(data.path(kMainFile)), std::string("nowsze"));
    }
    restoreBackup(data.path(), archive);
    QCOMPARE(readWholeFile(data.path(kMainFile)), std::string("dane"));
}

void TestBackup::damagedArchiveIsRefusedAndChangesNothing()
{
    DataDirectoryFixture data;
    // Bytes that do not compress: most of the compressed archive is this file.
    std::mt19937 random(7);
    std::string content(100000, '\0');
    for (char &c : content)
        c = char(random());
    writeFileAtomically(data.path(kMainFile), content);
    QTemporaryDir out;
    const std::string made = out.filePath(QStringLiteral("kopia.tar.zst")).toStdString();
    makeBackup(data.path(), made);
    writeFileAtomically(data.path(kMainFile), "obecne");
    // A file whose bytes are not those its sum was taken of, in an archive that
    // opens well (compressed or plain); and an archive whose bytes were damaged.
    const std::string changedCompressed = out.filePath(QStringLiteral("zmieniona.tar.zst")).toStdString();
    const std::string changedPlain = out.filePath(QStringLiteral("zmieniona.tar")).toStdString();
    const std::string damaged = out.filePath(QStringLiteral("uszkodzona.tar.zst")).toStdString();
    QVERIFY(copyArchive(made, changedCompressed, false, kMainFile));
    QVERIFY(copyArchive(made, changedPlain, true, kMainFile));
    std::string bytes = readWholeFile(made);
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
    writeFileAtomically(damaged, bytes);
    for (const std::string &archive : {changedCompressed, changedPlain, damaged}) {
        const std::string before = readWholeFile(archive);
        try {
            verifyBackup(archive);
            QFAIL(("a damaged archive passed the check: " + archive).c_str());
        } catch (const IoError &error) {
            if (archive != damaged)
                QVERIFY(std::string(error.what()).find("DANE/spis_kl.dat") != std::string::npos);
        }
        QVERIFY_THROWS_EXCEPTION(IoError, restoreBackup(data.path(), archive));
        QCOMPARE(readWholeFile(data.path(kMainFile)), std::string("obecne"));
        // The archive is as it was, and nothing unpacked stays beside the data folder.
        QCOMPARE(readWholeFile(archive), before);
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 4);
        const QFileInfo folder(data.dir.path());
        QVERIFY(folder.dir()
                    .entryList({QLatin1Char('.') + folder.fileName() + QStringLiteral(".odtwarzanie-*")},
                               QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
