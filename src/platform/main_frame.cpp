// The main window's frame: the menu bar, the record list with its navigation,
// search and clock, the card area, the start and the end of the program.
#include "platform/main_frame.h"

#include "browser/quick_search.h"
#include "common/dialogs.h"
#include "common/text_window_logic.h"
#include "platform/qt_font.h"
#include "platform/qt_launcher.h"
#include "platform/qt_text.h"
#include "platform/record_list_model.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace office {

MainFrame::MainFrame(MainSession &session, QWidget *parent)
    : QMainWindow(parent), session_(session), model_(new RecordListModel(this)),
      timer_(new QTimer(this)), fade_(new QTimer(this)), ownLauncher_(std::make_unique<QtLauncher>()),
      launcher_(ownLauncher_.get())
{
    auto *central = new QWidget(this);
    auto *columns = new QHBoxLayout(central);
    columns->setContentsMargins(4, 4, 4, 4);

    auto *left = new QWidget(central);
    left->setObjectName(QStringLiteral("PanelListy"));
    listSide_ = left;
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *header = new QHBoxLayout;
    listCaption_ = new QLabel(left);
    listCaption_->setObjectName(QStringLiteral("Label_lista"));
    count_ = new QLabel(left);
    count_->setObjectName(QStringLiteral("licznik"));
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(listCaption_);
    header->addStretch();
    header->addWidget(count_);
    leftLayout->addLayout(header);

    list_ = new QListView(left);
    list_->setObjectName(QStringLiteral("lista"));
    list_->setUniformItemSizes(true);
    list_->setModel(model_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumWidth(300);
    leftLayout->addWidget(list_, 1);

    auto *navigation = new QHBoxLayout;
    const struct {
        const char *caption;
        int delta;
        bool toEnd;
    } buttons[] = {{"<<", -1, true}, {"<", -1, false}, {">", 1, false}, {">>", 1, true}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.caption), left);
        button->setObjectName(QStringLiteral("nav_") + QString::fromUtf8(b.caption));
        connect(button, &QPushButton::clicked, this, [this, b] { navigate(b.delta, b.toEnd); });
        navigation->addWidget(button);
    }
    leftLayout->addLayout(navigation);

    // The quick search under the list.
    auto *searchHint = new QLabel(QStringLiteral("Wpisz szukane słowo i naciśnij Enter"), left);
    search_ = new QLineEdit(left);
    search_->setObjectName(QStringLiteral("coszukac"));
    searchHint->setBuddy(search_);
    auto *searchButton = new QPushButton(QStringLiteral("Enter"), left);
    searchButton->setObjectName(QStringLiteral("szukaj_enter"));
    connect(search_, &QLineEdit::returnPressed, this, &MainFrame::quickSearch);
    connect(searchButton, &QPushButton::clicked, this, &MainFrame::quickSearch);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(searchButton);
    leftLayout->addWidget(searchHint);
    leftLayout->addLayout(searchRow);
    listButtons_ = new QHBoxLayout;
    leftLayout->addLayout(listButtons_);

    clock_ = new QLabel(left);
    clock_->setObjectName(QStringLiteral("zegar"));
    clock_->setAlignment(Qt::AlignCenter);
    leftLayout->addWidget(clock_);

    card_ = new QWidget(central);
    card_->setObjectName(QStringLiteral("karta"));
    cardLayout_ = new QVBoxLayout(card_);
    cardLayout_->setContentsMargins(0, 0, 0, 0);

    columns->addWidget(left, 0);
    columns->addWidget(card_, 1);
    setCentralWidget(central);

    baseMenu_ = addMainMenu(QStringLiteral("&Baza"), QStringLiteral("Baza"));
    resize(1000, 700);

    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The user's moves (keys, the mouse) open the line; the frame's own
                // selecting does not.
                if (!selecting_ && current.isValid() && current.row() != session_.selectedLine())
                    openSelected();
            });
    connect(list_, &QListView::clicked, this, [this] { openSelected(); });
    list_->viewport()->installEventFilter(this);
    connect(list_, &QListView::activated, this, [this] { openSelected(); });

    connect(timer_, &QTimer::timeout, this, &MainFrame::onTimer);
    connect(fade_, &QTimer::timeout, this, &MainFrame::fadeStep);
}

