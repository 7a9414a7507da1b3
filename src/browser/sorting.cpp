#include "browser/sorting.h"

#include "common/files.h"
#include "common/io_error.h"
#include "common/mapped_file.h"
#include "common/record.h"
#include "common/rewrite_lock.h"
#include "common/collation.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace office {

std::string sortQuestion(const SortField &field)
{
    return "Sortować dane w/g pola " + field.displayName + " ?";
}

namespace {

// Runs `first` on a thread of its own and `second` here, then hands on the
// first exception either of them threw.
template <typename A, typename B>
void inParallel(A &&first, B &&second)
{
    std::exception_ptr failure;
    std::thread helper([&] {
        try {
            first();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    try {
        second();
    } catch (...) {
        helper.join();
        throw;
    }
    helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

// The sort key of a record: the field's characters as stored from column 1,
// blanks up to column 79, the record's number (from 1) from column 80 and
// blanks up to column 100. Compared in the locale order, letter case ignored.
class SortKey {
public:
    static constexpr std::size_t kLength = 100;

    SortKey(const std::uint8_t *record, const SortField &field, std::size_t index)
    {
        std::fill(std::begin(text_), std::end(text_), ' ');
        const std::string_view stored = storedText(record, field.offset, std::min<std::size_t>(field.capacity, 79));
        std::copy_n(stored.data(), stored.size(), text_);
        std::to_chars(text_ + 79, text_ + kLength, index + 1);
    }
    std::string_view view() const { return {text_, kLength}; }

private:
    char text_[kLength];
};

// The prefix of a key from the character ranks: the ranks of its first
// sixteen ranked characters. False when the key holds a character without
// ranks among them or right after them (one the order might join to the last).
bool rankPrefix(std::string_view key, const CharacterRanks &ranks, KeyPrefix &prefix)
{
    std::uint64_t part[2] = {0, 0};
    int taken = 0;
    for (const char byte : key) {
        const auto b = static_cast<unsigned char>(byte);
        if (!ranks.known[b])
            return false;
        if (taken == 16)
            break;
        for (std::size_t k = 0; k < 4 && ranks.ranks[b][k] != 0 && taken < 16; ++k, ++taken)
            part[taken / 8] |= std::uint64_t(ranks.ranks[b][k]) << (56 - 8 * (taken % 8));
    }
    prefix = {part[0], part[1]};
    return true;
}

// The record indexes in ascending order of the field. `records` is the file
// in memory, `fd` the same file open.
std::vector<std::uint32_t> ascendingOrder(int fd, const std::string &path, const std::uint8_t *records,
                                          std::size_t count, std::size_t recordSize, const SortField &field,
                                          const Collation &collation)
{
    // The beginning of each key, as two numbers, settles most comparisons; the
    // collation itself settles the rest.
    struct Item {
        KeyPrefix prefix;
        std::uint32_t index;
    };
    std::vector<Item> items(count);
    auto keyOf = [&](const std::uint8_t *record, std::size_t i) { return SortKey(record, field, i); };
    // Keys that the order takes character by character (nearly all) get their
    // prefixes from the ranks of their characters. The records are read from
    // the file in blocks rather than visited in memory: the system copies a
    // block for less than the visit of its pages costs.
    const CharacterRanks *ranks = collation.characterRanks();
    bool ranked = ranks != nullptr;
    if (ranked) {
        const std::size_t perBlock = std::max<std::size_t>(1, (std::size_t(256) << 10) / recordSize);
        std::vector<std::uint8_t> block(perBlock * recordSize);
        for (std::size_t first = 0; ranked && first < count; first += perBlock) {
            const std::size_t n = std::min(perBlock, count - first);
            if (readAt(fd, path, block.data(), n * recordSize, first * recordSize) != n * recordSize)
                throw IoError::fromErrno(path, "odczyt", EIO);
            for (std::size_t j = 0; ranked && j < n; ++j) {
                const std::size_t i = first + j;
                items[i].index = std::uint32_t(i);
                ranked = rankPrefix(keyOf(block.data() + recordSize * j, i).view(), *ranks, items[i].prefix);
            }
        }
    }
    // Should any key not be such, every prefix is taken from the collation's
    // own keys, both halves at once, each with its own copy of the collation.
    if (!ranked) {
        auto makePrefixes = [&](const Collation &order, std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i)
                items[i] = {order.keyPrefixOfCp1250(keyOf(records + recordSize * i, i).view()), std::uint32_t(i)};
        };
        const std::unique_ptr<Collation> second = collation.clone();
        inParallel([&] { makePrefixes(*second, 0, count / 2); },
                   [&] { makePrefixes(collation, count / 2, count); });
    }

    std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        return a.prefix != b.prefix ? a.prefix < b.prefix : a.index < b.index;
    });
    // Records whose prefixes are equal are ordered by their whole keys, copies
    // taken once: a record saved meanwhile by another workstation cannot make
    // the order contradict itself.
    std::vector<std::pair<std::string, std::uint32_t>> run;
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first + 1;
        while (end < count && items[end].prefix == items[first].prefix)
            ++end;
        if (end - first > 1) {
            run.clear();
            for (std::size_t k = first; k < end; ++k)
                run.emplace_back(std::string(keyOf(records + recordSize * items[k].index, items[k].index).view()),
                                 items[k].index);
            std::sort(run.begin(), run.end(), [&](const auto &a, const auto &b) {
                const int byKey = collation.compareCp1250(a.first, b.first);
                return byKey != 0 ? byKey < 0 : a.second < b.second;
            });
            for (std::size_t k = first; k < end; ++k)
                items[k].index = run[k - first].second;
        }
        first = end;
    }
    std::vector<std::uint32_t> order(count);
    for (std::size_t k = 0; k < count; ++k)
        order[k] = items[k].index;
    return order;
}

// Writes `count` records into the file from its start, the k-th being the
// record at `source(k)` of `records`, many in one call.
template <typename Source>
void writeRecords(int fd, const std::string &path, const std::uint8_t *records, std::size_t recordSize,
                  std::size_t count, Source source)
{
    constexpr std::size_t kPiecesPerCall = 1024;
    std::vector<iovec> pieces(kPiecesPerCall);
    for (std::size_t k = 0; k < count;) {
        const std::size_t n = std::min(kPiecesPerCall, count - k);
        for (std::size_t p = 0; p < n; ++p)
            pieces[p] = {const_cast<std::uint8_t *>(records + recordSize * source(k + p)), recordSize};
        writeAt(fd, path, pieces.data(), int(n), recordSize * k);
        k += n;
    }
}

} // namespace

