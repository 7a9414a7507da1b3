/*
 * The invoicing main window puts the document card, item grid, currency panel and type panel
 * together, wires their buttons to handlers and builds the menus. Card actions (adding, saving,
 * deleting) go through `life_`, and `afterAction` then refreshes the list and the caption of the
 * new button. Every change to the item grid follows one pattern: copy the cells into an
 * `ItemGrid`, run a computation on the copy, write the copy back and show any notice it returns.
 * `tick` recomputes the derived parts of the card: bill rate marks, the VAT table, the amount in
 * words and the currency labels. `runInvoicing` creates the application, dialogs, settings,
 * session and window, and runs the window.
 */
#include "invoicing/ui/faktura_window.h"

#include "common/codepage.h"
#include "common/startup.h"
#include "common/text_window_logic.h"
#include "invoicing/document_types.h"
#include "invoicing/invoice_list.h"
#include "invoicing/invoice_totals.h"
#include "invoicing/ui/currency_panel.h"
#include "invoicing/ui/invoice_browser_tools.h"
#include "invoicing/ui/invoice_form.h"
#include "invoicing/ui/item_panel.h"
#include "invoicing/ui/type_panel.h"
#include "platform/description_panel.h"
#include "platform/program_start.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

using namespace invoice;

namespace {

// Each source is a lambda that captures `session` or `settings` by reference, so the value is read
// when the form asks for it, not when the form is built. Both objects must therefore outlive the
// form.
InvoiceForm::Environment formEnvironment(MainSession &session, InvoicingSettings &settings)
{
    InvoiceForm::Environment e;
    e.sources.dataDirectory = [&session] { return session.dataDirectory().path; };
    e.sources.today = [] { return todayText(); };
    e.sources.defaultPaymentForm = [&settings] { return settings.defaultPaymentForm; };
    e.pictureFolder = [&session] { return session.dataPath("OBRAZKI"); };
    e.startDate = [&session] { return session.today(); };
    return e;
}

} // namespace

// `form_` is handed `items_` and `currency_`, and `numbering_` and `life_` reach into `form_`, so
// each of these needs the earlier ones to be built already.
FakturaWindow::FakturaWindow(MainSession &session, InvoicingSettings &settings, QWidget *parent)
    : MainFrame(session, parent), settings_(settings), items_(new ItemPanel(this)),
      currency_(new CurrencyPanel(this)), types_(new TypePanel(this)),
      form_(new InvoiceForm(formEnvironment(session, settings), items_, currency_, cardArea())),
      numbering_([&session] { return session.dataDirectory().path; }, form_->holder().card),
      life_(session, *form_, &numbering_), actions_(session, settings)
{
    setObjectName(QStringLiteral("Tfaktura_f"));
    countLabel()->setObjectName(QStringLiteral("Label90"));
    // A stretch factor of 1 lets the card take the spare height of the card area.
    cardLayout()->addWidget(form_, 1);
    // "Opis dokumentu": the description of the document on the card.
    form_->addButton(descriptionPanel()->createOpenButton(cardArea(), [this] {
        // The subject is computed at each click, so the description follows the document now on
        // the card: its identifier, its first buyer name line and the number read from the fields.
        return DescriptionPanel::Subject{form_->identifier(), us(form_->edit(nazwa1)->text()),
                                         documentNumberText(form_->read())};
    }));

    // Each card button leads to a handler that finishes with `afterAction`, except "Koniec", which
    // goes straight to the frame's exit request.
    connect(form_->newButton(), &QPushButton::clicked, this, &FakturaWindow::newOrCancel);
    connect(form_->saveButton(), &QPushButton::clicked, this, &FakturaWindow::saveDocument);
    connect(form_->deleteButton(), &QPushButton::clicked, this, &FakturaWindow::deleteDocument);
    connect(form_->itemsButton(), &QPushButton::clicked, this, &FakturaWindow::openItems);
    connect(form_->endButton(), &QPushButton::clicked, this, &MainFrame::requestExit);
    connect(items_->backButton(), &QPushButton::clicked, this, &FakturaWindow::closeItems);
    connect(items_->currencyButton(), &QPushButton::clicked, this, &FakturaWindow::openCurrency);
    connect(items_->discountButton(), &QPushButton::clicked, this, &FakturaWindow::applyCustomerDiscount);
    // Entering a row and choosing gross prices both go through copy-compute-write handlers on the
    // grid.
    connect(items_, &ItemPanel::rowEntered, this, &FakturaWindow::computeRow);
    connect(items_, &ItemPanel::grossPricesChosen, this, &FakturaWindow::takeGrossPrices);
    connect(types_, &TypePanel::chosen, this, &FakturaWindow::chooseType);
    connect(currency_->backButton(), &QPushButton::clicked, this, [this] { closePanel(currency_); });
    setNewRecordButton(form_->newButton());
    // Menus are built last because `InvoiceBrowserTools` at the end of `buildMenus` needs the
    // frame, its session table and its view menu ready.
    buildMenus();
}

