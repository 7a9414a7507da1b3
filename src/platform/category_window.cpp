/*
 * Shows and edits the twenty category names and twenty group names in a fixed 20-row grid, in a
 * separate window that does not block the main one. open() resolves the names file, loads it into
 * the grid and remembers its path. save() commits any open edit, writes the grid back to that
 * remembered path and hides the window. On a file error it reports and stays as it is.
 */
#include "platform/category_window.h"

#include "common/categories.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/startup.h"
#include "common/dialogs.h"
#include "platform/qt_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace office {
namespace {

// One row for each of the twenty entries in CategoryNames; row r is index r of both arrays.
constexpr int kRows = 20;
enum Column { NumberColumn, CategoryColumn, GroupColumn };

} // namespace

// CustomizeWindowHint with only the title hint gives a title bar without the default window
// buttons, which leaves "Powrót" as the way to close.
CategoryWindow::CategoryWindow(Dialogs &dialogs, std::function<std::string()> namesFile,
                               std::function<std::string()> startDirectory, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dialogs_(dialogs), namesFile_(std::move(namesFile)), startDirectory_(std::move(startDirectory))
{
    setObjectName(QStringLiteral("Tkat_f"));
    setWindowTitle(QStringLiteral("Kategorie wpisów i definicje zawartości"));

    // The header row plays the grid's fixed row 0; rows 1..20 follow it.
    table_ = new QTableWidget(kRows, 3, this);
    table_->setObjectName(QStringLiteral("tabela"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Lp"), QStringLiteral("Kategoria"), QStringLiteral("Grupa")});
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing on a selected cell start editing at once.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setColumnWidth(NumberColumn, 40);
    table_->setColumnWidth(CategoryColumn, 170);
    table_->setColumnWidth(GroupColumn, 170);
    for (int row = 0; row < kRows; ++row) {
        auto *number = new QTableWidgetItem(QString::number(row + 1));
        // Only enabled: the number cells can be neither selected nor edited.
        number->setFlags(Qt::ItemIsEnabled);
        number->setTextAlignment(Qt::AlignCenter);
        table_->setItem(row, NumberColumn, number);
        table_->setItem(row, CategoryColumn, new QTableWidgetItem);
        table_->setItem(row, GroupColumn, new QTableWidgetItem);
    }
    table_->resizeRowsToContents();
    // The grid is sized to show every row with no scrolling. The height is the header plus the 20
    // row heights plus both frame edges; the width is 40+170+170 = 380 plus both frame edges.
    int height = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth();
    for (int row = 0; row < kRows; ++row)
        height += table_->rowHeight(row);
    int width = 2 * table_->frameWidth();
    for (int column = 0; column < 3; ++column)
        width += table_->columnWidth(column);
    table_->setFixedSize(width, height);

    auto *note = new QLabel(QStringLiteral("Wpisz stosowane nazwy \nkategorii oraz grup które \nchcesz stosować."),
                            this);
    note->setObjectName(QStringLiteral("uwagi"));
    note->setAlignment(Qt::AlignCenter);

    auto *back = new QPushButton(QStringLiteral("Powrót"), this);
    back->setObjectName(QStringLiteral("Powrot"));
    back->setAutoDefault(false);
    // The result of save() is ignored here; after a failed save the window simply stays open.
    connect(back, &QPushButton::clicked, this, [this] { save(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table_, 0, Qt::AlignHCenter);
    layout->addWidget(note);
    layout->addWidget(back, 0, Qt::AlignHCenter);
    // The window takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::string CategoryWindow::namesPath() const
{
    // Both callbacks are called on every use, so the path follows the current start directory and
    // names file.
    const DataDirectory directory = resolveDataDirectory(startDirectory_());
    return joinPath(directory.path, namesFile_());
}

bool CategoryWindow::open()
{
    CategoryNames names;
    try {
        // path_ is set before loading so that save() writes to this same file even if namesFile_
        // later gives another one.
        path_ = namesPath();
        names = loadCategoryNames(path_);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        // Nothing is shown on error; path_ may already hold the new path.
        return false;
    }
    for (int row = 0; row < kRows; ++row) {
        // The name arrays are indexed by row, so they must hold at least kRows entries.
        table_->item(row, CategoryColumn)->setText(qs(names.categories[std::size_t(row)]));
        table_->item(row, GroupColumn)->setText(qs(names.groups[std::size_t(row)]));
    }
    table_->setCurrentCell(0, CategoryColumn);
    // adjustSize runs first so that rect() has the final size when the window is centred on the
    // available screen area.
    if (const QScreen *screen = this->screen()) {
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
    return true;
}

bool CategoryWindow::save()
{
    // A cell still being edited is committed when the current cell moves.
    table_->setCurrentIndex(QModelIndex());
    CategoryNames names;
    for (int row = 0; row < kRows; ++row) {
        names.categories[std::size_t(row)] = us(table_->item(row, CategoryColumn)->text());
        names.groups[std::size_t(row)] = us(table_->item(row, GroupColumn)->text());
    }
    try {
        // Writes to the path recorded by the last open(), not to a newly resolved one.
        saveCategoryNames(path_, names);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return false;
    }
    // The window is hidden only after a successful write.
    hide();
    return true;
}

} // namespace office
