/*
 * Builds the notepad window: a label, a non-wrapping text box and the Drukuj and Powrót buttons.
 * The file handling is left to a TextWindowLogic. Text goes to the logic as boxLines of the box's
 * plain text, for printing and for closing, and comes back through boxText(logic_.lines()) when a
 * file is shown. open saves any text still being edited, prepares the logic for the new request,
 * then centres and shows the window. back hides the window only after the logic accepts the close.
 */
#include "platform/text_window.h"

#include "common/printout.h"
#include "platform/qt_font.h"
#include "platform/qt_text.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace office {

TextWindow::TextWindow(Dialogs &dialogs, CurrentFonts &fonts, const std::string &startDirectory,
                       QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      logic_(dialogs, fonts, startDirectory)
{
    setObjectName(QStringLiteral("Tlogowania_f"));
    setFixedSize(640, 560);

    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Notatnik"), this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont labelFont = label->font();
    labelFont.setBold(true);
    labelFont.setPointSize(labelFont.pointSize() + 2);
    label->setFont(labelFont);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    label->setBuddy(memo_);
    layout->addWidget(label);
    layout->addWidget(memo_, 1);

    auto *buttons = new QHBoxLayout;
    print_ = new QPushButton(QStringLiteral("Drukuj"), this);
    print_->setObjectName(QStringLiteral("Drukuj"));
    back_ = new QPushButton(QStringLiteral("Powrót"), this);
    back_->setObjectName(QStringLiteral("Powrot"));
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(back_);
    layout->addLayout(buttons);

    connect(print_, &QPushButton::clicked, this, &TextWindow::printBox);
    connect(back_, &QPushButton::clicked, this, &TextWindow::back);
}

bool TextWindow::prepareAtStart()
{
    // An empty request names no file, so prepare sets the caption and runs the logic's preparation
    // but shows no lines.
    return prepare({});
}

bool TextWindow::open(const TextWindowRequest &request)
{
    // A text being edited is saved before the window takes another file, as
    // "Powrót" would save it, so reopening the window never loses it. When the
    // save fails (reported) the window keeps the text.
    if (isVisible() && !logic_.close(boxLines(us(memo_->toPlainText()))))
        return true;
    // When preparation asks to end the program, the window stays hidden and the signal tells the
    // owner to end.
    if (!prepare(request)) {
        emit programMustEnd();
        return false;
    }
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        // Puts the window's centre on the centre of the available area. On a 1920×1040 area, the
        // centre is (960,520), the 640×560 rect's centre is (319,279), and the window moves to
        // (641,241).
        move(desktop.center() - rect().center());
    }
    // Undoes the setEnabled(false) done by back.
    setEnabled(true);
    show();
    raise();
    activateWindow();
    return true;
}

bool TextWindow::prepare(const TextWindowRequest &request)
{
    setWindowTitle(qs(request.title));
    const auto prepared = logic_.prepare(request);
    // Only EndProgram stops the opening; any other outcome of the logic goes on.
    if (prepared == TextWindowLogic::Prepared::EndProgram)
        return false;
    // Without a file, the box keeps whatever text it already holds.
    if (!request.file.empty())
        showLines();
    return true;
}

void TextWindow::showLines()
{
    const FontSetting &font = logic_.boxFont();
    // The font and its colour are applied before the text is set. The cursor then returns to the
    // start, so the file opens at its top.
    memo_->setFont(toQFont(font));
    QPalette palette = memo_->palette();
    palette.setColor(QPalette::Text, toQColor(font.colour));
    memo_->setPalette(palette);
    memo_->setPlainText(qs(boxText(logic_.lines())));
    memo_->moveCursor(QTextCursor::Start);
}

void TextWindow::printBox()
{
    logic_.print(boxLines(us(memo_->toPlainText())));
}

void TextWindow::back()
{
    // When the logic refuses the close (for example, a save that failed), the window stays up with
    // the text as typed.
    if (!logic_.close(boxLines(us(memo_->toPlainText()))))
        return;
    setEnabled(false);
    hide();
}

} // namespace office
