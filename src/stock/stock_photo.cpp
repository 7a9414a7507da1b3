/*
 * Keeps the link file that holds an item's photo path. Its path is formed only from digit
 * identifiers, and its one 251-byte record is read for display. A new path is checked for length,
 * code page and size before it is written. Attaching or detaching touches only the link file.
 */
#include "stock/stock_photo.h"

#include "common/codepage.h"
#include "common/files.h"
#include "common/record_file.h"
#include "common/record_lock.h"
#include "stock/warehouse_files.h"

#include <filesystem>

namespace office::stock {

std::optional<std::string> photoLinkPath(const std::string &dataDirectory, int warehouse, const std::string &id)
{
    if (!isSafeIdentifier(id))
        return std::nullopt;
    return joinPath(dataDirectory, photoLinkFile(warehouse, id));
}

std::optional<std::string> itemPhoto(const std::string &dataDirectory, int warehouse, const std::string &id)
{
    const auto link = photoLinkPath(dataDirectory, warehouse, id);
    if (!link || !fileExists(*link))
        return std::nullopt;
    // The last byte of the record is left out, so the path read has at most 250 characters.
    const std::string picture = readRecordAt(*link, kPhotoLinkSize, 0).text(0, kPhotoLinkSize - 1);
    if (picture.empty() || !fileExists(picture))
        return std::nullopt;
    return picture;
}

std::string photoRefusal(const std::string &picturePath)
{
    // The length is counted in characters, not UTF-8 bytes, so a Polish letter that takes two
    // bytes counts once.
    if (utf8Length(picturePath) > kPhotoLinkSize - 1 || !charactersNotInCp1250(picturePath).empty())
        return "Ścieżki „" + picturePath + "” nie można zapamiętać: jest dłuższa niż 250 znaków albo zawiera znaki "
               "spoza polskiego alfabetu.\rPrzenieś zdjęcie do innego folderu lub zmień jego nazwę.";
    std::error_code error;
    const auto size = std::filesystem::file_size(picturePath, error);
    if (error || !fileExists(picturePath))
        return "Nie można odczytać pliku „" + picturePath + "”.";
    // The megabytes shown are rounded down: a file of 33.5 MB reads as 33 against the limit of 32.
    if (size > kMaxPhotoFileSize)
        return "Zdjęcie „" + picturePath + "” jest za duże (" + std::to_string(size >> 20) +
               " MB). Dołączyć można zdjęcie do " + std::to_string(kMaxPhotoFileSize >> 20) + " MB.";
    return {};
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
