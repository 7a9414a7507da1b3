/*
 * Adds to a panel's layout a read-only, unfocusable note holding the given lines joined by
 * newlines and sized so that every line stays in view.
 */
#include "stock/ui/panel_note.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace office::stock {

QPlainTextEdit *addPanelNote(QWidget *panel, QBoxLayout *layout, const QString &objectName, const QStringList &lines)
{
    auto *note = new QPlainTextEdit(panel);
    note->setObjectName(objectName);
    note->setReadOnly(true);
    note->setFocusPolicy(Qt::NoFocus);
    note->setLineWrapMode(QPlainTextEdit::NoWrap);
    note->setPlainText(lines.join(QLatin1Char('\n')));
    // Height = line height × line count + 16 + the horizontal scroll bar's height, reserved
    // because NoWrap lets long lines scroll sideways; 3 lines at 15 px with a 12 px bar give 73.
    note->setFixedHeight(note->fontMetrics().height() * int(lines.size()) + 16 +
                         note->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(note);
    return note;
}

} // namespace office::stock