void FakturaWindow::buildMenus()
{
    // `slot` may be a member function pointer or a lambda; both are connected with `this` as
    // context, so the connection ends when the window is destroyed.
    const auto item = [this](QMenu *menu, const QString &caption, const QString &name, auto slot) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction *exit = baseMenu()->addAction(QStringLiteral("&Wyjście z programu"));
    exit->setObjectName(QStringLiteral("Wyjscie"));
    connect(exit, &QAction::triggered, this, &MainFrame::requestExit);

    edit_ = addMainMenu(QStringLiteral("&Edycja"), QStringLiteral("Edycja"));
    item(edit_, QStringLiteral("Typ dokumentów"), QStringLiteral("Typ_dokumentow"), &FakturaWindow::openTypes);
    edit_->addSeparator();
    // Each of these settings items passes straight through to `actions_`.
    item(edit_, QStringLiteral("Ustalenie numeratora"), QStringLiteral("Numerator"),
         [this] { actions_.setNumber(); });
    item(edit_, QStringLiteral("Ustalenie rozszerzenia numeratora"), QStringLiteral("Rozszerzenie_numeratora"),
         [this] { actions_.setExtension(); });
    item(edit_, QStringLiteral("Domyślna forma płatności"), QStringLiteral("Forma_platnosci"),
         [this] { actions_.setDefaultPaymentForm(); });
    item(edit_, QStringLiteral("Edytor form płatności"), QStringLiteral("Edytor_form"),
         &FakturaWindow::editPaymentForms);
    item(edit_, QStringLiteral("Miejscowość"), QStringLiteral("Miejscowosc"), [this] { actions_.setPlace(); });
    item(edit_, QStringLiteral("Podpis wystawcy dokumentów"), QStringLiteral("Podpis_wystawcy"),
         [this] { actions_.setSignature(); });

    // The view menu has to exist before the list font item is added to it and before the browser
    // tools add their view items.
    buildViewMenu();
    addListFontItem(viewMenu());
    // "Wydruki" is created empty here; other code adds its printout items to it.
    addMainMenu(QStringLiteral("Wyd&ruki"), QStringLiteral("Wydruki"));
    QMenu *extras = addMainMenu(QStringLiteral("&Dodatki"), QStringLiteral("Dodatki"));
    addCompanyDataItem(extras);
    addSharedExtras(extras);
    // The tools object takes the frame as its QObject parent, so the frame owns it.
    new InvoiceBrowserTools(*this);
}

void FakturaWindow::startUp()
{
    // The base start-up runs first; the payment forms and the new-document hint come from
    // `settings_` afterwards.
    MainFrame::startUp();
    form_->setPaymentForms(settings_.paymentForms);
    form_->showNewDocumentHint(settings_.documentType);
    // With no document opened the card keeps the heading of the type setting
    // that the start-up gives it.
    if (session().openedIdentifier().empty()) {
        // The card's type is set so that later computations (`cardType`) use the configured
        // document type even before any record is shown.
        form_->holder().card.type = settings_.documentType;
        const DocumentType &t = documentType(settings_.documentType);
        form_->showHeading(QString::fromUtf8(t.heading1), qs(startUpHeading2(settings_.documentType)));
    }
}

void FakturaWindow::clearCard()
{
    form_->clearFields();
}

