#pragma once

#include "browser/list_table.h"

#include <string>

namespace office {

class Collation;

// The question asked before sorting.
std::string sortQuestion(const SortField &field);

// Sorts the main file by the field in the locale order, letter case ignored;
// records with equal fields keep the order of their record numbers compared as
// text (12 before 3), as a key of the field padded to 79 columns and followed
// by the record number orders them.
// The new order goes to the scratch file (DANE/spis.bak) first; once complete,
// it takes the place of the main file in one step, and the scratch file then
// holds the records in ascending order. The two files swap their space rather
// than give it back and take it anew. Holds the main file's RewriteLock
// throughout. A failure leaves the main file as it was, or already sorted
// whole. Throws IoError.
void sortMainFile(const std::string &mainFile, const std::string &scratchFile, std::size_t recordSize,
                  const SortField &field, bool descending, const Collation &collation);

} // namespace office
