// The register's browser in the real invoicing window, offscreen, with scripted
// answers: the views, quick search, sorting, the filter and the list printouts.
#include "browser/quick_search.h"
#include "invoicing/invoicing_settings.h"
#include "invoicing/ui/invoicing_window.h"
#include "platform/scripted_dialogs.h"
#include "support/contact_fixture.h"
#include "support/invoice_register.h"

#include <QAction>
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

// One document of each type; 2, 5 and 8 in euro; 2, 3, 6 and 8 paid.
std::vector<Record> documents()
{
    using namespace invoice;
    // kind holds the type, currency and paid flag; here the type equals the identifier, currency 2
    // marks the euro documents, and only those get the exchange rate the detailed printout shows.
    auto doc = [](const char *id, InvoiceFields kind, const char *number, const char *extension, const char *date,
                  const char *name) {
        return invoiceRecord(id, kind,
                             {{numer, number}, {rozszerzenie, extension}, {data, date}, {nazwa1, name},
                              {przelicznik, kind.currency == 2 ? "4.1234" : ""}});
    };
    // The dates are out of identifier order, so sorting by date reorders the list; the Polish
    // letters and the lower-case "beta" are there for searching and sorting.
    std::vector<Record> r = {doc("1", {1, 1, false}, "12", "2006", "2006-03-01", "Żuraw sp. j."),
                             doc("2", {2, 2, true}, "3", "", "2006-01-15", "Alfa"),
                             doc("3", {3, 1, true}, "7", "PF", "2006-02-10", "Łukasz i syn"),
                             doc("4", {4, 1, false}, "1", "R", "2006-05-05", "beta"),
                             doc("5", {5, 2, false}, "2", "RK", "2006-04-01", "Gamma"),
                             doc("6", {6, 1, true}, "9", "RPF", "2006-06-30", "Delta"),
                             doc("7", {7, 1, false}, "44", "WZ", "2006-07-07", "Epsilon"),
                             doc("8", {8, 2, true}, "5", "OF", "2006-01-01", "Zeta")};
    // The NIP of document 1 and the second name line of document 3 are used by the quick search
    // and tooltip tests.
    r[0].setText(nip.offset, nip.capacity, "111-22-33-444");
    r[2].setText(nazwa2.offset, nazwa2.capacity, "ul. Długa 1");
    return r;
}

struct Running {
    DataDirectoryFixture data;
    ScriptedDialogs dialogs;
    InvoicingSettings settings;
    std::unique_ptr<MainSession> session;
    std::unique_ptr<InvoicingWindow> window;

    // With boss the third program argument is set; only then is sorting allowed, as
    // sortingIsForTheBoss checks.
    explicit Running(bool boss = false)
    {
        writeAllRecords(data.path("DANE/spis_fa.dat"), documents());
        session = std::make_unique<MainSession>(invoicingProgramSetup(&settings), dialogs, data.path(),
                                                std::vector<std::string>{"invoicing", "", boss ? "123456789s" : ""});
        window = std::make_unique<InvoicingWindow>(*session, settings);
        window->startUp();
        // Shown so that visibility checks work and the mouse test gets an exposed window.
        window->show();
    }
    template <typename T> T *find(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    void trigger(const char *name) const { find<QAction>(name)->trigger(); }
    // Reads column 0 of each model row, which is the text the list displays in the current mode.
    QStringList shown() const
    {
        QStringList lines;
        const auto *model = window->list()->model();
        for (int i = 0; i < model->rowCount(); ++i)
            lines << model->index(i, 0).data().toString();
        return lines;
    }
    // The identifier of the document on the card; empty for an empty card.
    std::string onCard() const { return session->buffer().text(invoice::id.offset, invoice::id.capacity); }
    // Label90 shows the count as " N poz"; Label46 shows the heading of the current view.
    QString count() const { return find<QLabel>("Label90")->text(); }
    QString heading() const { return find<QLabel>("Label46")->text(); }
    // Returns the names of the checked actions in the given order; the tests use it to prove that
    // exactly one item in each exclusive group is on.
    QStringList checked(const QStringList &names) const
    {
        QStringList on;
        for (const auto &name : names)
            if (window->findChild<QAction *>(name)->isChecked())
                on << name;
        return on;
    }
};

// do0 lists every type and doN only type N; of the currencies, wa_do lists all, wa_wl PLN only and
// wa_ob foreign only, as the tests below show.
const QStringList kTypeItems = {"do0", "do1", "do2", "do3", "do4", "do5", "do6", "do7", "do8"};
const QStringList kCurrencyItems = {"wa_do", "wa_wl", "wa_ob"};

} // namespace

