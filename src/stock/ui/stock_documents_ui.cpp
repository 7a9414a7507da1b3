/*
 * Connects the stock window's card to the movement and reservation logic. The nested Card adapter
 * reads and writes the form's edits for that logic. The constructor builds the document and
 * reservation panels, adds the four document items to the "Dokumenty" menu and wires each movement
 * button of the card to move(). A movement goes through moveOnCard with the pending documents of
 * its kind and may be saved at once. Whether an item has reservations is cached per reservation
 * file path in reservedKey_ and reserved_. A reservation save or a fulfilment clears that cache,
 * so the next refresh reads the file again.
 */
#include "stock/ui/stock_documents_ui.h"

#include "common/files.h"
#include "common/io_error.h"
#include "common/printout.h"
#include "common/startup.h"
#include "common/dialogs.h"
#include "platform/qt_text.h"
#include "stock/stock_numbers.h"
#include "stock/stock_record.h"
#include "stock/ui/document_panel.h"
#include "stock/ui/reservation_panel.h"
#include "stock/ui/stock_card_form.h"
#include "stock/ui/stock_window.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace office::stock {

// The window's card as the movements and reservations see it.
class StockDocumentsUi::Card : public MovementCard, public ReservationCard {
public:
    explicit Card(StockWindow &window) : window_(window) {}

    // Every getter reads the live text of the form's edit for that field, so it always sees what
    // the user has typed, saved or not.
    std::string text(const Field &field) const { return us(form().edit(field)->text()); }
    std::string name() const override { return text(nazwa1); }
    std::string pkwiu() const override { return text(stock::pkwiu); }
    std::string price() const override { return text(cena); }
    std::string vat() const override { return text(stock::vat); }
    std::string movedQuantity() const override { return us(form().quantityToMove()->text()); }
    std::string quantity() const override { return text(stanilosciowy); }
    std::string move(Amount difference, const std::string &today) override { return form().move(difference, today); }
    void clearMovedQuantity() override { form().quantityToMove()->clear(); }
    void showQuantity(const std::string &quantityText) override
    {
        form().edit(stanilosciowy)->setText(qs(quantityText));
    }
    // Moves the stock by difference, keeping the date edit as it was, then saves silently. If the
    // move is refused, the refusal is shown and nothing is saved. If the save fails, the card is
    // moved back by -difference and the date is restored again, so the card shows what it showed
    // before. Example: difference -2 on a stock of 5 shows 3; a failed save brings it back to 5.
    bool storeWithMovement(Amount difference) override
    {
        // The date of the last change stays: a reservation is no movement of the
        // goods in the warehouse.
        QLineEdit *date = form().edit(data);
        const QString dateBefore = date->text();
        // The empty date keeps the move from standing for a day; the old date text is put back
        // right after anyway.
        const std::string refusal = form().move(difference, {});
        date->setText(dateBefore);
        if (!refusal.empty()) {
            window_.session().dialogs().inform(refusal, "Informacja");
            return false;
        }
        if (window_.lifecycle().save(RecordLifecycle::Asking::Silently))
            return true;
        form().move(-difference, {});
        date->setText(dateBefore);
        return false;
    }

    // The row handed to a document when a reservation is fulfilled: name, PKWiU, price, VAT and an
    // empty last cell.
    DocumentRow documentRow() const
    {
        DocumentRow row;
        row.cells = {name(), pkwiu(), price(), vat(), {}};
        return row;
    }

private:
    StockCardForm &form() const { return *window_.card(); }

    StockWindow &window_;
};

// reservations_ is built from *card_, so card_ has to be constructed first; the header declares
// card_ before reservations_.
StockDocumentsUi::StockDocumentsUi(StockWindow &window)
    : QObject(&window), window_(window), card_(std::make_unique<Card>(window)),
      desk_(window.session().dialogs(), window.session().fonts()), reservations_(window.session().dialogs(), *card_)
{
    // The boss is asked for each time the panel needs it, not once here.
    documentPanel_ = new DocumentPanel(window, desk_, [&window] { return window.session().boss(); });
    reservationPanel_ = new ReservationPanel(
        window, reservations_, [this] { afterReservationSave(); },
        [this](const Reservations::Fulfilment &f) { fulfil(f); });

    QMenu *menu = window.documentsMenu();
    const struct {
        const char *caption;
        const char *name;
        DocumentKind kind;
    } items[] = {{"PZ", "PZ", DocumentKind::PZ},
                 {"WZ", "WZ", DocumentKind::WZ},
                 {"Przychód wewnętrzny PW", "PW", DocumentKind::PW},
                 {"Rozchód wewnętrzny RW", "RW", DocumentKind::RW}};
    for (const auto &item : items) {
        QAction *action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QStringLiteral("Dokument_") + QLatin1String(item.name));
        const DocumentKind kind = item.kind;
        // The desk's files are set again on every trigger, so each document opens with the
        // session's data directory as it is then.
        connect(action, &QAction::triggered, this, [this, kind] {
            desk_.setFiles(window_.session().dataDirectory().path, printFontPath());
            documentPanel_->openKind(kind);
        });
    }

    StockCardForm &form = *window.card();
    // Each card button is looked up by the symbol of its document kind and runs move() for that
    // kind.
    for (const DocumentKind kind : kDocumentKinds)
        connect(form.movementButton(documentSymbol(kind).c_str()), &QPushButton::clicked, this,
                [this, kind] { move(kind); });
    connect(form.reservationButton(), &QPushButton::clicked, this, &StockDocumentsUi::openReservations);

    // Changing the warehouse and ending the program are both stopped when the user will not drop
    // unprinted pending documents.
    window.setWarehouseChangeCheck([this] { return mayDropPending(); });
    window.setEndCheck([this] { return mayDropPending(); });
    // Every preparation of the window (the start, "Zmiana magazynu") begins with
    // no pending documents.
    connect(&window, &StockWindow::prepared, this, [this] { desk_.pending().clear(); });
}

