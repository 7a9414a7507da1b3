/*
 * Builds the sort submenu and runs a sort of the main file. The constructor adds four checkable
 * field actions in an exclusive group, and each one calls chooseField, which keeps field_,
 * displayName_ and the check marks in step; the two direction actions call sort. sort checks the
 * boss right, that the list shows all records, and the user's confirmation. It then rewrites the
 * main file inside session.guarded and rebuilds the list.
 */
#include "platform/sort_menu.h"

#include "browser/sorting.h"
#include "common/collation.h"
#include "common/data_files.h"
#include "common/dialogs.h"
#include "platform/main_frame.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace office {

SortMenu::SortMenu(MainFrame &frame, QMenu *parent) : QObject(&frame), frame_(frame)
{
    menu_ = parent->addMenu(QStringLiteral("Sortowanie wpisów"));
    menu_->setObjectName(QStringLiteral("Sortowanie"));
    QMenu *fields = menu_->addMenu(QStringLiteral("W/g jakiego pola sortować"));
    auto *group = new QActionGroup(this);
    // Only the first four entries of the table are read, so sortFields must hold at least four.
    const auto table = frame.session().table().sortFields();
    for (int i = 0; i < 4; ++i) {
        QAction *a = fields->addAction(qs(table[std::size_t(i)].caption));
        a->setObjectName(qs(table[std::size_t(i)].item));
        a->setCheckable(true);
        group->addAction(a);
        // The loop index is 0-based and the fields are 1-based, so the first action selects field
        // 1.
        connect(a, &QAction::triggered, this, [this, i] { chooseField(i + 1); });
        fieldActions_ << a;
    }
    QAction *up = menu_->addAction(QStringLiteral("Sortowanie rosnące"));
    up->setObjectName(QStringLiteral("sort1"));
    connect(up, &QAction::triggered, this, [this] { sort(false); });
    QAction *down = menu_->addAction(QStringLiteral("Sortowanie malejące"));
    down->setObjectName(QStringLiteral("sort2"));
    connect(down, &QAction::triggered, this, [this] { sort(true); });
    // Field 1 at the start, but named in the question as the menu has not named it yet.
    chooseField(1);
    // This overrides the name that chooseField(1) just read from the table. The question uses
    // "Nazwa" until a field is picked from the menu.
    displayName_ = "Nazwa";
    // Sorting a filtered list would look like sorting all of it: the submenu
    // waits until the list shows every record again.
    connect(parent, &QMenu::aboutToShow, this,
            [this] { menu_->menuAction()->setEnabled(frame_.session().listShowsAll()); });
}

SortMenu::~SortMenu() = default;

void SortMenu::chooseField(int field)
{
    field_ = field;
    // The field number is 1-based and is not range-checked: field 3 reads sortFields()[2].
    displayName_ = frame_.session().table().sortFields()[std::size_t(field - 1)].displayName;
    for (int i = 0; i < fieldActions_.size(); ++i)
        fieldActions_[i]->setChecked(i + 1 == field);
}

void SortMenu::sort(bool descending)
{
    MainSession &session = frame_.session();
    if (!session.boss()) {
        session.dialogs().denyToOrdinaryUser();
        return;
    }
    // sort is public, so the all-records state is checked here as well as by the menu's enabled
    // state; when it fails, the call returns without a message.
    if (!session.listShowsAll())
        return;
    // A copy, so the overriding display name reaches the question and the sort but never the
    // session's table.
    SortField field = session.table().sortFields()[std::size_t(field_ - 1)];
    field.displayName = displayName_;
    if (!session.dialogs().ask(sortQuestion(field), "Pytanie"))
        return;
    // The collation is built on the first confirmed sort and reused for every later one.
    if (!collation_)
        collation_ = makePolishCollation();
    // beforeChangingMainFile runs inside the same guarded call as the sort, so when either one
    // fails, sorted is false and the list is left as it was.
    const bool sorted = session.guarded([&] {
        session.beforeChangingMainFile();
        sortMainFile(session.dataPath(session.files().mainFile), session.dataPath(kScratchFile),
                     session.files().recordSize, field, descending, *collation_);
    });
    if (!sorted)
        return;
    // The list of the new order, its first line open.
    frame_.rebuildList();
    frame_.openSelected();
}

} // namespace office
