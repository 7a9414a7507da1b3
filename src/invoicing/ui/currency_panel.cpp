/*
 * Builds the currency panel: PLN and Euro radio buttons in one exclusive group, a rate edit with
 * its label, and a Powrót button. It keeps the rate row visible only while Euro is checked. The
 * getters hand the widgets to the caller; the panel itself only reacts to the currency choice.
 */
#include "invoicing/ui/currency_panel.h"

#include "platform/amount_key_filter.h"
#include "platform/panel_frame.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace office {

CurrencyPanel::CurrencyPanel(QWidget *parent) : QFrame(parent)
{
    QVBoxLayout *layout = layOutPanel(this, QStringLiteral("Panel14"), QStringLiteral("Waluta dokumentu"));
    pln_ = new QRadioButton(QStringLiteral("PLN"), this);
    pln_->setObjectName(QStringLiteral("wa1"));
    euro_ = new QRadioButton(QStringLiteral("Euro"), this);
    euro_->setObjectName(QStringLiteral("wa2"));
    auto *group = new QButtonGroup(this);
    group->addButton(pln_);
    group->addButton(euro_);
    // PLN is checked before the toggled connection is made, so the constructor's final call is
    // what hides the rate row at first.
    pln_->setChecked(true);
    layout->addWidget(pln_);
    layout->addWidget(euro_);
    auto *rateRow = new QHBoxLayout;
    rateLabel_ = new QLabel(QStringLiteral("Przelicznik"), this);
    rateLabel_->setObjectName(QStringLiteral("Label_przelicznik"));
    rate_ = new QLineEdit(this);
    rate_->setObjectName(QStringLiteral("przelicznik"));
    rate_->setMaxLength(60);
    rateLabel_->setBuddy(rate_);
    AmountKeyFilter::install(rate_, AmountKeys::Unsigned);
    rateRow->addWidget(rateLabel_);
    rateRow->addWidget(rate_, 1);
    layout->addLayout(rateRow);
    back_ = new QPushButton(QStringLiteral("Powrót"), this);
    back_->setObjectName(QStringLiteral("Powrot_waluta"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back_);
    layout->addLayout(buttons);
    // Only pln_ is watched: in the exclusive group any switch also toggles pln_, so one connection
    // covers both directions.
    connect(pln_, &QRadioButton::toggled, this, &CurrencyPanel::showRateForCurrency);
    showRateForCurrency();
}

bool CurrencyPanel::euro() const
{
    return euro_->isChecked();
}

void CurrencyPanel::setEuro(bool euro)
{
    (euro ? euro_ : pln_)->setChecked(true);
    showRateForCurrency();
}

void CurrencyPanel::showRateForCurrency()
{
    rateLabel_->setVisible(euro());
    rate_->setVisible(euro());
}

} // namespace office
