#pragma once

#include "common/numbers.h"

#include <array>
#include <string_view>
#include <string>
#include <vector>

namespace office {
class Dialogs;
}

namespace office::stock {

// The four stock documents: goods received from outside (PZ), issued outside
// (WZ), received internally (PW) and issued internally (RW).
enum class DocumentKind { PZ, WZ, PW, RW };
constexpr std::array<DocumentKind, 4> kDocumentKinds{DocumentKind::PZ, DocumentKind::WZ, DocumentKind::PW,
                                                     DocumentKind::RW};

// "PZ", "WZ", "PW", "RW".
std::string documentSymbol(DocumentKind kind);
bool isReceipt(DocumentKind kind);

// One line of a document: name, PKWiU, price, VAT and quantity, as the grid
// of the document panel shows them.
struct DocumentRow {
    enum Column { Name, Pkwiu, Price, Vat, Quantity };
    static constexpr int kColumns = 5;
    std::array<std::string, kColumns> cells;

    bool free() const { return cells[Name].empty(); }
    bool operator==(const DocumentRow &) const = default;
};

// A document being collected in memory: 200 rows of five texts of at most 50
// characters; a row whose name is empty is free.
class PendingDocument {
public:
    static constexpr int kRows = 200;
    static constexpr std::size_t kCellCapacity = 50;

    PendingDocument() : rows_(kRows) {}

    // Puts the row into the first free row, each text cut to 50 characters.
    // False when no row is free (nothing changes).
    bool add(const DocumentRow &row);
    bool full() const;
    // True when no row holds a name.
    bool empty() const;
    void clear();
    // All 200 rows, free ones included, in order.
    const std::vector<DocumentRow> &rows() const { return rows_; }

private:
    std::vector<DocumentRow> rows_;
};

// The pending documents of the four kinds, for as long as the program runs
// and for all warehouses.
class PendingDocuments {
public:
    PendingDocument &operator[](DocumentKind kind) { return documents_[std::size_t(kind)]; }
    const PendingDocument &operator[](DocumentKind kind) const { return documents_[std::size_t(kind)]; }
    void clear();
    // The kinds that hold rows not printed yet, in the order PZ, WZ, PW, RW.
    std::vector<DocumentKind> unprinted() const;

private:
    std::array<PendingDocument, 4> documents_;
};

// The question before pending documents would be dropped (a change of the
// warehouse, the end of the program); empty when nothing would be lost.
std::string unprintedDocumentsQuestion(const PendingDocuments &documents);

// DANE/pz.dat, wz.dat, pw.dat, rw.dat: the number of the last document printed
// (text of 10) and the extension printed after it (text of 20), one counter per
// kind for all warehouses and workstations.
struct DocumentNumber {
    static constexpr std::size_t kSize = 32;
    static constexpr std::size_t kNumberCapacity = 10;
    static constexpr std::size_t kExtensionCapacity = 20;
    std::string number;
    std::string extension;
};

std::string documentCounterPath(const std::string &dataDirectory, DocumentKind kind);
// Creates the four counters with the number "1" and no extension when missing,
// so the first document printed bears 2.
void ensureDocumentCounters(const std::string &dataDirectory);

// Under the counter's lock: reads the last number, advances it by one and
// writes it back with the extension as it stands; returns the new number and
// the extension. A number that is not a number counts as 0. Throws IoError, also
// when the next number no longer fits the counter (the counter stays as it was).
DocumentNumber takeDocumentNumber(const std::string &path);
// The number and extension the next printout of the counter would bear,
// without taking it: the name the print dialog proposes for a PDF file. Throws IoError.
DocumentNumber nextDocumentNumber(const std::string &path);
// "Zapisz parametry": the number and the extension as typed, cut to their
// fields, under the same lock. Throws IoError.
void storeDocumentNumber(const std::string &path, const DocumentNumber &number);

// The stock card as a movement sees it. The window's card implements it.
class MovementCard {
public:
    virtual ~MovementCard() = default;
    // nazwa1, pkwiu, cena and vat as the card shows them.
    virtual std::string name() const = 0;
    virtual std::string pkwiu() const = 0;
    virtual std::string price() const = 0;
    virtual std::string vat() const = 0;
    // ile, the quantity to move.
    virtual std::string movedQuantity() const = 0;
    // stanilosciowy.
    virtual std::string quantity() const = 0;
    // The card's own movement by `difference`: the quantity shown changes, the
    // prices are computed and `data` gets the date. Returns the notice why it
    // cannot be made (the computation refused, a quantity too wide for its
    // field); the card is then as it was.
    virtual std::string move(Amount difference, const std::string &today) = 0;
    // ile emptied after a movement.
    virtual void clearMovedQuantity() = 0;
};

// A quantity typed on the card or in a table, to hundredths as the stock and
// the documents show it (a text that is not a number is 0).
Amount quantityAsShown(std::string_view text);

enum class MovementOutcome { Moved, AboveStock, DocumentFull, Refused };

// A receipt (PZ, PW) or an issue (WZ, RW) of the card's `ile`: with the issue
// control on, an issue above the quantity is refused with a notice; a movement
// whose pending document is full is refused with a notice; otherwise the
// quantity moves, the computation runs, and only when it went through is the
// row added to the pending document. Whole or not at all.
MovementOutcome moveOnCard(DocumentKind kind, MovementCard &card, bool issueControl, PendingDocument &document,
                          Dialogs &dialogs, const std::string &today);

constexpr const char *kAboveStockNotice =
    "Rozchód przekracza stan ilościowy towaru. Zmień dane dotyczące rozchodu lub wyłącz opcje kontroli "
    "rozchodu.";

} // namespace office::stock
