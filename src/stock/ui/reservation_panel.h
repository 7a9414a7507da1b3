#pragma once

#include "stock/reservations.h"

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace office {
class MainFrame;
}

namespace office::stock {

// The reservation panel over the whole main window: the item's name, the grid
// `rezerwacja` of 1000 rows and "Czyszczenie listy", "Realizuj rezerwację",
// "Odwołaj rezerwację", "Zapisz dane", "Powrót".
class ReservationPanel : public QFrame {
    Q_OBJECT
public:
    // saved: after "Zapisz dane" stored the card (Wyswietl and the list follow).
    // fulfilled: the reservation to issue through a WZ.
    ReservationPanel(MainFrame &frame, Reservations &reservations, std::function<void()> saved,
                     std::function<void(const Reservations::Fulfilment &)> fulfilled);

    // "Rezerwacja" for the item `name` whose table is at `path`.
    void open(const std::string &name, const std::string &path);
    std::vector<ReservationRow> grid() const;
    void refreshButtons();

    QTableWidget *table() const { return table_; }
    QLabel *nameLabel() const { return name_; }
    QPushButton *compactButton() const { return compact_; }
    QPushButton *fulfilButton() const { return fulfil_; }
    QPushButton *cancelButton() const { return cancel_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *backButton() const { return back_; }

private:
    void fill(const std::vector<ReservationRow> &rows);
    void close();
    void save();
    void cancelReservation();
    void fulfil();
    void compact();

    MainFrame &frame_;
    Reservations &reservations_;
    std::function<void()> saved_;
    std::function<void(const Reservations::Fulfilment &)> fulfilled_;
    QLabel *name_;
    QTableWidget *table_;
    QPushButton *compact_;
    QPushButton *fulfil_;
    QPushButton *cancel_;
    QPushButton *save_;
    QPushButton *back_;
};

} // namespace office::stock
