#pragma once

#include "common/numbers.h"
#include "stock/warehouse_rewrite.h"

#include <optional>
#include <string>
#include <string_view>

namespace office::stock {

// "Zarządzanie stawkami Vat": the rates from the panel's two edits.
struct VatChange {
    Amount oldRate = 0;
    std::string newRateText; // the new rate in 10 characters, as the card writes it
};

// The change the edits ask for, or the notice why there is none: both edits
// must hold a number, and the new rate must fit the field.
struct VatChangeRequest {
    std::optional<VatChange> change;
    std::string refusal;
};
VatChangeRequest vatChangeRequest(std::string_view oldTyped, std::string_view newTyped);

// Whether an item's VAT text carries the old rate. Only a text that holds a
// number is a rate: an exemption mark ("zw", "np") or an empty VAT is not one
// and never takes the new rate, also when the old rate is 0.
bool carriesRate(std::string_view vatText, Amount rate);

struct VatChangeResult {
    std::size_t records = 0;
    std::size_t changed = 0;
};

// The change of warehouse N in the data directory: the old file is kept as
// DANE/spis_N.dat.bak, the changed records go to DANE/vat.bak and replace the
// warehouse file whole (see rewriteWarehouse). Only the VAT field of the
// changed items is touched. Throws IoError.
VatChangeResult changeVatRate(const std::string &dataDirectory, int warehouse, const VatChange &change,
                              const RewriteHook &hook = {});

constexpr const char *kVatChangedNotice = "Zmiana stawki podatku vat została wykonana.";

} // namespace office::stock
