#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace office {

// The layout of a data directory as data/layout.txt lists it (installed as
// share/biuro/layout.txt): scripts/prepare_data.sh and the launcher both read
// it, so a folder laid out by either is the same.
struct DataLayout {
    std::vector<std::string> folders; // made when missing
    std::vector<std::string> copied;  // folders whose shipped files are copied when missing
    std::string linkName;             // a symbolic link linkName -> linkTarget, when named
    std::string linkTarget;

    // Throws LayoutError for a line it does not understand.
    static DataLayout parse(const std::string &text);
    // layout.txt in the data root. Throws IoError or LayoutError.
    static DataLayout load(const std::string &dataRoot);
};

class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A folder that cannot be prepared without risking the data in it; nothing was
// changed. Each problem is one sentence naming the path.
class PrepareRefused : public std::runtime_error {
public:
    explicit PrepareRefused(std::vector<std::string> problems);
    const std::vector<std::string> &problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

struct PrepareResult {
    int foldersMade = 0;
    int filesCopied = 0;
    int filesKept = 0; // shipped files already there, left as they were
    bool linkMade = false;
};

// Makes `dir` a ready data directory from the shipped files in the data root
// (dataRoot/install/<folder>/...): creates the missing folders, copies the
// missing shipped files, adds the link. Nothing that exists is overwritten.
// Refuses (PrepareRefused, nothing changed) when a name of the layout is taken
// by a file, or is spelled in another letter case, which would split the data
// in two. Throws IoError when a folder or file cannot be made.
PrepareResult prepareDataFolder(const std::string &dataRoot, const std::string &dir);

// The layout's folders that `dir` lacks (all of them for a missing dir).
std::vector<std::string> missingFolders(const DataLayout &layout, const std::string &dir);

} // namespace office
