#pragma once

#include "invoicing/invoice_list.h"

#include <QObject>

class QAction;

namespace office {

class BrowserTools;
class InvoiceFilterPanel;
class MainFrame;

// The register's record browser in the invoicing window: the views of the menu
// "&Widok" (document type do0 … do8, currency wa_do, wa_wl, wa_ob), the count
// and heading labels, and the shared tools (filter, sorting, list printouts)
// with the register's tables.
class InvoiceBrowserTools : public QObject {
    Q_OBJECT
public:
    // The window's menus "&Edycja", "&Widok" and "Wyd&ruki" exist already.
    explicit InvoiceBrowserTools(MainFrame &frame);

    BrowserTools *tools() const { return tools_; }
    InvoiceFilterPanel *filter() const { return filter_; }

    // A do item: this type alone (0 all), the heading, the list rebuilt.
    void showType(int type);
    // A wa_ item.
    void showCurrency(InvoiceView::Currency currency);

private:
    void markViews();
    void rebuild();

    MainFrame &frame_;
    InvoiceListTable &table_;
    InvoiceFilterPanel *filter_;
    BrowserTools *tools_;
    QList<QAction *> typeActions_;
    QList<QAction *> currencyActions_;
};

} // namespace office
