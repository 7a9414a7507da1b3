#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace office {

// Panel14, shown by "Waluta" on the item panel: PLN or Euro and the exchange
// rate of a Euro document.
class CurrencyPanel : public QFrame {
    Q_OBJECT
public:
    explicit CurrencyPanel(QWidget *parent = nullptr);

    bool euro() const;
    void setEuro(bool euro);
    QRadioButton *plnRadio() const { return pln_; }
    QRadioButton *euroRadio() const { return euro_; }
    QLineEdit *rateEdit() const { return rate_; }
    QLabel *rateLabel() const { return rateLabel_; }
    QPushButton *backButton() const { return back_; }

    // The rate label and edit are shown for Euro only.
    void showRateForCurrency();

private:
    QRadioButton *pln_;
    QRadioButton *euro_;
    QLabel *rateLabel_;
    QLineEdit *rate_;
    QPushButton *back_;
};

} // namespace office
