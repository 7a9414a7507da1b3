#include "common/id_counter.h"

#include "common/files.h"
#include "common/io_error.h"
#include "common/record_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace office {
namespace {

constexpr std::size_t kIdCounterSize = 4;

Record idRecord(int value)
{
    Record r(kIdCounterSize);
    r.setInt32(0, value);
    return r;
}

class FileLockGuard {
public:
    explicit FileLockGuard(const std::string &path)
    {
        fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd_ < 0)
            throw IoError::fromErrno(path, "otwarcie licznika", errno);
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const int error = errno;
                ::close(fd_);
                throw IoError::fromErrno(path, "zablokowanie licznika", error);
            }
        }
    }
    ~FileLockGuard() { ::close(fd_); }
    FileLockGuard(const FileLockGuard &) = delete;
    FileLockGuard &operator=(const FileLockGuard &) = delete;
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

} // namespace

void ensureCounterFile(const std::string &path, const Record &initial)
{
    createIfMissing(path, std::string_view(reinterpret_cast<const char *>(initial.data()), initial.size()));
}

void changeCounterFile(const std::string &path, std::size_t recordSize, const std::function<bool(Record &)> &change)
{
    // The counter is changed in place (never replaced), so every workstation's
    // lock is on the one file that all of them read.
    FileLockGuard guard(path);
    Record record(recordSize);
    if (readAt(guard.fd(), path, record.data(), recordSize, 0, "odczyt licznika") != recordSize)
        throw IoError(path, "odczyt licznika", "plik licznika jest uszkodzony");
    if (!change(record))
        return;
    std::size_t done = 0;
    while (done < recordSize) {
        const ssize_t n = ::pwrite(guard.fd(), record.data() + done, recordSize - done, off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw IoError::fromErrno(path, "zapis licznika", n < 0 ? errno : EIO);
        done += std::size_t(n);
    }
}

void ensureIdCounter(const std::string &path)
{
    ensureCounterFile(path, idRecord(kFirstFreeIdentifier));
}

int readIdCounter(const std::string &path)
{
    return readRecordAt(path, kIdCounterSize, 0).int32(0);
}

void writeIdCounter(const std::string &path, int value)
{
    if (!fileExists(path)) {
        auto file = RecordFile::create(path, kIdCounterSize);
        file.write(idRecord(value));
        return;
    }
    // In place and under the counter's lock: a workstation taking an identifier
    // meanwhile never reads a half-written counter.
    changeCounterFile(path, kIdCounterSize, [&](Record &r) {
        r.setInt32(0, value);
        return true;
    });
}

int takeNextIdentifier(const std::string &path)
{
    int taken = 0;
    changeCounterFile(path, kIdCounterSize, [&](Record &r) {
        taken = r.int32(0);
        r.setInt32(0, std::int32_t(static_cast<std::uint32_t>(taken) + 1));
        return true;
    });
    return taken;
}

void changeIdCounter(const std::string &path, const std::function<std::optional<int>(int current)> &decide)
{
    changeCounterFile(path, kIdCounterSize, [&](Record &r) {
        const auto value = decide(r.int32(0));
        if (value)
            r.setInt32(0, *value);
        return value.has_value();
    });
}

} // namespace office
