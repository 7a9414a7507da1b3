#pragma once

#include "contacts/contact_filter.h"
#include "platform/information_filter_panel.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace office {

// Panel12 "Filtr informacji" of the contact bases: registration dates, the
// contract, categories, groups, the seat fields and the description.
class FilterPanel : public InformationFilterPanel {
    Q_OBJECT
public:
    explicit FilterPanel(MainFrame &frame);

    // The values as entered.
    ContactFilterValues values() const;
    void reset() override;

protected:
    RecordFilter filter() const override;
    QWidget *firstCriterion() const override;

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
