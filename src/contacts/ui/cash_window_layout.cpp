// The cash document window built: its header, the two sides, the grid of
// titles and amounts, the totals, the buttons and the edit and help panels.
#include "contacts/ui/cash_window.h"

#include "platform/amount_key_filter.h"
#include "platform/launcher.h"
#include "platform/qt_text.h"
#include "platform/widget_kit.h"

#include <QButtonGroup>
#include <QCollator>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace office {

using namespace contact;

namespace {

// Each entry becomes one line of the help memo, in this order; the empty entry gives a blank line.
const char *const kHelpLines[] = {
    "1. Możesz poprawić lub edytować dane wystawcy lub odbiorcy dokumentu. Uruchom przycisk Edycja.",
    "2. Wypełniając pola Tytułem, możesz informacje do poszczególnych pól wpisywać \"ręcznie\", ale możesz też "
    "wcześniej ",
    "przygotować zestaw stałych treści. Uruchom przycisk edytora treści i w powstałym okienku wpisz najczęściej "
    "występujące ",
    "treści, pamietając aby każda treść napisana została od nowego wiersza.",
    "3. Generując nowy dokument, zamiast ręcznego wpisywania treści w polach Tytułem, uruchom przycisk wstawiania "
    "stałej ",
    "treści i z powstałej listy wybierz właściwą. Aby zaniechać wstawiania, naciśnij klawisz ESC.",
    "4. Przygotowany dokument możesz zapisać. W przyszłości będzie można go wczytać bez konieczności redagowania go "
    "od ",
    "nowa. Tworzysz w ten sposób bibliotekę gotowych dokumentów.",
    "5. Przygotowując kolejny, nowy dokument, możesz wczytać zapamiętany wcześniej o ile jego treść jest identyczna.",
    "",
    "6. Aby zredagowany dokument wydrukować, należy nacisnąć klawisz druku, pamiętając że druk może być kolorowy "
    "lub ",
    "czarno-biały.",
    "7. Przed wydrukiem nie zapomnij o wpisaniu rozszerzenia numeratora ( np /2006). Raz wpisene rozszerzenie "
    "będzie ",
    "pamiętane.",
    "8. Wpisz numer kolejny dokumentu. Numer ten od tej pory będzie automatycznie zwiększany o jeden. Jeżeli "
    "dokument Kp ",
    "lub Kw był tworzony w pewnych sytuacjach poza programem, pamiętaj o wpisaniu poprawnego, aktualnego numeru.",
};

// The note beside the print choice; each entry is one centred line.
const char *const kNumberNote[] = {"Aby dokonać zmiany numeratora lub ", "rozszerzenia, wpisz nowe wartości a ",
                                   "nastepnie uruchom przycisk Zapisz ", "parametry Nowe wartości będą ",
                                   "obowiązywały podczas wydruku."};

// Joins the first count entries with newlines and adds no newline at the end; count comes from
// std::size of the array, so it never runs past its end.
QString joined(const char *const *lines, std::size_t count)
{
    QStringList list;
    for (std::size_t i = 0; i < count; ++i)
        list << QString::fromUtf8(lines[i]);
    return list.join(QLatin1Char('\n'));
}

} // namespace

// Amount cells take digits and "." ("," becomes "."); Enter in any cell
// reformats the cash and realigns the amounts.
class CashGridDelegate : public QStyledItemDelegate {
public:
    // Parented to the window, so it is freed with it.
    CashGridDelegate(CashWindow *window) : QStyledItemDelegate(window), window_(window) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Every editor, title or amount, is limited to kCashCellCapacity characters; only the
        // amount column also gets the unsigned amount key filter.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setMaxLength(int(kCashCellCapacity));
        if (editor && index.column() == CashWindow::kAmountColumn)
            AmountKeyFilter::install(editor, AmountKeys::Unsigned);
        return editor;
    }

protected:
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        // Enter is detected before the base filter runs, since the base filter commits the text
        // and closes the editor on that key.
        const bool enter = event->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
        // The base result is returned unchanged, so Enter still commits and closes the editor as
        // usual.
        const bool handled = QStyledItemDelegate::eventFilter(editor, event);
        if (enter)
            QTimer::singleShot(0, window_, [w = window_] {
                w->reformatCash();
                w->alignAmounts();
            });
        return handled;
    }

