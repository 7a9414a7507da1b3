#pragma once

#include "common/amount_keys.h"

#include <QObject>

class QWidget;

namespace office {

// Keeps an amount edit to the characters of its kind while the user types and
// turns a typed "," into ".". Install it on a QLineEdit, or on the editor a
// grid's delegate creates for an amount column; one filter may serve several
// widgets. Keys without typed text (arrows, Delete, Enter, Tab, Escape, Ctrl
// shortcuts) pass untouched.
class AmountKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit AmountKeyFilter(AmountKeys keys, QObject *parent = nullptr);

    AmountKeys keys() const { return keys_; }

    // Creates a filter owned by the widget and installs it there.
    static AmountKeyFilter *install(QWidget *edit, AmountKeys keys);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AmountKeys keys_;
};

} // namespace office
