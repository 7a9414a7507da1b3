#pragma once

#include <string>

namespace office {

// Held by an operation that rewrites a whole record file (sorting, deleting)
// from reading the old records until the new ones are in place, so that no
// two of them work on one file at once: the second waits. Readers of the whole
// file (list builds, printouts) share it, so they never read a file while it
// is rewritten, nor does a rewrite begin under them. It opens the file itself;
// a file replaced while one waited is opened again. Where the file system has
// no locks the work goes on unlocked.
class RewriteLock {
public:
    enum class Use { Rewrite, Read };
    explicit RewriteLock(const std::string &path, Use use = Use::Rewrite); // throws IoError
    RewriteLock(const RewriteLock &) = delete;
    RewriteLock &operator=(const RewriteLock &) = delete;
    ~RewriteLock();

    // The locked file, open for reading, and for writing when allowed.
    int fd() const { return fd_; }
    bool writable() const { return writable_; }

private:
    int fd_ = -1;
    bool writable_ = false;
};

} // namespace office
