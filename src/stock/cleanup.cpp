/*
 * Removes the items without stock from one warehouse file. cleanWarehouse hands rewriteWarehouse a
 * callback that walks the old records in file order and appends the kept ones to the sink in
 * contiguous runs. A record is dropped when its quantity is not a number above 0 and it holds no
 * reservation. Reservations are first looked up in one listing of the folder, and an item's table
 * is read only when its identifier has a file there. The counts in CleanupResult are filled while
 * the callback runs.
 */
#include "stock/cleanup.h"

#include "common/data_files.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/record_lock.h"
#include "stock/reservations.h"
#include "stock/stock_numbers.h"
#include "stock/stock_record.h"
#include "stock/warehouse_files.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <unordered_set>

namespace office::stock {
namespace {

// The identifiers of warehouse N that have a reservation file; one look at the
// folder instead of one per item.
std::unordered_set<std::string> itemsWithReservationFiles(const std::string &dataDirectory, int warehouse)
{
    std::unordered_set<std::string> ids;
    const std::string folder = joinPath(dataDirectory, "REZERWACJA");
    DIR *dir = ::opendir(folder.c_str());
    if (!dir) {
        // A missing folder means that no item has a reservation. Any other failure to open it is
        // thrown as an IoError.
        if (errno == ENOENT)
            return ids;
        throw IoError::fromErrno(folder, "odczyt katalogu", errno);
    }
    const std::string prefix = "opis_" + std::to_string(warehouse) + "_";
    const std::string suffix = ".rez";
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The name must be longer than the prefix plus the suffix, so the identifier is never
        // empty. For warehouse 2, "opis_2_A17.rez" gives "A17" and "opis_2_.rez" is skipped.
        if (name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            ids.insert(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
    }
    ::closedir(dir);
    return ids;
}

// Whether the item's reservation table holds a reserved quantity. A table that
// cannot be read keeps its item too: nothing is removed on a guess.
bool holdsReservation(const std::string &dataDirectory, int warehouse, const std::string &id)
{
    const auto path = ReservationFile::path(dataDirectory, warehouse, id);
    // With no path for the item, it counts as holding no reservation and can be removed.
    if (!path)
        return false;
    try {
        const auto rows = ReservationFile::read(*path);
        // A single row with a non-empty quantity string is enough; an empty table holds nothing.
        return std::any_of(rows.begin(), rows.end(), [](const ReservationRow &r) { return !r.quantity.empty(); });
    } catch (const IoError &) {
        return true;
    }
}

} // namespace

CleanupResult cleanWarehouse(const std::string &dataDirectory, int warehouse, const RewriteHook &hook)
{
    const std::string mainFile = warehousePath(dataDirectory, warehouse);
    CleanupResult result;
    rewriteWarehouse({mainFile, joinPath(dataDirectory, kScratchFile), {}},
                     [&](const WarehouseBytes &old, RecordSink &sink) {
                         // The folder is listed once per rewrite, when rewriteWarehouse runs the
                         // callback.
                         const auto reserved = itemsWithReservationFiles(dataDirectory, warehouse);
                         std::size_t runStart = 0;
                         for (std::size_t i = 0; i < old.count; ++i) {
                             const std::uint8_t *record = old.record(i);
                             // A record with stock stays in the current run; it is copied later,
                             // together with its neighbours.
                             if (cardNumber(storedText(record, stanilosciowy)) > 0)
                                 continue;
                             const std::string identifier(storedText(record, id));
                             // The set lookup comes first, so reservation tables are read only for
                             // items that have a file.
                             if (reserved.count(identifier) && holdsReservation(dataDirectory, warehouse, identifier)) {
                                 ++result.keptReserved;
                                 continue;
                             }
                             // Flushes the run before the removed record, then starts the next run
                             // after it. When two removals are adjacent, this appends zero
                             // records. With 5 records and record 2 removed, this call appends
                             // records 0–1 and the final call appends records 3–4.
                             sink.append(old.record(runStart), i - runStart);
                             runStart = i + 1;
                             ++result.removed;
                         }
                         sink.append(old.record(runStart), old.count - runStart);
                         // kept includes keptReserved, since those records stay in the file.
                         result.kept = old.count - result.removed;
                     },
                     hook);
    return result;
}

} // namespace office::stock
