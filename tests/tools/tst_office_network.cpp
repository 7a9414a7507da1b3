/*
 * Drives the data-preparation script and the office-network tool as child processes inside a
 * temporary root, reads the stored network config back, and starts a real MainSession against it.
 * One test follows the README steps from preparing share and workstation through configuration,
 * check, start and finish; a data-driven test checks that unusable shares are refused and leave
 * the config file byte for byte unchanged; the last swaps the lock call for a failing one to see
 * checkDataFolder warn yet stay usable. Commands run with the temporary root as working directory,
 * so the relative paths passed to them resolve there.
 */
#include "browser/main_session.h"
#include "common/files.h"
#include "common/lock_support.h"
#include "common/network_check.h"
#include "common/record_file.h"
#include "common/share_check.h"
#include "common/startup.h"
#include "contacts/contact_variant.h"
#include "platform/scripted_dialogs.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <unistd.h>

using namespace office;

namespace {

// Output holds stdout and stderr merged, so a message is found wherever it was printed.
struct Run {
    int code = -1;
    QString output;
};

// A command of the README, run in `folder`.
Run run(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(60000))
        return result;
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

Run prepareData(const QString &dir, const QString &folder)
{
    // Runs the script through bash; dir is taken relative to folder, the working directory.
    return run(QStringLiteral("bash"), {QStringLiteral(PROJECT_DATA_DIR "/../scripts/prepare_data.sh"), dir}, folder);
}

Run officeNetwork(const QStringList &arguments, const QString &folder)
{
    return run(QStringLiteral(BUILD_DIR "/src/tools/office-network"), arguments, folder);
}

// Reads the network config as one record of NetworkConfig::kSize bytes at offset 0 of the
// workstation's config file.
NetworkConfig configOf(const QString &startDirectory)
{
    return NetworkConfig::fromRecord(
        readRecordAt(networkConfigPath(startDirectory.toStdString()), NetworkConfig::kSize, 0));
}

// Lock call that fails every time with EOPNOTSUPP, as on a share where file locks are not
// supported.
int noLocks(int, int)
{
    errno = EOPNOTSUPP;
    return -1;
}

} // namespace

class TestOfficeNetwork : public QObject {
    Q_OBJECT
private slots:
    void readmeStepsEndInAWorkingStart();
    void unusableShareIsRefused_data();
    void unusableShareIsRefused();
    void checkReportsAShareWithoutLocks();
};

// scripts/prepare_data.sh on the share and on the workstation, office-network
// with paths as typed (relative ones too), then a start: no question, the share's
// data, and nothing left in KOSZ after the end.
void TestOfficeNetwork::readmeStepsEndInAWorkingStart()
{
    QTemporaryDir root;
    QVERIFY(prepareData(QStringLiteral("serwer/biuro"), root.path()).code == 0);
    QVERIFY(prepareData(QStringLiteral("biuro"), root.path()).code == 0);
    const QString share = root.path() + QStringLiteral("/serwer/biuro");
    const QString workstation = root.path() + QStringLiteral("/biuro");
    QVERIFY(fileExists((share + QStringLiteral("/Admini/siec.dat")).toStdString()));

    // The share is given relative and with a trailing slash; the stored path must come out
    // absolute and without it.
    const Run set = officeNetwork({QStringLiteral("biuro"), QStringLiteral("--sieciowy"), QStringLiteral("serwer/biuro/"),
                                   QStringLiteral("--tryb"), QStringLiteral("2")},
                                  root.path());
    QCOMPARE(set.code, 0);
    const NetworkConfig config = configOf(workstation);
    QCOMPARE(int(config.mode), 2);
    QCOMPARE(config.networkDirectory, share.toStdString()); // absolute, no trailing slash
    QCOMPARE(config.localDirectory, workstation.toStdString());

    const Run check = officeNetwork({QStringLiteral("biuro"), QStringLiteral("--sprawdz")}, root.path());
    QCOMPARE(check.code, 0);
    QVERIFY2(check.output.contains(QStringLiteral("blokady plików działają")), qPrintable(check.output));
    QVERIFY(!check.output.contains(QStringLiteral("BŁĄD")));

    // ScriptedDialogs records what would be shown; an empty record at the end means the start
    // asked no question.
    ScriptedDialogs dialogs;
    QVERIFY(checkNetworkAvailability(workstation.toStdString(), dialogs));
    MainSession session(contact::programSetup(Program::Clients), dialogs, workstation.toStdString(), {"klienci"});
    QVERIFY(session.prepare("2026-01-02"));
    QVERIFY(session.initialise());
    QCOMPARE(session.caption(), std::string("Klienci - bazy sieciowe"));
    QCOMPARE(session.dataDirectory().path, share.toStdString());
    // While the session runs, its lock file sits in the share's KOSZ; after finish none may
    // remain.
    QVERIFY(fileExists((share + QStringLiteral("/KOSZ/1.k")).toStdString()));
    session.finish();
    QVERIFY(dialogs.shown.empty());
    QVERIFY(QDir(share + QStringLiteral("/KOSZ")).entryList({QStringLiteral("*.k")}, QDir::Files).isEmpty());
}

