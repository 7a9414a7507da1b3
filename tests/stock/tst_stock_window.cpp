// The stock program's main window offscreen: the warehouse chooser, the card
// through add, price, save and delete, the timer's rules, the filter and the
// list printouts, with scripted answers.
#include "common/files.h"
#include "common/record_file.h"
#include "common/recording_canvas.h"
#include "contacts/contact_record.h"
#include "support/contact_fixture.h"
#include "platform/scripted_dialogs.h"
#include "stock/stock_list.h"
#include "stock/stock_numbers.h"
#include "stock/stock_printouts.h"
#include "stock/stock_settings.h"
#include "stock/ui/stock_card_form.h"
#include "stock/ui/stock_window.h"
#include "support/installation.h"
#include "support/stock_fixture.h"
#include "support/stock_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QImage>
#include <QtTest>

#include <algorithm>

using namespace office;
using namespace office::stock;
using namespace office::testing;

// Each slot sets up its own Installation or Running fixture, so files, scripted answers and
// windows start fresh for every test.
class TestStockWindow : public QObject {
    Q_OBJECT
private slots:
    void warehouseChooserOpensTheChosenWarehouse();
    void addPriceSaveAndDeleteAnItem();
    void aServiceLoadsWithoutStockControls();
    void timerFollowsTheCard();
    void filterListsTheMatches();
    void producerDescriptionAndDate();
    void photoAttachedShownAndDetached();
    void printoutsOfTheList_data();
    void printoutsOfTheList();
};

namespace {

struct Running : RunningStock {
    using RunningStock::RunningStock;
    // Reads column 0 of each model row, trimmed, so a record with an empty name shows as "" and
    // padded lines compare by their visible text.
    QStringList shown() const
    {
        QStringList lines;
        const auto *model = window->list()->model();
        for (int i = 0; i < model->rowCount(); ++i)
            lines << model->index(i, 0).data().toString().trimmed();
        return lines;
    }
};

} // namespace

void TestStockWindow::warehouseChooserOpensTheChosenWarehouse()
{
    Installation data;
    // One 205-byte record holds the five warehouse names, each at 41 × i (0, 41, 82, 123, 164)
    // with 40 characters of room.
    Record names(205);
    for (int i = 0; i < 5; ++i)
        names.setText(std::size_t(41 * i), 40, "Magazyn " + std::string(1, char('A' + i)));
    writeAllRecords(data.path("DANE/produkty.dat"), {names});

    ScriptedDialogs dialogs;
    MainSession session(stockProgramSetup(), dialogs, data.path(), {"stock", "", "123456789s"});
    StockWindow window(session);
    window.startUp();
    window.show();

    // Before a choice: the chooser over a disabled window, buttons named after the warehouses.
    QVERIFY(window.chooser()->isVisible());
    QVERIFY(!window.list()->isEnabled());
    QVERIFY(!window.menuBar()->isEnabled());
    // SpeedButton4 carries the third name, Magazyn C, and clicking it selects warehouse 3.
    auto *third = window.findChild<QPushButton *>(QStringLiteral("SpeedButton4"));
    QCOMPARE(third->text(), QStringLiteral("Magazyn C"));
    QVERIFY(session.boss()); // everyone is the boss in the stock program
    // The warehouse's main file does not exist until the warehouse is chosen.
    QVERIFY(!fileExists(data.path("DANE/spis_3.dat")));

    third->click();
    QVERIFY(!window.chooser()->isVisible());
    QCOMPARE(session.warehouse(), 3);
    QCOMPARE(window.card()->warehouseName()->text(), QStringLiteral("Magazyn C"));
    QVERIFY(!window.card()->warehousePicture()->pixmap().isNull());
    // Choosing creates spis_3.dat with a single 1407-byte record whose first ten bytes hold "1".
    // It also creates the list copy, the id and category files, and KOSZ/3-1.m, named after the
    // warehouse and the open record.
    const auto records = readAllRecords(data.path("DANE/spis_3.dat"), 1407);
    QCOMPARE(int(records.size()), 1);
    QCOMPARE(records.front().text(0, 10), std::string("1"));
    for (const char *file : {"DANE/sp_3.dat", "Admini/id_3.dat", "Admini/kategorie_3.dat", "KOSZ/3-1.m"})
        QVERIFY2(fileExists(data.path(file)), file);
    QCOMPARE(window.list()->model()->rowCount(), 1);
    // The fresh record shows as goods with empty fields; the categories carry their names.
    QVERIFY(window.card()->kindButton(kGoods)->isChecked());
    QCOMPARE(window.card()->edit(nazwa1)->text(), QString());
    QCOMPARE(window.card()->categoryBox(0)->text(), QStringLiteral("nieznana"));
    // isVisibleTo(&window) checks the box against the window, whatever the window's own state on
    // screen.
    QVERIFY(!window.card()->groupBox(19)->isVisibleTo(&window));

    // "Zmiana magazynu" shows the chooser again; warehouse 4 has its own files and lock.
    window.findChild<QAction *>(QStringLiteral("Zmiana_magazynu"))->trigger();
    QVERIFY(window.chooser()->isVisible());
    window.findChild<QPushButton *>(QStringLiteral("SpeedButton5"))->click();
    // After switching to warehouse 4 its files exist and KOSZ/3-1.m is gone, so the marker follows
    // the open warehouse and record.
    QVERIFY(fileExists(data.path("DANE/spis_4.dat")));
    QVERIFY(fileExists(data.path("KOSZ/4-1.m")));
    QVERIFY(!fileExists(data.path("KOSZ/3-1.m")));
    // errorCount staying 0 means no error dialog was raised along the way.
    QCOMPARE(dialogs.errorCount(), 0);
}

