#pragma once

#include <QObject>

class QMenu;

namespace office {

class FakturaWindow;

// The e-invoice items of "Wyd&ruki": "Eksport e-faktury (KSeF)" writes the
// document on the card as an FA(3) file through the save dialog; "Eksport
// e-faktur listy" writes every VAT invoice and correction of this
// workstation's list into a chosen folder, with a progress display that can
// stop it and a summary of what was written and what was refused and why.
class EInvoiceActions : public QObject {
    Q_OBJECT
public:
    EInvoiceActions(FakturaWindow &window, QMenu *menu);

    void exportCard();
    void exportList();

private:
    FakturaWindow &window_;
};

} // namespace office
