/*
 * Runs the invoicing program's main window: the document card (InvoiceForm) sits beside the
 * register list, and the item, currency, type, print and template panels are laid over the window
 * and opened from the card's buttons and the menus. The new, save and delete steps go to
 * RecordLifecycle, setting changes go to SettingsActions, and the sums and VAT work goes to core
 * functions. Before those functions act, the card's widgets are copied into the holder's card with
 * takeWidgets, and the result is written back afterwards. tick keeps the button states, VAT table,
 * amount in words and currency labels current. runInvoicing builds the application, session and
 * window and runs the event loop.
 */
#include "invoicing/ui/invoicing_window.h"

#include "common/codepage.h"
#include "common/printout.h"
#include "common/startup.h"
#include "common/text_window_logic.h"
#include "invoicing/corrections.h"
#include "invoicing/document_printing.h"
#include "invoicing/document_templates.h"
#include "invoicing/document_types.h"
#include "invoicing/invoice_list.h"
#include "invoicing/invoice_totals.h"
#include "invoicing/ui/currency_panel.h"
#include "invoicing/ui/einvoice_actions.h"
#include "invoicing/ui/invoice_browser_tools.h"
#include "invoicing/ui/invoice_form.h"
#include "invoicing/ui/invoice_links.h"
#include "invoicing/ui/item_panel.h"
#include "invoicing/ui/print_panel.h"
#include "invoicing/ui/template_panel.h"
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

// Each source is a lambda that captures session or settings by reference, so it reads the value
// when the form calls it, not when the form is built. A payment form changed later from the menu
// is therefore seen, and session and settings must outlive the form.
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

// Members are initialised in their declaration order. form_ uses items_ and currency_, numbering_
// reads form_'s card, and life_ takes both, so the header must keep them declared in this order.
InvoicingWindow::InvoicingWindow(MainSession &session, InvoicingSettings &settings, QWidget *parent)
    : MainFrame(session, parent), settings_(settings), items_(new ItemPanel(this)),
      currency_(new CurrencyPanel(this)), types_(new TypePanel(this)), print_(new PrintPanel(this)),
      templates_(new TemplatePanel(this)),
      form_(new InvoiceForm(formEnvironment(session, settings), items_, currency_, cardArea())),
      numbering_([&session] { return session.dataDirectory().path; }, form_->holder().card),
      life_(session, *form_, &numbering_), actions_(session, settings)
{
    setObjectName(QStringLiteral("Tfaktura_f"));
    countLabel()->setObjectName(QStringLiteral("Label90"));
    cardLayout()->addWidget(form_, 1);
    // "Opis dokumentu": the description of the document on the card.
    form_->addButton(descriptionPanel()->createOpenButton(cardArea(), [this] {
        // The subject is built at each click, so it carries the card's current identifier, first
        // name field and document number.
        return DescriptionPanel::Subject{form_->identifier(), us(form_->edit(nazwa1)->text()),
                                         documentNumberText(form_->read())};
    }));

    connect(form_->newButton(), &QPushButton::clicked, this, &InvoicingWindow::newOrCancel);
    connect(form_->saveButton(), &QPushButton::clicked, this, &InvoicingWindow::saveDocument);
    connect(form_->deleteButton(), &QPushButton::clicked, this, &InvoicingWindow::deleteDocument);
    connect(form_->itemsButton(), &QPushButton::clicked, this, &InvoicingWindow::openItems);
    connect(form_->endButton(), &QPushButton::clicked, this, &MainFrame::requestExit);
    connect(items_->backButton(), &QPushButton::clicked, this, &InvoicingWindow::closeItems);
    connect(items_->currencyButton(), &QPushButton::clicked, this, &InvoicingWindow::openCurrency);
    connect(items_->discountButton(), &QPushButton::clicked, this, &InvoicingWindow::applyCustomerDiscount);
    connect(items_, &ItemPanel::rowEntered, this, &InvoicingWindow::computeRow);
    connect(items_, &ItemPanel::grossPricesChosen, this, &InvoicingWindow::takeGrossPrices);
    connect(types_, &TypePanel::chosen, this, &InvoicingWindow::chooseType);
    // The back and cancel buttons of these panels only close them and leave the card untouched.
    connect(currency_->backButton(), &QPushButton::clicked, this, [this] { closePanel(currency_); });
    connect(form_->printButton(), &QPushButton::clicked, this, &InvoicingWindow::openPrintPanel);
    connect(print_, &PrintPanel::printRequested, this, &InvoicingWindow::printDocument);
    connect(print_->cancelButton(), &QPushButton::clicked, this, [this] { closePanel(print_); });
    connect(templates_->saveButton(), &QPushButton::clicked, this, &InvoicingWindow::saveTemplate);
    connect(templates_->loadButton(), &QPushButton::clicked, this, &InvoicingWindow::loadTemplate);
    connect(templates_->closeButton(), &QPushButton::clicked, this, [this] { closePanel(templates_); });
    connect(form_->saveFootersButton(), &QPushButton::clicked, this, &InvoicingWindow::saveFooters);
    connect(form_->loadFootersButton(), &QPushButton::clicked, this, &InvoicingWindow::loadFooters);
    setNewRecordButton(form_->newButton());
    buildMenus();
    // links_ stays null until this point, and startUp dereferences it, so startUp may only run
    // after construction.
    links_ = new InvoiceLinks(*this);
}

