#pragma once

#include <string>
#include <vector>

namespace office {

// The folders every data directory has (the programs never create folders).
const std::vector<std::string> &dataFolderNames();

// The path made absolute (from the process's current directory) and plain:
// no "." or ".." parts, no trailing slash.
std::string absolutePath(const std::string &path);

// What a workstation needs of a data folder, a network share above all: that it
// exists and takes writes, has the folders, the file the network check opens
// (Admini/siec.dat), and whether file locks work there.
struct DataFolderCheck {
    struct Line {
        enum Kind { Ok, Warning, Error } kind;
        std::string text;
    };
    std::vector<Line> lines;
    bool usable() const; // no errors (a warning leaves it usable)
    bool locksWork = false;
};
DataFolderCheck checkDataFolder(const std::string &path);

} // namespace office
