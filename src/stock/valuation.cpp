#include "stock/valuation.h"

#include "stock/stock_numbers.h"
#include "stock/stock_record.h"

namespace office::stock {
namespace {

Amount numberIn(const Record &item, const Field &f)
{
    return cardNumber(item.rawView(f.offset, f.capacity));
}

// The text padded with blanks to `width` characters or cut to them.
void appendFitted(std::string &line, std::string_view text, std::size_t width)
{
    line.append(text.substr(0, width));
    if (text.size() < width)
        line.append(width - text.size(), ' ');
}

} // namespace

Amount purchaseValue(const Record &item)
{
    return numberValue(formatNumber(numberIn(item, stanilosciowy) * numberIn(item, cena_zakupu), 0));
}

void StockTotals::add(const Record &item)
{
    ++count;
    quantity += numberIn(item, stanilosciowy);
    value += numberIn(item, stanwartosciowy);
    purchase += purchaseValue(item);
}

StockTotals totalsOf(const std::vector<Record> &items)
{
    StockTotals totals;
    for (const Record &item : items)
        totals.add(item);
    return totals;
}

std::string valuationLine(int number, const Record &item, PriceKind kind)
{
    const auto raw = [&item](const Field &f) { return item.rawView(f.offset, f.capacity); };
    std::string line;
    line.reserve(128);
    const std::string count = std::to_string(number);
    if (count.size() < 5)
        line.append(5 - count.size(), ' ');
    line += count;
    line += ' ';
    appendFitted(line, raw(nazwa1), 40);
    line.append(5, ' ');
    appendFitted(line, raw(nazwa2), 4);
    line += ' ';
    line += raw(stanilosciowy);
    line += ' ';
    line += raw(kind == PriceKind::Net ? cena : cena_zakupu);
    line += ' ';
    line += raw(vat);
    line += "% ";
    line += raw(stanwartosciowy);
    return line;
}

ScreenValuation screenValuation(const std::vector<Record> &items, PriceKind kind)
{
    ScreenValuation valuation;
    valuation.lines.reserve(items.size());
    for (const Record &item : items) {
        valuation.totals.add(item);
        valuation.lines.push_back(valuationLine(valuation.totals.count, item, kind));
    }
    return valuation;
}

std::string screenTotal(Amount total)
{
    return formatNumber(total, 10);
}

std::string quickTotalNotice(const StockTotals &totals)
{
    return "Sprawdzono " + std::to_string(totals.count) + " wpisów w bazie\rStan ilościowy " +
           formatNumber(totals.quantity, kStockWidth) + "\rStan wartościowy " + formatNumber(totals.value, kStockWidth);
}

} // namespace office::stock
