#include "browser/sorting.h"

#include "common/codepage.h"
#include "common/files.h"
#include "common/mapped_file.h"
#include "common/record_file.h"
#include "platform/collation.h"

#include <algorithm>
#include <thread>

namespace office {

std::string sortQuestion(const SortField &field)
{
    return "Sortować dane w/g pola " + field.displayName + " ?";
}

namespace {
// Records are written in blocks of about this size: few system calls, little memory.
constexpr std::size_t kBlockBytes = 1u << 20;
} // namespace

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

} // namespace

void sortMainFile(const std::string &mainFile, const std::string &scratchFile, std::size_t recordSize,
                  const SortField &field, bool descending, const Collation &collation)
{
    const MappedFile main(mainFile);
    const std::size_t count = main.size() / recordSize;
    auto recordAt = [&](std::size_t i) { return main.data() + recordSize * i; };

    // The field decides in the locale order (letter case ignored, blanks at its
    // end ignored, as the padding of the sort key makes them); equal fields go
    // by their record numbers compared as text, as the key's last columns do.
    // The two halves of the keys are made at once, each with its own collation.
    std::vector<std::string> keys(count);
    auto makeKeys = [&](const Collation &order, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const std::uint8_t *f = recordAt(i) + field.offset;
            std::size_t length = std::min<std::size_t>({f[0], field.capacity, 79});
            while (length > 0 && f[length] == ' ')
                --length;
            keys[i] = order.keyOfCp1250(std::string_view(reinterpret_cast<const char *>(f + 1), length));
        }
    };
    const std::unique_ptr<Collation> second = collation.clone();
    inParallel([&] { makeKeys(*second, 0, count / 2); }, [&] { makeKeys(collation, count / 2, count); });

    // The first eight bytes of each key, as a number, settle most comparisons
    // without touching the keys themselves.
    struct Item {
        std::uint64_t prefix;
        std::size_t index;
    };
    std::vector<Item> items(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t prefix = 0;
        for (std::size_t b = 0; b < 8; ++b)
            prefix = prefix << 8 | (b < keys[i].size() ? static_cast<unsigned char>(keys[i][b]) : 0u);
        items[i] = {prefix, i};
    }
    auto numberText = [](std::size_t i) { return std::to_string(i + 1); };
    std::sort(items.begin(), items.end(), [&](const Item &a, const Item &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const int byKey = keys[a.index].compare(keys[b.index]);
        if (byKey != 0)
            return byKey < 0;
        return numberText(a.index) < numberText(b.index);
    });
    keys = {};
    std::vector<std::size_t> order(count);
    for (std::size_t k = 0; k < count; ++k)
        order[k] = items[k].index;
    items = {};

    const std::size_t perBlock = std::max<std::size_t>(1, kBlockBytes / recordSize);
    auto writeOrdered = [&](ReplacementFile &file, bool reversed) {
        std::vector<std::uint8_t> block(recordSize * perBlock);
        for (std::size_t k = 0; k < count;) {
            std::size_t n = 0;
            for (; n < perBlock && k < count; ++n, ++k)
                std::copy_n(recordAt(order[reversed ? count - 1 - k : k]), recordSize,
                            block.data() + recordSize * n);
            file.append(block.data(), recordSize * n);
        }
    };
    // The scratch copy is only ever read back by this sort: the old one goes
    // first, so putting the new one in place does not wait for the disk. The
    // main file is replaced only once its new content is complete; the rename
    // of a whole new file keeps the old or the new one after a crash.
    removeFile(scratchFile);
    ReplacementFile scratch(scratchFile);
    ReplacementFile replacement(mainFile);
    inParallel([&] { writeOrdered(scratch, false); }, [&] { writeOrdered(replacement, descending); });
    scratch.commit(false);
    replacement.commit(false);
}

} // namespace office
