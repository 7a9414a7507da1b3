#pragma once

#include "common/amount_words.h"
#include "invoicing/item_grid.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office::invoice {

// One row of the VAT table `tabelastawek` ("stawka", "netto", "vat",
// "brutto"); all four empty in an unused row. Windows-1250, like the grid.
struct VatRateRow {
    std::string rate;
    std::string net;
    std::string vat;
    std::string gross;
    bool operator==(const VatRateRow &) const = default;
};

struct VatTable {
    std::array<VatRateRow, 4> rows;
    // Item rows (0–9) whose rate found no room among the four: they are left
    // out of the table, and the totals are refused while there are any.
    std::vector<int> unplacedRows;
};

// The VAT table of the grid's rows with a rate, in row order. Rates that read
// as numbers join by value ("22" and "22.00" are one rate, "2" another);
// other marks ("zw", "X") by their exact text, taken to 15 characters. Each
// rate's net is the sum of its rows' net values; its VAT is computed once on
// that sum, so it need not equal the sum of the rows' VAT amounts.
//
// The table of a bill stays as it is: the window leaves it unchanged while a
// bill is on the card.
VatTable buildVatTable(const ItemGrid &grid);

// Whether the rate of `row` finds room among the four rates the other rows
// make: true for a row without a rate.
bool rateFitsTable(const ItemGrid &grid, int row);

// The totals `netto`, `vat` and `brutto` of the card, Windows-1250 (digits).
struct Totals {
    std::string netto;
    std::string vat;
    std::string brutto;
    bool operator==(const Totals &) const = default;
};

struct TotalsOutcome {
    std::optional<Totals> totals; // absent when refused
    std::optional<Notice> notice; // why they were refused
};

// The totals as "Powrót" of the item panel sets them. Types with VAT sum the
// VAT table; a bill sums the rows' gross values and leaves `netto` and `vat`
// empty. Refused with a notice while a row's rate has no room in the VAT table
// (the fifth-rate warning) or when a total fails fitsDocument; the window then
// keeps the panel open and the old totals.
TotalsOutcome computeTotals(const ItemGrid &grid, int documentType);

struct WordsField {
    std::string text;                   // UTF-8; empty when the amount cannot be written
    std::optional<std::string> problem; // UTF-8; set when the amount is too large for words
};

// The amount-in-words field `zapis` in its automatic mode, from the text of
// `brutto`: "trzy złote dwa grosze", "minus " before a negative amount, a
// leading blank when the whole part is 0. An amount too large for the words
// gives no words and says so in `problem` (for a label, not a message box: the
// field is refreshed all the time).
WordsField amountWordsField(std::string_view brutto, Currency currency);

// The code beside the totals: "PLN" or "EUR".
std::string_view currencyCode(Currency currency);

} // namespace office::invoice
