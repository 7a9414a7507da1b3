/*
 * Builds a base panel that lies over the main frame's central area, with a heading, the criteria a
 * subclass adds and two build buttons. open() captions the category boxes, lets the subclass
 * prepare, empties the card, clears the all-records flag and shows the panel through the frame.
 * Both buttons lead to close(). For the filtered build it first asks problem(), and the panel
 * stays open when there is one. Otherwise it closes the panel, builds the list from makeFilter()
 * or from all records, shows the list and opens the selected record.
 */
#include "platform/information_filter_panel.h"

#include "common/dialogs.h"
#include "platform/main_frame.h"
#include "platform/qt_text.h"
#include "platform/widget_kit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace office {

// The frame is the parent and owns the panel, and the event filter on it lets place() follow the
// frame's resizes.
InformationFilterPanel::InformationFilterPanel(MainFrame &frame) : QFrame(&frame), frame_(frame)
{
    setObjectName(QStringLiteral("Panel12"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Filtr informacji"), this);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    heading->setFont(font);
    layout->addWidget(heading);
    // The criteria sit between the heading and the stretch, so criteria added later stay at the
    // top and the buttons stay at the bottom.
    criteria_ = new QVBoxLayout;
    layout->addLayout(criteria_);
    layout->addStretch();

    auto *buttons = new QHBoxLayout;
    auto *filtered = new QPushButton(QStringLiteral("Buduj listę przefiltrowaną"), this);
    filtered->setObjectName(QStringLiteral("BitBtn10"));
    auto *unfiltered = new QPushButton(QStringLiteral("Buduj listę bez filtrów"), this);
    unfiltered->setObjectName(QStringLiteral("BitBtn11"));
    connect(filtered, &QPushButton::clicked, this, &InformationFilterPanel::buildFiltered);
    connect(unfiltered, &QPushButton::clicked, this, &InformationFilterPanel::buildUnfiltered);
    buttons->addStretch();
    buttons->addWidget(filtered);
    buttons->addWidget(unfiltered);
    layout->addLayout(buttons);

    hide();
    frame.installEventFilter(this);
}

QLineEdit *InformationFilterPanel::criterionEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

void InformationFilterPanel::addTextCriteria(std::initializer_list<TextCriterion> criteria, int columns)
{
    auto *grid = new QGridLayout;
    int r = 0;
    for (const auto &c : criteria) {
        *c.edit = criterionEdit(this, c.name);
        auto *label = new QLabel(QString::fromUtf8(c.label), this);
        // The buddy makes the label's Alt shortcut move the focus to its edit.
        label->setBuddy(*c.edit);
        grid->addWidget(label, r / columns, (r % columns) * 2);
        grid->addWidget(*c.edit, r / columns, (r % columns) * 2 + 1);
        ++r;
    }
    criteria_->addLayout(grid);
}

QGroupBox *InformationFilterPanel::choiceGroup(const QString &title, const char *prefix,
                                               std::initializer_list<const char *> texts, QRadioButton **choices)
{
    auto *group = new QGroupBox(title, this);
    auto *layout = new QVBoxLayout(group);
    int i = 0;
    for (const char *text : texts) {
        choices[i] = new QRadioButton(QString::fromUtf8(text), group);
        // Names count from 1: with prefix "x" and three texts they are x1, x2 and x3. choices must
        // have room for as many pointers as there are texts.
        choices[i]->setObjectName(QLatin1String(prefix) + QString::number(i + 1));
        layout->addWidget(choices[i]);
        ++i;
    }
    return group;
}

QWidget *InformationFilterPanel::categoryBoxes(int rows)
{
    auto *row = new QWidget(this);
    auto *boxes = new QHBoxLayout(row);
    boxes->setContentsMargins(0, 0, 0, 0);
    const BoxGrid grid{rows};
    boxes->addWidget(checkBoxGroup(QStringLiteral("Kategoria"), QStringLiteral("kat"), categories_, grid, row));
    boxes->addWidget(checkBoxGroup(QStringLiteral("Grupa"), QStringLiteral("zaw"), groups_, grid, row));
    return row;
}

std::array<bool, 20> InformationFilterPanel::checkedCategories() const
{
    // A slot that holds no box reads as unchecked.
    std::array<bool, 20> checked{};
    for (std::size_t i = 0; i < checked.size(); ++i)
        checked[i] = categories_[i] && categories_[i]->isChecked();
    return checked;
}

std::array<bool, 19> InformationFilterPanel::checkedGroups() const
{
    std::array<bool, 19> checked{};
    for (std::size_t i = 0; i < checked.size(); ++i)
        checked[i] = groups_[i] && groups_[i]->isChecked();
    return checked;
}

void InformationFilterPanel::clearCategoryBoxes()
{
    for (QCheckBox *box : categories_)
        if (box)
            box->setChecked(false);
    for (QCheckBox *box : groups_)
        if (box)
            box->setChecked(false);
}

void InformationFilterPanel::open()
{
    // The names read at the initialisation.
    const CategoryNames &names = frame_.session().categoryNames();
    // The boxes are captioned again at every opening, each from the name with its own index.
    for (std::size_t i = 0; i < categories_.size(); ++i)
        if (categories_[i])
            categories_[i]->setText(qs(names.categories[i]));
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i])
            groups_[i]->setText(qs(names.groups[i]));
    // The subclass hook runs after the captions and before the card is emptied and the panel is
    // shown.
    beforeOpening();
    frame_.emptyCard();
    frame_.session().setListShowsAll(false);
    // The geometry is set before openPanel, so the panel appears in place.
    place();
    frame_.openPanel(this);
    if (QWidget *first = firstCriterion())
        first->setFocus();
}

void InformationFilterPanel::close(bool filtered)
{
    MainSession &session = frame_.session();
    if (filtered) {
        // Only the filtered build checks the criteria. On a problem the message is shown and the
        // panel stays open with the values kept.
        if (const auto why = problem()) {
            session.dialogs().inform(*why, "Informacja");
            return;
        }
    }
    frame_.closePanel(this);
    if (filtered) {
        // makeFilter runs only after problem() has found nothing.
        session.buildList(makeFilter());
    } else {
        // The all-records flag, which open() cleared, is set again before the build without
        // filters.
        session.setListShowsAll(true);
        session.buildList();
    }
    frame_.showList();
    frame_.openSelected();
}

void InformationFilterPanel::buildFiltered()
{
    close(true);
}

void InformationFilterPanel::buildUnfiltered()
{
    close(false);
}

void InformationFilterPanel::place()
{
    // The panel's parent is the frame, so the central widget's geometry is already in the panel's
    // coordinates. An area at 0,30 of size 800x500 gives 8,38 and 784x484.
    const QRect area = frame_.centralWidget()->geometry();
    setGeometry(area.adjusted(8, 8, -8, -8));
}

bool InformationFilterPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden panel is not moved, since open() places it anyway.
    if (watched == &frame_ && event->type() == QEvent::Resize && isVisible())
        place();
    // The event is passed on and never consumed, so the frame still handles its own resize.
    return QFrame::eventFilter(watched, event);
}

} // namespace office