MainFrame::~MainFrame() = default;

QMenu *MainFrame::addMainMenu(const QString &title, const QString &objectName)
{
    QMenu *menu = menuBar()->addMenu(title);
    menu->setObjectName(objectName);
    if (objectName == QLatin1String("Dodatki"))
        extrasMenu_ = menu;
    return menu;
}

void MainFrame::buildViewMenu()
{
    viewMenu_ = addMainMenu(QStringLiteral("&Widok"), QStringLiteral("Widok"));
    auto *group = new QActionGroup(this);
    const auto items = session_.table().modeItems();
    for (int mode = 1; mode <= 5; ++mode) {
        QAction *a = viewMenu_->addAction(qs(items[std::size_t(mode - 1)].second));
        a->setObjectName(qs(items[std::size_t(mode - 1)].first));
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, mode] { setMode(mode); });
        modeActions_ << a;
    }
    viewMenu_->addSeparator();
    auto *clockGroup = new QActionGroup(this);
    showDate_ = viewMenu_->addAction(QStringLiteral("Pokaż &datę"));
    showTime_ = viewMenu_->addAction(QStringLiteral("Pokaż &czas"));
    for (QAction *a : {showDate_, showTime_}) {
        a->setCheckable(true);
        clockGroup->addAction(a);
    }
    connect(showDate_, &QAction::triggered, this, [this] { clockMode_ = 1; });
    connect(showTime_, &QAction::triggered, this, [this] { clockMode_ = 2; });
}

void MainFrame::endAfterNetworkQuestion()
{
    // The data directory is gone: the program ends at once, without the exit question.
    exiting_ = true;
    session_.finish();
    timer_->stop();
    setEnabled(false);
    emit ended();
}

void MainFrame::setMainMenusEnabled(bool enabled)
{
    for (QAction *a : menuBar()->actions())
        a->setEnabled(enabled);
}

void MainFrame::setListCaption(const QString &text)
{
    listCaption_->setText(text);
}

void MainFrame::startUp()
{
    setMainMenusEnabled(false);
    clearCard();
    count_->clear();
    model_->setList(nullptr);
    const bool prepared = session_.prepare(todayText());
    if (!session_.caption().empty())
        setWindowTitle(qs(session_.caption()));
    if (prepared && session_.program() != Program::Stock)
        initialise();
}

bool MainFrame::initialise()
{
    clockMode_ = 2;
    if (showTime_)
        showTime_->setChecked(true);
    setListCaption(session_.program() == Program::Invoicing ? QStringLiteral("Wszystkie dokumenty")
                                                            : QStringLiteral("Wszystkie wpisy"));
    timer_->start(100);
    clearCard();
    const bool ok = session_.initialise();
    applyListFont();
    const int mode = session_.mode();
    for (int i = 0; i < modeActions_.size(); ++i)
        modeActions_[i]->setChecked(i + 1 == mode);
    model_->setList(&session_.list());
    count_->setText(qs(office::countLabel(session_.list().lines.size())));
    selectLine(session_.selectedLine());
    showBuffer();
    if (ok)
        setMainMenusEnabled(true);
    enableNewRecordButton();
    return ok;
}

void MainFrame::applyListFont()
{
    // An empty face keeps the list's face; size 0 gives the platform's default height.
    const auto &font = session_.fonts().font;
    list_->setFont(toQFont(font, list_->font(), QApplication::font(list_)));
    QPalette palette = list_->palette();
    // The chosen colour while the list is usable; greyed as usual when a panel
    // or a new record takes it.
    palette.setColor(QPalette::Active, QPalette::Text, toQColor(font.colour));
    palette.setColor(QPalette::Inactive, QPalette::Text, toQColor(font.colour));
    list_->setPalette(palette);
}

bool MainFrame::rebuildList()
{
    const bool ok = session_.buildList();
    model_->setList(&session_.list());
    count_->setText(qs(office::countLabel(session_.list().lines.size())));
    selectLine(session_.selectedLine());
    return ok;
}

void MainFrame::showList()
{
    if (shownListGeneration_ != session_.listGeneration()) {
        shownListGeneration_ = session_.listGeneration();
        model_->setList(&session_.list());
        count_->setText(qs(office::countLabel(session_.list().lines.size())));
    }
    selectLine(session_.selectedLine());
    enableNewRecordButton();
}

