/*
 * A picker panel that lays a title, a list of record lines, optional hint labels and a search row
 * with a close button over the window. The panel owns a copy of the RecordList, and its
 * PickListModel reads that copy through a pointer, converting a line from Windows-1250 only when
 * the view asks to draw it. setList replaces the copy and selects the first line, and search moves
 * the selection forward from the current line. Activating a line emits picked with its row.
 */
#include "invoicing/ui/picker_panel.h"

#include "browser/quick_search.h"
#include "common/codepage.h"
#include "common/dialogs.h"
#include "platform/qt_text.h"

#include <QAbstractListModel>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

// The picker's lines, made into text only when shown.
class PickListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Called by PickerPanel::setList after the list is replaced; the reset makes views ask
    // rowCount and data again, so stale rows are not kept.
    void setList(const RecordList *list)
    {
        beginResetModel();
        list_ = list;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat list: any valid parent has no children, and no list yet means zero rows.
        return parent.isValid() || !list_ ? 0 : int(list_->lines.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rows past the end and every role but display give an empty QVariant, so the view draws
        // nothing for them.
        if (!list_ || !index.isValid() || index.row() >= int(list_->lines.size()) || role != Qt::DisplayRole)
            return {};
        return qs(cp1250ToUtf8(list_->lines[std::size_t(index.row())]));
    }

private:
    // Points at PickerPanel::list_, so it lives as long as the panel that owns this model.
    const RecordList *list_ = nullptr;
};

PickerPanel::PickerPanel(const Names &names, Dialogs &dialogs, QWidget *parent)
    : QFrame(parent), dialogs_(dialogs), model_(new PickListModel(this))
{
    // The panel's, list's, search edit's and close button's object names come from Names, so the
    // customer and warehouse pickers can be found apart; the title label takes the panel name plus
    // "_tytul".
    setObjectName(names.panel);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    title_ = new QLabel(names.title, this);
    title_->setObjectName(names.panel + QStringLiteral("_tytul"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    layout->addWidget(title_);

    view_ = new QListView(this);
    view_->setObjectName(names.list);
    view_->setUniformItemSizes(true);
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With fixedPitch the stock list's columns line up because every character has the same width.
    if (names.fixedPitch)
        view_->setFont(QFont(QStringLiteral("Courier New")));
    layout->addWidget(view_, 1);
    // activated fires on a double click or on Enter, depending on the platform style, and gives
    // the row as the line number.
    connect(view_, &QListView::activated, this, [this](const QModelIndex &index) { emit picked(index.row()); });

    for (const QString &hint : names.hints)
        layout->addWidget(new QLabel(hint, this));

    auto *row = new QHBoxLayout;
    search_ = new QLineEdit(this);
    search_->setObjectName(names.search);
    auto *searchLabel = new QLabel(QStringLiteral("&Szukaj:"), this);
    searchLabel->setBuddy(search_);
    row->addWidget(searchLabel);
    row->addWidget(search_, 1);
    close_ = new QPushButton(names.closeCaption, this);
    close_->setObjectName(names.close);
    row->addWidget(close_);
    layout->addLayout(row);
    connect(search_, &QLineEdit::returnPressed, this, &PickerPanel::search);
    // Starts hidden; the caller shows it over the window when a pick is wanted.
    hide();
}

void PickerPanel::setList(RecordList list)
{
    // The move must come before the model reset so the model already sees the new lines when views
    // re-read it.
    list_ = std::move(list);
    model_->setList(&list_);
    setCurrentLine(list_.lines.empty() ? -1 : 0);
}

int PickerPanel::currentLine() const
{
    const QModelIndex index = view_->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void PickerPanel::setCurrentLine(int line)
{
    // Any negative line clears the selection instead of indexing the model.
    if (line < 0) {
        view_->setCurrentIndex({});
        return;
    }
    const QModelIndex index = model_->index(line);
    view_->setCurrentIndex(index);
    view_->scrollTo(index);
}

void PickerPanel::setTitle(const QString &title)
{
    title_->setText(title);
}

void PickerPanel::search()
{
    // The search starts from the current line, which is -1 when nothing is selected, and takes the
    // edit's text converted by us.
    const auto found = findNextLine(list_, currentLine(), us(search_->text()));
    if (found) {
        setCurrentLine(*found);
        return;
    }
    // On no match the notice is shown and the edit emptied, so the next Enter does not repeat the
    // failed search.
    dialogs_.inform(kSearchNotFound, "Informacja");
    search_->clear();
}

} // namespace office
