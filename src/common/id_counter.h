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

// What is wrong with a counter that cannot give an identifier: shorter than its
// 4 bytes, or holding a value below 1 (no identifier is zero or negative). Empty
// for a sound counter. Read under the counter's lock. Throws IoError.
std::string idCounterDamage(const std::string &path);

// How an identifier was handed out when the counter could not be taken as it was.
struct CounterRepair {
    enum class Kind { None, Damaged, Behind };
    Kind kind = Kind::None;
    std::string damage;    // Damaged: what was wrong (as idCounterDamage says)
    int was = 0;           // Behind: the value the counter held
    long long largest = 0; // the largest identifier the main file held
};

// The one read-advance-write of an identifier counter. Under an operating-system
// lock on the counter file, so two workstations saving new records at the same
// moment get different identifiers:
// 1. the identifier is the counter's value, but never one the main file already
//    has or had: `largestInUse` (asked under the lock, after the counter was
//    read) gives the largest identifier in the main file, and a damaged counter,
//    or one not above that identifier, starts again from it + 1 (`repair` says so);
// 2. `store` stores the record with that identifier; it returns false when it
//    refuses to;
// 3. only a stored record writes the counter, as the identifier + 1. A refused
//    store, or one that throws, leaves the counter exactly as it was.
// Returns the identifier stored, nothing when the store refused. Throws IoError
// (also when the main file holds 2147483647, the largest identifier there is).
std::optional<int> issueIdentifier(const std::string &path, const std::function<long long()> &largestInUse,
                                   const std::function<bool(int identifier)> &store,
                                   CounterRepair *repair = nullptr);

// issueIdentifier for a caller that stores nothing and knows no main file:
// the identifier taken, the counter advanced past it.
int takeNextIdentifier(const std::string &path);

int readIdCounter(const std::string &path);
void writeIdCounter(const std::string &path, int value);

// Changes the counter under the same lock: `decide` gets the value the counter
// holds (nothing when it is damaged, see idCounterDamage) and returns the value
// to write, or nothing to leave the file alone. No workstation takes an
// identifier between the decision and the write.
// Throws IoError (also when the counter file is missing).
void changeIdCounter(const std::string &path,
                     const std::function<std::optional<int>(std::optional<int> current)> &decide);

} // namespace office
