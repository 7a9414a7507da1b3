#pragma once

#include <QFrame>

#include <array>

class QPushButton;
class QRadioButton;

namespace office {

// Panel7 "Wybierz właściwy typ dokumentu": the radios dok1..dok8 of the
// document type setting and "Powrót".
class TypePanel : public QFrame {
    Q_OBJECT
public:
    explicit TypePanel(QWidget *parent = nullptr);

    // Shows the panel with the radio of `type` ticked.
    void open(int type);
    // The ticked type, 1..8.
    int chosenType() const;
    QRadioButton *radio(int type) const { return radios_[std::size_t(type - 1)]; }
    QPushButton *backButton() const { return back_; }

signals:
    // "Powrót" with the type ticked.
    void chosen(int type);

private:
    std::array<QRadioButton *, 8> radios_{};
    QPushButton *back_;
};

} // namespace office
