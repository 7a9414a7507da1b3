#pragma once

#include "stock/warehouse_rewrite.h"

#include <string>

namespace office::stock {

struct CleanupResult {
    std::size_t kept = 0;
    std::size_t removed = 0;
    // Items without stock kept because goods of theirs are reserved.
    std::size_t keptReserved = 0;
};

// "Czyszczenie magazynu" of warehouse N: the items whose quantity reads as a
// number greater than 0 stay, in file order; so do items whose reservation
// table holds a reserved quantity, as their goods are still in the warehouse
// (their stock is what is left after the reservation). The kept records go to
// DANE/spis.bak and replace the warehouse file whole (see rewriteWarehouse).
// The description, photo, reservation and lock files of removed items stay.
// Throws IoError.
CleanupResult cleanWarehouse(const std::string &dataDirectory, int warehouse, const RewriteHook &hook = {});

constexpr const char *kCleanupQuestion =
    "Czyszczenie magazynu polega na usunięciu wpisów dla których stan ilościowy wynosi 0\rWykonać operację";
constexpr const char *kCleanupDoneNotice = "Czyszczenie magazynu zakończone.";

} // namespace office::stock
