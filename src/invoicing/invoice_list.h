#pragma once

#include "browser/list_table.h"

namespace office {

// The document register's list. The view settings of the menu "&Widok" take part
// in every build: a document type (0 = all) and a currency choice.
class InvoiceListTable : public ListTable {
public:
    enum class Currency { Any, Pln, Foreign };

    std::size_t recordSize() const override;
    std::string displayText(const Record &record, int mode) const override;
    std::string hiddenTail(const Record &record) const override;
    bool listed(const Record &record) const override;
    int defaultMode() const override { return 4; }
    std::array<std::pair<std::string, std::string>, 5> modeItems() const override;
    std::array<SortField, 4> sortFields() const override;
    std::string heldTooltip(const Record &record) const override;

    int typeFilter = 0;
    Currency currency = Currency::Any;
};

// The first record of a new register: identifier "1", type 1.
Record newInvoiceRegisterRecord();

} // namespace office
