/*
 * Builds a workstation's list from a main file under its read lock. Records are read in blocks;
 * each record the table lists and the filter accepts gets a fixed-layout line, its record number
 * and its identifier, and runs of such records are copied raw to the list copy, committed at the
 * end. `recordNumberOfLine` reads the number back out of a line.
 */
#include "browser/list_builder.h"

#include "browser/list_copy_writer.h"
#include "common/record_file.h"
#include "common/rewrite_lock.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace office {

// Layout: the display text cut or padded to 100 chars, the number from position 100 padded to 120,
// then the tail; "ABC" and 42 give "ABC", 97 blanks, "42", 18 blanks, tail.
void composeListLine(std::string &line, std::string_view display, int recordNumber, std::string_view tail)
{
    char number[16];
    const auto [end, error] = std::to_chars(number, number + sizeof number, recordNumber);
    line.clear();
    line.reserve(120 + tail.size());
    line.append(display.substr(0, 100));
    line.resize(100, ' ');
    line.append(number, std::min<std::size_t>(std::size_t(end - number), 20));
    line.resize(120, ' ');
    line.append(tail);
}

std::string composeListLine(const std::string &display, int recordNumber, const std::string &tail)
{
    std::string line;
    composeListLine(line, display, recordNumber, tail);
    return line;
}

// Only positions 100 to 109 are read, and non-digits such as the padding blanks are skipped, so
// "42" followed by blanks gives 42; a line of 100 chars or fewer gives 0.
int recordNumberOfLine(const std::string &line)
{
    int value = 0;
    for (std::size_t i = 100; i < std::min<std::size_t>(line.size(), 110); ++i)
        if (line[i] >= '0' && line[i] <= '9')
            value = value * 10 + (line[i] - '0');
    return value;
}

void buildList(RecordList &into, const ListTable &table, int mode, const std::string &mainFile,
               const std::string &listCopy, const RecordFilter &filter)
{
    const std::size_t size = table.recordSize();
    // Held until the function returns, so the list copy is committed while the main file is still
    // locked.
    const RewriteLock reading(mainFile, RewriteLock::Use::Read);
    auto file = RecordFile::openForReading(mainFile, size);
    const int count = file.count();
    ListCopyWriter copy(listCopy);
    // The lines of the list given are written over where there are some, so a
    // build reuses their memory rather than asking for it anew.
    std::vector<std::string> &lines = into.lines;
    std::size_t used = 0;
    lines.reserve(std::size_t(count));
    into.positions.clear();
    into.positions.reserve(std::size_t(count));
    into.identifiers.clear();
    into.identifiers.reserve(std::size_t(count));
    // The file is read in blocks into one buffer; each record passes through one
    // reused record buffer, and runs of listed records go to the list copy
    // straight from the block.
    const int perBlock = std::max<int>(1, int((1u << 20) / size));
    const auto block =
        std::make_unique_for_overwrite<std::uint8_t[]>(size * std::size_t(std::min(perBlock, std::max(count, 1))));
    Record record(size);
    // Without a filter, the table's tests and texts get only the first `listedBytes` bytes; a
    // filter gets the whole record.
    const std::size_t needed = filter ? size : std::min(size, table.listedBytes());
    while (file.position() < count) {
        const int first = file.position();
        const int howMany = std::min(perBlock, count - first);
        file.readInto(block.get(), howMany);
        std::size_t runStart = 0;
        bool inRun = false;
        for (int i = 0; i < howMany; ++i) {
            const std::size_t offset = size * std::size_t(i);
            std::copy_n(block.get() + offset, needed, record.data());
            // A record left out ends the current run, which is written in one call up to that
            // record.
            if (!table.listed(record) || (filter && !filter(record))) {
                if (inRun)
                    copy.write(block.get() + runStart, offset - runStart);
                inRun = false;
                continue;
            }
            if (!inRun)
                runStart = offset;
            inRun = true;
            // Numbers start at 1 for the file's first record.
            const int number = first + i + 1;
            if (used == lines.size())
                lines.emplace_back();
            composeListLine(lines[used++], table.displayText(record, mode), number, table.hiddenTail(record));
            into.positions.push_back(number);
            into.identifiers.push_back(table.identifier(record));
        }
        // A run reaching the block's end is written before the next read overwrites the block.
        if (inRun)
            copy.write(block.get() + runStart, size * std::size_t(howMany) - runStart);
    }
    // Drops lines left over from an earlier, longer build.
    lines.resize(used);
    file.close();
    copy.commit();
}

RecordList buildList(const ListTable &table, int mode, const std::string &mainFile,
                     const std::string &listCopy, const RecordFilter &filter)
{
    RecordList list;
    buildList(list, table, mode, mainFile, listCopy, filter);
    return list;
}

std::string countLabel(std::size_t count)
{
    // For 42 this gives " 42 poz".
    return " " + std::to_string(count) + " poz";
}

} // namespace office
