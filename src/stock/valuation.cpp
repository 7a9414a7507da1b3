#include "stock/valuation.h"

#include "stock/stock_numbers.h"
#include "stock/stock_record.h"

#include <optional>

namespace office::stock {
namespace {

std::string_view stored(const Record &item, const Field &f)
{
    return item.rawView(f.offset, f.capacity);
}

// The text padded with blanks to `width` characters or cut to them.
void appendFitted(std::string &line, std::string_view text, std::size_t width)
{
    line.append(text.substr(0, width));
    if (text.size() < width)
        line.append(width - text.size(), ' ');
}

// Quantity times purchase price in hundredths, rounded half away from zero,
// when both hold at most two decimals and the product is safely in range.
std::optional<std::int64_t> exactPurchaseValue(const Record &item)
{
    constexpr std::int64_t kLimit = 1'000'000'000; // 10 million in hundredths
    const auto quantity = exactHundredths(stored(item, stanilosciowy));
    const auto price = exactHundredths(stored(item, cena_zakupu));
    if (!quantity || !price || *quantity >= kLimit || *quantity <= -kLimit || *price >= kLimit ||
        *price <= -kLimit)
        return std::nullopt;
    const std::int64_t tenThousandths = *quantity * *price;
    return (tenThousandths + (tenThousandths < 0 ? -50 : 50)) / 100;
}

Amount inexactPurchaseValue(const Record &item)
{
    return numberValue(
        formatNumber(cardNumber(stored(item, stanilosciowy)) * cardNumber(stored(item, cena_zakupu)), 0));
}

} // namespace

RecordSource recordsOf(const std::vector<Record> &records)
{
    return [&records](const RecordVisitor &visit) {
        for (const Record &r : records)
            visit(r);
    };
}

std::string purchaseValueText(const Record &item, int width)
{
    if (const auto exact = exactPurchaseValue(item))
        return formatHundredths(*exact, width);
    return formatNumber(inexactPurchaseValue(item), width);
}

void StockTotals::Sum::add(std::int64_t exact)
{
    // Up to 10 billion a row, a million rows still add up within the range.
    constexpr std::int64_t kExactLimit = 1'000'000'000'000;
    if (exact < kExactLimit && exact > -kExactLimit)
        hundredths += exact;
    else
        rest += Amount(exact) / 100;
}

void StockTotals::Sum::add(std::string_view text)
{
    if (const auto exact = exactHundredths(text))
        add(*exact);
    else
        rest += cardNumber(text);
}

void StockTotals::add(const Record &item)
{
    ++count;
    quantity_.add(stored(item, stanilosciowy));
    value_.add(stored(item, stanwartosciowy));
    if (const auto exact = exactPurchaseValue(item))
        purchase_.add(*exact);
    else
        purchase_.add(inexactPurchaseValue(item));
}

StockTotals totalsOf(const RecordSource &items)
{
    StockTotals totals;
    items([&totals](const Record &item) { totals.add(item); });
    return totals;
}

std::string valuationLine(int number, const Record &item, PriceKind kind)
{
    std::string line;
    line.reserve(128);
    const std::string count = std::to_string(number);
    if (count.size() < 5)
        line.append(5 - count.size(), ' ');
    line += count;
    line += ' ';
    appendFitted(line, stored(item, nazwa1), 40);
    line.append(5, ' ');
    appendFitted(line, stored(item, nazwa2), 4);
    line += ' ';
    line += stored(item, stanilosciowy);
    line += ' ';
    line += stored(item, kind == PriceKind::Net ? cena : cena_zakupu);
    line += ' ';
    line += stored(item, vat);
    line += "% ";
    line += stored(item, stanwartosciowy);
    return line;
}

ScreenValuation screenValuation(const RecordSource &items, PriceKind kind)
{
    ScreenValuation valuation;
    items([&](const Record &item) {
        valuation.totals.add(item);
        valuation.lines.push_back(valuationLine(valuation.totals.count, item, kind));
    });
    return valuation;
}

std::string screenTotal(Amount total)
{
    return formatNumber(total, 10);
}

std::string quickTotalNotice(const StockTotals &totals)
{
    return "Sprawdzono " + std::to_string(totals.count) + " wpisów w bazie\rStan ilościowy " +
           formatNumber(totals.quantity(), kStockWidth) + "\rStan wartościowy " +
           formatNumber(totals.value(), kStockWidth);
}

} // namespace office::stock
