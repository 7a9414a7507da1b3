#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace office::stock {

// DANE/opis_N_<id>.fot: the full path of an item's photo, one text field of 250
// characters in a 251-byte record. The picture itself stays where it is.
constexpr std::size_t kPhotoLinkSize = 251;

// The link file of item `id` of warehouse N under the data directory; nothing
// for an identifier that is not digits, which never forms a path.
std::optional<std::string> photoLinkPath(const std::string &dataDirectory, int warehouse, const std::string &id);

// The picture to show for the item: the path its link holds, when the link
// and the picture both exist; nothing otherwise. Throws IoError.
std::optional<std::string> itemPhoto(const std::string &dataDirectory, int warehouse, const std::string &id);

// The largest picture file a card loads: a bigger one would hold the window
// up and take memory for nothing but a small photo.
constexpr std::uintmax_t kMaxPhotoFileSize = 32u << 20;

// Why a picture cannot be linked, or empty when it can: its path must fit the
// link's 250 characters in Windows-1250 as it is (a cut or changed path would
// name another file), and the file must exist and not be larger than the limit.
std::string photoRefusal(const std::string &picturePath);

// "Dołącz zdjęcie": the link rewritten with the picture's path (cut to 250).
// "Odłącz zdjęcie": the link deleted; the picture stays. Throw IoError.
void attachPhoto(const std::string &linkPath, const std::string &picturePath);
void detachPhoto(const std::string &linkPath);

} // namespace office::stock
