#pragma once

#include <functional>
#include <optional>
#include <string>

namespace office {

// Admini/id_xx.dat: one signed 32-bit integer, the next record identifier.
constexpr int kFirstFreeIdentifier = 2;

// Creates the counter holding 2 when missing; an existing one (also one another
// workstation creates at the same moment) is left alone.
void ensureIdCounter(const std::string &path);

// Reads the counter, writes it back increased by one and returns the value read,
// all under an operating-system lock on the file, so two workstations saving new
// records at the same moment get different identifiers. Throws IoError.
int takeNextIdentifier(const std::string &path);

int readIdCounter(const std::string &path);
void writeIdCounter(const std::string &path, int value);

// Changes the counter under the same lock: `decide` gets the value the counter
// holds and returns the value to write, or nothing to leave the file alone. No
// workstation takes an identifier between the decision and the write.
// Throws IoError (also when the counter file is missing).
void changeIdCounter(const std::string &path, const std::function<std::optional<int>(int current)> &decide);

} // namespace office
