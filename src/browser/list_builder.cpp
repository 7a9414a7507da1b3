#include "browser/list_builder.h"

#include "common/files.h"
#include "common/record_file.h"

#include <algorithm>

namespace office {

std::string composeListLine(const std::string &display, int recordNumber, const std::string &tail)
{
    std::string line(120, ' ');
    line.replace(0, std::min<std::size_t>(display.size(), 100), display, 0, 100);
    const std::string number = std::to_string(recordNumber);
    line.replace(100, std::min<std::size_t>(number.size(), 20), number, 0, 20);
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
    ReplacementFile copy(listCopy);
    RecordList list;
    auto file = RecordFile::openForReading(mainFile, size);
    const int count = file.count();
    const int perBlock = std::max<int>(1, int((4u << 20) / size));
    while (file.position() < count) {
        const int first = file.position();
        const auto block = file.readMany(std::min(perBlock, count - first));
        for (std::size_t i = 0; i < block.size(); ++i) {
            const Record &record = block[i];
            if (!table.listed(record) || (filter && !filter(record)))
                continue;
            const int number = first + int(i) + 1;
            copy.append(record.data(), record.size());
            list.lines.push_back(
                composeListLine(table.displayText(record, mode), number, table.hiddenTail(record)));
            list.positions.push_back(number);
        }
    }
    file.close();
    copy.commit(false);
    return list;
}

std::string countLabel(std::size_t count)
{
    return " " + std::to_string(count) + " poz";
}

} // namespace office
