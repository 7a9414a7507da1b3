#pragma once

#include "common/io_error.h"

#include <archive.h>

#include <cstddef>
#include <string>

// What making a backup (backup.cpp) and reading one back (backup_restore.cpp)
// share of the archive library.
namespace office::backup_archive {

inline constexpr std::size_t kChunk = 1 << 20;

inline IoError archiveError(const std::string &path, const std::string &operation, archive *a)
{
    const char *text = archive_error_string(a);
    return IoError(path, operation, text ? text : "błąd biblioteki archiwów");
}

} // namespace office::backup_archive
