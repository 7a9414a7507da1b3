#pragma once

#include <QString>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace office {

// A panel laid over a main window in place of a dialog: a raised frame named
// `name` with its own background, hidden until it is opened, its heading in
// bold on top. Gives the frame's layout, the heading already in it.
QVBoxLayout *layOutPanel(QFrame *panel, const QString &name, const QString &heading);

} // namespace office
