#pragma once

#include <cstdint>
#include <string>

namespace office {

// A whole file seen in memory, read-only, for work that visits its records out
// of order (sorting). Where the file system cannot map it, it is read whole.
// The programs replace files by renaming new ones over them, never by cutting
// them short while another may read them (a rewrite holds RewriteLock), so a
// mapping stays valid while another workstation works.
class MappedFile {
public:
    explicit MappedFile(const std::string &path); // throws IoError
    // The file open on `fd`, which stays open; `path` names it in reports.
    MappedFile(int fd, const std::string &path);
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;
    ~MappedFile();

    const std::uint8_t *data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void map(int fd, const std::string &path);

    const std::uint8_t *data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    std::string copy_;
};

} // namespace office
