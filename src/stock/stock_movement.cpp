#include "stock/stock_movement.h"

#include "common/files.h"
#include "common/io_error.h"
#include "common/record_lock.h"
#include "common/rewrite_lock.h"
#include "stock/stock_numbers.h"
#include "stock/stock_record.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace office::stock {
namespace {

bool hasIdentifier(const std::uint8_t *record, const std::string &wanted)
{
    const std::size_t length = record[id.offset];
    return length == wanted.size() && std::equal(wanted.begin(), wanted.end(), record + id.offset + 1);
}

// The position of the record with the identifier: `expected` when it still holds
// it, else the first that does; -1 when none does. Read through the locked file.
int locate(int fd, const std::string &path, int expected, const std::string &wanted)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw IoError::fromErrno(path, "odczyt rozmiaru pliku", errno);
    const int count = int(std::size_t(st.st_size) / kRecordSize);
    std::vector<std::uint8_t> buffer(kRecordSize);
    if (expected >= 0 && expected < count) {
        readAt(fd, path, buffer.data(), kRecordSize, std::size_t(expected) * kRecordSize);
        if (hasIdentifier(buffer.data(), wanted))
            return expected;
    }
    const int perBlock = int((4u << 20) / kRecordSize);
    buffer.resize(std::size_t(perBlock) * kRecordSize);
    for (int first = 0; first < count; first += perBlock) {
        const int howMany = std::min(perBlock, count - first);
        const std::size_t bytes = std::size_t(howMany) * kRecordSize;
        if (readAt(fd, path, buffer.data(), bytes, std::size_t(first) * kRecordSize) < bytes)
            throw IoError(path, "odczyt rekordu " + std::to_string(first), "odczyt poza końcem pliku");
        for (int i = 0; i < howMany; ++i)
            if (hasIdentifier(buffer.data() + std::size_t(i) * kRecordSize, wanted))
                return first + i;
    }
    return -1;
}

void writeRecordAt(int fd, const std::string &path, const Record &record, int position)
{
    writeAt(fd, path, record.data(), record.size(), std::size_t(position) * kRecordSize,
            "zapis rekordu " + std::to_string(position));
}

} // namespace

MovementResult moveStock(const std::string &mainFile, int expected, const std::string &identifier,
                         Amount difference, const std::function<void(Record &record)> &change)
{
    MovementResult result;
    // An identifier that is not digits names no record (and never a file).
    if (!isSafeIdentifier(identifier))
        return result;
    const RewriteLock lock(mainFile);
    if (!lock.writable())
        throw IoError::fromErrno(mainFile, "otwarcie pliku do zapisu", EACCES);
    const int position = locate(lock.fd(), mainFile, expected, identifier);
    if (position < 0)
        return result;
    Record record(kRecordSize);
    readAt(lock.fd(), mainFile, record.data(), kRecordSize, std::size_t(position) * kRecordSize,
           "odczyt rekordu " + std::to_string(position));

    const std::string quantity = record.rawText(stanilosciowy.offset, stanilosciowy.capacity);
    if (change) {
        change(record);
        // Whatever the change put there, the quantity is the file's.
        record.setRawText(stanilosciowy.offset, stanilosciowy.capacity, quantity);
    }
    if (difference != 0) {
        const StoredNumber moved = storedNumber(cardNumber(quantity) + difference, kStockWidth, stanilosciowy);
        if (!moved.refusal.empty()) {
            result.outcome = MovementResult::Outcome::Refused;
            result.notice = moved.refusal;
            return result;
        }
        record.setRawText(stanilosciowy.offset, stanilosciowy.capacity, moved.text);
    }
    const StoredNumber value =
        storedNumber(stockValue(record.rawView(stanilosciowy.offset, stanilosciowy.capacity),
                                record.rawView(cena.offset, cena.capacity)),
                     kStockWidth, stanwartosciowy);
    if (!value.refusal.empty()) {
        result.outcome = MovementResult::Outcome::Refused;
        result.notice = value.refusal;
        return result;
    }
    record.setRawText(stanwartosciowy.offset, stanwartosciowy.capacity, value.text);

    writeRecordAt(lock.fd(), mainFile, record, position);
    result.outcome = MovementResult::Outcome::Written;
    result.position = position;
    result.record = std::move(record);
    return result;
}

} // namespace office::stock
