/*
 * Drives LauncherFlow through scripted dialogs and prompts on a pretend computer that lives in one
 * temporary folder. ScriptedPrompts answers from queues that each test fills in advance, and it
 * records requested delays instead of waiting. Computer bundles those answers with the launcher's
 * places, so several LauncherFlow objects can share the same remembered state, just as one start
 * of the launcher follows another. The tests cover choosing or laying out the data folder,
 * starting suite programs with role arguments, and setting, checking and changing the boss
 * password. The last test checks that no typed password reaches a file or a dialog.
 */
#include "common/files.h"
#include "common/startup.h"
#include "launcher/boss_password.h"
#include "launcher/launcher_flow.h"
#include "launcher/launcher_prompts.h"
#include "platform/scripted_dialogs.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace office;

namespace {

// Each queue supplies the next answer of its kind. Pushing std::nullopt, or leaving the queue
// empty, stands for the person cancelling that prompt.
struct ScriptedPrompts : LauncherPrompts {
    std::deque<std::optional<FolderKind>> kinds;
    std::deque<std::optional<std::string>> passwords;
    std::deque<std::optional<NewPassword>> newPasswords;
    std::vector<int> heldBack;

    std::optional<FolderKind> chooseFolderKind() override { return next(kinds); }
    std::optional<std::string> password(const std::string &) override { return next(passwords); }
    std::optional<NewPassword> newPassword(const std::string &, bool) override { return next(newPasswords); }
    // The delay is only recorded, so tests that exercise a wrong password do not wait, yet they
    // can still check what delay was asked for.
    void holdBack(int milliseconds) override { heldBack.push_back(milliseconds); }

    // Pops the front answer, or returns nullopt when the queue has run out, so an unexpected extra
    // prompt reads as a cancel rather than a crash.
    template <typename T> static std::optional<T> next(std::deque<std::optional<T>> &queue)
    {
        if (queue.empty())
            return std::nullopt;
        auto value = queue.front();
        queue.pop_front();
        return value;
    }
};

// A computer with the launcher's places in a temporary folder.
struct Computer {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ScriptedPrompts prompts;

    std::string path(const std::string &relative) const { return joinPath(dir.path().toStdString(), relative); }
    LauncherPlaces places() const
    {
        return {BUILD_DIR "/src/launcher", PROJECT_DATA_DIR, path("config/biuro/folder_startowy"),
                path("local/biuro/stanowisko"), path("")};
    }
    LauncherFlow flow() { return LauncherFlow(places(), dialogs, prompts); }
    // A launcher whose first start laid out a new local folder `name`.
    LauncherFlow withNewFolder(const std::string &name)
    {
        // One kind answer and one typed path are queued, which is exactly what a first start needs
        // to lay out a new local folder.
        prompts.kinds.push_back(FolderKind::NewLocal);
        dialogs.inputs.push_back(path(name));
        LauncherFlow flow = this->flow();
        // qFatal aborts the whole test run, because every caller depends on the folder existing.
        if (!flow.chooseStartFolder())
            qFatal("the new folder was not laid out");
        return flow;
    }
};

bool anyFileHolds(const QString &root, const QByteArray &text)
{
    // Hidden files and all subfolders are walked. A file that cannot be opened is skipped rather
    // than counted.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            return true;
    }
    return false;
}

} // namespace

class TestLauncherFlow : public QObject {
    Q_OBJECT
private slots:
    void roleArgumentsGiveTheRole_data();
    void roleArgumentsGiveTheRole();
    void firstStartLaysOutANewFolderAndRemembersIt();
    void newFolderIsNamedByItsPath_data();
    void newFolderIsNamedByItsPath();
    void existingFolderIsCompletedOnlyWhenAsked();
    void shareIsReachedThroughTheWorkstationFolder();
    void bossSetsThePasswordOnFirstUse();
    void wrongPasswordIsRefusedAfterADelay_data();
    void wrongPasswordIsRefusedAfterADelay();
    void onlyTheBossChangesThePassword();
    void typedPasswordsAreWrittenNowhere();
};