private:
    CashWindow *window_;
};

CashWindow::CashWindow(Services services, const std::string &dataDirectory, QWidget *parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)),
      desk_(services_.dialogs, services_.fonts, dataDirectory)
{
    setObjectName(QStringLiteral("Tkp_f"));
    setWindowTitle(QStringLiteral("Dokument KP/KW"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addWidget(buildSides());
    // The grid takes all the height the window gains.
    layout->addWidget(buildGrid(), 1);
    layout->addWidget(buildTotals());
    layout->addWidget(buildButtons());
    // The two panels stay out of the layout as floating children; editSide and showHelp place them
    // over the window.
    buildEditPanel();
    buildHelpPanel();

    // The timer is created here but started only by open.
    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &CashWindow::tick);
    resize(820, 720);
}

QWidget *CashWindow::buildHeader()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QFrame(box);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *panelLayout = new QHBoxLayout(panel);
    heading_ = new QLabel(panel);
    heading_->setObjectName(QStringLiteral("naglowek"));
    QFont font = heading_->font();
    // The heading is 6 points larger than the label font, and bold.
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    heading_->setFont(font);
    panelLayout->addWidget(heading_);
    row->addWidget(panel, 1);

    number_ = new QLineEdit(box);
    number_->setObjectName(QStringLiteral("numerkp"));
    number_->setMaximumWidth(110);
    extension_ = new QLineEdit(box);
    extension_->setObjectName(QStringLiteral("rozszerzeniekp"));
    // Only the extension has a length limit here; the number edit has none.
    extension_->setMaxLength(int(CashNumbering::kExtensionCapacity));
    extension_->setMaximumWidth(110);
    extension_->setAccessibleName(QStringLiteral("Rozszerzenie numeru"));
    date_ = new QLineEdit(box);
    date_->setObjectName(QStringLiteral("data"));
    date_->setMaximumWidth(110);
    row->addWidget(buddyLabel(QStringLiteral("&Numer"), number_, box));
    row->addWidget(number_);
    row->addWidget(new QLabel(QStringLiteral("/"), box));
    row->addWidget(extension_);
    row->addWidget(buddyLabel(QStringLiteral("D&ata"), date_, box));
    row->addWidget(date_);
    return box;
}

QWidget *CashWindow::buildSides()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Builds one framed column for a side: the bold caption, four plain labels and an "Edytuj"
    // button that opens the edit panel for that side.
    const auto side = [&](QLabel *caption, std::array<QLabel *, 4> &lines, int firstLabel, const QString &button,
                          int which) {
        auto *frame = new QFrame(box);
        frame->setFrameShape(QFrame::StyledPanel);
        auto *column = new QVBoxLayout(frame);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        column->addWidget(caption);
        for (int i = 0; i < 4; ++i) {
            lines[std::size_t(i)] = new QLabel(frame);
            // Object names come from firstLabel plus the index: the issuer gets Label3 to Label6
            // and the party, with 9, gets Label9 to Label12.
            lines[std::size_t(i)]->setObjectName(QStringLiteral("Label") + QString::number(firstLabel + i));
            // Plain text keeps a name holding "<" from being read as rich text.
            lines[std::size_t(i)]->setTextFormat(Qt::PlainText);
            column->addWidget(lines[std::size_t(i)]);
        }
        auto *edit = namedButton(QStringLiteral("Edytuj"), button, frame);
        connect(edit, &QPushButton::clicked, this, [this, which] { editSide(which); });
        column->addWidget(edit, 0, Qt::AlignRight);
        row->addWidget(frame, 1);
    };
    auto *issuerCaption = new QLabel(QStringLiteral("Wystawił"), box);
    issuerCaption->setObjectName(QStringLiteral("Label7"));
    // The party caption stays empty until showKind sets it for the kind.
    partyCaption_ = new QLabel(box);
    partyCaption_->setObjectName(QStringLiteral("Label8"));
    side(issuerCaption, issuer_, 3, QStringLiteral("SpeedButton7"), 0);
    side(partyCaption_, party_, 9, QStringLiteral("SpeedButton8"), 1);
    return box;
}

