/*
 * Finds the suite's programs and the data root relative to the launcher's own folder, reads and
 * writes the one-line file that remembers the start-up folder, lays out data folders, and builds a
 * ProgramStart from an executable, a folder and the role arguments. The functions share no state
 * except the fixed programs table. For a network share, setUpStartFolder prepares the share before
 * it points the workstation at it.
 */
#include "launcher/suite.h"

#include "common/codepage.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "common/startup.h"
#include "launcher/data_layout.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace office {
namespace {

// The first argument only holds the place; the second is the role.
constexpr const char *kPlaceHolder = "biuro";
// The two roles differ only in this second argument, and roleArguments picks one of these two
// tokens.
constexpr const char *kUserRole = "uzytkownik";
constexpr const char *kBossRole = "rola-szefs";

// fileExists is checked first, so a missing path gives false. access with X_OK then requires
// execute permission for the current user.
bool executable(const std::string &path)
{
    return fileExists(path) && ::access(path.c_str(), X_OK) == 0;
}

// This is purely lexical: ".." is collapsed without touching the disk, so symlinks are not
// resolved. For example, "/b/src/launcher/../stock/stock" becomes "/b/src/stock/stock".
std::string normal(const std::string &path)
{
    return fs::path(path).lexically_normal().string();
}

} // namespace

std::vector<std::string> roleArguments(Role role)
{
    return {kPlaceHolder, role == Role::Boss ? kBossRole : kUserRole};
}

const std::vector<SuiteProgram> &suitePrograms()
{
    // The table is built once, on the first call. Its order is the order of the window's buttons.
    // findSuiteProgram hands out pointers into it, which stay valid because the vector is never
    // changed.
    static const std::vector<SuiteProgram> programs = {
        {"invoicing", "Fakturowanie", "invoicing"},
        {"producers", "Producenci", "contacts"},
        {"clients", "Klienci", "contacts"},
        {"stock", "Magazyn", "stock"},
    };
    return programs;
}

// Matches by exact executable name and returns nullptr for an unknown name, which runLauncher
// treats as a usage error.
const SuiteProgram *findSuiteProgram(const std::string &name)
{
    for (const SuiteProgram &program : suitePrograms())
        if (program.name == name)
            return &program;
    return nullptr;
}

std::optional<std::string> findProgram(const std::string &ownFolder, const SuiteProgram &program)
{
    // The installed copy beside the launcher wins over the build tree. For example, ownFolder
    // "/b/src/launcher" and the program stock give "/b/src/launcher/stock", then
    // "/b/src/stock/stock".
    for (const std::string &path : {joinPath(ownFolder, program.name),
                                    normal(joinPath(ownFolder, "../" + program.buildFolder + "/" + program.name))})
        if (executable(path))
            return path;
    return std::nullopt;
}

std::optional<std::string> findDataRoot(const std::string &ownFolder, const std::string &sourceData)
{
    // The installation is tried first: ownFolder "/usr/lib/biuro" gives "/usr/share/biuro". An
    // empty sourceData is skipped.
    for (const std::string &root : {normal(joinPath(ownFolder, "../../share/biuro")), sourceData})
        if (!root.empty() && fileExists(joinPath(root, "layout.txt")))
            return root;
    return std::nullopt;
}

std::optional<std::string> loadStartFolder(const std::string &configFile)
{
    if (!fileExists(configFile))
        return std::nullopt;
    std::string text = readWholeFile(configFile);
    // Only the first line counts, and anything after the first newline is ignored.
    const auto end = text.find('\n');
    if (end != std::string::npos)
        text.resize(end);
    // An empty or relative first line reads as no saved folder, so the programs are never started
    // in a folder relative to an unknown current directory.
    if (text.empty() || text[0] != '/')
        return std::nullopt;
    return text;
}

void saveStartFolder(const std::string &configFile, const std::string &folder)
{
    std::error_code error;
    // The settings folder may not exist yet on a fresh account, so it is created first. The
    // error_code form lets the failure become an IoError that names the file.
    fs::create_directories(fs::path(configFile).parent_path(), error);
    if (error)
        throw IoError(configFile, "utworzenie folderu ustawień", error.message());
    writeFileAtomically(configFile, folder + "\n");
}

void pointAtShare(const std::string &startFolder, const std::string &share)
{
    if (!folderExists(joinPath(share, "Admini")))
        throw ShareError("W folderze sieciowym " + share + " nie ma folderu Admini: to nie jest folder danych.");
    // Starts from the configuration already resolved for the start-up folder, so other fields keep
    // their values and only mode and the two directories change.
    NetworkConfig config = resolveDataDirectory(startFolder).config;
    config.mode = 2;
    config.localDirectory = startFolder;
    config.networkDirectory = share;
    // Both paths are measured in UTF-8 characters, not bytes, and checked before anything is
    // written, so a path that is too long leaves siec.dat as it was.
    for (const std::string *path : {&config.localDirectory, &config.networkDirectory})
        if (utf8Length(*path) > 200)
            throw ShareError("Ścieżka dłuższa niż 200 znaków: " + *path);
    writeAllRecords(networkConfigPath(startFolder), {config.toRecord()});
}

std::string setUpStartFolder(FolderKind kind, const std::string &dataRoot, const std::string &folder,
                             const std::string &workstation)
{
    // The chosen folder is prepared first. For a share, this is the share itself.
    prepareDataFolder(dataRoot, folder);
    if (kind != FolderKind::NetworkShare)
        return folder;
    // The workstation's own folder is prepared too, then pointed at the share, and it becomes the
    // start-up folder.
    prepareDataFolder(dataRoot, workstation);
    pointAtShare(workstation, folder);
    return workstation;
}

std::string dataDirectoryOf(const std::string &startFolder)
{
    return resolveDataDirectory(startFolder).path;
}

std::optional<ProgramStart> programStart(const std::string &ownFolder, const SuiteProgram &program,
                                         const std::string &startFolder, Role role)
{
    // Nothing is returned when neither candidate location holds an executable file.
    const auto executable = findProgram(ownFolder, program);
    if (!executable)
        return std::nullopt;
    return ProgramStart{*executable, startFolder, roleArguments(role)};
}

} // namespace office
