#include "common/id_counter.h"

#include "common/file_lock.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

// The counter's value, or what is wrong with it.
struct CounterRead {
    std::optional<int> value;
    std::string damage;
};

std::string byteCount(std::size_t n)
{
    const char *unit = n == 1 ? "bajt" : (n >= 2 && n <= 4) ? "bajty" : "bajtów";
    return std::to_string(n) + " " + unit;
}

CounterRead readLocked(const FileLock &guard, const std::string &path)
{
    unsigned char bytes[4];
    const std::size_t got = readAt(guard.fd(), path, bytes, 4, 0, "odczyt licznika");
    if (got == 0)
        return {std::nullopt, "plik jest pusty"};
    if (got < 4)
        return {std::nullopt, "plik ma " + byteCount(got) + " zamiast 4"};
    const auto value = std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                    std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
    if (value < 1)
        return {std::nullopt, "zawiera wartość " + std::to_string(value)};
    return {int(value), {}};
}

void writeLocked(const FileLock &guard, const std::string &path, std::int32_t value)
{
    const Record record = counterRecord(value);
    writeAt(guard.fd(), path, record.data(), 4, 0, "zapis licznika");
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

std::string idCounterDamage(const std::string &path)
{
    const FileLock guard(path, FileLock::Use::Read);
    return readLocked(guard, path).damage;
}

std::optional<int> issueIdentifier(const std::string &path, const std::function<long long()> &largestInUse,
                                   const std::function<bool(int identifier)> &store, CounterRepair *repair)
{
    // A counter deleted since the start is made again; the file decides below.
    ensureIdCounter(path);
    // The counter is changed in place (not replaced), so every workstation's lock
    // is on the one file that all of them read.
    const FileLock guard(path);
    const CounterRead counter = readLocked(guard, path);
    const long long largest = largestInUse();
    CounterRepair found;
    found.largest = largest;
    long long id = 0;
    if (!counter.value) {
        found.kind = CounterRepair::Kind::Damaged;
        found.damage = counter.damage;
        id = largest + 1;
    } else if (*counter.value <= largest) {
        // Behind the file (an old copy put back, a value set by hand): the
        // identifiers up to the largest may name records, descriptions, photos.
        found.kind = CounterRepair::Kind::Behind;
        found.was = *counter.value;
        id = largest + 1;
    } else {
        id = *counter.value;
    }
    if (id > INT32_MAX)
        throw IoError(path, "nadanie identyfikatora",
                      "nie ma już wolnych identyfikatorów (największy możliwy to " + std::to_string(INT32_MAX) + ")");
    if (id < 1)
        id = 1;
    if (!store(int(id)))
        return std::nullopt;
    // After the largest possible one the counter stays there; the main file then
    // shows it is taken.
    writeLocked(guard, path, std::int32_t(std::min<long long>(id + 1, INT32_MAX)));
    if (repair)
        *repair = found;
    return int(id);
}

int takeNextIdentifier(const std::string &path)
{
    return *issueIdentifier(path, [] { return 0LL; }, [](int) { return true; });
}

void changeIdCounter(const std::string &path,
                     const std::function<std::optional<int>(std::optional<int> current)> &decide)
{
    const FileLock guard(path);
    if (const auto value = decide(readLocked(guard, path).value))
        writeLocked(guard, path, *value);
}

} // namespace office
