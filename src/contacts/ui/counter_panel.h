#pragma once

#include <QFrame>

#include <functional>

class QLineEdit;
class QPushButton;

namespace office {

class MainFrame;

// The panel of "Sprawdź aktualny numer ID klienta": the identifier counter's
// value in `aktualny_id`, "Zapisz zmiany" and "Powrót". Laid over the window
// as the frame's panels are.
class CounterPanel : public QFrame {
    Q_OBJECT
public:
    // save: gets the value the panel showed and the text typed; true when the
    // panel may close (written, unchanged), false when it stays (refused).
    using Save = std::function<bool(int shown, const QString &typed)>;
    CounterPanel(MainFrame &frame, Save save);

    void open(int value);
    QLineEdit *valueEdit() const { return value_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *backButton() const { return back_; }
    // Over the middle of the window.
    void place();

private:

    MainFrame &frame_;
    Save onSave_;
    int shown_ = 0;
    QLineEdit *value_;
    QPushButton *save_;
    QPushButton *back_;
};

} // namespace office
