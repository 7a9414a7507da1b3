/*
 * Drives the stock program's main window through its warehouse chooser on a temporary data
 * directory. A names record is written first, then the window is started and shown, a chooser
 * button is clicked, and the test checks the files that appear for that warehouse and that the
 * list fills. The change-warehouse action then reopens the chooser, and a second pick is checked
 * to create warehouse 4's files and release warehouse 3's lock. The scripted dialogs object counts
 * error dialogs, and none may appear.
 */
#include "common/files.h"
#include "common/record_file.h"
#include "platform/scripted_dialogs.h"
#include "stock/stock_list.h"
#include "stock/stock_settings.h"
#include "stock/ui/tel_window.h"
#include "support/contact_fixture.h"

#include <QAction>
#include <QFrame>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace office;
using namespace office::testing;

class TestTelWindow : public QObject {
    Q_OBJECT
private slots:
    void warehouseChooserOpensTheChosenWarehouse();
};

void TestTelWindow::warehouseChooserOpensTheChosenWarehouse()
{
    DataDirectoryFixture data;
    // One 205-byte record holds five 40-character names at 41-byte steps (offsets 0, 41, 82, 123,
    // 164), which the chooser shows as the button texts Magazyn A to Magazyn E.
    Record names(205);
    for (int i = 0; i < 5; ++i)
        names.setText(std::size_t(41 * i), 40, "Magazyn " + std::string(1, char('A' + i)));
    writeAllRecords(data.path("DANE/produkty.dat"), {names});

    ScriptedDialogs dialogs;
    MainSession session(stockProgramSetup(), dialogs, data.path(), {"stock"});
    TelWindow window(session);
    window.startUp();
    window.show();

    // Before a choice: the chooser over a disabled window, buttons named after the warehouses.
    QVERIFY(window.chooser()->isVisible());
    QVERIFY(!window.list()->isEnabled());
    QVERIFY(!window.menuBar()->isEnabled());
    // The button named SpeedButton4 carries the third name, and clicking it selects warehouse 3.
    auto *third = window.findChild<QPushButton *>(QStringLiteral("SpeedButton4"));
    QCOMPARE(third->text(), QStringLiteral("Magazyn C"));
    QVERIFY(session.boss()); // everyone is the boss in the stock program
    // The list file is checked absent here, so its presence after the click shows that the choice
    // created it.
    QVERIFY(!fileExists(data.path("DANE/spis_3.dat")));

    third->click();
    QVERIFY(!window.chooser()->isVisible());
    QCOMPARE(session.warehouse(), 3);
    // The new list is read with 1407-byte records; a single record whose first ten-character text
    // is "1" is what a freshly opened warehouse holds here.
    const auto records = readAllRecords(data.path("DANE/spis_3.dat"), 1407);
    QCOMPARE(int(records.size()), 1);
    QCOMPARE(records.front().text(0, 10), std::string("1"));
    // Besides the list, the chosen warehouse gets its own files under DANE and Admini and the lock
    // KOSZ/3-1.m; QVERIFY2 prints the missing path on failure.
    for (const char *file : {"DANE/sp_3.dat", "Admini/id_3.dat", "Admini/kategorie_3.dat", "KOSZ/3-1.m"})
        QVERIFY2(fileExists(data.path(file)), file);
    QCOMPARE(window.list()->model()->rowCount(), 1);

    // "Zmiana magazynu" shows the chooser again; warehouse 4 has its own files and lock.
    window.findChild<QAction *>(QStringLiteral("Zmiana_magazynu"))->trigger();
    QVERIFY(window.chooser()->isVisible());
    window.findChild<QPushButton *>(QStringLiteral("SpeedButton5"))->click();
    QVERIFY(fileExists(data.path("DANE/spis_4.dat")));
    QVERIFY(fileExists(data.path("KOSZ/4-1.m")));
    // Picking warehouse 4 drops warehouse 3's lock, so the window no longer holds it.
    QVERIFY(!fileExists(data.path("KOSZ/3-1.m")));
    QCOMPARE(dialogs.errorCount(), 0);
}

QTEST_MAIN(TestTelWindow)
#include "tst_tel_window.moc"
