#include "browser/sorting.h"

#include "common/codepage.h"
#include "common/files.h"
#include "common/record_file.h"
#include "platform/collation.h"

#include <algorithm>
#include <numeric>

namespace office {

std::string sortKeyText(const Record &record, const SortField &field, int recordNumber)
{
    std::string key(100, ' ');
    const std::string text = record.rawText(field.offset, field.capacity).substr(0, 79);
    key.replace(0, text.size(), text);
    const std::string number = std::to_string(recordNumber);
    key.replace(79, std::min<std::size_t>(number.size(), 21), number, 0, 21);
    return key;
}

std::string sortQuestion(const SortField &field)
{
    return "Sortować dane w/g pola " + field.displayName + " ?";
}

void sortMainFile(const std::string &mainFile, const std::string &scratchFile, std::size_t recordSize,
                  const SortField &field, bool descending, const Collation &collation)
{
    const std::vector<Record> records = readAllRecords(mainFile, recordSize);
    std::vector<std::string> keys;
    keys.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        keys.push_back(collation.key(cp1250ToUtf8(sortKeyText(records[i], field, int(i) + 1))));
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return keys[a] != keys[b] ? keys[a] < keys[b] : a < b;
    });

    auto writeInOrder = [&](ReplacementFile &file, bool reversed) {
        for (std::size_t k = 0; k < order.size(); ++k) {
            const Record &r = records[order[reversed ? order.size() - 1 - k : k]];
            file.append(r.data(), r.size());
        }
    };
    ReplacementFile scratch(scratchFile);
    writeInOrder(scratch, false);
    scratch.commit(false);
    // The main file is replaced only once its new content is complete.
    ReplacementFile main(mainFile);
    writeInOrder(main, descending);
    main.commit();
}

} // namespace office
