/*
 * Carries out the cash window's work on the CashDesk: each button's action first copies the
 * widgets into the desk with fromWidgets, lets the desk act, and copies the desk back with
 * toWidgets when it changed something. While the window is open a 100 ms timer runs tick, which
 * keeps the total, the change, the alignment of the amounts and the state of "Zapisz parametry"
 * current. open and back bracket that time. The text library list and the side edit panel lie over
 * the window and write into the grid cells and the side labels directly.
 */
#include "contacts/ui/cash_window.h"

#include "platform/amount_key_filter.h"
#include "platform/launcher.h"
#include "platform/qt_text.h"
#include "platform/widget_kit.h"

#include <QButtonGroup>
#include <QCollator>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace office {

using namespace contact;

void CashWindow::open(const CashOpening &opening, const std::string &today)
{
    // The rows and cash as typed are put into the desk before desk_.open refills the parties,
    // kind, number and date, so they survive the new opening.
    fromWidgets();
    for (QLineEdit *edit : edits_)
        edit->clear();
    // An edit panel left open from an earlier opening is closed, and its four edits are cleared
    // just before.
    editPanel_->hide();
    // Colour is cleared before desk_.open, so toWidgets checks black_ unless the desk sets colour
    // again.
    desk_.colour = false;
    desk_.open(opening, today);
    showKind();
    toWidgets();
    // The current cell is taken as the last one, so the first tick does not realign the amounts
    // merely because the window was opened.
    lastRow_ = table_->currentRow();
    lastColumn_ = table_->currentColumn();
    // tick runs only between open and back, which stops the timer.
    timer_->start();
    // back disables the window, so it is enabled again here.
    setEnabled(true);
    show();
    raise();
    activateWindow();
}

void CashWindow::showKind()
{
    // The heading, caption and party caption depend on the kind chosen by desk_.open, so this runs
    // after it.
    const CashKindTexts &texts = desk_.texts();
    heading_->setText(QString::fromUtf8(texts.heading));
    setWindowTitle(QString::fromUtf8(texts.caption));
    partyCaption_->setText(QString::fromUtf8(texts.partyCaption));
}

void CashWindow::fromWidgets()
{
    // The four lines of each side live in labels; the desk gets them only here.
    for (std::size_t i = 0; i < 4; ++i) {
        desk_.issuer[i] = us(issuer_[i]->text());
        desk_.party[i] = us(party_[i]->text());
    }
    desk_.number = us(number_->text());
    desk_.extension = us(extension_->text());
    desk_.date = us(date_->text());
    // buildGrid creates an item for every cell, so item() is never null here.
    for (int r = 0; r < kCashRows; ++r) {
        desk_.grid.titles[std::size_t(r)] = us(table_->item(r, kTitleColumn)->text());
        desk_.grid.amounts[std::size_t(r)] = us(table_->item(r, kAmountColumn)->text());
    }
    desk_.cash = us(cash_->text());
    desk_.colour = colour_->isChecked();
}

void CashWindow::toWidgets()
{
    for (std::size_t i = 0; i < 4; ++i) {
        issuer_[i]->setText(qs(desk_.issuer[i]));
        party_[i]->setText(qs(desk_.party[i]));
    }
    number_->setText(qs(desk_.number));
    extension_->setText(qs(desk_.extension));
    date_->setText(qs(desk_.date));
    for (int r = 0; r < kCashRows; ++r) {
        // Only a changed cell is set, so the cell being edited keeps its editor.
        for (const auto &[column, text] : {std::pair{kTitleColumn, &desk_.grid.titles[std::size_t(r)]},
                                           std::pair{kAmountColumn, &desk_.grid.amounts[std::size_t(r)]}})
            if (table_->item(r, column)->text() != qs(*text))
                table_->item(r, column)->setText(qs(*text));
    }
    cash_->setText(qs(desk_.cash));
    (desk_.colour ? colour_ : black_)->setChecked(true);
    // Total and change are shown at once instead of on the next timer tick.
    tick();
}

void CashWindow::tick()
{
    // Parameters can be saved only once a number is typed.
    saveParameters_->setEnabled(!number_->text().isEmpty());
    // Amounts are realigned only when the current cell moves, so a cell is not rewritten on every
    // tick while it is being typed in.
    if (table_->currentRow() != lastRow_ || table_->currentColumn() != lastColumn_) {
        lastRow_ = table_->currentRow();
        lastColumn_ = table_->currentColumn();
        alignAmounts();
    }
    // Only the amounts and the cash are copied each tick; these are what the total and change are
    // computed from.
    for (int r = 0; r < kCashRows; ++r)
        desk_.grid.amounts[std::size_t(r)] = us(table_->item(r, kAmountColumn)->text());
    desk_.cash = us(cash_->text());
    total_->setText(qs(desk_.totalText()));
    // When the desk gives no change text, the change edit keeps its last text.
    if (const auto change = desk_.changeText())
        change_->setText(qs(*change));
}

