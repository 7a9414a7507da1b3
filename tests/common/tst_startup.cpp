/*
 * Tests start-up: choosing the data directory from the Admini/siec.dat network config, the network
 * availability check with its dialogs, the boss role taken from the command line, and date and
 * caption text. Workstation builds a temporary start directory with an Admini folder and writes or
 * reads the single config record through the record-file helpers. resolveDataDirectory writes a
 * default config when none exists and picks the directory by mode. When the network directory
 * cannot be reached, checkNetworkAvailability asks the user and may switch the config to local
 * mode.
 */
#include "common/files.h"
#include "common/io_error.h"
#include "common/network_check.h"
#include "common/record_file.h"
#include "common/startup.h"
#include "platform/scripted_dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace office;

namespace {

// A workstation's start-up directory with an Admini folder.
struct Workstation {
    QTemporaryDir dir;
    // Admini must exist; without it resolveDataDirectory throws.
    Workstation() { QDir(dir.path()).mkpath(QStringLiteral("Admini")); }
    std::string path() const { return dir.path().toStdString(); }
    void writeConfig(int mode, const std::string &local, const std::string &network) const
    {
        NetworkConfig c;
        c.mode = std::uint8_t(mode);
        c.localDirectory = local;
        c.networkDirectory = network;
        // The config file holds one record, built by toRecord.
        writeAllRecords(networkConfigPath(path()), {c.toRecord()});
    }
    NetworkConfig config() const
    {
        // Reads record 0, kSize bytes long, and decodes it.
        return NetworkConfig::fromRecord(readRecordAt(networkConfigPath(path()), NetworkConfig::kSize, 0));
    }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void defaultConfigIsModeOneOnTheStartDirectory();
    void longStartDirectoryIsCutTo200();
    void modeChoosesTheDataDirectory_data();
    void modeChoosesTheDataDirectory();
    void missingAdminiIsReported();
    void unreachableNetworkAnsweredYesSwitchesToLocal();
    void unreachableNetworkAnsweredNoEnds();
    void reachableNetworkAsksNothing();
    void roleTable_data();
    void roleTable();
    void todayTextHasTwoDigitMonthAndDay();
    void captions();
};

void TestStartup::defaultConfigIsModeOneOnTheStartDirectory()
{
    Workstation w;
    const DataDirectory d = resolveDataDirectory(w.path());
    // With no config, the start directory itself is the data directory.
    QCOMPARE(d.path, w.path());
    const std::string bytes = readWholeFile(networkConfigPath(w.path()));
    // The default record is 403 bytes: mode byte 1, a byte with the path length, then the path,
    // with every other byte zero.
    std::string expected(403, '\0');
    expected[0] = 1;
    expected[1] = char(w.path().size());
    expected.replace(2, w.path().size(), w.path());
    QCOMPARE(bytes, expected);
}

void TestStartup::longStartDirectoryIsCutTo200()
{
    Workstation w;
    // A 250-character component makes the path longer than the 200-byte field.
    const std::string deep = w.path() + "/" + std::string(250, 'k');
    QVERIFY(QDir().mkpath(QString::fromStdString(deep + "/Admini")));
    const DataDirectory d = resolveDataDirectory(deep);
    // Both the stored local directory and the chosen path are the first 200 bytes of the start
    // directory.
    QCOMPARE(d.config.localDirectory, deep.substr(0, 200));
    QCOMPARE(d.path, deep.substr(0, 200));
}

void TestStartup::modeChoosesTheDataDirectory_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("local") << 1 << "/srv/lokalne";
    QTest::newRow("network") << 2 << "/mnt/serwer/dane";
    // Any mode other than 1 or 2 falls back to the start directory, 0 included.
    QTest::newRow("other mode: start-up directory") << 3 << "";
    QTest::newRow("zero: start-up directory") << 0 << "";
}

void TestStartup::modeChoosesTheDataDirectory()
{
    QFETCH(int, mode);
    QFETCH(QString, expected);
    Workstation w;
    w.writeConfig(mode, "/srv/lokalne", "/mnt/serwer/dane");
    const DataDirectory d = resolveDataDirectory(w.path());
    QCOMPARE(QString::fromStdString(d.path), expected.isEmpty() ? QString::fromStdString(w.path()) : expected);
}

void TestStartup::missingAdminiIsReported()
{
    QTemporaryDir empty;
    try {
        resolveDataDirectory(empty.path().toStdString());
        QFAIL("no error");
    } catch (const IoError &e) {
        QVERIFY(QString::fromStdString(e.what()).contains(QStringLiteral("Admini/siec.dat")));
    }
    // The failed start writes no config file.
    QVERIFY(!fileExists(empty.path().toStdString() + "/Admini/siec.dat"));
}

