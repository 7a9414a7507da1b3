#include "browser/listed_records.h"

#include "common/mapped_file.h"
#include "common/rewrite_lock.h"

#include <cstring>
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

void forEachListedRecord(const ListTable &table, int mode, const RecordList &list, const std::string &mainFile,
                         const RecordVisitor &visit)
{
    const std::size_t size = table.recordSize();
    const RewriteLock reading(mainFile, RewriteLock::Use::Read);
    const MappedFile file(reading.fd(), mainFile);
    const std::size_t count = file.size() / size;
    Record record(size);
    const auto load = [&](std::size_t at) -> const Record & {
        std::memcpy(record.data(), file.data() + at * size, size);
        return record;
    };
    auto textOf = [&](const Record &r) {
        return lineWithoutNumber(composeListLine(table.displayText(r, mode), 0, table.hiddenTail(r)));
    };
    std::unordered_multimap<std::string, std::size_t> byText; // built only when needed
    std::vector<bool> taken(count, false);
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        const std::string wanted = lineWithoutNumber(list.lines[i]);
        const int position = i < list.positions.size() ? list.positions[i] : recordNumberOfLine(list.lines[i]);
        const std::size_t at = std::size_t(position - 1);
        if (position >= 1 && at < count && !taken[at] && textOf(load(at)) == wanted) {
            taken[at] = true;
            visit(record);
            continue;
        }
        if (byText.empty())
            for (std::size_t k = 0; k < count; ++k)
                byText.emplace(textOf(load(k)), k);
        auto [first, last] = byText.equal_range(wanted);
        for (auto it = first; it != last; ++it) {
            if (!taken[it->second]) {
                taken[it->second] = true;
                visit(load(it->second));
                break;
            }
        }
    }
}

std::vector<Record> listedRecords(const ListTable &table, int mode, const RecordList &list,
                                  const std::string &mainFile)
{
    std::vector<Record> records;
    records.reserve(list.lines.size());
    forEachListedRecord(table, mode, list, mainFile, [&records](const Record &r) { records.push_back(r); });
    return records;
}

} // namespace office
