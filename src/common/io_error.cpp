/*
 * Defines the exception for failed file operations. It keeps the path, the operation and the
 * reason apart, while its what() text joins them into a three-line Polish message. describeErrno
 * turns an errno value into that reason.
 */
#include "common/io_error.h"

#include <cerrno>
#include <cstring>

namespace office {

// The base is initialised first, so its message is built from the parameters before they are moved
// into the members.
IoError::IoError(std::string path, std::string operation, std::string reason)
    : std::runtime_error("Błąd operacji na pliku: " + operation + ".\nPlik: " + path +
                         "\nPrzyczyna: " + reason),
      path_(std::move(path)), operation_(std::move(operation)), reason_(std::move(reason))
{
}

// The error number is a parameter rather than a read of errno, so callers can pass the value they
// saved right after the failed call.
IoError IoError::fromErrno(const std::string &path, const std::string &operation, int error)
{
    return IoError(path, operation, describeErrno(error));
}

std::string describeErrno(int error)
{
    switch (error) {
    case ENOENT:
        return "nie ma takiego pliku lub folderu";
    case ENOTDIR:
        return "część ścieżki nie jest folderem";
    case EACCES:
    case EPERM:
        return "brak dostępu";
    case EROFS:
        return "nośnik tylko do odczytu";
    case ENOSPC:
        return "brak miejsca na dysku";
    case EISDIR:
        return "to jest folder, nie plik";
    case EIO:
        return "błąd urządzenia wejścia/wyjścia";
    case EEXIST:
        return "plik już istnieje";
    case ENAMETOOLONG:
        return "zbyt długa nazwa pliku";
    default:
        // Other values fall back to the C library's own text, in the language of its locale.
        return std::strerror(error);
    }
}

} // namespace office
