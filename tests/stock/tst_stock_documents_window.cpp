// The stock window offscreen through movements, the document panel, reservations
// and their fulfilment, with scripted answers and printouts.
#include "common/codepage.h"
#include "common/files.h"
#include "common/record_file.h"
#include "common/startup.h"
#include "platform/scripted_dialogs.h"
#include "stock/stock_documents.h"
#include "stock/stock_movement.h"
#include "stock/stock_settings.h"
#include "stock/ui/document_panel.h"
#include "stock/ui/reservation_panel.h"
#include "stock/ui/stock_card_form.h"
#include "stock/ui/stock_documents_ui.h"
#include "stock/ui/stock_window.h"
#include "support/installation.h"
#include "support/stock_fixture.h"
#include "support/stock_window.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace office;
using namespace office::stock;
using namespace office::testing;

namespace {

struct Running : RunningStock {
    explicit Running(const std::vector<Record> &items) : RunningStock(items) {}
    // Position 0 is the first record of the stock file as the fixture reads it back, so it shows
    // what a save actually stored, not what the card displays.
    Record stored(int position = 0) const { return records()[std::size_t(position)]; }
    std::string storedQuantity(int position = 0) const { return fieldOf(stored(position), stanilosciowy); }
    DocumentPanel &documents() const { return *window->documents()->documentPanel(); }
    ReservationPanel &reservations() const { return *window->documents()->reservationPanel(); }
    // Types the quantity into `ile` and presses the document's button once the timer enabled it.
    void move(const char *kind, const QString &quantity) const
    {
        // The buttons are enabled by a timer, so QTRY_VERIFY polls until it has run before the
        // click.
        card().quantityToMove()->setText(quantity);
        QTRY_VERIFY(card().movementButton(kind)->isEnabled());
        card().movementButton(kind)->click();
    }
    // Menu actions are found by object name, for example "Dokument_PZ".
    void menu(const char *name) const { find<QAction>(name)->trigger(); }
    // Cells that were never given an item read as an empty string instead of dereferencing null.
    QString cell(QTableWidget *table, int row, int column) const
    {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    }
    void setCell(QTableWidget *table, int row, int column, const QString &text) const
    {
        table->item(row, column)->setText(text);
    }
    // The reservation file of warehouse 1, item 1, is laid out in column blocks of 101000 bytes:
    // 1000 rows of 101 bytes, each a length byte followed by up to 100 bytes of CP1250 text. `row`
    // counts from 1. Example: column 1, row 2 starts at 101000 + 101 = 101101.
    std::string rezField(int column, int row) const
    {
        const std::string bytes = readWholeFile(data.path("REZERWACJA/opis_1_1.rez"));
        const std::size_t at = std::size_t(column) * 101000 + std::size_t(row - 1) * 101;
        return cp1250ToUtf8(bytes.substr(at + 1, std::size_t(static_cast<unsigned char>(bytes[at]))));
    }
    // The counter record is 32 bytes and its number is the text in its first 10 bytes.
    std::string counter(const char *kind) const
    {
        return readRecordAt(data.path(std::string("DANE/") + kind + ".dat"), 32, 0).text(0, 10);
    }
};

// Item "1", priced 25.00, with the given stock; its kRodzaj byte is kGoods and its kKierunek byte
// kNetToGross.
Record paint(const std::string &quantity)
{
    Record r = stockRecord("1", {{nazwa1, "Farba biała"}, {pkwiu, "20.30.11"}, {cena, "     25.00"}, {vat, "23"},
                                 {stanilosciowy, quantity}});
    r.setByte(kRodzaj, kGoods);
    r.setByte(kKierunek, kNetToGross);
    return r;
}

// Item "2" with no PKWiU or VAT, priced 4.00, with 7.00 on stock.
Record brush()
{
    Record r = stockRecord("2", {{nazwa1, "Pędzel"}, {cena, "      4.00"}, {stanilosciowy, "        7.00"}});
    r.setByte(kRodzaj, kGoods);
    return r;
}

} // namespace

class TestStockDocumentsWindow : public QObject {
    Q_OBJECT
private slots:
    void movementsAndTheirDocument();
    void quantityGoesToZeroWithoutSign();
    void reserveAndFulfil();
    void wholeStockReservedCanBeCancelled();
    void reservationOfAVanishedItemStoresNothing();
    void unprintedDocumentsAreNotDroppedSilently();
    void newCardHasNoMovementsNorReservations();
};

