#pragma once

#include "common/numbers.h"

#include <array>
#include <string>
#include <string_view>

namespace office::invoice {

// The item grid `tabela` of a document: ten item rows of ten cells, held as
// Windows-1250 text like the record's `pozycje` (the window converts to and
// from Unicode). grid[0] is the grid's first item row, the one under the
// header; cells are grid[row][column].
inline constexpr int kItemRows = 10;
inline constexpr int kItemColumns = 10;

enum ItemColumn : int {
    kName,      // "Nazwa towaru lub usługi"
    kPkwiu,     // "PKWiU"
    kQuantity,  // "Ilość"
    kUnit,      // "J.m"
    kPrice,     // "Cena", the unit net price
    kNet,       // "Razem netto"
    kRate,      // "Vat": a rate in per cent, or a mark such as "zw" or "X"
    kVatAmount, // "Kwota Vat"
    kGross,     // "Brutto"
    kKind,      // the row kind mark "?", "T" or "U"; not stored in `pozycje`
};

using ItemRow = std::array<std::string, kItemColumns>;
using ItemGrid = std::array<ItemRow, kItemRows>;

// A message for the window to show once, with an OK button. UTF-8.
struct Notice {
    std::string text;
    std::string title;
    bool operator==(const Notice &) const = default;
};

// Bills (types 4 "Rachunek", 5 its correction, 6 its pro forma) carry no VAT;
// every other type (1, 2, 3, 7, 8) does.
bool isBill(int documentType);

// Whether a value may go into the document: finite and, written with two
// decimals, small enough for the amount in words (below 100 000 000 000). The
// grid's computations refuse a row rather than write a number that fails this.
bool fitsDocument(Amount value);
// How the refusals name that limit.
inline constexpr std::string_view kDocumentLimitText =
    "kwoty dokumentu muszą być mniejsze od 100 000 000 000";

// "W dokumencie występuje więcej niż cztery stawki podatku Vat.", title "Uwaga.".
Notice fifthRateWarning();

} // namespace office::invoice
