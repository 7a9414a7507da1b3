/*
 * Builds the stock program's main window: a card area showing a short summary of the session's
 * buffer record, the menus, and a chooser panel of five warehouse buttons laid over the window.
 * Both `startUp` and the "Zmiana magazynu" item reread the warehouse names into the button
 * captions and open the chooser. A button press passes its number to `chooseWarehouse`, which
 * tells the session, closes the chooser and, when the session is prepared, runs `initialise` from
 * the base frame. `runStock` builds the application, dialogs, session and window in that order,
 * then hands control to `runMainWindow`.
 */
#include "stock/ui/tel_window.h"

#include "common/text_window_logic.h"
#include "common/warehouse_names.h"
#include "platform/program_start.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_text.h"
#include "stock/stock_list.h"
#include "stock/stock_settings.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

TelWindow::TelWindow(MainSession &session, QWidget *parent) : MainFrame(session, parent)
{
    setObjectName(QStringLiteral("Ttel_f"));
    auto *heading = new QLabel(QStringLiteral("Karta magazynowa"), cardArea());
    heading->setObjectName(QStringLiteral("naglowek"));
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    heading->setFont(font);
    warehouseName_ = new QLabel(cardArea());
    warehouseName_->setObjectName(QStringLiteral("nazwa_magazynu"));
    summary_ = new QLabel(cardArea());
    summary_->setObjectName(QStringLiteral("podglad"));
    summary_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    cardLayout()->addWidget(heading);
    cardLayout()->addWidget(warehouseName_);
    cardLayout()->addWidget(summary_, 1);

    QAction *change = baseMenu()->addAction(QStringLiteral("Zmiana magazynu"));
    change->setObjectName(QStringLiteral("Zmiana_magazynu"));
    // Changing the warehouse reruns the whole start-up, so the names are read again and the
    // chooser reopens over the current card.
    connect(change, &QAction::triggered, this, &TelWindow::startUp);
    // The object name "Wyjscie" is what `WarehouseMaintenanceUi` looks up to put its items before
    // this one, so renaming it moves those items.
    QAction *exit = baseMenu()->addAction(QStringLiteral("&Wyjście z programu"));
    exit->setObjectName(QStringLiteral("Wyjscie"));
    connect(exit, &QAction::triggered, this, &MainFrame::requestExit);
    addMainMenu(QStringLiteral("&Edycja"), QStringLiteral("Edycja"));
    buildViewMenu();
    addMainMenu(QStringLiteral("Wyd&ruki"), QStringLiteral("Wydruki"));
    QMenu *documents = addMainMenu(QStringLiteral("Dokumenty"), QStringLiteral("Dokumenty"));
    QAction *documentsInfo = documents->addAction(QStringLiteral("Informacja o dokumentach"));
    documentsInfo->setObjectName(QStringLiteral("Informacja_o_dokumentach"));
    connect(documentsInfo, &QAction::triggered, this, [this] { openTextWindow(documentsInfoRequest()); });
    addMainMenu(QStringLiteral("&Dodatki"), QStringLiteral("Dodatki"));
    addListFontItem(viewMenu());
    addCategoryNamesItem(extrasMenu());
    addCompanyDataItem(extrasMenu());
    addSharedExtras(extrasMenu());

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
    for (int n = 1; n <= 5; ++n) {
        auto *button = new QPushButton(chooser_);
        // The names run one ahead of the warehouse numbers: warehouse 1 is "SpeedButton2" and
        // warehouse 5 is "SpeedButton6".
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(n + 1));
        button->setMinimumHeight(36);
        // The caption is the warehouse's name, empty until one is given: the
        // number still tells the buttons apart.
        button->setToolTip(QStringLiteral("Magazyn nr %1").arg(n));
        button->setAccessibleName(QStringLiteral("Magazyn nr %1").arg(n));
        // Each lambda captures its own copy of `n`, so button 3 always chooses warehouse 3.
        connect(button, &QPushButton::clicked, this, [this, n] { chooseWarehouse(n); });
        layout->addWidget(button);
        warehouseButtons_ << button;
    }
    // Hidden until `startUp` opens it through `openPanel`.
    chooser_->hide();
}

// Centres a fixed 360×300 panel on the window: for a 1000×700 window it lands at (320, 200).
void TelWindow::placeChooser()
{
    const QSize size(360, 300);
    chooser_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void TelWindow::resizeEvent(QResizeEvent *event)
{
    MainFrame::resizeEvent(event);
    // The base handler runs first, then the chooser is centred again, so it stays in the middle
    // after every resize even while hidden.
    placeChooser();
}

void TelWindow::startUp()
{
    MainFrame::startUp();
    // Five empty names are set before the read, so the captions still come from five entries when
    // the session is not prepared or when the read does not finish; the assignment inside the
    // lambda only happens once the read has returned.
    names_.assign(5, std::string());
    if (session().prepared())
        session().guarded([&] { names_ = readWarehouseNames(session().dataDirectory().path); });
    for (int i = 0; i < 5; ++i)
        warehouseButtons_[i]->setText(qs(warehouseCaption(names_, i + 1)));
    placeChooser();
    openPanel(chooser_);
    warehouseButtons_.front()->setFocus();
}

void TelWindow::chooseWarehouse(int warehouse)
{
    // The session learns the warehouse before anything else, so the caption and `initialise` both
    // work on the new one.
    session().chooseWarehouse(warehouse);
    warehouseName_->setText(qs(warehouseCaption(names_, warehouse)));
    closePanel(chooser_);
    // When the session is not prepared, the chooser still closes but no list is built.
    if (session().prepared())
        initialise();
}

void TelWindow::clearCard()
{
    summary_->clear();
}

void TelWindow::showBuffer()
{
    const Record &r = session().buffer();
    // Each caption is followed by the buffer text at a fixed offset and width, taken straight from
    // the record without trimming.
    summary_->setText(QStringLiteral("Kod: ") + qs(r.text(11, 20)) + QStringLiteral("\nNazwa: ") +
                      qs(r.text(43, 60)) + QStringLiteral("\nCena w magazynie: ") + qs(r.text(196, 10)) +
                      QStringLiteral("\nIlość: ") + qs(r.text(338, 20)));
}

int runStock(int argc, char **argv)
{
    QApplication app(argc, argv);
    installPolishTranslations(app);
    QtDialogs dialogs;
    MainSession session(stockProgramSetup(), dialogs, currentDirectory(), argumentList(argc, argv));
    TelWindow window(session);
    // The dialogs are created before the window, so the window becomes their parent only once it
    // exists.
    dialogs.setParent(&window);
    return runMainWindow(app, window, dialogs, {});
}

} // namespace office
