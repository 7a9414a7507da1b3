#pragma once

#include "browser/list_table.h"

namespace office {

// The list of a contact base: short name (35 characters) and the code, telephone
// or e-mail by mode; the hidden tail carries nazwa2 and NIP for the quick search.
class ContactListTable : public ListTable {
public:
    std::size_t recordSize() const override;
    std::string displayText(const Record &record, int mode) const override;
    std::string hiddenTail(const Record &record) const override;
    std::string heldTooltip(const Record &record) const override;
    std::array<std::pair<std::string, std::string>, 5> modeItems() const override;
    std::array<SortField, 4> sortFields() const override;
};

} // namespace office