void TestStockDocumentsWindow::movementsAndTheirDocument()
{
    Running r({paint("       10.00"), brush()});
    // A receipt of 5 changes only the card: 15.00 shown, value 15 * 25 = 375.00, today's date,
    // `ile` cleared, while the stored quantity stays 10.00 until the save.
    r.move("PZ", QStringLiteral("5"));
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("       15.00"));
    QCOMPARE(r.text(stanwartosciowy), QStringLiteral("      375.00"));
    QCOMPARE(r.text(data), QString::fromStdString(todayText()));
    QVERIFY(r.card().quantityToMove()->text().isEmpty());
    QCOMPARE(r.storedQuantity(), std::string("       10.00"));

    // Another workstation issues 2 meanwhile; the save keeps its movement.
    const auto other = moveStock(r.data.path("DANE/spis_1.dat"), 0, "1", -2);
    QCOMPARE(int(other.outcome), int(MovementResult::Outcome::Written));
    r.dialogs.answers = {true};
    r.find<QPushButton>("Zapisz")->click();
    QCOMPARE(r.storedQuantity(), std::string("       13.00"));

    // An issue above the stock with the control on changes nothing.
    r.move("WZ", QStringLiteral("13.5"));
    QCOMPARE(r.dialogs.texts("inform").back(), std::string(kAboveStockNotice));
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("       13.00"));
    QCOMPARE(r.card().quantityToMove()->text(), QStringLiteral("13.5"));

    // "auto zapis": the movement is followed by the save's question.
    r.card().autoSave()->setChecked(true);
    r.dialogs.answers = {true};
    // Issuing all 13 with "auto zapis" on asks the save question; answered yes, 0.00 is stored at
    // once.
    r.move("WZ", QStringLiteral("13"));
    QCOMPARE(r.dialogs.texts("ask").back(), std::string("Zapisać zmiany w danych ?"));
    QCOMPARE(r.storedQuantity(), std::string("        0.00"));
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("        0.00"));
    r.card().autoSave()->setChecked(false);

    // With the control off an internal issue goes below zero.
    r.card().issueControlOff()->setChecked(true);
    // With the control off the RW of 1.5 takes the stock from 0.00 to -1.50.
    r.move("RW", QStringLiteral("1.5"));
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("       -1.50"));

    // The PZ document: the panel shows the pending row; printed, it bears 2.
    r.menu("Dokument_PZ");
    DocumentPanel &panel = r.documents();
    QVERIFY(panel.isVisible());
    // While the document panel is shown the menu bar is disabled, so no other action can start.
    QVERIFY(!r.window->menuBar()->isEnabled());
    QCOMPARE(panel.heading()->text(), QStringLiteral("Dokument PZ"));
    QCOMPARE(panel.dateEdit()->text(), QString::fromStdString(todayText()));
    QVERIFY(panel.numberEdit()->text().isEmpty());
    QCOMPARE(r.cell(panel.table(), 0, 0), QStringLiteral("Farba biała"));
    QCOMPARE(r.cell(panel.table(), 0, 2), QStringLiteral("     25.00"));
    // The pending PZ row holds the receipt of 5, formatted to width 10.
    QCOMPARE(r.cell(panel.table(), 0, 4), QStringLiteral("      5.00"));
    QVERIFY(r.cell(panel.table(), 1, 0).isEmpty());
    QVERIFY(panel.printButton()->isEnabled());
    // "Zapisz parametry" stays disabled while the number field is empty and becomes enabled once a
    // number is typed.
    QVERIFY(!panel.storeButton()->isEnabled());
    r.dialogs.prints = {true};
    panel.printButton()->click();
    // The fresh PZ counter held 1, so the print takes 2, shows it in the number field and clears
    // the grid.
    QCOMPARE(r.counter("pz"), std::string("2"));
    QCOMPARE(panel.numberEdit()->text(), QStringLiteral("2"));
    QVERIFY(r.cell(panel.table(), 0, 0).isEmpty());
    QVERIFY(!panel.printButton()->isEnabled());
    const auto &printed = *r.dialogs.printouts.back();
    // Without an extension the title reads "nr 2" with nothing after the number.
    QVERIFY(std::any_of(printed.texts.begin(), printed.texts.end(), [](const PrintLog::Text &t) {
        return t.text == "Dokument PZ nr 2 z dnia " + todayText();
    }));

    // "Zapisz parametry" 100: the next WZ bears 101. The WZ still holds its row.
    panel.backButton()->click();
    QVERIFY(!panel.isVisible());
    QVERIFY(r.window->menuBar()->isEnabled());
    r.menu("Dokument_WZ");
    // The pending WZ holds only the auto-saved issue of 13; the refused 13.5 added no row.
    QCOMPARE(r.cell(panel.table(), 0, 4), QStringLiteral("     13.00"));
    panel.numberEdit()->setText(QStringLiteral("100"));
    panel.extensionEdit()->setText(QStringLiteral("/2024"));
    QVERIFY(panel.storeButton()->isEnabled());
    panel.storeButton()->click();
    QCOMPARE(r.counter("wz"), std::string("100"));
    r.dialogs.prints = {true};
    panel.printButton()->click();
    // After storing 100 the print takes 101 and keeps the stored extension shown.
    QCOMPARE(panel.numberEdit()->text(), QStringLiteral("101"));
    QCOMPARE(panel.extensionEdit()->text(), QStringLiteral("/2024"));
    // The PZ opens empty after its printout; the RW keeps its row.
    panel.backButton()->click();
    r.menu("Dokument_PZ");
    QVERIFY(r.cell(panel.table(), 0, 0).isEmpty());
    panel.backButton()->click();
    r.menu("Dokument_RW");
    // The RW was never printed, so its row from the issue of 1.5 is still pending.
    QCOMPARE(r.cell(panel.table(), 0, 4), QStringLiteral("      1.50"));
    panel.backButton()->click();
    QCOMPARE(r.dialogs.errorCount(), 0);
}

