#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace office {

// The list copy as a build writes it: written over the old copy in place and
// cut to its new length at the end. A whole new file (or the old one cut to
// nothing first) makes the file system free and allocate every block again,
// which on a long base costs more than the whole build. Nobody maps the list
// copy, so cutting it short is safe.
class ListCopyWriter {
public:
    explicit ListCopyWriter(const std::string &path); // throws IoError
    ListCopyWriter(const ListCopyWriter &) = delete;
    ListCopyWriter &operator=(const ListCopyWriter &) = delete;
    // Without commit() the copy is left empty: it matches no list then.
    ~ListCopyWriter();

    void write(const std::uint8_t *data, std::size_t size); // throws IoError
    // Cuts the file to what was written and closes it. Throws IoError.
    void commit();

private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t written_ = 0;
};

} // namespace office
