#pragma once

#include "browser/list_builder.h"

#include <functional>
#include <string>
#include <vector>

namespace office {

// The records of this workstation's last list build, in list order, for the
// list printouts and valuations. The list copy in DANE is one file for every
// workstation on the data directory, so another workstation's build may have
// rewritten it; the records are therefore taken from the main file at the
// positions the lines name. A line whose record is no longer at its position
// (another workstation sorted or deleted meanwhile) is looked for by its text;
// a record that is gone is left out. Throws IoError.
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
