/*
 * Drives the invoicing window through its links to other registers. It covers picking a buyer from
 * the contact list, taking goods from a stock list into the item grid, withdrawing a goods row,
 * the summary in PLN, and starting the register viewer and the sales register programs. Each test
 * writes record files into a fresh Installation and then builds a Running, which connects scripted
 * dialogs, a session and the window, and whose launcher keeps a list of the programs it is asked
 * to start. Results are read back from the window's widgets, the dialogs' recorded texts, the
 * launcher and the files on disk.
 */
#include "common/codepage.h"
#include "common/files.h"
#include "common/record_file.h"
#include "invoicing/invoice_record.h"
#include "invoicing/sales_register.h"
#include "invoicing/ui/invoicing_window.h"
#include "invoicing/ui/invoice_form.h"
#include "invoicing/ui/invoice_links.h"
#include "invoicing/ui/item_panel.h"
#include "invoicing/ui/picker_panel.h"
#include "invoicing/ui/register_panels.h"
#include "invoicing/ui/warehouse_tools.h"
#include "platform/launcher.h"
#include "platform/scripted_dialogs.h"
#include "support/contact_fixture.h"
#include "support/installation.h"
#include "support/stock_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace office;
using namespace office::invoice;
using office::testing::contactRecord;
using office::testing::fieldOf;
using office::testing::Installation;
using office::testing::stockRecord;

namespace {

// Members are constructed in declaration order, and the constructor relies on it: the session
// takes the settings and the dialogs, and the window takes the session. The launcher is set before
// startUp, so every program start goes through it.
struct Running {
    ScriptedDialogs dialogs;
    InvoicingSettings settings;
    MainSession session;
    InvoicingWindow window;
    RecordingLauncher launcher;

    // When boss is false, the third login text is empty, so the session runs without boss rights.
    Running(const Installation &at, bool boss = true)
        : session(invoicingProgramSetup(&settings), dialogs, at.path(), {"invoicing", "", boss ? "123456789s" : ""}),
          window(session, settings)
    {
        window.setLauncher(launcher);
        window.startUp();
        window.show();
    }
    InvoiceLinks &links() { return *window.links(); }
    QString text(const Field &f) const { return window.card()->edit(f)->text(); }
    // Pressing Return on the list view chooses the current line as a user would.
    void activate(PickerPanel *picker, int line)
    {
        picker->setCurrentLine(line);
        QTest::keyClick(picker->view(), Qt::Key_Return);
    }
};

// The issue date is "2024-01-0" followed by the id, so ids must be single digits from 1 to 9.
// Every document has gross 123.00, type and currency bytes of 1, and the given paid byte.
Record document(const std::string &id, const std::string &n1, const std::string &n2, const std::string &n3,
                std::uint8_t paid, const std::string &number)
{
    Record r(kRecordSize);
    r.setText(invoice::id.offset, invoice::id.capacity, id);
    r.setText(nazwa1.offset, nazwa1.capacity, n1);
    r.setText(nazwa2.offset, nazwa2.capacity, n2);
    r.setText(nazwa3.offset, nazwa3.capacity, n3);
    r.setText(numer.offset, numer.capacity, number);
    r.setText(rozszerzenie.offset, rozszerzenie.capacity, "2024");
    r.setText(data.offset, data.capacity, "2024-01-0" + id);
    r.setText(brutto.offset, brutto.capacity, "      123.00");
    r.setByte(kTyp, 1);
    r.setByte(kWaluta, 1);
    r.setByte(kUregulowana, paid);
    return r;
}

} // namespace

class TestInvoiceLinks : public QObject {
    Q_OBJECT
private slots:
    void aPickedBuyerFillsTheCardAndAnUnpaidDocumentIsShown();
    void closingThePickerLeavesNoDiscount();
    void goodsAreTakenIntoTheRowUnderTheCursor();
    void aWithdrawalIsStoredWithTheTotalsOfTheRowsLeft();
    void theSummaryShowsTheListInPln();
    void theRegisterViewerIsForTheBossOnly();
    void theSalesRegisterGetsItsArguments();
};

