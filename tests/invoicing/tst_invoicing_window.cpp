/*
 * Qt Test cases that start the real invoicing window on a fresh installation and drive it with
 * mouse clicks, key events and scripted dialog answers, then check the card, the item grid, the
 * panels, the record file, the settings files and the printouts. `Running` builds the dialogs,
 * settings, session and window in that order, because the session needs the first two and the
 * window needs the session. Tests queue answers, inputs, files or print choices before the click
 * that asks for them, then read back what each dialog showed. Several tests start the window once
 * so the files exist, finish that session, change settings or records on disk and start again.
 */
#include "browser/record_lifecycle.h"
#include "common/amount_words.h"
#include "common/codepage.h"
#include "common/company.h"
#include "common/files.h"
#include "common/record_file.h"
#include "invoicing/document_settings.h"
#include "invoicing/invoice_record.h"
#include "invoicing/ui/currency_panel.h"
#include "invoicing/ui/date_aids.h"
#include "invoicing/ui/invoicing_window.h"
#include "invoicing/ui/invoice_form.h"
#include "invoicing/ui/item_panel.h"
#include "invoicing/ui/print_panel.h"
#include "invoicing/ui/template_panel.h"
#include "invoicing/ui/type_panel.h"
#include "platform/scripted_dialogs.h"
#include "support/installation.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace office;
using namespace office::invoice;
using office::testing::Installation;

namespace {

// The real window of the invoicing program on an installation, with scripted answers.
struct Running {
    // Replies given in queue order: a test pushes them before the click that raises the dialog and
    // later reads back the texts it showed, by kind such as "ask", "inform" or "input".
    ScriptedDialogs dialogs;
    InvoicingSettings settings;
    MainSession session;
    InvoicingWindow window;

    // The third entry of the list is a fixed non-empty string when `boss` is true and empty
    // otherwise; the type panel test runs with false. The session gets the settings by address, so
    // `settings` must be declared, and so constructed, before `session`.
    Running(const Installation &at, bool boss = true)
        : session(invoicingProgramSetup(&settings), dialogs, at.path(), {"invoicing", "", boss ? "123456789s" : ""}),
          window(session, settings)
    {
        // The window is started, shown and activated, and the wait lets it become active so that
        // later mouse and key events reach it.
        window.startUp();
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }

