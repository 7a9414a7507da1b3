/*
 * Builds the item panel that is laid over the invoicing window: the editable item grid, a
 * read-only table of up to four VAT rates, price-mode radio buttons, the EU checkbox, the
 * currency, discount and back buttons, and five hints. cells and setCells convert between the
 * grid's text and the CP1250 strings the core works on; the setters change only cells whose text
 * differs. Enter ends a row in two ways. GridDelegate records the row when Enter is pressed in an
 * open editor, and the panel emits rowEntered once that editor closes. The panel's own event
 * filter on the grid catches Enter on a cell that is not being edited. Choosing gross prices emits
 * grossPricesChosen for the current row.
 */
#include "invoicing/ui/item_panel.h"

#include "common/codepage.h"
#include "platform/amount_key_filter.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace office {

using namespace invoice;

namespace {

// These are the minimum pixel widths of the columns. A number column is widened when its digits
// need more, as buildGrid computes.
constexpr int kColumnWidths[kItemColumns] = {312, 121, 53, 38, 77, 88, 48, 73, 89, 22};
// The characters the numbers of a column are written in (0: a text column).
constexpr int kNumberWidths[kItemColumns] = {0, 0, 6, 0, 10, 12, 6, 10, 12, 0};
const char *const kHeaders[kItemColumns] = {"Nazwa towaru lub usługi", "PKWiU", "Ilość", "J.m", "Cena",
                                            "Razem netto", "Vat", "Kwota Vat", "Brutto", ""};

} // namespace

// The cells of numbers take "," as "."; names and units keep what is typed.
// It notes Enter in an editor, which ends the editing like a move to another
// row does; only Enter computes the row.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The row of the editor in which Enter was pressed last; -1 when none since.
    int enteredRow = -1;

    // Every column except the name and unit gets the amount key filter. The row is stored on the
    // editor because the event filter later sees only the editor object, not its model index.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor && index.column() != kName && index.column() != kUnit)
            AmountKeyFilter::install(editor, AmountKeys::AnyText);
        if (editor)
            editor->setProperty("row", index.row());
        return editor;
    }

protected:
    // The row is noted before the base filter runs, because on Enter the base filter commits the
    // text and emits closeEditor, and the handler for that signal reads enteredRow.
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                enteredRow = editor->property("row").toInt();
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

namespace {

// Every cell gets an item up front, so item(r, c) is non-null for any cell in range. vatRows and
// setVatRows rely on that when they dereference without a check.
QTableWidget *newTable(int rows, int columns, QWidget *parent)
{
    auto *table = new QTableWidget(rows, columns, parent);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            table->setItem(r, c, new QTableWidgetItem);
    return table;
}

// Rows as high as the table's font needs (with room for the cell editor), not
// the style's taller default, so every row of a document fits the panel.
int fitRowsToFont(QTableWidget *table)
{
    // The extra 8 px leave room for the cell editor's frame. The minimum section size is set to 0
    // so a small font can give rows below the style's minimum.
    const int height = table->fontMetrics().height() + 8;
    QHeaderView *rows = table->verticalHeader();
    rows->setMinimumSectionSize(0);
    rows->setDefaultSectionSize(height);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    return height;
}

} // namespace

