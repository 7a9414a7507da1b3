/*
 * Opens a file and holds an operating-system lock on it for the object's life, exclusive for a
 * rewrite and shared for a read, retrying until the locked file is still the one the path names.
 */
#include "common/rewrite_lock.h"

#include "common/io_error.h"
#include "common/lock_support.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace office {

RewriteLock::RewriteLock(const std::string &path, Use use)
{
    for (;;) {
        // Reset on each round, since an earlier round may have fallen back to reading only.
        writable_ = use == Use::Rewrite;
        fd_ = ::open(path.c_str(), (writable_ ? O_RDWR : O_RDONLY) | O_CLOEXEC);
        if (fd_ < 0 && errno == EACCES && writable_) {
            writable_ = false;
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        }
        if (fd_ < 0)
            throw IoError::fromErrno(path, use == Use::Rewrite ? "otwarcie pliku" : "otwarcie pliku do odczytu", errno);
        // Waits until granted; without locks, the file stays open unlocked and the constructor
        // returns.
        if (lockFile(fd_, use == Use::Rewrite ? LOCK_EX : LOCK_SH) != 0) {
            const int error = errno;
            if (locksUnsupported(error))
                return; // no locks here: as before there were any
            ::close(fd_);
            fd_ = -1;
            throw IoError::fromErrno(path, "zablokowanie pliku", error);
        }
        // The one who held the lock may have put a new file in its place.
        struct stat held {}, named {};
        if (::fstat(fd_, &held) != 0) {
            const int error = errno;
            ::close(fd_);
            fd_ = -1;
            throw IoError::fromErrno(path, "odczyt rozmiaru pliku", error);
        }
        // The same device and inode mean the path still names the locked file; otherwise it was
        // replaced during the wait, and the loop opens the new one.
        if (::stat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            return;
        ::close(fd_);
        fd_ = -1;
    }
}

RewriteLock::~RewriteLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace office
