#pragma once

#include "invoicing/invoice_filter.h"
#include "platform/information_filter_panel.h"


namespace office {

// The criteria of the register's information filter: payment, number, buyer,
// NIP, the issue and payment date ranges and the description.
class InvoiceFilterPanel : public InformationFilterPanel {
    Q_OBJECT
public:
    explicit InvoiceFilterPanel(MainFrame &frame);

    InvoiceFilterValues values() const;
    void reset() override;

protected:
    RecordFilter makeFilter() const override;
    QWidget *firstCriterion() const override;
    std::optional<std::string> problem() const override;

private:
    // "Od daty" and "Do daty" in a group of their own.
    QGroupBox *dateRange(const QString &title, QLineEdit *&from, const char *fromName, QLineEdit *&to,
                         const char *toName);

    QRadioButton *payment_[3];
    QLineEdit *number_, *name1_, *name2_, *nip_;
    QLineEdit *issuedFrom_, *issuedTo_, *paidFrom_, *paidTo_;
    QLineEdit *description_;
};

} // namespace office