ItemPanel::ItemPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel5"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildGrid(), 1);

    auto *lower = new QHBoxLayout;
    // lower_ is kept so addTools can later insert a widget between the VAT table and the side
    // column.
    lower_ = lower;
    lower->addWidget(buildVatTable(), 1);
    auto *side = new QVBoxLayout;
    side->addWidget(buildPriceModes());
    eu_ = new QCheckBox(QStringLiteral("dokument unijny"), this);
    eu_->setObjectName(QStringLiteral("dok"));
    side->addWidget(eu_);
    currency_ = new QPushButton(QStringLiteral("Waluta"), this);
    currency_->setObjectName(QStringLiteral("Waluta"));
    discount_ = new QPushButton(QStringLiteral("Rabat/marża"), this);
    discount_->setObjectName(QStringLiteral("Rabat"));
    side->addWidget(currency_);
    side->addWidget(discount_);
    side->addStretch();
    lower->addLayout(side);
    layout->addLayout(lower);

    const char *const hints[] = {
        "1. Pamiętaj aby wypełniając kolejny wiersz dokumentu na zakończenie nacisnąć klawisz Enter.",
        "2. Kwoty wpisuj z kropką dziesiętną; wpisany przecinek zamienia się w kropkę.",
        "3. Przy cenach brutto wpisz w kolumnie Brutto cenę jednostkową, a potem ilość i naciśnij Enter.",
        "4. W rachunku kolumna Vat pokazuje X: rachunek nie zawiera podatku Vat.",
        "5. Dokument może zawierać najwyżej cztery różne stawki podatku Vat.",
    };
    for (int i = 0; i < 5; ++i) {
        auto *hint = new QLabel(QString::fromUtf8(hints[i]), this);
        hint->setObjectName(QStringLiteral("Wskazowka%1").arg(i + 1));
        layout->addWidget(hint);
    }

    auto *buttons = new QHBoxLayout;
    back_ = new QPushButton(QStringLiteral("Powrót"), this);
    back_->setObjectName(QStringLiteral("Powrot_pozycje"));
    buttons->addStretch();
    buttons->addWidget(back_);
    layout->addLayout(buttons);
    // The panel starts hidden; the window places it and shows it as an overlay.
    hide();
}

void ItemPanel::addTools(QWidget *tools)
{
    // Index 1 places the tools after the VAT table group (index 0) and before the side column.
    lower_->insertWidget(1, tools);
}

QWidget *ItemPanel::buildGrid()
{
    grid_ = newTable(kItemRows, kItemColumns, this);
    grid_->setObjectName(QStringLiteral("tabela"));
    QStringList headers;
    for (const char *h : kHeaders)
        headers << QString::fromUtf8(h);
    grid_->setHorizontalHeaderLabels(headers);
    // The monospaced font makes the width of '0' a fair measure for the number columns.
    grid_->setFont(QFont(QStringLiteral("Courier New")));
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int rowHeight = fitRowsToFont(grid_);
    // All ten rows stay in sight; the grid scrolls only sideways.
    grid_->setMinimumHeight(grid_->horizontalHeader()->sizeHint().height() + kItemRows * rowHeight +
                            2 * grid_->frameWidth() + grid_->horizontalScrollBar()->sizeHint().height());
    // The columns' own widths, or the room their numbers take in this font when wider.
    const int digit = grid_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < kItemColumns; ++c) {
        // For example, with a 9 px digit, the Razem netto column needs 9 × 12 + 12 = 120 px, which
        // is more than its 88 px, so it gets 120.
        grid_->setColumnWidth(c, std::max(kColumnWidths[c], digit * kNumberWidths[c] + 12));
        for (int r = 0; r < kItemRows; ++r)
            if (kNumberWidths[c] > 0)
                grid_->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    delegate_ = new GridDelegate(grid_);
    grid_->setItemDelegate(delegate_);
    // With every trigger enabled, typing in a cell starts editing at once. Tab moves from cell to
    // cell within the grid.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setTabKeyNavigation(true);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->installEventFilter(this);
    // Enter ends the cell's editing; the row is computed once its text is in the grid.
    connect(delegate_, &QAbstractItemDelegate::closeEditor, this, [this] {
        // exchange resets the row to -1. An editor later closed by a move to another row, with no
        // Enter, then emits nothing. For example, Enter in row 3 emits rowEntered(3) once.
        const int row = std::exchange(delegate_->enteredRow, -1);
        if (row >= 0)
            emit rowEntered(row);
    });
    return grid_;
}

QWidget *ItemPanel::buildVatTable()
{
    auto *group = new QGroupBox(QStringLiteral("Tabela stawek podatkowych"), this);
    auto *layout = new QVBoxLayout(group);
    vatTable_ = newTable(4, 4, group);
    vatTable_->setObjectName(QStringLiteral("tabelastawek"));
    vatTable_->setHorizontalHeaderLabels({QStringLiteral("stawka"), QStringLiteral("netto"), QStringLiteral("vat"),
                                          QStringLiteral("brutto")});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            vatTable_->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    vatTable_->setFont(QFont(QStringLiteral("Courier New")));
    vatTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vatTable_->setFocusPolicy(Qt::NoFocus);
    vatTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    fitRowsToFont(vatTable_);
    layout->addWidget(vatTable_);
    // The height fits the header and exactly four rows. The table takes no focus and no edits;
    // only setVatRows fills it.
    const int height = vatTable_->horizontalHeader()->height() + 4 * vatTable_->verticalHeader()->defaultSectionSize() +
                       2 * vatTable_->frameWidth();
    vatTable_->setFixedHeight(height);
    return group;
}

