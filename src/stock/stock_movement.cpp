/*
 * Applies stock movements to the main file under its rewrite lock. moveStocks drops identifiers
 * that are not digits, takes the lock once and locates every wanted record in one pass. It then
 * runs applyMovement for each movement in order and passes each result to the callback at once.
 * applyMovement reads the record at its found position, lets the change fill other fields, adds
 * the difference to the quantity, recomputes the value and writes the record back. moveStock wraps
 * a single movement.
 */
#include "stock/stock_movement.h"

#include "common/files.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "common/record_lock.h"
#include "common/rewrite_lock.h"
#include "stock/stock_numbers.h"
#include "stock/stock_record.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace office::stock {
namespace {

void writeRecordAt(int fd, const std::string &path, const Record &record, int position)
{
    writeAt(fd, path, record.data(), record.size(), std::size_t(position) * kRecordSize,
            "zapis rekordu " + std::to_string(position));
}

// The movement of the record at `position` (found under `lock`), as moveStock describes it.
MovementResult applyMovement(const RewriteLock &lock, const std::string &mainFile, int position,
                             const StockMovement &movement)
{
    MovementResult result;
    // A negative position leaves the default result, Gone, and nothing is read or written.
    if (position < 0)
        return result;
    Record record(kRecordSize);
    readAt(lock.fd(), mainFile, record.data(), kRecordSize, std::size_t(position) * kRecordSize,
           "odczyt rekordu " + std::to_string(position));

    // The quantity is saved before the change runs and put back after it, so a nonzero difference
    // is added to the count in the file, not to one the callback wrote.
    const std::string quantity = record.rawText(stanilosciowy.offset, stanilosciowy.capacity);
    if (movement.change) {
        movement.change(record);
        // Whatever the change put there, the quantity is the file's.
        record.setRawText(stanilosciowy.offset, stanilosciowy.capacity, quantity);
    }
    // Example: a stored 10 with a difference of -3 becomes 7 in width 12; a text wider than the
    // 20-character field refuses and returns before any write, leaving the file unchanged.
    if (movement.difference != 0) {
        const StoredNumber moved =
            storedNumber(cardNumber(quantity) + movement.difference, kStockWidth, stanilosciowy);
        if (!moved.refusal.empty()) {
            result.outcome = MovementResult::Outcome::Refused;
            result.notice = moved.refusal;
            return result;
        }
        record.setRawText(stanilosciowy.offset, stanilosciowy.capacity, moved.text);
    }
    // The value is recomputed even with a difference of 0, since the change may have put a new
    // price into the record.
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

} // namespace

void moveStocks(const std::string &mainFile, const std::vector<StockMovement> &movements,
                const std::function<void(std::size_t movement, MovementResult result)> &moved)
{
    // An identifier that is not digits names no record (and never a file).
    std::vector<WantedRecord> wanted;
    for (const auto &movement : movements)
        if (isSafeIdentifier(movement.id))
            wanted.push_back({movement.expected, movement.id});
    // With no usable identifier the lock is never taken and every movement gets Gone.
    if (wanted.empty()) {
        for (std::size_t k = 0; k < movements.size(); ++k)
            moved(k, MovementResult{});
        return;
    }
    const RewriteLock lock(mainFile);
    if (!lock.writable())
        throw IoError::fromErrno(mainFile, "otwarcie pliku do zapisu", EACCES);
    const std::vector<int> positions = locateRecords(lock.fd(), mainFile, kRecordSize, wanted);
    // n steps through positions in step with wanted, advancing only for identifiers that passed
    // the same digit test as when wanted was filled.
    std::size_t n = 0;
    for (std::size_t k = 0; k < movements.size(); ++k)
        moved(k, isSafeIdentifier(movements[k].id) ? applyMovement(lock, mainFile, positions[n++], movements[k])
                                                   : MovementResult{});
}

MovementResult moveStock(const std::string &mainFile, int expected, const std::string &identifier,
                         Amount difference, const std::function<void(Record &record)> &change)
{
    MovementResult result;
    moveStocks(mainFile, {{expected, identifier, difference, change}},
               [&result](std::size_t, MovementResult done) { result = std::move(done); });
    return result;
}

} // namespace office::stock
