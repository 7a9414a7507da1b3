#pragma once

#include "common/numbers.h"
#include "common/record.h"

#include <string>
#include <vector>

namespace office::stock {

// The two ways a warehouse is valued: the stored value of each item (quantity
// times price in warehouse) or its purchase value (quantity times purchase price).
enum class PriceKind { Net, Purchase };

// The purchase value of an item as a row prints it: quantity times purchase
// price, rounded to hundredths.
Amount purchaseValue(const Record &item);

// The totals of a valuation. Every total is the sum of the amounts its rows
// print: the stored quantity and value texts as they read, and each purchase
// value already rounded to hundredths. Adding up a printed column by hand thus
// gives the printed total, on the screen and on paper alike. Texts that are no
// numbers count as 0.
struct StockTotals {
    int count = 0;
    Amount quantity = 0;
    Amount value = 0;
    Amount purchase = 0;

    void add(const Record &item);
};

StockTotals totalsOf(const std::vector<Record> &items);

// "Wydruk magazynu na ekranie": a line per item (Windows-1250), the running
// number in 5 characters, the name in 40, five blanks, the unit in 4, then the
// stored quantity, the price of the kind, the VAT with "% " and the stored
// value, each as the record holds it.
std::string valuationLine(int number, const Record &item, PriceKind kind);

struct ScreenValuation {
    std::vector<std::string> lines;
    StockTotals totals;
};
ScreenValuation screenValuation(const std::vector<Record> &items, PriceKind kind);

// A total under the on-screen list: two decimals in 10 characters.
std::string screenTotal(Amount total);

// "&Podlicz listę": the count and the sums of the list in a notice.
std::string quickTotalNotice(const StockTotals &totals);

constexpr const char *kPurchaseTotalCaption = "Po cenach zakupu";

} // namespace office::stock