void TestStockWindow::addPriceSaveAndDeleteAnItem()
{
    Running r;
    // While a new item is being added, the add button reads Zaniechaj and the list is disabled,
    // until the save below.
    r.find<QPushButton>("Dodaj")->click();
    QCOMPARE(r.find<QPushButton>("Dodaj")->text(), QStringLiteral("Zaniechaj"));
    QVERIFY(!r.window->list()->isEnabled());
    QTest::keyClicks(r.edit(nazwa1), QStringLiteral("Wiertarka udarowa"));
    QTest::keyClicks(r.edit(numer), QStringLiteral("W-100"));
    QTest::keyClicks(r.edit(nazwa2), QStringLiteral("szt."));
    // Typed with a comma and a stray letter: the edit takes "105.5".
    QTest::keyClicks(r.edit(cena), QStringLiteral("105,5x"));
    QCOMPARE(r.text(cena), QStringLiteral("105.5"));
    // The VAT edit accepts letters such as zw and turns a comma into a point, as the price edit
    // does.
    QTest::keyClicks(r.edit(vat), QStringLiteral("zw"));
    QCOMPARE(r.text(vat), QStringLiteral("zw"));
    r.edit(vat)->clear();
    QTest::keyClicks(r.edit(vat), QStringLiteral("22,5"));
    QCOMPARE(r.text(vat), QStringLiteral("22.5"));
    r.edit(vat)->clear();
    QTest::keyClicks(r.edit(vat), QStringLiteral("23"));
    QTest::keyClicks(r.edit(marza1), QStringLiteral("-10"));
    // The simulation runs with cena 105.5, vat 23 and marza1 -10: netto1 = 105.5 × 0.9 = 94.95,
    // and brutto1 = 94.95 × 1.23 = 116.7885, shown as 116.79.
    r.find<QPushButton>("symulacja")->click();
    QCOMPARE(r.text(netto1), QStringLiteral("     94.95"));
    QCOMPARE(r.text(brutto1), QStringLiteral("    116.79"));
    QCOMPARE(r.text(marza1), QStringLiteral("-10.00"));
    QVERIFY(r.records().size() == 1); // a simulation stores nothing
    // Category box 2 is stored as byte kCategories + 2 set to 1, which is checked after the save.
    r.card().categoryBox(2)->setChecked(true);

    // answers queues the replies the scripted dialogs give to the next questions; true answers Yes
    // to the save question.
    r.dialogs.answers = {true};
    r.find<QPushButton>("Zapisz")->click();
    QCOMPARE(r.dialogs.texts("ask").back(), std::string("Zapisać nowe dane ?"));
    auto records = r.records();
    QCOMPARE(records.size(), std::size_t(2));
    // The new record takes id 2, the one after the only stored record.
    QCOMPARE(fieldOf(records[1], id), std::string("2"));
    QCOMPARE(fieldOf(records[1], nazwa1), std::string("Wiertarka udarowa"));
    QCOMPARE(fieldOf(records[1], brutto1), std::string("    116.79"));
    QCOMPARE(records[1].byte(kCategories + 2), std::uint8_t(1));
    // The list shows record 1 with its empty name, then the new item.
    QCOMPARE(r.shown(), (QStringList{"", "Wiertarka udarowa"}));
    QCOMPARE(r.text(id), QStringLiteral("2"));
    QCOMPARE(r.find<QPushButton>("Dodaj")->text(), QStringLiteral("Dodaj towar"));
    // The KOSZ marker moves to warehouse 1 record 2 as the saved item becomes the open one.
    QVERIFY(fileExists(r.data.path("KOSZ/1-2.m")));
    QVERIFY(!fileExists(r.data.path("KOSZ/1-1.m")));

    // The purchase price gives the price in warehouse; the save computes the rest.
    r.edit(cena_zakupu)->clear();
    r.edit(marza_zakupu)->clear();
    QTest::keyClicks(r.edit(cena_zakupu), QStringLiteral("80"));
    QTest::keyClicks(r.edit(marza_zakupu), QStringLiteral("25"));
    // 80 × (1 + 25/100) = 100, written ten wide.
    r.find<QPushButton>("wylicz_cene")->click();
    QCOMPARE(r.text(cena), QStringLiteral("    100.00"));
    // A letter the file cannot hold is named before anything is stored; No goes back to the card.
    r.edit(producent1)->setText(QStringLiteral("Høyer"));
    // Answering No to the named letter keeps the card as edited and stores nothing. Record 2 still
    // holds cena 105.50 from the first save, not the 100 from wylicz_cene.
    r.dialogs.answers = {false};
    r.find<QPushButton>("Zapisz")->click();
    QVERIFY(r.dialogs.texts("ask").back().find("Producent/Dostawca, Nazwa: ø") != std::string::npos);
    QCOMPARE(fieldOf(r.records()[1], cena), std::string("    105.50"));
    QCOMPARE(r.text(producent1), QStringLiteral("Høyer"));
    r.edit(producent1)->setText(QStringLiteral("Hoyer"));
    r.dialogs.answers = {true};
    r.find<QPushButton>("Zapisz")->click();
    // A stored record is asked about with the changes wording rather than the new-data one.
    QCOMPARE(r.dialogs.texts("ask").back(), std::string("Zapisać zmiany w danych ?"));
    // Saving recomputes from cena 100 with marza1 -10 and vat 23: netto1 is 90.00 and brutto1 is
    // 90 × 1.23 = 110.70.
    QCOMPARE(fieldOf(r.records()[1], netto1), std::string("     90.00"));
    QCOMPARE(r.text(brutto1), QStringLiteral("    110.70"));

    // Deleting it leaves the first record, which opens.
    r.dialogs.answers = {true};
    // The Yes answer confirms the deletion; an inform dialog then reports it.
    r.find<QPushButton>("Usun")->click();
    QCOMPARE(r.dialogs.texts("inform").back(), std::string("Wpis został usunięty."));
    QCOMPARE(r.records().size(), std::size_t(1));
    QCOMPARE(r.shown(), QStringList{""});
    // The card falls back to the remaining record, id 1.
    QCOMPARE(r.text(id), QStringLiteral("1"));
    QCOMPARE(r.dialogs.errorCount(), 0);
}