QWidget *ItemPanel::buildPriceModes()
{
    auto *group = new QGroupBox(QStringLiteral("Jakie ceny"), this);
    auto *layout = new QVBoxLayout(group);
    const char *const captions[] = {"wstaw ceny neto", "wstaw ceny brutto", "nie wstawiaj ceny"};
    for (int i = 0; i < 3; ++i) {
        // Index 0 is net, 1 is gross and 2 is none, the order priceMode and setPriceMode use.
        modes_[std::size_t(i)] = new QRadioButton(QString::fromUtf8(captions[i]), group);
        modes_[std::size_t(i)]->setObjectName(QStringLiteral("ceny%1").arg(i + 1));
        layout->addWidget(modes_[std::size_t(i)]);
    }
    modes_[0]->setChecked(true);
    // clicked fires only on a user's click, not on setChecked, so setPriceMode from the core does
    // not emit grossPricesChosen. With no current row, nothing is emitted.
    connect(modes_[1], &QRadioButton::clicked, this, [this] {
        if (currentRow() >= 0)
            emit grossPricesChosen(currentRow());
    });
    return group;
}

bool ItemPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a cell that is not being edited computes its row at once. Enter
    // in an editor comes here too, passed on by the editor, before the editor's
    // text is in the grid: that row is computed when the editor closes.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // indexWidget returns the open editor of the current cell, if there is one. Enter is
        // consumed even with no current row, so the view does not act on it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !grid_->indexWidget(grid_->currentIndex())) {
            if (currentRow() >= 0)
                emit rowEntered(currentRow());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

ItemGrid ItemPanel::cells() const
{
    // Each cell's UTF-8 text is converted to CP1250 for the core.
    ItemGrid cells;
    for (int r = 0; r < kItemRows; ++r)
        for (int c = 0; c < kItemColumns; ++c)
            cells[std::size_t(r)][std::size_t(c)] = utf8ToCp1250(us(cell(r, c)));
    return cells;
}

void ItemPanel::setCells(const ItemGrid &cells)
{
    for (int r = 0; r < kItemRows; ++r)
        for (int c = 0; c < kItemColumns; ++c)
            setCell(r, c, qs(cp1250ToUtf8(cells[std::size_t(r)][std::size_t(c)])));
}

QString ItemPanel::cell(int row, int column) const
{
    const QTableWidgetItem *item = grid_->item(row, column);
    return item ? item->text() : QString();
}

void ItemPanel::setCell(int row, int column, const QString &text)
{
    // Only a changed cell is rewritten, so writing back a whole grid leaves the untouched cells
    // alone. A missing item is skipped.
    if (QTableWidgetItem *item = grid_->item(row, column); item && item->text() != text)
        item->setText(text);
}

int ItemPanel::currentRow() const
{
    // This is -1 when there is no current cell, which the callers test for.
    return grid_->currentRow();
}

ItemPanel::VatRows ItemPanel::vatRows() const
{
    VatRows rows;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            rows[std::size_t(r)][std::size_t(c)] = us(vatTable_->item(r, c)->text());
    return rows;
}

void ItemPanel::setVatRows(const VatRows &rows)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem *item = vatTable_->item(r, c);
            const QString text = qs(rows[std::size_t(r)][std::size_t(c)]);
            if (item->text() != text)
                item->setText(text);
        }
}

void ItemPanel::clearVatTable()
{
    // Default-built rows are all empty, so every VAT cell becomes blank.
    setVatRows({});
}

PriceMode ItemPanel::priceMode() const
{
    // Gross is tested before none; net is the result whenever neither is checked.
    if (modes_[1]->isChecked())
        return PriceMode::Gross;
    if (modes_[2]->isChecked())
        return PriceMode::None;
    return PriceMode::Net;
}

void ItemPanel::setPriceMode(PriceMode mode)
{
    modes_[mode == PriceMode::Gross ? 1 : mode == PriceMode::None ? 2 : 0]->setChecked(true);
}

} // namespace office
