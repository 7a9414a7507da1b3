#pragma once

#include "stock/document_desk.h"
#include "stock/reservations.h"

#include <QObject>

#include <memory>
#include <string>

namespace office {

class StockWindow;

namespace stock {

class DocumentPanel;
class ReservationPanel;

// The stock documents and reservations of the stock window: the movement
// buttons of the card, the items of the menu "Dokumenty", the document and
// reservation panels, and the question before unprinted documents are dropped.
class StockDocumentsUi : public QObject {
    Q_OBJECT
public:
    explicit StockDocumentsUi(StockWindow &window);
    ~StockDocumentsUi() override;

    DocumentDesk &desk() { return desk_; }
    DocumentPanel *documentPanel() const { return documentPanel_; }
    ReservationPanel *reservationPanel() const { return reservationPanel_; }

    // A movement of the card's `ile` by the document kind's button.
    void move(DocumentKind kind);
    // "Rezerwacja" on the card.
    void openReservations();
    // The 100 ms refresh, after the window's own.
    void refresh();
    // True when no unprinted pending document would be lost, or the user agreed
    // to lose them.
    bool mayDropPending();

private:
    class Card;

    void fulfil(const Reservations::Fulfilment &fulfilment);
    void afterReservationSave();
    // Whether the item on the card has reservations, read once per item shown.
    bool hasReservations();

    StockWindow &window_;
    std::unique_ptr<Card> card_;
    DocumentDesk desk_;
    Reservations reservations_;
    DocumentPanel *documentPanel_;
    ReservationPanel *reservationPanel_;
    std::string reservedKey_;
    bool reserved_ = false;
};

} // namespace stock
} // namespace office