void TestStockWindow::aServiceLoadsWithoutStockControls()
{
    // The kind byte at kRodzaj makes the first record a service and the second goods with quantity
    // 6 and critical level 5.
    Record service = stockRecord("1", {{nazwa1, "Montaż"}, {cena, "     50.00"}});
    service.setByte(kRodzaj, kService);
    Record goods = stockRecord("2", {{nazwa1, "Śruba"}, {stanilosciowy, "        6.00"}, {stankrytyczny, "5"}});
    goods.setByte(kRodzaj, kGoods);
    Running r({service, goods});
    // The first record opens. For a service, the three stock fields, the quantity to move and the
    // issue-control group are disabled, and the name is drawn in navy (0, 0, 0x80).
    QVERIFY(r.card().kindButton(kService)->isChecked());
    for (const Field *f : {&stankrytyczny, &stanilosciowy, &stanwartosciowy})
        QVERIFY(!r.edit(*f)->isEnabled());
    QVERIFY(!r.card().quantityToMove()->isEnabled());
    QVERIFY(!r.card().issueControlOn()->parentWidget()->isEnabled());
    QCOMPARE(r.edit(nazwa1)->palette().color(QPalette::Text), QColor(0, 0, 0x80));

    // Moving to the goods enables the quantity to move and draws the name in dark red (0x80, 0,
    // 0). Quantity 6 over critical level 5 picks wolny.ico as the stock picture.
    r.find<QPushButton>("nav_>")->click();
    QVERIFY(r.card().kindButton(kGoods)->isChecked());
    QVERIFY(r.card().quantityToMove()->isEnabled());
    QCOMPARE(r.edit(nazwa1)->palette().color(QPalette::Text), QColor(0x80, 0, 0));
    QCOMPARE(r.card().stockPictureFile(), std::string("wolny.ico"));
    QVERIFY(!r.card().stockPicture()->pixmap().isNull());
}

