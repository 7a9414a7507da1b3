#pragma once

#include "common/record.h"
#include "invoicing/invoice_items.h"
#include "invoicing/invoice_record.h"

#include <array>
#include <string>

namespace office::invoice {

// The four stock-link arrays `pobrania`, ten entries each.
using StockLinks = std::array<std::array<std::string, kRows>, kLinkArrays>;

// What the card of a document shows and keeps: every edit (UTF-8, in the order
// of kCardFields), the radios and ticks, the item grid (Windows-1250, as the
// item computations take it), and what the program holds beside the card while
// the document is on it.
struct InvoiceCard {
    std::array<std::string, kCardTextCount> texts;
    bool paid = false;     // pl2 "uregulowana" (pl1 when false)
    bool euro = false;     // wa2 "Euro" (wa1 "PLN" when false)
    bool eu = false;       // the tick `dok` "dokument unijny"
    std::string indicator; // Panel15: "PL", "UE" or empty
    ItemGrid items;
    // The document type of the card: from `typ` when loaded, from the type
    // setting for a new document. It decides the number series at saving.
    int type = 1;
    // The row kinds as loaded (character r of row r: "0" unknown, "1" goods, "2" service).
    std::string kinds;
    StockLinks links;

    std::string &text(const Field &field);
    const std::string &text(const Field &field) const;

    bool operator==(const InvoiceCard &) const = default;
};

// The index of a field among the card's edits.
std::size_t cardIndex(const Field &field);

// A quantity as the record keeps it: a number other than zero written with two
// decimals in six characters ("  3.00"); zero, or a text that is no number, empty.
std::string storedQuantity(const std::string &quantity);

// Parts of a record that every way of filling a card (a stored document, a
// template, a corrected document) takes alike:
// the tick `dok` and the indicator "PL"/"UE" from `unijny` (0 or 2; another
// byte leaves them as they are);
void takeEuMark(const Record &record, InvoiceCard &card);
// columns 0–8 of the ten item rows, as stored;
void takeItemRows(const Record &record, InvoiceCard &card);
// the rows' four stock links, then what was taken off the stock and the
// quantity saved set to each row's quantity, so a later save moves only what
// changes from here.
void takeStockLinks(const Record &record, InvoiceCard &card);

// PodstawDoFormatki: the record buffer onto the card. A `unijny` byte other than
// 0 or 2 leaves the tick and the indicator as they were; the type is taken from
// `typ` only when it is 1..8 (a record of another type is never opened).
void PodstawDoFormatki(const Record &buffer, InvoiceCard &card);

// PodstawDoPliku: the card into the record buffer. A new record starts from zero
// bytes; an edited one keeps every byte the card does not show. The quantity
// column of the card is first rewritten as the record keeps it. Texts longer
// than their field are cut.
void PodstawDoPliku(InvoiceCard &card, Record &buffer, bool newRecord);

// CzyscPola: every edit, the grid, the links, the tick and the indicator empty;
// "nie uregulowana" chosen. The currency and the type stay.
void CzyscPola(InvoiceCard &card);

// The picture of Image1 in OBRAZKI for the payment state.
inline const char *paymentIcon(bool paid) { return paid ? "pl1.ico" : "pl0.ico"; }

// The number as shown and printed: number "/" extension.
std::string documentNumberText(const InvoiceCard &card);

} // namespace office::invoice
