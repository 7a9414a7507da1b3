/*
 * Tests the menu action restoreDataFolder, which restores a data folder from a backup archive.
 * RestoreFixture writes a firm named "Alfa" and backs up the folder into a separate temporary
 * directory. It then keeps the backed-up bytes and rewrites the firm as "Beta", so each check can
 * tell a restored folder from an untouched one by comparing file contents. ScriptedDialogs is
 * loaded beforehand with the archive choice and the yes/no answer the restore asks for. A
 * MainSession must be prepared and initialised before the restore runs, and finished at the end.
 */
#include "browser/administration.h"
#include "browser/main_session.h"
#include "common/backup.h"
#include "common/data_folder_use.h"
#include "common/files.h"
#include "common/record_file.h"
#include "contacts/contact_variant.h"
#include "platform/scripted_dialogs.h"
#include "support/contact_fixture.h"

#include <QDir>
#include <QtTest>

using namespace office;
using namespace office::testing;

namespace {

// A data folder with a backup of it taken, then changed: a restore must bring
// back the backed-up firm.
struct RestoreFixture {
    DataDirectoryFixture data;
    QTemporaryDir beside;
    std::string archive;
    std::string backedUp;

    // The backup has to be taken between the two writes: otherwise backedUp and the changed file
    // would hold the same bytes, and restoreFromTheMenu could not tell a restore from no restore.
    RestoreFixture()
    {
        writeAllRecords(data.path("DANE/spis_kl.dat"), {contactRecord("1", {{contact::nazwa1, "Alfa"}})});
        archive = (beside.path() + QStringLiteral("/kopia.tar.zst")).toStdString();
        makeBackup(data.path(), archive);
        backedUp = readWholeFile(data.path("DANE/spis_kl.dat"));
        writeAllRecords(data.path("DANE/spis_kl.dat"), {contactRecord("1", {{contact::nazwa1, "Beta"}})});
    }
    ~RestoreFixture()
    {
        // The replaced folder is set aside beside the data folder.
        const QFileInfo folder(data.dir.path());
        // Only directories named after the data folder followed by ".przed-" and any suffix are
        // removed; other siblings are left where they are.
        for (const QString &aside : folder.dir().entryList({folder.fileName() + QStringLiteral(".przed-*")},
                                                            QDir::Dirs))
            QDir(folder.dir().filePath(aside)).removeRecursively();
    }
    std::string firmFile() const { return readWholeFile(data.path("DANE/spis_kl.dat")); }
};

// Reads the folder as held by this session when an exclusive claim on it reports InUse.
bool othersHoldTheFolder(const std::string &folder)
{
    return DataFolderExclusive(folder).state() == DataFolderExclusive::State::InUse;
}

} // namespace

class TestAdministration : public QObject {
    Q_OBJECT
private slots:
    void restoreFromTheMenu_data();
    void restoreFromTheMenu();
    void restoreWaitsForOtherPrograms();
};

void TestAdministration::restoreFromTheMenu_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("mayEnd");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("restored");
    // chosen picks an archive in the file dialog, yes answers the confirmation, mayEnd is what the
    // callback tells the restore, and damaged truncates the archive; ends and restored are the
    // expected outcomes. A damaged archive still ends the program but restores nothing.
    QTest::newRow("restored") << true << true << true << false << true << true;
    QTest::newRow("no archive chosen") << false << true << true << false << false << false;
    QTest::newRow("the boss says no") << true << false << true << false << false << false;
    QTest::newRow("unsaved card kept") << true << true << false << false << false << false;
    QTest::newRow("damaged archive") << true << true << true << true << true << false;
}

void TestAdministration::restoreFromTheMenu()
{
    QFETCH(bool, chosen);
    QFETCH(bool, yes);
    QFETCH(bool, mayEnd);
    QFETCH(bool, damaged);
    QFETCH(bool, ends);
    QFETCH(bool, restored);
    RestoreFixture f;
    if (damaged) {
        // Cut short, as a copy broken off on its way to a memory stick.
        std::string bytes = readWholeFile(f.archive);
        bytes.resize(bytes.size() / 2);
        writeFileAtomically(f.archive, bytes);
    }
    const std::string changed = f.firmFile();
    ScriptedDialogs dialogs;
    MainSession session(contact::programSetup(Program::Clients), dialogs, f.data.path(), {"klienci"});
    QVERIFY(session.prepare("2026-01-02") && session.initialise());
    // When chosen is false, std::nullopt is queued in place of the archive path.
    dialogs.files.push_back(chosen ? std::optional<std::string>(f.archive) : std::nullopt);
    dialogs.answers.push_back(yes);

    QCOMPARE(restoreDataFolder(session, [&] { return mayEnd; }), ends);
    QCOMPARE(f.firmFile(), restored ? f.backedUp : changed);
    if (!ends) // the program goes on holding its folder
        QVERIFY(othersHoldTheFolder(f.data.path()));
    if (restored)
        QVERIFY(dialogs.texts("inform").back().find("odłożono") != std::string::npos);
    if (damaged)
        QVERIFY(dialogs.errorCount() > 0);
    session.finish();
}

void TestAdministration::restoreWaitsForOtherPrograms()
{
    RestoreFixture f;
    const std::string changed = f.firmFile();
    ScriptedDialogs dialogs;
    MainSession session(contact::programSetup(Program::Clients), dialogs, f.data.path(), {"klienci"});
    QVERIFY(session.prepare("2026-01-02") && session.initialise());
    {
        // While this DataFolderUse lives, the restore must refuse and leave the firm file as it
        // was. Leaving the block releases it before the final check.
        const DataFolderUse other(f.data.path()); // another workstation's program
        dialogs.files.push_back(f.archive);
        QVERIFY(!restoreDataFolder(session, [] { return true; }));
        QVERIFY(dialogs.texts("inform").back().find("korzystają inne programy") != std::string::npos);
        QCOMPARE(f.firmFile(), changed);
    }
    QVERIFY(othersHoldTheFolder(f.data.path())); // this program's own hold is back
    session.finish();
}

QTEST_GUILESS_MAIN(TestAdministration)
#include "tst_administration.moc"
