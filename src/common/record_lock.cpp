#include "common/record_lock.h"

#include "common/data_files.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/lock_support.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace office {
namespace {

const unsigned char kLockContent[4] = {1, 0, 0, 0};

void writeContent(int fd, const std::string &path)
{
    writeAt(fd, path, kLockContent, sizeof kLockContent, 0, "zapis blokady rekordu");
}

// Writes the lock's one record, the 32-bit integer 1. Returns false when the
// file already exists and `exclusive` was asked. Returns the open file in `fd`
// when asked for it.
bool writeLockFile(const std::string &path, bool exclusive, int *fd = nullptr)
{
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
    const int file = ::open(path.c_str(), flags, 0666);
    if (file < 0) {
        if (exclusive && errno == EEXIST)
            return false;
        throw IoError::fromErrno(path, "utworzenie blokady rekordu", errno);
    }
    try {
        writeContent(file, path);
    } catch (...) {
        ::close(file);
        throw;
    }
    if (fd)
        *fd = file;
    else
        ::close(file);
    return true;
}

bool sameFile(int fd, const std::string &path)
{
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

std::time_t modified(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_mtime : 0;
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Locks a file just made (no one else can have it yet); -1 where locks do not work.
int lockedOrNone(int fd)
{
    if (lockFile(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    ::close(fd);
    return -1;
}

enum class Made { Created, Exists };

// Makes the lock file: written and locked under a name of its own first, then
// given the lock file's name in one step, so no one ever finds the name without
// its holder's lock. Where the file system cannot link names, the file is created
// in place and locked at once. `fd` gets the locked file (-1 without locks).
Made makeLockFile(const std::string &path, int &fd)
{
    fd = -1;
    std::string temporary = joinPath(folderOf(path), "." + nameOf(path) + ".XXXXXX");
    const int made = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (made < 0)
        throw IoError::fromErrno(path, "utworzenie blokady rekordu", errno);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(made, 0666 & ~mask); // every workstation's user may take a stale one over
    const bool locked = lockFile(made, LOCK_EX | LOCK_NB) == 0;
    try {
        writeContent(made, path);
    } catch (...) {
        ::unlink(temporary.c_str());
        ::close(made);
        throw;
    }
    const int linked = ::link(temporary.c_str(), path.c_str());
    const int error = errno;
    ::unlink(temporary.c_str());
    if (linked == 0) {
        if (locked) {
            fd = made;
        } else {
            ::close(made);
        }
        return Made::Created;
    }
    ::close(made);
    if (error == EEXIST)
        return Made::Exists;
    if (error != EPERM && error != EOPNOTSUPP && error != ENOTSUP && error != ENOSYS && error != EMLINK &&
        error != EXDEV)
        throw IoError::fromErrno(path, "utworzenie blokady rekordu", error);
    int created = -1;
    if (!writeLockFile(path, true, &created))
        return Made::Exists;
    fd = lockedOrNone(created);
    return Made::Created;
}

} // namespace

bool isSafeIdentifier(const std::string &id)
{
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

RecordLock::~RecordLock()
{
    try {
        release();
    } catch (const IoError &) {
        // The file stays; the next one to open the record takes it over.
    }
}

RecordLock::Outcome RecordLock::take(const std::string &lockPath)
{
    since_ = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int fd = -1;
        if (makeLockFile(lockPath, fd) == Made::Created) {
            fd_ = fd;
            return Outcome::Taken;
        }
        int existing = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
        if (existing < 0 && errno == EACCES)
            existing = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (existing < 0) {
            if (errno == ENOENT)
                continue; // given up meanwhile: try again
            throw IoError::fromErrno(lockPath, "otwarcie blokady rekordu", errno);
        }
        if (lockFile(existing, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            since_ = modified(existing);
            ::close(existing);
            if (error == EWOULDBLOCK || locksUnsupported(error))
                return Outcome::Refused;
            throw IoError::fromErrno(lockPath, "zablokowanie blokady rekordu", error);
        }
        if (!sameFile(existing, lockPath)) {
            ::close(existing); // given up (and maybe taken anew) before we got it
            continue;
        }
        // Nobody holds the file: its holder ended without giving it up.
        since_ = modified(existing);
        try {
            writeContent(existing, lockPath);
        } catch (const IoError &) {
            // The lock is held already; its content is only renewed.
        }
        ::futimens(existing, nullptr);
        fd_ = existing;
        return Outcome::TakenOver;
    }
    throw IoError(lockPath, "utworzenie blokady rekordu", "plik blokady zmienia się bez przerwy");
}

RecordLock::Outcome RecordLock::open(const std::string &lockPath)
{
    if (lockPath != held_ && !held_.empty()) {
        // Once its file is gone the record is no longer ours: taking it again must
        // go through the exclusive create like anybody else's.
        release();
    }
    if (!own_.empty() && lockPath == own_) {
        if (fd_ >= 0 && sameFile(fd_, lockPath))
            return Outcome::Taken; // still ours
        if (fd_ < 0) {
            writeLockFile(lockPath, false); // no locks here: the file as it always was
            held_ = lockPath;
            return Outcome::Taken;
        }
        // Our file was deleted by hand meanwhile: taken again like anybody else's.
        ::close(fd_);
        fd_ = -1;
        held_.clear();
        own_.clear();
    }
    const Outcome outcome = take(lockPath);
    if (outcome != Outcome::Refused) {
        held_ = lockPath;
        own_ = lockPath;
    }
    return outcome;
}

void RecordLock::release()
{
    const std::string held = std::move(held_);
    const int fd = fd_;
    // No longer ours: a later opening never deletes that file again, whoever has it then.
    held_.clear();
    own_.clear();
    fd_ = -1;
    if (held.empty())
        return;
    if (fd < 0) {
        removeFile(held);
        return;
    }
    // Deleted under our lock, then let go: whoever waits for the file finds it gone.
    // A file put under the name by someone else (ours was deleted by hand) stays.
    try {
        if (sameFile(fd, held))
            removeFile(held);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

std::string lockTimeText(std::time_t when)
{
    std::tm local {};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string recordBusyNotice(std::time_t since)
{
    std::string text = kRecordBusyNotice;
    if (since > 0)
        text += "\r\rRekord jest zajęty od " + lockTimeText(since) + ".";
    return text;
}

std::string recordTakenOverNotice(std::time_t since)
{
    return "Ten rekord był zablokowany" + (since > 0 ? " od " + lockTimeText(since) : std::string()) +
           " przez program, który zakończył pracę bez jego zwolnienia (awaria, wyłączenie komputera).\rBlokada "
           "została przejęta: rekord jest teraz otwarty na tym stanowisku.";
}

bool isRecordLockFileName(const std::string &name)
{
    auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (name.size() < 3 || name[name.size() - 2] != '.')
        return false;
    const char kind = name.back();
    const std::string_view stem(name.data(), name.size() - 2);
    if (kind == 'f' || kind == 'p' || kind == 'k')
        return digits(stem);
    if (kind == 'm')
        return stem.size() >= 3 && stem[0] >= '1' && stem[0] <= '5' && stem[1] == '-' && digits(stem.substr(2));
    return false;
}

std::string recordLockOwnerText(const std::string &name)
{
    if (!isRecordLockFileName(name))
        return {};
    const std::string stem = name.substr(0, name.size() - 2);
    switch (name.back()) {
    case 'f': return "Fakturowanie, dokument o ID " + stem;
    case 'p': return "Producenci, wpis o ID " + stem;
    case 'k': return "Klienci, wpis o ID " + stem;
    default: break;
    }
    return "Magazyn " + stem.substr(0, 1) + ", towar o ID " + stem.substr(2);
}

std::vector<HeldRecordLock> listRecordLocks(const std::string &dataDirectory)
{
    const std::string folder = joinPath(dataDirectory, kTrashFolder);
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        throw IoError::fromErrno(folder, "odczyt zawartości folderu", errno);
    std::vector<HeldRecordLock> locks;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isRecordLockFileName(name))
            continue;
        HeldRecordLock lock;
        lock.name = name;
        lock.path = joinPath(folder, name);
        const int fd = ::open(lock.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue; // given up meanwhile
        lock.since = modified(fd);
        if (lockFile(fd, LOCK_SH | LOCK_NB) == 0) {
            lock.holder = HeldRecordLock::Holder::Gone;
            lockFile(fd, LOCK_UN);
        } else {
            lock.holder = errno == EWOULDBLOCK ? HeldRecordLock::Holder::Alive : HeldRecordLock::Holder::Unknown;
        }
        ::close(fd);
        locks.push_back(std::move(lock));
    }
    ::closedir(dir);
    std::sort(locks.begin(), locks.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    return locks;
}

ClearOutcome clearStaleRecordLock(const std::string &lockPath)
{
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return ClearOutcome::Missing;
        throw IoError::fromErrno(lockPath, "otwarcie blokady rekordu", errno);
    }
    if (lockFile(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return ClearOutcome::HolderAlive;
        if (locksUnsupported(error))
            return ClearOutcome::LocksUnsupported;
        throw IoError::fromErrno(lockPath, "zablokowanie blokady rekordu", error);
    }
    ClearOutcome outcome = ClearOutcome::Missing;
    if (sameFile(fd, lockPath)) {
        if (::unlink(lockPath.c_str()) != 0 && errno != ENOENT) {
            const int error = errno;
            ::close(fd);
            throw IoError::fromErrno(lockPath, "usunięcie pliku", error);
        }
        outcome = ClearOutcome::Cleared;
    }
    ::close(fd);
    return outcome;
}

} // namespace office
