#pragma once

#include "invoicing/item_grid.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace office::invoice {

// The price mode of the group "Jakie ceny".
enum class PriceMode {
    Net,   // `ceny1` "wstaw ceny neto": the price column holds unit net prices
    Gross, // `ceny2` "wstaw ceny brutto": the gross column holds a unit gross price
    None,  // `ceny3` "nie wstawiaj ceny": Enter computes nothing in the row
};

struct EnterOutcome {
    PriceMode mode;               // the mode the group shows afterwards
    std::optional<Notice> notice; // shown once when set
    bool rowCleared = false;      // the row's columns 0–8 were emptied (a fifth VAT rate)
};

// Enter in the grid on item row `row` (0–9; any other row changes nothing).
//
// A "," left in the row's quantity, price, rate or gross cell (pasted rather
// than typed) is taken as ".". In a bill the row's rate becomes "X" once it has
// a quantity. A rate that would be a fifth one in the VAT table empties
// columns 0–8 of the row and gives the warning "W dokumencie występuje więcej
// niż cztery stawki podatku Vat." (title "Uwaga."). Otherwise the row is
// computed in the price mode: net value, VAT amount and gross value, the
// price written with two decimals and the rate as "22.00"; in gross mode the
// unit gross price is first turned into the unit net price, and the mode
// returns to net once the row has a quantity. Finally every row with a price
// has its quantity rewritten as "  3.00".
//
// A row that cannot be computed is refused with a notice and the grid is left
// exactly as it was: a rate of -100 in gross mode (no net price exists), or
// numbers that fail fitsDocument.
EnterOutcome enterRow(ItemGrid &grid, int row, PriceMode mode, int documentType);

// Choosing `ceny2`: the row's gross value divided by its quantity becomes its
// unit gross price, and the quantity is emptied to be typed again. A result
// that fails fitsDocument is refused with a notice, the row left as it was.
std::optional<Notice> chooseGrossPrices(ItemGrid &grid, int row);

// In a bill, the rate of `row` becomes "X" as soon as its quantity cell is not
// empty ("X" reads as 0: no VAT, gross equal to net). True when it changed.
// The window calls it while the cursor is on the row; enterRow does it too.
bool markBillRate(ItemGrid &grid, int row, int documentType);

struct DiscountOutcome {
    std::optional<std::string> footer; // the new `stopka2` (UTF-8) when applied
    std::optional<Notice> notice;      // why nothing was changed
};

// "Rabat/marża" with the customer's discount or margin field (UTF-8, as taken
// from the client base): every row's unit price is raised by that many per
// cent (a negative field lowers it) and the row recomputed in net mode; the
// footer says "Udzielono stałego rabatu/marży w wysokości <field>%". An empty
// field does nothing; a field that is no number, or prices that would fail
// fitsDocument, are refused with a notice and nothing changes. Forgetting the
// customer's discount after one use is the caller's part.
DiscountOutcome applyDiscount(ItemGrid &grid, std::string_view discountField);

// Why the grid cannot be saved: a row whose number cells hold something else
// than a number, or numbers too large for the document (a row refused by
// Enter keeps what was typed, and would be stored with values the totals leave
// out). Empty when every row can be saved.
std::string rowsRefusal(const ItemGrid &grid);

// Row kinds (`rodzaje`): one character per item row, "0" not recorded, "1"
// goods, "2" service; a new document starts with ten "0".
inline constexpr std::string_view kNewRowKinds = "0000000000";

// The kinds onto the grid's column 9: "?", "T" or "U" beside each row that has
// a name (an unknown or missing kind shows as "?"), empty beside the others.
void showRowKinds(ItemGrid &grid, std::string_view kinds);

} // namespace office::invoice
