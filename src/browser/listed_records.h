#pragma once

#include "browser/list_builder.h"

#include <functional>
#include <string>
#include <vector>

namespace office {

class RecordFile;

// A list line leads to its record by the position written in it. Another
// workstation's sort or deletion moves records meanwhile, so before a line's
// record is used, the record found there is checked to be still the line's own:
// it has the identifier the line was built with (an edit keeps that), or, for a
// record without one, it gives the same line text.
bool recordBelongsToLine(const ListTable &table, int mode, const RecordList &list, std::size_t line,
                         const Record &record);

// The record of list line `line` in the open main file: at the position the
// line names when it is still there, else the first record that belongs to the
// line. Its position, with the record in `record`; -1 when no record of the file
// belongs to the line any more. Throws IoError.
int findRecordOfLine(const ListTable &table, int mode, const RecordList &list, std::size_t line, RecordFile &file,
                     Record &record);

// The records of this workstation's last list build, in list order, for the
// list printouts and valuations. The list copy in DANE is one file for every workstation on
// the data directory, so another workstation's build may have rewritten it;
// the records are therefore taken from the main file, each line's record found
// as above; a record that is gone is left out. Throws IoError.
std::vector<Record> listedRecords(const ListTable &table, int mode, const RecordList &list,
                                  const std::string &mainFile);

// The same records handed to `visit` one by one, without a copy of the whole
// list in memory: for long lists that are only read through once. The record
// given lives until `visit` returns. The main file stays readable by others
// and is not rewritten while the records are visited. Throws IoError.
using RecordVisitor = std::function<void(const Record &)>;
void forEachListedRecord(const ListTable &table, int mode, const RecordList &list, const std::string &mainFile,
                         const RecordVisitor &visit);

} // namespace office
