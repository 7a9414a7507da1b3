#pragma once

#include "browser/list_builder.h"
#include "invoicing/invoice_card.h"
#include "invoicing/invoice_items.h"

#include <optional>
#include <string>

namespace office {
class Collation;
}

namespace office::invoice {

// The buyers' file of the clients program and the record a missing one is
// created with (identifier "1", the rest zero); the same for a warehouse file.
std::string clientsPath(const std::string &dataDirectory);
void ensureClientsFile(const std::string &dataDirectory);
void ensureWarehouseFile(const std::string &dataDirectory, int warehouse);

// The customer picker's list `listafirm`: every firm whose contract is not
// terminated, "nazwa1 nazwa2 adres miejscowosc nip" (Windows-1250, at most 240
// characters), kept in the user's alphabetical order. Each line carries its
// record's position (1-based) and identifier beside it, never in its text.
// Creates the file when missing. Throws IoError.
RecordList customerList(const std::string &dataDirectory, const Collation &collation);

// The warehouse picker's list `listatowarow` of warehouse 1..5, in file order:
// the item name in columns 1–57, then in columns 66–99, right-aligned, the net
// price of price level 1..3, "(", that level's margin, " %) " and the quantity
// in stock. Creates the file when missing. Throws IoError.
RecordList stockList(const std::string &dataDirectory, int warehouse, int level);

// The record a picker's line leads to, checked by its identifier: at the
// line's position while it still holds it, else wherever another workstation's
// sort moved it. Nothing when it is gone. Throws IoError.
std::optional<Record> pickedRecord(const std::string &path, std::size_t recordSize, const RecordList &list,
                                   int line);

// Taking a customer onto the card: name, address lines, tax number and account.
// Returns the customer's discount or margin text (`rabat`, UTF-8) for "Rabat/marża".
std::string takeCustomer(const Record &contact, InvoiceCard &card);

// Taking an item of warehouse 1..5 into row `row` (0..9): the row's kind and
// stock links, the name, unit and PKWiU, the price of level 1..3 as the price
// mode wants it, the VAT rate. The quantity is left for the user.
void takeItem(const Record &item, int warehouse, int row, PriceMode mode, int level, InvoiceCard &card);

constexpr const char *kCustomerGoneNotice =
    "Tej firmy nie ma już w bazie klientów: inny użytkownik usunął ją w międzyczasie.\rOtwórz listę firm ponownie.";
constexpr const char *kItemGoneNotice =
    "Tego towaru nie ma już w magazynie: inny użytkownik usunął go w międzyczasie.\rOtwórz magazyn ponownie.";

} // namespace office::invoice
