/*
 * Reads the data-folder layout and lays out a data directory from it. DataLayout::parse turns the
 * lines of layout.txt into folders to make, folders whose shipped files are copied, and at most
 * one symbolic link. prepareDataFolder loads that layout and checks the target directory for
 * layout names taken by non-folders or spelled in another case. Only when no problem is found does
 * it create the folders, copy missing shipped files, write the network setting and make the link.
 * missingFolders lets a caller see beforehand whether preparing is needed.
 */
#include "launcher/data_layout.h"

#include "common/files.h"
#include "common/io_error.h"
#include "common/startup.h"

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace office {
namespace {

// Lowers ASCII letters only; other bytes, such as UTF-8 Polish letters, stay as they are.
std::string lower(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// lstat does not follow links, so a dangling symbolic link still counts as existing.
bool exists(const std::string &path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool isSymlink(const std::string &path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string quoted(const std::string &path)
{
    return "\u201E" + path + "\u201D";
}

// A name in `dir` spelled like one of the layout in another letter case. The
// link may share its target's name but for the case: that is allowed when it is
// our link, or the target itself on a file system that ignores the case.
std::vector<std::string> caseProblems(const DataLayout &layout, const std::string &dir)
{
    std::vector<std::string> problems;
    std::error_code error;
    // A directory that cannot be listed sets error and yields no entries, so it reports no
    // problems.
    for (const auto &entry : fs::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        const std::string path = joinPath(dir, name);
        for (const std::string &folder : layout.folders) {
            // Only a name that equals a folder when ASCII case is ignored, but is not exactly
            // equal, is examined; an exact match is the folder itself.
            if (name == folder || lower(name) != lower(folder))
                continue;
            if (name == layout.linkName && folder == layout.linkTarget) {
                const std::string target = joinPath(dir, layout.linkTarget);
                std::error_code same;
                // Accepted when the name leads to the target folder itself, either because the
                // link is in place or because a case-insensitive file system shows the target
                // under the link's spelling.
                if (folderExists(target) && fs::equivalent(path, target, same))
                    continue;
                // Also accepted: a link whose target does not exist yet, recognised by its stored
                // text being exactly linkTarget.
                if (isSymlink(path) && !exists(target) && fs::read_symlink(path, same).string() == layout.linkTarget)
                    continue;
                problems.push_back(quoted(path) + " nie jest dowiązaniem do " + quoted(layout.linkTarget) +
                                   ": przenieś pliki z niego (*.kpw) do " + quoted(target) + " i usuń go");
                continue;
            }
            problems.push_back(quoted(path) + " ma inną pisownię niż " + quoted(folder) + ": zmień nazwę na " +
                               quoted(folder));
        }
    }
    return problems;
}

void makeFolder(const std::string &path)
{
    // EEXIST is tolerated, so a folder that is already there is reused.
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
        throw IoError::fromErrno(path, "utworzenie folderu", errno);
}

} // namespace

DataLayout DataLayout::parse(const std::string &text)
{
    DataLayout layout;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string kind, name, target, rest;
        // Only the first four words are read. A fourth word is an error on a link line, and a
        // third word is an error on folder and copy lines.
        words >> kind >> name >> target >> rest;
        // Blank lines and lines whose first word starts with # are skipped but still counted, so
        // error messages give the right line number.
        if (kind.empty() || kind[0] == '#')
            continue;
        const bool plainName = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
        // Example: "folder A" adds a folder and "link A B" names a link A pointing to B. "folder A
        // B", a second link line or an unknown kind throws LayoutError naming the line.
        if (kind == "folder" && plainName && target.empty())
            layout.folders.push_back(name);
        else if (kind == "copy" && plainName && target.empty())
            layout.copied.push_back(name);
        else if (kind == "link" && plainName && !target.empty() && rest.empty() && layout.linkName.empty()) {
            layout.linkName = name;
            layout.linkTarget = target;
        } else
            throw LayoutError("layout.txt, wiersz " + std::to_string(number) + ": niezrozumiały wpis: " + line);
    }
    return layout;
}

DataLayout DataLayout::load(const std::string &dataRoot)
{
    // The layout is read from the data root, next to the shipped files, not from the directory
    // being prepared.
    return parse(readWholeFile(joinPath(dataRoot, "layout.txt")));
}

PrepareRefused::PrepareRefused(std::vector<std::string> problems)
    : std::runtime_error("Nic nie zmieniono w folderze danych"), problems_(std::move(problems))
{
}

std::vector<std::string> missingFolders(const DataLayout &layout, const std::string &dir)
{
    std::vector<std::string> missing;
    for (const std::string &folder : layout.folders)
        if (!folderExists(joinPath(dir, folder)))
            missing.push_back(folder);
    return missing;
}

PrepareResult prepareDataFolder(const std::string &dataRoot, const std::string &dir)
{
    const DataLayout layout = DataLayout::load(dataRoot);
    const std::string shipped = joinPath(dataRoot, "install");
    // Checked first, so a broken installation throws before the target directory is created.
    for (const std::string &folder : layout.copied)
        if (!folderExists(joinPath(shipped, folder)))
            throw IoError(joinPath(shipped, folder), "odczyt plików instalacji", "brak folderu");

    if (exists(dir) && !folderExists(dir))
        throw PrepareRefused({quoted(dir) + " istnieje i nie jest folderem"});
    std::error_code error;
    // create_directories also makes missing parents; an existing folder is not an error.
    fs::create_directories(dir, error);
    if (error)
        throw IoError(dir, "utworzenie folderu", error.message());

    // Everything is checked before anything is changed.
    std::vector<std::string> problems;
    for (const std::string &folder : layout.folders) {
        const std::string path = joinPath(dir, folder);
        // All problems are gathered before anything is thrown, so the user sees every one at once.
        if (exists(path) && !folderExists(path))
            problems.push_back(quoted(path) + " istnieje, ale nie jest folderem");
    }
    for (std::string &problem : caseProblems(layout, dir))
        problems.push_back(std::move(problem));
    if (!problems.empty())
        throw PrepareRefused(std::move(problems));

    PrepareResult result;
    for (const std::string &folder : layout.folders) {
        const std::string path = joinPath(dir, folder);
        if (!folderExists(path)) {
            // Only folders missing at this point are made and counted, so a second run makes none.
            makeFolder(path);
            ++result.foldersMade;
        }
    }
    for (const std::string &folder : layout.copied) {
        makeFolder(joinPath(dir, folder));
        for (const auto &entry : fs::directory_iterator(joinPath(shipped, folder))) {
            if (!entry.is_regular_file())
                continue;
            const std::string name = entry.path().filename().string();
            const std::string target = joinPath(joinPath(dir, folder), name);
            // A shipped file that is already present is kept whatever its content.
            if (exists(target)) {
                ++result.filesKept;
                continue;
            }
            // A false result from createIfMissing is counted as kept, like a file found already
            // present.
            if (!createIfMissing(target, readWholeFile(entry.path().string())))
                ++result.filesKept;
            else
                ++result.filesCopied;
        }
    }
    // The workstation setting of a program started in the folder itself, and the
    // file a workstation in network mode looks for on a share.
    if (folderExists(joinPath(dir, "Admini"))) {
        // Only when an Admini folder exists. The default network setting is written as the raw
        // bytes of its record, and createIfMissing is used so an existing setting file is left
        // alone.
        const Record network = NetworkConfig::defaults(dir).toRecord();
        createIfMissing(networkConfigPath(dir),
                        std::string_view(reinterpret_cast<const char *>(network.data()), network.bytes().size()));
    }
    if (!layout.linkName.empty()) {
        const std::string link = joinPath(dir, layout.linkName);
        // Nothing is made when any entry, even a dangling link, already holds the link's name; the
        // new link stores linkTarget exactly as written.
        if (!exists(link)) {
            if (::symlink(layout.linkTarget.c_str(), link.c_str()) != 0)
                throw IoError::fromErrno(link, "utworzenie dowiązania", errno);
            result.linkMade = true;
        }
    }
    return result;
}

} // namespace office
