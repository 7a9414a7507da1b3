#pragma once

#include "browser/list_table.h"

namespace office {

// The list of a warehouse: short name (50 characters), code or price by mode; no tail.
class StockListTable : public ListTable {
public:
    std::size_t recordSize() const override;
    // The line reads the identifier, code, name and price: the record up to the price.
    std::size_t listedBytes() const override;
    std::string displayText(const Record &record, int mode) const override;
    // The name and the unit of measure, which the record keeps in nazwa2.
    std::string heldTooltip(const Record &record) const override;
    std::array<std::pair<std::string, std::string>, 5> modeItems() const override;
    std::array<SortField, 4> sortFields() const override;
};

} // namespace office
