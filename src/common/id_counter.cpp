#include "common/id_counter.h"

#include "common/file_lock.h"
#include "common/files.h"
#include "common/record_file.h"

namespace office {
namespace {

constexpr std::size_t kCounterSize = 4;

Record counterRecord(int value)
{
    Record r(kCounterSize);
    r.setInt32(0, value);
    return r;
}

} // namespace

void ensureIdCounter(const std::string &path)
{
    createIfMissing(path, counterRecord(kFirstFreeIdentifier).content());
}

int readIdCounter(const std::string &path)
{
    return readRecordAt(path, kCounterSize, 0).int32(0);
}

void writeIdCounter(const std::string &path, int value)
{
    if (!fileExists(path)) {
        auto file = RecordFile::create(path, kCounterSize);
        file.write(counterRecord(value));
        return;
    }
    // In place and under the same lock as takeNextIdentifier: a workstation
    // taking an identifier meanwhile never reads a half-written counter.
    changeLockedRecord(path, kCounterSize, [&](Record &r) { r.setInt32(0, value); });
}

int takeNextIdentifier(const std::string &path)
{
    // The counter is changed in place (not replaced), so every workstation's lock
    // is on the one file that all of them read.
    int taken = 0;
    changeLockedRecord(path, kCounterSize, [&](Record &r) {
        taken = r.int32(0);
        r.setInt32(0, std::int32_t(static_cast<std::uint32_t>(taken) + 1));
    });
    return taken;
}

void changeIdCounter(const std::string &path, const std::function<std::optional<int>(int current)> &decide)
{
    const FileLock lock(path);
    Record r = lock.read(kCounterSize);
    if (const auto value = decide(r.int32(0))) {
        r.setInt32(0, *value);
        lock.write(r);
    }
}

} // namespace office
