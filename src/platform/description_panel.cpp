/*
 * Shows, edits and prints the description of one record in a panel laid over the main window. The
 * frame makes the panel once on first use. An open button built by createOpenButton asks its
 * subject function for the record when clicked and passes it to open(). open() loads the
 * description through the editor, fills the labels and text box and shows the panel. Closing hands
 * the edited lines back to the editor and hides the panel only when the editor accepts them.
 * Printing uses the labels' code and name for the heading.
 */
#include "platform/description_panel.h"

#include "browser/main_session.h"
#include "common/printout.h"
#include "platform/main_frame.h"
#include "platform/qt_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

// The frame makes its panel at the first use; it is defined here, beside the
// panel, so that the frame needs nothing of it but its name.
DescriptionPanel *MainFrame::descriptionPanel()
{
    // Made once as a child of the frame and reused afterwards.
    if (!descriptionPanel_)
        descriptionPanel_ = new DescriptionPanel(session_, this);
    return descriptionPanel_;
}

DescriptionPanel::DescriptionPanel(MainSession &session, MainFrame *window)
    : QFrame(window), session_(session), window_(window),
      captions_(descriptionCaptions(session.program())), editor_(session.dialogs(), session.fonts())
{
    setObjectName(QStringLiteral("Panel_opis"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(qs(captions_.heading), this);
    heading->setObjectName(QStringLiteral("Label_opis"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 4);
    heading->setFont(headingFont);
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("Label_nazwa"));
    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("Label_kod"));
    QFont nameFont = name_->font();
    nameFont.setBold(true);
    name_->setFont(nameFont);
    box_ = new QPlainTextEdit(this);
    box_->setObjectName(QStringLiteral("Memo_opis"));
    box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The heading's mnemonic focuses the text box.
    heading->setBuddy(box_);

    auto *labels = new QHBoxLayout;
    labels->addWidget(name_, 1);
    labels->addWidget(code_);
    layout->addWidget(heading);
    layout->addLayout(labels);
    layout->addWidget(box_, 1);

    auto *buttons = new QHBoxLayout;
    auto *print = new QPushButton(qs(captions_.printButton), this);
    print->setObjectName(QStringLiteral("Drukuj_opis"));
    auto *close = new QPushButton(qs(captions_.closeButton), this);
    close->setObjectName(QStringLiteral("Zamknij_opis"));
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(print, &QPushButton::clicked, this, &DescriptionPanel::printDescription);
    connect(close, &QPushButton::clicked, this, &DescriptionPanel::closeDescription);
    // The window filter lets resizes re-place the panel, which stays hidden until open().
    window_->installEventFilter(this);
    hide();
}

QPushButton *DescriptionPanel::createOpenButton(QWidget *parent, std::function<Subject()> subject)
{
    auto *button = new QPushButton(qs(captions_.openButton), parent);
    button->setObjectName(QStringLiteral("Opis"));
    // The subject is asked for at click time, so it describes the record current then.
    connect(button, &QPushButton::clicked, this, [this, subject = std::move(subject)] { open(subject()); });
    return button;
}

void DescriptionPanel::place()
{
    // Over the window below its menu bar, at a fixed distance from the edges;
    // the size follows the window.
    QRect area = window_->rect();
    // The central widget's area is used when there is one, so the panel stays below the menu bar.
    if (QWidget *central = window_->centralWidget())
        area = central->geometry();
    // The left margin also serves as the right and bottom margin, with a minimum size of 200×150.
    // With an 800×600 area, left 20 and top 40, the panel is 760 wide and 600−40−20 = 540 high.
    const QRect panel(area.left() + captions_.left, area.top() + captions_.top,
                      std::max(200, area.width() - 2 * captions_.left),
                      std::max(150, area.height() - captions_.top - captions_.left));
    setGeometry(panel);
}

bool DescriptionPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}

bool DescriptionPanel::open(const Subject &subject)
{
    const auto lines =
        editor_.open(session_.dataDirectory().path, session_.files().descriptionPrefix, subject.identifier);
    // When the editor gives no lines, the panel is not shown.
    if (!lines)
        return false;
    name_->setText(qs(subject.name));
    code_->setText(qs(subject.code));
    box_->setPlainText(qs(boxText(*lines)));
    // Opens at the start of the text, not at its end.
    box_->moveCursor(QTextCursor::Start);
    place();
    window_->openPanel(this);
    box_->setFocus();
    return true;
}

bool DescriptionPanel::closeDescription()
{
    // When the editor refuses the edited lines, the panel stays open.
    if (!editor_.close(boxLines(us(box_->toPlainText()))))
        return false;
    window_->closePanel(this);
    return true;
}

void DescriptionPanel::printDescription()
{
    // The heading is built from the code and name shown in the labels, so it matches the record
    // that was opened.
    const std::string heading = descriptionHeading(session_.program(), us(code_->text()), us(name_->text()));
    editor_.print(heading, boxLines(us(box_->toPlainText())), captions_.heading);
}

} // namespace office