QWidget *CashWindow::buildGrid()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    table_ = new QTableWidget(kCashRows, 2, box);
    table_->setObjectName(QStringLiteral("tabela"));
    table_->horizontalHeader()->setVisible(false);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(kTitleColumn, QHeaderView::Stretch);
    table_->setColumnWidth(kAmountColumn, 130);
    table_->setItemDelegate(new CashGridDelegate(this));
    table_->setAccessibleName(QStringLiteral("Tytułem i kwota"));
    // Every cell gets an item up front, since the window reads item(r, c)->text() everywhere
    // without a null check.
    for (int r = 0; r < kCashRows; ++r)
        for (int c = 0; c < 2; ++c) {
            auto *item = new QTableWidgetItem;
            if (c == kAmountColumn) {
                // Amount cells are right-aligned in a fixed-pitch font, so aligned amounts line up
                // by their digits.
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                item->setFont(QFont(QStringLiteral("Courier New")));
            }
            table_->setItem(r, c, item);
        }
    auto *titles = new QLabel(QStringLiteral("Tytułem"), box);
    titles->setBuddy(table_);
    grid->addWidget(titles, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Kwota"), box), 0, 1, Qt::AlignRight);
    grid->addWidget(table_, 1, 0, 1, 2);

    // The text library, shown over the grid by "Wstaw treść".
    library_ = new QListWidget(box);
    library_->setObjectName(QStringLiteral("lista"));
    // The window's eventFilter closes the list on Escape.
    library_->installEventFilter(this);
    library_->hide();
    // It shares the table's grid cell, so when shown it lies over the table.
    grid->addWidget(library_, 1, 0, 1, 2);
    // Only a double click picks a text.
    connect(library_, &QListWidget::itemDoubleClicked, this, &CashWindow::pickText);
    return box;
}

QWidget *CashWindow::buildTotals()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *form = new QGridLayout;
    // Total and change are read-only because tick fills them; only cash is typed.
    const auto amountEdit = [&](const QString &name, bool readOnly) {
        auto *edit = new QLineEdit(box);
        edit->setObjectName(name);
        edit->setReadOnly(readOnly);
        edit->setAlignment(Qt::AlignRight);
        edit->setFont(QFont(QStringLiteral("Courier New")));
        edit->setMaximumWidth(150);
        return edit;
    };
    total_ = amountEdit(QStringLiteral("razem"), true);
    cash_ = amountEdit(QStringLiteral("gotowka"), false);
    change_ = amountEdit(QStringLiteral("reszta"), true);
    AmountKeyFilter::install(cash_, AmountKeys::Unsigned);
    // The window's filter reformats the cash when it loses focus; Enter reformats it through
    // returnPressed.
    cash_->installEventFilter(this);
    connect(cash_, &QLineEdit::returnPressed, this, &CashWindow::reformatCash);
    // The three captions and edits go in rows 0, 1 and 2.
    int line = 0;
    for (const auto &[caption, edit] : {std::pair{QStringLiteral("Razem"), total_},
                                        std::pair{QStringLiteral("&Gotówka"), cash_},
                                        std::pair{QStringLiteral("Reszta"), change_}}) {
        form->addWidget(buddyLabel(caption, edit, box), line, 0);
        form->addWidget(edit, line++, 1);
    }
    row->addLayout(form);

    auto *print = new QGroupBox(QStringLiteral("Wydruk dokumentu"), box);
    auto *choices = new QVBoxLayout(print);
    black_ = new QRadioButton(QStringLiteral("Czarny"), print);
    black_->setObjectName(QStringLiteral("k1"));
    colour_ = new QRadioButton(QStringLiteral("Kolor"), print);
    colour_->setObjectName(QStringLiteral("k2"));
    choices->addWidget(black_);
    choices->addWidget(colour_);
    // Black is the default before the first opening; toWidgets sets the choice afterwards.
    black_->setChecked(true);
    row->addWidget(print);

    auto *note = new QPlainTextEdit(box);
    note->setObjectName(QStringLiteral("Memo2"));
    note->setReadOnly(true);
    note->setFocusPolicy(Qt::NoFocus);
    note->setPlainText(joined(kNumberNote, std::size(kNumberNote)));
    note->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    note->setMaximumHeight(92);
    row->addWidget(note, 1);
    return box;
}

