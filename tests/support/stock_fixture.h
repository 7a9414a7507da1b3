#pragma once

#include "common/record.h"
#include "stock/stock_record.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace office::testing {

// A stock item record with the given fields set (field, text) and an identifier.
inline Record stockRecord(const std::string &id,
                          std::initializer_list<std::pair<stock::Field, std::string>> fields = {})
{
    Record r(stock::kRecordSize);
    r.setText(stock::id.offset, stock::id.capacity, id);
    for (const auto &[field, value] : fields)
        r.setText(field.offset, field.capacity, value);
    return r;
}

inline std::string fieldOf(const Record &r, const stock::Field &field)
{
    return r.text(field.offset, field.capacity);
}

} // namespace office::testing
