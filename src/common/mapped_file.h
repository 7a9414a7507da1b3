#pragma once

#include <cstdint>
#include <string>

namespace office {

// A whole file seen in memory, read-only, for work that visits its records out
// of order (sorting). Where the file system cannot map it, it is read whole.
// The programs replace files by renaming new ones over them, never by cutting
// them short, so a mapping stays valid while another workstation works.
class MappedFile {
public:
    explicit MappedFile(const std::string &path); // throws IoError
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
