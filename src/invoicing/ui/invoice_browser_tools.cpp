/*
 * Adds two exclusive groups of checkable items to the view menu: one chooses the document type and
 * one chooses the currency. Either choice is stored in the register table's `view`, the check
 * marks are redrawn from that value, and the list is rebuilt. Filtering, sorting and list
 * printouts are handed to a shared `BrowserTools` built with this file's filter panel and two
 * printout layouts. The object is a QObject child of the frame.
 */
#include "invoicing/ui/invoice_browser_tools.h"

#include "invoicing/invoice_printouts.h"
#include "invoicing/ui/invoice_filter_panel.h"
#include "platform/browser_tools.h"
#include "platform/main_frame.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>

namespace office {

// The reference form of `dynamic_cast` throws `std::bad_cast` if the session's table is not an
// `InvoiceListTable`.
InvoiceBrowserTools::InvoiceBrowserTools(MainFrame &frame)
    : QObject(&frame), frame_(frame), table_(dynamic_cast<InvoiceListTable &>(frame.session().table())),
      filter_(new InvoiceFilterPanel(frame)),
      tools_(new BrowserTools(frame, filter_,
                              {QStringLiteral("SpeedButton38"), QStringLiteral("Wydruk szczegółowy rejestru dokumentów"),
                               &invoiceDetailedLayout(), QStringLiteral("Wydruk definiowalny rejestru dokumentów"),
                               &invoiceDefinableLayout()}))
{
    frame.listCaption()->setObjectName(QStringLiteral("Label46"));
    QMenu *view = frame.viewMenu();
    view->addSeparator();
    // Nine captions, indexed by type 0 to 8. The loop bound below must match this count.
    static const char *const types[] = {"Pokaż wszystkie dokumenty", "Pokaż faktury Vat",
                                        "Pokaż faktury Vat korygujące", "Pokaż faktury Vat Pro Forma",
                                        "Pokaż rachunki",            "Pokaż rachunki korygujące",
                                        "Pokaż rachunki Pro Forma",  "Pokaż dokumenty WZ",
                                        "Pokaż oferty cenowe"};
    auto *typeGroup = new QActionGroup(this);
    for (int type = 0; type <= 8; ++type) {
        QAction *a = view->addAction(QString::fromUtf8(types[type]));
        // The object names run do0 to do8.
        a->setObjectName(QStringLiteral("do%1").arg(type));
        a->setCheckable(true);
        typeGroup->addAction(a);
        // `type` is captured by value, so each item keeps its own number.
        connect(a, &QAction::triggered, this, [this, type] { showType(type); });
        typeActions_ << a;
    }
    view->addSeparator();
    // `markViews` checks the item whose position equals `int(currency)`, so the order of this
    // table must follow the values of `InvoiceView::Currency`.
    const struct {
        const char *name;
        const char *caption;
        InvoiceView::Currency currency;
    } currencies[] = {{"wa_do", "Pokaż dokumenty wystawione w dowolnej walucie", InvoiceView::Currency::Any},
                      {"wa_wl", "Pokaż dokumenty wystawione w PLN", InvoiceView::Currency::Pln},
                      {"wa_ob", "Pokaż dokumenty wystawione w obcej walucie", InvoiceView::Currency::Foreign}};
    auto *currencyGroup = new QActionGroup(this);
    for (const auto &c : currencies) {
        QAction *a = view->addAction(QString::fromUtf8(c.caption));
        a->setObjectName(QLatin1String(c.name));
        a->setCheckable(true);
        currencyGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, currency = c.currency] { showCurrency(currency); });
        currencyActions_ << a;
    }
    // At the start every document is shown, in any currency.
    table_.view = {};
    // The check marks are drawn from `table_.view`, so they match the reset view at the start.
    markViews();
}

void InvoiceBrowserTools::markViews()
{
    // Every item is set explicitly, which also keeps the marks right when the view is changed from
    // outside the menu.
    for (int type = 0; type < typeActions_.size(); ++type)
        typeActions_[type]->setChecked(type == table_.view.type);
    for (int i = 0; i < currencyActions_.size(); ++i)
        currencyActions_[i]->setChecked(i == int(table_.view.currency));
}

void InvoiceBrowserTools::showType(int type)
{
    // The heading is set before the list is rebuilt. The currency items leave the heading as it
    // is.
    frame_.listCaption()->setText(qs(invoiceViewHeading(type)));
    table_.view.type = type;
    markViews();
    rebuild();
}

void InvoiceBrowserTools::showCurrency(InvoiceView::Currency currency)
{
    table_.view.currency = currency;
    markViews();
    rebuild();
}

void InvoiceBrowserTools::rebuild()
{
    // After the rebuild the selected record is opened again, so the card shows a record from the
    // new view.
    frame_.rebuildList();
    frame_.openSelected();
}

} // namespace office
