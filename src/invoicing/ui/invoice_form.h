#pragma once

#include "invoicing/invoice_card_holder.h"
#include "platform/holder_card.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace office {

class CurrencyPanel;
class DateAids;
class ItemPanel;

// The card of a document in Tfaktura_f: the heading of its type, the number,
// dates, buyer, payment and totals, the amount in words, the footers and the
// document buttons. The item grid and the currency live on their panels; the
// card reads and writes them there. It moves texts between its widgets and the
// document card; the card's rules live in the core.
class InvoiceForm : public QWidget, public HolderCard<invoice::InvoiceCardHolder> {
    Q_OBJECT
public:
    struct Environment {
        invoice::NewDocumentSources sources;
        std::function<std::string()> pictureFolder; // OBRAZKI of the data directory
        std::function<std::string()> startDate;     // the program's start, for "?" beside the date
    };

    InvoiceForm(Environment environment, ItemPanel *items, CurrencyPanel *currency, QWidget *parent = nullptr);

    // The card as its widgets show it now (and what it keeps beside them).
    invoice::InvoiceCard read() const override;
    void write(const invoice::InvoiceCard &card) override;

    QLineEdit *edit(const invoice::Field &field) const;
    QComboBox *paymentForm() const { return paymentForm_; }
    QRadioButton *notPaidRadio() const { return pl1_; }
    QRadioButton *paidRadio() const { return pl2_; }
    QLabel *heading1() const { return heading1_; }
    QLabel *heading2() const { return heading2_; }
    QLabel *indicator() const { return indicator_; }
    QLabel *picture() const { return picture_; }
    const std::string &pictureFile() const { return pictureFile_; }
    QLineEdit *words() const { return words_; }
    QPushButton *wordsToggle() const { return wordsToggle_; }
    QLabel *wordsState() const { return wordsState_; }
    std::array<QLabel *, 3> currencyLabels() const { return currencyLabels_; }
    DateAids *dateAids() const { return dateAids_; }

    QPushButton *itemsButton() const { return items_; }
    QPushButton *newButton() const { return new_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *deleteButton() const { return delete_; }
    // BitBtn7 "Drukuj dokument".
    QPushButton *printButton() const { return print_; }
    // Beside the footer lines: "Zapis wzoru stopek" and "Odczyt przygotowanych stopek".
    QPushButton *saveFootersButton() const { return saveFooters_; }
    QPushButton *loadFootersButton() const { return loadFooters_; }
    QPushButton *endButton() const { return end_; }
    // Where the window puts buttons of its own ("Opis dokumentu").
    void addButton(QPushButton *button);
    // A button beside the buyer's lines (the buyer from the client base).
    void addBuyerButton(QPushButton *button);

    // The heading (Label1, Label28) of a document type.
    void showHeading(int type);
    void showHeading(const QString &line1, const QString &line2);
    // The two-line hint of "Nowy dokument" for the type setting.
    void showNewDocumentHint(int type);
    // The payment forms offered by the combo box, in file order.
    void setPaymentForms(const std::vector<std::string> &forms);

    // The automatic amount in words: Label78 and whether `zapis` may be typed.
    bool automaticWords() const { return automaticWords_; }
    void setAutomaticWords(bool on);

    void showRecord(const Record &buffer) override;
    void clearFields() override;
    bool beginNewRecord() override;
    std::vector<Text> texts() const override;

    // The payment picture Image1, a file in OBRAZKI.
    void showPicture(const std::string &file);

private:
    QLineEdit *identifierEdit() const override;
    QWidget *buildHead();
    QWidget *buildBuyer();
    QWidget *buildTerms();
    QWidget *buildTotals();
    QPushButton *dateButton(const QString &name);

    Environment environment_;
    ItemPanel *itemPanel_;
    CurrencyPanel *currency_;
    std::array<QLineEdit *, invoice::kCardTextCount> edits_{};
    QComboBox *paymentForm_;
    QRadioButton *pl1_;
    QRadioButton *pl2_;
    QLabel *heading1_;
    QLabel *heading2_;
    QLabel *indicator_;
    QLabel *picture_;
    std::string pictureFile_;
    QLineEdit *words_;
    QPushButton *wordsToggle_;
    QLabel *wordsState_;
    std::array<QLabel *, 3> currencyLabels_{};
    DateAids *dateAids_;
    QWidget *buttons_;
    QGridLayout *buyerGrid_ = nullptr;
    QPushButton *items_;
    QPushButton *new_;
    QPushButton *save_;
    QPushButton *delete_;
    QPushButton *print_;
    QPushButton *saveFooters_;
    QPushButton *loadFooters_;
    QPushButton *end_;
    bool automaticWords_ = true;
};

} // namespace office
