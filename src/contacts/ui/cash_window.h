#pragma once

#include "contacts/cash_desk.h"

#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace office {

class Launcher;
class CashGridDelegate;

// Tkp_f: the cash document window of the contact programs, a receipt KP or a
// payment KW for the firm on the card. It stays open beside the main window
// until "Powrót"; each opening from the card refills the parties, the kind,
// the number and the date, while the rows and the cash keep their texts.
class CashWindow : public QWidget {
    Q_OBJECT
public:
    struct Services {
        Dialogs &dialogs;
        CurrentFonts &fonts;
        Launcher &launcher;
        // The text window on a file of the data directory ("Edytor treści").
        std::function<void(const TextWindowRequest &)> openText;
    };
    CashWindow(Services services, const std::string &dataDirectory, QWidget *parent = nullptr);

    // The opening from the card's "Kp" or "Kw".
    void open(const contact::CashOpening &opening, const std::string &today);

    contact::CashDesk &desk() { return desk_; }

    // The buttons' actions.
    void insertText();
    void editLibrary();
    void readDocument();
    void saveDocument();
    void startCalculator();
    void clearDocument();
    void showHelp(bool on);
    void back();
    void editSide(int side); // 0 the issuer, 1 the counterparty
    void takeSideEdits();
    void printDocument();
    void saveParameters();

    // The 100 ms timer's work.
    void tick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class CashGridDelegate;
    // The columns of the grid.
    static constexpr int kTitleColumn = 0;
    static constexpr int kAmountColumn = 1;

    QWidget *buildHeader();
    QWidget *buildSides();
    QWidget *buildGrid();
    QWidget *buildTotals();
    QWidget *buildButtons();
    void buildEditPanel();
    void buildHelpPanel();

    // Moves the texts between the widgets and the desk.
    void fromWidgets();
    void toWidgets();
    void showKind();
    void alignAmounts();
    void reformatCash();
    void pickText();

    Services services_;
    contact::CashDesk desk_;
    QLabel *heading_;
    std::array<QLabel *, 4> issuer_{};
    std::array<QLabel *, 4> party_{};
    QLabel *partyCaption_;
    QLineEdit *number_;
    QLineEdit *extension_;
    QLineEdit *date_;
    QTableWidget *table_;
    QListWidget *library_;
    QLineEdit *total_;
    QLineEdit *cash_;
    QLineEdit *change_;
    QRadioButton *black_;
    QRadioButton *colour_;
    QPushButton *saveParameters_;
    QFrame *editPanel_;
    QLabel *editCaption_;
    std::array<QLineEdit *, 4> edits_{};
    int editedSide_ = 0;
    QFrame *helpPanel_;
    QTimer *timer_;
    int lastRow_ = -1;
    int lastColumn_ = -1;
};

} // namespace office
