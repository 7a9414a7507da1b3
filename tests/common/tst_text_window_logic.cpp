/*
 * Exercises TextWindowLogic. A request describes what to show: a program's help guide, the payment
 * forms list, or nothing at start-up. prepare() resolves the start-up setup, loads or creates the
 * file, and sets the caption and the box font; close() and print() then act on the box's lines.
 * Every test builds a Fixture: a temporary folder that serves as both the start-up and the data
 * directory. ScriptedDialogs in the fixture supplies queued answers and records each dialog and
 * printout. The results are checked on disk and in those records.
 */
#include "common/files.h"
#include "common/fonts.h"
#include "common/network_check.h"
#include "common/record_file.h"
#include "common/startup.h"
#include "common/text_file.h"
#include "common/text_window_logic.h"
#include "platform/scripted_dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;

namespace {

// A start-up directory that is also the data directory (mode 1), with its folders.
struct Fixture {
    // The members are built in declaration order. dir must come before logic, whose initializer
    // calls path(). dialogs and fonts must also exist before logic takes them by reference.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    TextWindowLogic logic{dialogs, fonts, path()};

    Fixture()
    {
        // These folders are made in the constructor body, so they appear only after logic has been
        // constructed. The tests rely on them being there before the first prepare().
        for (const char *folder : {"Admini", "POMOC", "FONT"})
            QDir(dir.path()).mkpath(QLatin1String(folder));
        // The fonts folder is the root of the temporary directory, so tests write the print font
        // with fontFilePath(f.path(), ...).
        logic.setFontDirectory(path());
    }
    // With the default empty relative part this yields the root of the temporary directory itself.
    std::string path(const std::string &relative = "") const { return joinPath(dir.path().toStdString(), relative); }
};

} // namespace

class TestTextWindowLogic : public QObject {
    Q_OBJECT
private slots:
    void freshInstallationHelpIsCreatedEmpty_data();
    void freshInstallationHelpIsCreatedEmpty();
    void helpTextIsLoaded();
    void startPreparationLoadsNothing();
    void closing_data();
    void closing();
    void unreadableFileIsNeverSavedOver();
    void boxTakesPrintFont();
    void printoutOfLongText();
    void unreachableNetworkEndsProgram_data();
    void unreachableNetworkEndsProgram();
};

// Producers and Clients share one help file and one title. Checking both rows shows that the two
// programs map to the same guide.
void TestTextWindowLogic::freshInstallationHelpIsCreatedEmpty_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("invoicing") << int(Program::Invoicing) << "POMOC/faktura.dat"
                               << "Przewodnik po module fakturowania.";
    QTest::newRow("producers") << int(Program::Producers) << "POMOC/bazaadresowa.dat"
                               << "Przewodnik po bazie adresowej.";
    QTest::newRow("clients") << int(Program::Clients) << "POMOC/bazaadresowa.dat"
                             << "Przewodnik po bazie adresowej.";
    QTest::newRow("stock") << int(Program::Stock) << "POMOC/magazyn.dat" << "Przewodnik po module magazynowym.";
}

// On a fresh installation the help file is missing. prepare() still shows the window, with the
// right caption and no lines. It creates the file with zero bytes and shows no dialog at all.
void TestTextWindowLogic::freshInstallationHelpIsCreatedEmpty()
{
    QFETCH(int, program);
    QFETCH(QString, file);
    QFETCH(QString, title);
    Fixture f;
    // helpRequest depends only on the program. The title is compared before prepare() is called,
    // so it comes from the request and not from the file.
    const TextWindowRequest request = helpRequest(Program(program));
    QCOMPARE(QString::fromStdString(request.title), title);
    QCOMPARE(f.logic.prepare(request), TextWindowLogic::Prepared::Shown);
    QCOMPARE(f.logic.caption(), title.toStdString());
    QVERIFY(f.logic.lines().empty());
    QVERIFY(fileExists(f.path(file.toStdString())));
    QCOMPARE(readWholeFile(f.path(file.toStdString())), std::string());
    QVERIFY(f.dialogs.shown.empty());
}

