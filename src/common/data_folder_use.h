#pragma once

#include "common/data_files.h"

#include <string>

namespace office {

// The file in the data folder whose shared lock every program (and a backup)
// holds for as long as it works on the folder; a restore takes it exclusively,
// so it never replaces a folder that somebody works on. The file has no content.

// The shared hold of a program on its data folder; given up with the object or
// when the process ends, however it ends. Never throws: a folder where the file
// cannot be made is simply not held.
class DataFolderUse {
public:
    enum class State { Held, LocksUnsupported, NotHeld };
    explicit DataFolderUse(std::string dataDirectory);
    DataFolderUse(const DataFolderUse &) = delete;
    DataFolderUse &operator=(const DataFolderUse &) = delete;
    ~DataFolderUse();

    State state() const { return state_; }
    const std::string &dataDirectory() const { return dataDirectory_; }

private:
    std::string dataDirectory_;
    int fd_ = -1;
    State state_ = State::NotHeld;
};

// The exclusive hold a restore needs, taken without waiting.
class DataFolderExclusive {
public:
    enum class State { Held, InUse, LocksUnsupported };
    explicit DataFolderExclusive(const std::string &dataDirectory); // throws IoError
    DataFolderExclusive(const DataFolderExclusive &) = delete;
    DataFolderExclusive &operator=(const DataFolderExclusive &) = delete;
    ~DataFolderExclusive();

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::InUse;
};

} // namespace office
