/*
 * Reads backup archives made by makeBackup, either only to check them or to restore them.
 * readArchive walks a tar archive entry by entry through libarchive and refuses names that could
 * leave the target folder. It hands each regular file to an ArchiveVisitor in pieces and each
 * folder or link whole. readAndCheck fills the visitor's callbacks: it hashes every file, collects
 * the manifest text and, when given a target folder, writes files, folders and links there, then
 * compares what was read with the parsed manifest. restoreBackup holds the data folder
 * exclusively, unpacks into a hidden scratch folder beside it, and swaps the folders by rename
 * only after the check.
 */
#include "common/backup.h"

#include "common/backup_archive.h"
#include "common/data_files.h"
#include "common/data_folder_use.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/record_lock.h"
#include "common/rewrite_lock.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace office {
namespace {

using namespace backup_archive;
namespace fs = std::filesystem;

// Frees the libarchive reader on every way out of readArchive, exceptions included.
struct ArchiveReader {
    archive *a = archive_read_new();
    ~ArchiveReader() { archive_read_free(a); }
};

// A path of the manifest as backup.cpp escapes it (\t, \n, \\).
std::string unescaped(const std::string &text)
{
    // A backslash and the character after it become one character: "\t" a tab, "\n" a line break,
    // and any other character stands for itself, so "\\" gives one backslash. A lone backslash at
    // the end is kept as it is.
    std::string path;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            path += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            path += text[i];
        }
    }
    return path;
}

