#pragma once

#include "browser/record_lifecycle.h"
#include "invoicing/invoice_card_holder.h"
#include "invoicing/invoicing_settings.h"
#include "invoicing/settings_actions.h"
#include "platform/main_frame.h"

#include <functional>

class QAction;
class QMenu;

namespace office {

class CurrencyPanel;
class EInvoiceActions;
class InvoiceForm;
class InvoiceLinks;
class ItemPanel;
class PrintPanel;
class TemplatePanel;
class TypePanel;

// Tfaktura_f: the main window of the invoicing program: the register's list on
// the left, the card of one document on the right, the panels laid over the
// window (items, currency, document type) and the document settings menus.
class InvoicingWindow : public MainFrame {
    Q_OBJECT
public:
    // The settings the start-up reads for this window (kept by the caller).
    InvoicingWindow(MainSession &session, InvoicingSettings &settings, QWidget *parent = nullptr);

    void startUp() override;

    InvoicingSettings &settings() { return settings_; }
    InvoiceForm *card() const { return form_; }
    ItemPanel *itemPanel() const { return items_; }
    CurrencyPanel *currencyPanel() const { return currency_; }
    TypePanel *typePanel() const { return types_; }
    PrintPanel *printPanel() const { return print_; }
    TemplatePanel *templatePanel() const { return templates_; }
    QMenu *editMenu() const { return edit_; }

    // The actions of the card's buttons and of the menu items.
    void newOrCancel();
    void saveDocument();
    void deleteDocument();
    void openItems();
    void closeItems();
    void openCurrency();
    // Enter in the item grid; `ceny2` chosen; "Rabat/marża".
    void computeRow(int row);
    void takeGrossPrices(int row);
    void applyCustomerDiscount();
    // The discount or margin of the customer taken last from the client base,
    // until "Rabat/marża" uses it.
    void rememberCustomerDiscount(const std::string &field) { customerDiscount_ = field; }
    void forgetCustomerDiscount() { customerDiscount_.reset(); }
    RecordLifecycle &lifecycle() { return life_; }
    InvoiceLinks *links() const { return links_; }
    void openTypes();
    void chooseType(int type);
    void editPaymentForms();
    // "Drukuj dokument": the preparation panel; then printing or its preview.
    void openPrintPanel();
    void printDocument(bool preview);
    // "Szablony dokumentów" and the footer patterns.
    void openTemplates();
    void saveTemplate();
    void loadTemplate();
    void saveFooters();
    void loadFooters();

protected:
    void showBuffer() override;
    void clearCard() override;
    void tick() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenus();
    // After a lifecycle step: the list as the session has it, the button caption.
    void afterAction();
    // Where the panels lie over the window: at fixed places, sized by the window.
    void placePanels();
    // The card's document type, which the computations follow.
    int cardType() const;
    void showNotice(const invoice::Notice &notice);
    // The card's widgets into its holder, the core's change, and back.
    void changeCard(const std::function<bool(invoice::InvoiceCard &)> &change);
    std::string dataDirectory();
    // The 100 ms refreshes of the document: the bill rate mark, the VAT table,
    // the amount in words, the currency display.
    void refreshDocument();

    InvoicingSettings &settings_;
    ItemPanel *items_;
    CurrencyPanel *currency_;
    TypePanel *types_;
    PrintPanel *print_;
    TemplatePanel *templates_;
    InvoiceForm *form_;
    invoice::InvoiceNumbering numbering_;
    RecordLifecycle life_;
    invoice::SettingsActions actions_;
    QMenu *edit_ = nullptr;
    QAction *printItem_ = nullptr;
    std::optional<std::string> customerDiscount_;
    InvoiceLinks *links_ = nullptr;
    EInvoiceActions *einvoices_ = nullptr;
};

int runInvoicing(int argc, char **argv);

} // namespace office