void TestLauncherFlow::roleArgumentsGiveTheRole_data()
{
    QTest::addColumn<bool>("boss");
    QTest::newRow("Użytkownik") << false;
    QTest::newRow("Szef") << true;
}

void TestLauncherFlow::roleArgumentsGiveTheRole()
{
    QFETCH(bool, boss);
    const auto arguments = roleArguments(boss ? Role::Boss : Role::User);
    // Each role maps to exactly two arguments. Appended after a program path, they must make
    // isBoss give that role for each of the four programs.
    QCOMPARE(arguments.size(), std::size_t(2));
    std::vector<std::string> commandLine{"/usr/lib/biuro/program"};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    for (Program p : {Program::Invoicing, Program::Producers, Program::Clients, Program::Stock})
        QCOMPARE(isBoss(p, commandLine), boss);
}

void TestLauncherFlow::firstStartLaysOutANewFolderAndRemembersIt()
{
    Computer computer;
    {
        LauncherFlow flow = computer.flow();
        // With no folder remembered yet, there is no start folder, starting a program is refused,
        // and the person is told to choose a folder first.
        QVERIFY(!flow.startFolder());
        QVERIFY(!flow.startOf(*findSuiteProgram("invoicing")));
        QCOMPARE(computer.dialogs.texts("inform").back(), std::string("Najpierw wybierz folder danych."));
    }
    LauncherFlow first = computer.withNewFolder("nowe dane");
    QVERIFY(folderExists(computer.path("nowe dane/REZERWACJA")));
    QVERIFY(fileExists(computer.path("nowe dane/POMOC/faktura.dat")));

    // A new LauncherFlow sees the folder the first one chose, so the choice must have been stored
    // in the places and not only in memory.
    LauncherFlow later = computer.flow(); // the next start of the launcher
    QCOMPARE(later.startFolder().value(), computer.path("nowe dane"));
    QVERIFY(later.folderDescription().find("bazy lokalne") != std::string::npos);
    for (const SuiteProgram &program : suitePrograms()) {
        const auto start = later.startOf(program);
        QVERIFY2(start, program.name.c_str());
        QCOMPARE(start->folder, computer.path("nowe dane"));
        QCOMPARE(start->arguments, roleArguments(Role::User));
        // Every program starts in the data folder with user arguments, from an executable found
        // under its own build folder.
        QVERIFY(start->executable.ends_with("/" + program.buildFolder + "/" + program.name));
    }
}

void TestLauncherFlow::newFolderIsNamedByItsPath_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folder"); // under the home folder; empty: refused
    // The trailing slash is dropped. A leading ~/ is read from the home folder. A relative name is
    // refused with an explanation, and nothing is remembered.
    QTest::newRow("full path") << "HOME/firma/dane/" << "firma/dane";
    QTest::newRow("from the home folder") << "~/biuro 2026" << "biuro 2026";
    QTest::newRow("relative") << "biuro" << "";
}

void TestLauncherFlow::newFolderIsNamedByItsPath()
{
    QFETCH(QString, typed);
    QFETCH(QString, folder);
    Computer computer;
    computer.prompts.kinds = {FolderKind::NewLocal};
    // QString::replace changes typed in place, turning the HOME/ marker into the temporary home
    // path before it is queued as input.
    computer.dialogs.inputs = {typed.replace("HOME/", QString::fromStdString(computer.path(""))).toStdString()};
    LauncherFlow flow = computer.flow();
    QCOMPARE(flow.chooseStartFolder(), !folder.isEmpty());
    if (folder.isEmpty()) {
        QVERIFY(!flow.startFolder());
        QVERIFY(computer.dialogs.texts("inform").back().find("pełną ścieżkę") != std::string::npos);
        return;
    }
    QCOMPARE(flow.startFolder().value(), computer.path(folder.toStdString()));
    QVERIFY(folderExists(computer.path(folder.toStdString() + "/DANE")));
}