void TestInvoiceLinks::aPickedBuyerFillsTheCardAndAnUnpaidDocumentIsShown()
{
    Installation at;
    // There are two documents for the same buyer: number 1 is paid and number 7, issued
    // 2024-01-02, is not, so only 7 may appear in the payment notice.
    writeAllRecords(at.path("DANE/spis_fa.dat"),
                    {document("1", "Żuraw", "ul. Polna 1", "Łódź", 1, "1"),
                     document("2", "Żuraw", "ul. Polna 1", "Łódź", 0, "7")});
    Record buyer = contactRecord("3", {{contact::nazwa1, "Żuraw"}, {contact::adres, "ul. Polna 1"},
                                       {contact::miejscowosc, "Łódź"}, {contact::nip, "111"}});
    buyer.setText(contact::kRabat, 255, "10");
    writeAllRecords(at.path("DANE/spis_kl.dat"), {contactRecord("1", {{contact::nazwa1, "Adam"}}), buyer});
    Running r(at);
    QTest::mouseClick(r.links().customerButton(), Qt::LeftButton);
    PickerPanel *picker = r.links().customerPicker();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->list().lines.size(), std::size_t(2));
    // The search finds the buyer; the notice when nothing is found.
    picker->searchEdit()->setText(QStringLiteral("Żur"));
    QTest::keyClick(picker->searchEdit(), Qt::Key_Return);
    QCOMPARE(picker->currentLine(), 1);
    picker->searchEdit()->setText(QStringLiteral("Żur"));
    QTest::keyClick(picker->searchEdit(), Qt::Key_Return);
    QCOMPARE(r.dialogs.texts("inform").back(), std::string("Na liście nie ma wpisu zawierającego podany ciąg znaków."));
    QVERIFY(picker->searchEdit()->text().isEmpty());

    // Choosing the buyer fills the card's three name lines from name, address and town, and fills
    // the NIP.
    r.activate(picker, 1);
    QVERIFY(!picker->isVisible());
    QCOMPARE(r.text(nazwa1), QStringLiteral("Żuraw"));
    QCOMPARE(r.text(nazwa2), QStringLiteral("ul. Polna 1"));
    QCOMPARE(r.text(nazwa3), QStringLiteral("Łódź"));
    QCOMPARE(r.text(nip), QStringLiteral("111"));
    PaymentNoticePanel *notice = r.links().paymentNotice();
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().contains(QStringLiteral("Numer 7/2024")));
    QVERIFY(notice->text().contains(QStringLiteral("Data wystawienia 2024-01-02")));
    QTest::mouseClick(notice->closeButton(), Qt::LeftButton);
    QVERIFY(!notice->isVisible());

    // Checking switched off: no notice; the switch is stored.
    r.links().checkingOff()->trigger();
    // Switching checking off writes a single zero byte to Admini/kontrola.dat.
    QCOMPARE(readWholeFile(at.path("Admini/kontrola.dat")), std::string(1, '\0'));
    QTest::mouseClick(r.links().customerButton(), Qt::LeftButton);
    r.activate(picker, 1);
    QVERIFY(!notice->isVisible());
}

void TestInvoiceLinks::closingThePickerLeavesNoDiscount()
{
    Installation at;
    Record buyer = contactRecord("1", {{contact::nazwa1, "Lis"}});
    buyer.setText(contact::kRabat, 255, "10");
    writeAllRecords(at.path("DANE/spis_kl.dat"), {buyer});
    Running r(at);
    r.window.newOrCancel();
    QTest::mouseClick(r.links().customerButton(), Qt::LeftButton);
    r.activate(r.links().customerPicker(), 0);
    // Opened again and left with "Powrót": the discount taken before is forgotten.
    QTest::mouseClick(r.links().customerButton(), Qt::LeftButton);
    // Leaving with the close button must drop the 10 % taken with the earlier pick, so the later
    // applyCustomerDiscount leaves the price as typed.
    QTest::mouseClick(r.links().customerPicker()->closeButton(), Qt::LeftButton);
    r.window.itemPanel()->setCell(0, kQuantity, QStringLiteral("2"));
    r.window.itemPanel()->setCell(0, kPrice, QStringLiteral("10"));
    r.window.applyCustomerDiscount();
    QCOMPARE(r.window.itemPanel()->cell(0, kPrice), QStringLiteral("10"));
}

