#pragma once

#include "common/categories.h"

#include <QMargins>
#include <QString>

#include <array>
#include <span>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace office {

// The small builders the windows share, so that a label, a button or a box
// of categories looks and behaves the same on every card.

// A label whose mnemonic puts the focus on `buddy`; a child of `parent`, or
// of the buddy's parent when none is given.
QLabel *buddyLabel(const QString &caption, QWidget *buddy, QWidget *parent = nullptr);
// The same, named "Label_<the buddy's objectName>" as the labels of the cards are.
QLabel *namedBuddyLabel(const QString &caption, QWidget *buddy, QWidget *parent = nullptr);

// A push button known by `name`; a hint, when given, is its tooltip and its
// accessible name (buttons showing only a sign need one).
QPushButton *namedButton(const QString &caption, const QString &name, QWidget *parent, const QString &hint = {});

// How a box of check boxes is laid out: `rows` boxes a column, then the next column.
struct BoxGrid {
    int rows = 10;
    QMargins margins{-1, -1, -1, -1}; // negative: the style's margins
    int verticalSpacing = -1;         // negative: the style's spacing
};

// A group box titled `title` holding one unnamed check box per place of
// `into`, named prefix1, prefix2, … in order.
QGroupBox *checkBoxGroup(const QString &title, const QString &prefix, std::span<QCheckBox *> into, const BoxGrid &grid,
                         QWidget *parent);

// The 20 category boxes ("Kategoria", k1 … k20) and 20 group boxes ("Grupa",
// z1 … z20) of a card, captioned with the data directory's names. Group 20
// keeps its flag through every edit but is never shown.
class CategoryBoxes {
public:
    // Both groups are added to `into`, side by side or one under the other as it lays out.
    CategoryBoxes(QBoxLayout *into, QWidget *parent, const BoxGrid &grid);

    void setNames(const CategoryNames &names);
    void read(std::array<bool, 20> &categories, std::array<bool, 20> &groups) const;
    void write(const std::array<bool, 20> &categories, const std::array<bool, 20> &groups);

    QCheckBox *category(int i) const { return categories_[std::size_t(i)]; }
    QCheckBox *group(int i) const { return groups_[std::size_t(i)]; }
    const std::array<QCheckBox *, 20> &categories() const { return categories_; }
    const std::array<QCheckBox *, 20> &groups() const { return groups_; }

private:
    std::array<QCheckBox *, 20> categories_{};
    std::array<QCheckBox *, 20> groups_{};
};

} // namespace office
