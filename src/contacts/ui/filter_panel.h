#pragma once

#include "contacts/contact_filter.h"

#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace office {

class MainFrame;

// Panel12 "Filtr informacji" of the contact bases, laid over the main window.
// Its values stay between uses; the initialisation empties them.
class FilterPanel : public QFrame {
    Q_OBJECT
public:
    explicit FilterPanel(MainFrame &frame);

    // "Szukaj": the panel over the window, the list and the card disabled.
    void open();
    // "Buduj listę przefiltrowaną" / "Buduj listę bez filtrów".
    void buildFiltered();
    void buildUnfiltered();
    // The values as entered.
    ContactFilterValues values() const;
    // Empties every criterion (at the initialisation).
    void reset();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void close(bool filtered);
    void place();
    void showDateEdits();

    MainFrame &frame_;
    QRadioButton *useDates_;
    QRadioButton *noDates_;
    QLineEdit *fromDate_;
    QLineEdit *toDate_;
    QLabel *fromLabel_;
    QLabel *toLabel_;
    QRadioButton *contract_[3];
    QCheckBox *categories_[20];
    QCheckBox *groups_[19];
    QLineEdit *code_, *name1_, *name2_, *town_, *address_, *voivodeship_, *phone_, *mail_, *description_;
};

} // namespace office