void TestStockWindow::timerFollowsTheCard()
{
    // Quantities of 2, 0 and -1 on three records drive the reservation button as the card moves
    // through them.
    Running r({stockRecord("1", {{nazwa1, "Farba"}, {stanilosciowy, "        2.00"}}),
               stockRecord("2", {{nazwa1, "Pędzel"}, {stanilosciowy, "        0.00"}}),
               stockRecord("3", {{nazwa1, "Wałek"}, {stanilosciowy, "       -1.00"}})});
    auto *pz = r.card().movementButton("PZ");
    auto *reservation = r.card().reservationButton();
    // QTRY_VERIFY polls with the event loop running, so the timer gets to update the buttons. PZ
    // stays off until a quantity to move is typed.
    QTRY_VERIFY(reservation->isEnabled());
    QVERIFY(!pz->isEnabled());
    r.card().quantityToMove()->setText(QStringLiteral("1"));
    QTRY_VERIFY(pz->isEnabled());
    // The direction decides which prices are typed.
    QVERIFY(r.edit(marza2)->isEnabled() && !r.edit(netto2)->isEnabled() && !r.edit(brutto2)->isEnabled());
    r.card().directionButton(kGrossToNet)->setChecked(true);
    QTRY_VERIFY(!r.edit(marza2)->isEnabled() && !r.edit(netto2)->isEnabled() && r.edit(brutto2)->isEnabled());
    r.card().directionButton(kNoComputation)->setChecked(true);
    QTRY_VERIFY(r.edit(marza2)->isEnabled() && r.edit(netto2)->isEnabled() && r.edit(brutto2)->isEnabled());

    // Quantity 0 disables the reservation; a negative one leaves it as it was.
    r.find<QPushButton>("nav_>")->click();
    QTRY_VERIFY(!reservation->isEnabled());
    // On record 3, with quantity -1, tick runs one timer pass; a plain QVERIFY then shows the
    // button still off from record 2.
    r.find<QPushButton>("nav_>")->click();
    r.tick();
    QVERIFY(!reservation->isEnabled());
    // A new card is no stored record: no movement, reservation or photo.
    r.find<QPushButton>("nav_<<")->click();
    r.find<QPushButton>("Dodaj")->click();
    r.card().quantityToMove()->setText(QStringLiteral("1"));
    // Even with a quantity to move typed, the unsaved card keeps the photo, PZ and reservation
    // buttons off.
    QTRY_VERIFY(!r.card().attachPhotoButton()->isEnabled());
    QVERIFY(!pz->isEnabled());
    QVERIFY(!reservation->isEnabled());
}

