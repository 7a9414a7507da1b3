#pragma once

#include "stock/document_desk.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace office {
class MainFrame;
}

namespace office::stock {

// The panel of a stock document laid over the main window: the heading, date,
// number and extension, the grid `tablicaPR` of 200 rows and "Drukuj dokument",
// "Zapisz parametry", "Powrót".
class DocumentPanel : public QFrame {
    Q_OBJECT
public:
    DocumentPanel(MainFrame &frame, DocumentDesk &desk, std::function<bool()> boss);

    // From the menu "Dokumenty".
    void openKind(DocumentKind kind);
    // For a fulfilled reservation: the WZ of that item alone.
    void openFulfilment(const Reservations::Fulfilment &fulfilment, const DocumentRow &item);

    // The grid's 200 rows as the user left them.
    std::vector<DocumentRow> grid() const;
    // The 100 ms refresh: the buttons' state.
    void refreshButtons();

    QTableWidget *table() const { return table_; }
    QLineEdit *dateEdit() const { return date_; }
    QLineEdit *numberEdit() const { return number_; }
    QLineEdit *extensionEdit() const { return extension_; }
    QPushButton *printButton() const { return print_; }
    QPushButton *storeButton() const { return store_; }
    QPushButton *backButton() const { return back_; }
    QLabel *heading() const { return heading_; }

private:
    void show(const DocumentDesk::Opened &opened);
    void print();
    void storeParameters();
    void back();
    void place();

    MainFrame &frame_;
    DocumentDesk &desk_;
    std::function<bool()> boss_;
    QLabel *heading_;
    QLineEdit *date_;
    QLineEdit *number_;
    QLineEdit *extension_;
    QTableWidget *table_;
    QPushButton *print_;
    QPushButton *store_;
    QPushButton *back_;
};

} // namespace office::stock
