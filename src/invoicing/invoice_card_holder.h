#pragma once

#include "browser/record_lifecycle.h"
#include "invoicing/invoice_card.h"

#include <functional>
#include <optional>
#include <string>

namespace office {
class FileLock;
}

namespace office::invoice {

// Where a new document takes its first contents from.
struct NewDocumentSources {
    std::function<std::string()> dataDirectory;
    std::function<std::string()> today;              // YYYY-MM-DD
    std::function<std::string()> defaultPaymentForm; // as read at start or set since
};

// The document card as the record lifecycle works on it, without widgets: a
// window copies its widgets into `card` before each step and back after it.
class InvoiceCardHolder : public RecordCard {
public:
    explicit InvoiceCardHolder(NewDocumentSources sources) : sources_(std::move(sources)) {}

    InvoiceCard card;
    // The payment picture shown (a file name in OBRAZKI); unset before the first document.
    std::optional<std::string> icon;

    void toBuffer(Record &buffer, bool newRecord) override;
    void showRecord(const Record &buffer) override;
    void clearFields() override;
    // "Nowy dokument": the type setting becomes the card's type; the number,
    // place, term, issuer and footers come from the document settings, the date
    // is today's, the payment form the default one. A type setting outside 1..8
    // throws IoError before the card is touched.
    bool beginNewRecord() override;
    // The goods of the document taken off the warehouses (what each row has
    // not taken yet); the notice names the rows that could not be moved.
    std::string beforeStoring() override;
    std::string identifier() const override;
    void setIdentifier(const std::string &value) override;
    // The edits of the card, each with its label. The item grid is kept in
    // Windows-1250 already, so it has nothing left to warn about.
    std::vector<Text> texts() const override;
    // A VAT invoice, its correction or pro forma (types 1–3) without a buyer.
    std::string saveWarning() const override;
    // Rows that cannot be stored as they stand (rowsRefusal).
    std::string storeRefusal() override;

private:
    NewDocumentSources sources_;
};

// The numbering of new documents. The card's own type (not the shared type
// setting, which another workstation may have changed meanwhile) picks the
// number series. The settings file stays locked from reading the number
// until the document is in the register, so every saved document of a type
// has a number of its own.
class InvoiceNumbering : public RecordNumbering {
public:
    InvoiceNumbering(std::function<std::string()> dataDirectory, InvoiceCard &card)
        : dataDirectory_(std::move(dataDirectory)), card_(card)
    {
    }

    void whileLocked(const std::function<void()> &save) override;
    // OdnowNumer on the card, the card into the buffer again, the type's counter
    // advanced past the number and the remembered term and footers stored. The
    // settings are written once the document is in the register (a save that
    // fails leaves the number free for the next document).
    std::string number(Record &buffer) override;

private:
    std::function<std::string()> dataDirectory_;
    InvoiceCard &card_;
    FileLock *lock_ = nullptr; // held inside whileLocked()
    std::optional<Record> advanced_; // the settings to write when the save succeeds
};

constexpr const char *kNoBuyerQuestion =
    "Dokument nie ma nabywcy: pola nazwy nabywcy są puste.\r\rZapisać bez nabywcy ? (Nie: powrót do poprawiania)";
constexpr const char *kCounterAtLimitNotice =
    "Numeru dokumentu nie można zwiększyć: licznik tego typu dokumentów osiągnął największą wartość.\r"
    "Ustal nowy numer w menu Edycja → Ustalenie numeratora. Dokument nie został zapisany.";

} // namespace office::invoice