void FakturaWindow::showBuffer()
{
    form_->showRecord(session().buffer());
}

void FakturaWindow::afterAction()
{
    showList();
    // While a document is being added the list is disabled, and the new button reads "Zaniechaj"
    // instead of "Nowy dokument".
    list()->setEnabled(!session().adding());
    form_->newButton()->setText(session().adding() ? QStringLiteral("Zaniechaj") : QStringLiteral("Nowy dokument"));
}

void FakturaWindow::newOrCancel()
{
    life_.toggleAdding();
    afterAction();
}

void FakturaWindow::saveDocument()
{
    life_.save();
    afterAction();
}

void FakturaWindow::deleteDocument()
{
    life_.remove();
    afterAction();
}

void FakturaWindow::openItems()
{
    // Panels are placed again before opening, so a panel opened after a resize still fits the
    // central area.
    placePanels();
    openPanel(items_);
    items_->grid()->setFocus();
}

void FakturaWindow::closeItems()
{
    // A notice is shown whether or not totals were produced. Only a result with totals fills the
    // card's totals.
    const TotalsOutcome outcome = computeTotals(items_->cells(), cardType());
    if (outcome.notice)
        showNotice(*outcome.notice);
    // Refused totals keep the panel open, so the row at fault can be mended.
    if (!outcome.totals)
        return;
    // The totals arrive in CP1250 and are converted to UTF-8 for the read-only total fields.
    form_->edit(netto)->setText(qs(cp1250ToUtf8(outcome.totals->netto)));
    form_->edit(vat)->setText(qs(cp1250ToUtf8(outcome.totals->vat)));
    form_->edit(brutto)->setText(qs(cp1250ToUtf8(outcome.totals->brutto)));
    // The currency panel is closed too, since it can be open on top of the item panel.
    closePanel(currency_);
    closePanel(items_);
}

int FakturaWindow::cardType() const
{
    return form_->holder().card.type;
}

void FakturaWindow::showNotice(const Notice &notice)
{
    session().dialogs().inform(notice.text, notice.title);
}

void FakturaWindow::computeRow(int row)
{
    // `enterRow` works on a copy of the cells, and the copy is written back in full. The price
    // mode it returns replaces the panel's mode even when a notice is shown.
    ItemGrid grid = items_->cells();
    const EnterOutcome outcome = enterRow(grid, row, items_->priceMode(), cardType());
    items_->setCells(grid);
    items_->setPriceMode(outcome.mode);
    if (outcome.notice)
        showNotice(*outcome.notice);
}

void FakturaWindow::takeGrossPrices(int row)
{
    ItemGrid grid = items_->cells();
    // The grid is written back whether or not a notice comes back.
    const auto notice = chooseGrossPrices(grid, row);
    items_->setCells(grid);
    if (notice)
        showNotice(*notice);
}

void FakturaWindow::applyCustomerDiscount()
{
    // With no pending customer discount the button does nothing.
    if (!customerDiscount_)
        return;
    ItemGrid grid = items_->cells();
    const DiscountOutcome outcome = applyDiscount(grid, *customerDiscount_);
    // When the discount is refused the grid is not written back and the pending discount is kept,
    // so the button can try again.
    if (outcome.notice) {
        showNotice(*outcome.notice);
        return;
    }
    items_->setCells(grid);
    if (outcome.footer)
        form_->edit(stopka2)->setText(qs(*outcome.footer));
    // The discount is dropped once applied, so a second press does nothing until a new discount is
    // set.
    customerDiscount_.reset();
}

void FakturaWindow::openCurrency()
{
    placePanels();
    openPanel(currency_);
    currency_->rateEdit()->setFocus();
}

void FakturaWindow::openTypes()
{
    // The settings' type is the fallback. If the guarded read of the stored type fails, `type`
    // keeps that value.
    int type = settings_.documentType;
    session().guarded([&] { type = readDocumentType(session().dataDirectory().path); });
    placePanels();
    types_->open(type);
    openPanel(types_);
}

void FakturaWindow::chooseType(int type)
{
    // A result of 0 leaves the heading and hint unchanged; the panel closes either way.
    const int stored = actions_.chooseType(type);
    if (stored != 0) {
        form_->showHeading(stored);
        form_->showNewDocumentHint(stored);
    }
    closePanel(types_);
}

