/*
 * Checks the clients program's main frame as it starts on a temporary installation. It covers
 * start-up, the exit question with either answer, start-up without the Admini folder, and side
 * panels that take the window and give it back. It also checks that the list highlight on screen
 * follows the navigation buttons. Most tests use Started, which builds the whole chain and calls
 * startUp in its constructor. The highlight test builds its own session, because its records must
 * be on disk before the session opens them.
 */
#include "browser/main_session.h"
#include "common/files.h"
#include "common/record_file.h"
#include "contacts/contact_record.h"
#include "contacts/contact_variant.h"
#include "platform/main_frame.h"
#include "platform/scripted_dialogs.h"

#include <QDir>
#include <QImage>
#include <QScreen>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace office;

namespace {

struct Installation {
    QTemporaryDir dir;
    // Passing false leaves out only the Admini folder, for the missing-folder test.
    explicit Installation(bool withAdmini = true)
    {
        for (const char *folder : {"Admini", "DANE", "KOSZ", "OPISY", "POMOC", "OBRAZKI"})
            if (withAdmini || std::string(folder) != "Admini")
                QDir(dir.path()).mkpath(QLatin1String(folder));
    }
    // An empty relative path gives the installation root itself.
    std::string path(const char *relative = "") const
    {
        return joinPath(dir.path().toStdString(), relative);
    }
};

ProgramSetup clientsSetup()
{
    return contact::programSetup(Program::Clients);
}

// The frame of the clients program, started on an installation.
struct Started {
    Installation inst;
    ScriptedDialogs dialogs;
    MainSession session;
    MainFrame window;
    // The member order matters: session takes dialogs and inst.path(), and window takes session,
    // so each must be declared after what it is built from.
    explicit Started(bool withAdmini = true)
        : inst(withAdmini), session(clientsSetup(), dialogs, inst.path(), {"clients"}), window(session)
    {
        window.startUp();
    }
};

// This is true only when every top-level menu action is enabled; an empty menu bar counts as
// enabled.
bool menusEnabled(MainFrame &window)
{
    for (QAction *a : window.menuBar()->actions())
        if (!a->isEnabled())
            return false;
    return true;
}

} // namespace

class TestMainFrame : public QObject {
    Q_OBJECT
private slots:
    void startsOnAFreshInstallation();
    void exitAnsweredNoKeepsTheWindow();
    void exitAnsweredYesReleasesTheLockAndEnds();
    void missingAdminiIsReportedAndTheProgramKeepsRunning();
    void panelsTakeTheWindowAndGiveItBack();
    void panelClosedUnderAnotherAndPanelsThatLeaveTheCard();
    void onlyTheOpenLineIsHighlighted();
};

// A fresh start shows no dialog, lists one row and creates the lock file KOSZ/1.k for the open
// record.
void TestMainFrame::startsOnAFreshInstallation()
{
    Started s;
    auto &[inst, dialogs, session, window] = s;
    QVERIFY(dialogs.shown.empty());
    QCOMPARE(window.windowTitle(), QStringLiteral("Klienci - bazy lokalne"));
    QCOMPARE(window.list()->model()->rowCount(), 1);
    QCOMPARE(window.countLabel()->text(), QStringLiteral(" 1 poz"));
    QVERIFY(menusEnabled(window));
    QVERIFY(fileExists(inst.path("KOSZ/1.k")));
}

// The window's close button must ask the same question as the menu. After No, the window stays
// visible, the lock stays, and ended is still silent after 400 ms.
void TestMainFrame::exitAnsweredNoKeepsTheWindow()
{
    Started s;
    auto &[inst, dialogs, session, window] = s;
    window.show();
    QSignalSpy ended(&window, &MainFrame::ended);
    dialogs.answers = {false};
    window.close(); // the window's close button
    QCOMPARE(dialogs.texts("ask"), std::vector<std::string>{"Koniec pracy ?"});
    QCOMPARE(dialogs.shown.back().title, std::string("Pytanie"));
    QVERIFY(window.isVisible());
    QTest::qWait(400);
    QCOMPARE(ended.count(), 0);
    QVERIFY(fileExists(inst.path("KOSZ/1.k")));
}

