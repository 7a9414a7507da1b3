/*
 * Small widget builders shared by the windows: labels tied to a buddy widget, named push buttons,
 * and grids of check boxes inside a group box. CategoryBoxes calls checkBoxGroup twice to fill its
 * two arrays of 20 boxes. After that, it moves captions from CategoryNames and flags to and from
 * bool arrays, index by index.
 */
#include "platform/widget_kit.h"

#include "platform/qt_text.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace office {

QLabel *buddyLabel(const QString &caption, QWidget *buddy, QWidget *parent)
{
    // With no parent given, the label becomes a child of the buddy's parent, so the buddy must not
    // be null.
    auto *label = new QLabel(caption, parent ? parent : buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

QLabel *namedBuddyLabel(const QString &caption, QWidget *buddy, QWidget *parent)
{
    QLabel *label = buddyLabel(caption, buddy, parent);
    // A buddy named "Nazwisko" gives "Label_Nazwisko". The name is read at this moment, so the
    // buddy must be named first.
    label->setObjectName(QStringLiteral("Label_") + buddy->objectName());
    return label;
}

QPushButton *namedButton(const QString &caption, const QString &name, QWidget *parent, const QString &hint)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!hint.isEmpty()) {
        button->setToolTip(hint);
        button->setAccessibleName(hint);
    }
    return button;
}

QGroupBox *checkBoxGroup(const QString &title, const QString &prefix, std::span<QCheckBox *> into, const BoxGrid &grid,
                         QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QGridLayout(group);
    // Only the left margin is tested: any negative left keeps the style's margins on all four
    // sides.
    if (grid.margins.left() >= 0)
        layout->setContentsMargins(grid.margins);
    if (grid.verticalSpacing >= 0)
        layout->setVerticalSpacing(grid.verticalSpacing);
    for (std::size_t i = 0; i < into.size(); ++i) {
        auto *box = new QCheckBox(group);
        // Names are 1-based: the box at index 0 is named prefix1.
        box->setObjectName(prefix + QString::number(i + 1));
        // Filled column by column. With rows 10, box 0 goes to (0,0), box 9 to (9,0) and box 12 to
        // (2,1). rows must not be zero.
        layout->addWidget(box, int(i) % grid.rows, int(i) / grid.rows);
        into[i] = box;
    }
    return group;
}

CategoryBoxes::CategoryBoxes(QBoxLayout *into, QWidget *parent, const BoxGrid &grid)
{
    into->addWidget(checkBoxGroup(QStringLiteral("Kategoria"), QStringLiteral("k"), categories_, grid, parent));
    into->addWidget(checkBoxGroup(QStringLiteral("Grupa"), QStringLiteral("z"), groups_, grid, parent));
    // z20 is hidden but is still read and written by read and write, so its flag survives every
    // edit.
    groups_[19]->setVisible(false);
}

void CategoryBoxes::setNames(const CategoryNames &names)
{
    // The fixed count of 20 matches both arrays that the constructor filled.
    for (std::size_t i = 0; i < 20; ++i) {
        categories_[i]->setText(qs(names.categories[i]));
        groups_[i]->setText(qs(names.groups[i]));
    }
}

void CategoryBoxes::read(std::array<bool, 20> &categories, std::array<bool, 20> &groups) const
{
    for (std::size_t i = 0; i < 20; ++i) {
        categories[i] = categories_[i]->isChecked();
        groups[i] = groups_[i]->isChecked();
    }
}

void CategoryBoxes::write(const std::array<bool, 20> &categories, const std::array<bool, 20> &groups)
{
    for (std::size_t i = 0; i < 20; ++i) {
        categories_[i]->setChecked(categories[i]);
        groups_[i]->setChecked(groups[i]);
    }
}

} // namespace office
