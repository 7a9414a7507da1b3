#pragma once

#include "browser/list_table.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace office {

// The list as the last build left it: one line per listed record, in list order.
// Line layout (characters, 1-based): 1-100 display text, 101-120 the record's
// 1-based position in the main file, then the program's hidden tail.
struct RecordList {
    std::vector<std::string> lines; // Windows-1250
    std::vector<int> positions;     // 1-based record number of each line
    std::vector<std::string> identifiers; // the identifier of each line's record
};

std::string composeListLine(const std::string &display, int recordNumber, const std::string &tail);
// The same into a line kept from an earlier build (its memory is used again).
void composeListLine(std::string &line, std::string_view display, int recordNumber, std::string_view tail);

// The record number a line leads to: the digits among columns 101-110, other
// characters skipped; 0 when there are none.
int recordNumberOfLine(const std::string &line);

using RecordFilter = std::function<bool(const Record &)>;

// BudujListe: reads the main file once, lists every record that the table's view
// settings and the filter (when given) let through, and rewrites the list copy
// with exactly those records in list order. Throws IoError.
RecordList buildList(const ListTable &table, int mode, const std::string &mainFile,
                     const std::string &listCopy, const RecordFilter &filter = {});
// The same into a list kept from an earlier build, whose memory it uses again;
// when it throws, `into` holds no list to show.
void buildList(RecordList &into, const ListTable &table, int mode, const std::string &mainFile,
               const std::string &listCopy, const RecordFilter &filter = {});

// The count label: " " + count + " poz".
std::string countLabel(std::size_t count);

} // namespace office
