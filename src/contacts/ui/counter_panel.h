#pragma once

#include <QFrame>

#include <functional>

class QLineEdit;
class QPushButton;

namespace office {

// The panel of "Sprawdź aktualny numer ID klienta": the identifier counter's
// value in `aktualny_id`, "Zapisz zmiany" and "Powrót". Laid over the window.
class CounterPanel : public QFrame {
    Q_OBJECT
public:
    // save: writes the typed text as the counter; true when the panel may close.
    CounterPanel(std::function<bool(const QString &typed)> save, QWidget *parent);

    void open(int value);
    QLineEdit *valueEdit() const { return value_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *backButton() const { return back_; }

private:
    std::function<bool(const QString &)> onSave_;
    QLineEdit *value_;
    QPushButton *save_;
    QPushButton *back_;
};

} // namespace office