void TestOfficeNetwork::unusableShareIsRefused_data()
{
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("said");
    // The rows cover a share folder that does not exist, an empty folder not prepared by the
    // script, and mode 2 with no share at all.
    QTest::newRow("missing") << "nie-ma" << "2" << "nie istnieje";
    QTest::newRow("not prepared") << "pusty" << "2" << "prepare_data.sh";
    QTest::newRow("mode 2 without a share") << "" << "2" << "wymaga folderu sieciowego";
}

void TestOfficeNetwork::unusableShareIsRefused()
{
    QFETCH(QString, share);
    QFETCH(QString, mode);
    QFETCH(QString, said);
    QTemporaryDir root;
    QVERIFY(prepareData(QStringLiteral("biuro"), root.path()).code == 0);
    // The empty folder exists, so its refusal must come from the missing preparation, not from the
    // path.
    QDir(root.path()).mkdir(QStringLiteral("pusty"));
    // Config bytes before the call, to prove a refused call writes nothing.
    const QByteArray before = QByteArray::fromStdString(readWholeFile(networkConfigPath((root.path() + "/biuro").toStdString())));
    QStringList arguments{QStringLiteral("biuro"), QStringLiteral("--tryb"), mode};
    if (!share.isEmpty())
        arguments << QStringLiteral("--sieciowy") << share;
    const Run refused = officeNetwork(arguments, root.path());
    QCOMPARE(refused.code, 2);
    QVERIFY2(refused.output.contains(said), qPrintable(refused.output));
    QCOMPARE(QByteArray::fromStdString(readWholeFile(networkConfigPath((root.path() + "/biuro").toStdString()))),
             before);
}

void TestOfficeNetwork::checkReportsAShareWithoutLocks()
{
    QTemporaryDir root;
    QVERIFY(prepareData(QStringLiteral("biuro"), root.path()).code == 0);
    const std::string dir = (root.path() + QStringLiteral("/biuro")).toStdString();
    // replaceLockCall returns the previous call, which is put back right after the check so later
    // code uses real locks.
    const LockCall before = replaceLockCall(noLocks);
    const DataFolderCheck check = checkDataFolder(dir);
    replaceLockCall(before);
    // A share without working locks still counts as usable; the problem is only reported as a
    // warning line.
    QVERIFY(check.usable()); // work goes on after the notice
    QVERIFY(!check.locksWork);
    QVERIFY(std::any_of(check.lines.begin(), check.lines.end(), [](const DataFolderCheck::Line &l) {
        return l.kind == DataFolderCheck::Line::Warning && l.text.find("NIE działają") != std::string::npos;
    }));
    // With the real lock call back, locks work again, showing the swap was undone.
    QVERIFY(checkDataFolder(dir).locksWork);
}

QTEST_GUILESS_MAIN(TestOfficeNetwork)
#include "tst_office_network.moc"
