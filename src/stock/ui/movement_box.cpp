/*
 * Builds the movement group of the stock card: a quantity edit filtered for unsigned amounts, the
 * PZ, WZ, PW and RW buttons, the "Tak"/"Nie" issue-control pair, the "auto zapis" check and
 * "Rezerwacja". The constructor only builds and disables the buttons; it connects nothing.
 * button() finds a movement button by its object name, and stockControls_ collects the quantity's
 * label, edit and the issue control as one group.
 */
#include "stock/ui/movement_box.h"

#include "platform/amount_key_filter.h"
#include "platform/widget_kit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace office {

MovementBox::MovementBox(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("Panel_ruch"));
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(3);
    ile_ = new QLineEdit(this);
    ile_->setObjectName(QStringLiteral("ile"));
    ile_->setToolTip(QStringLiteral("Operacje przychodu lub rozchodu towaru w magazynie"));
    ile_->setAlignment(Qt::AlignRight);
    // The quantity holds at most 20 characters.
    ile_->setMaxLength(20);
    AmountKeyFilter::install(ile_, AmountKeys::Unsigned);
    QLabel *ileLabel = namedBuddyLabel(QStringLiteral("&Ile ?"), ile_);
    grid->addWidget(ileLabel, 0, 0);
    grid->addWidget(ile_, 0, 1, 1, 2);
    const struct {
        const char *caption;
        const char *hint;
    } kinds[4] = {{"PZ", "Przychód towaru z zewnatrz"},
                  {"WZ", "Wydanie towaru na zewnątrz"},
                  {"PW", "Przychód wewnętrzny"},
                  {"RW", "Rozchód wewnętrzny"}};
    auto *row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        // The caption is passed for both name arguments, so each button's object name is its
        // caption, which button() compares against.
        movements_[i] = namedButton(QString::fromLatin1(kinds[i].caption), QString::fromLatin1(kinds[i].caption),
                                    this, QString::fromUtf8(kinds[i].hint));
        movements_[i]->setMinimumWidth(40);
        // The Ignored horizontal policy lets the four buttons share the row whatever their size
        // hints, down to 40 pixels each.
        movements_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->addWidget(movements_[i]);
    }
    grid->addLayout(row, 1, 0, 1, 3);
    issueControl_ = new QGroupBox(QStringLiteral("Kontrola rozchodu"), this);
    auto *control = new QHBoxLayout(issueControl_);
    ko1_ = new QRadioButton(QStringLiteral("Tak"), issueControl_);
    ko1_->setObjectName(QStringLiteral("ko1"));
    ko2_ = new QRadioButton(QStringLiteral("Nie"), issueControl_);
    ko2_->setObjectName(QStringLiteral("ko2"));
    // "Tak" starts checked; as siblings inside issueControl_ the two radio buttons exclude each
    // other.
    ko1_->setChecked(true);
    control->addWidget(ko1_);
    control->addWidget(ko2_);
    grid->addWidget(issueControl_, 2, 0, 1, 2);
    auto_ = new QCheckBox(QStringLiteral("auto zapis"), this);
    auto_->setObjectName(QStringLiteral("auto"));
    auto_->setToolTip(QStringLiteral("Operacje przychodu i rozchodu będą autonatycznie zapisywane"));
    grid->addWidget(auto_, 2, 2);
    reservation_ = namedButton(QStringLiteral("Rezerwacja"), QStringLiteral("Rezerwacja"), this);
    // Until the timer finds a stored record with stock on the card.
    for (QPushButton *b : movements_)
        b->setEnabled(false);
    reservation_->setEnabled(false);
    grid->addWidget(reservation_, 3, 0, 1, 3);
    // The movement buttons, the check and "Rezerwacja" are not part of this group.
    stockControls_ << ileLabel << ile_ << issueControl_;
}

QPushButton *MovementBox::button(const char *kind) const
{
    // Returns nullptr for any name outside the four, including "Rezerwacja", which is not in
    // movements_.
    for (QPushButton *b : movements_)
        if (b->objectName() == QLatin1String(kind))
            return b;
    return nullptr;
}

} // namespace office