void MainFrame::selectLine(int line)
{
    // The view hears of the change (it repaints the lines that lose the
    // highlight); the current-row handler leaves it alone.
    session_.setSelectedLine(line);
    const QModelIndex index = model_->index(line, 0);
    const QScopedValueRollback quiet(selecting_, true);
    if (index.isValid()) {
        list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        list_->scrollTo(index);
    } else {
        // No line is open: none is highlighted, and the view keeps a current line
        // of its own, or it would pick one (and open it) when it gets the focus.
        list_->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::Clear);
    }
}

void MainFrame::openSelected()
{
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid())
        return;
    const int generation = session_.listGeneration();
    session_.openLine(current.row());
    showBuffer();
    if (generation != session_.listGeneration()) {
        // The line's record was gone and the list was built anew: shown at once,
        // and the selection set again once the click that led here is handled
        // (the view would select under the mouse in the new list).
        showList();
        QTimer::singleShot(0, this, [this] { selectLine(session_.selectedLine()); });
    }
}

void MainFrame::quickSearch()
{
    const auto line = findNextLine(session_.list(), session_.selectedLine(), us(search_->text()));
    if (!line) {
        session_.dialogs().inform(kSearchNotFound, "Informacja");
        search_->clear();
        return;
    }
    selectLine(*line);
    openSelected();
}

void MainFrame::navigate(int delta, bool toEnd)
{
    const int count = int(session_.list().lines.size());
    if (count == 0)
        return;
    int line = session_.selectedLine();
    if (toEnd)
        line = delta < 0 ? 0 : count - 1;
    else
        line = std::clamp(line + delta, 0, count - 1);
    selectLine(line);
    session_.openLine(line);
    showList();
    showBuffer();
}

void MainFrame::setMode(int mode)
{
    session_.setMode(mode);
    rebuildList();
    for (int i = 0; i < modeActions_.size(); ++i)
        modeActions_[i]->setChecked(i + 1 == mode);
    openSelected();
}

void MainFrame::onTimer()
{
    const QDateTime now = QDateTime::currentDateTime();
    clock_->setText(clockMode_ == 1 ? qs(session_.today())
                                    : now.time().toString(QStringLiteral("HH:mm:ss")));
    // No list click may leave the entering of a new record.
    list_->setEnabled(!session_.adding());
    enableNewRecordButton();
    tick();
}

bool MainFrame::eventFilter(QObject *watched, QEvent *event)
{
    // While a mouse button is held over the list, its tooltip names the record on the card.
    if (watched == list_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            mouseHeld_ = true;
            const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            // After the press has opened the line under the mouse.
            QMetaObject::invokeMethod(
                this,
                [this, at] {
                    if (!mouseHeld_)
                        return;
                    const QString text = qs(session_.table().heldTooltip(session_.buffer()));
                    list_->setToolTip(text);
                    if (!text.isEmpty())
                        QToolTip::showText(at, text, list_);
                },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            mouseHeld_ = false;
            list_->setToolTip(QString());
            QToolTip::hideText();
        } else if (event->type() == QEvent::ToolTip) {
            return true; // no tooltip from merely hovering
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    // Once the program is ending, the close that ends the event loop goes through
    // (Qt asks every window before it quits); until then the question decides.
    if (exiting_) {
        event->accept();
        return;
    }
    event->ignore();
    requestExit();
}

void MainFrame::requestExit()
{
    if (exiting_)
        return;
    if (!session_.dialogs().ask("Koniec pracy ?", "Pytanie"))
        return;
    if (endCheck_ && !endCheck_())
        return;
    exiting_ = true;
    session_.finish();
    timer_->stop();
    // The lock is given up: nothing may open a record while the window fades.
    setEnabled(false);
    opacity_ = 255;
    fade_->start(5);
}

void MainFrame::endWithoutQuestion()
{
    if (!exiting_) {
        exiting_ = true;
        session_.finish();
        timer_->stop();
        fade_->stop();
        setEnabled(false);
    }
    emit ended();
}

void MainFrame::fadeStep()
{
    opacity_ -= 5;
    setWindowOpacity(opacity_ / 255.0);
    if (opacity_ <= 10) {
        fade_->stop();
        emit ended();
    }
}

} // namespace office
