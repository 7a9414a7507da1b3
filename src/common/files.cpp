#include "common/files.h"

#include "common/io_error.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace office {

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return path;
}

bool fileExists(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool folderExists(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void removeFile(const std::string &path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw IoError::fromErrno(path, "usunięcie pliku", errno);
}

namespace {

void writeAll(int fd, std::string_view content, const std::string &path)
{
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw IoError::fromErrno(path, "zapis", errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

mode_t processUmask()
{
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

} // namespace

ReplacementFile::ReplacementFile(std::string targetPath) : target_(std::move(targetPath))
{
    const auto slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target_.substr(0, slash);
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    temp_ = joinPath(folder, "." + base + ".XXXXXX");
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0)
        throw IoError::fromErrno(target_, "utworzenie pliku", errno);
    // mkstemp makes the file private; the data are shared by every workstation.
    ::fchmod(fd_, 0666 & ~processUmask());
}

ReplacementFile::~ReplacementFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

void ReplacementFile::flushBuffer()
{
    writeAll(fd_, buffer_, target_);
    buffer_.clear();
}

void ReplacementFile::append(const void *data, std::size_t size)
{
    // A large piece goes to the file at once, without a copy into the buffer.
    if (size >= (1u << 20)) {
        flushBuffer();
        writeAll(fd_, std::string_view(static_cast<const char *>(data), size), target_);
        return;
    }
    buffer_.append(static_cast<const char *>(data), size);
    if (buffer_.size() >= (1u << 20))
        flushBuffer();
}

void ReplacementFile::copyFrom(const std::string &path, std::size_t size)
{
    flushBuffer();
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw IoError::fromErrno(path, "otwarcie pliku do odczytu", errno);
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    try {
        if (at < 0)
            throw IoError::fromErrno(target_, "zapis", errno);
        copyBetweenFiles(in, path, fd_, target_, std::size_t(at), size);
    } catch (...) {
        ::close(in);
        throw;
    }
    ::close(in);
    ::lseek(fd_, at + off_t(size), SEEK_SET);
}

void ReplacementFile::commit(bool sync)
{
    flushBuffer();
    if (sync && ::fsync(fd_) != 0)
        throw IoError::fromErrno(target_, "zapis", errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp_.c_str());
        throw IoError::fromErrno(target_, "zapis", error);
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp_.c_str());
        throw IoError::fromErrno(target_, "zastąpienie pliku", error);
    }
}

bool ReplacementFile::commitIfAbsent()
{
    flushBuffer();
    if (::fsync(fd_) != 0)
        throw IoError::fromErrno(target_, "zapis", errno);
    const int fd = fd_;
    fd_ = -1;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!closed) {
        ::unlink(temp_.c_str());
        throw IoError::fromErrno(target_, "zapis", closeError);
    }
    // A link fails when the name is taken, where a rename would replace.
    if (::link(temp_.c_str(), target_.c_str()) == 0) {
        ::unlink(temp_.c_str());
        return true;
    }
    const int error = errno;
    if (error == EEXIST) {
        ::unlink(temp_.c_str());
        return false;
    }
    if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP && error != ENOSYS) {
        ::unlink(temp_.c_str());
        throw IoError::fromErrno(target_, "utworzenie pliku", error);
    }
    // A file system without links (some network shares): the name is taken
    // exclusively and the content copied into it.
    const std::string content = readWholeFile(temp_);
    ::unlink(temp_.c_str());
    const int out = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        if (errno == EEXIST)
            return false;
        throw IoError::fromErrno(target_, "utworzenie pliku", errno);
    }
    try {
        writeAll(out, content, target_);
    } catch (...) {
        ::close(out);
        throw;
    }
    if (::close(out) != 0)
        throw IoError::fromErrno(target_, "zapis", errno);
    return true;
}

std::size_t readAt(int fd, const std::string &path, void *buffer, std::size_t size, std::size_t offset,
                   const std::string &operation)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, static_cast<char *>(buffer) + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw IoError::fromErrno(path, operation, errno);
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    return done;
}

void copyBetweenFiles(int in, const std::string &inPath, int out, const std::string &outPath, std::size_t outOffset,
                      std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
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
        if (error != 0 && error != EXDEV && error != ENOSYS && error != EOPNOTSUPP && error != EINVAL)
            throw IoError::fromErrno(outPath, "zapis", error);
        char buffer[65536];
        while (done < size) {
            const std::size_t r = readAt(in, inPath, buffer, std::min(sizeof buffer, size - done), done);
            if (r == 0)
                throw IoError::fromErrno(inPath, "odczyt", EIO);
            for (std::size_t written = 0; written < r;) {
                const ssize_t w = ::pwrite(out, buffer + written, r - written, off_t(outOffset + done + written));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w < 0)
                    throw IoError::fromErrno(outPath, "zapis", errno);
                written += std::size_t(w);
            }
            done += r;
        }
    }
}

bool exchangeFiles(const std::string &first, const std::string &second)
{
    if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0)
        return true;
    const int error = errno;
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP)
        return false;
    throw IoError::fromErrno(second, "zastąpienie pliku", error);
}

TemporaryFile::TemporaryFile(const std::string &near) : near_(near)
{
    const auto slash = near.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : near.substr(0, slash);
    const std::string base = slash == std::string::npos ? near : near.substr(slash + 1);
    path_ = joinPath(folder, "." + base + ".XXXXXX");
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0)
        throw IoError::fromErrno(near, "utworzenie pliku", errno);
    ::fchmod(fd_, 0666 & ~processUmask());
}

TemporaryFile::~TemporaryFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!moved_)
        ::unlink(path_.c_str());
}

bool TemporaryFile::adopt(const std::string &path)
{
    if (::rename(path.c_str(), path_.c_str()) != 0) {
        if (errno == ENOENT)
            return false;
        throw IoError::fromErrno(path, "zastąpienie pliku", errno);
    }
    ::close(fd_);
    fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0)
        throw IoError::fromErrno(path, "otwarcie pliku do zapisu", errno);
    return true;
}

void TemporaryFile::resize(std::size_t size)
{
    if (::ftruncate(fd_, off_t(size)) != 0)
        throw IoError::fromErrno(near_, "zapis", errno);
}

void TemporaryFile::moveTo(const std::string &target)
{
    if (::rename(path_.c_str(), target.c_str()) != 0)
        throw IoError::fromErrno(target, "zastąpienie pliku", errno);
    moved_ = true;
}

void writeFileAtomically(const std::string &path, std::string_view content)
{
    ReplacementFile file(path);
    file.append(content.data(), content.size());
    file.commit();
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
        for (int n = 1; !created; ++n) {
            copy = path + suffix + (n > 1 ? "-" + std::to_string(n) : std::string());
            out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (out < 0 && errno != EEXIST)
                throw IoError::fromErrno(copy, "utworzenie kopii", errno);
            created = out >= 0;
        }
        copyBetweenFiles(in, path, out, copy, 0, std::size_t(st.st_size));
        if (::fsync(out) != 0)
            throw IoError::fromErrno(copy, "zapis kopii", errno);
        const int fd = out;
        out = -1;
        if (::close(fd) != 0)
            throw IoError::fromErrno(copy, "zapis kopii", errno);
    } catch (...) {
        if (out >= 0)
            ::close(out);
        if (created)
            ::unlink(copy.c_str());
        ::close(in);
        throw;
    }
    ::close(in);
    return copy;
}

bool createIfMissing(const std::string &path, std::string_view content)
{
    if (fileExists(path))
        return false;
    ReplacementFile file(path);
    file.append(content.data(), content.size());
    return file.commitIfAbsent();
}

} // namespace office