void TestStockDocumentsWindow::quantityGoesToZeroWithoutSign()
{
    // Three issues of 0.1 from 0.30: binary fractions leave a trace below zero.
    Running r({paint("        0.30")});
    for (int i = 0; i < 3; ++i)
        r.move("RW", QStringLiteral("0.1"));
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("        0.00"));
    QCOMPARE(r.text(stanwartosciowy), QStringLiteral("        0.00"));
    // 2.675 has no exact binary form either; receiving and then issuing it must bring the quantity
    // back to plain 0.00.
    r.move("PW", QStringLiteral("2.675"));
    r.move("WZ", QStringLiteral("2.675"));
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("        0.00"));
    r.dialogs.answers = {true};
    r.find<QPushButton>("Zapisz")->click();
    QCOMPARE(r.storedQuantity(), std::string("        0.00"));
    QCOMPARE(r.dialogs.texts("inform"), std::vector<std::string>{});
}

void TestStockDocumentsWindow::reserveAndFulfil()
{
    Running r({paint("       10.00"), brush()});
    // A WZ of another item waits in the pending document.
    r.find<QPushButton>("nav_>")->click();
    r.move("WZ", QStringLiteral("2"));
    r.dialogs.answers = {true};
    r.find<QPushButton>("Zapisz")->click();
    r.find<QPushButton>("nav_<<")->click();
    QCOMPARE(r.text(nazwa1), QStringLiteral("Farba biała"));

    QPushButton *reserve = r.card().reservationButton();
    QTRY_VERIFY(reserve->isEnabled());
    reserve->click();
    ReservationPanel &panel = r.reservations();
    QVERIFY(panel.isVisible());
    QCOMPARE(panel.nameLabel()->text(), QStringLiteral("Farba biała"));
    // Opening the panel creates the item's reservation file as 404000 zero bytes, four columns of
    // 1000 empty rows, and the rows are numbered 0001 to 1000.
    QCOMPARE(readWholeFile(r.data.path("REZERWACJA/opis_1_1.rez")), std::string(404000, '\0'));
    QCOMPARE(r.cell(panel.table(), 0, 0), QStringLiteral("0001"));
    QCOMPARE(r.cell(panel.table(), 999, 0), QStringLiteral("1000"));
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("       10.00"));
    // "Realizuj" stays disabled until a reserved row is selected.
    QVERIFY(!panel.fulfilButton()->isEnabled());
    r.setCell(panel.table(), 0, 1, QStringLiteral("3"));
    r.setCell(panel.table(), 0, 2, QStringLiteral("2024-05-06"));
    r.setCell(panel.table(), 0, 3, QStringLiteral("Nowak, odbiór w piątek"));
    // Typed with a comma, the quantity is 1.5, not 1.
    panel.table()->setCurrentCell(1, 1);
    panel.table()->editItem(panel.table()->item(1, 1));
    auto *editor = panel.table()->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("1,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid takes the editor's text after the key
    QCOMPARE(r.cell(panel.table(), 1, 1), QStringLiteral("1.5"));
    r.dialogs.answers = {true};
    panel.saveButton()->click();
    QCOMPARE(r.dialogs.texts("ask").back(), std::string("Zapisać zmiany ?"));
    QVERIFY(!panel.isVisible());
    // Saving subtracts the reservations from the stock: 10 - 3 - 1.5 = 5.50, value 5.5 * 25 =
    // 137.50.
    QCOMPARE(r.storedQuantity(), std::string("        5.50"));
    QCOMPARE(fieldOf(r.stored(), stanwartosciowy), std::string("      137.50"));
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("        5.50"));
    QCOMPARE(r.rezField(1, 1), std::string("3"));
    QCOMPARE(r.rezField(3, 1), std::string("Nowak, odbiór w piątek"));
    QCOMPARE(r.rezField(1, 2), std::string("1.5"));

    // Opened again it shows the stock before the reservations; "Powrót" stores nothing.
    reserve->click();
    // Reopened, the card shows the stock before the reservations, 5.50 + 4.5 = 10.00; "Powrót"
    // puts back 5.50 without storing anything.
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("       10.00"));
    panel.backButton()->click();
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("        5.50"));

    // Fulfilling row 1: a WZ of that item alone, the reservation gone once printed.
    reserve->click();
    panel.table()->setCurrentCell(0, 1);
    QTRY_VERIFY(panel.fulfilButton()->isEnabled());
    r.dialogs.answers = {true};
    panel.fulfilButton()->click();
    QCOMPARE(r.dialogs.texts("ask").back(), std::string("Realizować rezerwację ?"));
    QVERIFY(!panel.isVisible());
    // The reserved quantity was already taken off the stock when the reservation was saved, so
    // fulfilment leaves 5.50.
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("        5.50"));
    DocumentPanel &wz = r.documents();
    QVERIFY(wz.isVisible());
    QCOMPARE(wz.heading()->text(), QStringLiteral("Dokument WZ"));
    QCOMPARE(r.cell(wz.table(), 0, 0), QStringLiteral("Farba biała"));
    // The WZ holds the paint alone, with the reservation's quantity exactly as typed, "3".
    QCOMPARE(r.cell(wz.table(), 0, 4), QStringLiteral("3"));
    QVERIFY(r.cell(wz.table(), 1, 0).isEmpty());
    // A cancelled print leaves the reservation in place.
    r.dialogs.prints = {false, true};
    wz.printButton()->click();
    QCOMPARE(r.rezField(1, 1), std::string("3"));
    wz.printButton()->click();
    // The WZ counter was still at 1 because the brush's WZ was never printed, so this print takes
    // 2. Only then is row 1 of the reservation cleared; row 2 and the stored stock stay.
    QCOMPARE(r.counter("wz"), std::string("2"));
    QCOMPARE(r.rezField(1, 1), std::string());
    QCOMPARE(r.rezField(3, 1), std::string());
    QCOMPARE(r.rezField(1, 2), std::string("1.5"));
    QCOMPARE(r.storedQuantity(), std::string("        5.50"));
    wz.backButton()->click();
    // The pending WZ of the other item is still there.
    r.menu("Dokument_WZ");
    // The fulfilment WZ did not touch the pending WZ, which still holds only the brush.
    QCOMPARE(r.cell(wz.table(), 0, 0), QStringLiteral("Pędzel"));
    QVERIFY(r.cell(wz.table(), 1, 0).isEmpty());
    wz.backButton()->click();
    QCOMPARE(r.dialogs.errorCount(), 0);
}

