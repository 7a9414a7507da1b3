/*
 * Gives the browser's list of warehouse records its layout from the stock record's fields. A line
 * is the first 50 characters of the name, either alone or joined by one space to the code or the
 * price, according to the mode. The table also supplies four sort keys and a tooltip of name and
 * unit. Every field a line reads lies before the end of the price, which is how much of each
 * record the list takes.
 */
#include "stock/stock_list.h"

#include "stock/stock_record.h"

namespace office {

using namespace stock;

std::size_t StockListTable::recordSize() const
{
    return kRecordSize;
}

std::size_t StockListTable::listedBytes() const
{
    static_assert(id.offset < cena.offset && numer.offset < cena.offset && nazwa1.offset < cena.offset);
    // Example: the price starts at 196 and holds 10 characters, so 207 bytes are read, taking in
    // the byte between the price and the VAT field at 207.
    return cena.offset + cena.capacity + 1;
}

std::string StockListTable::displayText(const Record &r, int mode) const
{
    const std::string_view shortName = r.rawView(nazwa1.offset, nazwa1.capacity).substr(0, 50);
    const auto joined = [](std::string_view first, std::string_view second) {
        std::string text;
        text.reserve(first.size() + 1 + second.size());
        text.append(first).append(1, ' ').append(second);
        return text;
    };
    // Modes 2 to 5 follow the order of modeItems; mode 1 and any other number show the name alone.
    switch (mode) {
    case 2: return joined(shortName, r.rawView(numer.offset, numer.capacity));
    case 3: return joined(r.rawView(numer.offset, numer.capacity), shortName);
    case 4: return joined(shortName, r.rawView(cena.offset, cena.capacity));
    case 5: return joined(r.rawView(cena.offset, cena.capacity), shortName);
    default: return std::string(shortName);
    }
}

std::array<std::pair<std::string, std::string>, 5> StockListTable::modeItems() const
{
    return {{{"l1", "Nazwa towaru"},
             {"l4", "Nazwa i kod towaru"},
             {"l2", "Kod i nazwa towaru"},
             {"l3", "Nazwa i cena towaru"},
             {"l5", "Cena i nazwa towaru"}}};
}

std::array<SortField, 4> StockListTable::sortFields() const
{
    return {{{"s1", "Nazwa towaru", "Nazwa", nazwa1.offset, nazwa1.capacity},
             {"s2", "Jednostka miary", "J.miary", nazwa2.offset, nazwa2.capacity},
             {"s3", "Data", "Data", data.offset, data.capacity},
             {"s4", "Kod towaru", "Kod towaru", numer.offset, numer.capacity}}};
}

std::string StockListTable::heldTooltip(const Record &r) const
{
    // The name and the unit of measure, which the stock record keeps in nazwa2.
    return r.text(nazwa1.offset, nazwa1.capacity) + "\n" + r.text(nazwa2.offset, nazwa2.capacity);
}

} // namespace office
