/*
 * A raised panel that shows the identifier counter in an edit and is laid over the main frame
 * through its openPanel and closePanel. open records the shown value, fills and selects the edit,
 * and sizes and places the panel; saving passes the shown value and the typed text to the
 * callback, and the panel closes only when the callback returns true.
 */
#include "contacts/ui/counter_panel.h"

#include "platform/main_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

CounterPanel::CounterPanel(MainFrame &frame, Save save) : QFrame(&frame), frame_(frame), onSave_(std::move(save))
{
    setObjectName(QStringLiteral("Panel_id"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(QStringLiteral("Aktualnym numerem ID jest:"), this);
    value_ = new QLineEdit(this);
    value_->setObjectName(QStringLiteral("aktualny_id"));
    value_->setMaxLength(10);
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
        if (onSave_(shown_, value_->text()))
            frame_.closePanel(this);
    });
    // Enter in the edit clicks the save button, so both paths reach the same callback.
    connect(value_, &QLineEdit::returnPressed, save_, &QPushButton::click);
    connect(back_, &QPushButton::clicked, this, [this] { frame_.closePanel(this); });
    hide();
}

void CounterPanel::open(int value)
{
    shown_ = value;
    value_->setText(QString::number(value));
    adjustSize();
    place();
    frame_.openPanel(this);
    value_->setFocus();
    value_->selectAll();
}

void CounterPanel::place()
{
    // Centred across and a third of the way down: an 800×600 frame with a 200×120 panel puts it at
    // (300, 160).
    move((frame_.width() - width()) / 2, (frame_.height() - height()) / 3);
}

} // namespace office
