/*
 * Checks the typed stock filter and builds the record test it stands for. stockFilterProblem
 * refuses any numeric criterion that is not a number before a list is built. makeStockFilter
 * returns a predicate that holds copies of the values and tests each record in turn: quantity
 * state, critical state, kind, ticked categories and groups, text fragments, numeric comparisons
 * and, last, the description.
 */
#include "stock/stock_filter.h"

#include "browser/filter_criteria.h"
#include "stock/stock_numbers.h"
#include "stock/stock_record.h"

namespace office {

namespace {

using Compare = StockFilterValues::Compare;

// Hundredths, as the card writes the number.
Amount shown(Amount value)
{
    // Formatting and parsing again rounds both sides alike, so a stored 3.004 and a typed 3
    // compare as equal.
    return numberValue(formatNumber(value, 0));
}

bool compares(const Record &r, const stock::Field &field, const std::string &criterion, Compare how)
{
    // An empty criterion lets every record through, whatever the comparison.
    if (criterion.empty())
        return true;
    const Amount stored = shown(stock::cardNumber(r.rawView(field.offset, field.capacity)));
    const Amount wanted = shown(stock::cardNumber(criterion));
    switch (how) {
    case Compare::Equal: return stored == wanted;
    case Compare::Greater: return stored > wanted;
    case Compare::Less: return stored < wanted;
    }
    return true;
}

Amount number(const Record &r, const stock::Field &field)
{
    return shown(stock::cardNumber(r.rawView(field.offset, field.capacity)));
}

} // namespace

std::optional<std::string> stockFilterProblem(const StockFilterValues &v)
{
    const struct {
        const std::string *text;
        const char *caption;
    } numbers[] = {{&v.price, "Cena"},
                   {&v.quantity, "Stan ilościowy"},
                   {&v.value, "Stan wartość."},
                   {&v.critical, "Stan krytyczny"}};
    for (const auto &n : numbers)
        if (!n.text->empty() && !wholeNumber(*n.text, NumberForm::WithExponent))
            return "W polu „" + std::string(n.caption) + "” filtru jest „" + *n.text +
                   "”, a nie liczba.\rPopraw je albo wyczyść; lista nie została zbudowana.";
    return std::nullopt;
}

RecordFilter makeStockFilter(const StockFilterValues &v, const std::string &dataDirectory,
                             const std::string &descriptionPrefix)
{
    // The values, directory and prefix are captured by copy, so the test stays usable after the
    // caller's values change.
    return [v, dataDirectory, descriptionPrefix](const Record &r) {
        using namespace stock;
        const Amount quantity = number(r, stanilosciowy);
        switch (v.quantityState) {
        case StockFilterValues::Quantity::All: break;
        case StockFilterValues::Quantity::AboveZero:
            if (!(quantity > 0))
                return false;
            break;
        case StockFilterValues::Quantity::Zero:
            if (quantity != 0)
                return false;
            break;
        }
        switch (v.criticalState) {
        case StockFilterValues::Critical::All: break;
        case StockFilterValues::Critical::Above:
            if (!(quantity > number(r, stankrytyczny)))
                return false;
            break;
        // NotAbove includes equality: a quantity of 5 against a critical level of 5 passes it and
        // fails Above.
        case StockFilterValues::Critical::NotAbove:
            if (quantity > number(r, stankrytyczny))
                return false;
            break;
        }
        const auto kind = r.byte(kRodzaj);
        // A kind byte of 0 counts as goods, as the card shows it; the services filter wants the
        // service code itself.
        if (v.kind == StockFilterValues::Kind::Goods && kind != kGoods && kind != 0)
            return false;
        if (v.kind == StockFilterValues::Kind::Services && kind != kService)
            return false;
        if (!allCheckedSet(r, kCategories, v.categories) || !allCheckedSet(r, kGroups, v.groups))
            return false;
        auto contains = [&r](const Field &f, const std::string &text) {
            return fieldContains(r, f.offset, f.capacity, text);
        };
        if (!contains(numer, v.code) || !contains(nazwa1, v.name1) || !contains(nazwa2, v.name2) ||
            !contains(pkwiu, v.pkwiu) || !contains(producent1, v.producer1) || !contains(producent2, v.producer2))
            return false;
        if (!compares(r, cena, v.price, v.priceCompare) || !compares(r, stanilosciowy, v.quantity, v.quantityCompare) ||
            !compares(r, stanwartosciowy, v.value, v.valueCompare) ||
            !compares(r, stankrytyczny, v.critical, v.criticalCompare))
            return false;
        // The description is consulted only after every in-record test has passed.
        return descriptionContains(dataDirectory, descriptionPrefix, r.text(id.offset, id.capacity), v.description);
    };
}

} // namespace office
