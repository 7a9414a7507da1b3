#include "browser/listed_records.h"

#include "common/codepage.h"
#include "common/mapped_file.h"
#include "common/record_file.h"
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

std::string lineTextOf(const ListTable &table, int mode, const Record &record)
{
    return lineWithoutNumber(composeListLine(table.displayText(record, mode), 0, table.hiddenTail(record)));
}

// What a line and its record have in common: the identifier, or the line text
// for a record without one.
std::string identityOf(const std::string &identifier, const std::string &lineText)
{
    return identifier.empty() ? "\t" + lineText : identifier;
}

std::string identityOfLine(const RecordList &list, std::size_t line)
{
    const std::string id = line < list.identifiers.size() ? list.identifiers[line] : std::string();
    return identityOf(id, id.empty() ? lineWithoutNumber(list.lines[line]) : std::string());
}

std::string identityOfRecord(const ListTable &table, int mode, const Record &record)
{
    const std::string id = table.identifier(record);
    return identityOf(id, id.empty() ? lineTextOf(table, mode, record) : std::string());
}

int positionOfLine(const RecordList &list, std::size_t line)
{
    return (line < list.positions.size() ? list.positions[line] : recordNumberOfLine(list.lines[line])) - 1;
}

} // namespace

bool recordBelongsToLine(const ListTable &table, int mode, const RecordList &list, std::size_t line,
                         const Record &record)
{
    // The identifiers decide when either side has one; only two records without
    // one are compared by their line texts. An identifier of plain ASCII (digits,
    // as a rule) is compared with the stored bytes as they are.
    const std::string_view lineId =
        line < list.identifiers.size() ? std::string_view(list.identifiers[line]) : std::string_view();
    if (!lineId.empty() && isPlainAscii(lineId))
        return record.rawView(0, 10) == lineId;
    const std::string id = table.identifier(record);
    if (!id.empty() || !lineId.empty())
        return id == lineId;
    return lineTextOf(table, mode, record) == lineWithoutNumber(list.lines[line]);
}

int findRecordOfLine(const ListTable &table, int mode, const RecordList &list, std::size_t line, RecordFile &file,
                     Record &record)
{
    const int position = positionOfLine(list, line);
    if (position >= 0 && position < file.count()) {
        file.seek(position);
        record = file.read();
        if (recordBelongsToLine(table, mode, list, line, record))
            return position;
    }
    const std::string wanted = identityOfLine(list, line);
    int found = -1;
    forEachRecord(file, [&](int at, const Record &candidate) {
        if (identityOfRecord(table, mode, candidate) != wanted)
            return true;
        found = at;
        record = candidate;
        return false;
    });
    return found;
}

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
    // The record of a line a few lines on is asked of the memory while this one
    // is worked on: the mapped file is read far faster so than record by record.
    constexpr std::size_t kAhead = 4;
    const auto prefetch = [&](std::size_t line) {
        if (line >= list.lines.size())
            return;
        const std::size_t at = std::size_t(positionOfLine(list, line));
        if (at >= count)
            return;
        const std::uint8_t *bytes = file.data() + at * size;
        for (std::size_t offset = 0; offset < size; offset += 64)
            __builtin_prefetch(bytes + offset);
    };
    std::unordered_multimap<std::string, std::size_t> byIdentity; // built only when needed
    std::vector<bool> taken(count, false);
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        prefetch(i + kAhead);
        const std::size_t at = std::size_t(positionOfLine(list, i));
        if (at < count && !taken[at] && recordBelongsToLine(table, mode, list, i, load(at))) {
            taken[at] = true;
            visit(record);
            continue;
        }
        if (byIdentity.empty())
            for (std::size_t k = 0; k < count; ++k)
                byIdentity.emplace(identityOfRecord(table, mode, load(k)), k);
        auto [first, last] = byIdentity.equal_range(identityOfLine(list, i));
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
