/*
 * The stock program's main window. It puts the stock card form in the frame's card area and wires
 * the card's buttons to the record lifecycle, the photo actions and the producer panel. It builds
 * the menus, the information filter, the list tools and the warehouse chooser, then creates the
 * document, valuation and maintenance parts on itself. startUp shows the chooser with the
 * warehouse captions and emits prepared. Choosing a warehouse closes the chooser, resets the
 * filter and initialises the session when it is prepared. tick sets the movement, reservation and
 * photo buttons from cardHoldsStoredRecord and the card's texts, then lets the document part
 * refine the reservation button.
 */
#include "stock/ui/stock_window.h"

#include "common/codepage.h"
#include "common/text_window_logic.h"
#include "common/warehouse_names.h"
#include "platform/description_panel.h"
#include "common/dialogs.h"
#include "platform/program_start.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_text.h"
#include "platform/browser_tools.h"
#include "stock/stock_numbers.h"
#include "stock/stock_photo.h"
#include "stock/stock_printouts.h"
#include "stock/stock_settings.h"
#include "stock/ui/photo_picture.h"
#include "stock/ui/producer_panel.h"
#include "stock/ui/stock_card_form.h"
#include "stock/ui/stock_documents_ui.h"
#include "stock/ui/stock_filter_panel.h"
#include "stock/ui/stock_valuations_ui.h"
#include "stock/ui/warehouse_maintenance_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace office {

using namespace stock;

StockWindow::StockWindow(MainSession &session, QWidget *parent)
    : MainFrame(session, parent),
      form_(new StockCardForm([this] { return this->session().dataDirectory().path; },
                              [this] { return this->session().warehouse(); }, cardArea())),
      life_(session, *form_)
{
    setObjectName(QStringLiteral("Ttel_f"));
    countLabel()->setObjectName(QStringLiteral("Label75"));
    cardLayout()->addWidget(form_, 1);
    // "Opis towaru": the item's description in the panel over the window.
    auto *description = descriptionPanel()->createOpenButton(form_->buttonRow(), [this] {
        // The subject is taken when the button is pressed: the card's identifier, first name and
        // number at that moment.
        return DescriptionPanel::Subject{form_->identifier(), us(form_->edit(nazwa1)->text()),
                                         us(form_->edit(numer)->text())};
    });
    // The row's layout is treated as a QHBoxLayout, and the description button is inserted at its
    // second position.
    static_cast<QHBoxLayout *>(form_->buttonRow()->layout())->insertWidget(1, description);
    producers_ = new ProducerPanel(*this, *form_);
    resize(1180, 780);

    setNewRecordButton(form_->addButton());
    connect(form_->addButton(), &QPushButton::clicked, this, &StockWindow::addOrCancel);
    connect(form_->saveButton(), &QPushButton::clicked, this, &StockWindow::saveCard);
    connect(form_->deleteButton(), &QPushButton::clicked, this, &StockWindow::deleteRecord);
    connect(form_->todayButton(), &QPushButton::clicked, this, &StockWindow::putToday);
    connect(form_->simulateButton(), &QPushButton::clicked, this, &StockWindow::simulate);
    connect(form_->purchaseButton(), &QPushButton::clicked, this, &StockWindow::priceFromPurchase);
    connect(form_->attachPhotoButton(), &QPushButton::clicked, this, &StockWindow::attachPhoto);
    connect(form_->detachPhotoButton(), &QPushButton::clicked, this, &StockWindow::detachPhoto);
    connect(form_->producerButton(), &QPushButton::clicked, producers_, &ProducerPanel::open);

    const auto item = [this](QMenu *menu, const QString &caption, const QString &name, void (StockWindow::*slot)()) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu *edit = addMainMenu(QStringLiteral("&Edycja"), QStringLiteral("Edycja"));
    item(edit, QStringLiteral("Zapamiętaj wpis"), QStringLiteral("Zapamietaj"), &StockWindow::rememberRecord);
    item(edit, QStringLiteral("Wstaw wpis"), QStringLiteral("Wstaw"), &StockWindow::insertRecord);
    buildViewMenu();
    addListFontItem(viewMenu());
    viewMenu()->addSeparator();
    item(viewMenu(), QStringLiteral("Zmiana magazynu"), QStringLiteral("Zmiana_magazynu"), &StockWindow::changeWarehouse);
    printouts_ = addMainMenu(QStringLiteral("Wyd&ruki"), QStringLiteral("Wydruki"));
    documents_ = addMainMenu(QStringLiteral("Dokumenty"), QStringLiteral("Dokumenty"));
    QAction *documentsInfo = documents_->addAction(QStringLiteral("Informacja o dokumentach"));
    documentsInfo->setObjectName(QStringLiteral("Informacja_o_dokumentach"));
    connect(documentsInfo, &QAction::triggered, this, [this] { openTextWindow(documentsInfoRequest()); });
    addMainMenu(QStringLiteral("&Dodatki"), QStringLiteral("Dodatki"));
    addCategoryNamesItem(extrasMenu());
    addCompanyDataItem(extrasMenu());
    addSharedExtras(extrasMenu());
    QAction *exit = baseMenu()->addAction(QStringLiteral("&Wyjście z programu"));
    exit->setObjectName(QStringLiteral("Wyjscie"));
    connect(exit, &QAction::triggered, this, &MainFrame::requestExit);

    filter_ = new StockFilterPanel(*this);
    BrowserToolsSetup tools;
    tools.searchButton = QStringLiteral("SpeedButton26");
    tools.detailedCaption = QStringLiteral("Wydruk szczegółowy listy");
    tools.detailed = &stockDetailedLayout();
    tools.simplifiedCaption = QStringLiteral("Wydruk uproszczony listy");
    tools.simplified = &stockSimplifiedLayout();
    tools.reminder = kStockListReminder;
    tools_ = new BrowserTools(*this, filter_, tools);

    // The chooser lies over the window until a warehouse is chosen.
    chooser_ = new QFrame(this);
    chooser_->setObjectName(QStringLiteral("Panel_magazyny"));
    chooser_->setFrameShape(QFrame::Panel);
    chooser_->setFrameShadow(QFrame::Raised);
    chooser_->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(chooser_);
    auto *title = new QLabel(QStringLiteral("Wybierz rodzaj magazynu"), chooser_);
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    title->setFont(titleFont);
    layout->addWidget(title);
    // Five warehouses, numbered 1 to 5, whose buttons are named SpeedButton2 to SpeedButton6.
    for (int n = 1; n <= 5; ++n) {
        auto *button = new QPushButton(chooser_);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(n + 1));
        button->setMinimumHeight(36);
        // The caption is the warehouse's name, or its number while it has none.
        button->setToolTip(QStringLiteral("Magazyn nr %1").arg(n));
        button->setAccessibleName(QStringLiteral("Magazyn nr %1").arg(n));
        connect(button, &QPushButton::clicked, this, [this, n] { chooseWarehouse(n); });
        layout->addWidget(button);
        warehouseButtons_ << button;
    }
    chooser_->hide();
    // The document part adds its items to the menu "Dokumenty" and connects to the card's buttons,
    // so it comes after both exist. StockValuationsUi looks up the menu named "Wydruki", so it
    // follows that menu's creation.
    documentsUi_ = new StockDocumentsUi(*this);
    new StockValuationsUi(*this);
    new WarehouseMaintenanceUi(*this);
}