void TestTextWindowLogic::helpTextIsLoaded()
{
    Fixture f;
    // PROJECT_DATA_DIR comes from the build. The installed help file is copied in, so the test
    // loads real content.
    QVERIFY(QFile::copy(QStringLiteral(PROJECT_DATA_DIR "/install/POMOC/magazyn.dat"),
                        QString::fromStdString(f.path("POMOC/magazyn.dat"))));
    QCOMPARE(f.logic.prepare(helpRequest(Program::Stock)), TextWindowLogic::Prepared::Shown);
    // Requiring more than three lines stops the next comparison from passing on two empty lists.
    QVERIFY(f.logic.lines().size() > 3);
    QCOMPARE(f.logic.lines(), loadLines(f.path("POMOC/magazyn.dat")));
}

void TestTextWindowLogic::startPreparationLoadsNothing()
{
    Fixture f;
    // A default-constructed request loads no file and leaves path() empty. prepare() still
    // performs the start-up resolution.
    QCOMPARE(f.logic.prepare({}), TextWindowLogic::Prepared::Empty);
    QVERIFY(f.logic.path().empty());
    // The start-up resolution wrote the workstation's siec.dat.
    QVERIFY(fileExists(f.path("Admini/siec.dat")));
}

void TestTextWindowLogic::closing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("saved");
    // In View mode close() still succeeds, but the file keeps its seeded lines. In Edit mode the
    // box's lines replace them.
    QTest::newRow("view mode discards edits") << int(TextWindowRequest::View) << false;
    QTest::newRow("edit mode saves the box") << int(TextWindowRequest::Edit) << true;
}

void TestTextWindowLogic::closing()
{
    QFETCH(int, mode);
    QFETCH(bool, saved);
    Fixture f;
    saveLines(f.path("Admini/formyplatnosci.dat"), {"gotówka", "przelew 14 dni"});
    TextWindowRequest request = paymentFormsRequest();
    // The mode is overwritten after paymentFormsRequest() builds the request, so each row tests
    // the same file under both modes.
    request.mode = mode;
    QCOMPARE(f.logic.prepare(request), TextWindowLogic::Prepared::Shown);
    const std::vector<std::string> edited = {"gotówka", "przelew 7 dni", "za pobraniem"};
    // close() receives the box's current lines. It returns true in both modes; only what reaches
    // the file differs.
    QVERIFY(f.logic.close(edited));
    const auto stored = loadLines(f.path("Admini/formyplatnosci.dat"));
    const std::vector<std::string> original = {"gotówka", "przelew 14 dni"};
    QCOMPARE(stored, saved ? edited : original);
}

void TestTextWindowLogic::unreadableFileIsNeverSavedOver()
{
    Fixture f;
    // A folder where the file should be: it can be neither created nor read.
    QDir(f.dir.path()).mkpath(QStringLiteral("Admini/formyplatnosci.dat"));
    // A folder standing at the file's path makes both creating and reading fail. prepare()
    // therefore reports exactly one error and returns Empty.
    QCOMPARE(f.logic.prepare(paymentFormsRequest()), TextWindowLogic::Prepared::Empty);
    QCOMPARE(f.dialogs.errorCount(), 1);
    // Closing afterwards raises no second error, and the folder is still there. Nothing was
    // written over the unreadable path.
    QVERIFY(f.logic.close({}));
    QCOMPARE(f.dialogs.errorCount(), 1);
    QVERIFY(folderExists(f.path("Admini/formyplatnosci.dat")));
}

void TestTextWindowLogic::boxTakesPrintFont()
{
    Fixture f;
    // The print font file in the fonts folder becomes the box font after prepare(). Its size is
    // also copied into the shared CurrentFonts.
    const FontSetting font{0x0000FF, "Liberation Sans", 11, FontSetting::Italic};
    writeFontFile(fontFilePath(f.path(), kPrintFontFile), font);
    f.logic.prepare(helpRequest(Program::Clients));
    QCOMPARE(f.logic.boxFont(), font);
    QCOMPARE(f.fonts.printSize, 11);
}

