/*
 * Builds the common frame of a panel laid over a main window: a raised, filled frame with a bold
 * heading on top.
 */
#include "platform/panel_frame.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace office {

QVBoxLayout *layOutPanel(QFrame *panel, const QString &name, const QString &heading)
{
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panel);
    auto *title = new QLabel(heading, panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    // Hidden from the start, it appears only when MainFrame::openPanel shows and raises it.
    panel->hide();
    return layout;
}

} // namespace office
