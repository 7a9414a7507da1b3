/*
 * Adds two submenus to the menu "Wydruki", each with a net-price and a purchase-price item, and
 * the quick total. They run over the records of the current list. listed() returns a record source
 * that walks the listed records under a wait cursor only while it is visited. The screen
 * valuation, the inventory sheet and the quick total all read through it. Reading steps run inside
 * session().guarded, and a false result ends the action with no panel or notice. Without a menu
 * "Wydruki" no items are added, though both panels are still built.
 */
#include "stock/ui/stock_valuations_ui.h"

#include "browser/listed_records.h"
#include "common/printout.h"
#include "common/dialogs.h"
#include "platform/main_frame.h"
#include "stock/stock_printouts.h"
#include "stock/ui/inventory_panel.h"
#include "stock/ui/screen_valuation_panel.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace office::stock {
namespace {

// The wait cursor while a long list is read.
struct Busy {
    // The cursor is restored by the destructor, so it also comes back when a read throws.
    Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Busy() { QApplication::restoreOverrideCursor(); }
};

} // namespace

StockValuationsUi::StockValuationsUi(MainFrame &frame)
    : QObject(&frame), frame_(frame), screen_(new ScreenValuationPanel(frame)),
      inventory_(new InventoryPanel(frame, [this](const InventorySheet &sheet) { printInventory(sheet); }))
{
    QMenu *printouts = frame.menuBar()->findChild<QMenu *>(QStringLiteral("Wydruki"));
    if (!printouts)
        return;
    printouts->addSeparator();
    // The submenu receives a member function; each item calls it on this object with its price
    // kind. The object names join the submenu's name and a suffix, e.g. "spis_z_natury" and
    // "_zakupu" give "spis_z_natury_zakupu".
    const auto submenu = [&](const QString &caption, const QString &name, auto action) {
        QMenu *menu = printouts->addMenu(caption);
        menu->setObjectName(name);
        const struct {
            const char *caption;
            const char *suffix;
            PriceKind kind;
        } kinds[] = {{"w/g cen netto", "_netto", PriceKind::Net}, {"w/g cen zakupu", "_zakupu", PriceKind::Purchase}};
        for (const auto &k : kinds) {
            QAction *item = menu->addAction(QString::fromUtf8(k.caption));
            item->setObjectName(name + QLatin1String(k.suffix));
            connect(item, &QAction::triggered, this, [this, action, kind = k.kind] { (this->*action)(kind); });
        }
    };
    submenu(QStringLiteral("Wydruk magazynu na ekranie"), QStringLiteral("wydruk_na_ekranie"),
            &StockValuationsUi::showOnScreen);
    submenu(QStringLiteral("Spis z natury"), QStringLiteral("spis_z_natury"), &StockValuationsUi::openInventory);
    QAction *total = printouts->addAction(QStringLiteral("&Podlicz listę"));
    total->setObjectName(QStringLiteral("Podlicz_liste"));
    connect(total, &QAction::triggered, this, &StockValuationsUi::quickTotal);
}

RecordSource StockValuationsUi::listed() const
{
    // The wait cursor belongs to each visit of the source, not to its creation.
    return [this](const RecordVisitor &visit) {
        MainSession &s = frame_.session();
        const Busy busy;
        forEachListedRecord(s.table(), s.mode(), s.list(), s.dataPath(s.files().mainFile), visit);
    };
}

void StockValuationsUi::showOnScreen(PriceKind kind)
{
    MainSession &s = frame_.session();
    // The reminder must be accepted before anything is read.
    if (!s.dialogs().ask(kStockListReminder, "Przypomnienie"))
        return;
    ScreenValuation valuation;
    // The number of list lines goes along with the records.
    if (!s.guarded([&] { valuation = screenValuation(listed(), kind, s.list().lines.size()); }))
        return;
    screen_->open(std::move(valuation), kind);
}

void StockValuationsUi::openInventory(PriceKind kind)
{
    MainSession &s = frame_.session();
    // The inventory needs a non-empty list as well as the accepted reminder. The screen valuation
    // only needs the reminder.
    if (s.list().lines.empty() || !s.dialogs().ask(kInventoryReminder, "Przypomnienie"))
        return;
    InventorySettings settings;
    if (!s.guarded([&] {
            // The settings are read only after ensureInventorySettings has run for the same data
            // directory.
            ensureInventorySettings(s.dataDirectory().path);
            settings = readInventorySettings(s.dataDirectory().path);
        }))
        return;
    inventory_->open(kind, settings, s.today());
}

void StockValuationsUi::printInventory(const InventorySheet &sheet)
{
    MainSession &s = frame_.session();
    runInventorySheet(s.dialogs(), s.fonts(), printFontPath(), s.dataDirectory().path, sheet, listed());
}

void StockValuationsUi::quickTotal()
{
    MainSession &s = frame_.session();
    // An empty list gives no notice at all.
    if (s.list().lines.empty())
        return;
    StockTotals totals;
    if (!s.guarded([&] { totals = totalsOf(listed()); }))
        return;
    s.dialogs().inform(quickTotalNotice(totals), "Informacja");
}

} // namespace office::stock