    InvoiceForm *card() const { return window.card(); }
    ItemPanel *items() const { return window.itemPanel(); }
    QLineEdit *edit(const Field &f) const { return card()->edit(f); }
    QString text(const Field &f) const { return edit(f)->text(); }
    // The label counting the list lines; tests compare it in the form " 1 poz", with the leading
    // space.
    QString count() const { return window.findChild<QLabel *>(QStringLiteral("Label90"))->text(); }
    std::vector<Record> records() const
    {
        // Rereads the whole data file each call, cut into records of `kRecordSize` bytes; a fresh
        // installation already holds one record.
        return readAllRecords(session.dataPath("DANE/spis_fa.dat"), kRecordSize);
    }
    std::string data() const { return session.dataDirectory().path; }
    QAction *action(const char *name) const { return window.findChild<QAction *>(QString::fromLatin1(name)); }
    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Clicks the centre of the line's rectangle on the list's viewport, which is the widget that
    // receives mouse events in an item view.
    void clickLine(int line)
    {
        QListView *list = window.list();
        const QRect rect = list->visualRect(list->model()->index(line, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // 150 ms lets queued timers and delayed refreshes run; the print panel's row options settle
    // within 100 ms, so one tick covers them.
    void tick() { QTest::qWait(150); }

    // Types a row of the item grid cell by cell, as a user does (the first key
    // opens the cell's editor, moving to the next cell keeps the text), and ends
    // it with Enter.
    void typeRow(int row, const std::vector<std::pair<int, QString>> &cells)
    {
        // For each cell the editor is looked up again: the first character goes to the grid, which
        // opens the cell's editor, and every later character goes to that editor.
        QTableWidget *grid = items()->grid();
        QWidget *editor = nullptr;
        for (const auto &[column, text] : cells) {
            grid->setCurrentCell(row, column);
            const QModelIndex index = grid->model()->index(row, column);
            // Reset per cell, so a stale editor from the previous cell never receives the new
            // cell's keys.
            editor = nullptr;
            // Focus on the grid lets the first key open an editor at the current cell.
            grid->setFocus();
            for (const QChar c : text) {
                QTest::sendKeyEvent(QTest::Click, editor ? editor : grid, Qt::Key_unknown, QString(c), Qt::NoModifier);
                editor = grid->indexWidget(index);
            }
        }
        // Enter goes to the last cell's editor, or to the grid if the last text was empty, and it
        // is what ends the row and triggers its computation.
        QTest::keyClick(editor ? editor : grid, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QString cell(int row, int column) const { return items()->cell(row, column); }
};

// Reads a card field from a stored record by the field's byte offset and capacity.
std::string fieldOf(const Record &r, const Field &f)
{
    return r.text(f.offset, f.capacity);
}

// Reads one cell of the item table stored inside a record, located by `itemOffset(column, row)`
// with the fixed item capacity.
std::string itemOf(const Record &r, std::size_t column, std::size_t row)
{
    return r.text(itemOffset(column, row), kItemCapacity);
}

// The texts of a printout that begin with `start`.
std::vector<std::string> printed(const PrintLog &log, const std::string &start)
{
    std::vector<std::string> found;
    for (const auto &t : log.texts)
        if (t.text.rfind(start, 0) == 0)
            found.push_back(t.text);
    return found;
}

CompanyData company(const std::string &name)
{
    // Six company texts with only the name varying; tests find it in printouts as the text that
    // begins with "Firma".
    CompanyData c;
    c.texts = {name, "", "00-950 Warszawa", "525-00-00-000", "", ""};
    return c;
}

} // namespace

// Each private slot runs as one test case; a slot ending in `_data` supplies rows for the slot of
// the same name without the suffix.
class TestInvoicingWindow : public QObject {
    Q_OBJECT
private slots:
    void issueChangeAndDeleteAnInvoice();
    void cancellingANewDocumentBringsBackTheOpenOne();
    void typePanelSetsTheSettingAndTheHeading();
    void billsCarryNoVat();
    void fifthRateIsRefusedOnEnter();
    void currencyPanelAndWords();
    void dateAids();
    void settingsMenusAskAndStore();
    void printPanelAndItsOptions();
    void printingTheCardAsItIs();
    void printButtonWhileANewDocumentIsPrepared();
    void correctionStartsFromTheCorrectedDocument();
    void templatesAndFootersFromTheCard();
    void unstorableTextsAreToldBeforeSaving_data();
    void unstorableTextsAreToldBeforeSaving();
    void whatASaveWouldLoseIsToldFirst_data();
    void whatASaveWouldLoseIsToldFirst();
    void everyItemRowIsInSight();
    void warehouseChoicesAreWholeAndApart();
    void screenshot();
};

void TestInvoicingWindow::issueChangeAndDeleteAnInvoice()
{
    Installation at;
    {
        // Finishing this first session before the settings are changed on disk means the second
        // start reads the changed values.
        Running first(at); // the first start creates the files
        first.session.finish();
    }
    changeDocumentSettings(at.path(), [](DocumentSettings &s) {
        s.setNumber(1, "7");
        s.setExtension(1, "FV/2024");
        s.setPlace("Kraków");
        s.setTerm("14 dni");
        s.setSignature("Jan Kowalski");
    });
    Running p(at);
    QVERIFY(QTest::qWaitForWindowExposed(&p.window));
    QCOMPARE(p.window.windowTitle(), QStringLiteral("Fakturowanie - bazy lokalne"));
    // A fresh installation lists one record, and its file in "KOSZ" is named after id 1.
    QCOMPARE(p.count(), QStringLiteral(" 1 poz"));
    QVERIFY(fileExists(p.session.dataPath("KOSZ/1.f")));

    // While a new document is prepared the new-document button reads "Zaniechaj", and pressing it
    // again cancels; the fields take their defaults from the stored settings for type 1, and `id`
    // stays empty until the save.
    p.click(p.card()->newButton());
    QCOMPARE(p.card()->newButton()->text(), QStringLiteral("Zaniechaj"));
    QCOMPARE(p.card()->heading1()->text(), QStringLiteral("Faktura"));
    QCOMPARE(p.card()->heading2()->text(), QStringLiteral("Vat"));
    QCOMPARE(p.text(numer), QStringLiteral("7"));
    QCOMPARE(p.text(rozszerzenie), QStringLiteral("FV/2024"));
    QCOMPARE(p.text(miejscowosc), QStringLiteral("Kraków"));
    QCOMPARE(p.text(terminzaplaty), QStringLiteral("14 dni"));
    QCOMPARE(p.text(wystawca), QStringLiteral("Jan Kowalski"));
    QCOMPARE(p.card()->paymentForm()->currentText(), QStringLiteral("przelew"));
    QVERIFY(p.text(id).isEmpty());
    p.tick();
    QVERIFY(!p.window.list()->isEnabled());

    p.edit(nazwa1)->setText(QStringLiteral("Hurtownia „Żbik” Sp. z o.o."));
    p.edit(nip)->setText(QStringLiteral("725-00-11-222"));
    // While the item panel is open the edit menu is disabled; closing the panel enables it again.
    p.click(p.card()->itemsButton());
    QVERIFY(p.items()->isVisible());
    QVERIFY(!p.window.editMenu()->menuAction()->isEnabled());
    // 3 × 10 = 30.00 net, 22% of it is 6.60, giving 36.60 gross; the quantity is shown formatted
    // as "  3.00".
    p.typeRow(0, {{kName, "Śruby M8"}, {kQuantity, "3"}, {kPrice, "10"}, {kRate, "22"}});
    QCOMPARE(p.cell(0, kNet).trimmed(), QStringLiteral("30.00"));
    QCOMPARE(p.cell(0, kVatAmount).trimmed(), QStringLiteral("6.60"));
    QCOMPARE(p.cell(0, kGross).trimmed(), QStringLiteral("36.60"));
    QCOMPARE(p.cell(0, kQuantity), QStringLiteral("  3.00"));
    // A "," typed in a number becomes "."; a name keeps its comma.
    p.typeRow(1, {{kName, "Usługa, montaż"}, {kQuantity, "1"}, {kPrice, "0,25"}, {kRate, "22"}});
    QCOMPARE(p.cell(1, kName), QStringLiteral("Usługa, montaż"));
    // 1 × 0.25 = 0.25 net; 22% of it is 0.055, shown as 0.06.
    QCOMPARE(p.cell(1, kVatAmount).trimmed(), QStringLiteral("0.06"));
    p.typeRow(2, {{kName, "Książka"}, {kQuantity, "2"}, {kPrice, "50"}, {kRate, "zw"}});
    p.tick();
    // The VAT table sums by rate: at 22% the net is 30.00 + 0.25 = 30.25, and 22% of 30.25 = 6.655
    // gives 6.66; the "zw" row has its own line.
    QCOMPARE(p.items()->vatTable()->item(0, 0)->text().trimmed(), QStringLiteral("22.00"));
    QCOMPARE(p.items()->vatTable()->item(0, 1)->text().trimmed(), QStringLiteral("30.25"));
    QCOMPARE(p.items()->vatTable()->item(0, 2)->text().trimmed(), QStringLiteral("6.66"));
    QCOMPARE(p.items()->vatTable()->item(1, 0)->text(), QStringLiteral("zw"));
    p.click(p.items()->backButton());
    QVERIFY(!p.items()->isVisible());
    QVERIFY(p.window.editMenu()->menuAction()->isEnabled());
    // Net 30 + 0.25 + 100 = 130.25, VAT 6.66 from the 22% line only, gross 130.25 + 6.66 = 136.91.
    QCOMPARE(p.text(netto).trimmed(), QStringLiteral("130.25"));
    QCOMPARE(p.text(vat).trimmed(), QStringLiteral("6.66"));
    QCOMPARE(p.text(brutto).trimmed(), QStringLiteral("136.91"));
    p.tick();
    // With the automatic mode on, the words field holds the gross amount spelled out in złoty.
    QCOMPARE(p.card()->words()->text(), QString::fromStdString(documentAmountWords(136.91L, Currency::Zloty)));
    QCOMPARE(p.card()->wordsState()->text(), QStringLiteral("Automat włączony"));

    // Saving a new document asks once; the answer is queued before the click. The new record goes
    // after the existing one with the next id, "2", type byte 1, its items stored by column and
    // row, and the number setting advanced from 7 to 8.
    p.dialogs.answers.push_back(true);
    p.click(p.card()->saveButton());
    QCOMPARE(p.dialogs.texts("ask"), std::vector<std::string>{"Zapisać nowe dane ?"});
    auto records = p.records();
    QCOMPARE(records.size(), std::size_t(2));
    const Record &saved = records[1];
    QCOMPARE(fieldOf(saved, id), std::string("2"));
    QCOMPARE(fieldOf(saved, numer), std::string("7"));
    QCOMPARE(fieldOf(saved, nazwa1), std::string("Hurtownia „Żbik” Sp. z o.o."));
    QCOMPARE(int(saved.byte(kTyp)), 1);
    QCOMPARE(itemOf(saved, kName, 1), std::string("Usługa, montaż"));
    QCOMPARE(itemOf(saved, kQuantity, 2), std::string("  2.00"));
    QCOMPARE(fieldOf(saved, brutto), p.text(brutto).toStdString());
    QCOMPARE(fieldOf(saved, rodzaje), std::string("0000000000"));
    QCOMPARE(readDocumentSettings(p.data()).number(1), std::string("8"));
    QCOMPARE(p.count(), QStringLiteral(" 2 poz"));
    // After the save the list selects the new line and the card shows the unpaid picture
    // "pl0.ico".
    QCOMPARE(p.window.list()->currentIndex().row(), 1);
    QCOMPARE(p.card()->newButton()->text(), QStringLiteral("Nowy dokument"));
    QCOMPARE(p.card()->pictureFile(), std::string("pl0.ico"));
    QCOMPARE(p.cell(0, kKind), QStringLiteral("?"));

    // Reopened from the list and changed: the change is written at its place.
    p.clickLine(0);
    QCOMPARE(p.text(id), QStringLiteral("1"));
    p.clickLine(1);
    QCOMPARE(p.text(numer), QStringLiteral("7"));
    QCOMPARE(p.cell(1, kName), QStringLiteral("Usługa, montaż"));
    p.edit(nazwa2)->setText(QStringLiteral("ul. Długa 5"));
    // Marking it paid sets the `kUregulowana` byte and switches the picture to "pl1.ico"; saving a
    // change leaves the number setting at 8.
    p.card()->paidRadio()->setChecked(true);
    p.dialogs.answers.push_back(true);
    p.click(p.card()->saveButton());
    QCOMPARE(p.dialogs.texts("ask").back(), std::string("Zapisać zmiany w danych ?"));
    records = p.records();
    QCOMPARE(records.size(), std::size_t(2));
    QCOMPARE(fieldOf(records[1], nazwa2), std::string("ul. Długa 5"));
    QCOMPARE(int(records[1].byte(kUregulowana)), 1);
    QCOMPARE(p.card()->pictureFile(), std::string("pl1.ico"));
    QCOMPARE(readDocumentSettings(p.data()).number(1), std::string("8"));

    // "Usuń dokument", Yes.
    p.dialogs.answers.push_back(true);
    p.click(p.card()->deleteButton());
    QCOMPARE(p.dialogs.texts("ask").back(), std::string("Usunąć wpis ?"));
    QCOMPARE(p.dialogs.texts("inform"), std::vector<std::string>{"Wpis został usunięty."});
    // One record is left after deleting, and deleting that last one is refused with a notice.
    QCOMPARE(p.records().size(), std::size_t(1));
    QCOMPARE(p.count(), QStringLiteral(" 1 poz"));
    p.click(p.card()->deleteButton());
    QCOMPARE(p.dialogs.texts("inform").back(), std::string("Nie można skasować ostatniego wpisu."));
    // No error dialog was shown during the whole sequence.
    QCOMPARE(p.dialogs.errorCount(), 0);
}

void TestInvoicingWindow::cancellingANewDocumentBringsBackTheOpenOne()
{
    Installation at;
    Running p(at);
    // Without pressing the new-document button the card holds the first record, so this save
    // rewrites record id 1.
    p.edit(nazwa1)->setText(QStringLiteral("Pierwszy"));
    p.dialogs.answers.push_back(true);
    p.click(p.card()->saveButton());
    p.click(p.card()->newButton());
    QVERIFY(p.text(nazwa1).isEmpty());
    p.edit(nazwa1)->setText(QStringLiteral("porzucony"));
    // The second press cancels the new document: the typed buyer is dropped and the saved record
    // is shown again, with the list enabled.
    p.click(p.card()->newButton());
    QCOMPARE(p.card()->newButton()->text(), QStringLiteral("Nowy dokument"));
    QCOMPARE(p.text(nazwa1), QStringLiteral("Pierwszy"));
    QCOMPARE(p.text(id), QStringLiteral("1"));
    p.tick();
    QVERIFY(p.window.list()->isEnabled());
}

void TestInvoicingWindow::typePanelSetsTheSettingAndTheHeading()
{
    Installation at;
    Running p(at, false); // no role is needed
    // The panel opens with the stored type, 1, checked and the list disabled; going back stores
    // the chosen type and relabels the headings and the new-document button's tooltip.
    p.action("Typ_dokumentow")->trigger();
    TypePanel *panel = p.window.typePanel();
    QVERIFY(panel->isVisible());
    QVERIFY(panel->radio(1)->isChecked());
    QVERIFY(!p.window.list()->isEnabled());
    panel->radio(7)->setChecked(true);
    p.click(panel->backButton());
    QVERIFY(!panel->isVisible());
    QCOMPARE(readDocumentType(p.data()), 7);
    QCOMPARE(p.card()->heading1()->text(), QStringLiteral("WZ"));
    QCOMPARE(p.card()->heading2()->text(), QStringLiteral("wydanie towaru"));
    QCOMPARE(p.card()->newButton()->toolTip(), QStringLiteral("Przygotowanie nowego\ndokumentu WZ"));
    QVERIFY(p.window.list()->isEnabled());
}

void TestInvoicingWindow::billsCarryNoVat()
{
    Installation at;
    {
        Running first(at);
        first.session.finish();
    }
    // Type 4 is written to the settings between the two starts, so the second window opens with
    // bills.
    writeDocumentType(at.path(), 4);
    Running p(at);
    p.click(p.card()->newButton());
    QCOMPARE(p.card()->heading1()->text(), QStringLiteral("Rachunek"));
    QCOMPARE(p.card()->heading2()->text(), QString());
    p.click(p.card()->itemsButton());
    // A bill row without a rate gets "X" and no VAT, so gross = 2 × 100 = 200.00; on the card only
    // the gross field is filled.
    p.typeRow(0, {{kName, "Porada"}, {kQuantity, "2"}, {kPrice, "100"}});
    QCOMPARE(p.cell(0, kRate), QStringLiteral("X"));
    QCOMPARE(p.cell(0, kVatAmount).trimmed(), QStringLiteral("0.00"));
    QCOMPARE(p.cell(0, kGross).trimmed(), QStringLiteral("200.00"));
    p.click(p.items()->backButton());
    QVERIFY(p.text(netto).isEmpty());
    QVERIFY(p.text(vat).isEmpty());
    QCOMPARE(p.text(brutto).trimmed(), QStringLiteral("200.00"));
}

void TestInvoicingWindow::fifthRateIsRefusedOnEnter()
{
    Installation at;
    Running p(at);
    p.click(p.card()->itemsButton());
    // Five rows with five different rates: the fifth is refused when its Enter is pressed.
    const char *const rates[] = {"22", "7", "3", "0", "5"};
    for (int row = 0; row < 5; ++row)
        p.typeRow(row, {{kName, QStringLiteral("Towar %1").arg(row)}, {kQuantity, "1"}, {kPrice, "10"},
                        {kRate, QString::fromLatin1(rates[row])}});
    // The refusal is a single notice, the refused row's name is cleared, and waiting two ticks
    // shows that the notice is not repeated.
    QCOMPARE(p.dialogs.texts("inform"),
             std::vector<std::string>{"W dokumencie występuje więcej niż cztery stawki podatku Vat."});
    QVERIFY(p.cell(4, kName).isEmpty());
    p.tick();
    p.tick();
    QCOMPARE(p.dialogs.texts("inform").size(), std::size_t(1));
    // The fourth VAT line holds the fourth rate, 0.
    QCOMPARE(p.items()->vatTable()->item(3, 0)->text().trimmed(), QStringLiteral("0.00"));
}

void TestInvoicingWindow::currencyPanelAndWords()
{
    Installation at;
    Running p(at);
    p.click(p.card()->itemsButton());
    p.click(p.items()->currencyButton());
    CurrencyPanel *currency = p.window.currencyPanel();
    QVERIFY(currency->isVisible());
    // The rate edit appears only once euro is chosen; a "," typed in it becomes ".".
    QVERIFY(!currency->rateEdit()->isVisible());
    currency->euroRadio()->setChecked(true);
    QVERIFY(currency->rateEdit()->isVisible());
    QTest::keyClicks(currency->rateEdit(), QStringLiteral("4,31"));
    QCOMPARE(currency->rateEdit()->text(), QStringLiteral("4.31"));
    p.click(currency->backButton());
    // Three rows of 1 × 0.25 at 22%: net 0.75, and VAT is taken from the rate's net total, 0.75 ×
    // 0.22 = 0.165, shown as 0.17 rather than the 0.18 that three rounded row amounts of 0.06
    // would give; gross 0.92.
    for (int row = 0; row < 3; ++row)
        p.typeRow(row, {{kName, "Kreda"}, {kQuantity, "1"}, {kPrice, "0.25"}, {kRate, "22"}});
    p.click(p.items()->backButton());
    QCOMPARE(p.text(vat).trimmed(), QStringLiteral("0.17"));
    QCOMPARE(p.text(brutto).trimmed(), QStringLiteral("0.92"));
    p.tick();
    // The third currency label of the card names the chosen currency, and the automatic words
    // spell 0.92 in euro.
    QCOMPARE(p.card()->currencyLabels()[2]->text(), QStringLiteral("EUR"));
    QCOMPARE(p.card()->words()->text(), QString::fromStdString(documentAmountWords(0.92L, Currency::Euro)));

    // Words typed by hand while the automatic mode is off.
    p.click(p.card()->wordsToggle());
    QCOMPARE(p.card()->wordsState()->text(), QStringLiteral("Automat wyłączony"));
    QVERIFY(!p.card()->words()->isReadOnly());
    p.card()->words()->setText(QStringLiteral("dziewięćdziesiąt dwa centy"));
    p.tick();
    QCOMPARE(p.card()->words()->text(), QStringLiteral("dziewięćdziesiąt dwa centy"));

    p.edit(nazwa1)->setText(QStringLiteral("Szkoła Podstawowa nr 3"));
    p.dialogs.answers.push_back(true);
    p.click(p.card()->saveButton());
    // No new document was started, so the save rewrites the first record; byte `kWaluta` 2 goes
    // with euro and the rate is stored as typed, "4.31".
    const Record saved = p.records()[0];
    QCOMPARE(int(saved.byte(kWaluta)), 2);
    QCOMPARE(fieldOf(saved, przelicznik), std::string("4.31"));
}

void TestInvoicingWindow::dateAids()
{
    Installation at;
    Running p(at);
    p.edit(invoice::data)->clear();
    // The "today" button fills the date field with the session's today, not with the clock read
    // here.
    p.click(p.window.findChild<QPushButton *>(QStringLiteral("data_dzis")));
    QCOMPARE(p.text(invoice::data), QString::fromStdString(p.session.today()));

    auto *saleDate = p.window.findChild<QPushButton *>(QStringLiteral("datauslugi_kalendarz"));
    QCalendarWidget *calendar = p.card()->dateAids()->calendar();
    p.click(saleDate);
    QVERIFY(calendar->isVisible());
    // The calendar opens on the current date; emitting `activated` stands in for the user picking
    // a date, which writes it in year-month-day form and hides the calendar.
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    calendar->setSelectedDate(QDate(2024, 2, 9));
    emit calendar->activated(calendar->selectedDate());
    QVERIFY(!calendar->isVisible());
    QCOMPARE(p.text(datauslugi), QStringLiteral("2024-02-09"));

    // A second press hides it; Esc hides it without writing.
    auto *paidDate = p.window.findChild<QPushButton *>(QStringLiteral("datazaplacenia_kalendarz"));
    p.click(paidDate);
    QVERIFY(calendar->isVisible());
    p.click(paidDate);
    QVERIFY(!calendar->isVisible());
    p.click(paidDate);
    // Esc hides the calendar and leaves the paid date empty.
    QTest::keyClick(calendar, Qt::Key_Escape);
    QVERIFY(!calendar->isVisible());
    QVERIFY(p.text(datazaplacenia).isEmpty());
}

void TestInvoicingWindow::settingsMenusAskAndStore()
{
    Installation at;
    Running p(at);
    // One input is taken per action, in the order the actions are triggered below, so the order of
    // these values must match it.
    p.dialogs.inputs = {std::string("120"), std::string("A/24"), std::string("gotówka"), std::string("Gdynia"),
                        std::string("Ewa")};
    for (const char *item : {"Numerator", "Rozszerzenie_numeratora", "Forma_platnosci", "Miejscowosc",
                             "Podpis_wystawcy"})
        p.action(item)->trigger();
    QCOMPARE(p.dialogs.texts("input").size(), std::size_t(5));
    const DocumentSettings s = readDocumentSettings(p.data());
    QCOMPARE(s.number(1), std::string("120"));
    QCOMPARE(s.extension(1), std::string("A/24"));
    QCOMPARE(s.place(), std::string("Gdynia"));
    QCOMPARE(s.signature(), std::string("Ewa"));
    // The payment form goes to its own file, not to the document settings; a new document then
    // starts with the stored number and payment form.
    QCOMPARE(readDefaultPaymentForm(p.data()), std::string("gotówka"));
    p.click(p.card()->newButton());
    QCOMPARE(p.text(numer), QStringLiteral("120"));
    QCOMPARE(p.card()->paymentForm()->currentText(), QStringLiteral("gotówka"));

    // The payment forms file opens in the text window for editing.
    p.action("Edytor_form")->trigger();
    QVERIFY(fileExists(p.session.dataPath("Admini/formyplatnosci.dat")));
}

void TestInvoicingWindow::printPanelAndItsOptions()
{
    Installation at;
    Running p(at);
    // The print button and panel keep their widget names; tests and other code may look them up by
    // those names.
    QPushButton *print = p.card()->printButton();
    QCOMPARE(print->objectName(), QStringLiteral("BitBtn7"));
    QCOMPARE(print->text(), QStringLiteral("Drukuj dokument"));
    p.tick();
    QVERIFY(print->isEnabled());
    p.click(print);
    PrintPanel *panel = p.window.printPanel();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->objectName(), QStringLiteral("Panel9"));
    const char *const markings[] = {"oryginał", "kopia", "duplikat"};
    const char *const copies[] = {"drukuj jeden raz", "drukuj dwa razy", "drukuj trzy razy"};
    // All three markings start ticked, and of the copy choices only "drukuj jeden raz".
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(panel->marking(n)->objectName(), QStringLiteral("nadruk%1").arg(n));
        QCOMPARE(panel->marking(n)->text(), QString::fromUtf8(markings[n - 1]));
        QVERIFY(panel->marking(n)->isChecked());
        QCOMPARE(panel->copies(n)->objectName(), QStringLiteral("ile%1").arg(n));
        QCOMPARE(panel->copies(n)->text(), QString::fromUtf8(copies[n - 1]));
        QCOMPARE(panel->copies(n)->isChecked(), n == 1);
    }
    QCOMPARE(panel->withoutGrid()->objectName(), QStringLiteral("s"));
    QCOMPARE(panel->withoutEmptyRows()->objectName(), QStringLiteral("w"));
    QCOMPARE(panel->automaticFeeder()->objectName(), QStringLiteral("podajnik"));
    QCOMPARE(panel->automaticFeeder()->text(), QStringLiteral("podajnik automatyczny"));
    for (QCheckBox *option : {panel->withoutGrid(), panel->withoutEmptyRows(), panel->automaticFeeder()})
        QVERIFY(!option->isChecked());
    // While the print panel is open the list, the card area and the edit menu are disabled.
    QVERIFY(!p.window.list()->isEnabled());
    QVERIFY(!p.window.cardArea()->isEnabled());
    QVERIFY(!p.window.editMenu()->menuAction()->isEnabled());

    // At most one of the row options: "bez pustych wierszy" unticks "bez siatki" within 100 ms.
    panel->withoutGrid()->setChecked(true);
    p.tick();
    QVERIFY(panel->withoutGrid()->isChecked());
    panel->withoutEmptyRows()->setChecked(true);
    p.tick();
    QVERIFY(!panel->withoutGrid()->isChecked());
    QVERIFY(panel->withoutEmptyRows()->isChecked());

    // Cancelling closes the panel without showing any dialog and enables the list and card again;
    // the ticked options stay for the next opening.
    p.click(panel->cancelButton());
    QVERIFY(!panel->isVisible());
    QVERIFY(p.window.list()->isEnabled());
    QVERIFY(p.window.cardArea()->isEnabled());
    QVERIFY(p.dialogs.shown.empty());
    // The choices stay for the next printing; the menu item opens the same panel.
    p.action("Drukuj_dokument")->trigger();
    QVERIFY(panel->isVisible());
    QVERIFY(panel->withoutEmptyRows()->isChecked());
}

void TestInvoicingWindow::printingTheCardAsItIs()
{
    Installation at;
    Running p(at);
    writeCompanyData(p.data(), company("Firma „Pierwsza”"));
    PrintPanel *panel = p.window.printPanel();
    // Printed as the card shows it, unsaved changes included.
    p.edit(nazwa1)->setText(QStringLiteral("Nabywca jeszcze nie zapisany"));
    // Three copies: the card is printed as it stands, so the unsaved buyer appears once in each of
    // the 3 jobs.
    p.click(p.card()->printButton());
    panel->copies(3)->setChecked(true);
    p.dialogs.prints.push_back(true);
    p.click(panel->printButton());
    QVERIFY(!panel->isVisible());
    QVERIFY(p.window.list()->isEnabled());
    QCOMPARE(p.dialogs.printouts.size(), std::size_t(1));
    const PrintLog &first = *p.dialogs.printouts[0];
    QCOMPARE(first.jobs, 3);
    // Between three jobs the user is asked twice to put in a new sheet.
    QCOMPARE(p.dialogs.texts("inform"), std::vector<std::string>(2, "Włóż nową kartkę papieru."));
    QCOMPARE(printed(first, "Nabywca jeszcze").size(), std::size_t(3));
    QCOMPARE(printed(first, "Firma").front(), std::string("Firma „Pierwsza”"));

    // The company data is read again right before each printing.
    writeCompanyData(p.data(), company("Firma „Druga”"));
    p.click(p.card()->printButton());
    // With the automatic feeder ticked no sheet notice is added, so the count stays at 2; three
    // copies are still chosen from before.
    panel->automaticFeeder()->setChecked(true);
    p.dialogs.prints.push_back(true);
    p.click(panel->printButton());
    QCOMPARE(p.dialogs.printouts.size(), std::size_t(2));
    QCOMPARE(printed(*p.dialogs.printouts[1], "Firma").front(), std::string("Firma „Druga”"));
    QCOMPARE(p.dialogs.texts("inform").size(), std::size_t(2));

    // A cancelled print dialog prints nothing and leaves the panel closed.
    p.click(p.card()->printButton());
    p.click(panel->printButton());
    QCOMPARE(p.dialogs.printouts.size(), std::size_t(2));
    QVERIFY(!panel->isVisible());

    // The preview shows the three copies one after another; from there the
    // user may go on to the print dialog.
    p.click(p.card()->printButton());
    // The first preview's answer, false, means not to go on, giving one job of 3 pages and no new
    // print dialog; the second answer, true, leads on to the print dialog, so that opening adds
    // both the preview and the 3-job printout.
    p.dialogs.previews = {false, true};
    p.click(panel->previewButton());
    QCOMPARE(p.dialogs.printouts.size(), std::size_t(3));
    QCOMPARE(p.dialogs.printouts[2]->jobs, 1);
    QCOMPARE(p.dialogs.printouts[2]->pages, 3);
    QCOMPARE(p.dialogs.texts("print").size(), std::size_t(3));
    p.click(p.card()->printButton());
    p.dialogs.prints.push_back(true);
    p.click(panel->previewButton());
    QCOMPARE(p.dialogs.printouts.size(), std::size_t(5));
    QCOMPARE(p.dialogs.printouts[4]->jobs, 3);
    // The job name is built from the document headings; the shown record's number and extension
    // are empty, leaving " : /".
    QCOMPARE(p.dialogs.printouts[4]->jobName, std::string("Faktura Vat nr : /"));
    QCOMPARE(p.dialogs.errorCount(), 0);
}

void TestInvoicingWindow::printButtonWhileANewDocumentIsPrepared()
{
    Installation at;
    Running p(at);
    QPushButton *print = p.card()->printButton();
    p.tick();
    QVERIFY(print->isEnabled());
    QVERIFY(p.action("Drukuj_dokument")->isEnabled());
    // While a new invoice is prepared both the print button and the menu action are disabled, and
    // triggering the action does not open the panel.
    p.click(p.card()->newButton());
    p.tick();
    QVERIFY(!print->isEnabled());
    QVERIFY(!p.action("Drukuj_dokument")->isEnabled());
    p.action("Drukuj_dokument")->trigger();
    QVERIFY(!p.window.printPanel()->isVisible());
    p.click(p.card()->newButton());
    p.tick();
    QVERIFY(print->isEnabled());

    // With the type setting of a price offer the button keeps its state.
    p.action("Typ_dokumentow")->trigger();
    // Type 8 is chosen here; with it, starting and cancelling a new document leaves the print
    // button enabled.
    p.window.typePanel()->radio(8)->setChecked(true);
    p.click(p.window.typePanel()->backButton());
    p.click(p.card()->newButton());
    p.tick();
    QVERIFY(print->isEnabled());
    p.click(p.card()->newButton());
    p.tick();
    QVERIFY(print->isEnabled());
}

void TestInvoicingWindow::correctionStartsFromTheCorrectedDocument()
{
    Installation at;
    {
        Running first(at);
        first.session.finish();
    }
    // A WZ and an invoice numbered alike; the WZ comes first.
    auto records = readAllRecords(at.path("DANE/spis_fa.dat"), kRecordSize);
    // Builds one stored document with the shared number "12" and extension "2026" and a single
    // item row of 10 × 10.00 at 22%, gross 122.00.
    const auto document = [](const char *id, int type, const char *buyer, const char *quantity) {
        Record r(kRecordSize);
        r.setText(invoice::id.offset, invoice::id.capacity, id);
        r.setByte(kTyp, std::uint8_t(type));
        r.setText(numer.offset, numer.capacity, "12");
        r.setText(rozszerzenie.offset, rozszerzenie.capacity, "2026");
        r.setText(nazwa1.offset, nazwa1.capacity, buyer);
        const char *const row[] = {"Śruba", "", quantity, "szt", "     10.00", "       100.00", "22.00",
                                   "     22.00", "      122.00"};
        // The nine cells are filled in column order, as `itemOffset` numbers the columns.
        for (std::size_t c = 0; c < 9; ++c)
            r.setText(itemOffset(c, 0), kItemCapacity, row[c]);
        r.setText(brutto.offset, brutto.capacity, "      122.00");
        return r;
    };
    records.push_back(document("2", 7, "Odbiorca WZ", " 10.00"));
    records.push_back(document("3", 1, "Hurtownia „Żuraw”", " 10.00"));
    writeAllRecords(at.path("DANE/spis_fa.dat"), records);
    // Type 2 is the correction type: a new document then starts by asking which document it
    // corrects.
    writeDocumentType(at.path(), 2);

    Running p(at);
    // "12/2026" matches both stored documents; the invoice is taken, not the earlier WZ, and its
    // buyer and items are copied while `id` stays empty.
    p.dialogs.inputs.push_back(std::string("12/2026"));
    p.click(p.card()->newButton());
    QCOMPARE(p.dialogs.shown.back().title, std::string("Poszukiwanie korygowanego dokumentu"));
    QCOMPARE(p.card()->heading2()->text(), QStringLiteral("korygująca"));
    QCOMPARE(p.text(nrkorekty), QStringLiteral("12/2026"));
    QCOMPARE(p.text(nazwa1), QStringLiteral("Hurtownia „Żuraw”"));
    QCOMPARE(p.cell(0, kName), QStringLiteral("Śruba"));
    QVERIFY(p.text(id).isEmpty());
    // Eight units instead of ten.
    p.items()->setCell(0, kQuantity, QStringLiteral("8"));
    p.window.computeRow(0);
    p.click(p.card()->itemsButton());
    p.click(p.items()->backButton());
    QCOMPARE(p.text(brutto).trimmed(), QStringLiteral("97.60"));
    p.dialogs.answers.push_back(true);
    p.click(p.card()->saveButton());
    const Record saved = p.records().back();
    QCOMPARE(int(saved.byte(kTyp)), 2);
    QCOMPARE(fieldOf(saved, nrkorekty), std::string("12/2026"));

    p.tick();
    p.click(p.card()->printButton());
    p.dialogs.prints.push_back(true);
    p.click(p.window.printPanel()->printButton());
    const PrintLog &log = *p.dialogs.printouts.back();
    // The correction printout shows the old gross 122.00, the new 97.60, and their difference
    // 122.00 − 97.60 = 24.40 to return.
    QCOMPARE(printed(log, "Przed korektą było : "),
             std::vector<std::string>{"Przed korektą było :       122.00 PLN"});
    QCOMPARE(printed(log, "Po korekcie jest : "), std::vector<std::string>{"Po korekcie jest :        97.60 PLN"});
    QCOMPARE(printed(log, "Do zwrotu : "), std::vector<std::string>{"Do zwrotu :      24.40 PLN"});
    QCOMPARE(printed(log, "korekta dotyczy"), std::vector<std::string>{"korekta dotyczy dokument nr 12/2026"});
    QCOMPARE(p.dialogs.errorCount(), 0);
}

void TestInvoicingWindow::templatesAndFootersFromTheCard()
{
    Installation at;
    // Both folders exist before the start so the template and footer dialogs can begin in them.
    QDir(at.dir.path()).mkpath(QStringLiteral("Szablony"));
    QDir(at.dir.path()).mkpath(QStringLiteral("Stopki"));
    Running p(at);
    p.edit(nazwa1)->setText(QStringLiteral("Stały klient"));
    p.edit(terminzaplaty)->setText(QStringLiteral("14 dni"));
    p.items()->setCell(0, kName, QStringLiteral("Abonament"));
    p.dialogs.answers.push_back(true);
    p.click(p.card()->saveButton());

    TemplatePanel *panel = p.window.templatePanel();
    p.action("Szablony_dokumentow")->trigger();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->objectName(), QStringLiteral("Panel17"));
    p.tick();
    // For a stored document only saving a template is offered; for a new document only loading is.
    QVERIFY(panel->saveButton()->isEnabled());
    QVERIFY(!panel->loadButton()->isEnabled());
    // The file name is given without extension, and ".sza" is added; the file dialog starts in the
    // data path's "Szablony".
    p.dialogs.files.push_back(at.path("Szablony/klient"));
    p.click(panel->saveButton());
    QVERIFY(!panel->isVisible());
    QVERIFY(fileExists(at.path("Szablony/klient.sza")));
    QCOMPARE(p.dialogs.fileRequests.back().startFolder, p.session.dataPath("Szablony"));

    p.click(p.card()->newButton());
    const QString number = p.text(numer);
    p.action("Szablony_dokumentow")->trigger();
    p.tick();
    QVERIFY(!panel->saveButton()->isEnabled());
    QVERIFY(panel->loadButton()->isEnabled());
    p.dialogs.files.push_back(at.path("Szablony/klient.sza"));
    p.click(panel->loadButton());
    QVERIFY(!panel->isVisible());
    // Loading fills the buyer and items but keeps the new document's number and empty `id`, and
    // does not restore the payment term.
    QCOMPARE(p.text(nazwa1), QStringLiteral("Stały klient"));
    QCOMPARE(p.cell(0, kName), QStringLiteral("Abonament"));
    QVERIFY(p.text(terminzaplaty).isEmpty());
    QCOMPARE(p.text(numer), number);
    QVERIFY(p.text(id).isEmpty());

    // A damaged template is refused; the card stays as it was and the panel open.
    std::string bytes = readWholeFile(at.path("Szablony/klient.sza"));
    // The template file keeps the document type at the record's `kTyp` offset; 9 is outside the
    // known 1 to 8.
    bytes[kTyp] = 9;
    writeFileAtomically(at.path("Szablony/zły.sza"), bytes);
    p.edit(nazwa1)->setText(QStringLiteral("wpisany"));
    p.action("Szablony_dokumentow")->trigger();
    p.dialogs.files.push_back(at.path("Szablony/zły.sza"));
    p.click(panel->loadButton());
    // The refusal names the file and the bad type; the card keeps what was typed and the panel
    // stays open for another choice.
    QCOMPARE(p.dialogs.texts("inform").back(),
             std::string("Szablon „zły.sza” ma nieznany typ dokumentu 9 (znane są typy od 1 do 8).\r"
                         "Szablon nie został wczytany."));
    QVERIFY(panel->isVisible());
    QCOMPARE(p.text(nazwa1), QStringLiteral("wpisany"));
    p.click(panel->closeButton());
    QVERIFY(!panel->isVisible());

    // Footer patterns from the buttons beside the footer lines.
    p.edit(stopka1)->setText(QStringLiteral("Płatne przelewem."));
    p.edit(stopka2)->setText(QStringLiteral("Dziękujemy."));
    // Footers are saved with ".sto" added and loaded back over whatever the footer lines hold.
    p.dialogs.files.push_back(at.path("Stopki/przelew"));
    p.click(p.card()->saveFootersButton());
    QVERIFY(fileExists(at.path("Stopki/przelew.sto")));
    p.edit(stopka1)->clear();
    p.edit(stopka2)->setText(QStringLiteral("inna"));
    p.dialogs.files.push_back(at.path("Stopki/przelew.sto"));
    p.click(p.card()->loadFootersButton());
    QCOMPARE(p.text(stopka1), QStringLiteral("Płatne przelewem."));
    QCOMPARE(p.text(stopka2), QStringLiteral("Dziękujemy."));
    QCOMPARE(p.dialogs.errorCount(), 0);
}

void TestInvoicingWindow::unstorableTextsAreToldBeforeSaving_data()
{
    QTest::addColumn<bool>("saveAnyway");
    // Each row gives the answer to the first question, which lists the texts that cannot be
    // stored.
    QTest::newRow("back to the card") << false;
    QTest::newRow("saved anyway") << true;
}

void TestInvoicingWindow::unstorableTextsAreToldBeforeSaving()
{
    QFETCH(bool, saveAnyway);
    Installation at;
    Running p(at);
    p.click(p.card()->newButton());
    p.edit(nazwa1)->setText(QStringLiteral("Bäckerei Ж → Łódź"));
    p.edit(stopka2)->setText(QStringLiteral("Dziękujemy ✓"));
    // A row typed but not yet ended with Enter still holds the text as typed.
    p.items()->setCell(0, kName, QStringLiteral("Pączek ★"));
    // The first answer goes to the list of unstorable texts, the second to the save question that
    // follows it.
    p.dialogs.answers = {saveAnyway, true};
    p.click(p.card()->saveButton());

    // The question names each field and only the characters it cannot store; "ä" and "Ł" are not
    // listed.
    const std::string question = std::string(kUnstorableTextStart) + "\rNazwa: Ж →" + "\rStopka, druga linia: ✓" +
                                 "\rNazwa towaru lub usługi, wiersz 1: ★" + kUnstorableTextEnd;
    QCOMPARE(p.dialogs.texts("ask").front(), question);
    // Going back saves nothing: the session is still adding and every text stays as typed.
    if (!saveAnyway) {
        QCOMPARE(p.dialogs.texts("ask").size(), std::size_t(1));
        QCOMPARE(p.records().size(), std::size_t(1));
        QVERIFY(p.session.adding());
        QCOMPARE(p.text(nazwa1), QStringLiteral("Bäckerei Ж → Łódź"));
        QCOMPARE(p.cell(0, kName), QStringLiteral("Pączek ★"));
        return;
    }
    QCOMPARE(p.dialogs.texts("ask").back(), std::string(kSaveNewQuestion));
    const auto records = p.records();
    QCOMPARE(records.size(), std::size_t(2));
    // When saved anyway, each listed character is stored as "?" and the others are kept.
    QCOMPARE(fieldOf(records[1], nazwa1), std::string("Bäckerei ? ? Łódź"));
    QCOMPARE(itemOf(records[1], kName, 0), std::string("Pączek ?"));
}

void TestInvoicingWindow::whatASaveWouldLoseIsToldFirst_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("buyer");
    QTest::addColumn<QString>("name");     // row 1, as typed or taken from a warehouse
    QTest::addColumn<QString>("quantity"); // row 1, ended with Enter
    // Empty when the save question is the first one asked.
    QTest::addColumn<QString>("question"); // asked first, "" for none but the save question
    // Empty when the save goes ahead without a refusal.
    QTest::addColumn<QString>("refusal");  // shown instead of saving, "" for none
    QTest::addColumn<bool>("answer");      // to the first question
    QTest::addColumn<bool>("saved");

