/*
 * Builds the main window of a contact base around a CardForm, a CounterPanel and a
 * RecordLifecycle, and wires the form's buttons and the menus to them. Each lifecycle action (add
 * or cancel, save, delete) goes through life_ and then afterAction, which redraws the list from
 * the session, locks it while adding and sets the add button's caption. The periodic tick keeps
 * that caption and the list caption in step with the session, and enables the documents menu only
 * once the session is initialised. The cash document window is made on first use and reused after
 * that; runContacts creates the application, the session and this window and runs them.
 */
#include "contacts/ui/contact_window.h"

#include "common/categories.h"
#include "common/company.h"
#include "contacts/contact_card.h"
#include "contacts/envelope_settings.h"
#include "contacts/contact_printouts.h"
#include "contacts/ui/card_aids.h"
#include "contacts/ui/card_form.h"
#include "contacts/ui/cash_window.h"
#include "contacts/ui/filter_panel.h"
#include "contacts/ui/counter_panel.h"
#include "platform/browser_tools.h"
#include "platform/description_panel.h"
#include "platform/program_start.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

// Members are built in declaration order (variant_, form_, counter_, life_), so life_ receives an
// already built form_; the counter's save callback only reaches life_ when the panel saves, by
// which time life_ exists.
ContactWindow::ContactWindow(MainSession &session, QWidget *parent)
    : MainFrame(session, parent), variant_(contact::variant(session.program())),
      form_(new CardForm(variant_, session.dialogs(), [this] { return this->session().dataPath("OBRAZKI"); },
                         cardArea())),
      counter_(new CounterPanel(*this,
                                [this](int shown, const QString &typed) { return life_.setCounter(shown, us(typed)); })),
      life_(session, *form_)
{
    setObjectName(QStringLiteral("Tbaza_f"));
    countLabel()->setObjectName(QStringLiteral("Label46"));
    cardLayout()->addWidget(form_, 1);
    // "Opis firmy": the description of the firm on the card, in the panel over the window.
    cardLayout()->addWidget(descriptionPanel()->createOpenButton(cardArea(), [this] {
        // The subject is read from the edits when the button is pressed, so it carries what is
        // typed on the card even if not yet saved.
        return DescriptionPanel::Subject{us(form_->edit(contact::id)->text()), us(form_->edit(contact::nazwa1)->text()),
                                         us(form_->edit(contact::numer)->text())};
    }), 0, Qt::AlignLeft);

    setNewRecordButton(form_->addButton());
    // The add button toggles between starting a new record and abandoning it; afterAction swaps
    // its caption to match.
    connect(form_->addButton(), &QPushButton::clicked, this, &ContactWindow::addOrCancel);
    connect(form_->saveButton(), &QPushButton::clicked, this, &ContactWindow::saveCard);
    connect(form_->deleteButton(), &QPushButton::clicked, this, &ContactWindow::deleteRecord);

    // Adds an action to a menu, gives it an object name so it can be found by name regardless of
    // its caption, and connects it to a member slot.
    const auto item = [this](QMenu *menu, const QString &caption, const QString &name, void (ContactWindow::*slot)()) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu *edit = addMainMenu(QStringLiteral("&Edycja"), QStringLiteral("Edycja"));
    item(edit, QStringLiteral("Zapamiętaj wpis"), QStringLiteral("Zapamietaj"), &ContactWindow::rememberRecord);
    item(edit, QStringLiteral("Wstaw wpis"), QStringLiteral("Wstaw"), &ContactWindow::insertRecord);
    buildViewMenu();
    addMainMenu(QStringLiteral("Wyd&ruki"), QStringLiteral("Wydruki"));
    QMenu *extras = addMainMenu(QStringLiteral("&Dodatki"), QStringLiteral("Dodatki"));
    item(extras, QStringLiteral("Sprawdź aktualny numer ID klienta"), QStringLiteral("SprawdzID"),
         &ContactWindow::openCounterPanel);
    documents_ = addMainMenu(QStringLiteral("Dokumenty"), QStringLiteral("Dokumenty"));
    // Each of the two cash kinds gets both a Dokumenty menu action and a button on the card, both
    // opening the cash document of that kind; Receipt maps to Kp and Payment to Kw.
    for (const auto kind : {contact::CashKind::Receipt, contact::CashKind::Payment}) {
        const bool receipt = kind == contact::CashKind::Receipt;
        QAction *a = documents_->addAction(receipt ? QStringLiteral("Kp") : QStringLiteral("Kw"));
        a->setObjectName(receipt ? QStringLiteral("Kp") : QStringLiteral("Kw"));
        connect(a, &QAction::triggered, this, [this, kind] { openCashDocument(kind); });
        connect(receipt ? form_->receiptButton() : form_->paymentButton(), &QPushButton::clicked, this,
                [this, kind] { openCashDocument(kind); });
    }
    addListFontItem(viewMenu());
    addCategoryNamesItem(extrasMenu());
    addCompanyDataItem(extrasMenu());
    addSharedExtras(extrasMenu());
    // The filter panel and the two list printout layouts are handed to BrowserTools; the created
    // object is not kept in a member here.
    new BrowserTools(*this, new FilterPanel(*this),
                     {QStringLiteral("SpeedButton19"), QStringLiteral("Wydruk szczegółowy listy"),
                      &contactDetailedLayout(), QStringLiteral("Wydruk definiowalny"), &contactDefinableLayout()});

    QAction *exit = baseMenu()->addAction(QStringLiteral("&Wyjście z programu"));
    exit->setObjectName(QStringLiteral("Wyjscie"));
    connect(exit, &QAction::triggered, this, &MainFrame::requestExit);
    // Created last, once documents_ exists, because it is given that menu.
    aids_ = new CardAids(*this, *form_, documents_);
}

