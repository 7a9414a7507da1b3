#pragma once

#include "platform/information_filter_panel.h"
#include "stock/stock_filter.h"

class QLineEdit;
class QRadioButton;

namespace office {

// The criteria of the stock program's information filter: the stock states,
// the kind of entry, categories, groups, the text fields, the four number
// comparisons and the description.
class StockFilterPanel : public InformationFilterPanel {
    Q_OBJECT
public:
    explicit StockFilterPanel(MainFrame &frame);

    StockFilterValues values() const;
    // Empties every criterion (at every choice of a warehouse).
    void reset() override;

protected:
    RecordFilter makeFilter() const override;
    std::optional<std::string> problem() const override;
    QWidget *firstCriterion() const override;

private:
    QRadioButton *quantityState_[3];
    QRadioButton *criticalState_[3];
    QRadioButton *kind_[3];
    QRadioButton *priceCompare_[3], *quantityCompare_[3], *valueCompare_[3], *criticalCompare_[3];
    QLineEdit *code_, *name1_, *name2_, *pkwiu_, *producer1_, *producer2_, *description_;
    QLineEdit *price_, *quantity_, *value_, *critical_;
};

} // namespace office
