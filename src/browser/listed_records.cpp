#include "browser/listed_records.h"

#include "common/record_file.h"
#include "common/rewrite_lock.h"

#include <unordered_map>

namespace office {
namespace {

// A line without its record number: what the record itself decides.
std::string lineWithoutNumber(const std::string &line)
{
    std::string text = line;
    if (text.size() >= 120)
        text.replace(100, 20, 20, ' ');
    return text;
}

} // namespace

std::vector<Record> listedRecords(const ListTable &table, int mode, const RecordList &list,
                                  const std::string &mainFile)
{
    std::vector<Record> all;
    {
        const RewriteLock reading(mainFile, RewriteLock::Use::Read);
        all = readAllRecords(mainFile, table.recordSize());
    }
    auto textOf = [&](const Record &r) {
        return lineWithoutNumber(composeListLine(table.displayText(r, mode), 0, table.hiddenTail(r)));
    };
    std::vector<Record> records;
    records.reserve(list.lines.size());
    std::unordered_multimap<std::string, std::size_t> byText; // built only when needed
    std::vector<bool> taken(all.size(), false);
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        const std::string wanted = lineWithoutNumber(list.lines[i]);
        const int position = i < list.positions.size() ? list.positions[i] : recordNumberOfLine(list.lines[i]);
        const std::size_t at = std::size_t(position - 1);
        if (position >= 1 && at < all.size() && !taken[at] && textOf(all[at]) == wanted) {
            taken[at] = true;
            records.push_back(all[at]);
            continue;
        }
        if (byText.empty())
            for (std::size_t k = 0; k < all.size(); ++k)
                byText.emplace(textOf(all[k]), k);
        auto [first, last] = byText.equal_range(wanted);
        for (auto it = first; it != last; ++it) {
            if (!taken[it->second]) {
                taken[it->second] = true;
                records.push_back(all[it->second]);
                break;
            }
        }
    }
    return records;
}

} // namespace office
