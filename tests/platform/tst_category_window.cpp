/*
 * Tests CategoryWindow, a fixed-size grid of 20 rows of category and group names that is read from
 * and written to a names file in an installation folder. A window is built either directly, from a
 * dialogs object and two functions giving the file's relative path and the installation root, or
 * through a program's main-window menu, where a MainSession supplies them. open() loads the file,
 * or creates it, and shows the grid. The "Powrót" button writes the grid back and hides the
 * window, or reports a failed write and stays open. ScriptedDialogs records every dialog, so the
 * tests check what the user would have been told.
 */
#include "browser/main_session.h"
#include "common/categories.h"
#include "common/files.h"
#include "contacts/ui/contact_window.h"
#include "platform/category_window.h"
#include "contacts/contact_variant.h"
#include "platform/scripted_dialogs.h"
#include "support/installation.h"
#include "stock/ui/stock_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "contacts/contact_list.h"
#include "stock/stock_list.h"
#include "stock/stock_settings.h"

using namespace office;
using office::testing::Installation;

namespace {


// Login arguments handed to MainSession. They differ only in the case of the final letter, and
// onlyTheBossOpensIt shows that the second list is refused the window.
const std::vector<std::string> kBoss{"clients", "launcher", "123456789s"};
const std::vector<std::string> kOrdinary{"clients", "launcher", "123456789S"};

ProgramSetup clientsSetup()
{
    return contact::programSetup(Program::Clients);
}

ProgramSetup stockSetup()
{
    return stockProgramSetup();
}

// Types into a cell through its editor, as a user does, and leaves the editor open.
void typeIntoCell(QTableWidget *table, int row, int column, const QString &text)
{
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    // editItem opens the editor as a child of the viewport, which is where it is looked up.
    auto *editor = table->viewport()->findChild<QLineEdit *>();
    // On failure QVERIFY returns only from this helper; the test is already marked failed.
    QVERIFY(editor);
    // Selecting all makes the typed text replace the cell's text rather than add to it.
    editor->selectAll();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

CategoryWindow *openFromMenu(MainFrame &window)
{
    // The menu item is found by object name; a program without it gives nullptr.
    QAction *item = window.findChild<QAction *>(QStringLiteral("Definiowanie_kategorii"));
    if (!item)
        return nullptr;
    item->trigger();
    // This is null too when triggering created no window, as for a user who is not the boss.
    return window.findChild<CategoryWindow *>(QStringLiteral("Tkat_f"));
}

QPushButton *backButton(QWidget *window)
{
    return window->findChild<QPushButton *>(QStringLiteral("Powrot"));
}

} // namespace

class TestCategoryWindow : public QObject {
    Q_OBJECT
private slots:
    void freshWindowShowsTheDefaults();
    void returnWritesTheGridAndHides();
    void clearedCellAndGroup20AreStored();
    void checkBoxNamesChangeOnlyAtTheNextInitialisation();
    void onlyTheBossOpensIt();
    void namesGoBackToTheWarehouseTheyCameFrom();
    void fileErrorsAreReported();
    void screenshot();
};

void TestCategoryWindow::freshWindowShowsTheDefaults()
{
    Installation inst;
    ScriptedDialogs dialogs;
    // The file-name function is consulted on each open, so a window follows a changed name;
    // fileErrorsAreReported relies on this.
    CategoryWindow window(dialogs, [] { return std::string("Admini/kategorie_kl.dat"); },
                          [&] { return inst.path(); });
    QVERIFY(window.open());
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Kategorie wpisów i definicje zawartości"));
    // Neither a close button nor minimise or maximise buttons are offered, and equal minimum and
    // maximum sizes fix the window's size.
    QVERIFY(!(window.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QTableWidget *table = window.findChild<QTableWidget *>(QStringLiteral("tabela"));
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->rowCount(), 20);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Lp"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Kategoria"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Grupa"));
    for (int row = 0; row < 20; ++row) {
        QCOMPARE(table->item(row, 0)->text(), QString::number(row + 1));
        QCOMPARE(table->item(row, 1)->text(), QStringLiteral("nieznana"));
        QCOMPARE(table->item(row, 2)->text(), QStringLiteral("nieznana"));
    }
    // Opening in a fresh installation creates the names file with "nieznana" in every cell,
    // without any dialog.
    QVERIFY(fileExists(inst.path("Admini/kategorie_kl.dat")));
    QVERIFY(dialogs.shown.empty());
}

void TestCategoryWindow::returnWritesTheGridAndHides()
{
    Installation inst;
    ScriptedDialogs dialogs;
    CategoryWindow window(dialogs, [] { return std::string("Admini/kategorie_pr.dat"); },
                          [&] { return inst.path(); });
    QVERIFY(window.open());
    // The last cell is still being edited when "Powrót" is pressed.
    typeIntoCell(window.table(), 2, 1, QStringLiteral("Hurtownie spożywcze"));
    // The click must still commit the open editor's text. It is stored cut to its first 15
    // characters, "Hurtownie spoży".
    backButton(&window)->click();
    QVERIFY(!window.isVisible());
    const CategoryNames names = loadCategoryNames(inst.path("Admini/kategorie_pr.dat"));
    QCOMPARE(QString::fromStdString(names.categories[2]), QStringLiteral("Hurtownie spoży"));
    // Cells that were not touched keep the default.
    QCOMPARE(names.categories[1], std::string("nieznana"));
    QCOMPARE(names.groups[2], std::string("nieznana"));

    // Opened again, it shows what was stored.
    QVERIFY(window.open());
    QCOMPARE(window.table()->item(2, 1)->text(), QStringLiteral("Hurtownie spoży"));
}

void TestCategoryWindow::clearedCellAndGroup20AreStored()
{
    Installation inst;
    ScriptedDialogs dialogs;
    CategoryWindow window(dialogs, [] { return std::string("Admini/kategorie_kl.dat"); },
                          [&] { return inst.path(); });
    QVERIFY(window.open());
    // A cleared cell is stored empty rather than restored to the default, and the group in the
    // last row is written like any other.
    window.table()->item(0, 1)->setText(QString());
    window.table()->item(19, 2)->setText(QStringLiteral("Ukryta grupa"));
    backButton(&window)->click();
    const CategoryNames names = loadCategoryNames(inst.path("Admini/kategorie_kl.dat"));
    QCOMPARE(names.categories[0], std::string());
    QCOMPARE(names.groups[19], std::string("Ukryta grupa"));
}

void TestCategoryWindow::checkBoxNamesChangeOnlyAtTheNextInitialisation()
{
    Installation inst;
    ScriptedDialogs dialogs;
    MainSession session(clientsSetup(), dialogs, inst.path(), kBoss);
    ContactWindow main(session);
    main.startUp();
    CategoryWindow *window = openFromMenu(main);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // The window opened from the menu is not modal, so the main window stays usable meanwhile.
    QVERIFY(!window->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    window->table()->item(2, 1)->setText(QStringLiteral("Eksport"));
    backButton(window)->click();
    // Saving writes the file, but the session keeps the names it loaded earlier. They change only
    // when initialise() reloads them.
    QCOMPARE(session.categoryNames().categories[2], std::string("nieznana"));
    main.initialise();
    QCOMPARE(session.categoryNames().categories[2], std::string("Eksport"));
    QVERIFY(dialogs.shown.empty());
}

void TestCategoryWindow::onlyTheBossOpensIt()
{
    Installation inst;
    ScriptedDialogs dialogs;
    MainSession session(clientsSetup(), dialogs, inst.path(), kOrdinary);
    ContactWindow main(session);
    main.startUp();
    QVERIFY(!openFromMenu(main));
    // A user who is not the boss gets exactly one information dialog, the boss-only notice.
    QCOMPARE(dialogs.texts("inform"), std::vector<std::string>{Dialogs::kBossOnlyNotice});
    QCOMPARE(dialogs.shown.back().title, std::string("Informacja"));
}

void TestCategoryWindow::namesGoBackToTheWarehouseTheyCameFrom()
{
    Installation inst;
    ScriptedDialogs dialogs;
    MainSession session(stockSetup(), dialogs, inst.path(), {"stock", "", "123456789s"});
    StockWindow main(session);
    main.startUp();
    // Each warehouse has its own names file, kategorie_<n>.dat, chosen here as warehouse 1's.
    main.chooseWarehouse(1);
    CategoryWindow *window = openFromMenu(main);
    QVERIFY(window);
    window->table()->item(0, 1)->setText(QStringLiteral("Pierwszy"));
    // The window does not block the main window: the warehouse changes meanwhile.
    main.startUp();
    main.chooseWarehouse(2);
    // The save goes to warehouse 1's file, the one the window was opened on, while warehouse 2's
    // file still reads as the default.
    backButton(window)->click();
    QCOMPARE(loadCategoryNames(inst.path("Admini/kategorie_1.dat")).categories[0], std::string("Pierwszy"));
    QCOMPARE(loadCategoryNames(inst.path("Admini/kategorie_2.dat")).categories[0], std::string("nieznana"));

    // Opened again, it works on the warehouse now open.
    QVERIFY(window->open());
    QCOMPARE(window->table()->item(0, 1)->text(), QStringLiteral("nieznana"));
    window->table()->item(0, 1)->setText(QStringLiteral("Drugi"));
    backButton(window)->click();
    QCOMPARE(loadCategoryNames(inst.path("Admini/kategorie_2.dat")).categories[0], std::string("Drugi"));
    QVERIFY(dialogs.shown.empty());
}

void TestCategoryWindow::fileErrorsAreReported()
{
    Installation inst;
    ScriptedDialogs dialogs;
    std::string namesFile = "Brak/kategorie_kl.dat";
    CategoryWindow window(dialogs, [&] { return namesFile; }, [&] { return inst.path(); });
    // The installation has no "Brak" folder, so opening fails with one error dialog and the window
    // stays hidden.
    QVERIFY(!window.open());
    QVERIFY(!window.isVisible());
    QCOMPARE(dialogs.errorCount(), 1);

    // A write that fails keeps the window and what was typed, for another try.
    namesFile = "Admini/kategorie_kl.dat";
    QVERIFY(window.open());
    window.table()->item(4, 2)->setText(QStringLiteral("Nowa"));
    // Removing the Admini folder after a successful open makes the next write fail.
    QVERIFY(QDir(QString::fromStdString(inst.path("Admini"))).removeRecursively());
    backButton(&window)->click();
    QCOMPARE(dialogs.errorCount(), 2);
    QVERIFY(window.isVisible());
    QCOMPARE(window.table()->item(4, 2)->text(), QStringLiteral("Nowa"));
}

void TestCategoryWindow::screenshot()
{
    Installation inst;
    ScriptedDialogs dialogs;
    CategoryWindow window(dialogs, [] { return std::string("Admini/kategorie_kl.dat"); },
                          [&] { return inst.path(); });
    QVERIFY(window.open());
    window.table()->item(0, 1)->setText(QStringLiteral("Hurtownie"));
    const QString file = QStringLiteral(BUILD_DIR "/category_window.png");
    // The picture only has to be saved; its contents are not compared.
    QVERIFY(window.grab().save(file));
}

QTEST_MAIN(TestCategoryWindow)
#include "tst_category_window.moc"
