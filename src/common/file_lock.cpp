/*
 * Opens a small shared file and holds an operating-system lock on it (LOCK_EX for a change,
 * LOCK_SH for a read) for as long as the object lives. read and write use positioned I/O at offset
 * 0 on that one descriptor. readLockedRecord and changeLockedRecord each take a lock for a single
 * call, so the read, change and write-back of changeLockedRecord all happen under one exclusive
 * lock.
 */
#include "common/file_lock.h"

#include "common/files.h"
#include "common/io_error.h"
#include "common/lock_support.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace office {

FileLock::FileLock(const std::string &path, Use use) : path_(path)
{
    fd_ = ::open(path.c_str(), (use == Use::Change ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd_ < 0)
        throw IoError::fromErrno(path, "otwarcie pliku", errno);
    if (lockFile(fd_, use == Use::Change ? LOCK_EX : LOCK_SH) != 0) {
        const int error = errno;
        // On a file system without locks the constructor returns normally with the descriptor
        // still open, so read and write go on working without any lock.
        if (locksUnsupported(error))
            return; // a file system without locks: the work goes on unlocked, as it always did
        ::close(fd_);
        fd_ = -1;
        throw IoError::fromErrno(path, "zablokowanie pliku", error);
    }
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

Record FileLock::read(std::size_t size) const
{
    Record record(size);
    // readAt returns a short count only at the end of the file, so a short count means the file is
    // smaller than the record.
    if (readAt(fd_, path_, record.data(), size, 0) < size)
        throw IoError(path_, "odczyt", "plik jest krótszy niż jego rekord (" + std::to_string(size) + " bajtów)");
    return record;
}

void FileLock::write(const Record &record) const
{
    writeAt(fd_, path_, record.data(), record.size(), 0);
}

Record readLockedRecord(const std::string &path, std::size_t size)
{
    const FileLock lock(path, FileLock::Use::Read);
    return lock.read(size);
}

Record changeLockedRecord(const std::string &path, std::size_t size, const std::function<void(Record &)> &change)
{
    const FileLock lock(path);
    // The record is read again after the lock is taken, so `change` sees what other workstations
    // wrote before this one got the lock.
    Record record = lock.read(size);
    change(record);
    lock.write(record);
    return record;
}

} // namespace office