QWidget *CashWindow::buildButtons()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each button has a caption, object name and action; "Pomoc" has none because showHelp takes a
    // bool, so it gets a lambda instead.
    const struct {
        const char *caption;
        const char *name;
        void (CashWindow::*action)();
    } buttons[] = {
        {"Wstaw &treść", "SpeedButton6", &CashWindow::insertText},
        {"&Edytor treści", "SpeedButton5", &CashWindow::editLibrary},
        {"&Czytaj dokument", "SpeedButton4", &CashWindow::readDocument},
        {"&Zapisz dokument", "SpeedButton3", &CashWindow::saveDocument},
        {"&Kalkulator", "SpeedButton2", &CashWindow::startCalculator},
        {"&Wyczyść dokument", "SpeedButton14", &CashWindow::clearDocument},
        {"Zapisz pa&rametry", "SpeedButton15", &CashWindow::saveParameters},
        {"Pom&oc", "SpeedButton11", nullptr},
        {"&Drukuj dokument", "SpeedButton13", &CashWindow::printDocument},
        {"&Powrót", "SpeedButton1", &CashWindow::back},
    };
    int i = 0;
    for (const auto &b : buttons) {
        auto *button = namedButton(QString::fromUtf8(b.caption), QString::fromLatin1(b.name), box);
        if (b.action)
            connect(button, &QPushButton::clicked, this, b.action);
        else
            connect(button, &QPushButton::clicked, this, [this] { showHelp(true); });
        // "Zapisz parametry" is kept so tick can enable it; it is in the table, so saveParameters_
        // is always set before tick runs.
        if (QLatin1String(b.name) == QLatin1String("SpeedButton15"))
            saveParameters_ = button;
        // Five buttons to a row: the eighth, "Pomoc" at index 7, goes to row 1, column 2.
        grid->addWidget(button, i / 5, i % 5);
        ++i;
    }
    return box;
}

void CashWindow::buildEditPanel()
{
    editPanel_ = new QFrame(this);
    editPanel_->setObjectName(QStringLiteral("Panel_edycja"));
    editPanel_->setFrameShape(QFrame::Box);
    // The filled background hides the window underneath the panel.
    editPanel_->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(editPanel_);
    auto *title = new QLabel(QStringLiteral("Edycja danych"), editPanel_);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    editCaption_ = new QLabel(editPanel_);
    column->addWidget(editCaption_);
    for (int i = 0; i < 4; ++i) {
        edits_[std::size_t(i)] = new QLineEdit(editPanel_);
        edits_[std::size_t(i)]->setObjectName(QStringLiteral("pole") + QString::number(i + 1));
        column->addWidget(edits_[std::size_t(i)]);
    }
    editCaption_->setBuddy(edits_[0]);
    auto *buttons = new QHBoxLayout;
    auto *take = namedButton(QStringLiteral("Wstaw"), QStringLiteral("Wstaw"), editPanel_);
    auto *cancel = namedButton(QStringLiteral("Zaniechaj"), QStringLiteral("Zaniechaj"), editPanel_);
    connect(take, &QPushButton::clicked, this, &CashWindow::takeSideEdits);
    // Cancelling only hides the panel; the side labels keep their lines.
    connect(cancel, &QPushButton::clicked, editPanel_, &QWidget::hide);
    buttons->addStretch();
    buttons->addWidget(take);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    // Hidden until editSide shows it.
    editPanel_->hide();
}

void CashWindow::buildHelpPanel()
{
    helpPanel_ = new QFrame(this);
    helpPanel_->setObjectName(QStringLiteral("Panel_pomoc"));
    // As with the edit panel, the filled background covers the window beneath the help.
    helpPanel_->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(helpPanel_);
    auto *memo = new QPlainTextEdit(helpPanel_);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setPlainText(joined(kHelpLines, std::size(kHelpLines)));
    column->addWidget(memo, 1);
    auto *end = namedButton(QStringLiteral("Koniec pomocy"), QStringLiteral("SpeedButton12"), helpPanel_);
    connect(end, &QPushButton::clicked, this, [this] { showHelp(false); });
    column->addWidget(end, 0, Qt::AlignRight);
    helpPanel_->hide();
}

} // namespace office
