/*
 * Links the invoicing window to its side panels: the customer and goods pickers, the
 * overdue-payment notice, the list summary and the hand-over to the sales register program. The
 * constructor builds the panels and buttons, wires their signals, adds the menu entries and starts
 * a 100 ms timer. Each action loads its data inside the session's guarded call and returns early
 * when that call fails. Picked records go into the holder's card in a fixed order: takeWidgets,
 * then the core function, then write. The warehouse number kept by openWarehouse is the one
 * takeItem reads its record from.
 */
#include "invoicing/ui/invoice_links.h"

#include "common/codepage.h"
#include "common/collation.h"
#include "common/dialogs.h"
#include "common/files.h"
#include "common/system_programs.h"
#include "contacts/contact_record.h"
#include "invoicing/goods_withdrawal.h"
#include "invoicing/invoice_totals.h"
#include "invoicing/payment_control.h"
#include "invoicing/pickers.h"
#include "invoicing/register_summary.h"
#include "invoicing/sales_register.h"
#include "invoicing/stock_moves.h"
#include "invoicing/ui/invoicing_window.h"
#include "invoicing/ui/invoice_form.h"
#include "invoicing/ui/item_panel.h"
#include "invoicing/ui/picker_panel.h"
#include "invoicing/ui/register_panels.h"
#include "invoicing/ui/warehouse_tools.h"
#include "platform/launcher.h"
#include "platform/qt_text.h"
#include "stock/stock_record.h"

#include <QAction>
#include <QActionGroup>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

namespace office {

using namespace invoice;

InvoiceLinks::InvoiceLinks(InvoicingWindow &window) : QObject(&window), window_(window)
{
    // Both pickers are described by one aggregate: panel name, caption, list, search and close
    // object names, the close button's text, the hint lines, and a final flag, which is false for
    // customers and true for goods.
    Dialogs &dialogs = window.session().dialogs();
    customers_ = new PickerPanel(
        {QStringLiteral("Panel6"), QStringLiteral("Lista firm"), QStringLiteral("listafirm"),
         QStringLiteral("szukajfirmy"), QStringLiteral("Powrot_firmy"), QStringLiteral("Powrót"),
         {QStringLiteral("Kliknij dwa razy na wybranej firmie aby jej dane wstawić do faktury."),
          QStringLiteral("Aby szybko odszukać potrzebne dane, wpisz ciąg znaków w polu szukania i naciśnij Enter.")},
         false},
        dialogs, &window);
    goods_ = new PickerPanel({QStringLiteral("Panel4"), QStringLiteral("Magazyn"), QStringLiteral("listatowarow"),
                              QStringLiteral("szukanie"), QStringLiteral("Zamknij_magazyn"),
                              QStringLiteral("Zamknij magazyn"),
                              {QStringLiteral("Kliknij dwa razy na wybranym towarze aby wstawić go do dokumentu.")},
                              true},
                             dialogs, &window);
    notice_ = new PaymentNoticePanel(&window);
    summary_ = new SummaryPanel(&window);
    handOver_ = new SalesRegisterPanel(&window);
    // The warehouse tools are created for the item panel and placed on it, so their open and
    // withdraw buttons sit beside the item grid.
    tools_ = new WarehouseTools(window.itemPanel());
    window.itemPanel()->addTools(tools_);

    customerButton_ = new QPushButton(QStringLiteral("Z &bazy"), window.card());
    customerButton_->setObjectName(QStringLiteral("Odbiorca_z_bazy"));
    customerButton_->setToolTip(QStringLiteral("Wstawienie danych odbiorcy z bazy klientów"));
    window.card()->addBuyerButton(customerButton_);
    handOverButton_ = new QPushButton(QStringLiteral("Do ewidencji"), window.card());
    handOverButton_->setObjectName(QStringLiteral("Do_ewidencji"));
    window.card()->addButton(handOverButton_);

    connect(customerButton_, &QPushButton::clicked, this, &InvoiceLinks::openCustomers);
    connect(customers_, &PickerPanel::picked, this, &InvoiceLinks::takeCustomer);
    // Panels are shown and hidden only through the window's openPanel and closePanel.
    connect(customers_->closeButton(), &QPushButton::clicked, this, [this] { window_.closePanel(customers_); });
    connect(tools_->openButton(), &QPushButton::clicked, this, &InvoiceLinks::openWarehouse);
    connect(tools_->withdrawButton(), &QPushButton::clicked, this, &InvoiceLinks::withdraw);
    connect(goods_, &PickerPanel::picked, this, &InvoiceLinks::takeItem);
    connect(goods_->closeButton(), &QPushButton::clicked, this, &InvoiceLinks::closeWarehouse);
    // The item panel's back button closes the goods list only when the item panel is hidden at
    // that moment. Closing it through closeWarehouse also clears stockListOpen_, which the
    // withdraw button's state depends on.
    connect(window.itemPanel()->backButton(), &QPushButton::clicked, this, [this] {
        if (!window_.itemPanel()->isVisible())
            closeWarehouse();
    });
    connect(notice_->closeButton(), &QPushButton::clicked, this, [this] { window_.closePanel(notice_); });
    connect(summary_->backButton(), &QPushButton::clicked, this, [this] { window_.closePanel(summary_); });
    connect(handOverButton_, &QPushButton::clicked, this, &InvoiceLinks::openHandOver);
    connect(handOver_->browseButton(), &QPushButton::clicked, this, &InvoiceLinks::browseSalesRegister);
    connect(handOver_->runButton(), &QPushButton::clicked, this, &InvoiceLinks::handOver);
    connect(handOver_->cancelButton(), &QPushButton::clicked, this, [this] { window_.closePanel(handOver_); });
    buildMenus();

    // The timer drives refresh every 100 ms, so the enabled state of the warehouse buttons follows
    // the current row and the card type without further signals.
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &InvoiceLinks::refresh);
    timer_->start(100);
}