void TestInvoiceLinks::goodsAreTakenIntoTheRowUnderTheCursor()
{
    Installation at;
    Record item = stockRecord("12", {{stock::nazwa1, "Śruba"}, {stock::nazwa2, "szt."}, {stock::netto2, "2.40"},
                                     {stock::vat, "22"}, {stock::stanilosciowy, "10"}});
    item.setByte(stock::kRodzaj, stock::kGoods);
    writeAllRecords(at.path("DANE/spis_2.dat"), {stockRecord("1"), item});
    Running r(at);
    r.window.newOrCancel();
    r.window.openItems();
    WarehouseTools *tools = r.links().warehouseTools();
    // Row 1 is the cursor row that the picked goods must land in.
    r.window.itemPanel()->grid()->setCurrentCell(1, 0);
    tools->warehouseRadio(2)->setChecked(true);
    tools->levelRadio(2)->setChecked(true);
    // The tools' buttons are checked only after a short wait following each change.
    QTest::qWait(150);
    QVERIFY(tools->openButton()->isEnabled());
    QTest::mouseClick(tools->openButton(), Qt::LeftButton);
    PickerPanel *picker = r.links().warehousePicker();
    QVERIFY(picker->isVisible());
    QTest::qWait(150);
    QVERIFY(!tools->withdrawButton()->isEnabled());
    r.activate(picker, 1);
    QVERIFY(!picker->isVisible());
    ItemPanel *items = r.window.itemPanel();
    QCOMPARE(items->cell(1, kName), QStringLiteral("Śruba"));
    QCOMPARE(items->cell(1, kPrice), QStringLiteral("      2.40"));
    QCOMPARE(items->cell(1, kRate), QStringLiteral("22.00"));
    QCOMPARE(items->cell(1, kKind), QStringLiteral("T"));
    const InvoiceCard card = r.window.card()->read();
    // The card's links record the stock file and the goods id against row 1, the row that was
    // filled.
    QCOMPARE(card.links[kMagazyn][1], std::string("spis_2.dat"));
    QCOMPARE(card.links[kTowar][1], std::string("12"));
    QTest::qWait(150);
    QVERIFY(!tools->openButton()->isEnabled()); // the row has a name now
    QVERIFY(tools->withdrawButton()->isEnabled());
}

void TestInvoiceLinks::aWithdrawalIsStoredWithTheTotalsOfTheRowsLeft()
{
    Installation at;
    Record item = stockRecord("12", {{stock::nazwa1, "Śruba"}, {stock::cena, "1.00"}, {stock::stanilosciowy, "10"}});
    writeAllRecords(at.path("DANE/spis_1.dat"), {item});
    Record stored = document("1", "A", "", "", 0, "1");
    const auto cell = [&stored](ItemColumn column, std::size_t row, const std::string &text) {
        stored.setText(itemOffset(column, row), kItemCapacity, text);
    };
    // There are two rows of 2 × 10 at 23 %, each with net 20.00, VAT 4.60 and gross 24.60, 49.20
    // in all; only row 0 is linked to stock item 12 of spis_1.dat.
    for (std::size_t row : {0u, 1u}) {
        cell(kName, row, row == 0 ? "Śruba" : "Usługa");
        cell(kQuantity, row, "  2.00");
        cell(kPrice, row, "     10.00");
        cell(kNet, row, "       20.00");
        cell(kRate, row, "23.00");
        cell(kVatAmount, row, "      4.60");
        cell(kGross, row, "       24.60");
    }
    stored.setText(linkOffset(kMagazyn, 0), kLinkCapacity, "spis_1.dat");
    stored.setText(linkOffset(kTowar, 0), kLinkCapacity, "12");
    // The kinds text begins with 1, which marks row 0 as goods.
    stored.setText(rodzaje.offset, rodzaje.capacity, "1000000000");
    stored.setText(brutto.offset, brutto.capacity, "       49.20");
    writeAllRecords(at.path("DANE/spis_fa.dat"), {stored});
    Running r(at);
    r.window.openItems();
    r.window.itemPanel()->grid()->setCurrentCell(0, 0);
    // A yes answer is queued for the dialog that the withdrawal raises.
    r.dialogs.answers.push_back(true);
    QTest::mouseClick(r.links().warehouseTools()->withdrawButton(), Qt::LeftButton);
    // Withdrawing the row returns its quantity of 2 to stock, so 10 becomes 12.00.
    QCOMPARE(fieldOf(readAllRecords(at.path("DANE/spis_1.dat"), stock::kRecordSize)[0], stock::stanilosciowy),
             std::string("       12.00"));
    const Record saved = readAllRecords(at.path("DANE/spis_fa.dat"), kRecordSize)[0];
    QVERIFY(saved.text(itemOffset(kName, 0), kItemCapacity).empty());
    // The stored gross is recomputed from the rows left, which is only row 1's 24.60.
    QCOMPARE(saved.text(brutto.offset, brutto.capacity), std::string("       24.60"));
    QCOMPARE(r.text(brutto), QStringLiteral("       24.60"));
}

void TestInvoiceLinks::theSummaryShowsTheListInPln()
{
    Installation at;
    // The euro document's 123.00 at rate 4.00 counts as 492.00; adding the other document's 123.00
    // in PLN gives 615.00 PLN.
    Record euro = document("2", "B", "", "", 1, "2");
    euro.setByte(kWaluta, 2);
    euro.setText(przelicznik.offset, przelicznik.capacity, "4.00");
    writeAllRecords(at.path("DANE/spis_fa.dat"), {document("1", "A", "", "", 1, "1"), euro});
    Running r(at);
    r.window.findChild<QAction *>(QStringLiteral("Podliczenie"))->trigger();
    SummaryPanel *summary = r.links().summaryPanel();
    QVERIFY(summary->isVisible());
    QVERIFY(summary->text().contains(QStringLiteral("    615.00 PLN")));
    QVERIFY(summary->text().contains(QStringLiteral("Sprawdzono 2 dokumentów")));
    QTest::mouseClick(summary->backButton(), Qt::LeftButton);
    QVERIFY(!summary->isVisible());
}

