/*
 * Panel7, the document type chooser, with eight radios built from the document type table and a
 * "Powrót" button that reports the ticked type through chosen. open shows the panel with a given
 * type ticked and focused, and chosenType reads it back, falling back to type 1.
 */
#include "invoicing/ui/type_panel.h"

#include "invoicing/document_types.h"
#include "platform/panel_frame.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace office {

TypePanel::TypePanel(QWidget *parent) : QFrame(parent)
{
    QVBoxLayout *layout = layOutPanel(this, QStringLiteral("Panel7"), QStringLiteral("Wybierz właściwy typ dokumentu"));
    auto *group = new QButtonGroup(this);
    // Types run 1..8; each gives the caption and radio name, and the type number is also the
    // radio's id in the group, while radios_ stores it at type - 1.
    for (int type = 1; type <= 8; ++type) {
        const auto &t = invoice::documentType(type);
        auto *radio = new QRadioButton(QString::fromUtf8(t.caption), this);
        radio->setObjectName(QString::fromLatin1(t.radio));
        group->addButton(radio, type);
        layout->addWidget(radio);
        radios_[std::size_t(type - 1)] = radio;
    }
    radios_[0]->setChecked(true);
    back_ = new QPushButton(QStringLiteral("Powrót"), this);
    back_->setObjectName(QStringLiteral("Powrot_typ"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back_);
    layout->addLayout(buttons);
    connect(back_, &QPushButton::clicked, this, [this] { emit chosen(chosenType()); });
}

void TypePanel::open(int type)
{
    // A number that is not a document type ticks type 1 instead.
    radio(invoice::isDocumentType(type) ? type : 1)->setChecked(true);
    show();
    raise();
    // Focus goes to the radio actually ticked, so the arrow keys start from it.
    radio(chosenType())->setFocus();
}

int TypePanel::chosenType() const
{
    for (int type = 1; type <= 8; ++type)
        if (radios_[std::size_t(type - 1)]->isChecked())
            return type;
    // Reached only when no radio is ticked.
    return 1;
}

} // namespace office
