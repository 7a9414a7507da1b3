#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace office::stock {

// The files of the five warehouses (1 … 5) in the data directory, named here
// for the stock program and for invoicing, which takes goods off them.

// "spis_<k>.dat", the name a document's row keeps as its link to the warehouse.
std::string warehouseFileName(int warehouse);
// The warehouse that exactly such a name names; nullopt for any other text.
std::optional<int> warehouseOfFileName(std::string_view name);
// The warehouse's main file, in DANE.
std::string warehousePath(const std::string &dataDirectory, int warehouse);

// The scratch file of a change of a VAT rate, "DANE/vat.bak".
std::string vatChangeScratchPath(const std::string &dataDirectory);
// The photo link of a stock card, "DANE/opis_<k>_<id>.fot".
std::string photoLinkFile(int warehouse, const std::string &id);
// The reservations of a stock card, "REZERWACJA/opis_<k>_<id>.rez".
std::string reservationFile(int warehouse, const std::string &id);
// The counter of a kind of stock document, "DANE/<symbol in lower case>.dat".
std::string documentCounterFile(const std::string &lowerSymbol);

} // namespace office::stock
