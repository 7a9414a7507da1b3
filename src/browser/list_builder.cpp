#include "browser/list_builder.h"

#include "browser/list_copy_writer.h"
#include "common/record_file.h"
#include "common/rewrite_lock.h"

#include <algorithm>

namespace office {

std::string composeListLine(const std::string &display, int recordNumber, const std::string &tail)
{
    std::string line;
    line.reserve(120 + tail.size());
    line.append(display, 0, 100);
    line.resize(100, ' ');
    line += std::to_string(recordNumber).substr(0, 20);
    line.resize(120, ' ');
    line += tail;
    return line;
}

int recordNumberOfLine(const std::string &line)
{
    int value = 0;
    for (std::size_t i = 100; i < std::min<std::size_t>(line.size(), 110); ++i)
        if (line[i] >= '0' && line[i] <= '9')
            value = value * 10 + (line[i] - '0');
    return value;
}

RecordList buildList(const ListTable &table, int mode, const std::string &mainFile,
                     const std::string &listCopy, const RecordFilter &filter)
{
    const std::size_t size = table.recordSize();
    const RewriteLock reading(mainFile, RewriteLock::Use::Read);
    auto file = RecordFile::openForReading(mainFile, size);
    const int count = file.count();
    ListCopyWriter copy(listCopy);
    RecordList list;
    list.lines.reserve(std::size_t(count));
    list.positions.reserve(std::size_t(count));
    list.identifiers.reserve(std::size_t(count));
    // The file is read in large blocks into one buffer; each record passes through
    // one reused record buffer, and runs of listed records go to the list copy
    // straight from the block.
    const int perBlock = std::max<int>(1, int((4u << 20) / size));
    std::vector<std::uint8_t> block(size * std::size_t(std::min(perBlock, std::max(count, 1))));
    Record record(size);
    while (file.position() < count) {
        const int first = file.position();
        const int howMany = std::min(perBlock, count - first);
        file.readInto(block.data(), howMany);
        std::size_t runStart = 0;
        bool inRun = false;
        for (int i = 0; i < howMany; ++i) {
            const std::size_t offset = size * std::size_t(i);
            std::copy_n(block.data() + offset, size, record.data());
            if (!table.listed(record) || (filter && !filter(record))) {
                if (inRun)
                    copy.write(block.data() + runStart, offset - runStart);
                inRun = false;
                continue;
            }
            if (!inRun)
                runStart = offset;
            inRun = true;
            const int number = first + i + 1;
            list.lines.push_back(
                composeListLine(table.displayText(record, mode), number, table.hiddenTail(record)));
            list.positions.push_back(number);
            list.identifiers.push_back(table.identifier(record));
        }
        if (inRun)
            copy.write(block.data() + runStart, size * std::size_t(howMany) - runStart);
    }
    file.close();
    copy.commit();
    return list;
}

std::string countLabel(std::size_t count)
{
    return " " + std::to_string(count) + " poz";
}

} // namespace office
