/*
 * Runs the contact window against a fresh data directory through the Running fixture. Running
 * builds the window for the clients or producers program, scripts dialog answers, and exposes the
 * card's edits and buttons, the stored records and the data files. Answers are queued onto
 * p.dialogs.answers before the click that asks for them. The tests follow a card through adding,
 * saving, reopening and deleting, and compare the two program variants. They also cover the
 * boss-only ID counter panel, the category and group boxes, the list's tooltip and the Tab order,
 * then save a picture of the window.
 */
#include "common/files.h"
#include "common/id_counter.h"
#include "common/record_file.h"
#include "contacts/contact_card.h"
#include "contacts/contact_record.h"
#include "contacts/contact_variant.h"
#include "contacts/ui/contact_window.h"
#include "contacts/ui/card_form.h"
#include "contacts/ui/counter_panel.h"
#include "platform/scripted_dialogs.h"
#include "support/contact_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>

using namespace office;
using office::testing::makeDataDirectory;
using office::testing::Running;

namespace {

// Types a text key by key, Polish letters included.
void typeText(QWidget *widget, const QString &text)
{
    // Each character goes in as its own key event carrying the text, so the edit applies its own
    // input rules, such as its length limit, as it would for typing.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

std::string nameOf(const Record &r)
{
    // Reads the first name line of a stored record through the field's offset and capacity.
    return r.text(contact::nazwa1.offset, contact::nazwa1.capacity);
}

} // namespace

class TestContactWindow : public QObject {
    Q_OBJECT
private slots:
    void addSaveReopenDelete();
    void variantDifferences_data();
    void variantDifferences();
    void counterPanelIsForTheBoss_data();
    void counterPanelIsForTheBoss();
    void categoryAndGroupBoxes();
    void tooltipWhileTheButtonIsHeld();
    void tabFollowsTheCard();
    void screenshot();
};

void TestContactWindow::addSaveReopenDelete()
{
    QTemporaryDir tmp;
    // The fixture data holds one record, so the window opens on firm 1 with the lock file KOSZ/1.k
    // present.
    Running p(makeDataDirectory(tmp), office::Program::Clients);
    QVERIFY(QTest::qWaitForWindowExposed(&p.window));
    QCOMPARE(p.count(), QStringLiteral(" 1 poz"));
    QCOMPARE(p.edit(contact::id)->text(), QStringLiteral("1"));
    QCOMPARE(p.card()->pictureFile(), std::string("pr1.ico"));
    QVERIFY(fileExists(p.file("KOSZ/1.k")));

    // "Dodaj wpis": an empty card, the list out of reach.
    QTest::mouseClick(p.card()->addButton(), Qt::LeftButton);
    QCOMPARE(p.card()->addButton()->text(), QStringLiteral("Zaniechaj"));
    QVERIFY(p.edit(contact::id)->text().isEmpty());
    p.tick();
    // While a new card is being added the list is disabled, so no other line can be opened over
    // the unsaved card.
    QVERIFY(!p.window.list()->isEnabled());

    // An edit takes no more than its field holds.
    typeText(p.edit(contact::numer), QString(25, QLatin1Char('7')));
    // Twenty-five sevens are typed and 20 kept, because the number field holds at most 20
    // characters.
    QCOMPARE(p.edit(contact::numer)->text(), QString(20, QLatin1Char('7')));
    p.edit(contact::numer)->clear();
    typeText(p.edit(contact::nazwa1), QStringLiteral("Żabka Spółka"));
    typeText(p.edit(contact::miejscowosc), QStringLiteral("Łódź"));
    p.card()->categoryBox(2)->setChecked(true);
    p.dialogs.answers.push_back(true);
    // One Yes is queued for the save question checked below.
    QTest::mouseClick(p.card()->saveButton(), Qt::LeftButton);

    QCOMPARE(p.dialogs.texts("ask"), std::vector<std::string>{"Zapisać nowe dane ?"});
    auto records = p.records();
    QCOMPARE(records.size(), std::size_t(2));
    // The new record's id is the text in its first 10 bytes. The id counter, at 2 in the fixture,
    // is used for it and then advanced to 3, as checked below.
    QCOMPARE(records[1].text(0, 10), std::string("2"));
    QCOMPARE(nameOf(records[1]), std::string("Żabka Spółka"));
    QCOMPARE(records[1].rawText(contact::miejscowosc.offset, contact::miejscowosc.capacity),
             std::string("\xA3\xF3\x64\x9F")); // "Łódź" in Windows-1250
    QVERIFY(records[1].flag(contact::kCategories + 2));
    // The modification date stored with the record is the same text the card shows after the save.
    QCOMPARE(QString::fromStdString(
                 records[1].text(contact::datamodyfikacji.offset, contact::datamodyfikacji.capacity)),
             p.edit(contact::datamodyfikacji)->text());
    QCOMPARE(p.count(), QStringLiteral(" 2 poz"));
    // After the save the list selects the new record's line and the add button returns to its
    // normal caption.
    QCOMPARE(p.window.list()->currentIndex().row(), 1);
    QCOMPARE(p.edit(contact::id)->text(), QStringLiteral("2"));
    QCOMPARE(p.card()->addButton()->text(), QStringLiteral("Dodaj wpis"));
    p.tick();
    QVERIFY(p.window.list()->isEnabled());
    QCOMPARE(readIdCounter(p.file("Admini/id_kl.dat")), 3);

    // Reopening through the list moves the lock with the card.
    p.clickLine(0);
    QCOMPARE(p.edit(contact::id)->text(), QStringLiteral("1"));
    QVERIFY(fileExists(p.file("KOSZ/1.k")));
    QVERIFY(!fileExists(p.file("KOSZ/2.k")));
    p.clickLine(1);
    QCOMPARE(p.edit(contact::nazwa1)->text(), QStringLiteral("Żabka Spółka"));
    QVERIFY(p.card()->categoryBox(2)->isChecked());
    QVERIFY(fileExists(p.file("KOSZ/2.k")));

    // Enter in the list goes through the lock as a click does.
    QVERIFY(QFile::remove(QString::fromStdString(p.file("KOSZ/2.k"))));
    p.window.list()->setFocus();
    QTest::keyClick(p.window.list(), Qt::Key_Return);
    QVERIFY(fileExists(p.file("KOSZ/2.k")));

    // "Usuń wpis", Yes.
    p.dialogs.answers.push_back(true);
    QTest::mouseClick(p.card()->deleteButton(), Qt::LeftButton);
    // After deleting, the card falls back to firm 1 and the deleted record's lock file is gone.
    QCOMPARE(p.dialogs.texts("inform"), std::vector<std::string>{"Wpis został usunięty."});
    QCOMPARE(p.records().size(), std::size_t(1));
    QCOMPARE(p.count(), QStringLiteral(" 1 poz"));
    QCOMPARE(p.edit(contact::id)->text(), QStringLiteral("1"));
    QVERIFY(!fileExists(p.file("KOSZ/2.k")));

    // No answer is queued here. With a single record left the delete is refused with a notice, the
    // file keeps its record, and no error dialog appears.
    QTest::mouseClick(p.card()->deleteButton(), Qt::LeftButton);
    QCOMPARE(p.dialogs.texts("inform").back(), std::string("Nie można skasować ostatniego wpisu."));
    QCOMPARE(p.records().size(), std::size_t(1));
    QCOMPARE(p.dialogs.errorCount(), 0);
}

void TestContactWindow::variantDifferences_data()
{
    QTest::addColumn<bool>("producers");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("idEnabled");
    QTest::addColumn<bool>("dateEnabled");
    QTest::addColumn<bool>("documentsWhileAdding");
    // The producers' window enables the modification date but not the id, and disables the
    // documents menu while adding. The clients' window does the opposite on all three.
    QTest::newRow("producers") << true << "Baza producentów" << "Producenci - bazy lokalne" << false << true
                               << false;
    QTest::newRow("clients") << false << "Baza klientów" << "Klienci - bazy lokalne" << true << false << true;
}

void TestContactWindow::variantDifferences()
{
    QFETCH(bool, producers);
    QFETCH(QString, heading);
    QFETCH(QString, caption);
    QFETCH(bool, idEnabled);
    QFETCH(bool, dateEnabled);
    QFETCH(bool, documentsWhileAdding);
    QTemporaryDir tmp;
    Running p(makeDataDirectory(tmp), producers ? office::Program::Producers : office::Program::Clients);
    QCOMPARE(p.window.windowTitle(), caption);
    QCOMPARE(p.window.findChild<QLabel *>(QStringLiteral("naglowek"))->text(), heading);
    // The id is read-only in both variants; only its enabled state differs.
    QVERIFY(p.edit(contact::id)->isReadOnly());
    QCOMPARE(p.edit(contact::id)->isEnabled(), idEnabled);
    QCOMPARE(p.edit(contact::datamodyfikacji)->isEnabled(), dateEnabled);
    p.tick();
    QVERIFY(p.window.documentsMenu()->menuAction()->isEnabled());
    QTest::mouseClick(p.card()->addButton(), Qt::LeftButton);
    p.tick();
    QCOMPARE(p.window.documentsMenu()->menuAction()->isEnabled(), documentsWhileAdding);
}

void TestContactWindow::counterPanelIsForTheBoss_data()
{
    QTest::addColumn<bool>("boss");
    QTest::newRow("boss") << true;
    QTest::newRow("ordinary user") << false;
}

void TestContactWindow::counterPanelIsForTheBoss()
{
    QFETCH(bool, boss);
    QTemporaryDir tmp;
    // The third argument makes the user the boss.
    Running p(makeDataDirectory(tmp), office::Program::Clients, boss);
    QAction *item = p.window.findChild<QAction *>(QStringLiteral("SprawdzID"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Sprawdź aktualny numer ID klienta"));
    // Triggering the item either opens the panel over the window or, for an ordinary user, only
    // shows the boss-only notice.
    item->trigger();
    CounterPanel *panel = p.window.counterPanel();
    QCOMPARE(panel->isVisible(), boss);
    if (!boss) {
        QCOMPARE(p.dialogs.texts("inform"), std::vector<std::string>{Dialogs::kBossOnlyNotice});
        return;
    }
    // The panel shows the counter as stored in id_kl.dat, which is 2 in the fixture.
    QCOMPARE(panel->valueEdit()->text(), QStringLiteral("2"));
    // Laid over the window: no list, no new firm, no menus meanwhile.
    QVERIFY(!p.window.list()->isEnabled());
    QVERIFY(!p.card()->addButton()->isEnabled());
    QVERIFY(!p.window.menuBar()->isEnabled());
    // A refused value leaves the panel open with a notice.
    panel->valueEdit()->setText(QStringLiteral("abc"));
    QTest::mouseClick(panel->saveButton(), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QCOMPARE(p.dialogs.texts("inform"), std::vector<std::string>{kCounterRangeNotice});
    QCOMPARE(readIdCounter(p.file("Admini/id_kl.dat")), 2);
    panel->valueEdit()->setText(QStringLiteral("15"));
    // Saving an accepted value writes it to id_kl.dat, closes the panel, and enables the list and
    // menus again.
    QTest::mouseClick(panel->saveButton(), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QCOMPARE(readIdCounter(p.file("Admini/id_kl.dat")), 15);
    QVERIFY(p.window.list()->isEnabled());
    QVERIFY(p.window.menuBar()->isEnabled());

    item->trigger();
    panel->valueEdit()->setText(QStringLiteral("99"));
    // The back button closes the panel without storing the typed 99, so the counter stays at 15.
    QTest::mouseClick(panel->backButton(), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QCOMPARE(readIdCounter(p.file("Admini/id_kl.dat")), 15);
    QVERIFY(p.window.list()->isEnabled());
    QVERIFY(p.window.menuBar()->isEnabled());
}

void TestContactWindow::categoryAndGroupBoxes()
{
    QTemporaryDir tmp;
    const QString dir = makeDataDirectory(tmp);
    // A record with group 20 set: the box is hidden, the flag survives an edit.
    {
        // This record is written straight to spis_kl.dat before the window opens, with the byte
        // for group 20 (index 19) set and a discount text of 5.
        Record first(contact::kRecordSize);
        first.setText(0, 10, "1");
        first.setText(contact::nazwa1.offset, contact::nazwa1.capacity, "Stara");
        first.setByte(contact::kGroups + 19, 1);
        first.setText(contact::kRabat, 20, "5");
        writeAllRecords(dir.toStdString() + "/DANE/spis_kl.dat", {first});
    }
    Running p(dir, office::Program::Clients);
    QCOMPARE(p.card()->categoryBox(0)->text(), QStringLiteral("nieznana"));
    QCOMPARE(p.card()->groupBox(18)->text(), QStringLiteral("nieznana"));
    QVERIFY(p.card()->groupBox(18)->isVisible());
    // Box 19 is group 20: it stays hidden but still reflects the stored flag.
    QVERIFY(!p.card()->groupBox(19)->isVisible());
    QVERIFY(p.card()->groupBox(19)->isChecked());

    p.edit(contact::nazwa1)->setText(QStringLiteral("Nowa"));
    p.dialogs.answers.push_back(true);
    QTest::mouseClick(p.card()->saveButton(), Qt::LeftButton);
    // Saving the edited card keeps the hidden group flag and the discount text along with the new
    // name.
    const Record saved = p.records()[0];
    QCOMPARE(nameOf(saved), std::string("Nowa"));
    QVERIFY(saved.flag(contact::kGroups + 19));
    QCOMPARE(saved.text(contact::kRabat, 20), std::string("5"));

    // A record made on the card never carries group 20.
    QTest::mouseClick(p.card()->addButton(), Qt::LeftButton);
    QVERIFY(!p.card()->groupBox(19)->isChecked());
    p.edit(contact::nazwa1)->setText(QStringLiteral("Nowy"));
    p.dialogs.answers.push_back(true);
    QTest::mouseClick(p.card()->saveButton(), Qt::LeftButton);
    QVERIFY(!p.records()[1].flag(contact::kGroups + 19));
}

void TestContactWindow::tooltipWhileTheButtonIsHeld()
{
    QTemporaryDir tmp;
    Running p(makeDataDirectory(tmp), office::Program::Clients);
    QVERIFY(QTest::qWaitForWindowExposed(&p.window));
    p.edit(contact::nazwa1)->setText(QStringLiteral("Pierwsza"));
    p.edit(contact::nazwa2)->setText(QStringLiteral("Druga"));
    p.dialogs.answers.push_back(true);
    QTest::mouseClick(p.card()->saveButton(), Qt::LeftButton);

    QListView *list = p.window.list();
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    // The tooltip joins the two name lines with a newline. QTRY_COMPARE polls for it, so it may
    // appear some time after the press is handled.
    QTRY_COMPARE(list->toolTip(), QStringLiteral("Pierwsza\nDruga"));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    // Releasing the button clears the tooltip at once.
    QVERIFY(list->toolTip().isEmpty());
}

void TestContactWindow::tabFollowsTheCard()
{
    QTemporaryDir tmp;
    Running p(makeDataDirectory(tmp), office::Program::Clients);
    // QApplication::focusWidget reports focus only for an active window, so the window is
    // activated and awaited before the walk starts.
    QApplication::setActiveWindow(&p.window);
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    p.edit(contact::nazwa1)->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    // The walk stops at "Zapisz", the last expected stop, or after 90 widgets, so a Tab cycle that
    // never reaches it still ends.
    while (visited.size() < 90 && visited.back() != QLatin1String("Zapisz")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QStringList expected{"nazwa1", "nazwa2", "umowa"};
    // Each aid right after the edit it serves, the section's buttons after its
    // last edit. The modification date is not edited in the clients' base: Tab
    // passes it by.
    const std::map<QString, QStringList> after{{"wojewodztwo", {"Button2"}},
                                               {"mail", {"SpeedButton2", "SpeedButton3"}},
                                               {"wojewodztwok", {"Button3", "SpeedButton4", "SpeedButton5"}},
                                               {"wojewodztwoo", {"Button4"}},
                                               {"mailo", {"SpeedButton6", "SpeedButton7"}}};
    // The card fields from miejscowosc up to, but not including, the modification date come in
    // kCardFields order, each followed by the buttons mapped to it.
    for (std::size_t i = contact::cardIndex(contact::miejscowosc); i < contact::cardIndex(contact::datamodyfikacji); ++i) {
        const QString name = QString::fromLatin1(contact::kCardFields[i].name);
        expected << name;
        if (after.count(name))
            expected << after.at(name);
    }
    // Twenty category boxes follow, then only nineteen group boxes: z20 is never a stop.
    for (int i = 1; i <= 20; ++i)
        expected << QStringLiteral("k%1").arg(i);
    for (int i = 1; i <= 19; ++i)
        expected << QStringLiteral("z%1").arg(i);
    expected << "Dodaj" << "Usun" << "Zapisz";
    QCOMPARE(visited, expected);
}

void TestContactWindow::screenshot()
{
    QTemporaryDir tmp;
    Running p(makeDataDirectory(tmp), office::Program::Clients);
    for (const auto &[name, town] : {std::pair{"Hurtownia Mazowsze", "Warszawa"},
                                     std::pair{"Kowalski i Synowie", "Kraków"},
                                     std::pair{"Żuławska Spółdzielnia", "Gdańsk"}}) {
        // Each firm is added through the card with a queued Yes, so the window shows three more
        // lines after the fixture's record.
        QTest::mouseClick(p.card()->addButton(), Qt::LeftButton);
        p.edit(contact::nazwa1)->setText(QString::fromUtf8(name));
        p.edit(contact::miejscowosc)->setText(QString::fromUtf8(town));
        p.dialogs.answers.push_back(true);
        QTest::mouseClick(p.card()->saveButton(), Qt::LeftButton);
    }
    p.tick();
    const QString path = QStringLiteral(BUILD_DIR "/clients_window.png");
    // The picture goes to the build directory, and the test fails only if it cannot be written.
    QVERIFY(p.window.grab().save(path));
}

QTEST_MAIN(TestContactWindow)
#include "tst_contact_window.moc"
