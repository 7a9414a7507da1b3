#include "common/record_lock.h"

#include "common/files.h"
#include "common/io_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace office {
namespace {

// Writes the lock's one record, the 32-bit integer 1. Returns false when the
// file already exists and `exclusive` was asked.
bool writeLockFile(const std::string &path, bool exclusive)
{
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        if (exclusive && errno == EEXIST)
            return false;
        throw IoError::fromErrno(path, "utworzenie blokady rekordu", errno);
    }
    const unsigned char one[4] = {1, 0, 0, 0};
    const bool written = ::write(fd, one, sizeof one) == sizeof one;
    const int error = errno;
    ::close(fd);
    if (!written)
        throw IoError::fromErrno(path, "zapis blokady rekordu", error);
    return true;
}

} // namespace

bool isSafeIdentifier(const std::string &id)
{
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

RecordLock::Outcome RecordLock::open(const std::string &lockPath)
{
    if (lockPath != held_ && !held_.empty()) {
        // Once its file is gone the record is no longer ours: taking it again must
        // go through the exclusive create like anybody else's.
        removeFile(held_);
        held_.clear();
        own_.clear();
    }
    if (lockPath == own_) {
        writeLockFile(lockPath, false);
    } else if (!writeLockFile(lockPath, true)) {
        return Outcome::Refused;
    }
    held_ = lockPath;
    own_ = lockPath;
    return Outcome::Taken;
}

void RecordLock::release()
{
    if (!held_.empty())
        removeFile(held_);
    // No longer ours: a later opening never deletes that file again, whoever has it then.
    held_.clear();
    own_.clear();
}

} // namespace office
