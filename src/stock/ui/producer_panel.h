#pragma once

#include <QFrame>

class QLineEdit;
class QListWidget;

namespace office {

class StockCardForm;
class MainFrame;

// "Producent / Dostawca": the six producer fields of the stock card and the
// producers of the producers program to pick them from.
class ProducerPanel : public QFrame {
    Q_OBJECT
public:
    ProducerPanel(MainFrame &window, StockCardForm &form);

    // "Producent/Dostawca": the producers listed, the panel over the window.
    void open();
    // "Powrót".
    void close();
    // A double click on a line: its producer onto the card.
    void pick(int line);
    // Enter in the search edit: the next line holding the text.
    void search();

    QListWidget *producers() const { return list_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The producers' file read into the list, the first line selected.
    void fill();
    void place();

    MainFrame &window_;
    StockCardForm &form_;
    QListWidget *list_;
    QLineEdit *search_;
};

} // namespace office