    const QString noBuyer = QString::fromUtf8(kNoBuyerQuestion);
    // 43 characters against a field of 40, so the question reports the length and the save cuts
    // it.
    const QString longName = QStringLiteral("Farba elewacyjna akrylowa biała matowa 10 l"); // 43 characters
    const QString overlong = QString::fromUtf8(kOverlongTextStart) +
                             QStringLiteral("\rNazwa towaru lub usługi, wiersz 1: 43 znaków, pole mieści 40 („") +
                             longName + QStringLiteral("”)") + QString::fromUtf8(kOverlongTextEnd);
    // Invoices (1) and pro formas (3) ask about a missing buyer; bills (4) and offers (8) go
    // straight to the save question.
    QTest::newRow("invoice without a buyer, back") << 1 << "" << "Farba" << "2" << noBuyer << "" << false << false;
    QTest::newRow("invoice without a buyer, saved") << 1 << "" << "Farba" << "2" << noBuyer << "" << true << true;
    QTest::newRow("pro forma without a buyer") << 3 << "" << "Farba" << "2" << noBuyer << "" << false << false;
    QTest::newRow("bill without a buyer") << 4 << "" << "Porada" << "2" << "" << "" << true << true;
    QTest::newRow("offer without a buyer") << 8 << "" << "Farba" << "2" << "" << "" << true << true;
    QTest::newRow("long name, back") << 1 << "Żuraw" << longName << "2" << overlong << "" << false << false;
    QTest::newRow("long name, saved cut") << 1 << "Żuraw" << longName << "2" << overlong << "" << true << true;
    // An amount of 100 000 000 000 or more is refused before any question, and nothing is saved.
    QTest::newRow("row refused as too large")
        << 1 << "Żuraw" << "Farba" << "100000000000" << ""
        << "Liczby w wierszu 1 są za duże: kwoty dokumentu muszą być mniejsze od 100 000 000 000.\r"
           "Popraw wiersz i naciśnij Enter albo usuń go.\rDokument nie został zapisany."
        << true << false;
    QTest::newRow("quantity with letters")
        << 1 << "Żuraw" << "Farba" << "12zł" << ""
        << "Wiersz 1: " + QString::fromStdString(unreadableNumberNotice("Ilość", "12zł")) +
               "\rDokument nie został zapisany."
        << true << false;
}

void TestInvoicingWindow::whatASaveWouldLoseIsToldFirst()
{
    QFETCH(int, type);
    QFETCH(QString, buyer);
    QFETCH(QString, name);
    QFETCH(QString, quantity);
    QFETCH(QString, question);
    QFETCH(QString, refusal);
    QFETCH(bool, answer);
    QFETCH(bool, saved);
    Installation at;
    {
        Running first(at);
        first.session.finish();
    }
    // The type is written between the two starts so the second window prepares that kind of
    // document.
    writeDocumentType(at.path(), type);
    Running p(at);
    p.click(p.card()->newButton());
    p.edit(nazwa1)->setText(buyer);
    p.click(p.card()->itemsButton());
    // The row is typed without a name and ended with Enter; the name is then put in directly,
    // bypassing the grid's typing, as a warehouse would.
    p.typeRow(0, {{kQuantity, quantity}, {kPrice, "10"}, {kRate, "23"}});
    // The name as a warehouse puts it into the row: whole, however long.
    p.items()->setCell(0, kName, name);
    // Notices counted here exclude any that typing the row raised, so only the save's notices are
    // compared.
    const std::size_t notices = p.dialogs.texts("inform").size();
    p.click(p.items()->backButton());
    // The first answer goes to the first question; the second answers the save question if one
    // follows.
    p.dialogs.answers = {answer, true};
    p.click(p.card()->saveButton());

    const std::vector<std::string> asked = p.dialogs.texts("ask");
    QVERIFY(!asked.empty());
    if (!question.isEmpty())
        QCOMPARE(QString::fromStdString(asked.front()), question);
    else
        QCOMPARE(asked.front(), std::string(kSaveNewQuestion));
    const std::vector<std::string> informed = p.dialogs.texts("inform");
    if (!refusal.isEmpty())
        QCOMPARE(QString::fromStdString(informed.back()), refusal);
    else
        QCOMPARE(informed.size(), notices);
    // A save adds one record to the fresh installation's one; a refusal or a "back" leaves one.
    QCOMPARE(p.records().size(), std::size_t(saved ? 2 : 1));
    if (!saved) {
        // Back on the card, everything as it was typed, for correcting.
        QVERIFY(p.session.adding());
        QCOMPARE(p.text(nazwa1), buyer);
        QCOMPARE(p.cell(0, kName), name);
        if (!refusal.isEmpty())
            QCOMPARE(p.cell(0, kQuantity).trimmed(), quantity);
    }
}

void TestInvoicingWindow::everyItemRowIsInSight()
{
    Installation at;
    Running p(at);
    p.click(p.card()->itemsButton());
    QTableWidget *grid = p.items()->grid();
    // Every row's name cell lies wholly inside the grid's viewport, so no row needs scrolling to
    // be seen.
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, kName));
        QVERIFY2(grid->viewport()->rect().contains(cell), qPrintable(QStringLiteral("row %1").arg(row + 1)));
    }
}

