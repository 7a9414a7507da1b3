#pragma once

#include "browser/list_builder.h"

#include <QFrame>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace office {

class MainFrame;

// Panel12 "Filtr informacji" laid over a main window: the program's criteria
// and the two builds, "Buduj listę przefiltrowaną" (BitBtn10) and "Buduj listę
// bez filtrów" (BitBtn11). Opening it empties the card, ends the entering of a
// new record and clears the all-records flag; the values entered stay between
// uses. A program's panel adds its criteria to criteriaLayout() and empties
// them in reset() (called by its own constructor and at the initialisation).
class InformationFilterPanel : public QFrame {
    Q_OBJECT
public:
    explicit InformationFilterPanel(MainFrame &frame);

    // "Szukaj": the panel over the window, the list and the card disabled.
    void open();
    void buildFiltered();
    void buildUnfiltered();
    virtual void reset() = 0;

protected:
    // A text criterion: where its edit goes, the control's name, its label.
    struct TextCriterion {
        QLineEdit **edit;
        const char *name;
        const char *label;
    };
    // The edits of text criteria with their labels, `columns` pairs to a row.
    void addTextCriteria(std::initializer_list<TextCriterion> criteria, int columns);
    // A group of choices named <prefix>1, <prefix>2 …, into `choices`.
    QGroupBox *choiceGroup(const QString &title, const char *prefix, std::initializer_list<const char *> texts,
                           QRadioButton **choices);
    static QLineEdit *criterionEdit(QWidget *parent, const char *name);
    // The boxes of categories 1 … 20 (kat1 …) and groups 1 … 19 (zaw1 …) under
    // "Kategoria" and "Grupa", `rows` boxes a column; every opening captions
    // them with the names read at the initialisation.
    QWidget *categoryBoxes(int rows);
    std::array<bool, 20> checkedCategories() const;
    std::array<bool, 19> checkedGroups() const;
    void clearCategoryBoxes();

    QVBoxLayout *criteriaLayout() const { return criteria_; }
    MainFrame &frame() const { return frame_; }
    // SprKlucz: the values as entered, as a test of one record.
    virtual RecordFilter makeFilter() const = 0;
    // Texts that depend on the data, set before the panel shows.
    virtual void beforeOpening() {}
    // Why the criteria as entered cannot make a filter (a number criterion that
    // holds no number); the panel then stays open and nothing is built.
    virtual std::optional<std::string> problem() const { return std::nullopt; }
    // The criterion that takes the focus when the panel opens.
    virtual QWidget *firstCriterion() const = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void close(bool filtered);
    void place();

    MainFrame &frame_;
    QVBoxLayout *criteria_;
    std::array<QCheckBox *, 20> categories_{};
    std::array<QCheckBox *, 19> groups_{};
};

} // namespace office