void TestStockWindow::filterListsTheMatches()
{
    Record service = stockRecord("3", {{nazwa1, "Usługa transportowa"}});
    service.setByte(kRodzaj, kService);
    Running r({stockRecord("1", {{nazwa1, "Gwoźdź"}, {cena, "      0.10"}, {stanilosciowy, "      500.00"}}),
               stockRecord("2", {{nazwa1, "Gwint"}, {cena, "     15.00"}, {stanilosciowy, "        0.00"}}), service});
    // SpeedButton26 opens the filter panel Panel12 with ros3 chosen.
    r.find<QPushButton>("SpeedButton26")->click();
    QVERIFY(r.find<QWidget>("Panel12")->isVisible());
    QVERIFY(r.find<QRadioButton>("ros3")->isChecked());
    r.find<QLineEdit>("nazwa1_s")->setText(QStringLiteral("Gw"));
    r.find<QRadioButton>("stan2")->setChecked(true);
    // Both Gwoźdź and Gwint match Gw. With stan2, only Gwoźdź, at quantity 500, stays; the service
    // matches no name.
    r.find<QPushButton>("BitBtn10")->click();
    QCOMPARE(r.shown(), QStringList{"Gwoźdź"});
    QTRY_COMPARE(r.window->listCaption()->text(), QStringLiteral("wybrana kategoria lub grupa"));
    // While a filtered list is shown, the add button is disabled.
    QVERIFY(!r.find<QPushButton>("Dodaj")->isEnabled());

    // A price that is not a number is told, and the panel stays.
    r.find<QPushButton>("SpeedButton26")->click();
    r.find<QRadioButton>("stan1")->setChecked(true);
    r.find<QLineEdit>("cena_s")->setText(QStringLiteral("dużo"));
    // The unreadable price raises an inform naming the „Cena” field, and the panel stays open for
    // correction.
    r.find<QPushButton>("BitBtn10")->click();
    QVERIFY(r.find<QWidget>("Panel12")->isVisible());
    QVERIFY(r.dialogs.texts("inform").back().find("„Cena”") != std::string::npos);
    r.find<QLineEdit>("cena_s")->setText(QStringLiteral("1"));
    r.find<QRadioButton>("c2")->setChecked(true);
    // The name filter Gw is still in place. With cena 1 and c2, only Gwint at 15.00 is left, not
    // Gwoźdź at 0.10.
    r.find<QPushButton>("BitBtn10")->click();
    QCOMPARE(r.shown(), QStringList{"Gwint"});

    r.find<QPushButton>("SpeedButton26")->click();
    // BitBtn11 lists all three records again.
    r.find<QPushButton>("BitBtn11")->click();
    QCOMPARE(r.shown().size(), 3);
    r.find<QPushButton>("SpeedButton26")->click();
    r.find<QLineEdit>("nazwa1_s")->clear();
    r.find<QLineEdit>("cena_s")->clear();
    r.find<QRadioButton>("ros2")->setChecked(true);
    // With both texts cleared, ros2 leaves only the record of kind kService.
    r.find<QPushButton>("BitBtn10")->click();
    QCOMPARE(r.shown(), QStringList{"Usługa transportowa"});
}

