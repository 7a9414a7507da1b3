#pragma once

#include "browser/list_table.h"

#include <string>

namespace office {

namespace invoice {

// The fields of the 5773-byte register record that the list, the filter and the
// list printouts read: offset and capacity of each.
struct Field {
    const char *name;
    std::size_t offset;
    std::size_t capacity;
};

inline constexpr Field id{"id", 0, 10};
inline constexpr Field numer{"numer", 11, 20};
inline constexpr Field rozszerzenie{"rozszerzenie", 32, 20};
inline constexpr Field data{"data", 54, 10};
inline constexpr Field nazwa1{"nazwa1", 65, 60};
inline constexpr Field nazwa2{"nazwa2", 126, 60};
inline constexpr Field nazwa3{"nazwa3", 187, 60};
inline constexpr Field nip{"nip", 248, 20};
inline constexpr Field konto{"konto", 269, 40};
inline constexpr Field datauslugi{"datauslugi", 351, 40};
inline constexpr Field sposobzaplaty{"sposobzaplaty", 392, 40};
inline constexpr Field terminzaplaty{"terminzaplaty", 433, 40};
inline constexpr Field odbiorca{"odbiorca", 515, 40};
inline constexpr Field netto{"netto", 556, 20};
inline constexpr Field vat{"vat", 577, 20};
inline constexpr Field brutto{"brutto", 598, 20};
inline constexpr Field datazaplacenia{"datazaplacenia", 620, 40};
inline constexpr Field przelicznik{"przelicznik", 5163, 60};

inline constexpr std::size_t kTyp = 53;          // document type 1..8
inline constexpr std::size_t kUregulowana = 619; // 0 not paid, 1 paid
inline constexpr std::size_t kWaluta = 5153;     // 1 PLN, 2 euro

} // namespace invoice

// The views of the menu "&Widok" that take part in every build of the register's
// list: a document type (0 = all) and a currency.
struct InvoiceView {
    enum class Currency { Any, Pln, Foreign }; // wa_do, wa_wl, wa_ob

    int type = 0; // do0 … do8
    Currency currency = Currency::Any;

    bool operator==(const InvoiceView &) const = default;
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
