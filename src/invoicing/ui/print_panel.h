#pragma once

#include "invoicing/invoice_printout.h"

#include <QFrame>

#include <array>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace office {

// Panel9 "Przygotowanie wydruku dokumentu": the marking, the number of copies,
// the row options and the paper feed, then "Drukuj dokument", "Podgląd
// wydruku" or "Zaniechaj druku". The controls keep their state between
// printings.
class PrintPanel : public QFrame {
    Q_OBJECT
public:
    explicit PrintPanel(QWidget *parent = nullptr);

    invoice::PrintChoices choices() const;

    // nadruk1..nadruk3, ile1..ile3 (1-based).
    QCheckBox *marking(int n) const { return marking_[std::size_t(n - 1)]; }
    QRadioButton *copies(int n) const { return copies_[std::size_t(n - 1)]; }
    QCheckBox *withoutGrid() const { return withoutGrid_; }
    QCheckBox *withoutEmptyRows() const { return withoutEmptyRows_; }
    QCheckBox *automaticFeeder() const { return feeder_; }
    QPushButton *printButton() const { return print_; }
    QPushButton *previewButton() const { return preview_; }
    QPushButton *cancelButton() const { return cancel_; }

    // The 100 ms rule: while "bez pustych wierszy" is ticked, "bez siatki" is not.
    void refresh();

signals:
    // "Drukuj dokument" (false) or "Podgląd wydruku" (true).
    void printRequested(bool preview);

private:
    std::array<QCheckBox *, 3> marking_{};
    std::array<QRadioButton *, 3> copies_{};
    QCheckBox *withoutGrid_;
    QCheckBox *withoutEmptyRows_;
    QCheckBox *feeder_;
    QPushButton *print_;
    QPushButton *preview_;
    QPushButton *cancel_;
};

} // namespace office
