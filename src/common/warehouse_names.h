#pragma once

#include <string>
#include <vector>

namespace office {

// DANE/produkty.dat: the names of the five warehouses, five texts of at most 40
// characters. Written by no program; both stock and invoicing only read it.
constexpr std::size_t kWarehouseNamesSize = 205;

// Creates the file as 205 zero bytes (five empty names) when missing.
void ensureWarehouseNames(const std::string &dataDirectory);
std::vector<std::string> readWarehouseNames(const std::string &dataDirectory);

} // namespace office
