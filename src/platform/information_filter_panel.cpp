#include "platform/information_filter_panel.h"

#include "platform/dialogs.h"
#include "platform/main_frame.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

InformationFilterPanel::InformationFilterPanel(MainFrame &frame) : QFrame(&frame), frame_(frame)
{
    setObjectName(QStringLiteral("Panel12"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    layout_ = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Filtr informacji"), this);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    heading->setFont(font);
    layout_->addWidget(heading);
    hide();
    frame.installEventFilter(this);
}

QWidget *InformationFilterPanel::createCategoryBoxes()
{
    auto *row = new QWidget(this);
    auto *boxes = new QHBoxLayout(row);
    boxes->setContentsMargins(0, 0, 0, 0);
    auto *categories = new QGroupBox(QStringLiteral("Kategoria"), row);
    auto *categoriesLayout = new QGridLayout(categories);
    for (int i = 0; i < 20; ++i) {
        categories_[i] = new QCheckBox(categories);
        categories_[i]->setObjectName(QStringLiteral("kat%1").arg(i + 1));
        categoriesLayout->addWidget(categories_[i], i % 10, i / 10);
    }
    auto *groups = new QGroupBox(QStringLiteral("Grupa"), row);
    auto *groupsLayout = new QGridLayout(groups);
    for (int i = 0; i < 19; ++i) {
        groups_[i] = new QCheckBox(groups);
        groups_[i]->setObjectName(QStringLiteral("zaw%1").arg(i + 1));
        groupsLayout->addWidget(groups_[i], i % 10, i / 10);
    }
    boxes->addWidget(categories);
    boxes->addWidget(groups);
    return row;
}

std::array<bool, 20> InformationFilterPanel::checkedCategories() const
{
    std::array<bool, 20> checked{};
    for (std::size_t i = 0; i < 20; ++i)
        checked[i] = categories_[i] && categories_[i]->isChecked();
    return checked;
}

std::array<bool, 19> InformationFilterPanel::checkedGroups() const
{
    std::array<bool, 19> checked{};
    for (std::size_t i = 0; i < 19; ++i)
        checked[i] = groups_[i] && groups_[i]->isChecked();
    return checked;
}

QLineEdit *InformationFilterPanel::criterion(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    criteria_ << edit;
    return edit;
}

void InformationFilterPanel::addTextCriteria(std::initializer_list<TextCriterion> rows)
{
    auto *texts = new QGridLayout;
    int r = 0;
    for (const auto &row : rows) {
        *row.edit = criterion(this, row.name);
        auto *label = new QLabel(QString::fromUtf8(row.label), this);
        label->setBuddy(*row.edit);
        texts->addWidget(label, r / 3, (r % 3) * 2);
        texts->addWidget(*row.edit, r / 3, (r % 3) * 2 + 1);
        ++r;
    }
    layout_->addLayout(texts);
}

void InformationFilterPanel::addBuildButtons()
{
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
    layout_->addLayout(buttons);
}

void InformationFilterPanel::reset()
{
    for (auto *box : categories_)
        if (box)
            box->setChecked(false);
    for (auto *box : groups_)
        if (box)
            box->setChecked(false);
    for (auto *edit : criteria_)
        edit->clear();
}

void InformationFilterPanel::open()
{
    // The names read at the initialisation.
    const CategoryNames &names = frame_.session().categoryNames();
    for (int i = 0; i < 20; ++i)
        if (categories_[i])
            categories_[i]->setText(qs(names.categories[std::size_t(i)]));
    for (int i = 0; i < 19; ++i)
        if (groups_[i])
            groups_[i]->setText(qs(names.groups[std::size_t(i)]));
    frame_.emptyCard();
    frame_.session().setListShowsAll(false);
    place();
    frame_.openPanel(this);
    if (QWidget *first = firstCriterion())
        first->setFocus();
}

void InformationFilterPanel::close(bool filtered)
{
    MainSession &session = frame_.session();
    if (filtered) {
        if (const auto why = problem()) {
            session.dialogs().inform(*why, "Informacja");
            return;
        }
    }
    frame_.closePanel(this);
    if (filtered) {
        session.buildList(filter());
    } else {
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
    const QRect area = frame_.centralWidget()->geometry();
    setGeometry(area.adjusted(8, 8, -8, -8));
}

bool InformationFilterPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &frame_ && event->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}

} // namespace office
