#pragma once

#include "contacts/contact_filter.h"
#include "platform/information_filter_panel.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace office {

// The criteria of the contact bases' information filter.
class FilterPanel : public InformationFilterPanel {
    Q_OBJECT
public:
    explicit FilterPanel(MainFrame &frame);

    // The values as entered.
    ContactFilterValues values() const;
    // Empties every criterion (at the initialisation).
    void reset() override;

protected:
    RecordFilter makeFilter() const override;
    QWidget *firstCriterion() const override;
    std::optional<std::string> problem() const override;

private:
    void showDateEdits();

    QRadioButton *useDates_;
    QRadioButton *noDates_;
    QLineEdit *fromDate_;
    QLineEdit *toDate_;
    QLabel *fromLabel_;
    QLabel *toLabel_;
    QRadioButton *contract_[3];
    QLineEdit *code_, *name1_, *name2_, *town_, *address_, *voivodeship_, *phone_, *mail_, *description_;
};

} // namespace office
