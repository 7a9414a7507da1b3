#include "contacts/ui/counter_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

CounterPanel::CounterPanel(std::function<bool(const QString &)> save, QWidget *parent)
    : QFrame(parent), onSave_(std::move(save))
{
    setObjectName(QStringLiteral("Panel_id"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(QStringLiteral("Aktualnym numerem ID jest:"), this);
    value_ = new QLineEdit(this);
    value_->setObjectName(QStringLiteral("aktualny_id"));
    caption->setBuddy(value_);
    save_ = new QPushButton(QStringLiteral("Zapisz zmiany"), this);
    back_ = new QPushButton(QStringLiteral("Powrót"), this);
    layout->addWidget(caption);
    layout->addWidget(value_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save_);
    buttons->addWidget(back_);
    layout->addLayout(buttons);
    connect(save_, &QPushButton::clicked, this, [this] {
        if (onSave_(value_->text()))
            hide();
    });
    connect(back_, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void CounterPanel::open(int value)
{
    value_->setText(QString::number(value));
    adjustSize();
    if (parentWidget())
        move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 3);
    show();
    raise();
    value_->setFocus();
    value_->selectAll();
}

} // namespace office
