/*
 * Checks how a program window's list font is read from a per-program file under FONT when the
 * window starts, and how a font picked from the menu is written there and applied. It also checks
 * that the stock program keeps one such file per warehouse. Each test builds a temporary
 * Installation, a ScriptedDialogs that supplies font-dialog answers and records every dialog
 * shown, a MainSession and a window, in that order. startUp is called before anything is checked,
 * because that is where the stored file is applied. The last test drives FontDialog alone and
 * saves a screenshot of it under BUILD_DIR.
 */
#include "browser/main_session.h"
#include "common/files.h"
#include "common/fonts.h"
#include "contacts/contact_list.h"
#include "contacts/ui/contact_window.h"
#include "invoicing/ui/invoicing_window.h"
#include "platform/font_dialog.h"
#include "contacts/contact_variant.h"
#include "platform/scripted_dialogs.h"
#include "support/installation.h"
#include "stock/stock_list.h"
#include "stock/stock_settings.h"
#include "stock/ui/stock_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

using namespace office;
using office::testing::Installation;

// FontSetting has to be a registered metatype before it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(office::FontSetting)

namespace {


// These are the session arguments under which the font menu item works; onlyTheBossChooses shows
// that {"clients"} alone gets Dialogs::kBossOnlyNotice instead.
const std::vector<std::string> kBoss{"clients", "launcher", "123456789s"};

ProgramSetup clientsSetup()
{
    return contact::programSetup(Program::Clients);
}

ProgramSetup stockSetup()
{
    return stockProgramSetup();
}

// If the action is not found, QVERIFY records the failure and returns from this helper only.
void chooseFromMenu(MainFrame &window)
{
    QAction *item = window.findChild<QAction *>(QStringLiteral("Dopasuj_czcionke"));
    QVERIFY(item);
    item->trigger();
}

// This setting serves both as a stored file and as a dialog answer. Its colour 0x0000FF is
// expected to show as QColor(255, 0, 0), so the lowest byte is read as red; it also sets 15
// points, bold and italic.
const FontSetting kSerif{0x0000FF, "DejaVu Serif", 15, FontSetting::Bold | FontSetting::Italic};

} // namespace

class TestListFont : public QObject {
    Q_OBJECT
private slots:
    void initialisationAppliesTheListFontFile_data();
    void initialisationAppliesTheListFontFile();
    void chosenFontIsStoredAndApplied();
    void cancelLeavesFileAndListAlone();
    void eachWarehouseHasItsOwnListFont();
    void missingFontFolderIsReported();
    void onlyTheBossChooses();
    void fontDialogShowsAndReturnsTheWholeSetting_data();
    void fontDialogShowsAndReturnsTheWholeSetting();
};

// With no file, the text is expected to be black. In the second row, 0x008000 must come out as
// QColor(0, 128, 0), and an empty face with size 0 must still apply colour and styles.
void TestListFont::initialisationAppliesTheListFontFile_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<FontSetting>("stored");
    QTest::addColumn<QString>("family"); // empty: the face the list had
    QTest::addColumn<int>("points");     // 0: the default height
    QTest::addColumn<QColor>("colour");

    QTest::newRow("no file: black, own face, default height") << false << FontSetting{} << QString() << 0
                                                               << QColor(Qt::black);
    QTest::newRow("empty face and size 0 keep face, default height")
        << true << FontSetting{0x008000, "", 0, 0} << QString() << 0 << QColor(0, 128, 0);
    QTest::newRow("face, size, styles and colour") << true << kSerif << QStringLiteral("DejaVu Serif") << 15
                                                   << QColor(255, 0, 0);
}

// The stored face must also reach session.fonts().printFace, and no dialog may appear on any row,
// including the one without a file.
void TestListFont::initialisationAppliesTheListFontFile()
{
    QFETCH(bool, withFile);
    QFETCH(FontSetting, stored);
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QColor, colour);

    Installation inst;
    if (withFile)
        writeFontFile(inst.path("FONT/fonty_kl_2007.dat"), stored);
    ScriptedDialogs dialogs;
    MainSession session(clientsSetup(), dialogs, inst.path(), kBoss);
    ContactWindow window(session);
    // A face the list had before: an empty stored face keeps it.
    window.list()->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 20));
    window.startUp();

    const QFont font = window.list()->font();
    QCOMPARE(font.family(), family.isEmpty() ? QStringLiteral("DejaVu Sans Mono") : family);
    // With points 0 the expected height is the application default for a list widget, not the 20
    // set above. A size of 0 therefore resets the height even though an empty face keeps the face.
    QCOMPARE(font.pointSize(), points ? points : QApplication::font(window.list()).pointSize());
    QCOMPARE(font.bold(), bool(stored.styles & FontSetting::Bold));
    QCOMPARE(font.italic(), bool(stored.styles & FontSetting::Italic));
    QCOMPARE(window.list()->palette().color(QPalette::Text), colour);
    QCOMPARE(session.fonts().printFace, stored.face);
    QVERIFY(dialogs.shown.empty());
}

