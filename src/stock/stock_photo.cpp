#include "stock/stock_photo.h"

#include "common/files.h"
#include "common/record_file.h"
#include "common/record_lock.h"

namespace office::stock {

std::optional<std::string> photoLinkPath(const std::string &dataDirectory, int warehouse, const std::string &id)
{
    if (!isSafeIdentifier(id))
        return std::nullopt;
    return joinPath(dataDirectory, "DANE/opis_" + std::to_string(warehouse) + "_" + id + ".fot");
}

std::optional<std::string> itemPhoto(const std::string &dataDirectory, int warehouse, const std::string &id)
{
    const auto link = photoLinkPath(dataDirectory, warehouse, id);
    if (!link || !fileExists(*link))
        return std::nullopt;
    const std::string picture = readRecordAt(*link, kPhotoLinkSize, 0).text(0, kPhotoLinkSize - 1);
    if (picture.empty() || !fileExists(picture))
        return std::nullopt;
    return picture;
}

void attachPhoto(const std::string &linkPath, const std::string &picturePath)
{
    Record link(kPhotoLinkSize);
    link.setText(0, kPhotoLinkSize - 1, picturePath);
    writeAllRecords(linkPath, {link});
}

void detachPhoto(const std::string &linkPath)
{
    removeFile(linkPath);
}

} // namespace office::stock
