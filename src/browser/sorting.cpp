#include "browser/sorting.h"

#include "common/codepage.h"
#include "common/files.h"
#include "common/mapped_file.h"
#include "common/record_file.h"
#include "platform/collation.h"

#include <algorithm>
#include <numeric>

namespace office {

std::string sortQuestion(const SortField &field)
{
    return "Sortować dane w/g pola " + field.displayName + " ?";
}

namespace {
// Records are written in blocks of about this size: few system calls, little memory.
constexpr std::size_t kBlockBytes = 1u << 20;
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
    std::vector<std::string> keys(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t *f = recordAt(i) + field.offset;
        std::size_t length = std::min<std::size_t>({f[0], field.capacity, 79});
        while (length > 0 && f[length] == ' ')
            --length;
        keys[i] = collation.keyOfCp1250(std::string_view(reinterpret_cast<const char *>(f + 1), length));
    }
    auto numberText = [](std::size_t i) { return std::to_string(i + 1); };
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (keys[a] != keys[b])
            return keys[a] < keys[b];
        return numberText(a) < numberText(b);
    });
    keys = {};

    const std::size_t perBlock = std::max<std::size_t>(1, kBlockBytes / recordSize);
    std::vector<std::uint8_t> block(recordSize * perBlock);
    auto writeOrdered = [&](ReplacementFile &file, bool reversed) {
        for (std::size_t k = 0; k < count;) {
            std::size_t n = 0;
            for (; n < perBlock && k < count; ++n, ++k)
                std::copy_n(recordAt(order[reversed ? count - 1 - k : k]), recordSize,
                            block.data() + recordSize * n);
            file.append(block.data(), recordSize * n);
        }
    };
    // The scratch copy is only ever read back by this sort: the old one goes
    // first, so putting the new one in place does not wait for the disk.
    removeFile(scratchFile);
    ReplacementFile scratch(scratchFile);
    writeOrdered(scratch, false);
    scratch.commit(false);
    // The main file is replaced only once its new content is complete. The
    // rename of a whole new file keeps the old or the new one after a crash.
    ReplacementFile replacement(mainFile);
    if (descending)
        writeOrdered(replacement, true);
    else
        replacement.copyFrom(scratchFile, recordSize * count);
    replacement.commit(false);
}

} // namespace office