void TestLauncherFlow::existingFolderIsCompletedOnlyWhenAsked()
{
    Computer computer;
    QDir().mkpath(QString::fromStdString(computer.path("stare/DANE")));
    computer.prompts.kinds = {FolderKind::ExistingLocal, FolderKind::ExistingLocal};
    computer.dialogs.folders = {computer.path("stare"), computer.path("stare")};
    // The first attempt declines completing the folder, so the attempt fails, no folder is made
    // and nothing is remembered. The second attempt accepts, and the missing folders are then
    // made.
    computer.dialogs.answers = {false, true};
    LauncherFlow flow = computer.flow();
    QVERIFY(!flow.chooseStartFolder());
    QVERIFY(!folderExists(computer.path("stare/Admini")));
    QVERIFY(!flow.startFolder());
    // The question lists missing folders by name, starting with Admini and KOSZ, because this
    // folder only had DANE.
    QVERIFY(computer.dialogs.texts("ask").front().find("brakuje folderów danych: Admini, KOSZ") != std::string::npos);
    QVERIFY(flow.chooseStartFolder());
    QVERIFY(folderExists(computer.path("stare/Admini")));
    QCOMPARE(flow.startFolder().value(), computer.path("stare"));
}

void TestLauncherFlow::shareIsReachedThroughTheWorkstationFolder()
{
    Computer computer;
    const std::string share = computer.path("serwer/biuro");
    QDir().mkpath(QString::fromStdString(share));
    computer.prompts.kinds = {FolderKind::NetworkShare};
    computer.dialogs.folders = {share};
    computer.dialogs.answers = {true};
    LauncherFlow flow = computer.flow();
    QVERIFY(flow.chooseStartFolder());
    const std::string workstation = computer.places().workstation;
    // For a share, the start folder is the workstation folder. The shared data is reached through
    // its setting, which gives mode 2, the share as the data path and the workstation as the local
    // directory.
    QCOMPARE(flow.startFolder().value(), workstation);
    QVERIFY(folderExists(joinPath(share, "OBRAZKI")));
    QVERIFY(folderExists(joinPath(workstation, "FONT")));
    const DataDirectory dir = resolveDataDirectory(workstation);
    QCOMPARE(int(dir.config.mode), 2);
    QCOMPARE(dir.path, share);
    QCOMPARE(dir.config.localDirectory, workstation);
    QVERIFY(flow.folderDescription().find("bazy sieciowe") != std::string::npos);

    // The boss's password belongs to the shared data, for every workstation.
    computer.prompts.newPasswords = {LauncherPrompts::NewPassword{"", "wspólne", "wspólne"}};
    QVERIFY(flow.becomeBoss());
    // The password file is written into the share and not into the workstation folder.
    QVERIFY(fileExists(joinPath(share, BossPassword::kFileName)));
    QVERIFY(!fileExists(joinPath(workstation, BossPassword::kFileName)));
}

void TestLauncherFlow::bossSetsThePasswordOnFirstUse()
{
    Computer computer;
    LauncherFlow flow = computer.withNewFolder("dane");
    computer.prompts.newPasswords = {LauncherPrompts::NewPassword{"", "szef1", "szef2"},
                                     LauncherPrompts::NewPassword{"", "", ""},
                                     LauncherPrompts::NewPassword{"", "szef1", "szef1"}};
    // Mismatched repeats fail first, then an empty password fails, each with its own notice.
    // Neither attempt stores anything or changes the role.
    QVERIFY(!flow.becomeBoss());
    QCOMPARE(computer.dialogs.texts("inform").back(), std::string("Podane hasła różnią się."));
    QVERIFY(!flow.becomeBoss());
    QCOMPARE(computer.dialogs.texts("inform").back(), std::string("Hasło szefa nie może być puste."));
    QVERIFY(!BossPassword(computer.path("dane")).isSet());
    QCOMPARE(flow.role(), Role::User);
    QVERIFY(flow.becomeBoss());
    QCOMPARE(flow.role(), Role::Boss);
    QCOMPARE(flow.startOf(*findSuiteProgram("stock"))->arguments, roleArguments(Role::Boss));
    flow.becomeUser();
    QCOMPARE(flow.startOf(*findSuiteProgram("stock"))->arguments, roleArguments(Role::User));
    // A failed attempt to set a new password causes no delay. Delays are kept for wrong existing
    // passwords.
    QVERIFY(computer.prompts.heldBack.empty());
}