class TestInvoiceBrowser : public QObject {
    Q_OBJECT
private slots:
    void startsWithNumbersOfEveryDocument();
    void viewsCombineWithEachOtherAndTheModes();
    void quickSearchLooksIntoTheHiddenTail();
    void tooltipNamesTheBuyerWhileTheButtonIsHeld();
    void sortingIsForTheBoss();
    void filterListsTheMatchesUntilBuiltWithoutIt();
    void printoutsPrintTheListShown();
};

void TestInvoiceBrowser::startsWithNumbersOfEveryDocument()
{
    Running r;
    // The default mode l3 shows number and extension, and the card starts on the first document.
    QCOMPARE(r.shown(), (QStringList{"12/2006", "3/", "7/PF", "1/R", "2/RK", "9/RPF", "44/WZ", "5/OF"}));
    QCOMPARE(r.checked({"l1", "l2", "l3", "l4", "l5"}), QStringList{"l3"});
    QCOMPARE(r.checked(kTypeItems), QStringList{"do0"});
    QCOMPARE(r.checked(kCurrencyItems), QStringList{"wa_do"});
    QCOMPARE(r.count(), QStringLiteral(" 8 poz"));
    QCOMPARE(r.heading(), QStringLiteral("Wszystkie dokumenty"));
    QCOMPARE(r.onCard(), std::string("1"));
}

void TestInvoiceBrowser::viewsCombineWithEachOtherAndTheModes()
{
    Running r;
    r.trigger("do2");
    QCOMPARE(r.shown(), QStringList{"3/"});
    QCOMPARE(r.heading(), QStringLiteral("Faktury Vat koryg."));
    QCOMPARE(r.checked(kTypeItems), QStringList{"do2"});
    QCOMPARE(r.onCard(), std::string("2"));
    // Corrective invoices in PLN: none; the card is left alone with nothing selected.
    r.trigger("wa_wl");
    QCOMPARE(r.shown(), QStringList{});
    QCOMPARE(r.count(), QStringLiteral(" 0 poz"));
    QCOMPARE(r.checked(kCurrencyItems), QStringList{"wa_wl"});
    // -1 means no line is selected; the card keeps the document it had, identifier 2.
    QCOMPARE(r.session->selectedLine(), -1);
    r.trigger("do0");
    r.trigger("wa_ob");
    QCOMPARE(r.shown(), (QStringList{"3/", "2/RK", "5/OF"}));
    QCOMPARE(r.onCard(), std::string("2"));
    // Another mode keeps the views.
    r.trigger("l5");
    // Mode l5 adds the date to each line but keeps the type and currency views.
    QCOMPARE(r.shown(), (QStringList{"3/ 2006-01-15", "2/RK 2006-04-01", "5/OF 2006-01-01"}));
    r.trigger("do8");
    r.trigger("do7");
    // Choosing do8 and then do7 leaves only do7 checked.
    QCOMPARE(r.checked(kTypeItems), QStringList{"do7"});
    QCOMPARE(r.heading(), QStringLiteral("Dokumenty WZ"));
    QCOMPARE(r.shown(), QStringList{}); // the WZ document is in PLN
    r.trigger("wa_do");
    QCOMPARE(r.shown(), QStringList{"44/WZ 2006-07-07"});
    QCOMPARE(r.onCard(), std::string("7"));
}

