/*
 * Keeps the five warehouse names in one fixed record of the data directory. The file is created
 * zeroed when missing and read slot by slot into five texts. Each name can be checked before
 * storing, and all five are written back in one atomic replacement.
 */
#include "common/warehouse_names.h"

#include "common/codepage.h"
#include "common/data_files.h"
#include "common/files.h"
#include "common/record.h"
#include "common/record_file.h"

#include <string_view>

namespace office {
namespace {
std::string path(const std::string &dataDirectory)
{
    return joinPath(dataDirectory, kWarehouseNamesFile);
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
    // There are five slots of 41 bytes, each with a text of at most 40. Slot i starts at 41*i, so
    // the fifth starts at 164 and ends at 205, the record's size.
    for (std::size_t i = 0; i < 5; ++i)
        names.push_back(r.text(41 * i, 40));
    return names;
}

std::string warehouseCaption(const std::vector<std::string> &names, int warehouse)
{
    // Warehouse 0 or a negative number wraps to a huge index and gets the "Magazyn N" caption, as
    // does a name of blanks only.
    const std::size_t i = std::size_t(warehouse - 1);
    if (i < names.size() && names[i].find_first_not_of(' ') != std::string::npos)
        return names[i];
    return "Magazyn " + std::to_string(warehouse);
}

std::string warehouseNameRefusal(const std::string &name)
{
    // The encoding is checked before the length, and only the first unstorable character is named.
    const std::vector<std::string> missing = charactersNotInCp1250(name);
    if (!missing.empty())
        return "Nazwa \"" + name + "\" zawiera znak, którego plik nie może przechować: " + missing.front();
    if (utf8Length(name) > 40)
        return "Nazwa \"" + name + "\" jest dłuższa niż 40 znaków.";
    return {};
}

void writeWarehouseNames(const std::string &dataDirectory, const std::vector<std::string> &names)
{
    Record r(kWarehouseNamesSize);
    // Names past the fifth are ignored; slots with no name given keep what a new Record holds.
    for (std::size_t i = 0; i < 5 && i < names.size(); ++i)
        r.setText(41 * i, 40, names[i]);
    writeFileAtomically(path(dataDirectory),
                        std::string_view(reinterpret_cast<const char *>(r.data()), r.size()));
}

} // namespace office
