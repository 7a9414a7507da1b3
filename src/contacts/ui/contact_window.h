#pragma once

#include "browser/record_lifecycle.h"
#include "contacts/cash_document.h"
#include "contacts/contact_variant.h"
#include "platform/main_frame.h"

class QAction;
class QMenu;

namespace office {

class CardAids;
class CardForm;
class CashWindow;
class CounterPanel;

// Tbaza_f: the main window of a contact base (producers or clients): the list on
// the left, the firm's card on the right, the record lifecycle on its buttons
// and menus.
class ContactWindow : public MainFrame {
    Q_OBJECT
public:
    ContactWindow(MainSession &session, QWidget *parent = nullptr);

    void startUp() override;

    CardForm *card() const { return form_; }
    CounterPanel *counterPanel() const { return counter_; }
    QMenu *documentsMenu() const { return documents_; }
    CardAids *aids() const { return aids_; }
    // The category and group names onto the card's boxes (after they change).
    void applyCategoryNames();

    // The actions of the buttons and menu items.
    void addOrCancel();
    void saveCard();
    void deleteRecord();
    void rememberRecord();
    void insertRecord();
    void openCounterPanel();
    // "Kp" / "Kw": the cash document window for the firm as the card shows it.
    void openCashDocument(contact::CashKind kind);
    CashWindow *cashWindow() const { return cash_; }

protected:
    void showBuffer() override;
    void clearCard() override;
    void tick() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // After a lifecycle step: the list as the session has it, the button caption.
    void afterAction();

    const contact::Variant &variant_;
    CardForm *form_;
    CounterPanel *counter_;
    RecordLifecycle life_;
    QMenu *documents_;
    CardAids *aids_;
    CashWindow *cash_ = nullptr;
};

// The shared start of both contact programs.
int runContacts(int argc, char **argv, Program program);

} // namespace office
