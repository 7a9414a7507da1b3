#pragma once

#include "browser/list_builder.h"

#include <string>
#include <vector>

namespace office {

// The records of this workstation's last list build, in list order, for the
// list printouts. The list copy in DANE is one file for every workstation on
// the data directory, so another workstation's build may have rewritten it;
// the records are therefore taken from the main file at the positions the
// lines name. A line whose record is no longer at its position (another
// workstation sorted or deleted meanwhile) is looked for by its text; a record
// that is gone is left out. Throws IoError.
std::vector<Record> listedRecords(const ListTable &table, int mode, const RecordList &list,
                                  const std::string &mainFile);

} // namespace office
