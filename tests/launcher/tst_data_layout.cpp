/*
 * Checks that the launcher's data-folder preparation matches the shell script
 * scripts/prepare_data.sh. It also checks the parsed layout description that drives the
 * preparation. Each table row lays the same starting content into two separate temporary folders.
 * The script prepares one folder and prepareDataFolder prepares the other. The two must agree on
 * whether to refuse, and they must produce equal folder trees apart from the workstation setting
 * file.
 */
#include "common/files.h"
#include "common/record_file.h"
#include "common/startup.h"
#include "launcher/data_layout.h"
#include "support/folder_tree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace office;
using office::testing::folderTree;

namespace {

// The project's data folder, given at build time, which holds the shipped layout and the files it
// copies.
const std::string kDataRoot = PROJECT_DATA_DIR;

void writeFile(const QString &path, const QByteArray &content)
{
    // Parent folders are made first, so a setup can place a file several levels deep in a folder
    // that is still empty.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failing QVERIFY inside this helper only returns from the helper, so the calling test keeps
    // running after the failure is recorded.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// What a folder holds before it is prepared: a name of the table's "setup" column.
void lay(const QString &dir, const QString &setup)
{
    // An empty or unknown setup lays nothing, which gives the "empty folder" row.
    if (setup == QLatin1String("own help text")) {
        writeFile(dir + "/POMOC/faktura.dat", "poprawiony tekst pomocy");
        writeFile(dir + "/DANE/spis_fa.dat", QByteArray(10, 'x'));
    } else if (setup == QLatin1String("link already there")) {
        QDir().mkpath(dir + "/DOKUMENTY");
        // The link target is relative, so the link resolves inside the folder it sits in.
        QFile::link(QStringLiteral("DOKUMENTY"), dir + "/Dokumenty");
    } else if (setup == QLatin1String("folder in another case")) {
        QDir().mkpath(dir + "/ADMINI");
    } else if (setup == QLatin1String("file where a folder belongs")) {
        writeFile(dir + "/KOSZ", "plik");
    } else if (setup == QLatin1String("folder in place of the link")) {
        QDir().mkpath(dir + "/Dokumenty");
    }
}

} // namespace

class TestDataLayout : public QObject {
    Q_OBJECT
private slots:
    void parsesTheShippedLayout();
    void refusesLinesItDoesNotKnow_data();
    void refusesLinesItDoesNotKnow();
    void laysOutWhatTheScriptLaysOut_data();
    void laysOutWhatTheScriptLaysOut();
    void keepsWhatIsThere();
};

void TestDataLayout::parsesTheShippedLayout()
{
    const DataLayout layout = DataLayout::load(kDataRoot);
    // The shipped layout has 12 folders with Admini first, copies OBRAZKI and POMOC, and links
    // Dokumenty to DOKUMENTY.
    QCOMPARE(layout.folders.size(), std::size_t(12));
    QCOMPARE(layout.folders.front(), std::string("Admini"));
    QCOMPARE(layout.copied, (std::vector<std::string>{"OBRAZKI", "POMOC"}));
    QCOMPARE(layout.linkName, std::string("Dokumenty"));
    QCOMPARE(layout.linkTarget, std::string("DOKUMENTY"));
}

void TestDataLayout::refusesLinesItDoesNotKnow_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown kind") << "folder Admini\nplik x.dat\n";
    QTest::newRow("a path, not a name") << "folder ../poza\n";
    QTest::newRow("folder with two names") << "folder A B\n";
    QTest::newRow("link without target") << "link Dokumenty\n";
    QTest::newRow("two links") << "link a b\nlink c d\n";
}

void TestDataLayout::refusesLinesItDoesNotKnow()
{
    QFETCH(QString, text);
    // Every row must be refused as a whole with LayoutError, including an unknown kind, a path
    // instead of a name, too many or too few words, and a second link line.
    QVERIFY_THROWS_EXCEPTION(LayoutError, DataLayout::parse(text.toStdString()));
}

