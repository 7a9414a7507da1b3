#include "invoicing/invoice_totals.h"

#include "common/numbers.h"

#include <algorithm>

namespace office::invoice {

namespace {

constexpr std::size_t kRateTextLength = 15;

// The text a rate is kept under in the table: a number written as "22.00", so
// that "22" and "22.00" are one rate and "2" is another; any other mark as it
// is. Both are cut to the table's 15 characters.
std::string rateKey(const std::string &cell) {
    std::string key = cell;
    if (const auto rate = wholeNumber(cell))
        key = formatNumber(*rate, 5);
    if (key.size() > kRateTextLength)
        key.resize(kRateTextLength);
    return key;
}

struct RateSlot {
    std::string rate;
    std::string net;
};

using RateSlots = std::array<RateSlot, 4>;

// The slot a rate goes into: the one already holding it, else the first empty
// one; nullptr when the four are taken by other rates.
RateSlot *slotFor(RateSlots &slots, const std::string &key) {
    const auto held =
        std::find_if(slots.begin(), slots.end(), [&](const RateSlot &s) { return s.rate == key; });
    if (held != slots.end())
        return &*held;
    const auto free =
        std::find_if(slots.begin(), slots.end(), [](const RateSlot &s) { return s.rate.empty(); });
    return free != slots.end() ? &*free : nullptr;
}

// The rows' rates gathered into the four slots; `skippedRow` takes no part.
RateSlots gatherRates(const ItemGrid &grid, std::vector<int> *unplacedRows, int skippedRow = -1) {
    RateSlots slots;
    for (int row = 0; row < kItemRows; ++row) {
        const ItemRow &cells = grid[row];
        if (row == skippedRow || cells[kRate].empty())
            continue;
        const std::string key = rateKey(cells[kRate]);
        RateSlot *slot = slotFor(slots, key);
        if (!slot) {
            if (unplacedRows)
                unplacedRows->push_back(row);
            continue;
        }
        slot->rate = key;
        // The sum is kept as written text, as the table shows it.
        slot->net = formatNumber(numberValue(slot->net) + numberValue(cells[kNet]), 12);
    }
    return slots;
}

template <typename Value> Amount sum(const std::array<VatRateRow, 4> &rows, Value value) {
    Amount total = 0;
    for (const VatRateRow &row : rows)
        total += numberValue(row.*value);
    return total;
}

} // namespace

VatTable buildVatTable(const ItemGrid &grid) {
    VatTable table;
    const RateSlots slots = gatherRates(grid, &table.unplacedRows);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        VatRateRow &row = table.rows[i];
        row.rate = slots[i].rate;
        row.net = slots[i].net;
        if (row.rate.empty())
            continue;
        row.vat =
            formatNumber(numberValue(row.net) * numberValue(row.rate) / 100 + Amount(0.0001L), 12);
        row.gross = formatNumber(numberValue(row.net) + numberValue(row.vat), 12);
    }
    return table;
}

bool rateFitsTable(const ItemGrid &grid, int row) {
    if (row < 0 || row >= kItemRows || grid[row][kRate].empty())
        return true;
    RateSlots slots = gatherRates(grid, nullptr, row);
    return slotFor(slots, rateKey(grid[row][kRate])) != nullptr;
}

TotalsOutcome computeTotals(const ItemGrid &grid, int documentType) {
    Totals totals;
    Amount netto = 0;
    Amount vat = 0;
    Amount brutto = 0;
    if (isBill(documentType)) {
        for (const ItemRow &cells : grid)
            brutto += numberValue(cells[kGross]);
    } else {
        const VatTable table = buildVatTable(grid);
        if (!table.unplacedRows.empty())
            return {std::nullopt, fifthRateWarning()};
        netto = sum(table.rows, &VatRateRow::net);
        vat = sum(table.rows, &VatRateRow::vat);
        brutto = sum(table.rows, &VatRateRow::gross);
        totals.netto = formatNumber(netto, 12);
        totals.vat = formatNumber(vat, 12);
    }
    if (!fitsDocument(netto) || !fitsDocument(vat) || !fitsDocument(brutto))
        return {std::nullopt, Notice{"Suma dokumentu jest za duża, by zapisać ją słownie: " +
                                         std::string(kDocumentLimitText) + ".",
                                     "Informacja"}};
    totals.brutto = formatNumber(brutto, 12);
    return {totals, std::nullopt};
}

WordsField amountWordsField(std::string_view brutto, Currency currency) {
    const Amount amount = numberValue(brutto);
    if (!fitsInWords(amount))
        return {{}, "Kwota za duża, by zapisać ją słownie."};
    return {documentAmountWords(amount, currency), std::nullopt};
}

std::string_view currencyCode(Currency currency) {
    return currency == Currency::Euro ? "EUR" : "PLN";
}

} // namespace office::invoice
