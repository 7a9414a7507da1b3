/*
 * Builds a framed list of voivodeship names that the main frame lays over its list area, and
 * passes the chosen name, with the number of the edit that asked, to the Take callback. open
 * records the asker, refills the list in collation order and asks the frame to show the panel.
 * Both takeSelected and the cancel button end by asking the frame to close it.
 */
#include "contacts/ui/voivodeship_panel.h"

#include "common/collation.h"
#include "contacts/card_addresses.h"
#include "platform/qt_text.h"
#include "platform/main_frame.h"

#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

VoivodeshipPanel::VoivodeshipPanel(MainFrame &frame, Take take)
    : QFrame(&frame), frame_(frame), take_(std::move(take)), collation_(makePolishCollation())
{
    setObjectName(QStringLiteral("Panel17"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Lista województw"), this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("listaw"));
    heading->setBuddy(list_);
    cancel_ = new QPushButton(QStringLiteral("Zaniechaj wyboru"), this);
    cancel_->setObjectName(QStringLiteral("SpeedButton8"));
    layout->addWidget(heading);
    layout->addWidget(list_, 1);
    layout->addWidget(cancel_);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { takeSelected(); });
    // Enter takes the name as a double-click does, for the keyboard.
    connect(list_, &QListWidget::itemActivated, this, [this] { takeSelected(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { frame_.closePanel(this); });
    hide();
}

VoivodeshipPanel::~VoivodeshipPanel() = default;

void VoivodeshipPanel::open(int asker)
{
    asker_ = asker;
    // Clearing first keeps a reopen, or a retarget to another edit, from doubling the names.
    list_->clear();
    for (const auto &name : contact::sortedVoivodeships(*collation_))
        list_->addItem(qs(name));
    // Over the list side of the window.
    QWidget *side = frame_.list();
    // The list widget's top-left corner is mapped into frame coordinates, so the panel covers
    // exactly that widget's area.
    setGeometry(QRect(side->mapTo(&frame_, QPoint(0, 0)), side->size()));
    frame_.openPanel(this, MainFrame::PanelCover::ListOnly);
    list_->setFocus();
}

void VoivodeshipPanel::takeSelected()
{
    // A double-click also activates the item: one choice, not two.
    if (!isVisible())
        return;
    const auto items = list_->selectedItems();
    // With nothing selected, or an asker of 0, the callback is skipped, but the panel still
    // closes.
    if (!items.isEmpty() && asker_ != 0)
        take_(asker_, items.front()->text());
    frame_.closePanel(this);
}

} // namespace office
