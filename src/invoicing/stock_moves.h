#pragma once

#include "invoicing/invoice_card.h"
#include "stock/warehouse_files.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office::invoice {

// The warehouse a row's link `magazyn` names: 1..5 for exactly "spis_1.dat" …
// "spis_5.dat". Any other text (a damaged record, a hand-made template) is no
// link and never becomes a path.
std::optional<int> linkedWarehouse(std::string_view magazyn);
// The warehouse files are the stock program's (stock/warehouse_files.h).
using stock::warehouseFileName;
using stock::warehousePath;

// What was taken off or put back, row by row; the rows that could not be moved
// are named in `problems` (UTF-8, one line each), nothing is skipped silently.
struct StockOutcome {
    std::vector<std::string> problems;
    bool movedAny = false;
    // The lines as one notice; empty when there was no problem.
    std::string notice() const;
};

// The goods of a document taken off the warehouses as it is saved (nothing for
// a price offer, decided by the card's own type). Every row that came from a
// warehouse moves by its quantity now less what it has taken already
// (`pobrano`), through the stock program's one locked movement; the stock
// card's date becomes `today`. Each row's `pobrano` becomes its quantity as soon
// as its own write succeeded, so a save that fails later and is tried again
// moves nothing twice. Rows of services, rows typed by hand and rows whose link
// is no link move nothing. Throws IoError at the first file error; the rows
// moved before it keep their new `pobrano`.
StockOutcome takeStockForSave(const std::string &dataDirectory, InvoiceCard &card, const std::string &today);

// "Wycofaj towar" on row `row` (0..9) after the user's Yes: what the row has
// taken (`pobrano`, not the quantity shown) goes back to its stock card, then
// the row's cells, kind and links are emptied. A row whose warehouse file or
// stock card is gone stays as it is and is named in the problems. A row with no
// name, or not taken from a warehouse, is left alone. Throws IoError.
StockOutcome withdrawRow(const std::string &dataDirectory, InvoiceCard &card, int row);

// Asked before "Wycofaj towar" does anything.
constexpr const char *kWithdrawQuestion =
    "Wycofanie towaru spowoduje korektę stanu ilościowego tego towaru w magazynie z którego został on pobrany. "
    "Czy chcesz kontunuować ?";

} // namespace office::invoice