// A path from an archive that stays inside the folder it is unpacked into.
bool safeRelative(const std::string &path)
{
    // Refuses empty and absolute paths and any path with an empty, "." or ".." component. So
    // "a//b" and "DANE/../x" fail, while "DANE/PLIK" passes.
    if (path.empty() || path[0] == '/')
        return false;
    std::size_t start = 0;
    for (;;) {
        const auto end = path.find('/', start);
        const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

std::vector<BackupEntry> parseManifest(const std::string &archivePath, const std::string &text)
{
    std::vector<BackupEntry> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Blank lines and the "#" heading lines are skipped.
        if (line.empty() || line[0] == '#')
            continue;
        const auto first = line.find('\t');
        const auto second = first == std::string::npos ? first : line.find('\t', first + 1);
        // The hash field must be exactly 64 characters, the length of a hex SHA-256, and there
        // must be a second tab ending the size field.
        if (second == std::string::npos || first != 64)
            throw IoError(archivePath, "sprawdzenie kopii", "uszkodzony wiersz spisu kopii: " + line);
        BackupEntry e;
        e.sha256 = line.substr(0, first);
        try {
            // stoull throws when no number can be read or it is out of range. Both cases become
            // the same damaged-line error.
            e.size = std::stoull(line.substr(first + 1, second - first - 1));
        } catch (const std::exception &) {
            throw IoError(archivePath, "sprawdzenie kopii", "uszkodzony wiersz spisu kopii: " + line);
        }
        // Unescaped so the path compares equal to the names read from the archive.
        e.path = unescaped(line.substr(second + 1));
        entries.push_back(std::move(e));
    }
    return entries;
}

// Reads an archive entry by entry: `onFile` gets each regular file's name and
// data in pieces; directories and links go to `onOther`.
struct ArchiveVisitor {
    // readArchive calls beginFile once per regular file, then fileData for each block in order,
    // then endFile. other gets folders and links. Each callback is called without a check, so all
    // four must be set.
    std::function<void(const std::string &name, const struct stat &st)> beginFile;
    std::function<void(const char *data, std::size_t size)> fileData;
    std::function<void()> endFile;
    std::function<void(const std::string &name, unsigned type, const std::string &target, const struct stat &st)>
        other;
};

void readArchive(const std::string &archivePath, const ArchiveVisitor &visit)
{
    ArchiveReader reader;
    // Only tar is accepted, behind any compression filter, so both the zstd and the plain archives
    // of makeBackup can be read.
    archive_read_support_format_tar(reader.a);
    archive_read_support_filter_all(reader.a);
    if (archive_read_open_filename(reader.a, archivePath.c_str(), kChunk) != ARCHIVE_OK)
        throw archiveError(archivePath, "otwarcie kopii", reader.a);
    archive_entry *entry = nullptr;
    for (;;) {
        const int r = archive_read_next_header(reader.a, &entry);
        if (r == ARCHIVE_EOF)
            break;
        // ARCHIVE_WARN and ARCHIVE_OK go on; anything lower ends the reading with the library's
        // message.
        if (r < ARCHIVE_WARN)
            throw archiveError(archivePath, "odczyt kopii", reader.a);
        const char *utf8 = archive_entry_pathname_utf8(entry);
        // The UTF-8 name comes first; the raw name is the fallback.
        const char *raw = utf8 ? utf8 : archive_entry_pathname(entry);
        // A damaged header may hold no name at all.
        if (!raw)
            throw IoError(archivePath, "odczyt kopii", "wpis kopii bez nazwy (kopia jest uszkodzona)");
        std::string name = raw;
        // Trailing slashes of folder entries are stripped, so "DANE/" is checked as "DANE". A lone
        // "/" is kept, and safeRelative then refuses it.
        while (name.size() > 1 && name.back() == '/')
            name.pop_back();
        // Checked before any callback runs, so nothing is written for a refused name.
        if (!safeRelative(name))
            throw IoError(archivePath, "odczyt kopii", "niedozwolona ścieżka w kopii: " + name);
        struct stat st {};
        // Only the permission bits and the modification time reach the callbacks; the other fields
        // stay zero.
        st.st_mode = archive_entry_perm(entry);
        st.st_mtime = archive_entry_mtime(entry);
        st.st_mtim.tv_nsec = archive_entry_mtime_nsec(entry);
        const unsigned type = archive_entry_filetype(entry);
        if (type == AE_IFREG) {
            visit.beginFile(name, st);
            const void *block = nullptr;
            std::size_t size = 0;
            la_int64_t offset = 0;
            std::int64_t expected = 0;
            for (;;) {
                const int d = archive_read_data_block(reader.a, &block, &size, &offset);
                if (d == ARCHIVE_EOF)
                    break;
                if (d < ARCHIVE_WARN)
                    throw archiveError(archivePath, "odczyt kopii (" + name + ")", reader.a);
                // The callbacks only append, so each block must start where the previous one
                // ended. A file whose blocks leave a gap is refused.
                if (offset != expected)
                    throw IoError(archivePath, "odczyt kopii", "plik z lukami w kopii: " + name);
                visit.fileData(static_cast<const char *>(block), size);
                expected += la_int64_t(size);
            }
            visit.endFile();
        } else if (type == AE_IFDIR || type == AE_IFLNK) {
            const char *target = type == AE_IFLNK ? archive_entry_symlink_utf8(entry) : nullptr;
            if (type == AE_IFLNK && !target)
                target = archive_entry_symlink(entry);
            visit.other(name, type, target ? target : "", st);
        } else {
            throw IoError(archivePath, "odczyt kopii", "nieobsługiwany rodzaj wpisu w kopii: " + name);
        }
    }
}

// Compares what was read with the manifest.
void checkAgainstManifest(const std::string &archivePath, const std::vector<BackupEntry> &read,
                          const std::vector<BackupEntry> &manifest)
{
    // A path listed twice keeps its later line.
    std::map<std::string, const BackupEntry *> listed;
    for (const BackupEntry &e : manifest)
        listed[e.path] = &e;
    // Each file read must be listed with the same size and sum. Erasing it after the match means a
    // second archive file of the same name is reported as outside the list.
    for (const BackupEntry &e : read) {
        const auto found = listed.find(e.path);
        if (found == listed.end())
            throw IoError(archivePath, "sprawdzenie kopii", "plik spoza spisu kopii: " + e.path);
        if (found->second->size != e.size || found->second->sha256 != e.sha256)
            throw IoError(archivePath, "sprawdzenie kopii",
                          "plik " + e.path + " nie zgadza się ze spisem kopii (rozmiar lub suma SHA-256)");
        listed.erase(found);
    }
    // Whatever is left was listed but never read. The map is sorted, so the first such path is
    // named.
    if (!listed.empty())
        throw IoError(archivePath, "sprawdzenie kopii", "brak w kopii pliku ze spisu: " + listed.begin()->first);
}

// Local time as year, month, day, a dash, then hours, minutes and seconds, used in the set-aside
// folder's name.
std::string timeStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

namespace {

// Reads the whole archive, hashing every file; `write` (when given) gets the
// files, folders and links to put on disk. Returns the manifest after checking.
std::vector<BackupEntry> readAndCheck(const std::string &archivePath, const std::string &into)
{
    // State shared by the callbacks for the file in progress. It relies on readArchive's begin,
    // data, end order.
    std::vector<BackupEntry> read;
    std::string manifest;
    bool haveManifest = false;
    std::unique_ptr<Sha256> sum;
    BackupEntry current;
    bool isManifest = false;
    int out = -1;
    std::string outPath;
    struct stat outStat {};
    // Closes a file left open when an exception leaves in the middle of it.
    struct Closer {
        int &fd;
        ~Closer()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } closer{out};
    // Files and links are written even when their folder's entry has not come before them.
    auto makeParents = [&](const std::string &relative) {
        const fs::path parent = fs::path(joinPath(into, relative)).parent_path();
        std::error_code error;
        fs::create_directories(parent, error);
        if (error)
            throw IoError::fromErrno(parent.string(), "utworzenie folderu", error.value());
    };
    ArchiveVisitor visit;
    visit.beginFile = [&](const std::string &name, const struct stat &st) {
        // The manifest is told apart only by its name at the archive's top. Its bytes are gathered
        // as text, not hashed and not written out.
        isManifest = name == kBackupManifest;
        current = {name, 0, {}};
        sum = std::make_unique<Sha256>();
        if (isManifest) {
            if (haveManifest)
                throw IoError(archivePath, "sprawdzenie kopii", "dwa spisy w jednej kopii");
            haveManifest = true;
            manifest.clear();
            return;
        }
        if (!into.empty()) {
            makeParents(name);
            outPath = joinPath(into, name);
            outStat = st;
            // O_EXCL fails when the path already exists, e.g. a second archive entry of the same
            // name. The file stays 0600 until endFile sets the archived mode.
            out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (out < 0)
                throw IoError::fromErrno(outPath, "odtworzenie pliku", errno);
        }
    };
    visit.fileData = [&](const char *data, std::size_t size) {
        if (isManifest) {
            manifest.append(data, size);
            return;
        }
        sum->add(data, size);
        current.size += size;
        if (out >= 0)
            writeAll(out, outPath, data, size);
    };
    visit.endFile = [&] {
        if (isManifest)
            return;
        // hex ends this sum; beginFile makes a fresh one for the next file.
        current.sha256 = sum->hex();
        read.push_back(current);
        // Mode and time are set after all the data, since writing would change the time. fsync
        // runs before close so the data are on disk before the folders are swapped.
        if (out >= 0) {
            ::fchmod(out, outStat.st_mode & 07777);
            const timespec times[2] = {{outStat.st_mtime, outStat.st_mtim.tv_nsec},
                                       {outStat.st_mtime, outStat.st_mtim.tv_nsec}};
            ::futimens(out, times);
            if (::fsync(out) != 0 || ::close(out) != 0) {
                // Reset before throwing so Closer does not close the descriptor a second time.
                out = -1;
                throw IoError::fromErrno(outPath, "odtworzenie pliku", errno);
            }
            out = -1;
        }
    };
    visit.other = [&](const std::string &name, unsigned type, const std::string &target, const struct stat &st) {
        // Verification only: folders and links need no action.
        if (into.empty())
            return;
        const std::string path = joinPath(into, name);
        if (type == AE_IFDIR) {
            std::error_code error;
            // create_directories accepts a folder that makeParents already made; chmod then gives
            // it the archived mode.
            fs::create_directories(path, error);
            if (error)
                throw IoError::fromErrno(path, "utworzenie folderu", error.value());
            ::chmod(path.c_str(), st.st_mode & 07777);
            return;
        }
        // A link of the data folder points inside it ("Dokumenty" -> "DOKUMENTY").
        if (!safeRelative(target))
            throw IoError(archivePath, "odczyt kopii", "dowiązanie poza folder danych: " + name + " -> " + target);
        makeParents(name);
        if (::symlink(target.c_str(), path.c_str()) != 0)
            throw IoError::fromErrno(path, "odtworzenie dowiązania", errno);
    };
    // The whole archive is read before the check. In a restore, every file is already in the
    // scratch folder when a mismatch is found, and Cleanup then removes it.
    readArchive(archivePath, visit);
    if (!haveManifest)
        throw IoError(archivePath, "sprawdzenie kopii", "brak spisu kopii (" + std::string(kBackupManifest) + ")");
    const std::vector<BackupEntry> entries = parseManifest(archivePath, manifest);
    checkAgainstManifest(archivePath, read, entries);
    return entries;
}

} // namespace

std::vector<BackupEntry> verifyBackup(const std::string &archivePath)
{
    return readAndCheck(archivePath, {});
}

RestoreResult restoreBackup(const std::string &dataDirectory, const std::string &archivePath, bool withoutLockCheck)
{
    // Trailing slashes are removed so parent_path and filename name the folder itself; a lone "/"
    // is kept.
    std::string folder = dataDirectory;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // symlink_status makes a dangling link at that path count as existing.
    const bool existing = fs::exists(fs::symlink_status(folder));
    // Held until return, so no program can start on the folder during the swap.
    std::unique_ptr<DataFolderExclusive> hold;
    if (existing) {
        hold = std::make_unique<DataFolderExclusive>(folder);
        if (hold->state() == DataFolderExclusive::State::InUse)
            throw IoError(folder, "odtworzenie kopii",
                          "folder danych jest w użyciu: zamknij na wszystkich stanowiskach programy pracujące na "
                          "tych danych (i poczekaj na koniec wykonywanej kopii), a potem ponów odtworzenie");
        if (hold->state() == DataFolderExclusive::State::LocksUnsupported && !withoutLockCheck)
            throw IoError(folder, "odtworzenie kopii",
                          "blokady plików nie działają w tym folderze, więc nie da się sprawdzić, czy ktoś na nim "
                          "pracuje; upewnij się, że wszystkie programy są zamknięte, i użyj opcji --bez-blokad");
    }
    const fs::path target(folder);
    // The scratch folder shares the data folder's parent, which keeps the final rename within one
    // file system. For "/srv/DANE" it becomes "/srv/.DANE.odtwarzanie-" with the Xs replaced by
    // mkdtemp.
    std::string scratch = (target.parent_path() / ("." + target.filename().string() + ".odtwarzanie-XXXXXX")).string();
    if (!::mkdtemp(scratch.data()))
        throw IoError::fromErrno(scratch, "utworzenie folderu", errno);
    struct Cleanup {
        std::string path;
        bool done = false;
        ~Cleanup()
        {
            if (!done) {
                std::error_code ignored;
                fs::remove_all(path, ignored);
            }
        }
    } cleanup{scratch};
    // The archive is unpacked and checked in full before the data folder is touched.
    const std::vector<BackupEntry> entries = readAndCheck(archivePath, scratch);
    ::chmod(scratch.c_str(), 0777 & ~[] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }());

    RestoreResult result;
    result.files = entries.size();
    if (existing) {
        std::string aside = folder + ".przed-odtworzeniem-" + timeStamp();
        // If the stamped name is taken, the suffixes -2, -3 and so on are tried, each with a fresh
        // time stamp.
        for (int n = 2; fs::exists(fs::symlink_status(aside)); ++n)
            aside = folder + ".przed-odtworzeniem-" + timeStamp() + "-" + std::to_string(n);
        if (::rename(folder.c_str(), aside.c_str()) != 0)
            throw IoError::fromErrno(folder, "odłożenie folderu danych", errno);
        if (::rename(scratch.c_str(), folder.c_str()) != 0) {
            // errno is saved before the rename back, which could overwrite it. That rename tries
            // to put the old folder where it was.
            const int error = errno;
            ::rename(aside.c_str(), folder.c_str());
            throw IoError::fromErrno(folder, "odtworzenie kopii", error);
        }
        result.setAside = aside;
    } else if (::rename(scratch.c_str(), folder.c_str()) != 0) {
        throw IoError::fromErrno(folder, "odtworzenie kopii", errno);
    }
    // Set only after the rename, when the scratch path no longer exists.
    cleanup.done = true;
    return result;
}

} // namespace office