void TestStockDocumentsWindow::wholeStockReservedCanBeCancelled()
{
    Running r({paint("        4.00"), brush()});
    QPushButton *reserve = r.card().reservationButton();
    QTRY_VERIFY(reserve->isEnabled());
    reserve->click();
    ReservationPanel &panel = r.reservations();
    r.setCell(panel.table(), 0, 1, QStringLiteral("4"));
    r.dialogs.answers = {true};
    panel.saveButton()->click();
    // Reserving all 4 stores 0.00 on the stock.
    QCOMPARE(r.storedQuantity(), std::string("        0.00"));
    // Nothing left on the stock, yet the reservation can be reached.
    r.tick();
    // After a tick the reservation button is still enabled with nothing on stock, because
    // reservations exist to be reached.
    QTRY_VERIFY(reserve->isEnabled());
    reserve->click();
    QVERIFY(panel.isVisible());
    panel.table()->setCurrentCell(0, 1);
    QTRY_VERIFY(panel.cancelButton()->isEnabled());
    // Cancelling asks two questions, the last being the save question; both answered yes return
    // the 4 to the stock and clear the row.
    r.dialogs.answers = {true, true};
    panel.cancelButton()->click();
    QCOMPARE(r.dialogs.texts("ask").back(), std::string("Zapisać zmiany ?"));
    QCOMPARE(r.storedQuantity(), std::string("        4.00"));
    QCOMPARE(r.rezField(1, 1), std::string());
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("        4.00"));
}

