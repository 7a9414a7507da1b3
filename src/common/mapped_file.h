#pragma once

#include <cstdint>
#include <string>

namespace office {

// A whole file seen in memory, read-only, for work that visits its records out
// of order (sorting). Where the file system cannot map it, it is read whole.
// A record file is written over or cut short only under its RewriteLock, which
// whoever maps it holds too, so a mapping stays valid while it is used.
class MappedFile {
public:
    // The file open on `fd`, which stays open; `path` names it in reports. Throws IoError.
    MappedFile(int fd, const std::string &path);
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;
    ~MappedFile();

    const std::uint8_t *data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    const std::uint8_t *data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    std::string copy_;
};

} // namespace office
