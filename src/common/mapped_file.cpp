/*
 * Gives a read-only view of a whole open file. It maps the file with its pages read in ahead where
 * mmap works, and otherwise copies it into an owned string. Only the mapping needs undoing in the
 * destructor.
 */
#include "common/mapped_file.h"

#include "common/files.h"
#include "common/io_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace office {

MappedFile::MappedFile(int fd, const std::string &path)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw IoError::fromErrno(path, "odczyt rozmiaru pliku", errno);
    size_ = std::size_t(st.st_size);
    // An empty file is never mapped and takes the copy path, ending with size 0.
    if (size_ > 0) {
        void *map = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        // A failed mapping is not an error; the code falls back to reading the file.
        if (map != MAP_FAILED) {
            ::madvise(map, size_, MADV_WILLNEED);
            data_ = static_cast<const std::uint8_t *>(map);
            mapped_ = true;
        }
    }
    if (!mapped_) {
        copy_.resize(size_);
        const std::size_t done = readAt(fd, path, copy_.data(), size_, 0);
        // The copy and size_ are cut to the count readAt returns, in case the file holds fewer
        // bytes than fstat reported.
        copy_.resize(done);
        size_ = copy_.size();
        data_ = reinterpret_cast<const std::uint8_t *>(copy_.data());
    }
}

MappedFile::~MappedFile()
{
    if (mapped_)
        ::munmap(const_cast<std::uint8_t *>(data_), size_);
}

} // namespace office
