#include "common/files.h"

#include "common/io_error.h"

#include <cerrno>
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
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::copy_file_range(in, nullptr, fd_, nullptr, size - done, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // No system copy here (another file system, an old kernel): copy by hand.
            const int error = n < 0 ? errno : 0;
            if (error != 0 && error != EXDEV && error != ENOSYS && error != EOPNOTSUPP && error != EINVAL) {
                ::close(in);
                throw IoError::fromErrno(target_, "zapis", error);
            }
            char buffer[65536];
            while (done < size) {
                const ssize_t r = ::pread(in, buffer, std::min(sizeof buffer, size - done), off_t(done));
                if (r < 0 && errno == EINTR)
                    continue;
                if (r <= 0) {
                    const int readError = r < 0 ? errno : EIO;
                    ::close(in);
                    throw IoError::fromErrno(path, "odczyt", readError);
                }
                writeAll(fd_, std::string_view(buffer, std::size_t(r)), target_);
                done += std::size_t(r);
            }
            break;
        }
        done += std::size_t(n);
    }
    ::close(in);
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

bool createIfMissing(const std::string &path, std::string_view content)
{
    if (fileExists(path))
        return false;
    writeFileAtomically(path, content);
    return true;
}

} // namespace office
