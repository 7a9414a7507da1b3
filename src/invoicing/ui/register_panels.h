#pragma once

#include <QFrame>

#include <array>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace office {

// Panel8: "Odbiorca tego dokumentu" … "ma zaległości płatnicze. Sprawdź
// płatności" "w odszukanym dokumencie." about the unpaid document found.
class PaymentNoticePanel : public QFrame {
    Q_OBJECT
public:
    explicit PaymentNoticePanel(QWidget *parent = nullptr);
    void setLines(const std::array<std::string, 4> &lines);
    QPushButton *closeButton() const { return close_; }
    QString text() const; // every line, for the tests

private:
    std::array<QLabel *, 4> lines_{};
    QPushButton *close_;
};

// panel10 "Podsumowanie dokumentów znajdujących się na liście".
class SummaryPanel : public QFrame {
    Q_OBJECT
public:
    explicit SummaryPanel(QWidget *parent = nullptr);
    void setSums(const std::string &netto, const std::string &vat, const std::string &brutto,
              const std::string &checked, const std::vector<std::string> &remarks);
    QPushButton *backButton() const { return back_; }
    QString text() const;

private:
    QLabel *netto_, *vat_, *brutto_, *checked_, *remarks_;
    QPushButton *back_;
};

// Panel3 "Wstawienie kwoty brutto do Ewidencji sprzedaży": the buyer's kind
// (ro1 "Firma *F*", ro2 "Indywidualny *I*"), the folder of the sales register
// with its "?" button, the gross amount to book, "Wykonaj" and "Zaniechaj".
class SalesRegisterPanel : public QFrame {
    Q_OBJECT
public:
    explicit SalesRegisterPanel(QWidget *parent = nullptr);
    void open(const QString &folder, const QString &gross, const QString &document);

    QRadioButton *firmRadio() const { return ro1_; }
    QRadioButton *privateRadio() const { return ro2_; }
    QLineEdit *folderEdit() const { return folder_; }
    QLineEdit *grossEdit() const { return gross_; }
    QLabel *documentLabel() const { return document_; }
    QPushButton *browseButton() const { return browse_; }
    QPushButton *runButton() const { return run_; }
    QPushButton *cancelButton() const { return cancel_; }

private:
    QRadioButton *ro1_, *ro2_;
    QLineEdit *folder_, *gross_;
    QLabel *document_;
    QPushButton *browse_, *run_, *cancel_;
};

} // namespace office