// The producer picked from the producers' base fills the six producer fields;
// the description is the item's own file; "?" puts today's date.
void TestStockWindow::producerDescriptionAndDate()
{
    Running r({stockRecord("1"), stockRecord("7", {{nazwa1, "Zawias"}})});
    // The producers' base is a contact file holding two contact records with numer, names and
    // address parts.
    writeAllRecords(r.data.path("DANE/spis_pr.dat"),
                    {contactRecord("1", {{contact::numer, "P1"}, {contact::nazwa1, "Alfa"}}),
                     contactRecord("2", {{contact::numer, "P2"},
                                         {contact::nazwa1, "Fabryka Okuć"},
                                         {contact::nazwa2, "S.A."},
                                         {contact::miejscowosc, "Łódź"},
                                         {contact::adres, "ul. Długa 1"},
                                         {contact::wojewodztwo, "łódzkie"}})});
    // The test works on record 7, the second one.
    r.find<QPushButton>("nav_>")->click();
    r.find<QPushButton>("Producent")->click();
    auto *producers = r.find<QListWidget>("listaproducentow");
    QVERIFY(producers->isVisible());
    // Each producer line is numer, a space and nazwa1.
    QCOMPARE(producers->item(1)->text(), QStringLiteral("P2 Fabryka Okuć"));
    r.find<QLineEdit>("szukajproducenta")->setText(QStringLiteral("Okuć"));
    // Return in the search box selects the line containing Okuć, row 1.
    QTest::keyClick(r.find<QLineEdit>("szukajproducenta"), Qt::Key_Return);
    QCOMPARE(producers->currentRow(), 1);
    // The double-click signal is emitted directly instead of simulating the mouse.
    emit producers->itemDoubleClicked(producers->item(1));
    // nazwa1, nazwa2 and numer fill producent1, producent2 and kodproducenta. miejscowosc, adres
    // and wojewodztwo fill adres1, adres2 and adres3, in that order.
    QCOMPARE(r.text(producent1), QStringLiteral("Fabryka Okuć"));
    QCOMPARE(r.text(producent2), QStringLiteral("S.A."));
    QCOMPARE(r.text(kodproducenta), QStringLiteral("P2"));
    QCOMPARE(r.text(adres1), QStringLiteral("Łódź"));
    QCOMPARE(r.text(adres2), QStringLiteral("ul. Długa 1"));
    QCOMPARE(r.text(adres3), QStringLiteral("łódzkie"));
    r.find<QPushButton>("Powrot_producent")->click();
    QVERIFY(!producers->isVisible());
    r.find<QPushButton>("dzis")->click();
    QCOMPARE(r.text(stock::data), QString::fromStdString(r.session->today()));
    r.dialogs.answers = {true};
    r.find<QPushButton>("Zapisz")->click();
    // The picked producer is stored in record 7, at index 1 of the file.
    QCOMPARE(fieldOf(r.records()[1], producent1), std::string("Fabryka Okuć"));

    r.find<QPushButton>("Opis")->click();
    r.find<QPlainTextEdit>("Memo_opis")->setPlainText(QStringLiteral("Zawias nierdzewny"));
    r.find<QPushButton>("Zamknij_opis")->click();
    // Closing the description writes OPISY/opis_1_7.dat, named after warehouse 1 and id 7.
    QVERIFY(fileExists(r.data.path("OPISY/opis_1_7.dat")));
    QCOMPARE(r.dialogs.errorCount(), 0);
}

void TestStockWindow::photoAttachedShownAndDetached()
{
    Running r({stockRecord("1"), stockRecord("12", {{nazwa1, "Lampa"}})});
    r.find<QPushButton>("nav_>")->click();
    // Before any link the photo is hidden within the window.
    QVERIFY(!r.card().photo()->isVisibleTo(r.window.get()));
    const std::string picture = r.data.path("lampa.jpg");
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(QString::fromStdString(picture)));
    // The timer enables the attach button, so the test waits for it.
    QTRY_VERIFY(r.card().attachPhotoButton()->isEnabled());

    // A path the link file cannot hold is refused, not cut.
    r.dialogs.files = {r.data.path("zdjęcie 写真.jpg")};
    r.card().attachPhotoButton()->click();
    QVERIFY(r.dialogs.texts("inform").back().find("nie można zapamiętać") != std::string::npos);
    // The refusal writes no link file.
    QVERIFY(!fileExists(r.data.path("DANE/opis_1_12.fot")));

    r.dialogs.files = {picture};
    r.card().attachPhotoButton()->click();
    // The file request asks for jpg pictures only.
    QCOMPARE(r.dialogs.fileRequests.back().filter, std::string("Pliki foto|*.jpg"));
    // The link for warehouse 1 item 12 is DANE/opis_1_12.fot, and the card shows the picture at
    // once.
    QVERIFY(fileExists(r.data.path("DANE/opis_1_12.fot")));
    QVERIFY(r.card().photo()->isVisibleTo(r.window.get()));
    QCOMPARE(r.card().photoFile(), picture);
    // Shown again whenever the item is opened; not on another item.
    r.find<QPushButton>("nav_<")->click();
    QVERIFY(!r.card().photo()->isVisibleTo(r.window.get()));
    r.find<QPushButton>("nav_>")->click();
    QVERIFY(r.card().photo()->isVisibleTo(r.window.get()));

    r.dialogs.answers = {true};
    // Detaching asks first. Yes removes only the link file, and the picture stays on disk.
    r.card().detachPhotoButton()->click();
    QCOMPARE(r.dialogs.texts("ask").back(), std::string("Odłączyć zdjęcie ?"));
    QVERIFY(!fileExists(r.data.path("DANE/opis_1_12.fot")));
    QVERIFY(fileExists(picture));
    QVERIFY(!r.card().photo()->isVisibleTo(r.window.get()));
}

