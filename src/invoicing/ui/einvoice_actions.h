#pragma once

#include <QObject>

#include <string>

class QMenu;

namespace office {

class InvoiceForm;
class MainFrame;

// The e-invoice items of "Wyd&ruki": "Eksport e-faktury (KSeF)" keeps the
// document on the card as an FA(3) file (the first export keeps it in the
// e-invoice register, every later one gives the same bytes) and writes a copy
// through the save dialog; "Eksport e-faktur listy" does the same for every
// VAT invoice and correction of this workstation's list into a chosen folder,
// with a progress display that can stop it and a summary of what was written
// and what was refused and why; "Dokumenty bez numeru KSeF" lists what is
// still to send and exports it; "Wczytaj UPO" reads a receipt; "Numer KSeF
// dokumentu" (boss) stores a number typed from elsewhere. In "Edycja" the
// environment the printed codes lead to.
class EInvoiceActions : public QObject {
    Q_OBJECT
public:
    EInvoiceActions(MainFrame &window, InvoiceForm &card, QMenu *menu);
    void addSettings(QMenu *menu);

    void exportCard();
    void exportList();
    void listWithoutNumber();
    void importReceipt();
    void typeKsefNumber();
    void chooseEnvironment();

    // Before saving changes to a stored document: false when the save must not
    // go on (a document with a KSeF number, or the user said No). `setAside`
    // tells the caller to set the kept file aside once the save is done.
    bool maySave(bool &setAside);
    void setAsideAfterSave();

private:
    MainFrame &window_;
    InvoiceForm &card_;
    std::string openedIdentifier_;
};

} // namespace office
