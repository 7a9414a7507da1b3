/*
 * Locks the data folder's use file. DataFolderUse waits for a shared lock and keeps the descriptor
 * open for its lifetime. DataFolderExclusive tries once, without waiting, for an exclusive lock
 * and reports whether others hold one. Either destructor closes the descriptor, which gives the
 * lock up. Both open the file the same way, creating it when missing.
 */
#include "common/data_folder_use.h"

#include "common/files.h"
#include "common/io_error.h"
#include "common/lock_support.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace office {
namespace {

int openUseFile(const std::string &path)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // When the file cannot be opened for writing, a read-only descriptor is tried so that a lock
    // can still be attempted.
    if (fd < 0 && errno == EACCES)
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd;
}

bool stillNamed(int fd, const std::string &path)
{
    struct stat held {}, named {};
    // Compares device and inode. If a restore replaced the file while this process waited, the
    // lock sits on the old file and has to be taken again on the new one.
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

} // namespace

DataFolderUse::DataFolderUse(std::string dataDirectory) : dataDirectory_(std::move(dataDirectory))
{
    const std::string path = joinPath(dataDirectory_, kDataFolderUseFile);
    // Up to 100 tries; if every try finds the file replaced, state_ stays NotHeld and nothing is
    // held.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fd_ = openUseFile(path);
        if (fd_ < 0)
            return;
        // A restore in progress holds it exclusively: the program waits the moment
        // it takes, then works on the folder put in place.
        if (lockFile(fd_, LOCK_SH) != 0) {
            // The descriptor is closed on failure, so an object that is NotHeld or
            // LocksUnsupported keeps no file open.
            state_ = locksUnsupported(errno) ? State::LocksUnsupported : State::NotHeld;
            ::close(fd_);
            fd_ = -1;
            return;
        }
        if (stillNamed(fd_, path)) {
            state_ = State::Held;
            return;
        }
        ::close(fd_);
        fd_ = -1;
    }
}

DataFolderUse::~DataFolderUse()
{
    if (fd_ >= 0)
        ::close(fd_);
}

DataFolderExclusive::DataFolderExclusive(const std::string &dataDirectory)
{
    const std::string path = joinPath(dataDirectory, kDataFolderUseFile);
    fd_ = openUseFile(path);
    if (fd_ < 0)
        throw IoError::fromErrno(path, "otwarcie pliku", errno);
    if (lockFile(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    state_ = locksUnsupported(error) ? State::LocksUnsupported : State::InUse;
    // A busy lock (EWOULDBLOCK) or unsupported locks become a state and keep the descriptor until
    // destruction; any other error closes it and throws.
    if (error != EWOULDBLOCK && !locksUnsupported(error)) {
        ::close(fd_);
        fd_ = -1;
        throw IoError::fromErrno(path, "zablokowanie pliku", error);
    }
}

DataFolderExclusive::~DataFolderExclusive()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace office
