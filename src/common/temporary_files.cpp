#include "common/files.h"

#include "common/io_error.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The files written under a temporary name beside their target: the
// replacement files, the temporary files of a rewrite and their clean-up.
namespace office {
namespace {

mode_t processUmask()
{
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

// A temporary file is locked for as long as its writer has it; a file under a
// temporary name that nobody holds was left by a writer that died midway.
// False where the file system has no locks.
bool markInUse(int fd)
{
    int result;
    while ((result = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True while `path` still names the file open on `fd`.
bool stillNamed(int fd, const std::string &path)
{
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && held.st_nlink > 0 && ::lstat(path.c_str(), &named) == 0 &&
           sameFile(held, named);
}

void splitPath(const std::string &path, std::string &folder, std::string &base)
{
    const auto slash = path.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    base = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a file under a new hidden temporary name beside `near`
// (".<name>.XXXXXX"), locked as in use, with the rights of the shared data.
// The temporary files of `near` that writers killed midway left behind go first.
int createTemporary(const std::string &near, std::string &path)
{
    removeStaleTemporaryFiles(near);
    std::string folder, base;
    splitPath(near, folder, base);
    for (int attempt = 0;; ++attempt) {
        path = joinPath(folder, "." + base + ".XXXXXX");
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0)
            throw IoError::fromErrno(near, "utworzenie pliku", errno);
        // mkstemp makes the file private; the data are shared by every workstation.
        ::fchmod(fd, 0666 & ~processUmask());
        // Another workstation's clean-up may have found the file before it was
        // locked, and removed it: then under another name.
        if (!markInUse(fd) || stillNamed(fd, path) || attempt >= 10)
            return fd;
        ::close(fd);
    }
}

} // namespace

void removeStaleTemporaryFiles(const std::string &path)
{
    std::string folder, base;
    splitPath(path, folder, base);
    const std::string prefix = "." + base + ".";
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return; // the work itself reports what is wrong with the folder
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix)
            continue;
        if (!std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        const std::string stale = joinPath(folder, name);
        const int fd = ::open(stale.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        // Held by its writer: a rewrite in progress, here or on another
        // workstation. Where there are no locks nothing can be told, so nothing goes.
        struct stat held {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            stillNamed(fd, stale))
            ::unlink(stale.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

ReplacementFile::ReplacementFile(std::string targetPath) : target_(std::move(targetPath))
{
    fd_ = createTemporary(target_, temp_);
}

ReplacementFile::~ReplacementFile()
{
    if (fd_ >= 0) {
        // Removed while still held: no clean-up meets it unlocked.
        ::unlink(temp_.c_str());
        ::close(fd_);
    }
}

void ReplacementFile::flushBuffer()
{
    writeAll(fd_, target_, buffer_.data(), buffer_.size());
    buffer_.clear();
}

void ReplacementFile::append(const void *data, std::size_t size)
{
    // Small pieces are gathered, up to a buffer taken once in full; a piece
    // of some size goes to the file at once, without a copy into the buffer.
    constexpr std::size_t kGathered = 1u << 20;
    constexpr std::size_t kWrittenAtOnce = 16u << 10;
    if (size >= kWrittenAtOnce) {
        flushBuffer();
        writeAll(fd_, target_, data, size);
        return;
    }
    if (buffer_.capacity() < kGathered)
        buffer_.reserve(kGathered);
    buffer_.append(static_cast<const char *>(data), size);
    if (buffer_.size() >= kGathered - kWrittenAtOnce)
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
    // Renamed while still held (a clean-up leaves a held file alone); the data
    // are on the disk already when they matter.
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp_.c_str());
        ::close(fd_);
        fd_ = -1;
        throw IoError::fromErrno(target_, "zastąpienie pliku", error);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw IoError::fromErrno(target_, "zapis", errno);
}

bool ReplacementFile::commitIfAbsent()
{
    flushBuffer();
    if (::fsync(fd_) != 0)
        throw IoError::fromErrno(target_, "zapis", errno);
    const int fd = fd_;
    fd_ = -1;
    // Closed only once the temporary name is gone: no clean-up meets it unlocked.
    const auto finish = [&] {
        ::unlink(temp_.c_str());
        if (::close(fd) != 0)
            throw IoError::fromErrno(target_, "zapis", errno);
    };
    // A link fails when the name is taken, where a rename would replace.
    if (::link(temp_.c_str(), target_.c_str()) == 0) {
        finish();
        return true;
    }
    const int error = errno;
    if (error == EEXIST) {
        finish();
        return false;
    }
    if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP && error != ENOSYS) {
        finish();
        throw IoError::fromErrno(target_, "utworzenie pliku", error);
    }
    // A file system without links (some network shares): the name is taken
    // exclusively and the content copied into it.
    std::string content;
    try {
        content = readWholeFile(temp_);
    } catch (...) {
        ::unlink(temp_.c_str());
        ::close(fd);
        throw;
    }
    finish();
    const int out = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        if (errno == EEXIST)
            return false;
        throw IoError::fromErrno(target_, "utworzenie pliku", errno);
    }
    try {
        writeAll(out, target_, content.data(), content.size());
    } catch (...) {
        ::close(out);
        throw;
    }
    if (::close(out) != 0)
        throw IoError::fromErrno(target_, "zapis", errno);
    return true;
}

TemporaryFile::TemporaryFile(const std::string &near) : near_(near)
{
    fd_ = createTemporary(near, path_);
}

TemporaryFile::~TemporaryFile()
{
    // Removed while still held: no clean-up meets it unlocked.
    if (!moved_)
        ::unlink(path_.c_str());
    if (fd_ >= 0)
        ::close(fd_);
}

bool TemporaryFile::adopt(const std::string &path)
{
    // The file is locked as in use before it takes the temporary name, so that
    // no clean-up takes it for a leftover.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return false;
        throw IoError::fromErrno(path, "otwarcie pliku do zapisu", errno);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // Another rewrite is taking it over at this moment: this one writes anew.
        ::close(fd);
        return false;
    }
    if (::rename(path.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == ENOENT)
            return false;
        throw IoError::fromErrno(path, "zastąpienie pliku", error);
    }
    if (!stillNamed(fd, path_)) {
        // Another file came under the name between the opening and the renaming:
        // that one is taken over.
        ::close(fd);
        fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            throw IoError::fromErrno(path, "otwarcie pliku do zapisu", errno);
        if (markInUse(fd) && !stillNamed(fd, path_)) {
            ::close(fd);
            throw IoError(path, "zastąpienie pliku", "plik roboczy zniknął w trakcie pracy");
        }
    }
    // The file this object created is gone from its name; the adopted one has it.
    ::close(fd_);
    fd_ = fd;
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
    // No temporary file any more: the target is open to everybody's locks.
    ::flock(fd_, LOCK_UN);
}

void writeFileAtomically(const std::string &path, std::string_view content)
{
    ReplacementFile file(path);
    file.append(content.data(), content.size());
    file.commit();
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