void TestStockWindow::printoutsOfTheList_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<int>("firstPageRows");

    // Each row has one item more than the first page holds, 13 against 12 and 19 against 18. The
    // printout therefore runs to two pages with the last item alone on the second.
    QTest::newRow("detailed") << "wydruk_szczegolowy" << 13 << "landscape" << 12;
    QTest::newRow("simplified") << "wydruk_uproszczony" << 19 << "portrait" << 18;
}

// The reminder first (No prints nothing); then the listed items, a page break
// after the rows of a page, the numbers in Courier New and the two sums.
void TestStockWindow::printoutsOfTheList()
{
    QFETCH(QString, item);
    QFETCH(int, items);
    QFETCH(int, firstPageRows);
    std::vector<Record> records;
    for (int i = 1; i <= items; ++i)
        records.push_back(stockRecord(std::to_string(i), {{nazwa1, "Towar " + std::to_string(i)},
                                                          {cena, "      2.00"},
                                                          {stanilosciowy, "        1.50"},
                                                          {stanwartosciowy, "        3.00"}}));
    Running r(records);
    // The print action is found by the row's object name.
    QAction *print = r.find<QAction>(item.toLatin1().constData());
    // No to the reminder ends the action before any printout is started.
    r.dialogs.answers = {false};
    print->trigger();
    QCOMPARE(r.dialogs.texts("ask").back(), std::string(kStockListReminder));
    QVERIFY(r.dialogs.printouts.empty());

    r.dialogs.answers = {true};
    // prints holds the scripted answer to the print request. With Yes to both, a single printout
    // is logged.
    r.dialogs.prints = {true};
    print->trigger();
    QCOMPARE(int(r.dialogs.printouts.size()), 1);
    const PrintLog &log = *r.dialogs.printouts.front();
    QVERIFY(log.ended);
    QCOMPARE(log.pages, 2);
    QTEST(QString::fromStdString(log.orientations.front()), "orientation");
    // The first text on page 1 is the heading, which does not begin with "Towar " and so is not
    // counted as a row.
    QCOMPARE(log.textsOn(1).front().text, std::string("Lista towarów"));
    int firstPage = 0;
    // rfind with position 0 can only match at the start, so this counts the texts beginning with
    // "Towar ".
    for (const auto &t : log.textsOn(1))
        if (t.text.rfind("Towar ", 0) == 0)
            ++firstPage;
    QCOMPARE(firstPage, firstPageRows);
    const auto second = log.textsOn(2);
    const auto last = std::find_if(second.begin(), second.end(), [&](const PrintLog::Text &t) {
        // The last item is the only row on page 2.
        return t.text == "Towar " + std::to_string(items);
    });
    QVERIFY(last != second.end());
    QCOMPARE(last->y, 6); // the row at y 5, the name 1 below its top
    const auto price = std::find_if(second.begin(), second.end(), [](const PrintLog::Text &t) {
        return t.text == "      2.00";
    });
    QVERIFY(price != second.end());
    // Prices are drawn in Courier New.
    QCOMPARE(price->font.face, std::string("Courier New"));
    // The sums are the item count times each record's figures, formatted twelve wide; for 13 items
    // that is 19.5 and 39.
    const std::string quantity = formatNumber(1.5L * items, 12);
    const std::string value = formatNumber(3.0L * items, 12);
    QCOMPARE(second[second.size() - 2].text, "Stan ilościowy towaru z aktualnej listy wynosi " + quantity);
    // The quantity sum sits 15 units below the top row at y 5.
    QCOMPARE(second[second.size() - 2].y, 5 + 15);
    QCOMPARE(second.back().text, "Stan wartościowy towaru z aktualnej listy wynosi " + value + " zł");
    // 4 below the first, or a line of the print font where that is taller (the
    // printer's own font, with no print font chosen, counts as 12 points).
    QCOMPARE(second.back().y, 5 + 15 + std::max(4, lineUnits(second.back().font.size)));
}

// QTEST_MAIN provides the application object the widgets need and runs each private slot in turn.
QTEST_MAIN(TestStockWindow)
#include "tst_stock_window.moc"