void TestStockDocumentsWindow::reservationOfAVanishedItemStoresNothing()
{
    Running r({paint("       10.00"), brush()});
    QPushButton *reserve = r.card().reservationButton();
    QTRY_VERIFY(reserve->isEnabled());
    reserve->click();
    ReservationPanel &panel = r.reservations();
    r.setCell(panel.table(), 0, 1, QStringLiteral("3"));
    // Another workstation deletes the item meanwhile.
    writeAllRecords(r.data.path("DANE/spis_1.dat"), {brush()});
    r.dialogs.answers = {true};
    panel.saveButton()->click();
    // The save stops with the record-gone notice and keeps the panel open; the reservation file
    // stays all zeros and the record now stored first, the brush, keeps its 7.00.
    QCOMPARE(r.dialogs.texts("inform").back(), std::string(kRecordGoneNotice));
    QVERIFY(panel.isVisible());
    QCOMPARE(readWholeFile(r.data.path("REZERWACJA/opis_1_1.rez")), std::string(404000, '\0'));
    QCOMPARE(r.storedQuantity(), std::string("        7.00"));
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("       10.00"));
    panel.backButton()->click();
    QCOMPARE(r.text(stanilosciowy), QStringLiteral("       10.00"));
}

void TestStockDocumentsWindow::unprintedDocumentsAreNotDroppedSilently()
{
    Running r({paint("       10.00"), brush()});
    r.move("PW", QStringLiteral("1"));
    // Refusing the unprinted-documents question cancels the warehouse change, so the chooser stays
    // hidden and the session stays on warehouse 1.
    r.dialogs.answers = {false};
    r.menu("Zmiana_magazynu");
    QCOMPARE(r.dialogs.texts("ask").back(),
             std::string("Dokument PW nie został wydrukowany.\rJego pozycje zostaną utracone. Kontynuować ?"));
    QVERIFY(!r.window->chooser()->isVisible());
    QCOMPARE(r.session->warehouse(), 1);

    // The unprinted-documents question is asked last on exit too; refusing it keeps the window
    // open.
    r.dialogs.answers = {true, false};
    r.window->requestExit();
    QCOMPARE(r.dialogs.texts("ask").back(),
             std::string("Dokument PW nie został wydrukowany.\rJego pozycje zostaną utracone. Kontynuować ?"));
    QVERIFY(!r.window->exiting());

    // Agreed: the warehouse changes and the pending documents are gone.
    r.dialogs.answers = {true};
    r.menu("Zmiana_magazynu");
    QVERIFY(r.window->chooser()->isVisible());
    QVERIFY(r.window->documents()->desk().pending().unprinted().empty());
}

void TestStockDocumentsWindow::newCardHasNoMovementsNorReservations()
{
    Running r({paint("       10.00")});
    // "Dodaj" starts a new card that has no stored record yet.
    r.find<QPushButton>("Dodaj")->click();
    r.card().quantityToMove()->setText(QStringLiteral("1"));
    r.tick();
    // Even with a quantity typed and a tick of the timer, every movement button and the
    // reservation button stay disabled on the new card.
    for (const char *kind : {"PZ", "WZ", "PW", "RW"})
        QVERIFY(!r.card().movementButton(kind)->isEnabled());
    QVERIFY(!r.card().reservationButton()->isEnabled());
    // Pressed all the same (a keyboard shortcut), nothing moves.
    r.window->documents()->move(DocumentKind::PZ);
    r.window->documents()->openReservations();
    QVERIFY(!r.reservations().isVisible());
    QVERIFY(r.window->documents()->desk().pending().unprinted().empty());
    QVERIFY(!fileExists(r.data.path("REZERWACJA/opis_1_.rez")));
}

QTEST_MAIN(TestStockDocumentsWindow)
#include "tst_stock_documents_window.moc"