// After Yes the lock must be gone immediately, before ended fires. ended may take up to 5 s, and
// by then the window's opacity must be under 0.1.
void TestMainFrame::exitAnsweredYesReleasesTheLockAndEnds()
{
    Started s;
    auto &[inst, dialogs, session, window] = s;
    window.show();
    QSignalSpy ended(&window, &MainFrame::ended);
    dialogs.answers = {true};
    window.requestExit();
    QVERIFY(!fileExists(inst.path("KOSZ/1.k")));
    QVERIFY(ended.wait(5000));
    QVERIFY(window.windowOpacity() < 0.1);
}

// Without Admini, the missing Admini/siec.dat is reported exactly once. Menus are then disabled,
// the list is empty and DANE stays empty, yet closing still brings the exit question.
void TestMainFrame::missingAdminiIsReportedAndTheProgramKeepsRunning()
{
    Started s(false);
    auto &[inst, dialogs, session, window] = s;
    QCOMPARE(dialogs.errorCount(), 1);
    QVERIFY(QString::fromStdString(dialogs.texts("error").front()).contains(QStringLiteral("Admini/siec.dat")));
    QVERIFY(!menusEnabled(window));
    QCOMPARE(window.list()->model()->rowCount(), 0);
    // Nothing was created in place of the missing folder's files.
    QCOMPARE(QDir(QString::fromStdString(inst.path("DANE"))).entryList(QDir::Files).size(), 0);
    // The program still answers: the exit question works.
    dialogs.answers = {false};
    window.close();
    QCOMPARE(dialogs.texts("ask").size(), std::size_t(1));
}

// An open panel disables the menus, the list, the card area and the button given to
// setNewRecordButton, while staying visible and enabled itself. The state lambda samples those
// four widgets in that order.
void TestMainFrame::panelsTakeTheWindowAndGiveItBack()
{
    Started s;
    MainFrame &w = s.window;
    w.show();
    auto *add = new QPushButton(QStringLiteral("Dodaj wpis"), w.cardArea());
    w.setNewRecordButton(add);
    auto *filter = new QFrame(&w);
    auto *printout = new QFrame(&w);
    // menus, list, card, new-record button
    const auto state = [&] {
        return std::array<bool, 4>{w.menuBar()->isEnabled(), w.list()->isEnabled(), w.cardArea()->isEnabled(),
                                   add->isEnabled()};
    };
    const std::array<bool, 4> free{true, true, true, true};
    const std::array<bool, 4> taken{false, false, false, false};
    QVERIFY(state() == free);

    w.openPanel(filter);
    QVERIFY(filter->isVisible());
    QVERIFY(filter->isEnabled());
    QVERIFY(state() == taken);
    QVERIFY(w.panelOpen());
    // One opened from another takes the first one as well; closing it gives back
    // exactly what it took.
    w.openPanel(printout);
    QVERIFY(!filter->isEnabled());
    QVERIFY(printout->isEnabled());
    w.closePanel(printout);
    QVERIFY(!printout->isVisible());
    QVERIFY(filter->isVisible());
    QVERIFY(filter->isEnabled());
    QVERIFY(state() == taken);
    // The timer gives no button back under a panel.
    QTest::qWait(250);
    // After the 250 ms wait the new-record button must still be disabled, because the filter panel
    // is still open.
    QVERIFY(!add->isEnabled());

    w.closePanel(filter);
    QVERIFY(!filter->isVisible());
    QVERIFY(state() == free);
    QVERIFY(!w.panelOpen());
}