void TestStartup::unreachableNetworkAnsweredYesSwitchesToLocal()
{
    Workstation w;
    w.writeConfig(2, "/srv/lokalne", "/mnt/nie-ma-serwera");
    ScriptedDialogs dialogs;
    dialogs.answers = {true};
    // Returns false even after yes: the user is told to restart rather than carry on.
    QVERIFY(!checkNetworkAvailability(w.path(), dialogs));
    QCOMPARE(dialogs.texts("ask"), std::vector<std::string>{kNetworkQuestion});
    QCOMPARE(dialogs.shown.front().title, std::string("Informacja"));
    QCOMPARE(dialogs.texts("inform"), std::vector<std::string>{"Uruchom ponownie program"});
    const NetworkConfig c = w.config();
    // Only the mode changes; both directories are kept.
    QCOMPARE(int(c.mode), 1);
    QCOMPARE(c.localDirectory, std::string("/srv/lokalne"));
    QCOMPARE(c.networkDirectory, std::string("/mnt/nie-ma-serwera"));
    // After the switch, the next start resolves to the local directory.
    QCOMPARE(resolveDataDirectory(w.path()).path, std::string("/srv/lokalne"));
}

void TestStartup::unreachableNetworkAnsweredNoEnds()
{
    Workstation w;
    w.writeConfig(2, "/srv/lokalne", "/mnt/nie-ma-serwera");
    ScriptedDialogs dialogs;
    dialogs.answers = {false};
    QVERIFY(!checkNetworkAvailability(w.path(), dialogs));
    QVERIFY(dialogs.texts("inform").empty());
    // Answering no leaves the config in network mode.
    QCOMPARE(int(w.config().mode), 2);
}

void TestStartup::reachableNetworkAsksNothing()
{
    Workstation w;
    Workstation server;
    // Resolving the server's directory writes its config file, which is what makes it count as
    // reachable.
    resolveDataDirectory(server.path()); // the server's Admini/siec.dat exists
    w.writeConfig(2, "/srv/lokalne", server.path());
    ScriptedDialogs dialogs;
    QVERIFY(checkNetworkAvailability(w.path(), dialogs));
    // In local mode the check passes without looking at the unreachable network path.
    w.writeConfig(1, "/srv/lokalne", "/mnt/nie-ma-serwera");
    QVERIFY(checkNetworkAvailability(w.path(), dialogs));
    QVERIFY(dialogs.shown.empty());
}

void TestStartup::roleTable_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("boss");
    const QString program = QStringLiteral("program");
    // The boss role needs a second argument of exactly ten characters ending in a lower-case s.
    QTest::newRow("ten ending in s") << QStringList{program, "x", "abcdefghis"} << true;
    QTest::newRow("ten ending in S") << QStringList{program, "x", "abcdefghiS"} << false;
    QTest::newRow("nine ending in s") << QStringList{program, "x", "abcdefghs"} << false;
    QTest::newRow("eleven ending in s") << QStringList{program, "x", "abcdefghijs"} << false;
    // Length counts characters, not UTF-8 bytes: nine Polish letters plus s make ten.
    QTest::newRow("ten with Polish letters") << QStringList{program, "x", "ąćęłńóśźżs"} << true;
    // The first argument after the program name is not examined.
    QTest::newRow("role as the first argument") << QStringList{program, "abcdefghis"} << false;
    QTest::newRow("no argument") << QStringList{program} << false;
}

void TestStartup::roleTable()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, boss);
    std::vector<std::string> args;
    for (const QString &a : arguments)
        args.push_back(a.toStdString());
    // The same rule applies to all four programs.
    for (Program p : {Program::Invoicing, Program::Producers, Program::Clients, Program::Stock})
        QCOMPARE(isBoss(p, args), boss);
}

void TestStartup::todayTextHasTwoDigitMonthAndDay()
{
    QCOMPARE(todayText(2026, 3, 7), std::string("2026-03-07"));
    QCOMPARE(todayText(2026, 12, 13), std::string("2026-12-13"));
}

void TestStartup::captions()
{
    QCOMPARE(mainCaption(Program::Invoicing, 1), std::string("Fakturowanie - bazy lokalne"));
    QCOMPARE(mainCaption(Program::Producers, 2), std::string("Producenci - bazy sieciowe"));
    QCOMPARE(mainCaption(Program::Clients, 1), std::string("Klienci - bazy lokalne"));
    QCOMPARE(mainCaption(Program::Stock, 2), std::string("Magazyn - bazy sieciowe"));
    // Mode 3 has no caption, only an empty string.
    QCOMPARE(mainCaption(Program::Stock, 3), std::string());
}

QTEST_APPLESS_MAIN(TestStartup)
#include "tst_startup.moc"
