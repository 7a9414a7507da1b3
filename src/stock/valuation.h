#pragma once

#include "browser/listed_records.h"
#include "common/numbers.h"
#include "common/record.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace office::stock {

// The two ways a warehouse is valued: the stored value of each item (quantity
// times price in warehouse) or its purchase value (quantity times purchase price).
enum class PriceKind { Net, Purchase };

// Records handed one by one to a visitor: the list of this workstation, or a
// vector of records.
using RecordSource = std::function<void(const RecordVisitor &)>;
RecordSource recordsOf(const std::vector<Record> &records);

// The purchase value of an item as a row prints it: quantity times purchase
// price, rounded to hundredths, with two decimals in the width.
std::string purchaseValueText(const Record &item, int width);

// The totals of a valuation. Every total is the sum of the amounts its rows
// print: the stored quantity and value texts as they read, and each purchase
// value already rounded to hundredths. Adding up a printed column by hand thus
// gives the printed total, on the screen and on paper alike. Amounts with at
// most two decimals add up exactly; texts that are no numbers count as 0.
class StockTotals {
public:
    int count = 0;

    void add(const Record &item);
    Amount quantity() const { return quantity_.total(); }
    Amount value() const { return value_.total(); }
    Amount purchase() const { return purchase_.total(); }

private:
    struct Sum {
        std::int64_t hundredths = 0; // the exact part
        Amount rest = 0;             // amounts with more decimals, or too large
        void add(std::string_view text);
        void add(std::int64_t exact);
        void add(Amount inexact) { rest += inexact; }
        Amount total() const { return Amount(hundredths) / 100 + rest; }
    };
    Sum quantity_, value_, purchase_;
};

StockTotals totalsOf(const RecordSource &items);

// "Wydruk magazynu na ekranie": a line per item (Windows-1250), the running
// number in 5 characters, the name in 40, five blanks, the unit in 4, then the
// stored quantity, the price of the kind, the VAT with "% " and the stored
// value, each as the record holds it.
std::string valuationLine(int number, const Record &item, PriceKind kind);

struct ScreenValuation {
    std::vector<std::string> lines;
    StockTotals totals;
};
// `expected` is how many items the source holds, when known (room is made for them).
ScreenValuation screenValuation(const RecordSource &items, PriceKind kind, std::size_t expected = 0);

// A total under the on-screen list: two decimals in 10 characters.
std::string screenTotal(Amount total);

// "&Podlicz listę": the count and the sums of the list in a notice.
std::string quickTotalNotice(const StockTotals &totals);

constexpr const char *kPurchaseTotalCaption = "Po cenach zakupu";

} // namespace office::stock