void CashWindow::alignAmounts()
{
    // As in toWidgets, only a cell whose aligned text differs is set.
    for (int r = 0; r < kCashRows; ++r) {
        QTableWidgetItem *item = table_->item(r, kAmountColumn);
        const QString aligned = qs(alignedAmount(us(item->text())));
        if (aligned != item->text())
            item->setText(aligned);
    }
}

void CashWindow::reformatCash()
{
    // An empty cash edit stays empty: no change is shown until cash is typed.
    if (!cash_->text().isEmpty())
        cash_->setText(qs(reformatNumber(us(cash_->text()), kCashAmountWidth)));
}

bool CashWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The focus-out is not consumed; it falls through to the base filter.
    if (watched == cash_ && event->type() == QEvent::FocusOut)
        reformatCash();
    // Escape in the library closes it and returns focus to the grid; the key is consumed, so the
    // list does not handle it too.
    if (watched == library_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        library_->hide();
        table_->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CashWindow::insertText()
{
    const auto lines = desk_.library();
    // When the desk gives no library, nothing is shown.
    if (!lines)
        return;
    QStringList texts;
    for (const auto &line : *lines)
        texts << qs(line);
    // Polish collation sorts letters such as "ą" or "ł" beside their base letters instead of after
    // "z".
    QCollator collator(QLocale(QLocale::Polish, QLocale::Poland));
    std::sort(texts.begin(), texts.end(), collator);
    library_->clear();
    library_->addItems(texts);
    library_->show();
    library_->raise();
    library_->setFocus();
    if (library_->count() > 0)
        library_->setCurrentRow(0);
}

void CashWindow::pickText()
{
    QListWidgetItem *item = library_->currentItem();
    // With no current row in the grid, the picked text goes into row 0.
    const int row = table_->currentRow() < 0 ? 0 : table_->currentRow();
    // With nothing selected in the list, no cell changes, but the list is still closed.
    if (item)
        table_->item(row, kTitleColumn)->setText(item->text());
    library_->hide();
    table_->setFocus();
}

void CashWindow::editLibrary()
{
    services_.openText(desk_.libraryEditor());
}

void CashWindow::readDocument()
{
    fromWidgets();
    // The widgets are refreshed only when the read succeeds, so a failed read leaves the typed
    // texts on screen.
    if (desk_.readDocument())
        toWidgets();
}

void CashWindow::saveDocument()
{
    // The desk saves what is on screen at the moment of the click.
    fromWidgets();
    desk_.saveDocument();
}

void CashWindow::startCalculator()
{
    // The calculator is a desktop program: without one the user is told so,
    // rather than a button that does nothing.
    if (!services_.launcher.start("calc.exe"))
        services_.dialogs.inform("Nie znaleziono kalkulatora.\rZainstaluj kalkulator (na przykład gnome-calculator, "
                                 "KCalc lub galculator).");
}

void CashWindow::clearDocument()
{
    // Only the desk and the grid cells are cleared here; the cash edit is left alone and the next
    // tick copies its text back into the desk.
    desk_.clearDocument();
    for (int r = 0; r < kCashRows; ++r)
        for (int c = 0; c < 2; ++c)
            table_->item(r, c)->setText(QString());
}

void CashWindow::showHelp(bool on)
{
    // The panel's geometry is set at each showing, so it covers the window inset by 8 pixels even
    // after a resize.
    helpPanel_->setGeometry(rect().adjusted(8, 8, -8, -8));
    helpPanel_->setVisible(on);
    if (on)
        helpPanel_->raise();
}

void CashWindow::back()
{
    // The reverse of open; the desk keeps its texts for the next opening.
    timer_->stop();
    library_->hide();
    setEnabled(false);
    hide();
}

void CashWindow::editSide(int side)
{
    // Remembered for takeSideEdits; 0 picks the issuer and any other value the counterparty.
    editedSide_ = side;
    const auto &lines = side == 0 ? issuer_ : party_;
    for (std::size_t i = 0; i < 4; ++i)
        edits_[i]->setText(lines[i]->text());
    editCaption_->setText(side == 0 ? QStringLiteral("Kto") : QStringLiteral("Komu/Od kogo"));
    // The panel is 380 pixels wide and as tall as its contents, centred in the window.
    const QSize size(380, editPanel_->sizeHint().height());
    editPanel_->setGeometry(QRect(rect().center() - QPoint(size.width() / 2, size.height() / 2), size));
    editPanel_->show();
    editPanel_->raise();
    edits_[0]->setFocus();
}

void CashWindow::takeSideEdits()
{
    // Only the labels change; the desk gets the new lines at the next fromWidgets.
    auto &lines = editedSide_ == 0 ? issuer_ : party_;
    for (std::size_t i = 0; i < 4; ++i)
        lines[i]->setText(edits_[i]->text());
    editPanel_->hide();
}

void CashWindow::printDocument()
{
    fromWidgets();
    desk_.print();
    // The cells as they were printed, the number that was printed.
    toWidgets();
}

void CashWindow::saveParameters()
{
    fromWidgets();
    // As with readDocument, the widgets are refreshed only when the desk reports success.
    if (desk_.saveParameters())
        toWidgets();
}

} // namespace office