void InvoiceLinks::buildMenus()
{
    // Two checkable actions in one QActionGroup, so at most one of them shows as checked. startUp
    // and setPaymentChecking set which one.
    QMenu *control = new QMenu(QStringLiteral("Kontrola zaległych płatności"), window_.baseMenu());
    control->setObjectName(QStringLiteral("Kontrola"));
    auto *group = new QActionGroup(control);
    checkingOn_ = control->addAction(QStringLiteral("Włącz sprawdzanie"));
    checkingOn_->setObjectName(QStringLiteral("sp1"));
    checkingOff_ = control->addAction(QStringLiteral("Wyłącz spradzanie"));
    checkingOff_->setObjectName(QStringLiteral("sp2"));
    for (QAction *a : {checkingOn_, checkingOff_}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    connect(checkingOn_, &QAction::triggered, this, [this] { setPaymentChecking(true); });
    connect(checkingOff_, &QAction::triggered, this, [this] { setPaymentChecking(false); });
    // The submenu goes in before the base menu's last action, with a separator just above that
    // action. If the menu has no actions, insertMenu with nullptr appends the submenu and no
    // separator is added.
    const auto actions = window_.baseMenu()->actions();
    window_.baseMenu()->insertMenu(actions.isEmpty() ? nullptr : actions.last(), control);
    if (!actions.isEmpty())
        window_.baseMenu()->insertSeparator(actions.last());

    // The entries are added only if a menu named "Wydruki" exists in the menu bar. Otherwise
    // summarise and startRegisterViewer have no menu entry here.
    if (QMenu *prints = window_.menuBar()->findChild<QMenu *>(QStringLiteral("Wydruki"))) {
        QAction *sum = prints->addAction(QStringLiteral("Podliczenie dokumentów"));
        sum->setObjectName(QStringLiteral("Podliczenie"));
        connect(sum, &QAction::triggered, this, &InvoiceLinks::summarise);
        QAction *registers = prints->addAction(QStringLiteral("Rejestry faktur"));
        registers->setObjectName(QStringLiteral("Rejestry"));
        connect(registers, &QAction::triggered, this, &InvoiceLinks::startRegisterViewer);
    }
}

// Copies the loaded settings onto the tools' warehouse names and onto the check mark of the
// payment-checking menu.
void InvoiceLinks::startUp()
{
    tools_->setWarehouseNames(window_.settings().warehouseNames);
    (window_.settings().paymentChecking ? checkingOn_ : checkingOff_)->setChecked(true);
}

std::string InvoiceLinks::dataDirectory() const
{
    return window_.session().dataDirectory().path;
}

// The size is the panel's size hint, grown to at least width×height and then capped to the central
// area, and the panel is centred there. Example: a hint of 300×250 with 393×193 gives 393×250, and
// the top-left corner is the area's centre minus (196, 125).
void InvoiceLinks::place(QWidget *panel, int width, int height)
{
    const QRect area = window_.centralWidget()->geometry();
    const QSize size = panel->sizeHint().expandedTo(QSize(width, height)).boundedTo(area.size());
    panel->setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
}

void InvoiceLinks::openCustomers()
{
    // The remembered customer discount is dropped before the list loads, so it is gone even if
    // loading fails.
    window_.forgetCustomerDiscount();
    RecordList list;
    const auto collation = makePolishCollation();
    if (!window_.session().guarded([&] { list = customerList(dataDirectory(), *collation); }))
        return;
    customers_->setList(std::move(list));
    // The customer list covers the central widget inset by 8 pixels on each side.
    customers_->setGeometry(window_.centralWidget()->geometry().adjusted(8, 8, -8, -8));
    window_.openPanel(customers_);
    customers_->view()->setFocus();
}

// line indexes the picker's current list. pickedRecord reads that record from the clients file and
// gives nothing when it is not found, which shows the "gone" notice.
void InvoiceLinks::takeCustomer(int line)
{
    MainSession &session = window_.session();
    std::optional<Record> contact;
    if (!session.guarded([&] {
            contact = pickedRecord(clientsPath(dataDirectory()), contact::kRecordSize, customers_->list(), line);
        }))
        return;
    if (!contact) {
        session.dialogs().inform(kCustomerGoneNotice, "Informacja");
        return;
    }
    InvoiceForm *form = window_.card();
    form->takeWidgets();
    // invoice::takeCustomer fills the buyer into the card and returns the discount that the window
    // keeps for later items.
    window_.rememberCustomerDiscount(invoice::takeCustomer(*contact, form->holder().card));
    form->write(form->holder().card);
    window_.closePanel(customers_);
    // The unpaid-document search runs only with payment checking on. It matches the card's three
    // buyer name lines in the main file. A failed search or no match ends quietly, and the picker
    // is already closed by then.
    if (!window_.settings().paymentChecking)
        return;
    const InvoiceCard &card = form->holder().card;
    std::optional<UnpaidDocument> unpaid;
    if (!session.guarded([&] {
            unpaid = findUnpaidDocument(session.dataPath(session.files().mainFile), card.text(nazwa1),
                                        card.text(nazwa2), card.text(nazwa3));
        }) ||
        !unpaid)
        return;
    notice_->setLines(unpaidNoticeLines(*unpaid));
    place(notice_, 393, 193);
    window_.openPanel(notice_);
}

// The warehouse number is read once and kept in openWarehouse_, so takeItem reads from the
// warehouse that was listed even if the tools' choice changes while the list is open.
void InvoiceLinks::openWarehouse()
{
    const int warehouse = tools_->warehouse();
    RecordList list;
    if (!window_.session().guarded([&] { list = stockList(dataDirectory(), warehouse, tools_->level()); }))
        return;
    stockListOpen_ = true;
    openWarehouse_ = warehouse;
    goods_->setTitle(tools_->warehouseCaption());
    goods_->searchEdit()->clear();
    goods_->setList(std::move(list));
    // The goods list takes the item panel's geometry and covers it while it is open.
    goods_->setGeometry(window_.itemPanel()->geometry());
    window_.openPanel(goods_);
    goods_->view()->setFocus();
}

// The grid row is taken before anything else. With no current row (negative) the picked item is
// not inserted, but the warehouse list still closes.
void InvoiceLinks::takeItem(int line)
{
    MainSession &session = window_.session();
    ItemPanel *items = window_.itemPanel();
    const int row = items->currentRow();
    std::optional<Record> item;
    if (!session.guarded([&] {
            item = pickedRecord(warehousePath(dataDirectory(), openWarehouse_), stock::kRecordSize, goods_->list(),
                                line);
        }))
        return;
    if (!item) {
        session.dialogs().inform(kItemGoneNotice, "Informacja");
        return;
    }
    if (row >= 0) {
        InvoiceForm *form = window_.card();
        form->takeWidgets();
        invoice::takeItem(*item, openWarehouse_, row, items->priceMode(), tools_->level(), form->holder().card);
        form->write(form->holder().card);
        // The cursor moves to the quantity column of the filled row.
        items->grid()->setCurrentCell(row, kQuantity);
    }
    // The zero-delay single shot runs after the current event has finished, so it focuses the grid
    // after the closing panel's own focus changes.
    closeWarehouse();
    // Once the panels have given the focus back: the quantity is typed next.
    QTimer::singleShot(0, items->grid(), [items] { items->grid()->setFocus(); });
}

void InvoiceLinks::closeWarehouse()
{
    stockListOpen_ = false;
    window_.closePanel(goods_);
}

// showCard is handed to withdrawGoods, which decides when to call it. If computeTotals gives no
// totals, the net, VAT and gross fields keep what write put there. The totals are converted from
// CP1250 before display.
void InvoiceLinks::withdraw()
{
    InvoiceForm *form = window_.card();
    const int row = window_.itemPanel()->currentRow();
    form->takeWidgets();
    // The totals follow the emptied row before the document is saved with it.
    const auto showCard = [this, form] {
        form->write(form->holder().card);
        const TotalsOutcome outcome = computeTotals(window_.itemPanel()->cells(), form->holder().card.type);
        if (!outcome.totals)
            return;
        form->edit(netto)->setText(qs(cp1250ToUtf8(outcome.totals->netto)));
        form->edit(vat)->setText(qs(cp1250ToUtf8(outcome.totals->vat)));
        form->edit(brutto)->setText(qs(cp1250ToUtf8(outcome.totals->brutto)));
    };
    // The window switches to its list only when withdrawGoods reports success.
    if (withdrawGoods(window_.session(), window_.lifecycle(), form->holder().card, row, showCard))
        window_.showList();
}

// The setting changes only if writing it to the data directory succeeds. The check mark is then
// reset from the setting, so after a failed write the old action shows checked again.
void InvoiceLinks::setPaymentChecking(bool on)
{
    if (window_.session().guarded([&] { writePaymentChecking(dataDirectory(), on); }))
        window_.settings().paymentChecking = on;
    (window_.settings().paymentChecking ? checkingOn_ : checkingOff_)->setChecked(true);
}

// Sums the session's current list against the main file and shows the texts in the summary panel,
// placed at 369×185 or larger.
void InvoiceLinks::summarise()
{
    MainSession &session = window_.session();
    RegisterSummary summary;
    if (!session.guarded(
            [&] { summary = summariseList(session.dataPath(session.files().mainFile), session.list()); }))
        return;
    const SummaryTexts texts = summaryTexts(summary);
    summary_->setSums(texts.netto, texts.vat, texts.brutto, texts.checked, texts.remarks);
    place(summary_, 369, 185);
    window_.openPanel(summary_);
}

// Users who are not boss get the refusal dialog and nothing starts. Otherwise the viewer starts
// with the single argument "1", and a failed start only shows a notice.
void InvoiceLinks::startRegisterViewer()
{
    MainSession &session = window_.session();
    if (!session.boss()) {
        session.dialogs().denyToOrdinaryUser();
        return;
    }
    if (!window_.launcher().start(kRegisterViewerProgram, {"1"}))
        session.dialogs().inform(kRegisterViewerMissing, "Informacja");
}

// The panel gets the stored program folder, the card's gross amount, and the number joined to the
// extension by a backslash, such as "12" and "FV" giving "12\FV".
void InvoiceLinks::openHandOver()
{
    std::string folder;
    if (!window_.session().guarded([&] { folder = readSalesRegisterFolder(dataDirectory()); }))
        return;
    InvoiceForm *form = window_.card();
    handOver_->open(qs(folder), form->edit(brutto)->text(),
                    form->edit(numer)->text() + QLatin1Char('\\') + form->edit(rozszerzenie)->text());
    place(handOver_, 526, 279);
    window_.openPanel(handOver_);
    handOver_->grossEdit()->setFocus();
}

// Cancelling the file dialog leaves the folder edit unchanged. A chosen program puts its folder
// there.
void InvoiceLinks::browseSalesRegister()
{
    FileDialogRequest request;
    request.title = "Wskaż program Ewidencja sprzedaży";
    request.filter = "Programy|salesbook.exe salesbook";
    request.defaultExtension = "exe";
    request.startFolder = us(handOver_->folderEdit()->text());
    if (const auto chosen = window_.session().dialogs().openFile(request))
        handOver_->folderEdit()->setText(qs(folderOfProgram(*chosen)));
}

// The folder is saved before the program is looked for, so even a folder without the program is
// written.
void InvoiceLinks::handOver()
{
    MainSession &session = window_.session();
    Dialogs &dialogs = session.dialogs();
    const std::string folder = us(handOver_->folderEdit()->text());
    if (!session.guarded([&] { writeSalesRegisterFolder(dataDirectory(), folder); }))
        return;
    // With the program missing, the panel closes after the notice.
    if (!companionIn(folder, kSalesRegisterProgram)) {
        dialogs.inform(kSalesRegisterMissing, "Informacja");
        window_.closePanel(handOver_);
        return;
    }
    InvoiceForm *form = window_.card();
    const SalesRegisterCall call =
        salesRegisterCall(us(form->edit(data)->text()), us(handOver_->grossEdit()->text()),
                          handOver_->firmRadio()->isChecked(), us(form->edit(numer)->text()),
                          us(form->edit(rozszerzenie)->text()));
    // Refused: the panel stays, for the amount to be put right.
    if (!call.refusal.empty()) {
        dialogs.inform(call.refusal, "Informacja");
        return;
    }
    // A failed start only shows a notice, and the panel closes either way.
    if (!window_.launcher().startIn(folder, kSalesRegisterProgram, call.arguments))
        dialogs.inform(kSalesRegisterNotStarted, "Informacja");
    window_.closePanel(handOver_);
}

// Open is enabled only when a row is current and its name cell is empty. Withdraw is enabled while
// no goods list is open and the card type is not 8.
void InvoiceLinks::refresh()
{
    ItemPanel *items = window_.itemPanel();
    const int row = items->currentRow();
    tools_->openButton()->setEnabled(row >= 0 && items->cell(row, kName).isEmpty());
    tools_->withdrawButton()->setEnabled(!stockListOpen_ && window_.card()->holder().card.type != 8);
}

} // namespace office
