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

// What a warehouse button shows: its name, or "Magazyn N" while the name is
// empty, so a fresh installation's five warehouses can be told apart.
std::string warehouseCaption(const std::vector<std::string> &names, int warehouse);

// Why a name cannot be stored (too long, characters Windows-1250 lacks), or an
// empty text when it can.
std::string warehouseNameRefusal(const std::string &name);

// The installation's way of naming the warehouses: writes all five names at
// once through a temporary file, so a program reading them meanwhile sees the
// old names or the new ones. The names must pass warehouseNameRefusal. Throws IoError.
void writeWarehouseNames(const std::string &dataDirectory, const std::vector<std::string> &names);

} // namespace office
