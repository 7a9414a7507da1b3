// The valuations and the warehouse tools in the stock window, offscreen with
// scripted answers: the on-screen valuation, the inventory sheet's panel and
// printout, the quick total, the VAT rate change, the clean-up, photos that
// are no pictures, and a producer list that no longer matches its base.
#include "common/files.h"
#include "common/record_file.h"
#include "contacts/contact_record.h"
#include "platform/scripted_dialogs.h"
#include "stock/cleanup.h"
#include "stock/inventory_sheet.h"
#include "stock/producer_picker.h"
#include "stock/stock_printouts.h"
#include "stock/stock_settings.h"
#include "stock/ui/inventory_panel.h"
#include "stock/ui/screen_valuation_panel.h"
#include "stock/ui/stock_card_form.h"
#include "stock/ui/stock_window.h"
#include "stock/ui/warehouse_maintenance_ui.h"
#include "stock/vat_change.h"
#include "support/contact_fixture.h"
#include "support/stock_window.h"
#include "support/stock_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace office;
using namespace office::stock;
using namespace office::testing;

class TestStockMaintenanceWindow : public QObject {
    Q_OBJECT
private slots:
    void screenValuationOfThisWorkstationsList_data();
    void screenValuationOfThisWorkstationsList();
    void quickTotal();
    void inventorySheetPanel();
    void vatRateChange();
    void cleanUp();
    void aFileThatIsNoPictureIsNotLinked();
    void aProducerListThatNoLongerMatchesItsBase();
};

namespace {

// The stock window with the tools of its menus.
struct Running : RunningStock {
    using RunningStock::RunningStock;
    void trigger(const char *action) const { find<QAction>(action)->trigger(); }
    // The list without the items whose name starts with `left`, as the filter would list it.
    void listWithout(const std::string &left) const
    {
        session->buildList([left](const Record &r) { return fieldOf(r, nazwa1).rfind(left, 0) != 0; });
        window->showList();
    }
};

// Quantities 3 and 4.5, prices 10 and 2, purchase prices 8 and 1, and a third
// item the list may leave out.
std::vector<Record> smallTable()
{
    return {stockRecord("1", {{nazwa1, "Młotek"}, {nazwa2, "szt."}, {stanilosciowy, "        3.00"},
                              {cena, "     10.00"}, {cena_zakupu, "      8.00"}, {vat, "     23.00"},
                              {stanwartosciowy, "       30.00"}}),
            stockRecord("2", {{nazwa1, "Gwóźdź"}, {nazwa2, "kg"}, {stanilosciowy, "        4.50"},
                              {cena, "      2.00"}, {cena_zakupu, "      1.00"}, {vat, "zw"},
                              {stanwartosciowy, "        9.00"}}),
            stockRecord("3", {{nazwa1, "Piła (poza listą)"}, {nazwa2, "szt."}, {stanilosciowy, "      100.00"},
                              {cena, "     50.00"}, {cena_zakupu, "     40.00"}, {vat, "     23.00"},
                              {stanwartosciowy, "     5000.00"}})};
}

} // namespace

void TestStockMaintenanceWindow::screenValuationOfThisWorkstationsList_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("purchaseCaption");
    QTest::addColumn<QString>("purchaseTotal");

    QTest::newRow("net") << "wydruk_na_ekranie_netto" << "" << "";
    QTest::newRow("purchase") << "wydruk_na_ekranie_zakupu" << "Po cenach zakupu" << "     28.50";
}

// The list of this workstation: another workstation's build may rewrite the
// shared list copy meanwhile, and the valuation does not count its records.
void TestStockMaintenanceWindow::screenValuationOfThisWorkstationsList()
{
    QFETCH(QString, action);
    QFETCH(QString, purchaseCaption);
    QFETCH(QString, purchaseTotal);
    Running r(smallTable());
    r.listWithout("Piła");
    writeAllRecords(r.data.path("DANE/sp_1.dat"), {smallTable()[2]});
    auto *panel = r.window->findChild<ScreenValuationPanel *>();

    r.dialogs.answers = {false};
    r.trigger(qPrintable(action));
    QCOMPARE(r.dialogs.shown.back().title, std::string("Przypomnienie"));
    QCOMPARE(r.dialogs.shown.back().text, std::string(kStockListReminder));
    QVERIFY(!panel->isVisible());

    r.dialogs.answers = {true};
    r.trigger(qPrintable(action));
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->lines()->model()->rowCount(), 2);
    QVERIFY(panel->lines()->model()->index(0, 0).data().toString().startsWith(QStringLiteral("    1 Młotek")));
    QVERIFY(panel->lines()->model()->index(1, 0).data().toString().contains(QStringLiteral("zw% ")));
    QCOMPARE(panel->quantityTotal()->text(), QStringLiteral("      7.50"));
    QCOMPARE(panel->valueTotal()->text(), QStringLiteral("     39.00"));
    QCOMPARE(panel->purchaseCaption()->text(), purchaseCaption);
    QCOMPARE(panel->purchaseTotal()->text(), purchaseTotal);
    QVERIFY(!r.window->list()->isEnabled());
    r.find<QPushButton>("Powrot_wydruk_ekran")->click();
    QVERIFY(!panel->isVisible());
    QVERIFY(r.window->list()->isEnabled());
}