void StockWindow::placeChooser()
{
    const QSize size(360, 300);
    // Centres the 360×300 chooser; in a 1180×780 window its top left corner is at (410, 240).
    chooser_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void StockWindow::resizeEvent(QResizeEvent *event)
{
    MainFrame::resizeEvent(event);
    // Re-centres the chooser at every resize while it lies over the window.
    placeChooser();
}

void StockWindow::startUp()
{
    MainFrame::startUp();
    // names_ always holds five entries. A failed or skipped read leaves them empty, since names_
    // is only assigned after the read returns.
    names_.assign(5, std::string());
    if (session().prepared())
        session().guarded([&] { names_ = readWarehouseNames(session().dataDirectory().path); });
    for (int i = 0; i < 5; ++i)
        warehouseButtons_[i]->setText(qs(warehouseCaption(names_, i + 1)));
    // These defaults are set again at every start-up, including after "Zmiana magazynu".
    form_->issueControlOn()->setChecked(true);
    form_->autoSave()->setChecked(false);
    form_->directionButton(kNetToGross)->setChecked(true);
    placeChooser();
    openPanel(chooser_);
    warehouseButtons_.front()->setFocus();
    // Emitted last, after the chooser is open; the document part clears its pending documents on
    // it.
    emit prepared();
}

void StockWindow::chooseWarehouse(int warehouse)
{
    // The session takes the warehouse first, so showWarehouse, initialise and the category names
    // all see the new one.
    session().chooseWarehouse(warehouse);
    form_->showWarehouse(warehouseCaption(names_, warehouse), warehouse);
    closePanel(chooser_);
    filter_->reset();
    if (session().prepared())
        initialise();
    form_->setCategoryNames(session().categoryNames());
}

void StockWindow::changeWarehouse()
{
    // Without a check set, the change always goes ahead.
    if (warehouseChangeCheck_ && !warehouseChangeCheck_())
        return;
    startUp();
}

bool StockWindow::cardHoldsStoredRecord()
{
    // True only for an initialised session that is not adding, has an opened identifier, and shows
    // that same identifier on the card.
    return session().initialised() && !session().adding() && !session().openedIdentifier().empty() &&
           form_->identifier() == session().openedIdentifier();
}

void StockWindow::clearCard()
{
    form_->clearFields();
}

void StockWindow::showBuffer()
{
    form_->showRecord(session().buffer());
}

void StockWindow::afterAction()
{
    showList();
    list()->setEnabled(!session().adding());
    // While adding, the list is disabled and the add button reads "Zaniechaj".
    form_->addButton()->setText(session().adding() ? QStringLiteral("Zaniechaj") : QStringLiteral("Dodaj towar"));
}

void StockWindow::addOrCancel()
{
    life_.toggleAdding();
    afterAction();
}

void StockWindow::saveCard()
{
    life_.save();
    afterAction();
}

void StockWindow::deleteRecord()
{
    life_.remove();
    afterAction();
}

void StockWindow::rememberRecord()
{
    life_.remember();
}

void StockWindow::insertRecord()
{
    life_.insertRemembered();
    // The photo is the one of the record the card keeps its identifier of.
    form_->refreshPhoto();
}

void StockWindow::inform(const std::string &notice)
{
    if (!notice.empty())
        session().dialogs().inform(notice, "Informacja");
}

void StockWindow::putToday()
{
    form_->edit(stock::data)->setText(qs(session().today()));
}

void StockWindow::simulate()
{
    inform(form_->simulate());
}

void StockWindow::priceFromPurchase()
{
    inform(form_->computePriceFromPurchase());
}

void StockWindow::attachPhoto()
{
    if (!cardHoldsStoredRecord())
        return;
    // No link path for the identifier means nothing happens and no dialog opens.
    const auto link = photoLinkPath(session().dataDirectory().path, session().warehouse(), form_->identifier());
    if (!link)
        return;
    FileDialogRequest request;
    request.title = "Dołącz zdjęcie";
    request.filter = "Pliki foto|*.jpg";
    request.startFolder = session().dataDirectory().path;
    const auto picture = session().dialogs().openFile(request);
    if (!picture)
        return;
    if (const std::string refusal = photoRefusal(*picture); !refusal.empty()) {
        inform(refusal);
        return;
    }
    // The picture is read before the link is written: a file that is no
    // picture leaves the item as it was.
    if (loadPhoto(*picture).isNull()) {
        inform("Pliku „" + *picture + "” nie można wczytać jako zdjęcia.");
        return;
    }
    // The card's photo is refreshed after the guarded attachment, whether or not it succeeded.
    session().guarded([&] { stock::attachPhoto(*link, *picture); });
    form_->refreshPhoto();
}

void StockWindow::detachPhoto()
{
    if (!cardHoldsStoredRecord())
        return;
    const auto link = photoLinkPath(session().dataDirectory().path, session().warehouse(), form_->identifier());
    // The link path has to exist and the user has to agree before anything is detached.
    if (!link || !session().dialogs().ask("Odłączyć zdjęcie ?", "Pytanie"))
        return;
    session().guarded([&] { stock::detachPhoto(*link); });
    form_->refreshPhoto();
}

void StockWindow::tick()
{
    const bool all = session().listShowsAll();
    setListCaption(all ? QStringLiteral("wszystkie wpisy") : QStringLiteral("wybrana kategoria lub grupa"));
    form_->addButton()->setText(session().adding() ? QStringLiteral("Zaniechaj") : QStringLiteral("Dodaj towar"));
    form_->enableForDirection();
    const bool stored = cardHoldsStoredRecord();
    // Movements need the stored record, an enabled quantity edit and a typed quantity.
    const bool movable = stored && form_->quantityToMove()->isEnabled() && !form_->quantityToMove()->text().isEmpty();
    for (const char *kind : {"PZ", "WZ", "PW", "RW"})
        form_->movementButton(kind)->setEnabled(movable);
    const Amount quantity = cardNumber(us(form_->edit(stanilosciowy)->text()));
    // A card without a stored record disables the button. A stock of zero disables it and a
    // positive one enables it. A negative stock leaves it as it was: 0 disables, 3 enables, -1
    // keeps the state.
    if (!stored)
        form_->reservationButton()->setEnabled(false);
    else if (quantity >= 0)
        form_->reservationButton()->setEnabled(quantity > 0);
    form_->attachPhotoButton()->setEnabled(stored);
    form_->detachPhotoButton()->setEnabled(stored);
    // Runs last, so the document part may still enable the reservation button for a fully reserved
    // item.
    documentsUi_->refresh();
}

int runStock(int argc, char **argv)
{
    QApplication app(argc, argv);
    installPolishTranslations(app);
    QtDialogs dialogs;
    MainSession session(stockProgramSetup(), dialogs, currentDirectory(), argumentList(argc, argv));
    StockWindow window(session);
    // The dialogs take the window as parent only once it has been constructed.
    dialogs.setParent(&window);
    return runMainWindow(app, window, dialogs, {});
}

} // namespace office