void TestLauncherFlow::wrongPasswordIsRefusedAfterADelay_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("boss");
    QTest::newRow("right") << "Szef-2026" << true;
    QTest::newRow("wrong") << "szef-2026" << false;
    QTest::newRow("empty") << "" << false;
}

void TestLauncherFlow::wrongPasswordIsRefusedAfterADelay()
{
    QFETCH(QString, typed);
    QFETCH(bool, boss);
    Computer computer;
    LauncherFlow flow = computer.withNewFolder("dane");
    BossPassword(computer.path("dane")).set("Szef-2026");
    computer.prompts.passwords = {typed.toStdString()};
    QCOMPARE(flow.becomeBoss(), boss);
    QCOMPARE(flow.role(), boss ? Role::Boss : Role::User);
    if (boss) {
        QVERIFY(computer.prompts.heldBack.empty());
    } else {
        // A wrong or empty password is refused after exactly one delay of the configured length,
        // followed by the fixed notice. The right password causes no delay.
        QCOMPARE(computer.prompts.heldBack, std::vector<int>{BossPassword::kWrongPasswordDelayMs});
        QCOMPARE(computer.dialogs.texts("inform").back(), std::string(kWrongPasswordNotice));
    }
}

void TestLauncherFlow::onlyTheBossChangesThePassword()
{
    Computer computer;
    LauncherFlow flow = computer.withNewFolder("dane");
    // This object is made before the password is set. Its later checks still see each change,
    // because every check reads the file at that moment.
    const BossPassword password(computer.path("dane"));
    BossPassword(computer.path("dane")).set("stare");
    // Before becoming boss, changing the password is refused.
    QVERIFY(!flow.changeBossPassword()); // an ordinary user
    computer.prompts.passwords = {std::string("stare")};
    QVERIFY(flow.becomeBoss());
    computer.prompts.newPasswords = {LauncherPrompts::NewPassword{"zgadnięte", "nowe", "nowe"},
                                     LauncherPrompts::NewPassword{"stare", "nowe", "nowe"}};
    // A wrong current password refuses the change, holds back once and keeps the old password
    // valid. The second queued answer then succeeds.
    QVERIFY(!flow.changeBossPassword());
    QCOMPARE(computer.prompts.heldBack.size(), std::size_t(1));
    QVERIFY(password.check("stare"));
    QVERIFY(flow.changeBossPassword());
    QVERIFY(password.check("nowe"));
    QVERIFY(!password.check("stare"));
}

void TestLauncherFlow::typedPasswordsAreWrittenNowhere()
{
    Computer computer;
    LauncherFlow flow = computer.withNewFolder("dane");
    computer.prompts.newPasswords = {LauncherPrompts::NewPassword{"", "Pierwsze-Haslo", "Pierwsze-Haslo"}};
    QVERIFY(flow.becomeBoss());
    flow.becomeUser();
    computer.prompts.passwords = {std::string("Zgadywane-Haslo")};
    QVERIFY(!flow.becomeBoss());
    for (const char *text : {"Pierwsze-Haslo", "Zgadywane-Haslo"}) {
        // Neither the password that was set nor the wrong guess may appear in any file under the
        // computer's folder, which holds the configuration, workstation and data, or in any text a
        // dialog showed.
        QVERIFY(!anyFileHolds(computer.dir.path(), text));
        for (const auto &shown : computer.dialogs.shown)
            QVERIFY(shown.text.find(text) == std::string::npos);
    }
}

QTEST_MAIN(TestLauncherFlow)
#include "tst_launcher_flow.moc"