void InvoicingWindow::buildMenus()
{
    // The helper creates the action, names it and connects it to either a member slot or a lambda.
    // It returns the action so a caller can keep it, as printItem_ is kept.
    const auto item = [this](QMenu *menu, const QString &caption, const QString &name, auto slot) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction *exit = baseMenu()->addAction(QStringLiteral("&Wyjście z programu"));
    exit->setObjectName(QStringLiteral("Wyjscie"));
    connect(exit, &QAction::triggered, this, &MainFrame::requestExit);

    // edit_ is kept because EInvoiceActions later adds its settings to this menu and editMenu()
    // exposes it.
    edit_ = addMainMenu(QStringLiteral("&Edycja"), QStringLiteral("Edycja"));
    item(edit_, QStringLiteral("Typ dokumentów"), QStringLiteral("Typ_dokumentow"), &InvoicingWindow::openTypes);
    item(edit_, QStringLiteral("Szablony dokumentów"), QStringLiteral("Szablony_dokumentow"),
         &InvoicingWindow::openTemplates);
    edit_->addSeparator();
    item(edit_, QStringLiteral("Ustalenie numeratora"), QStringLiteral("Numerator"),
         [this] { actions_.setNumber(); });
    item(edit_, QStringLiteral("Ustalenie rozszerzenia numeratora"), QStringLiteral("Rozszerzenie_numeratora"),
         [this] { actions_.setExtension(); });
    item(edit_, QStringLiteral("Domyślna forma płatności"), QStringLiteral("Forma_platnosci"),
         [this] { actions_.setDefaultPaymentForm(); });
    item(edit_, QStringLiteral("Edytor form płatności"), QStringLiteral("Edytor_form"),
         &InvoicingWindow::editPaymentForms);
    item(edit_, QStringLiteral("Miejscowość"), QStringLiteral("Miejscowosc"), [this] { actions_.setPlace(); });
    item(edit_, QStringLiteral("Podpis wystawcy dokumentów"), QStringLiteral("Podpis_wystawcy"),
         [this] { actions_.setSignature(); });

    buildViewMenu();
    addListFontItem(viewMenu());
    QMenu *printouts = addMainMenu(QStringLiteral("Wyd&ruki"), QStringLiteral("Wydruki"));
    // printItem_ is kept so tick can enable it in step with the card's print button.
    printItem_ = item(printouts, QStringLiteral("Drukuj dokument"), QStringLiteral("Drukuj_dokument"),
                      &InvoicingWindow::openPrintPanel);
    QMenu *extras = addMainMenu(QStringLiteral("&Dodatki"), QStringLiteral("Dodatki"));
    addCompanyDataItem(extras);
    addSharedExtras(extras);
    new InvoiceBrowserTools(*this);
    einvoices_ = new EInvoiceActions(*this, *form_, printouts);
    einvoices_->addSettings(edit_);
}

void InvoicingWindow::startUp()
{
    // The base start-up runs first; the payment forms, the new-document hint and the links all use
    // settings that it has read.
    MainFrame::startUp();
    form_->setPaymentForms(settings_.paymentForms);
    form_->showNewDocumentHint(settings_.documentType);
    links_->startUp();
    // With no document opened the card keeps the heading of the type setting
    // that the start-up gives it.
    if (session().openedIdentifier().empty()) {
        // The card's type drives cardType(), which the totals, VAT table and bill checks follow,
        // so it is set from the setting before any document is shown.
        form_->holder().card.type = settings_.documentType;
        const DocumentType &t = documentType(settings_.documentType);
        form_->showHeading(QString::fromUtf8(t.heading1), qs(startUpHeading2(settings_.documentType)));
    }
}

