#include "common/warehouse_names.h"

#include "common/files.h"
#include "common/record_file.h"

namespace office {
namespace {
std::string path(const std::string &dataDirectory)
{
    return joinPath(dataDirectory, "DANE/produkty.dat");
}
} // namespace

void ensureWarehouseNames(const std::string &dataDirectory)
{
    createIfMissing(path(dataDirectory), std::string(kWarehouseNamesSize, '\0'));
}

std::vector<std::string> readWarehouseNames(const std::string &dataDirectory)
{
    const Record r = readRecordAt(path(dataDirectory), kWarehouseNamesSize, 0);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < 5; ++i)
        names.push_back(r.text(41 * i, 40));
    return names;
}

} // namespace office