// A chosen font must be written to the file and shown on the list at once. A second choice must
// then open the dialog preset with the stored face, as dialogs.texts("font") records.
void TestListFont::chosenFontIsStoredAndApplied()
{
    Installation inst;
    ScriptedDialogs dialogs;
    MainSession session(clientsSetup(), dialogs, inst.path(), kBoss);
    ContactWindow window(session);
    window.startUp();
    dialogs.fonts = {kSerif};
    chooseFromMenu(window);
    QCOMPARE(readFontFile(inst.path("FONT/fonty_kl_2007.dat")).value_or(FontSetting{}), kSerif);
    QCOMPARE(window.list()->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(window.list()->font().pointSize(), 15);
    QCOMPARE(window.list()->palette().color(QPalette::Text), QColor(255, 0, 0));

    // The next choice starts from the stored font.
    dialogs.fonts = {std::nullopt};
    chooseFromMenu(window);
    QCOMPARE(dialogs.texts("font").back(), std::string("DejaVu Serif"));
}

// Cancelling must show the dialog exactly once, create no file, and leave the list exactly as it
// was, even though the session's current values were changed to kSerif meanwhile.
void TestListFont::cancelLeavesFileAndListAlone()
{
    Installation inst;
    ScriptedDialogs dialogs;
    MainSession session(clientsSetup(), dialogs, inst.path(), kBoss);
    ContactWindow window(session);
    window.startUp();
    // The print font read for a printout has replaced the current values meanwhile.
    session.fonts().set(kSerif);
    const QFont before = window.list()->font();
    dialogs.fonts = {std::nullopt};
    chooseFromMenu(window);
    QCOMPARE(dialogs.texts("font").size(), std::size_t(1));
    QVERIFY(!fileExists(inst.path("FONT/fonty_kl_2007.dat")));
    QCOMPARE(window.list()->font(), before);
}

// In the stock program the file name carries the warehouse number, so a choice made in warehouse 2
// writes only fonty_2_2006.dat. Calling startUp before each chooseWarehouse starts a new round on
// the same window.
void TestListFont::eachWarehouseHasItsOwnListFont()
{
    Installation inst;
    ScriptedDialogs dialogs;
    MainSession session(stockSetup(), dialogs, inst.path(), {"stock", "", "123456789s"});
    StockWindow window(session);
    window.startUp();
    window.chooseWarehouse(2);
    dialogs.fonts = {kSerif};
    chooseFromMenu(window);
    QVERIFY(fileExists(inst.path("FONT/fonty_2_2006.dat")));
    QVERIFY(!fileExists(inst.path("FONT/fonty_1_2006.dat")));

    // Warehouse 1 has no file of its own: its list takes the current values.
    window.startUp();
    window.chooseWarehouse(1);
    QVERIFY(!fileExists(inst.path("FONT/fonty_1_2006.dat")));
    // These 15 points are kSerif's, left in the session by the choice made in warehouse 2.
    QCOMPARE(window.list()->font().pointSize(), 15);
    window.startUp();
    window.chooseWarehouse(2);
    QCOMPARE(window.list()->font().family(), QStringLiteral("DejaVu Serif"));
    // Only the one font dialog was shown over all rounds; switching warehouses raises no message.
    QCOMPARE(dialogs.shown.size(), std::size_t(1));
}

void TestListFont::missingFontFolderIsReported()
{
    Installation inst("FONT");
    ScriptedDialogs dialogs;
    MainSession session(stockSetup(), dialogs, inst.path(), {"stock", "", "123456789s"});
    StockWindow window(session);
    window.startUp();
    window.chooseWarehouse(1);
    QCOMPARE(dialogs.errorCount(), 0); // reading simply finds no file
    const QFont before = window.list()->font();
    dialogs.fonts = {kSerif};
    chooseFromMenu(window);
    // Saving fails with one error naming the warehouse's file. The list and the session's font
    // then stay as they were before the choice.
    QCOMPARE(dialogs.errorCount(), 1);
    QVERIFY(QString::fromStdString(dialogs.texts("error").front()).contains(QStringLiteral("fonty_1_2006.dat")));
    QCOMPARE(window.list()->font(), before);
    QCOMPARE(session.fonts().font, FontSetting{});
}

// Without the kBoss arguments the menu item only informs: no font dialog opens and no file is
// written.
void TestListFont::onlyTheBossChooses()
{
    Installation inst;
    ScriptedDialogs dialogs;
    MainSession session(clientsSetup(), dialogs, inst.path(), {"clients"});
    ContactWindow window(session);
    window.startUp();
    dialogs.fonts = {kSerif};
    chooseFromMenu(window);
    QCOMPARE(dialogs.texts("inform"), std::vector<std::string>{Dialogs::kBossOnlyNotice});
    QVERIFY(dialogs.texts("font").empty());
    QVERIFY(!fileExists(inst.path("FONT/fonty_kl_2007.dat")));
}

void TestListFont::fontDialogShowsAndReturnsTheWholeSetting_data()
{
    QTest::addColumn<FontSetting>("preset");
    QTest::newRow("basic colour, all styles")
        << FontSetting{0x800000, "DejaVu Sans", 12,
                       FontSetting::Bold | FontSetting::Italic | FontSetting::Underline | FontSetting::StrikeOut};
    QTest::newRow("colour of a file written elsewhere") << FontSetting{0x123456, "DejaVu Serif", 9, 0};
}

// The preset must come back unchanged through setSetting and setting. The rows cover all four
// style flags, and colour 0x123456 with no styles. The screenshot is only saved, and the test
// fails only if saving fails.
void TestListFont::fontDialogShowsAndReturnsTheWholeSetting()
{
    QFETCH(FontSetting, preset);
    FontDialog dialog;
    dialog.setSetting(preset);
    QCOMPARE(dialog.setting(), preset);
    dialog.show();
    QVERIFY(dialog.grab().save(QStringLiteral(BUILD_DIR "/font_dialog.png")));
}

QTEST_MAIN(TestListFont)
#include "tst_list_font.moc"