void InvoicingWindow::clearCard()
{
    form_->clearFields();
}

void InvoicingWindow::showBuffer()
{
    form_->showRecord(session().buffer());
}

void InvoicingWindow::afterAction()
{
    showList();
    list()->setEnabled(!session().adding());
    form_->newButton()->setText(session().adding() ? QStringLiteral("Zaniechaj") : QStringLiteral("Nowy dokument"));
}

void InvoicingWindow::newOrCancel()
{
    // This is read before toggleAdding flips the adding state. The correction branch then runs
    // only when this call actually entered adding mode, not when it cancelled or was refused.
    const bool starting = !session().adding();
    life_.toggleAdding();
    // A correction starts from the document it corrects.
    if (starting && session().adding() && isCorrection(cardType()))
        changeCard([this](InvoiceCard &card) {
            // The lambda always returns true, so the card is written back even when nothing was
            // copied. The VAT table is cleared only when a source document was copied, and tick's
            // refreshDocument then rebuilds it from the grid.
            const bool copied =
                startCorrection(session().dialogs(), session().dataPath(session().files().mainFile), card);
            if (copied)
                items_->clearVatTable();
            return true;
        });
    afterAction();
}

std::string InvoicingWindow::dataDirectory()
{
    return session().dataDirectory().path;
}

void InvoicingWindow::changeCard(const std::function<bool(InvoiceCard &)> &change)
{
    // The typed values are taken first so the change sees them. They are written back only when
    // the change reports success, so a refused load leaves the widgets as they were.
    form_->takeWidgets();
    if (change(form_->holder().card))
        form_->write(form_->holder().card);
}

void InvoicingWindow::openPrintPanel()
{
    // isEnabledTo checks the button and its parents up to the card area, so the menu item does
    // nothing while the card's print button is off.
    if (!form_->printButton()->isEnabledTo(cardArea()))
        return;
    placePanels();
    openPanel(print_);
    print_->printButton()->setFocus();
}

void InvoicingWindow::printDocument(bool preview)
{
    closePanel(print_);
    // The widgets are taken after the panel closes and just before printing, so the printout uses
    // what is typed now. The amount in words is passed from its own field.
    form_->takeWidgets();
    const PrintSources sources{dataDirectory(), session().dataPath(session().files().mainFile), printFontPath()};
    invoice::printDocument(session().dialogs(), session().fonts(), sources, form_->holder().card,
                           us(form_->words()->text()), print_->choices(), preview);
}

void InvoicingWindow::openTemplates()
{
    placePanels();
    templates_->refresh(session().adding());
    openPanel(templates_);
}

void InvoicingWindow::saveTemplate()
{
    form_->takeWidgets();
    // The panel closes only when the template was saved, so a failed save keeps it open for
    // another try.
    if (invoice::saveTemplate(session().dialogs(), dataDirectory(), form_->holder().card, session().buffer()))
        closePanel(templates_);
}

void InvoicingWindow::loadTemplate()
{
    std::string icon;
    bool loaded = false;
    // loaded is captured so the steps after the change run only when a template was actually read.
    // icon is filled by the same call.
    changeCard([&](InvoiceCard &card) {
        loaded = invoice::loadTemplate(session().dialogs(), dataDirectory(), card, icon);
        return loaded;
    });
    if (!loaded)
        return;
    // A loaded template may bring another type and picture, so the heading and picture are
    // refreshed here. The VAT table is emptied and later rebuilt by tick.
    items_->clearVatTable();
    form_->showHeading(cardType());
    form_->showPicture(icon);
    closePanel(templates_);
}

void InvoicingWindow::saveFooters()
{
    form_->takeWidgets();
    saveFooterPattern(session().dialogs(), dataDirectory(), form_->holder().card);
}

void InvoicingWindow::loadFooters()
{
    changeCard([this](InvoiceCard &card) { return loadFooterPattern(session().dialogs(), dataDirectory(), card); });
}

