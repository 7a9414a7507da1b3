#include "stock/stock_list.h"

#include "common/program.h"

namespace office {
namespace {
constexpr std::size_t kNumer = 11, kNazwa1 = 43, kNazwa2 = 104, kCena = 196;
}

std::size_t StockListTable::recordSize() const
{
    return kStockRecordSize;
}

std::string StockListTable::displayText(const Record &r, int mode) const
{
    const std::string shortName = leftPart(r.rawText(kNazwa1, 60), 50);
    switch (mode) {
    case 2: return shortName + " " + r.rawText(kNumer, 20);
    case 3: return r.rawText(kNumer, 20) + " " + shortName;
    case 4: return shortName + " " + r.rawText(kCena, 10);
    case 5: return r.rawText(kCena, 10) + " " + shortName;
    default: return shortName;
    }
}

std::string StockListTable::heldTooltip(const Record &r) const
{
    return r.text(kNazwa1, 60) + "\n" + r.text(kNazwa2, 60);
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
    return {{{"s1", "Nazwa towaru", "Nazwa", kNazwa1, 60},
             {"s2", "Jednostka miary", "J.miary", kNazwa2, 60},
             {"s3", "Data", "Data", 32, 10},
             {"s4", "Kod towaru", "Kod towaru", kNumer, 20}}};
}

} // namespace office
