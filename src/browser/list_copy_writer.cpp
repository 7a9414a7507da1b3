/*
 * Overwrites the list copy in place from offset 0, counting the bytes written so that commit()
 * cuts the file to that length; without commit() the destructor empties it.
 */
#include "browser/list_copy_writer.h"

#include "common/files.h"
#include "common/io_error.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace office {

ListCopyWriter::ListCopyWriter(const std::string &path) : path_(path)
{
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
        throw IoError::fromErrno(path, "otwarcie pliku", errno);
}

ListCopyWriter::~ListCopyWriter()
{
    if (fd_ >= 0) {
        (void)!::ftruncate(fd_, 0);
        ::close(fd_);
    }
}

void ListCopyWriter::write(const std::uint8_t *data, std::size_t size)
{
    writeAt(fd_, path_, data, size, std::size_t(written_));
    written_ += size;
}

void ListCopyWriter::commit()
{
    if (::ftruncate(fd_, off_t(written_)) != 0)
        throw IoError::fromErrno(path_, "zapis", errno);
    const int fd = fd_;
    // Cleared before close, so the destructor does not empty a committed copy, even when close
    // fails.
    fd_ = -1;
    if (::close(fd) != 0)
        throw IoError::fromErrno(path_, "zapis", errno);
}

} // namespace office
