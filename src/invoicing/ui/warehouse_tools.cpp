/*
 * The warehouse tools put beside the VAT table: five warehouse radios, three margin-level radios
 * and the "Otwórz magazyn" and "Wycofaj towar" buttons. The radios sit in two group boxes, and
 * since radio buttons with the same parent exclude one another, one warehouse and one level are
 * ticked at a time. warehouse(), level() and warehouseCaption() read the choice back as numbers
 * from 1, and setWarehouseNames replaces the warehouse captions.
 */
#include "invoicing/ui/warehouse_tools.h"

#include "common/warehouse_names.h"
#include "platform/qt_text.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace office {

WarehouseTools::WarehouseTools(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("narzedzia_magazynu"));
    // The five warehouses beside the margins and the buttons, not above them:
    // stacked, the tools are taller than the room under the item grid and the
    // radio buttons would be squeezed over one another.
    auto *layout = new QHBoxLayout(this);
    // No margins, so the tools take only the room the surrounding layout gives them.
    layout->setContentsMargins(0, 0, 0, 0);
    auto *right = new QVBoxLayout;
    auto *choice = new QGroupBox(QStringLiteral("Wybór magazynu"), this);
    auto *choiceLayout = new QVBoxLayout(choice);
    for (int k = 1; k <= 5; ++k) {
        auto *radio = new QRadioButton(QStringLiteral("Magazyn %1").arg(k), choice);
        radio->setObjectName(QStringLiteral("ma%1").arg(k));
        choiceLayout->addWidget(radio);
        warehouses_[std::size_t(k - 1)] = radio;
    }
    // Warehouse 1 and margin level 1 are the defaults.
    warehouses_[0]->setChecked(true);
    choiceLayout->addStretch();
    layout->addWidget(choice);
    layout->addLayout(right);

    auto *levels = new QGroupBox(QStringLiteral("Jaka marża"), this);
    auto *levelLayout = new QVBoxLayout(levels);
    const char *const captions[] = {"Marża pierwsza", "Marża druga", "Marża trzecia"};
    for (int l = 1; l <= 3; ++l) {
        auto *radio = new QRadioButton(QString::fromUtf8(captions[l - 1]), levels);
        radio->setObjectName(QStringLiteral("mar%1").arg(l));
        levelLayout->addWidget(radio);
        levels_[std::size_t(l - 1)] = radio;
    }
    levels_[0]->setChecked(true);
    right->addWidget(levels);

    open_ = new QPushButton(QStringLiteral("Otwórz magazyn"), this);
    open_->setObjectName(QStringLiteral("Otworz_magazyn"));
    withdraw_ = new QPushButton(QStringLiteral("Wycofaj towar"), this);
    withdraw_->setObjectName(QStringLiteral("Wycofaj_towar"));
    right->addWidget(open_);
    right->addWidget(withdraw_);
    right->addStretch();
}

void WarehouseTools::setWarehouseNames(const std::vector<std::string> &names)
{
    for (std::size_t i = 0; i < warehouses_.size(); ++i)
        warehouses_[i]->setText(qs(office::warehouseCaption(names, int(i) + 1)));
}

int WarehouseTools::warehouse() const
{
    for (std::size_t i = 0; i < warehouses_.size(); ++i)
        if (warehouses_[i]->isChecked())
            return int(i) + 1;
    // Falls back to warehouse 1 when no radio is ticked.
    return 1;
}

QString WarehouseTools::warehouseCaption() const
{
    // Gives the caption as shown, so it follows any names set by setWarehouseNames.
    return warehouses_[std::size_t(warehouse() - 1)]->text();
}

int WarehouseTools::level() const
{
    for (std::size_t i = 0; i < levels_.size(); ++i)
        if (levels_[i]->isChecked())
            return int(i) + 1;
    // Falls back to the first margin when no level is ticked.
    return 1;
}

} // namespace office
