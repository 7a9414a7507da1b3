/*
 * Builds the panel for one stock document, laid over the main window, and passes its content to a
 * DocumentDesk, which opens, prints, stores parameters and closes documents. show() loads a
 * DocumentDesk::Opened into the heading, the date, number and extension edits and the grid of
 * PendingDocument::kRows rows, then hands the panel to MainFrame::openPanel. print() reads the
 * grid back through grid() and, when the desk returns a number, shows it and empties the cells.
 * storeParameters() and back() forward to the desk, and refreshButtons() recomputes the buttons'
 * enabled state after each cell or number change.
 */
#include "stock/ui/document_panel.h"

#include "common/startup.h"
#include "platform/main_frame.h"
#include "platform/qt_text.h"
#include "stock/ui/panel_note.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace office::stock {

namespace {

// Puts the caption in row 0 and the edit in row 1 of the given grid column; the buddy lets the
// caption's & shortcut move focus to the edit, and the panel, as parent, owns both widgets.
QLineEdit *labelledEdit(QWidget *parent, QGridLayout *layout, int column, const QString &caption,
                        const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    auto *label = new QLabel(caption, parent);
    label->setBuddy(edit);
    layout->addWidget(label, 0, column);
    layout->addWidget(edit, 1, column);
    return edit;
}

} // namespace