void TestTextWindowLogic::printoutOfLongText()
{
    Fixture f;
    writeFontFile(fontFilePath(f.path(), kPrintFontFile), {0, "Liberation Serif", 12, FontSetting::Italic});
    f.logic.prepare(helpRequest(Program::Invoicing));
    std::vector<std::string> lines;
    for (int i = 1; i <= 120; ++i)
        lines.push_back("Linia " + std::to_string(i));
    // Print dialog answers are consumed in order. The first print is cancelled and records
    // nothing; the second is accepted.
    f.dialogs.prints = {false, true};
    f.logic.print(lines);
    QVERIFY(f.dialogs.printouts.empty());
    f.logic.print(lines);
    QCOMPARE(f.dialogs.printouts.size(), std::size_t(1));
    const PrintLog &log = *f.dialogs.printouts.front();
    QCOMPARE(log.jobName, std::string("Przewodnik po module fakturowania."));
    QCOMPARE(log.pages, 3);
    // The 120 lines fill three pages. Page one holds the heading plus 51 lines, which makes 52
    // texts. Page two holds 51 lines. Page three holds the remaining 120 - 102 = 18.
    QCOMPARE(log.textsOn(1).size(), std::size_t(52));
    QCOMPARE(log.textsOn(2).size(), std::size_t(51));
    QCOMPARE(log.textsOn(3).size(), std::size_t(18));
    const auto heading = log.textsOn(1).front();
    QCOMPARE(heading.text, std::string("Przewodnik po module fakturowania."));
    // The heading uses size 17, bold, whatever the print font says. The print font here is size 12
    // italic.
    QCOMPARE(heading.font.size, 17);
    QCOMPARE(int(heading.font.styles), int(FontSetting::Bold));
    // The body is upright although the print font is italic: bold off clears all styles.
    QCOMPARE(int(log.textsOn(1).at(1).font.styles), 0);
    QCOMPARE(log.textsOn(3).back().text, std::string("Linia 120"));
    QCOMPARE(log.textsOn(3).back().y, 6 + 17 * 5);
}

void TestTextWindowLogic::unreachableNetworkEndsProgram_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes: back to local mode") << true;
    QTest::newRow("No") << false;
}

// The network config asks for mode 2 with a network folder that does not exist. prepare() asks the
// network question once and returns EndProgram for either answer. The help file is not created.
void TestTextWindowLogic::unreachableNetworkEndsProgram()
{
    QFETCH(bool, answer);
    Fixture f;
    NetworkConfig config;
    config.mode = 2;
    config.localDirectory = f.path();
    config.networkDirectory = f.path("serwer-wylaczony");
    writeAllRecords(networkConfigPath(f.path()), {config.toRecord()});
    // The single answer is queued before prepare(), because the question is asked inside it.
    f.dialogs.answers.push_back(answer);

    QCOMPARE(f.logic.prepare(helpRequest(Program::Clients)), TextWindowLogic::Prepared::EndProgram);
    QCOMPARE(f.dialogs.texts("ask"), std::vector<std::string>{kNetworkQuestion});
    QVERIFY(!fileExists(f.path("POMOC/bazaadresowa.dat")));
    const auto stored = NetworkConfig::fromRecord(readRecordAt(networkConfigPath(f.path()), NetworkConfig::kSize, 0));
    // Yes rewrites the stored mode to 1 and No leaves it at 2. In both cases the network folder
    // stays as it was written.
    QCOMPARE(int(stored.mode), answer ? 1 : 2);
    QCOMPARE(stored.networkDirectory, config.networkDirectory);
}

// QTEST_APPLESS_MAIN creates no application object. Everything these tests touch runs without one.
QTEST_APPLESS_MAIN(TestTextWindowLogic)
#include "tst_text_window_logic.moc"
