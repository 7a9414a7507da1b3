#pragma once

#include <QGroupBox>
#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace office {

// The movement box of the stock card ("Panel_ruch"): the quantity "Ile ?",
// the buttons PZ, WZ, PW and RW, "Kontrola rozchodu", "auto zapis" and
// "Rezerwacja". The stock documents connect its buttons; the movement buttons
// and "Rezerwacja" stay disabled until the timer finds a stored record with
// stock on the card.
class MovementBox : public QGroupBox {
    Q_OBJECT
public:
    explicit MovementBox(QWidget *parent);

    QLineEdit *quantity() const { return ile_; }              // ile
    QPushButton *button(const char *kind) const;              // "PZ", "WZ", "PW", "RW"
    QRadioButton *issueControlOn() const { return ko1_; }     // ko1 "Tak"
    QRadioButton *issueControlOff() const { return ko2_; }    // ko2 "Nie"
    QCheckBox *autoSave() const { return auto_; }             // auto "auto zapis"
    QPushButton *reservationButton() const { return reservation_; }
    // What a service has no use for: the quantity, its caption and the issue control.
    const QList<QWidget *> &stockControls() const { return stockControls_; }

private:
    QLineEdit *ile_;
    QPushButton *movements_[4];
    QGroupBox *issueControl_;
    QRadioButton *ko1_, *ko2_;
    QCheckBox *auto_;
    QPushButton *reservation_;
    QList<QWidget *> stockControls_;
};

} // namespace office
