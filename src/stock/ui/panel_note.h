#pragma once

#include <QStringList>

class QBoxLayout;
class QPlainTextEdit;
class QWidget;

namespace office::stock {

// The read-only note at the foot of a panel: its lines as they are, all of
// them in view (a long line scrolls sideways).
QPlainTextEdit *addPanelNote(QWidget *panel, QBoxLayout *layout, const QString &objectName, const QStringList &lines);

} // namespace office::stock