void ContactWindow::startUp()
{
    // The base start-up runs first, then the card's boxes get the session's category names.
    MainFrame::startUp();
    applyCategoryNames();
}

void ContactWindow::applyCategoryNames()
{
    form_->setCategoryNames(session().categoryNames());
}

void ContactWindow::clearCard()
{
    form_->clearFields();
}

void ContactWindow::showBuffer()
{
    form_->showRecord(session().buffer());
}

void ContactWindow::afterAction()
{
    showList();
    // While a new record is being added the list is disabled, so the card being filled in cannot
    // be replaced by picking another record.
    list()->setEnabled(!session().adding());
    form_->addButton()->setText(session().adding() ? QStringLiteral("Zaniechaj") : QStringLiteral("Dodaj wpis"));
}

void ContactWindow::addOrCancel()
{
    life_.toggleAdding();
    afterAction();
}

void ContactWindow::saveCard()
{
    life_.save();
    afterAction();
}

void ContactWindow::deleteRecord()
{
    life_.remove();
    afterAction();
}

void ContactWindow::rememberRecord()
{
    life_.remember();
}

void ContactWindow::insertRecord()
{
    life_.insertRemembered();
}

void ContactWindow::openCounterPanel()
{
    // counterForPanel yields an optional value; when it is empty the panel is not opened at all.
    if (const auto value = life_.counterForPanel())
        counter_->open(*value);
}

void ContactWindow::tick()
{
    const bool all = session().listShowsAll();
    setListCaption(all ? QStringLiteral("wszystkie wpisy") : QStringLiteral("wybrana kategoria lub grupa"));
    // Repeats the caption set in afterAction so it also follows the session's adding state between
    // button actions.
    form_->addButton()->setText(session().adding() ? QStringLiteral("Zaniechaj") : QStringLiteral("Dodaj wpis"));
    // The documents menu is left untouched until the session is initialised, then enabled or
    // disabled from the variant and the card's current identifier.
    if (session().initialised())
        documents_->menuAction()->setEnabled(contact::documentsMenuEnabled(variant_, form_->identifier()));
}

void ContactWindow::resizeEvent(QResizeEvent *event)
{
    MainFrame::resizeEvent(event);
    // Only a visible panel is re-centred; a hidden one is placed anew by its open.
    if (counter_->isVisible())
        counter_->place();
}

int runContacts(int argc, char **argv, Program program)
{
    QApplication app(argc, argv);
    installPolishTranslations(app);
    QtDialogs dialogs;
    MainSession session(contact::programSetup(program), dialogs, currentDirectory(), argumentList(argc, argv));
    ContactWindow window(session);
    // The dialogs object exists before the session, which takes it, and gets the window as parent
    // only once the window has been built.
    dialogs.setParent(&window);
    return runMainWindow(app, window, dialogs, [&] {
        // The envelope window is prepared at start.
        if (session.prepared())
            session.guarded([&] { ensureEnvelopeSettings(session.dataDirectory().path); });
    });
}

void ContactWindow::openCashDocument(contact::CashKind kind)
{
    // Nothing happens until the session is prepared.
    if (!session().prepared())
        return;
    contact::CashOpening opening;
    opening.kind = kind;
    opening.boss = session().boss();
    // The company data as the file holds it now: the boss may have changed it
    // since the start.
    CompanyData company = session().company();
    // The company data is reread from the data directory inside guarded; when that fails the cash
    // window is not opened.
    if (!session().guarded([&] { company = readCompanyData(session().dataDirectory().path); }))
        return;
    // Copies as many company texts as opening.issuer holds, so company.texts must have at least
    // that many entries.
    for (std::size_t i = 0; i < opening.issuer.size(); ++i)
        opening.issuer[i] = company.texts[i];
    // The card's edits as they are now, saved or not.
    const contact::Field *sides[] = {&contact::nazwa1, &contact::miejscowosc, &contact::adres, &contact::wojewodztwo};
    // sides has four entries, so opening.party must not be longer than four.
    for (std::size_t i = 0; i < opening.party.size(); ++i)
        opening.party[i] = us(form_->edit(*sides[i])->text());

    // Made on the first request with the session's dialogs, fonts, launcher and a way to open text
    // windows; later requests reuse it.
    if (!cash_) {
        cash_ = new CashWindow({session().dialogs(), session().fonts(), launcher(),
                                [this](const TextWindowRequest &request) { openTextWindow(request); }},
                               session().dataDirectory().path, this);
    }
    cash_->open(opening, session().today());
}

} // namespace office