void InvoicingWindow::saveDocument()
{
    // A document whose e-invoice is kept or sent is changed only knowingly.
    bool setAside = false;
    // maySave can refuse and sets setAside through its reference argument. The e-invoice is set
    // aside only when the save then succeeds.
    if (!einvoices_->maySave(setAside))
        return;
    if (life_.save() && setAside)
        einvoices_->setAsideAfterSave();
    afterAction();
}

void InvoicingWindow::deleteDocument()
{
    // afterAction runs whether or not the removal went through, so the list and caption always
    // match the session.
    life_.remove();
    afterAction();
}

void InvoicingWindow::openItems()
{
    placePanels();
    openPanel(items_);
    items_->grid()->setFocus();
}

void InvoicingWindow::closeItems()
{
    // A notice is shown whatever the outcome, even when totals are accepted.
    const TotalsOutcome outcome = computeTotals(items_->cells(), cardType());
    if (outcome.notice)
        showNotice(*outcome.notice);
    // Refused totals keep the panel open, so the row at fault can be mended.
    if (!outcome.totals)
        return;
    // The totals come back in CP1250 and are converted to UTF-8 before going into the card's
    // amount fields.
    form_->edit(netto)->setText(qs(cp1250ToUtf8(outcome.totals->netto)));
    form_->edit(vat)->setText(qs(cp1250ToUtf8(outcome.totals->vat)));
    form_->edit(brutto)->setText(qs(cp1250ToUtf8(outcome.totals->brutto)));
    // The currency panel is opened from the item panel, so it closes together with it.
    closePanel(currency_);
    closePanel(items_);
}

int InvoicingWindow::cardType() const
{
    return form_->holder().card.type;
}

void InvoicingWindow::showNotice(const Notice &notice)
{
    session().dialogs().inform(notice.text, notice.title);
}

void InvoicingWindow::computeRow(int row)
{
    // The core works on a copy of the grid, and the result is written back whole. The price mode
    // the core returns is shown on the radio buttons, because entering a row may switch it.
    ItemGrid grid = items_->cells();
    const EnterOutcome outcome = enterRow(grid, row, items_->priceMode(), cardType());
    items_->setCells(grid);
    items_->setPriceMode(outcome.mode);
    if (outcome.notice)
        showNotice(*outcome.notice);
}

void InvoicingWindow::takeGrossPrices(int row)
{
    ItemGrid grid = items_->cells();
    const auto notice = chooseGrossPrices(grid, row);
    items_->setCells(grid);
    if (notice)
        showNotice(*notice);
}

void InvoicingWindow::applyCustomerDiscount()
{
    // Nothing happens until a customer's discount has been remembered.
    if (!customerDiscount_)
        return;
    ItemGrid grid = items_->cells();
    const DiscountOutcome outcome = applyDiscount(grid, *customerDiscount_);
    // On a notice the grid is not written back and the discount is kept, so the user can correct
    // the rows and press again.
    if (outcome.notice) {
        showNotice(*outcome.notice);
        return;
    }
    items_->setCells(grid);
    if (outcome.footer)
        form_->edit(stopka2)->setText(qs(*outcome.footer));
    // After one successful use the discount is forgotten, so a second press does nothing until
    // another customer is taken.
    customerDiscount_.reset();
}

void InvoicingWindow::openCurrency()
{
    placePanels();
    openPanel(currency_);
    currency_->rateEdit()->setFocus();
}

void InvoicingWindow::openTypes()
{
    // type starts at the setting's value, so the panel opens on it whenever the guarded read does
    // not assign a stored type.
    int type = settings_.documentType;
    session().guarded([&] { type = readDocumentType(session().dataDirectory().path); });
    placePanels();
    types_->open(type);
    openPanel(types_);
}

void InvoicingWindow::chooseType(int type)
{
    const int stored = actions_.chooseType(type);
    // A result of 0 leaves the heading and hint unchanged; the panel closes either way.
    if (stored != 0) {
        form_->showHeading(stored);
        form_->showNewDocumentHint(stored);
    }
    closePanel(types_);
}

void InvoicingWindow::editPaymentForms()
{
    if (actions_.mayEditPaymentForms())
        openTextWindow(paymentFormsRequest());
}