// An empty list: nothing; otherwise the count and the sums of the list.
void TestStockMaintenanceWindow::quickTotal()
{
    Running r(smallTable());
    r.listWithout("");
    r.trigger("Podlicz_liste");
    r.trigger("spis_z_natury_netto");
    QVERIFY(r.dialogs.shown.empty());

    r.listWithout("Piła");
    r.trigger("Podlicz_liste");
    QCOMPARE(r.dialogs.texts("inform"),
             std::vector<std::string>{"Sprawdzono 2 wpisów w bazie\rStan ilościowy         7.50\r"
                                      "Stan wartościowy        39.00"});
}

// The settings come from druk_mag.dat and go back to it only by "Powrót";
// the sheet printed is of the list at purchase prices.
void TestStockMaintenanceWindow::inventorySheetPanel()
{
    Running r(smallTable());
    r.listWithout("Piła");
    auto *panel = r.window->findChild<InventoryPanel *>();
    r.dialogs.answers = {true};
    r.trigger("spis_z_natury_zakupu");
    QCOMPARE(r.dialogs.texts("ask").back(), std::string(kInventoryReminder));
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->caption()->text(), QStringLiteral("Wydruk magazyny po cenach zakupu"));
    QVERIFY(panel->companyHeading()->isChecked());
    QCOMPARE(panel->title()->text(), QStringLiteral("Spis z natury"));
    QCOMPARE(panel->rows()->text(), QStringLiteral("35"));
    QCOMPARE(panel->date()->text(), QString::fromStdString(r.session->today()));

    panel->titleLine()->setChecked(false);
    QVERIFY(!panel->title()->isEnabled());
    panel->titleLine()->setChecked(true);
    panel->title()->setText(QStringLiteral("Remanent roczny"));
    panel->date()->setText(QStringLiteral("2026-12-31"));
    r.dialogs.prints = {true};
    r.find<QPushButton>("Drukuj_spis")->click();
    QCOMPARE(r.dialogs.printouts.size(), std::size_t(1));
    const PrintLog &log = *r.dialogs.printouts.back();
    QVERIFY(log.ended);
    std::vector<std::string> texts;
    for (const auto &t : log.texts)
        texts.push_back(t.text);
    QVERIFY(std::count(texts.begin(), texts.end(), "Remanent roczny na dzień 2026-12-31") == 1);
    QVERIFY(std::count(texts.begin(), texts.end(), "Młotek") == 1);
    QVERIFY(std::count(texts.begin(), texts.end(), "Piła (poza listą)") == 0);
    QVERIFY(std::count(texts.begin(), texts.end(),
                       "Stan wartościowy po cenach zakupu towaru wynosi        28.50 zł") == 1);
    // Printing stores nothing.
    QCOMPARE(readInventorySettings(r.data.path()).title, std::string("Spis z natury"));

    r.find<QPushButton>("Powrot_spis")->click();
    QVERIFY(!panel->isVisible());
    QCOMPARE(readInventorySettings(r.data.path()).title, std::string("Remanent roczny"));
    r.dialogs.answers = {true};
    r.trigger("spis_z_natury_netto");
    QCOMPARE(panel->title()->text(), QStringLiteral("Remanent roczny"));
    QCOMPARE(panel->caption()->text(), QStringLiteral("Wydruk magazyny po cenach netto"));
    QCOMPARE(r.dialogs.errorCount(), 0);
}

// 23 to 8 across the warehouse: the edits must hold numbers, other
// workstations' open cards are asked about first, the list is built anew.
void TestStockMaintenanceWindow::vatRateChange()
{
    Running r(smallTable());
    auto *panel = r.window->findChild<VatChangePanel *>();
    const std::string old = readWholeFile(r.data.path("DANE/spis_1.dat"));
    r.trigger("Zarzadzanie_vat");
    QVERIFY(panel->isVisible());
    QVERIFY(panel->oldRate()->text().isEmpty() && panel->newRate()->text().isEmpty());

    panel->oldRate()->setText(QStringLiteral("23"));
    r.find<QPushButton>("Wykonaj_vat")->click();
    QVERIFY(r.dialogs.texts("inform").back().find("jako liczby") != std::string::npos);
    QCOMPARE(readWholeFile(r.data.path("DANE/spis_1.dat")), old);

    // Item 3 is open on another workstation.
    writeFileAtomically(r.data.path("KOSZ/1-3.m"), std::string("\x01\0\0\0", 4));
    panel->newRate()->setText(QStringLiteral("8"));
    r.dialogs.answers = {false};
    r.find<QPushButton>("Wykonaj_vat")->click();
    QCOMPARE(r.dialogs.texts("ask").back(), lockedRecordsQuestion(1));
    QCOMPARE(readWholeFile(r.data.path("DANE/spis_1.dat")), old);
    QVERIFY(panel->isVisible());

    r.dialogs.answers = {true};
    r.find<QPushButton>("Wykonaj_vat")->click();
    QCOMPARE(r.dialogs.texts("inform").back(), std::string(kVatChangedNotice));
    QVERIFY(!panel->isVisible());
    const auto records = r.records();
    QCOMPARE(fieldOf(records[0], vat), std::string("      8.00"));
    QCOMPARE(fieldOf(records[1], vat), std::string("zw"));
    QCOMPARE(fieldOf(records[2], vat), std::string("      8.00"));
    QCOMPARE(readWholeFile(r.data.path("DANE/spis_1.dat.bak")), old);
    // The card shows the first entry as the file now has it.
    QCOMPARE(r.window->card()->edit(vat)->text(), QStringLiteral("      8.00"));
    QCOMPARE(r.dialogs.errorCount(), 0);
}

