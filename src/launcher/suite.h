#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace office {

// The role the launcher starts a program with.
enum class Role { User, Boss };

// The arguments that carry the role: the programs read the second one after
// their name (ten characters with a lowercase "s" last make the boss).
std::vector<std::string> roleArguments(Role role);

// The four programs the launcher starts.
struct SuiteProgram {
    std::string name;        // the executable
    std::string title;       // the launcher's caption
    std::string buildFolder; // its folder in a build tree (src/<buildFolder>/<name>)
};
const std::vector<SuiteProgram> &suitePrograms();
const SuiteProgram *findSuiteProgram(const std::string &name);

// Where a program is, seen from the launcher's own folder: beside it when
// installed (lib/biuro/), in its own folder of a build tree. The first
// executable file among them, or nothing.
std::optional<std::string> findProgram(const std::string &ownFolder, const SuiteProgram &program);

// The data root (layout.txt and install/): share/biuro of an installation
// beside ../../ of the launcher's folder, else `sourceData` (the repository's
// data/ the launcher was built from). Nothing when neither holds layout.txt.
std::optional<std::string> findDataRoot(const std::string &ownFolder, const std::string &sourceData);

// The start-up folder the launcher starts the programs in, remembered in one
// line of UTF-8 text in `configFile`. Nothing when none is saved yet.
std::optional<std::string> loadStartFolder(const std::string &configFile);
void saveStartFolder(const std::string &configFile, const std::string &folder); // throws IoError

// A workstation working on a network share: Admini/siec.dat of its start-up
// folder names the share (mode 2) and keeps the start-up folder as the local
// data directory to fall back on. Throws IoError; ShareError when a path is too
// long for the file or the share has no Admini folder.
void pointAtShare(const std::string &startFolder, const std::string &share);

class ShareError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the user chose on the first start (or later with "Zmień folder").
enum class FolderKind { NewLocal, ExistingLocal, NetworkShare };

// Lays out what the choice needs from the shipped files in the data root and
// returns the start-up folder to start the programs in: the chosen folder
// itself for a local one; for a share, `workstation` (this computer's own
// folder, prepared as well) pointed at the share. Only what is missing is
// added. Throws PrepareRefused, ShareError, IoError.
std::string setUpStartFolder(FolderKind kind, const std::string &dataRoot, const std::string &folder,
                             const std::string &workstation);

// The data directory the programs started in `startFolder` work on (siec.dat
// decides; it is created as a program would when missing). Throws IoError.
std::string dataDirectoryOf(const std::string &startFolder);

// How a program is started: its executable, the start-up folder as its current
// directory, the role arguments. Nothing when the program is not found.
struct ProgramStart {
    std::string executable;
    std::string folder;
    std::vector<std::string> arguments;
};
std::optional<ProgramStart> programStart(const std::string &ownFolder, const SuiteProgram &program,
                                         const std::string &startFolder, Role role);

} // namespace office
