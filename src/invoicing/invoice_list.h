#pragma once

#include "browser/list_table.h"
#include "invoicing/invoice_record.h"

#include <string>

namespace office {

// The views of the menu "&Widok" that take part in every build of the register's
// list: a document type (0 = all) and a currency.
struct InvoiceView {
    enum class Currency { Any, Pln, Foreign }; // wa_do, wa_wl, wa_ob

    int type = 0; // do0 … do8
    Currency currency = Currency::Any;
};

// The list heading (Label46) of a document type view.
std::string invoiceViewHeading(int type);

// The document register's list.
class InvoiceListTable : public ListTable {
public:
    std::size_t recordSize() const override;
    std::string displayText(const Record &record, int mode) const override;
    std::string hiddenTail(const Record &record) const override;
    std::string heldTooltip(const Record &record) const override;
    bool listed(const Record &record) const override;
    int defaultMode() const override { return 4; }
    std::array<std::pair<std::string, std::string>, 5> modeItems() const override;
    std::array<SortField, 4> sortFields() const override;

    InvoiceView view;
};

// The first record of a new register: identifier "1", type 1.
Record newInvoiceRegisterRecord();

} // namespace office
