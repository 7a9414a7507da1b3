#pragma once

#include "common/numbers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace office::contact {

// The cash documents written from a contact card: a receipt KP (money received
// from the firm) and a payment KW (money paid to the firm).
enum class CashKind { Receipt = 1, Payment = 2 };

// The texts and files that differ between the two kinds.
struct CashKindTexts {
    const char *heading;        // the heading panel: "Dowód wpłaty"
    const char *caption;        // the window caption: "Dokument Kp"
    const char *partyCaption;   // above the counterparty: "Od kogo"
    const char *printedTitle;   // before the number on paper: "Dowód wpłaty KP nr "
    const char *printedParty;   // "Od kogo :"
    const char *numberingFile;  // DOKUMENTY/nrkp.dat
    const char *libraryFile;    // DOKUMENTY/kptresc.dat
};
const CashKindTexts &cashTexts(CashKind kind);

// DOKUMENTY/nrkp.dat, nrkw.dat: one 15-byte record, the number of the next
// document (signed 32-bit) and the extension printed after "/" (capacity 10).
// Every workstation on the data directory shares it: it is changed in place
// under the file's lock, never replaced.
struct CashNumbering {
    static constexpr std::size_t kSize = 15;
    static constexpr std::size_t kExtensionCapacity = 10;
    std::int32_t number = 1;
    std::string extension;
};

// The numbers a document can carry: a stored number outside them cannot be
// printed (the next one would not fit the file), and "Zapisz parametry" takes none.
constexpr std::int32_t kFirstCashNumber = 1;
constexpr std::int32_t kLastCashNumber = 2147483647;

std::string numberingPath(const std::string &dataDirectory, CashKind kind);
// Creates the file with number 1 and an empty extension when it does not exist;
// one that exists (another workstation's) is never replaced. Throws IoError.
void ensureNumbering(const std::string &path);
// Reads the file under its shared lock. Throws IoError.
CashNumbering readNumbering(const std::string &path);

// The number for a printout, taken under the file's lock: the stored number and
// extension are returned and the number + 1 is written back before any other
// workstation can read it. Nothing is written, and nothing returned, when the
// stored number is outside 1 … 2 147 483 646 (it cannot be advanced). Throws IoError.
std::optional<CashNumbering> takeCashNumber(const std::string &path);

// "Zapisz parametry": the number typed in the window and the extension, checked
// and then stored under the file's lock. The refusal says what is wrong.
struct NumberingChoice {
    std::optional<CashNumbering> numbering;
    std::string refusal;
};
NumberingChoice numberingFromTyped(std::string_view number, std::string_view extension);
void storeNumbering(const std::string &path, const CashNumbering &numbering);

// The ten rows of a document: a "Tytułem" text and an amount text each.
constexpr int kCashRows = 10;
struct CashGrid {
    std::array<std::string, kCashRows> titles;
    std::array<std::string, kCashRows> amounts;
    bool operator==(const CashGrid &) const = default;
};

// A .kpw file: one 4020-byte record of 20 text fields of capacity 200, the ten
// titles and then the ten amounts.
constexpr std::size_t kCashDocumentSize = 4020;
constexpr std::size_t kCashCellCapacity = 200;
std::string encodeCashDocument(const CashGrid &grid);
// The grid of a file's bytes, or the notice why they are no document.
struct DecodedCashDocument {
    std::optional<CashGrid> grid;
    std::string refusal;
};
DecodedCashDocument decodeCashDocument(std::string_view bytes, const std::string &path);
// The notice for a file of another size than a document's.
std::string wrongSizeNotice(const std::string &path, std::size_t size);

// Amount texts are shown right-aligned in 8 characters with 2 decimals.
constexpr int kCashAmountWidth = 8;

// An amount cell as the window shows it after the current cell moved: a typed
// "," is a ".", and a readable number other than zero is written in the 8-character
// form. Empty, zero and unreadable texts are left as they are.
std::string alignedAmount(std::string_view text);
void alignAmounts(CashGrid &grid);

// The value a cell adds to the total: its number as it is shown, to hundredths;
// 0 for an empty or unreadable text.
Amount cellValue(std::string_view text);

// "Razem": the sum of the ten cells, in the 8-character form.
Amount cashTotal(const CashGrid &grid);
// "Reszta": the cash handed over less the total; nothing while `gotowka` is empty.
std::optional<std::string> cashChange(std::string_view cash, Amount total);

// Before printing: the cells are aligned, and a cell that is not empty and not
// a number, a negative total or one too large for the words stops the printout.
// The refusal is the notice; empty when the document can be printed.
std::string printRefusal(const CashGrid &aligned, Amount total);

} // namespace office::contact