void InvoicingWindow::placePanels()
{
    // The item panel covers the central area less 8 px on each side. The other panels are centred
    // at their size hint, but never smaller than a fixed minimum. For an area of 0,0,800×600,
    // center() is (399,299), so the 361×241 type panel goes to (219,179).
    QRect area = centralWidget()->geometry();
    items_->setGeometry(area.adjusted(8, 8, -8, -8));
    const QSize typeSize = types_->sizeHint().expandedTo(QSize(361, 241));
    types_->setGeometry(QRect(area.center() - QPoint(typeSize.width() / 2, typeSize.height() / 2), typeSize));
    for (QWidget *panel : {static_cast<QWidget *>(print_), static_cast<QWidget *>(templates_)}) {
        // The print panel is at least 507×298 and the template panel at least 625×321.
        const QSize size = panel->sizeHint().expandedTo(panel == print_ ? QSize(507, 298) : QSize(625, 321));
        panel->setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    }
    const QSize currencySize = currency_->sizeHint().expandedTo(QSize(260, 150));
    currency_->setGeometry(
        QRect(area.center() - QPoint(currencySize.width() / 2, currencySize.height() / 2), currencySize));
}

void InvoicingWindow::resizeEvent(QResizeEvent *event)
{
    MainFrame::resizeEvent(event);
    // The base resize comes first; the panels are then placed over the new geometry.
    placePanels();
}

void InvoicingWindow::tick()
{
    form_->newButton()->setText(session().adding() ? QStringLiteral("Zaniechaj") : QStringLiteral("Nowy dokument"));
    // A new document is printed once it is saved; with the type setting of a
    // price offer the button keeps the state it has.
    if (settings_.documentType != kPriceOffer)
        form_->printButton()->setEnabled(!session().adding());
    printItem_->setEnabled(form_->printButton()->isEnabledTo(cardArea()));
    print_->refresh();
    templates_->refresh(session().adding());
    refreshDocument();
}

void InvoicingWindow::refreshDocument()
{
    const int type = cardType();
    ItemGrid grid = items_->cells();
    // The grid is written back only when markBillRate changed it, so an unchanged grid is not
    // rewritten on each refresh.
    if (markBillRate(grid, items_->currentRow(), type))
        items_->setCells(grid);
    // For a bill the VAT table is not rebuilt and keeps its last contents. For other types, all
    // four rows are rebuilt from the grid, with each rate converted from CP1250.
    if (!isBill(type)) {
        const VatTable table = buildVatTable(grid);
        ItemPanel::VatRows rows;
        for (std::size_t r = 0; r < 4; ++r)
            rows[r] = {cp1250ToUtf8(table.rows[r].rate), table.rows[r].net, table.rows[r].vat, table.rows[r].gross};
        items_->setVatRows(rows);
    }
    const Currency currency = currency_->euro() ? Currency::Euro : Currency::Zloty;
    if (form_->automaticWords()) {
        // The gross amount goes to the core in CP1250 for the words of the chosen currency. The
        // text is replaced only when it differs, so the cursor is not reset on each refresh. A
        // reported problem appears as the placeholder.
        const WordsField words = amountWordsField(utf8ToCp1250(us(form_->edit(brutto)->text())), currency);
        const QString text = qs(words.text);
        if (form_->words()->text() != text) {
            form_->words()->setText(text);
            form_->words()->setCursorPosition(0); // a long text read from its beginning
        }
        form_->words()->setPlaceholderText(words.problem ? qs(*words.problem) : QString());
    }
    // The currency code is turned into a QString as Latin-1 text and written to every currency
    // label on the card.
    const QString code = QString::fromLatin1(currencyCode(currency).data(), int(currencyCode(currency).size()));
    for (QLabel *label : form_->currencyLabels())
        label->setText(code);
    currency_->showRateForCurrency();
}

int runInvoicing(int argc, char **argv)
{
    // The application, dialogs, settings, session and window are locals of this function. They
    // live until runMainWindow returns, which the form's reference-capturing lambdas need. The
    // dialogs exist before the session that takes them, and get the window as parent once it
    // exists.
    QApplication app(argc, argv);
    installPolishTranslations(app);
    QtDialogs dialogs;
    InvoicingSettings settings;
    MainSession session(invoicingProgramSetup(&settings), dialogs, currentDirectory(), argumentList(argc, argv));
    InvoicingWindow main(session, settings);
    dialogs.setParent(&main);
    return runMainWindow(app, main, dialogs, {});
}

} // namespace office
