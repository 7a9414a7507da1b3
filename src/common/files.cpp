/*
 * Wraps POSIX calls for reading, writing, copying, swapping and inspecting files, turning every
 * failure into an IoError that carries the path and the name of the operation. readAt and the
 * writeAt/writeAll variants loop over pread, pwrite, pwritev and write, retrying after EINTR and
 * after short transfers; the writes share one loop in writeFully. copyBetweenFiles tries
 * copy_file_range and falls back to a buffered readAt/writeAt copy. copyAside builds on it and
 * picks a fresh name with O_EXCL. exchangeFiles swaps two names with renameat2 and reports when
 * the file system cannot do that.
 */
#include "common/files.h"

#include "common/io_error.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace office {

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    // An empty folder adds no slash: ("", "b") gives "b", while ("a", "b") and ("a/", "b") both
    // give "a/b".
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return path;
}

bool fileExists(const std::string &path)
{
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts as a file here.
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool folderExists(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void removeFile(const std::string &path)
{
    // ENOENT is ignored, so deleting a file that is already gone succeeds quietly.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw IoError::fromErrno(path, "usunięcie pliku", errno);
}

namespace {

// The one loop of every write: goes on after an interrupted or short write
// until all `size` bytes are written; `writeSome(done)` writes from byte `done` on.
template <typename WriteSome>
void writeFully(const std::string &path, std::size_t size, const std::string &operation, WriteSome writeSome)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = writeSome(done);
        // An interrupted call wrote nothing, so it is retried without moving `done`.
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 would loop forever, so it is reported as EIO; a negative result
        // reports errno instead.
        if (n <= 0)
            throw IoError::fromErrno(path, operation, n < 0 ? errno : EIO);
        done += std::size_t(n);
    }
}

} // namespace

std::size_t readAt(int fd, const std::string &path, void *buffer, std::size_t size, std::size_t offset,
                   const std::string &operation)
{
    std::size_t done = 0;
    while (done < size) {
        // pread leaves the file position alone, so each chunk is placed by offset + done.
        const ssize_t n = ::pread(fd, static_cast<char *>(buffer) + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw IoError::fromErrno(path, operation, errno);
        // At the end of the file the count read so far is returned, not an error; the caller
        // decides whether a short read matters.
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    return done;
}

void writeAt(int fd, const std::string &path, const void *data, std::size_t size, std::size_t offset,
             const std::string &operation)
{
    const char *bytes = static_cast<const char *>(data);
    writeFully(path, size, operation,
               [&](std::size_t done) { return ::pwrite(fd, bytes + done, size - done, off_t(offset + done)); });
}

void writeAt(int fd, const std::string &path, ::iovec *pieces, int count, std::size_t offset,
             const std::string &operation)
{
    std::size_t size = 0;
    for (int p = 0; p < count; ++p)
        size += pieces[p].iov_len;
    // Written whole pieces are dropped, a part written of the next one cut off.
    std::size_t dropped = 0;
    writeFully(path, size, operation, [&](std::size_t done) {
        // Example: pieces of 10 and 20 bytes, 15 bytes written so far. skip = 15 drops the whole
        // first piece (dropped = 10, skip = 5), then the second piece starts 5 bytes later with 15
        // bytes left (dropped = 15). On the next call skip is done − dropped.
        for (std::size_t skip = done - dropped; skip > 0;) {
            if (skip >= pieces->iov_len) {
                skip -= pieces->iov_len;
                dropped += pieces->iov_len;
                ++pieces;
                --count;
            } else {
                pieces->iov_base = static_cast<char *>(pieces->iov_base) + skip;
                pieces->iov_len -= skip;
                dropped += skip;
                skip = 0;
            }
        }
        // The caller's iovec array is changed in place, because pieces and count advance through
        // it.
        return ::pwritev(fd, pieces, count, off_t(offset + done));
    });
}

void writeAll(int fd, const std::string &path, const void *data, std::size_t size, const std::string &operation)
{
    const char *bytes = static_cast<const char *>(data);
    // write moves the file position on, so no offset is passed; each retry continues where the
    // last write ended.
    writeFully(path, size, operation, [&](std::size_t done) { return ::write(fd, bytes + done, size - done); });
}

void copyBetweenFiles(int in, const std::string &inPath, int out, const std::string &outPath, std::size_t outOffset,
                      std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        // from and to are rebuilt from `done` on every pass, so where the kernel leaves them after
        // a call does not matter.
        loff_t from = loff_t(done);
        loff_t to = loff_t(outOffset + done);
        const ssize_t n = ::copy_file_range(in, &from, out, &to, size - done, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n > 0) {
            done += std::size_t(n);
            continue;
        }
        // No system copy here (another file system, an old kernel): copy by hand.
        const int error = n < 0 ? errno : 0;
        // These errors mean the system copy is not available for this pair of files; any other
        // error is a real failure of the output.
        if (error != 0 && error != EXDEV && error != ENOSYS && error != EOPNOTSUPP && error != EINVAL)
            throw IoError::fromErrno(outPath, "zapis", error);
        char buffer[65536];
        while (done < size) {
            const std::size_t r = readAt(in, inPath, buffer, std::min(sizeof buffer, size - done), done);
            // Input ending before `size` bytes were copied is reported as EIO on the input file.
            if (r == 0)
                throw IoError::fromErrno(inPath, "odczyt", EIO);
            writeAt(out, outPath, buffer, r, outOffset + done);
            done += r;
        }
    }
}

bool exchangeFiles(const std::string &first, const std::string &second)
{
    if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0)
        return true;
    const int error = errno;
    // These errors mean the kernel or the file system has no atomic exchange, so the caller can
    // fall back; other errors are charged to the second name.
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP)
        return false;
    throw IoError::fromErrno(second, "zastąpienie pliku", error);
}

