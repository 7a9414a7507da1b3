// The record browser's tools in the real clients window: quick search, sorting,
// the information filter and the list printouts, with scripted answers.
#include "browser/quick_search.h"
#include "common/recording_canvas.h"
#include "contacts/contact_variant.h"
#include "contacts/ui/contact_window.h"
#include "contacts/ui/card_form.h"
#include "platform/definable_print_panel.h"
#include "platform/scripted_dialogs.h"
#include "support/contact_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace office;
using namespace office::testing;

namespace {

// Starts the real clients window over four firms written to DANE/spis_kl.dat. The boss flag only
// chooses whether the third start-up argument is empty. The sorting test shows that the non-empty
// one unlocks the boss-only tools.
struct Running {
    DataDirectoryFixture data;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainSession> session;
    std::unique_ptr<ContactWindow> window;

    explicit Running(bool boss)
    {
        std::vector<Record> firms = {
            contactRecord("1", {{contact::nazwa1, "Żuraw sp. j."}, {contact::nip, "111-22-33-444"}}),
            contactRecord("2", {{contact::nazwa1, "Alfa"}, {contact::miejscowosc, "Łódź"}}),
            contactRecord("3", {{contact::nazwa1, "Łukasz i syn"}, {contact::miejscowosc, "Łódź"}}),
            contactRecord("4", {{contact::nazwa1, "beta"}, {contact::nip, "555-22-33-444"}}),
        };
        // Only "Alfa" carries this category flag. That is why the filter with town "Łódź" and box
        // kat3 leaves just "Alfa", while "Łukasz i syn", also in Łódź, drops out.
        firms[1].setFlag(contact::kCategories + 2, true);
        writeAllRecords(data.path("DANE/spis_kl.dat"), firms);
        // The session must exist before the window, which takes it by reference. Members are
        // destroyed in reverse order, so the window goes first.
        session = std::make_unique<MainSession>(contact::programSetup(Program::Clients), dialogs, data.path(),
                                                std::vector<std::string>{"clients", "", boss ? "123456789s" : ""});
        window = std::make_unique<ContactWindow>(*session);
        window->startUp();
        window->show();
    }
    // Looks up a child by object name; findChild returns null when no such child exists.
    template <typename T> T *find(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    // Reads column 0 of the list model, which is the list of names as the user sees it.
    QStringList shown() const
    {
        QStringList lines;
        const auto *model = window->list()->model();
        for (int i = 0; i < model->rowCount(); ++i)
            lines << model->index(i, 0).data().toString();
        return lines;
    }
    QString card() const { return window->card()->edit(contact::nazwa1)->text(); }
};

} // namespace

class TestBrowserTools : public QObject {
    Q_OBJECT
private slots:
    void quickSearchOpensTheMatchAndSaysWhenNothingIsLeft();
    void sortingIsForTheBossAndOrdersThePolishWay();
    void filterListsTheMatchesAndKeepsSortingAndAddingOff();
    void printoutsPrintTheListOfThisWorkstation();
    void panelsDoNotStack();
    void aClickedLineShowsItsOwnFirm();
};

void TestBrowserTools::quickSearchOpensTheMatchAndSaysWhenNothingIsLeft()
{
    // Lines are counted from 0: Żuraw, Alfa, Łukasz i syn, beta. A search runs downward from the
    // current line, and the NIP is searched as well as the name.
    Running r(false);
    auto *search = r.find<QLineEdit>("coszukac");
    search->setText(QStringLiteral("syn"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(r.session->selectedLine(), 2);
    QCOMPARE(r.card(), QStringLiteral("Łukasz i syn"));
    search->setText(QStringLiteral("555")); // the NIP of the last firm, in the hidden tail
    r.find<QPushButton>("szukaj_enter")->click();
    QCOMPARE(r.session->selectedLine(), 3);
    QVERIFY(r.dialogs.texts("inform").empty());
    // From the last line nothing is left below, though line 2 matches: no wrap.
    search->setText(QStringLiteral("syn"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(r.dialogs.texts("inform"), std::vector<std::string>{kSearchNotFound});
    QVERIFY(search->text().isEmpty());
    QCOMPARE(r.session->selectedLine(), 3);
}

void TestBrowserTools::sortingIsForTheBossAndOrdersThePolishWay()
{
    {
        // The clerk only gets the boss-only notice. No question is asked and nothing is sorted.
        Running clerk(false);
        clerk.find<QAction>("sort1")->trigger();
        QCOMPARE(clerk.dialogs.texts("inform"), std::vector<std::string>{Dialogs::kBossOnlyNotice});
        QVERIFY(clerk.dialogs.texts("ask").empty());
    }
    Running boss(true);
    // The answer is queued before the trigger, because the question is asked during it.
    boss.dialogs.answers = {true};
    boss.find<QAction>("sort1")->trigger();
    // Field 1 from the start; the question names it "Nazwa" until the menu names it.
    QCOMPARE(boss.dialogs.texts("ask"), std::vector<std::string>{"Sortować dane w/g pola Nazwa ?"});
    // The sort ignores case and places Ł after L and Ż after Z, so "beta" follows "Alfa" and
    // "Żuraw" comes last.
    QCOMPARE(boss.shown(), (QStringList{"Alfa", "beta", "Łukasz i syn", "Żuraw sp. j."}));
    QCOMPARE(boss.card(), QStringLiteral("Alfa"));
    boss.find<QAction>("s1")->trigger();
    boss.dialogs.answers = {true};
    boss.find<QAction>("sort2")->trigger();
    QCOMPARE(boss.dialogs.texts("ask").back(), std::string("Sortować dane w/g pola Nazwa I ?"));
    // After s1 the question names the field "Nazwa I", and sort2 gives the reverse of the first
    // order.
    QCOMPARE(boss.shown(), (QStringList{"Żuraw sp. j.", "Łukasz i syn", "beta", "Alfa"}));
}

void TestBrowserTools::filterListsTheMatchesAndKeepsSortingAndAddingOff()
{
    Running r(true);
    // Opening the filter panel disables the list and the menu bar until it is closed.
    r.find<QPushButton>("SpeedButton19")->click();
    QVERIFY(r.find<QWidget>("Panel12")->isVisible());
    QVERIFY(!r.window->list()->isEnabled());
    QVERIFY(!r.window->menuBar()->isEnabled());
    r.find<QLineEdit>("miejscowosc_s")->setText(QStringLiteral("Łódź"));
    r.find<QCheckBox>("kat3")->setChecked(true);
    r.find<QPushButton>("BitBtn10")->click();
    QCOMPARE(r.shown(), QStringList{"Alfa"});
    QCOMPARE(r.card(), QStringLiteral("Alfa"));
    // Another display mode lists everything again, but sorting and adding stay off.
    r.find<QAction>("l3")->trigger();
    QCOMPARE(r.shown().size(), 4);
    // Switching to l3 shows all four firms again, yet the session still does not count the list as
    // showing everything. Sorting and adding stay off.
    QVERIFY(!r.session->listShowsAll());
    r.find<QAction>("sort1")->trigger();
    QVERIFY(r.dialogs.texts("ask").empty());
    // Waiting longer than the 100 ms timer makes sure a delayed re-enable of "Dodaj" would already
    // have happened.
    QTest::qWait(150);
    QVERIFY(!r.find<QPushButton>("Dodaj")->isEnabled());
    // Set by the 100 ms timer, which a busy machine may run late.
    QTRY_COMPARE(r.window->listCaption()->text(), QStringLiteral("wybrana kategoria lub grupa"));
    // The values stay for the next opening; "Buduj listę bez filtrów" brings all back.
    r.find<QPushButton>("SpeedButton19")->click();
    QCOMPARE(r.find<QLineEdit>("miejscowosc_s")->text(), QStringLiteral("Łódź"));
    // BitBtn11 rebuilds the unfiltered list and restores the full-list state.
    r.find<QPushButton>("BitBtn11")->click();
    QCOMPARE(r.shown().size(), 4);
    QVERIFY(r.session->listShowsAll());
}

void TestBrowserTools::printoutsPrintTheListOfThisWorkstation()
{
    Running r(true);
    r.find<QPushButton>("SpeedButton19")->click();
    r.find<QLineEdit>("miejscowosc_s")->setText(QStringLiteral("Łódź"));
    r.find<QPushButton>("BitBtn10")->click();
    // Another workstation rebuilds its own list: the shared list copy now holds everything.
    writeAllRecords(r.data.path("DANE/sp_kl.dat"), readAllRecords(r.data.path("DANE/spis_kl.dat"), 1678));
    // Each printout consumes one print answer, so the queue is refilled before each one.
    r.dialogs.prints = {true};
    r.find<QAction>("wydruk_szczegolowy")->trigger();
    QCOMPARE(int(r.dialogs.printouts.size()), 1);
    const auto &log = *r.dialogs.printouts.front();
    QVERIFY(log.ended);
    QCOMPARE(log.orientations.front(), std::string("landscape"));
    std::vector<std::string> names;
    // Names sit at x 21. Requiring y above 27 skips the heading area, and empty texts are skipped
    // too.
    for (const auto &t : log.texts)
        if (t.x == 21 && t.y > 27 && !t.text.empty())
            names.push_back(t.text);
    QCOMPARE(names, (std::vector<std::string>{"Alfa", "Łukasz i syn"}));

    r.find<QAction>("wydruk_definiowalny")->trigger();
    auto *panel = r.find<DefinablePrintPanel>("Panel22");
    QVERIFY(panel->isVisible());
    r.find<QRadioButton>("dr2")->setChecked(true);
    // Choosing dr2 disables the first field choice, so only pole2 picks the printed column.
    QVERIFY(!r.find<QComboBox>("pole1")->isEnabled());
    r.find<QComboBox>("pole2")->setCurrentText(QStringLiteral("Miejscowość"));
    r.dialogs.prints = {true};
    r.find<QPushButton>("SpeedButton13")->click();
    QVERIFY(panel->isVisible()); // stays open for another printout
    QCOMPARE(int(r.dialogs.printouts.size()), 2);
    int towns = 0;
    // The town column sits at x 61. Both filtered firms are in Łódź, so it appears twice.
    for (const auto &t : r.dialogs.printouts.back()->texts)
        towns += t.x == 61 && t.text == "Łódź";
    QCOMPARE(towns, 2);
    // SpeedButton13 prints and leaves the panel open; SpeedButton14 closes it.
    r.find<QPushButton>("SpeedButton14")->click();
    QVERIFY(!panel->isVisible());
}

void TestBrowserTools::panelsDoNotStack()
{
    // Checks that a second panel opened over the filter hands control back to the filter only. The
    // window underneath stays locked until the filter itself closes.
    Running r(true);
    QPushButton *save = r.find<QPushButton>("Zapisz");
    r.find<QPushButton>("SpeedButton19")->click();
    auto *filter = r.find<QWidget>("Panel12");
    QVERIFY(filter->isVisible());
    QVERIFY(!r.window->menuBar()->isEnabled());
    QVERIFY(!r.window->list()->isEnabled());
    QVERIFY(!save->isEnabled());
    QVERIFY(!r.find<QPushButton>("Dodaj")->isEnabled());

    // The printout definition opened over the filter, then given up: the filter
    // is back as it was, and nothing under it came free.
    r.find<QAction>("wydruk_definiowalny")->trigger();
    auto *definable = r.find<QWidget>("Panel22");
    QVERIFY(definable->isVisible());
    QVERIFY(!filter->isEnabled());
    r.find<QPushButton>("SpeedButton14")->click();
    QVERIFY(!definable->isVisible());
    QVERIFY(filter->isVisible());
    QVERIFY(filter->isEnabled());
    QVERIFY(!r.window->list()->isEnabled());
    QVERIFY(!r.window->card()->isEnabled());
    QVERIFY(!save->isEnabled());
    QVERIFY(!r.window->menuBar()->isEnabled());
    // Same wait past the timer as in the filter test, so a late re-enable of "Dodaj" would be
    // caught.
    QTest::qWait(150);
    QVERIFY(!r.find<QPushButton>("Dodaj")->isEnabled());

    // Only closing the filter re-enables the list, saving, the menu bar and adding.
    r.find<QPushButton>("BitBtn11")->click();
    QVERIFY(!filter->isVisible());
    QVERIFY(r.window->list()->isEnabled());
    QVERIFY(save->isEnabled());
    QVERIFY(r.window->menuBar()->isEnabled());
    QVERIFY(r.find<QPushButton>("Dodaj")->isEnabled());
}

void TestBrowserTools::aClickedLineShowsItsOwnFirm()
{
    Running r(false);
    // Clicks need real row geometry, so the test waits until the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(r.window.get()));
    QListView *list = r.window->list();
    // Clicks the centre of the given row, which goes through the same path as a user's click.
    const auto click = [&](int line) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(line, 0)).center());
    };
    // Another workstation sorts: every position now holds another firm.
    auto records = readAllRecords(r.data.path("DANE/spis_kl.dat"), contact::kRecordSize);
    std::reverse(records.begin(), records.end());
    writeAllRecords(r.data.path("DANE/spis_kl.dat"), records);
    // On disk, position 2 now holds "Alfa". The click still opens "Łukasz i syn" and the list
    // keeps its old order, so a line stays tied to its own firm.
    click(2);
    QCOMPARE(r.card(), QStringLiteral("Łukasz i syn"));
    QCOMPARE(r.shown(), (QStringList{"Żuraw sp. j.", "Alfa", "Łukasz i syn", "beta"}));

    // And deletes "Alfa": its line opens nothing, the list is built anew.
    records.erase(records.begin() + 2);
    writeAllRecords(r.data.path("DANE/spis_kl.dat"), records);
    click(1);
    QCOMPARE(r.dialogs.texts("inform"), std::vector<std::string>{kLineRecordGoneNotice});
    QVERIFY(r.card().isEmpty());
    QCOMPARE(r.shown(), (QStringList{"beta", "Łukasz i syn", "Żuraw sp. j."}));
    // The short waits let queued selection and focus events run before the state is checked.
    QTest::qWait(20);
    QVERIFY(list->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(r.session->selectedLine(), -1);
    // The list taking the focus back (after the notice) opens no line by itself.
    list->clearFocus();
    list->setFocus(Qt::ActiveWindowFocusReason);
    QTest::qWait(20);
    QCOMPARE(r.session->selectedLine(), -1);
    QVERIFY(r.card().isEmpty());
    // Regaining focus reopens no line and repeats no notice; the single notice is still the only
    // one.
    QCOMPARE(r.dialogs.texts("inform").size(), std::size_t(1));
}

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TestBrowserTools)
#include "tst_browser_tools.moc"
