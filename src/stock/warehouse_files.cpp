/*
 * Builds the names and paths of the warehouse files and the files tied to a stock card from a
 * warehouse number and an identifier. warehouseOfFileName inverts warehouseFileName by building
 * the names for 1 to 5 and comparing each, so it accepts a name only when it is exactly one of
 * those five.
 */
#include "stock/warehouse_files.h"

#include "common/data_files.h"
#include "common/files.h"

namespace office::stock {

std::string warehouseFileName(int warehouse)
{
    return mainFileNameOf(std::to_string(warehouse));
}

std::optional<int> warehouseOfFileName(std::string_view name)
{
    // Only the numbers 1 to 5 are tried, so a name built for any other number also returns
    // nullopt.
    for (int k = 1; k <= 5; ++k)
        if (name == warehouseFileName(k))
            return k;
    return std::nullopt;
}

std::string warehousePath(const std::string &dataDirectory, int warehouse)
{
    return joinPath(dataDirectory, mainFileOf(std::to_string(warehouse)));
}

std::string vatChangeScratchPath(const std::string &dataDirectory)
{
    return joinPath(dataDirectory, "DANE/vat.bak");
}

std::string photoLinkFile(int warehouse, const std::string &id)
{
    return "DANE/opis_" + std::to_string(warehouse) + "_" + id + ".fot";
}

std::string reservationFile(int warehouse, const std::string &id)
{
    return "REZERWACJA/opis_" + std::to_string(warehouse) + "_" + id + ".rez";
}

std::string documentCounterFile(const std::string &lowerSymbol)
{
    return "DANE/" + lowerSymbol + ".dat";
}

} // namespace office::stock