std::string readWholeFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw IoError::fromErrno(path, "otwarcie pliku do odczytu", errno);
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // errno is saved before close, which may change it.
            const int error = errno;
            ::close(fd);
            throw IoError::fromErrno(path, "odczyt", error);
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

std::size_t fileSize(const std::string &path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw IoError::fromErrno(path, "odczyt rozmiaru pliku", errno);
    return std::size_t(st.st_size);
}

std::string copyAside(const std::string &path, const std::string &suffix)
{
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw IoError::fromErrno(path, "otwarcie pliku do odczytu", errno);
    std::string copy;
    int out = -1;
    bool created = false;
    try {
        struct stat st {};
        if (::fstat(in, &st) != 0)
            throw IoError::fromErrno(path, "odczyt rozmiaru pliku", errno);
        // With path "a.dat" and suffix ".bak" the names tried are "a.dat.bak", then "a.dat.bak-2",
        // "a.dat.bak-3" and so on. O_EXCL fails with EEXIST on a taken name, so an existing file
        // is never written over.
        for (int n = 1; !created; ++n) {
            copy = path + suffix + (n > 1 ? "-" + std::to_string(n) : std::string());
            out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (out < 0 && errno != EEXIST)
                throw IoError::fromErrno(copy, "utworzenie kopii", errno);
            created = out >= 0;
        }
        copyBetweenFiles(in, path, out, copy, 0, std::size_t(st.st_size));
        // The copy is flushed to the disk before it counts as made.
        if (::fsync(out) != 0)
            throw IoError::fromErrno(copy, "zapis kopii", errno);
        const int fd = out;
        // out is cleared before close, so a failed close is not followed by a second close in the
        // catch block.
        out = -1;
        if (::close(fd) != 0)
            throw IoError::fromErrno(copy, "zapis kopii", errno);
    } catch (...) {
        if (out >= 0)
            ::close(out);
        // A copy created here but not finished is removed, so no part of a copy stays behind.
        if (created)
            ::unlink(copy.c_str());
        ::close(in);
        throw;
    }
    ::close(in);
    return copy;
}

} // namespace office