void FakturaWindow::editPaymentForms()
{
    // The text window opens only when `actions_` allows editing the payment forms.
    if (actions_.mayEditPaymentForms())
        openTextWindow(paymentFormsRequest());
}

void FakturaWindow::placePanels()
{
    // The item panel fills the central area minus an 8-pixel margin. The type and currency panels
    // are centred at their size hint but no smaller than 361×241 and 260×150. For example, an
    // 800×600 area at the origin has centre (399, 299), so a 361×241 type panel gets its top-left
    // corner at (219, 179).
    QRect area = centralWidget()->geometry();
    items_->setGeometry(area.adjusted(8, 8, -8, -8));
    const QSize typeSize = types_->sizeHint().expandedTo(QSize(361, 241));
    types_->setGeometry(QRect(area.center() - QPoint(typeSize.width() / 2, typeSize.height() / 2), typeSize));
    const QSize currencySize = currency_->sizeHint().expandedTo(QSize(260, 150));
    currency_->setGeometry(
        QRect(area.center() - QPoint(currencySize.width() / 2, currencySize.height() / 2), currencySize));
}

void FakturaWindow::resizeEvent(QResizeEvent *event)
{
    // The panels are not in a layout, so each resize must place them again.
    MainFrame::resizeEvent(event);
    placePanels();
}

void FakturaWindow::tick()
{
    // Runs periodically, so the button caption and the derived card parts follow the session and
    // the grid without an explicit call.
    form_->newButton()->setText(session().adding() ? QStringLiteral("Zaniechaj") : QStringLiteral("Nowy dokument"));
    refreshDocument();
}

void FakturaWindow::refreshDocument()
{
    const int type = cardType();
    ItemGrid grid = items_->cells();
    // The grid is written back only when `markBillRate` reports a change, which avoids rewriting
    // the cells on every tick.
    if (markBillRate(grid, items_->currentRow(), type))
        items_->setCells(grid);
    // Bills get no VAT table. For other types the four rows of the table are copied, with the rate
    // text converted from CP1250.
    if (!isBill(type)) {
        const VatTable table = buildVatTable(grid);
        ItemPanel::VatRows rows;
        for (std::size_t r = 0; r < 4; ++r)
            rows[r] = {cp1250ToUtf8(table.rows[r].rate), table.rows[r].net, table.rows[r].vat, table.rows[r].gross};
        items_->setVatRows(rows);
    }
    const Currency currency = currency_->euro() ? Currency::Euro : Currency::Zloty;
    // Words are computed only in automatic mode. The gross total is converted back to CP1250 for
    // `amountWordsField`.
    if (form_->automaticWords()) {
        const WordsField words = amountWordsField(utf8ToCp1250(us(form_->edit(brutto)->text())), currency);
        const QString text = qs(words.text);
        // The text is set only when it changed, so the cursor and any selection are not reset on
        // every tick.
        if (form_->words()->text() != text) {
            form_->words()->setText(text);
            form_->words()->setCursorPosition(0); // a long text read from its beginning
        }
        // A problem with the amount appears as placeholder text; with no problem the placeholder
        // is cleared.
        form_->words()->setPlaceholderText(words.problem ? qs(*words.problem) : QString());
    }
    // The code is built from the data and size of `currencyCode`'s result and read as Latin-1.
    const QString code = QString::fromLatin1(currencyCode(currency).data(), int(currencyCode(currency).size()));
    for (QLabel *label : form_->currencyLabels())
        label->setText(code);
    currency_->showRateForCurrency();
}

int runInvoicing(int argc, char **argv)
{
    // The dialogs object is created before the session, which takes it, and is reparented to the
    // window only once the window exists.
    QApplication app(argc, argv);
    installPolishTranslations(app);
    QtDialogs dialogs;
    InvoicingSettings settings;
    MainSession session(invoicingProgramSetup(&settings), dialogs, currentDirectory(), argumentList(argc, argv));
    FakturaWindow main(session, settings);
    dialogs.setParent(&main);
    return runMainWindow(app, main, dialogs, {});
}

} // namespace office