DocumentPanel::DocumentPanel(MainFrame &frame, DocumentDesk &desk, std::function<bool()> boss)
    : QFrame(&frame), frame_(frame), desk_(desk), boss_(std::move(boss))
{
    setObjectName(QStringLiteral("Panel_dokument"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("naglowekPR"));
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setFrameShape(QFrame::Panel);
    QFont font = heading_->font();
    font.setBold(true);
    // The heading is three points larger than the panel's default font.
    font.setPointSize(font.pointSize() + 3);
    heading_->setFont(font);
    layout->addWidget(heading_);

    auto *fields = new QGridLayout;
    date_ = labelledEdit(this, fields, 0, QStringLiteral("&Data"), QStringLiteral("dataPR"));
    number_ = labelledEdit(this, fields, 1, QStringLiteral("&Nr"), QStringLiteral("numerPR"));
    extension_ = labelledEdit(this, fields, 2, QStringLiteral("&Rozszerzenie"), QStringLiteral("rozszerzeniePR"));
    // The edits accept no more characters than DocumentNumber's capacities for the number and the
    // extension.
    number_->setMaxLength(int(DocumentNumber::kNumberCapacity));
    extension_->setMaxLength(int(DocumentNumber::kExtensionCapacity));
    fields->setColumnStretch(3, 1);
    layout->addLayout(fields);

    // The five header labels and the five widths below match the columns in order: name, PKWiU,
    // price, VAT, quantity.
    table_ = new QTableWidget(PendingDocument::kRows, DocumentRow::kColumns, this);
    table_->setObjectName(QStringLiteral("tablicaPR"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Nazwa towaru"), QStringLiteral("PKWiU"),
                                       QStringLiteral("Cena"), QStringLiteral("Vat"), QStringLiteral("Ile")});
    const int widths[] = {325, 139, 80, 78, 75};
    for (int c = 0; c < DocumentRow::kColumns; ++c)
        table_->setColumnWidth(c, widths[c]);
    // Each row is one text line high plus 6 pixels.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    auto *tableLabel = new QLabel(QStringLiteral("&Tabela towarów:"), this);
    tableLabel->setBuddy(table_);
    layout->addWidget(tableLabel);
    layout->addWidget(table_, 1);

    auto *buttons = new QHBoxLayout;
    print_ = new QPushButton(QStringLiteral("Drukuj dokument"), this);
    store_ = new QPushButton(QStringLiteral("Zapisz parametry"), this);
    back_ = new QPushButton(QStringLiteral("Powrót"), this);
    print_->setObjectName(QStringLiteral("Drukuj_dokument"));
    store_->setObjectName(QStringLiteral("Zapisz_parametry"));
    back_->setObjectName(QStringLiteral("PowrotPR"));
    buttons->addWidget(print_);
    buttons->addWidget(store_);
    buttons->addStretch(1);
    buttons->addWidget(back_);
    layout->addLayout(buttons);

    addPanelNote(this, layout, QStringLiteral("notatkaPR"),
                 {QStringLiteral("Aby dokonać zmiany parametrów dokumentów  ( numeru lub rozszerzenia) należy wpisać "
                                 "poprawne dane do "),
                  QStringLiteral("odpowiednich pól i uruchomić przycisk Zapisz parametry. Dane zostaną zapamiętane. "
                                 "Zwiększenie numeratora o "),
                  QStringLiteral("jeden następuje w momencie zakończenia druku dokumentu.")});

    connect(print_, &QPushButton::clicked, this, &DocumentPanel::print);
    connect(store_, &QPushButton::clicked, this, &DocumentPanel::storeParameters);
    connect(back_, &QPushButton::clicked, this, &DocumentPanel::back);
    // Any cell edit or number change re-evaluates the buttons; show() and print() block the
    // table's signals while they fill it and call refreshButtons() once afterwards.
    connect(table_, &QTableWidget::itemChanged, this, &DocumentPanel::refreshButtons);
    connect(number_, &QLineEdit::textChanged, this, &DocumentPanel::refreshButtons);
    // Stays hidden until show() opens it.
    hide();
}

void DocumentPanel::place()
{
    // Where the panel always lay, as far as the window lets it.
    const QRect wanted(120, 60, 771, 489);
    // The fixed rectangle is clipped to the frame: in an 800×500 frame it spans x 120 to 799 and y
    // 60 to 499, so the panel is 680×440 instead of 771×489.
    setGeometry(wanted.intersected(QRect(QPoint(0, 0), frame_.size())));
}

void DocumentPanel::show(const DocumentDesk::Opened &opened)
{
    heading_->setText(qs(opened.heading));
    date_->setText(qs(opened.date));
    number_->setText(qs(opened.number));
    extension_->setText(qs(opened.extension));
    // Without the blocker every setItem would fire itemChanged and refresh the buttons once per
    // cell.
    const QSignalBlocker blocker(table_);
    for (int r = 0; r < PendingDocument::kRows; ++r)
        for (int c = 0; c < DocumentRow::kColumns; ++c)
            table_->setItem(r, c, new QTableWidgetItem(qs(opened.grid[std::size_t(r)].cells[std::size_t(c)])));
    table_->setCurrentCell(0, 0);
    refreshButtons();
    // Placed before openPanel so the geometry fits the frame's current size when the panel
    // appears.
    place();
    frame_.openPanel(this);
    table_->setFocus();
}

void DocumentPanel::openKind(DocumentKind kind)
{
    // todayText() supplies the date; the desk decides the heading, number, extension and rows.
    show(desk_.open(kind, todayText()));
}

void DocumentPanel::openFulfilment(const Reservations::Fulfilment &fulfilment, const DocumentRow &item)
{
    show(desk_.openFulfilment(fulfilment, item, todayText()));
}

std::vector<DocumentRow> DocumentPanel::grid() const
{
    // Rows start empty so a cell without an item reads as empty text; all PendingDocument::kRows
    // rows are returned, empty ones included.
    std::vector<DocumentRow> rows(PendingDocument::kRows);
    for (int r = 0; r < PendingDocument::kRows; ++r)
        for (int c = 0; c < DocumentRow::kColumns; ++c)
            if (const QTableWidgetItem *item = table_->item(r, c))
                rows[std::size_t(r)].cells[std::size_t(c)] = us(item->text());
    return rows;
}

void DocumentPanel::refreshButtons()
{
    const QTableWidgetItem *first = table_->item(0, 0);
    // Printing needs text in the first row's first column; with that cell empty the button is
    // disabled even when later rows are filled.
    print_->setEnabled(first && !first->text().isEmpty());
    // Storing requires a number; the extension may be empty.
    store_->setEnabled(!number_->text().isEmpty());
}

void DocumentPanel::print()
{
    const auto number = desk_.print(grid(), us(date_->text()));
    // With no number returned, the fields and the grid stay as typed.
    if (!number)
        return;
    number_->setText(qs(number->number));
    extension_->setText(qs(number->extension));
    // The items are kept and only their text is cleared, so grid() afterwards returns empty rows
    // and refreshButtons() disables printing.
    const QSignalBlocker blocker(table_);
    for (int r = 0; r < PendingDocument::kRows; ++r)
        for (int c = 0; c < DocumentRow::kColumns; ++c)
            if (QTableWidgetItem *item = table_->item(r, c))
                item->setText(QString());
    refreshButtons();
}

void DocumentPanel::storeParameters()
{
    // boss_ is evaluated at the moment of the click, and the number and extension go to the desk
    // exactly as typed.
    desk_.storeParameters(boss_(), {us(number_->text()), us(extension_->text())});
}

void DocumentPanel::back()
{
    // The desk is told first; the panel is closed afterwards.
    desk_.back();
    frame_.closePanel(this);
}

} // namespace office::stock
