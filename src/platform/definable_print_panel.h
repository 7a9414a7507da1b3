#pragma once

#include "browser/list_printouts.h"

#include <QFrame>

#include <functional>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace office {

class MainFrame;

// Panel22 "Definiowanie wydruków": six field lists, a title and the row kind.
// "Rozpocznij wydruk" prints and leaves the panel open; "Zaniechaj wydruku" closes it.
class DefinablePrintPanel : public QFrame {
    Q_OBJECT
public:
    using Print = std::function<void(const DefinableChoice &, const std::string &title, bool oneLine)>;

    DefinablePrintPanel(MainFrame &frame, const DefinableListLayout &layout, Print print);

    // Empties the choices and shows the panel (nothing when the list is empty).
    void open();
    void startPrint();
    void cancel();
    DefinableChoice choice() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void enableFields();

    MainFrame &frame_;
    const DefinableListLayout &layout_;
    Print print_;
    QComboBox *fields_[6];
    QLineEdit *title_;
    QRadioButton *threeLines_;
    QRadioButton *oneLine_;
};

} // namespace office