// "Czyszczenie magazynu": No keeps everything, Yes removes the items
// without stock; the list is built anew whatever the answer.
void TestStockMaintenanceWindow::cleanUp()
{
    auto items = smallTable();
    items[1].setText(stanilosciowy.offset, stanilosciowy.capacity, "        0.00");
    Running r(items);
    r.listWithout("Piła");
    r.dialogs.answers = {false};
    r.trigger("Czyszczenie_magazynu");
    QCOMPARE(r.dialogs.texts("ask").back(), std::string(kCleanupQuestion));
    QCOMPARE(r.records().size(), std::size_t(3));
    QCOMPARE(r.session->list().lines.size(), std::size_t(3));

    r.dialogs.answers = {true};
    r.trigger("Czyszczenie_magazynu");
    QCOMPARE(r.dialogs.texts("inform").back(), std::string(kCleanupDoneNotice));
    QCOMPARE(r.records().size(), std::size_t(2));
    QCOMPARE(r.session->list().lines.size(), std::size_t(2));
    QCOMPARE(r.window->card()->edit(nazwa1)->text(), QStringLiteral("Młotek"));
    QCOMPARE(r.dialogs.errorCount(), 0);

    // Started for an ordinary user, the program refuses the clean-up before
    // asking anything.
    Running ordinary(items, 1, false);
    ordinary.trigger("Czyszczenie_magazynu");
    QVERIFY(ordinary.dialogs.texts("ask").empty());
    QCOMPARE(ordinary.dialogs.texts("inform").back(), std::string(Dialogs::kBossOnlyNotice));
    QCOMPARE(ordinary.records().size(), std::size_t(3));
}

// The picture is read before the link is written: a file that is no picture
// leaves the item without a link.
void TestStockMaintenanceWindow::aFileThatIsNoPictureIsNotLinked()
{
    Running r(smallTable());
    const std::string fake = r.data.path("faktura.jpg");
    writeFileAtomically(fake, "to nie jest zdjęcie");
    QTRY_VERIFY(r.window->card()->attachPhotoButton()->isEnabled());
    r.dialogs.files = {fake};
    r.window->card()->attachPhotoButton()->click();
    QVERIFY(r.dialogs.texts("inform").back().find("nie można wczytać") != std::string::npos);
    QVERIFY(!fileExists(r.data.path("DANE/opis_1_1.fot")));
    QVERIFY(fileExists(fake));
}

// Another workstation sorted the producers after the panel read them: the
// double-clicked line is not copied from another firm; the list is read again.
void TestStockMaintenanceWindow::aProducerListThatNoLongerMatchesItsBase()
{
    Running r(smallTable());
    const auto alfa = contactRecord("1", {{contact::numer, "P1"}, {contact::nazwa1, "Alfa"}});
    const auto beta = contactRecord("2", {{contact::numer, "P2"}, {contact::nazwa1, "Beta"}});
    writeAllRecords(r.data.path("DANE/spis_pr.dat"), {alfa, beta});
    r.find<QPushButton>("Producent")->click();
    auto *producers = r.find<QListWidget>("listaproducentow");
    writeAllRecords(r.data.path("DANE/spis_pr.dat"), {beta, alfa});

    emit producers->itemDoubleClicked(producers->item(0));
    QCOMPARE(r.dialogs.texts("inform").back(), std::string(kProducersChangedNotice));
    QCOMPARE(r.window->card()->edit(producent1)->text(), QString());
    QCOMPARE(producers->item(0)->text(), QStringLiteral("P2 Beta"));
    emit producers->itemDoubleClicked(producers->item(0));
    QCOMPARE(r.window->card()->edit(producent1)->text(), QStringLiteral("Beta"));
}

QTEST_MAIN(TestStockMaintenanceWindow)
#include "tst_stock_maintenance_window.moc"