void TestInvoicingWindow::warehouseChoicesAreWholeAndApart()
{
    Installation at;
    Running p(at);
    p.click(p.card()->itemsButton());
    QCoreApplication::processEvents();
    std::vector<QRect> taken;
    // Each of the eight warehouse buttons must be visible, at least its size hint in both
    // directions, and not overlap any button checked before it.
    for (const char *name : {"ma1", "ma2", "ma3", "ma4", "ma5", "mar1", "mar2", "mar3"}) {
        auto *radio = p.items()->findChild<QRadioButton *>(QString::fromLatin1(name));
        QVERIFY2(radio && radio->isVisible(), name);
        // As high and as wide as its caption needs, on no other button.
        QVERIFY2(radio->height() >= radio->sizeHint().height(), name);
        QVERIFY2(radio->width() >= radio->sizeHint().width(), name);
        // Positions are mapped into the item panel's coordinates so buttons in different parents
        // compare in one frame.
        const QRect at(radio->mapTo(p.items(), QPoint(0, 0)), radio->size());
        for (const QRect &other : taken)
            QVERIFY2(!at.intersects(other), name);
        taken.push_back(at);
    }
}

void TestInvoicingWindow::screenshot()
{
    Installation at;
    Running p(at);
    p.click(p.card()->newButton());
    p.edit(nazwa1)->setText(QStringLiteral("Przedsiębiorstwo Handlowe „Żuraw”"));
    p.edit(nazwa2)->setText(QStringLiteral("ul. Piotrkowska 12"));
    p.edit(nazwa3)->setText(QStringLiteral("90-001 Łódź"));
    p.click(p.card()->itemsButton());
    p.typeRow(0, {{kName, "Farba emulsyjna 10 l"}, {kQuantity, "4"}, {kPrice, "89.90"}, {kRate, "23"}});
    p.typeRow(1, {{kName, "Wałek malarski"}, {kQuantity, "2"}, {kPrice, "15"}, {kRate, "23"}});
    p.typeRow(2, {{kName, "Usługa transportowa"}, {kQuantity, "1"}, {kPrice, "50"}, {kRate, "8"}});
    p.tick();
    // Two images are saved in the build folder: one with the item panel open, one of the card
    // after it closes.
    QVERIFY(p.window.grab().save(QStringLiteral(BUILD_DIR "/invoicing_items.png")));
    p.click(p.items()->backButton());
    p.tick();
    QVERIFY(p.window.grab().save(QStringLiteral(BUILD_DIR "/invoicing_window.png")));
}

// Creates the application and runs every private slot; the moc file is included because `Q_OBJECT`
// is declared in this source file.
QTEST_MAIN(TestInvoicingWindow)
#include "tst_invoicing_window.moc"