void sortMainFile(const std::string &mainFile, const std::string &scratchFile, std::size_t recordSize,
                  const SortField &field, bool descending, const Collation &collation)
{
    // No other rewrite of the main file (another sort, a deletion) runs meanwhile.
    const RewriteLock lock(mainFile);
    std::vector<std::uint32_t> order;
    std::size_t count = 0;
    // The scratch file takes the new order first, under a name of this sort's
    // own; the space of the old scratch file is written over, not given back
    // and taken anew. (No other rewrite reads the scratch file back by name.)
    TemporaryFile scratch(scratchFile);
    {
        const MappedFile main(lock.fd(), mainFile);
        count = main.size() / recordSize;
        if (count > UINT32_MAX)
            throw IoError(mainFile, "sortowanie", "za dużo rekordów");
        order = ascendingOrder(lock.fd(), mainFile, main.data(), count, recordSize, field, collation);
        scratch.adopt(scratchFile);
        writeRecords(scratch.fd(), scratchFile, main.data(), recordSize, count,
                     [&](std::size_t k) { return order[descending ? count - 1 - k : k]; });
        scratch.resize(count * recordSize);
        // The new content is complete: it becomes the main file in one step, and
        // the old main file, under the scratch name, is written over next.
        if (!lock.writable() || !exchangeFiles(scratch.path(), mainFile)) {
            // Where files cannot be swapped, the new one is renamed over the old
            // one and the scratch file is written anew.
            scratch.moveTo(mainFile);
            ReplacementFile ascending(scratchFile);
            for (std::size_t k = 0; k < count; ++k)
                ascending.append(main.data() + recordSize * order[k], recordSize);
            ascending.commit(false);
            return;
        }
    }
    // The scratch file keeps the records in ascending order, taken from the new
    // main file: a copy by the system, or the records from the last to the first.
    if (::ftruncate(lock.fd(), off_t(count * recordSize)) != 0)
        throw IoError::fromErrno(scratchFile, "zapis", errno);
    if (descending) {
        const MappedFile sorted(scratch.fd(), mainFile);
        writeRecords(lock.fd(), scratchFile, sorted.data(), recordSize, count,
                     [&](std::size_t k) { return count - 1 - k; });
    } else {
        copyBetweenFiles(scratch.fd(), mainFile, lock.fd(), scratchFile, 0, count * recordSize);
    }
    scratch.moveTo(scratchFile);
}

} // namespace office
