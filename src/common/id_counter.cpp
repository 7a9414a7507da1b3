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

} // namespace

void ensureIdCounter(const std::string &path)
{
    if (!fileExists(path))
        writeAllRecords(path, {counterRecord(kFirstFreeIdentifier)});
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
    const Record record = counterRecord(value);
    if (::pwrite(guard.fd(), record.data(), 4, 0) != 4)
        throw IoError::fromErrno(path, "zapis licznika", errno);
}

int takeNextIdentifier(const std::string &path)
{
    // The counter is changed in place (not replaced), so every workstation's lock
    // is on the one file that all of them read.
    const FileLock guard(path);
    unsigned char bytes[4];
    if (::pread(guard.fd(), bytes, 4, 0) != 4)
        throw IoError(path, "odczyt licznika", "plik licznika jest uszkodzony");
    const std::int32_t value = std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                            std::uint32_t(bytes[2]) << 16 |
                                            std::uint32_t(bytes[3]) << 24);
    const auto next = static_cast<std::uint32_t>(value) + 1;
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(next >> (8 * i));
    if (::pwrite(guard.fd(), bytes, 4, 0) != 4)
        throw IoError::fromErrno(path, "zapis licznika", errno);
    return value;
}

} // namespace office
