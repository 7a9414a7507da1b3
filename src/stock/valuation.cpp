/*
 * Values warehouse records for on-screen and printed summaries. Each amount is read from the
 * record's raw text: a value with at most two decimals is held exactly as int64 hundredths, and
 * anything else falls back to the floating `Amount`. `StockTotals` keeps these two parts apart in
 * each of its three sums, so the exact part never picks up rounding error. `screenValuation` feeds
 * a `RecordSource` through the totals and builds one fixed-layout text line per record, numbered
 * by the running count.
 */
#include "stock/valuation.h"

#include "stock/stock_numbers.h"
#include "stock/stock_record.h"

#include <charconv>
#include <cstring>
#include <optional>

namespace office::stock {
namespace {

std::string_view stored(const Record &item, const Field &f)
{
    return item.rawView(f.offset, f.capacity);
}

// Quantity times purchase price in hundredths, rounded half away from zero,
// when both hold at most two decimals and the product is safely in range.
std::optional<std::int64_t> exactPurchaseValue(std::optional<std::int64_t> quantity, const Record &item)
{
    // Both factors below 10⁹ keep their product below 10¹⁸, which fits comfortably in int64.
    constexpr std::int64_t kLimit = 1'000'000'000; // 10 million in hundredths
    if (!quantity || *quantity >= kLimit || *quantity <= -kLimit)
        return std::nullopt;
    const auto price = exactHundredths(stored(item, cena_zakupu));
    if (!price || *price >= kLimit || *price <= -kLimit)
        return std::nullopt;
    const std::int64_t tenThousandths = *quantity * *price;
    // For example, 1.25 × 0.33 is 125 × 33 = 4125 ten-thousandths, and (4125 + 50) / 100 = 41,
    // which is 0.41. For −4125 the result is (−4175) / 100 = −41, because division truncates
    // toward zero.
    return (tenThousandths + (tenThousandths < 0 ? -50 : 50)) / 100;
}

std::optional<std::int64_t> exactPurchaseValue(const Record &item)
{
    return exactPurchaseValue(exactHundredths(stored(item, stanilosciowy)), item);
}

Amount inexactPurchaseValue(const Record &item)
{
    // The product is turned into text and read back, so the value added is the amount as the text
    // shows it rather than the raw floating product.
    return numberValue(
        formatNumber(cardNumber(stored(item, stanilosciowy)) * cardNumber(stored(item, cena_zakupu)), 0));
}

} // namespace

RecordSource recordsOf(const std::vector<Record> &records)
{
    // The source captures the vector by reference, so the vector must outlive every call of the
    // returned function.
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
    // The quantity is parsed once and used twice, so the quantity sum and the purchase value take
    // the same exact or inexact path for a row.
    const auto quantity = exactHundredths(stored(item, stanilosciowy));
    if (quantity)
        quantity_.add(*quantity);
    else
        quantity_.add(stored(item, stanilosciowy));
    value_.add(stored(item, stanwartosciowy));
    if (const auto exact = exactPurchaseValue(quantity, item))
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
    // Put together in a buffer on the stack: the widest line is 5 + 1 + 40 + 5
    // + 4 + 1 + 20 + 1 + 60 + 1 + 10 + 2 + 20 characters, and a running number
    // of more than five digits widens it by a few.
    char buffer[256];
    // `put` copies without bounds checks, and the total length depends on the field capacities
    // that `stored` returns.
    char *at = buffer;
    const auto put = [&at](std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    };
    // `fitted` cuts text to the given width or pads it with blanks: a 45-character name keeps its
    // first 40 characters, and a 2-character unit gains 2 blanks.
    const auto fitted = [&](std::string_view text, std::size_t width) {
        put(text.substr(0, width));
        if (text.size() < width) {
            std::memset(at, ' ', width - text.size());
            at += width - text.size();
        }
    };
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    const std::string_view count(digits, std::size_t(end - digits));
    // The number is right-aligned in five characters, so 42 becomes "   42". A longer number is
    // written in full and widens the line.
    if (count.size() < 5) {
        std::memset(at, ' ', 5 - count.size());
        at += 5 - count.size();
    }
    put(count);
    put(" ");
    fitted(stored(item, nazwa1), 40);
    put("     ");
    fitted(stored(item, nazwa2), 4);
    put(" ");
    // These fields go out raw at their stored capacity, without trimming or padding.
    put(stored(item, stanilosciowy));
    put(" ");
    put(stored(item, kind == PriceKind::Net ? cena : cena_zakupu));
    put(" ");
    put(stored(item, vat));
    put("% ");
    put(stored(item, stanwartosciowy));
    return std::string(buffer, std::size_t(at - buffer));
}

ScreenValuation screenValuation(const RecordSource &items, PriceKind kind, std::size_t expected)
{
    ScreenValuation valuation;
    valuation.lines.reserve(expected);
    items([&](const Record &item) {
        valuation.totals.add(item);
        // The totals are updated before the line is built, so the first record is numbered 1.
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
    // The notice lines are separated by '\r'.
    return "Sprawdzono " + std::to_string(totals.count) + " wpisów w bazie\rStan ilościowy " +
           formatNumber(totals.quantity(), kStockWidth) + "\rStan wartościowy " +
           formatNumber(totals.value(), kStockWidth);
}

} // namespace office::stock
