// The stack of panels laid over the main window: what opening one disables and
// closing it gives back, and the new-record button that follows them.
#include "platform/main_frame.h"

#include <QMenuBar>

#include <algorithm>

namespace office {

void MainFrame::setNewRecordButton(QWidget *button)
{
    newRecordButton_ = button;
    enableNewRecordButton();
}

void MainFrame::enableNewRecordButton()
{
    if (newRecordButton_)
        newRecordButton_->setEnabled(session_.initialised() && session_.listShowsAll() && panels_.empty());
}

void MainFrame::openPanel(QWidget *panel, PanelCover cover)
{
    const auto open = std::find_if(panels_.begin(), panels_.end(), [panel](const OpenPanel &p) { return p.panel == panel; });
    if (open == panels_.end()) {
        if (panels_.empty())
            beforePanels_ = {menuBar()->isEnabled(), listSide_->isEnabled(), card_->isEnabled()};
        panels_.push_back({panel, cover});
    }
    applyPanels();
    panel->show();
    panel->raise();
}

void MainFrame::closePanel(QWidget *panel)
{
    panel->hide();
    const auto open = std::find_if(panels_.begin(), panels_.end(), [panel](const OpenPanel &p) { return p.panel == panel; });
    if (open == panels_.end())
        return;
    panels_.erase(open);
    // The panel comes back usable when it is opened again.
    panel->setEnabled(true);
    applyPanels();
}

void MainFrame::applyPanels()
{
    // Panels destroyed while open leave the stack.
    std::erase_if(panels_, [](const OpenPanel &p) { return p.panel.isNull(); });
    if (panels_.empty()) {
        menuBar()->setEnabled(beforePanels_.menus);
        listSide_->setEnabled(beforePanels_.listSide);
        card_->setEnabled(beforePanels_.card);
    } else {
        menuBar()->setEnabled(false);
        listSide_->setEnabled(false);
        const bool cardInUse = std::all_of(panels_.begin(), panels_.end(), [](const OpenPanel &p) {
            return p.cover == PanelCover::ListOnly;
        });
        card_->setEnabled(cardInUse && beforePanels_.card);
        QWidget *top = panels_.back().panel;
        for (const OpenPanel &p : panels_)
            p.panel->setEnabled(p.panel == top || p.panel->isAncestorOf(top));
    }
    enableNewRecordButton();
}

} // namespace office
