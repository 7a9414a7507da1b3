#pragma once

// A warehouse of stock cards for the benchmarks, the same in every run.
#include "measure.h"

#include "common/record.h"
#include "stock/stock_record.h"

#include <string>
#include <vector>

namespace bench {

// `count` items of goods: names of made-up words, 1000 pieces at 12.50, VAT
// 23, a category each. `vary` gives the item (1-based) its own changes.
template <typename Vary>
std::vector<office::Record> stockWarehouse(int count, Vary vary)
{
    using namespace office::stock;
    Words word(11);
    std::vector<office::Record> records;
    records.reserve(std::size_t(count));
    for (int i = 1; i <= count; ++i) {
        office::Record r(kRecordSize);
        const std::string n = std::to_string(i);
        r.setText(id.offset, id.capacity, n);
        r.setText(numer.offset, numer.capacity, "T-" + n);
        r.setText(data.offset, data.capacity, "2024-03-05");
        r.setText(nazwa1.offset, nazwa1.capacity, word(3) + " " + word(4) + " " + n);
        r.setText(nazwa2.offset, nazwa2.capacity, i % 3 ? "szt." : "kg");
        r.setText(pkwiu.offset, pkwiu.capacity, "25.94.11");
        r.setText(cena.offset, cena.capacity, "     12.50");
        r.setText(vat.offset, vat.capacity, "     23.00");
        r.setText(stanilosciowy.offset, stanilosciowy.capacity, "     1000.00");
        r.setText(stanwartosciowy.offset, stanwartosciowy.capacity, "    12500.00");
        r.setByte(kRodzaj, kGoods);
        r.setByte(kKierunek, kNetToGross);
        r.setFlag(kCategories + std::size_t(i % 20), true);
        vary(i, r);
        records.push_back(std::move(r));
    }
    return records;
}

inline std::vector<office::Record> stockWarehouse(int count)
{
    return stockWarehouse(count, [](int, office::Record &) {});
}

} // namespace bench