void TestDataLayout::laysOutWhatTheScriptLaysOut_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty folder") << QString() << false;
    QTest::newRow("own help text") << "own help text" << false;
    QTest::newRow("link already there") << "link already there" << false;
    QTest::newRow("folder in another case") << "folder in another case" << true;
    QTest::newRow("file where a folder belongs") << "file where a folder belongs" << true;
    QTest::newRow("folder in place of the link") << "folder in place of the link" << true;
}

void TestDataLayout::laysOutWhatTheScriptLaysOut()
{
    QFETCH(QString, setup);
    QFETCH(bool, refused);
    QTemporaryDir byScript;
    QTemporaryDir byLauncher;
    // Both working folders get the same last name, biuro, under different temporary parents.
    const QString scriptDir = byScript.path() + "/biuro";
    const QString launcherDir = byLauncher.path() + "/biuro";
    QDir().mkpath(scriptDir);
    QDir().mkpath(launcherDir);
    lay(scriptDir, setup);
    lay(launcherDir, setup);
    // The launcher folder is snapshotted before preparation, so a refusal can be shown to change
    // nothing.
    const auto before = folderTree(launcherDir);

    QProcess script;
    script.start(QStringLiteral("bash"), {QStringLiteral(PROJECT_DATA_DIR "/../scripts/prepare_data.sh"), scriptDir});
    QVERIFY(script.waitForFinished());
    // A nonzero exit from the script counts as a refusal and must match the row's expectation.
    QCOMPARE(script.exitCode() != 0, refused);

    try {
        prepareDataFolder(kDataRoot, launcherDir.toStdString());
        // This line runs only if nothing was thrown, so it fails when the row expected a refusal.
        QVERIFY(!refused);
    } catch (const PrepareRefused &error) {
        QVERIFY(refused);
        QCOMPARE(error.problems().size(), std::size_t(1));
        // A refusal must report exactly one problem, and that problem names the folder being
        // prepared.
        QVERIFY(error.problems().front().find(launcherDir.toStdString()) != std::string::npos);
        QCOMPARE(folderTree(launcherDir), before);
    }
    // Each folder's workstation setting names that folder itself; the rest is equal.
    auto launcherTree = folderTree(launcherDir);
    auto scriptTree = folderTree(scriptDir);
    const QString setting = QStringLiteral("Admini/siec.dat");
    QCOMPARE(launcherTree.contains(setting), !refused);
    QCOMPARE(scriptTree.contains(setting), !refused);
    if (!refused) {
        for (const QString &dir : {launcherDir, scriptDir}) {
            const NetworkConfig config = NetworkConfig::fromRecord(
                readRecordAt(networkConfigPath(dir.toStdString()), NetworkConfig::kSize, 0));
            QCOMPARE(int(config.mode), 1);
            QCOMPARE(config.localDirectory, dir.toStdString());
            QCOMPARE(config.networkDirectory, std::string());
        }
    }
    // The setting names each folder's own path, so it is taken out before the rest of the two
    // trees is compared.
    launcherTree.remove(setting);
    scriptTree.remove(setting);
    QCOMPARE(launcherTree, scriptTree);
}

void TestDataLayout::keepsWhatIsThere()
{
    QTemporaryDir dir;
    lay(dir.path(), QStringLiteral("own help text"));
    const PrepareResult first = prepareDataFolder(kDataRoot, dir.path().toStdString());
    // The edited help file counts as kept, not overwritten, and its text survives. The link is
    // made on the first run.
    QCOMPARE(first.filesKept, 1);
    QVERIFY(first.linkMade);
    QCOMPARE(readWholeFile(dir.path().toStdString() + "/POMOC/faktura.dat"), std::string("poprawiony tekst pomocy"));
    const auto tree = folderTree(dir.path());
    // A second run must make, copy and link nothing, and must leave the tree exactly as the first
    // run left it.
    const PrepareResult again = prepareDataFolder(kDataRoot, dir.path().toStdString());
    QCOMPARE(again.foldersMade, 0);
    QCOMPARE(again.filesCopied, 0);
    QVERIFY(!again.linkMade);
    QCOMPARE(folderTree(dir.path()), tree);
}

QTEST_APPLESS_MAIN(TestDataLayout)
#include "tst_data_layout.moc"