void TestInvoiceBrowser::quickSearchLooksIntoTheHiddenTail()
{
    Running r;
    auto *search = r.find<QLineEdit>("coszukac");
    search->setText(QStringLiteral("Łukasz")); // the buyer is not shown in mode 4
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(r.onCard(), std::string("3"));
    // The search runs down from the line on the card, so a match only above it gives the not-found
    // notice, clears the field and leaves the card where it was.
    search->setText(QStringLiteral("111-22")); // the NIP of the first document, above
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(r.dialogs.texts("inform"), std::vector<std::string>{kSearchNotFound});
    QVERIFY(search->text().isEmpty());
    QCOMPARE(r.onCard(), std::string("3"));
}

void TestInvoiceBrowser::tooltipNamesTheBuyerWhileTheButtonIsHeld()
{
    Running r;
    // Mouse events need the window to be exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(r.window.get()));
    QListView *list = r.window->list();
    // Row 2 is document 3, whose two name lines were set in documents().
    const QPoint at = list->visualRect(list->model()->index(2, 0)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    // QTRY_COMPARE is used because the tooltip appears some time after the press; it shows the
    // first name line, a newline and the second.
    QTRY_COMPARE(list->toolTip(), QStringLiteral("Łukasz i syn\nul. Długa 1"));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    // Released, the tooltip is cleared at once, without waiting.
    QVERIFY(list->toolTip().isEmpty());
}

void TestInvoiceBrowser::sortingIsForTheBoss()
{
    {
        Running clerk;
        clerk.trigger("sort1");
        // A clerk gets the boss-only notice and no sorting question.
        QCOMPARE(clerk.dialogs.texts("inform"), std::vector<std::string>{Dialogs::kBossOnlyNotice});
        QVERIFY(clerk.dialogs.texts("ask").empty());
    }
    Running boss(true);
    // s3 picks the sort field, Data, named in the question; the Yes answer must be queued before
    // sort1.
    boss.trigger("s3");
    boss.dialogs.answers = {true};
    boss.trigger("sort1");
    QCOMPARE(boss.dialogs.texts("ask"), std::vector<std::string>{"Sortować dane w/g pola Data ?"});
    QCOMPARE(boss.shown(), (QStringList{"5/OF", "3/", "7/PF", "12/2006", "2/RK", "1/R", "9/RPF", "44/WZ"}));
    // The card moves to document 8, the first line after sorting up by date.
    QCOMPARE(boss.onCard(), std::string("8"));
    boss.trigger("s4");
    boss.dialogs.answers = {true};
    boss.trigger("sort2");
    QCOMPARE(boss.dialogs.texts("ask").back(), std::string("Sortować dane w/g pola Kod ?"));
    // Numbers are texts: "9" comes first going down, "1" last.
    QCOMPARE(boss.shown(), (QStringList{"9/RPF", "7/PF", "5/OF", "44/WZ", "3/", "2/RK", "12/2006", "1/R"}));
}

void TestInvoiceBrowser::filterListsTheMatchesUntilBuiltWithoutIt()
{
    Running r(true);
    // SpeedButton38 opens the filter panel Panel12; while it is open the list and the menu bar are
    // disabled.
    r.find<QPushButton>("SpeedButton38")->click();
    QVERIFY(r.find<QWidget>("Panel12")->isVisible());
    QVERIFY(!r.window->list()->isEnabled());
    QVERIFY(!r.window->menuBar()->isEnabled());
    QVERIFY(r.find<QRadioButton>("zap1")->isChecked());
    r.find<QRadioButton>("zap2")->setChecked(true);
    r.find<QLineEdit>("oddaty")->setText(QStringLiteral("2006-03-01"));
    r.find<QLineEdit>("dodaty")->setText(QStringLiteral("2006-12-31"));
    // zap2 picks the date range typed into oddaty and dodaty; BitBtn10 applies it and closes the
    // panel, leaving the four documents dated inside it.
    r.find<QPushButton>("BitBtn10")->click();
    QVERIFY(!r.find<QWidget>("Panel12")->isVisible());
    QCOMPARE(r.shown(), (QStringList{"12/2006", "1/R", "2/RK", "44/WZ"}));
    QCOMPARE(r.count(), QStringLiteral(" 4 poz"));
    // A view lists without the filter again, but sorting stays off.
    r.trigger("do4");
    QCOMPARE(r.shown(), QStringList{"1/R"});
    r.trigger("do0");
    QCOMPARE(r.shown().size(), 8);
    // No question is asked, so even the boss cannot sort after filtering until the filter is
    // cleared.
    r.trigger("sort1");
    QVERIFY(r.dialogs.texts("ask").empty());
    // The values stay for the next opening; without filters all is back.
    r.find<QPushButton>("SpeedButton38")->click();
    QVERIFY(r.find<QRadioButton>("zap2")->isChecked());
    QCOMPARE(r.find<QLineEdit>("oddaty")->text(), QStringLiteral("2006-03-01"));
    // BitBtn11 clears the filters, and the session lists every document again.
    r.find<QPushButton>("BitBtn11")->click();
    QVERIFY(r.session->listShowsAll());
    QCOMPARE(r.shown().size(), 8);
}

void TestInvoiceBrowser::printoutsPrintTheListShown()
{
    Running r;
    // An empty list prints nothing: no print dialog, no panel.
    r.trigger("do2");
    r.trigger("wa_wl");
    // Both printouts are triggered over an empty list; neither may open the print dialog or the
    // panel.
    r.trigger("wydruk_szczegolowy");
    r.trigger("wydruk_definiowalny");
    QVERIFY(r.dialogs.texts("print").empty());
    QVERIFY(!r.find<QWidget>("Panel22")->isVisible());
    r.trigger("do0");
    r.trigger("wa_ob");
    // Another workstation builds its own list: the shared list copy now holds every document.
    writeAllRecords(r.data.path("DANE/sp_fa.dat"), documents());
    // One Yes for the print dialog.
    r.dialogs.prints = {true};
    r.trigger("wydruk_szczegolowy");
    QCOMPARE(int(r.dialogs.printouts.size()), 1);
    const auto &detailed = *r.dialogs.printouts.front();
    QVERIFY(detailed.ended);
    QCOMPARE(detailed.orientations.front(), std::string("landscape"));
    std::vector<std::string> remarks;
    for (const auto &t : detailed.texts)
        if (t.x == 221 && t.y > 28 && !t.text.empty())
            remarks.push_back(t.text);
    // Three pairs, one per euro document, show that the printout followed the window's own list
    // rather than the overwritten shared copy.
    QCOMPARE(remarks, (std::vector<std::string>{"Waluta EUR", "Przelicznik 4.1234", "Waluta EUR",
                                                "Przelicznik 4.1234", "Waluta EUR", "Przelicznik 4.1234"}));

    r.trigger("wydruk_definiowalny");
    QVERIFY(r.find<QWidget>("Panel22")->isVisible());
    // Choosing "Nazwa 1" for pole1 makes the buyer's first name line the second printed column.
    r.find<QComboBox>("pole1")->setCurrentText(QStringLiteral("Nazwa 1"));
    r.dialogs.prints = {true};
    r.find<QPushButton>("SpeedButton13")->click();
    std::vector<std::string> rows;
    for (const auto &t : r.dialogs.printouts.back()->texts)
        if (t.y > 34 && (t.x == 21 || t.x == 61))
            rows.push_back(t.text);
    // Number and extension are joined by a space, so document 2 with no extension prints as "3 ".
    QCOMPARE(rows, (std::vector<std::string>{"3 ", "Alfa", "2 RK", "Gamma", "5 OF", "Zeta"}));
    // SpeedButton14 closes the definable printout panel.
    r.find<QPushButton>("SpeedButton14")->click();
    QVERIFY(!r.find<QWidget>("Panel22")->isVisible());
}

QTEST_MAIN(TestInvoiceBrowser)
#include "tst_invoice_browser.moc"
