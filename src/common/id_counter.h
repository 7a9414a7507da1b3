#pragma once

#include "common/record.h"

#include <functional>
#include <optional>
#include <string>

namespace office {

// Every counter of the suite (record identifiers, document numbers) is a small
// file changed in place under an operating-system lock on it: a workstation
// reads the value, advances it and writes it back before any other may read it,
// so no value is ever handed out twice.

// Creates the counter file holding `initial` when it does not exist; an existing
// one (also one another workstation creates at the same moment) is left alone.
void ensureCounterFile(const std::string &path, const Record &initial);

// Under the lock: `change` gets the record the file holds (the first recordSize
// bytes) and returns true to have the changed record written back. Throws
// IoError when the file is missing, shorter than a record or cannot be written;
// an exception thrown by `change` leaves the file as it was.
void changeCounterFile(const std::string &path, std::size_t recordSize, const std::function<bool(Record &)> &change);

// Admini/id_xx.dat: one signed 32-bit integer, the next record identifier.
constexpr int kFirstFreeIdentifier = 2;

// Creates the counter holding 2 when missing.
void ensureIdCounter(const std::string &path);

// Reads the counter, writes it back increased by one and returns the value read,
// all under the counter's lock, so two workstations saving new records at the
// same moment get different identifiers. Throws IoError.
int takeNextIdentifier(const std::string &path);

int readIdCounter(const std::string &path);
void writeIdCounter(const std::string &path, int value);

// Changes the counter under the same lock: `decide` gets the value the counter
// holds and returns the value to write, or nothing to leave the file alone. No
// workstation takes an identifier between the decision and the write.
// Throws IoError (also when the counter file is missing).
void changeIdCounter(const std::string &path, const std::function<std::optional<int>(int current)> &decide);

} // namespace office
