#pragma once

#include "common/record.h"

#include <cstddef>
#include <functional>
#include <string>

namespace office {

// An operating-system lock on a small shared file (a counter, a settings
// record) that is changed in place, never replaced: every workstation locks
// the one file all of them read. Exclusive for a change, shared for a read.
// The file must exist. Throws IoError naming the file.
class FileLock {
public:
    enum class Use { Change, Read };
    explicit FileLock(const std::string &path, Use use = Use::Change);
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    ~FileLock();

    int fd() const { return fd_; }
    const std::string &path() const { return path_; }

    // The first `size` bytes of the file; a shorter file is an error.
    Record read(std::size_t size) const;
    // Writes the record over the start of the file (needs Use::Change).
    void write(const Record &record) const;

private:
    std::string path_;
    int fd_ = -1;
};

// Reads a one-record file under a shared lock, so a change in progress on
// another workstation is never seen half done.
Record readLockedRecord(const std::string &path, std::size_t size);

// Re-reads a one-record file under its exclusive lock, lets `change` alter the
// record and writes it back in place before the lock goes: what another
// workstation changed meanwhile in other fields is kept. Returns the record written.
Record changeLockedRecord(const std::string &path, std::size_t size, const std::function<void(Record &)> &change);

} // namespace office
