#include "common/id_counter.h"

#include "common/file_lock.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/record_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace office {
namespace {

Record counterRecord(int value)
{
    Record r(4);
    r.setInt32(0, value);
    return r;
}

std::int32_t readLocked(const FileLock &guard, const std::string &path)
{
    unsigned char bytes[4];
    if (::pread(guard.fd(), bytes, 4, 0) != 4)
        throw IoError(path, "odczyt licznika", "plik licznika jest uszkodzony");
    return std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                        std::uint32_t(bytes[3]) << 24);
}

void writeLocked(const FileLock &guard, const std::string &path, std::int32_t value)
{
    const Record record = counterRecord(value);
    if (::pwrite(guard.fd(), record.data(), 4, 0) != 4)
        throw IoError::fromErrno(path, "zapis licznika", errno);
}

} // namespace

void ensureIdCounter(const std::string &path)
{
    // Never over a counter another workstation created and advanced meanwhile.
    createRecordFileIfMissing(path, counterRecord(kFirstFreeIdentifier));
}

int readIdCounter(const std::string &path)
{
    return readRecordAt(path, 4, 0).int32(0);
}

void writeIdCounter(const std::string &path, int value)
{
    if (!fileExists(path)) {
        auto file = RecordFile::create(path, 4);
        file.write(counterRecord(value));
        return;
    }
    // In place and under the same lock as takeNextIdentifier: a workstation
    // taking an identifier meanwhile never reads a half-written counter.
    const FileLock guard(path);
    writeLocked(guard, path, value);
}

int takeNextIdentifier(const std::string &path)
{
    // The counter is changed in place (not replaced), so every workstation's lock
    // is on the one file that all of them read.
    const FileLock guard(path);
    const std::int32_t value = readLocked(guard, path);
    writeLocked(guard, path, std::int32_t(static_cast<std::uint32_t>(value) + 1));
    return value;
}

void changeIdCounter(const std::string &path, const std::function<std::optional<int>(int current)> &decide)
{
    const FileLock guard(path);
    if (const auto value = decide(readLocked(guard, path)))
        writeLocked(guard, path, *value);
}

} // namespace office
