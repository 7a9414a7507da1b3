#pragma once

#include "common/program.h"
#include "common/record.h"

#include <string>
#include <vector>

namespace office {

// Admini/siec.dat in the start-up directory: which data directory this workstation uses.
struct NetworkConfig {
    static constexpr std::size_t kSize = 403;
    std::uint8_t mode = 1; // 1 local, 2 network, anything else: the start-up directory
    std::string localDirectory;
    std::string networkDirectory;

    static NetworkConfig fromRecord(const Record &record);
    Record toRecord() const;
    // The record a program writes when the file is missing.
    static NetworkConfig defaults(const std::string &startDirectory);
};

struct DataDirectory {
    std::string startDirectory;
    NetworkConfig config;
    std::string path; // full path, no trailing slash
};

std::string networkConfigPath(const std::string &startDirectory);

// Creates siec.dat with the defaults when missing, reads it and picks the data
// directory by its mode. Throws IoError (for example when Admini is missing).
DataDirectory resolveDataDirectory(const std::string &startDirectory);

// True when a network data directory answers: mode 2 and its Admini/siec.dat opens.
// Any other mode counts as reachable. Never throws.
bool networkReachable(const DataDirectory &dir);

// The answer Yes to the network question: siec.dat in the start-up directory is
// rewritten with mode 1 and both paths as they were read.
void switchToLocalMode(const DataDirectory &dir);

// The boss role from the second argument after the program name: exactly ten
// characters with a lowercase "s" last; the same in every program.
bool isBoss(Program program, const std::vector<std::string> &arguments);

// The date of the day as YYYY-MM-DD.
std::string todayText(int year, int month, int day);
std::string todayText(); // from the system clock, local time

} // namespace office