// The ListOnly cover leaves the card area usable while the list and menus are disabled; a full
// panel opened on top disables the card too.
void TestMainFrame::panelClosedUnderAnotherAndPanelsThatLeaveTheCard()
{
    Started s;
    MainFrame &w = s.window;
    auto *lower = new QFrame(&w);
    auto *upper = new QFrame(&w);
    w.openPanel(lower, MainFrame::PanelCover::ListOnly);
    QVERIFY(w.cardArea()->isEnabled());
    QVERIFY(!w.list()->isEnabled());
    QVERIFY(!w.menuBar()->isEnabled());
    w.openPanel(upper);
    QVERIFY(!w.cardArea()->isEnabled());

    // Closed while the other is still open: the window stays taken by that one.
    w.closePanel(lower);
    QVERIFY(!lower->isVisible());
    QVERIFY(upper->isEnabled());
    QVERIFY(!w.list()->isEnabled());
    QVERIFY(!w.cardArea()->isEnabled());
    QVERIFY(!w.menuBar()->isEnabled());
    w.closePanel(upper);
    QVERIFY(w.list()->isEnabled());
    QVERIFY(w.cardArea()->isEnabled());
    QVERIFY(w.menuBar()->isEnabled());

    // What was disabled before the first panel stays so after the last.
    w.cardArea()->setEnabled(false);
    w.openPanel(upper);
    w.closePanel(upper);
    QVERIFY(!w.cardArea()->isEnabled());
    QVERIFY(w.list()->isEnabled());
}

// Six records with ids 1 to 6 and names "Firma 1" to "Firma 6" are written directly to
// DANE/spis_kl.dat before the session opens it, so the list has six lines to move through.
void TestMainFrame::onlyTheOpenLineIsHighlighted()
{
    Installation inst;
    std::vector<Record> firms;
    for (int i = 1; i <= 6; ++i) {
        Record r(contact::kRecordSize);
        r.setText(contact::id.offset, contact::id.capacity, std::to_string(i));
        r.setText(contact::nazwa1.offset, contact::nazwa1.capacity, "Firma " + std::to_string(i));
        firms.push_back(r);
    }
    writeAllRecords(inst.path("DANE/spis_kl.dat"), firms);
    ScriptedDialogs dialogs;
    MainSession session(clientsSetup(), dialogs, inst.path(), {"clients"});
    MainFrame window(session);
    window.startUp();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QListView *list = window.list();

    // What the screen shows, not what the view would paint anew: lines painted
    // as selected earlier must have been painted again.
    const auto highlighted = [&] {
        // The short wait lets pending repaints reach the screen before it is grabbed.
        QTest::qWait(50);
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();

        const QColor colours[] = {list->palette().color(QPalette::Active, QPalette::Highlight),
                                  list->palette().color(QPalette::Inactive, QPalette::Highlight)};
        QList<int> lines;
        for (int line = 0; line < list->model()->rowCount(); ++line) {
            const QRect rect = list->visualRect(list->model()->index(line, 0));
            // Each line is sampled 4 pixels in from its right edge, at its vertical centre, and
            // mapped into window coordinates. The point is scaled by devicePixelRatio because the
            // grab is in device pixels.
            const QPoint at = list->viewport()->mapTo(&window, QPoint(rect.right() - 4, rect.center().y()));
            const QColor pixel = shown.pixelColor(at * shown.devicePixelRatio());
            // The style shades the highlight a little.
            const auto near = [&pixel](const QColor &c) {
                // A line counts as highlighted when the summed RGB difference from either
                // highlight colour is under 24; a difference of 10+8+5 = 23 counts, 24 does not.
                return std::abs(pixel.red() - c.red()) + std::abs(pixel.green() - c.green()) +
                           std::abs(pixel.blue() - c.blue()) <
                       24;
            };
            if (near(colours[0]) || near(colours[1]))
                lines << line;
        }
        return lines;
    };
    QCOMPARE(highlighted(), QList<int>{0});
    for (int i = 0; i < 3; ++i)
        window.findChild<QPushButton *>(QStringLiteral("nav_>"))->click();
    QCOMPARE(highlighted(), QList<int>{3});
    // Exactly one row is selected in the model as well, not only on screen.
    QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
    window.findChild<QPushButton *>(QStringLiteral("nav_<<"))->click();
    QCOMPARE(highlighted(), QList<int>{0});
    window.findChild<QPushButton *>(QStringLiteral("nav_>>"))->click();
    QCOMPARE(highlighted(), QList<int>{5});
    // The session's selected line must agree with what the screen shows.
    QCOMPARE(session.selectedLine(), 5);
}

QTEST_MAIN(TestMainFrame)
#include "tst_main_frame.moc"
