#pragma once

#include "browser/list_builder.h"

#include <QFrame>

#include <array>

#include <optional>
#include <string>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QVBoxLayout;

namespace office {

class MainFrame;

// Panel12 "Filtr informacji", laid over the main window: what every program's
// information filter shares. A program adds its criteria into layout() between
// the heading and the two build buttons, and gives the filter they make. The
// values stay between uses of the panel; the initialisation empties them.
class InformationFilterPanel : public QFrame {
    Q_OBJECT
public:
    explicit InformationFilterPanel(MainFrame &frame);

    // "Szukaj": the card emptied, the list marked as filtered, the panel over the window.
    void open();
    // "Buduj listę przefiltrowaną" / "Buduj listę bez filtrów".
    void buildFiltered();
    void buildUnfiltered();
    // Empties every criterion (at the initialisation).
    virtual void reset();

protected:
    // The test the filtered list is built with.
    virtual RecordFilter filter() const = 0;
    // The notice why the criteria cannot be used as entered; the panel then stays open.
    virtual std::optional<std::string> problem() const { return std::nullopt; }
    // The edit that takes the focus when the panel opens.
    virtual QWidget *firstCriterion() const = 0;

    MainFrame &frame() const { return frame_; }
    QVBoxLayout *layout() const { return layout_; }
    // The boxes of categories 1 … 20 (kat1 …) and groups 1 … 19 (zaw1 …), under
    // the headings "Kategoria" and "Grupa", captioned at every opening.
    QWidget *createCategoryBoxes();
    std::array<bool, 20> checkedCategories() const;
    std::array<bool, 19> checkedGroups() const;
    // A criterion edit with its object name.
    QLineEdit *criterion(QWidget *parent, const char *name);
    // Text criteria laid out three label-and-edit pairs a row; an empty label
    // continues the criterion before it (a second name line).
    struct TextCriterion {
        QLineEdit **edit;
        const char *name;
        const char *label;
    };
    void addTextCriteria(std::initializer_list<TextCriterion> rows);
    // The two build buttons, at the bottom; call once the criteria are in place.
    void addBuildButtons();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void close(bool filtered);
    void place();

    MainFrame &frame_;
    QVBoxLayout *layout_;
    QCheckBox *categories_[20] = {};
    QCheckBox *groups_[19] = {};
    QList<QLineEdit *> criteria_;
};

} // namespace office