StockDocumentsUi::~StockDocumentsUi() = default;

void StockDocumentsUi::move(DocumentKind kind)
{
    // Nothing happens unless the card shows the opened stored record and a quantity to move has
    // been typed.
    if (!window_.cardHoldsStoredRecord() || window_.card()->quantityToMove()->text().isEmpty())
        return;
    MainSession &session = window_.session();
    const auto outcome = moveOnCard(kind, *card_, window_.card()->issueControlOn()->isChecked(),
                                    desk_.pending()[kind], session.dialogs(), todayText());
    // The automatic save only follows an actual movement, never a refused or cancelled one.
    if (outcome == MovementOutcome::Moved && window_.card()->autoSave()->isChecked())
        window_.saveCard();
}

void StockDocumentsUi::openReservations()
{
    MainSession &session = window_.session();
    if (!window_.cardHoldsStoredRecord()) {
        session.dialogs().inform(kNoOpenRecordNotice, "Informacja");
        return;
    }
    // When no path can be built from the card's identifier, nothing opens and no notice is shown.
    const auto path = ReservationFile::path(session.dataDirectory().path, session.warehouse(), card_->text(id));
    if (!path)
        return;
    reservationPanel_->open(card_->name(), *path);
}

void StockDocumentsUi::afterReservationSave()
{
    // Clearing the key makes the next hasReservations() read the file again instead of using the
    // cached answer.
    reservedKey_.clear();
    window_.showList();
}

void StockDocumentsUi::fulfil(const Reservations::Fulfilment &fulfilment)
{
    reservedKey_.clear();
    desk_.setFiles(window_.session().dataDirectory().path, printFontPath());
    documentPanel_->openFulfilment(fulfilment, card_->documentRow());
}

bool StockDocumentsUi::hasReservations()
{
    MainSession &session = window_.session();
    const std::string identifier = card_->text(id);
    const auto path = ReservationFile::path(session.dataDirectory().path, session.warehouse(), identifier);
    if (!path)
        return false;
    // The same path as last time returns the cached answer without touching the file.
    if (*path == reservedKey_)
        return reserved_;
    reservedKey_ = *path;
    reserved_ = false;
    // A damaged table is reported when the panel opens, not on every refresh.
    try {
        if (fileExists(*path))
            for (const auto &row : ReservationFile::read(*path))
                if (!row.quantity.empty()) {
                    reserved_ = true;
                    break;
                }
    } catch (const IoError &) {
        // A read error counts as reserved, so the button stays available and the panel can report
        // the damage when it opens.
        reserved_ = true;
    }
    return reserved_;
}

void StockDocumentsUi::refresh()
{
    documentPanel_->refreshButtons();
    // An item whose whole stock is reserved still opens its reservations, so
    // they can be fulfilled or cancelled.
    QPushButton *reservation = window_.card()->reservationButton();
    // This only ever enables the button, after the window's tick has set it. It covers a stock of
    // zero or less, which tick leaves disabled or unchanged. It needs the stored record on the
    // card, no open panel, an enabled quantity edit and at least one reservation.
    if (!reservation->isEnabled() && window_.cardHoldsStoredRecord() && !window_.panelOpen() &&
        window_.card()->quantityToMove()->isEnabled() && cardNumber(card_->quantity()) <= 0 && hasReservations())
        reservation->setEnabled(true);
}

bool StockDocumentsUi::mayDropPending()
{
    const std::string question = unprintedDocumentsQuestion(desk_.pending());
    // An empty question means no unprinted document would be lost, so no one is asked.
    return question.empty() || window_.session().dialogs().ask(question, "Pytanie");
}

} // namespace office::stock