void TestInvoiceLinks::theRegisterViewerIsForTheBossOnly()
{
    Installation at;
    {
        // Without boss rights, the action informs the user and starts nothing.
        Running r(at, false);
        r.window.findChild<QAction *>(QStringLiteral("Rejestry"))->trigger();
        QVERIFY(r.launcher.started.empty());
        QCOMPARE(r.dialogs.texts("inform").back(),
                 std::string("Nie masz uprawnień do tej operacji. Jest ona dostępna jedynie z poziomu Szefa."));
    }
    Running r(at);
    r.window.findChild<QAction *>(QStringLiteral("Rejestry"))->trigger();
    QCOMPARE(r.launcher.started.size(), std::size_t(1));
    QCOMPARE(r.launcher.started[0].program, std::string("regview.exe"));
    QCOMPARE(r.launcher.started[0].arguments, std::vector<std::string>{"1"});
}

void TestInvoiceLinks::theSalesRegisterGetsItsArguments()
{
    Installation at;
    Record stored = document("1", "A", "", "", 1, "12");
    stored.setText(rozszerzenie.offset, rozszerzenie.capacity, "2006");
    stored.setText(data.offset, data.capacity, "2006-05-17");
    stored.setText(brutto.offset, brutto.capacity, "      123.45");
    writeAllRecords(at.path("DANE/spis_fa.dat"), {stored});
    const std::string folder = at.path("ewidencja");
    QDir().mkpath(QString::fromStdString(folder));
    Running r(at);
    // Opening the panel fills it from the current document: the firm option is chosen, the gross
    // is as stored, and the number and extension are joined by a backslash. Admini/salesbook.dat
    // is written with 251 bytes.
    QTest::mouseClick(r.links().handOverButton(), Qt::LeftButton);
    SalesRegisterPanel *panel = r.links().salesRegisterPanel();
    QVERIFY(panel->isVisible());
    QVERIFY(panel->firmRadio()->isChecked());
    QCOMPARE(panel->grossEdit()->text(), QStringLiteral("      123.45"));
    QCOMPARE(panel->documentLabel()->text(), QStringLiteral("12\\2006"));
    QCOMPARE(fileSize(at.path("Admini/salesbook.dat")), std::size_t(251));

    // No program in the folder: told, the folder kept all the same.
    panel->folderEdit()->setText(QString::fromStdString(folder));
    QTest::mouseClick(panel->runButton(), Qt::LeftButton);
    QCOMPARE(r.dialogs.texts("inform").back(), std::string(kSalesRegisterMissing));
    QVERIFY(r.launcher.started.empty());
    QVERIFY(!panel->isVisible());

    // Once salesbook.exe exists, it is started in that folder with the day of the issue date, the
    // gross without its spaces, and *F* followed by number/extension.
    writeFileAtomically(joinPath(folder, "salesbook.exe"), "stand-in");
    QTest::mouseClick(r.links().handOverButton(), Qt::LeftButton);
    QCOMPARE(panel->folderEdit()->text(), QString::fromStdString(folder));
    QTest::mouseClick(panel->runButton(), Qt::LeftButton);
    QCOMPARE(r.launcher.started.size(), std::size_t(1));
    QCOMPARE(r.launcher.started[0].program, std::string("salesbook.exe"));
    QCOMPARE(r.launcher.started[0].folder, folder);
    QCOMPARE(r.launcher.started[0].arguments, (std::vector<std::string>{"17", "123.45", "*F* 12/2006"}));

    // An amount that is no number is refused and the panel stays for it to be mended.
    QTest::mouseClick(r.links().handOverButton(), Qt::LeftButton);
    // With the private option the last argument starts with *I*, and only the run with 12.50
    // reaches the launcher.
    panel->privateRadio()->setChecked(true);
    panel->grossEdit()->setText(QStringLiteral("12,50 zł"));
    QTest::mouseClick(panel->runButton(), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QCOMPARE(r.launcher.started.size(), std::size_t(1));
    panel->grossEdit()->setText(QStringLiteral("12.50"));
    QTest::mouseClick(panel->runButton(), Qt::LeftButton);
    QCOMPARE(r.launcher.started.back().arguments, (std::vector<std::string>{"17", "12.50", "*I* 12/2006"}));
}

QTEST_MAIN(TestInvoiceLinks)
#include "tst_invoice_links.moc"
