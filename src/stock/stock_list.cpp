#include "stock/stock_list.h"

#include "stock/stock_record.h"

namespace office {

using namespace stock;

std::size_t StockListTable::recordSize() const
{
    return kRecordSize;
}

std::string StockListTable::displayText(const Record &r, int mode) const
{
    const std::string shortName = leftPart(r.rawText(nazwa1.offset, nazwa1.capacity), 50);
    const std::string code = r.rawText(numer.offset, numer.capacity);
    const std::string price = r.rawText(cena.offset, cena.capacity);
    switch (mode) {
    case 2: return shortName + " " + code;
    case 3: return code + " " + shortName;
    case 4: return shortName + " " + price;
    case 5: return price + " " + shortName;
    default: return shortName;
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
