#pragma once

#include "browser/list_table.h"

#include <string>

namespace office {

class Collation;

// The sort key of a record: the field's characters as stored from column 1,
// spaces up to column 79 and the 1-based record number from column 80, 100
// characters in all (Windows-1250). Equal fields thus keep the order of their
// record numbers compared as text: 12 before 3.
std::string sortKeyText(const Record &record, const SortField &field, int recordNumber);

// The question asked before sorting.
std::string sortQuestion(const SortField &field);

// Sorts the main file by the field in the locale order, letter case ignored.
// The records go in ascending order to the scratch file (DANE/spis.bak), which
// stays; the main file is then replaced whole by them, in that order or from the
// last to the first. A failure leaves the main file as it was. Throws IoError.
void sortMainFile(const std::string &mainFile, const std::string &scratchFile, std::size_t recordSize,
                  const SortField &field, bool descending, const Collation &collation);

} // namespace office
