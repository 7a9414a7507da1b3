/*
 * Builds the reservation panel for one item over a Reservations object: a table of
 * ReservationFile::kRows rows with a fixed number column and quantity, date and remarks columns.
 * open() has Reservations open the file and fill() shows its rows, while grid() reads the table
 * back for every action. save(), cancelReservation() and fulfil() pass the grid and, where needed,
 * the current row to Reservations; on success the panel closes and saved_ or fulfilled_ is called.
 * compact() refills the grid from compactReservations, and "Powrót" calls Reservations::back and
 * closes the panel.
 */
#include "stock/ui/reservation_panel.h"

#include "platform/amount_key_filter.h"
#include "platform/main_frame.h"
#include "platform/qt_text.h"
#include "stock/ui/panel_note.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace office::stock {

namespace {

// A comma typed in the quantity becomes a point, so "1,5" is not taken as 1;
// any other text stays as typed.
class QuantityDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The default editor is created first and then given the AnyText key filter; the delegate is
    // set only on the quantity column.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The base class may return no editor; then no filter is installed.
        if (editor)
            AmountKeyFilter::install(editor, AmountKeys::AnyText);
        return editor;
    }
};

} // namespace

ReservationPanel::ReservationPanel(MainFrame &frame, Reservations &reservations, std::function<void()> saved,
                                   std::function<void(const Reservations::Fulfilment &)> fulfilled)
    : QFrame(&frame), frame_(frame), reservations_(reservations), saved_(std::move(saved)),
      fulfilled_(std::move(fulfilled))
{
    setObjectName(QStringLiteral("Panel_rezerwacja"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);

    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("nazwa_rezerwacja"));
    QFont font = name_->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    name_->setFont(font);
    layout->addWidget(name_);

    // Column 0 holds the fixed row numbers; columns 1 to 3 hold the ReservationRow fields.
    table_ = new QTableWidget(ReservationFile::kRows, 4, this);
    table_->setObjectName(QStringLiteral("rezerwacja"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Lp"), QStringLiteral("Ile"), QStringLiteral("Data"), QStringLiteral("Uwagi o rezerwacji")});
    table_->verticalHeader()->hide();
    const int widths[] = {41, 46, 79, 570};
    for (int c = 0; c < 4; ++c)
        table_->setColumnWidth(c, widths[c]);
    // The remarks column takes whatever width the first three leave.
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setAccessibleName(QStringLiteral("Tabela rezerwacji"));
    table_->setItemDelegateForColumn(1, new QuantityDelegate(table_));
    for (int r = 0; r < ReservationFile::kRows; ++r) {
        // Numbers are zero-padded to four digits: row index 6 shows "0007".
        auto *number = new QTableWidgetItem(QStringLiteral("%1").arg(r + 1, 4, 10, QLatin1Char('0')));
        // Only ItemIsEnabled, so the number can't be selected or edited; fill() never replaces
        // column 0.
        number->setFlags(Qt::ItemIsEnabled);
        table_->setItem(r, 0, number);
    }
    layout->addWidget(table_, 1);

    auto *buttons = new QHBoxLayout;
    compact_ = new QPushButton(QStringLiteral("Czyszczenie listy"), this);
    fulfil_ = new QPushButton(QStringLiteral("Realizuj rezerwację"), this);
    cancel_ = new QPushButton(QStringLiteral("Odwołaj rezerwację"), this);
    save_ = new QPushButton(QStringLiteral("Zapisz dane"), this);
    back_ = new QPushButton(QStringLiteral("Powrót"), this);
    compact_->setObjectName(QStringLiteral("Czyszczenie_listy"));
    fulfil_->setObjectName(QStringLiteral("Realizuj_rezerwacje"));
    cancel_->setObjectName(QStringLiteral("Odwolaj_rezerwacje"));
    save_->setObjectName(QStringLiteral("Zapisz_rezerwacje"));
    back_->setObjectName(QStringLiteral("Powrot_rezerwacja"));
    for (QPushButton *b : {compact_, fulfil_, cancel_, save_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(back_);
    layout->addLayout(buttons);

    addPanelNote(
        this, layout, QStringLiteral("notatka_rezerwacja"),
        {QStringLiteral("W module Rezerwacji możesz prowadzić adnotacje na temat wstępnego zdjecia towaru z magazynu "
                        "w celu jego rezerwacji dla swojegoklienta. Wpisz ile sztuk, "),
         QStringLiteral("kiedy i komu rezerwujesz, nastepnie dokonaj zapisu zmian. Towar zostanie zdjęty z magazynu. "
                        "W każdej chwili możesz anulować rezerwację. Wskaż odpowiedni "),
         QStringLiteral("wiersz i naciśnij przycisk Odwołaj rezerwację. Towar zostanie dodany do magazynu, "
                        "jednocześnie zostanie wykasowany w tabeli rezrwacji."),
         QStringLiteral("Aby zrealizować rezerwację, uruchom przycisk Realizuj rezerwację będąc w odpowiednim "
                        "wierszu tabeli rezerwacji. Nastąpi wydruk dokumentu potwierdzającego "),
         QStringLiteral("dokonanie operacji oraz wykasowanie wskazanego wiersza w tabeli rezerwacji."),
         QStringLiteral("W dowolnym momencie możesz zaniechać operacji uruchamiając przycisk Powrót. ")});

    connect(compact_, &QPushButton::clicked, this, &ReservationPanel::compact);
    connect(fulfil_, &QPushButton::clicked, this, &ReservationPanel::fulfil);
    connect(cancel_, &QPushButton::clicked, this, &ReservationPanel::cancelReservation);
    connect(save_, &QPushButton::clicked, this, &ReservationPanel::save);
    // Nothing is saved; Reservations is told before the panel closes.
    connect(back_, &QPushButton::clicked, this, [this] {
        reservations_.back();
        close();
    });
    connect(table_, &QTableWidget::itemChanged, this, &ReservationPanel::refreshButtons);
    // The buttons depend on the current row, so moving the cursor refreshes them as well.
    connect(table_, &QTableWidget::currentCellChanged, this, &ReservationPanel::refreshButtons);
    hide();
}

void ReservationPanel::fill(const std::vector<ReservationRow> &rows)
{
    const QSignalBlocker blocker(table_);
    for (int r = 0; r < ReservationFile::kRows; ++r) {
        // Rows past the end of the vector are shown empty, so a shorter vector clears the rest of
        // the table, and rows beyond kRows are not shown.
        const ReservationRow row = std::size_t(r) < rows.size() ? rows[std::size_t(r)] : ReservationRow{};
        table_->setItem(r, 1, new QTableWidgetItem(qs(row.quantity)));
        table_->setItem(r, 2, new QTableWidgetItem(qs(row.date)));
        table_->setItem(r, 3, new QTableWidgetItem(qs(row.remarks)));
    }
    refreshButtons();
}

void ReservationPanel::open(const std::string &name, const std::string &path)
{
    name_->setText(qs(name));
    // When opening fails the panel is not shown, although the name label already changed.
    if (!reservations_.open(path))
        return;
    fill(reservations_.rows());
    // The cursor starts on the first row's quantity.
    table_->setCurrentCell(0, 1);
    // In a 900×600 frame the rectangle is clipped to x 8 to 899 and y 4 to 599, a 892×596 panel.
    setGeometry(QRect(8, 4, 987, 650).intersected(QRect(QPoint(0, 0), frame_.size())));
    frame_.openPanel(this);
    table_->setFocus();
}

std::vector<ReservationRow> ReservationPanel::grid() const
{
    // Always kRows rows; a missing item gives empty text, and the number column is not read.
    std::vector<ReservationRow> rows(ReservationFile::kRows);
    auto text = [this](int r, int c) {
        const QTableWidgetItem *item = table_->item(r, c);
        return item ? us(item->text()) : std::string();
    };
    for (int r = 0; r < ReservationFile::kRows; ++r)
        rows[std::size_t(r)] = {text(r, 1), text(r, 2), text(r, 3)};
    return rows;
}

void ReservationPanel::refreshButtons()
{
    // With no current row both buttons are disabled.
    const QTableWidgetItem *quantity = table_->currentRow() >= 0 ? table_->item(table_->currentRow(), 1) : nullptr;
    // Only a non-empty quantity counts; a date or remark alone does not enable fulfilling or
    // cancelling.
    const bool reserved = quantity && !quantity->text().isEmpty();
    fulfil_->setEnabled(reserved);
    cancel_->setEnabled(reserved);
}

void ReservationPanel::close()
{
    frame_.closePanel(this);
}

void ReservationPanel::save()
{
    // When the save fails the panel stays open with the grid as typed.
    if (!reservations_.save(grid()))
        return;
    close();
    // saved_ is called after the panel is closed.
    saved_();
}

void ReservationPanel::cancelReservation()
{
    auto rows = grid();
    // currentRow() is -1 when no cell is current; cancel gets it unchanged, and the refill below
    // checks it against the row range.
    const int row = table_->currentRow();
    if (reservations_.cancel(rows, row)) {
        close();
        saved_();
        return;
    }
    // After a Yes to the cancel the row stays empty on the grid, also when the
    // save that followed was answered No.
    if (row >= 0 && row < int(rows.size()) && rows[std::size_t(row)] == ReservationRow{})
        fill(rows);
}

void ReservationPanel::fulfil()
{
    // An empty result leaves the panel open and the grid untouched.
    const auto fulfilment = reservations_.fulfil(grid(), table_->currentRow());
    if (!fulfilment)
        return;
    close();
    // The fulfilment goes to the callback only after the panel is closed.
    fulfilled_(*fulfilment);
}

void ReservationPanel::compact()
{
    // The grid is refilled from the compacted rows; fill() blocks the item signals and refreshes
    // the buttons once.
    fill(compactReservations(grid()));
}

} // namespace office::stock
