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
#include <openssl/evp.h>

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

Sha256::Sha256() : context_(EVP_MD_CTX_new())
{
    EVP_DigestInit_ex(static_cast<EVP_MD_CTX *>(context_), EVP_sha256(), nullptr);
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX *>(context_));
}

void Sha256::add(const void *data, std::size_t size)
{
    EVP_DigestUpdate(static_cast<EVP_MD_CTX *>(context_), data, size);
}

std::string Sha256::hex()
{
    unsigned char sum[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(static_cast<EVP_MD_CTX *>(context_), sum, &length);
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += digits[sum[i] >> 4];
        text += digits[sum[i] & 15];
    }
    return text;
}

namespace {

using namespace backup_archive;
namespace fs = std::filesystem;

constexpr std::uint64_t kHashAside = 4 << 20;

struct ArchiveWriter {
    archive *a = archive_write_new();
    ~ArchiveWriter() { archive_write_free(a); }
};
struct Entry {
    archive_entry *e = archive_entry_new();
    ~Entry() { archive_entry_free(e); }
};

// Paths in the manifest: a tab, a line break and the backslash are written as \t, \n, \\.
std::string escaped(const std::string &path)
{
    std::string text;
    for (char c : path) {
        if (c == '\\')
            text += "\\\\";
        else if (c == '\t')
            text += "\\t";
        else if (c == '\n')
            text += "\\n";
        else
            text += c;
    }
    return text;
}

// What a backup leaves out: a record's lock file (held locked by its program),
// the folder's use file, and hidden files (temporary files of work in progress).
bool leftOut(const std::string &relative)
{
    const auto slash = relative.rfind('/');
    const std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
    if (name.empty() || name[0] == '.')
        return true;
    if (relative == kDataFolderUseFile || relative == kBackupManifest)
        return true;
    // The record locks: KOSZ/<lock file>.
    return slash != std::string::npos && relative.substr(0, slash) == kTrashFolder && isRecordLockFileName(name);
}

std::string manifestText(const std::vector<BackupEntry> &entries, const std::string &dataDirectory)
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    std::string text = "# Kopia folderu danych " + escaped(dataDirectory) + " z " + when + "\n" +
                       "# SHA-256<TAB>rozmiar w bajtach<TAB>ścieżka\n";
    for (const BackupEntry &e : entries)
        text += e.sha256 + "\t" + std::to_string(e.size) + "\t" + escaped(e.path) + "\n";
    return text;
}

void addHeader(archive *a, const std::string &archivePath, const std::string &name, const struct stat &st,
               unsigned type, std::uint64_t size, const std::string &linkTarget = {})
{
    Entry entry;
    archive_entry_set_pathname_utf8(entry.e, name.c_str());
    archive_entry_set_filetype(entry.e, type);
    archive_entry_set_perm(entry.e, st.st_mode & 07777);
    archive_entry_set_size(entry.e, la_int64_t(size));
    archive_entry_set_mtime(entry.e, st.st_mtime, st.st_mtim.tv_nsec);
    if (type == AE_IFLNK)
        archive_entry_set_symlink_utf8(entry.e, linkTarget.c_str());
    if (archive_write_header(a, entry.e) < ARCHIVE_WARN)
        throw archiveError(archivePath, "zapis kopii (" + name + ")", a);
}

void writeData(archive *a, const std::string &archivePath, const char *data, std::size_t size)
{
    if (archive_write_data(a, data, size) != la_ssize_t(size))
        throw archiveError(archivePath, "zapis kopii", a);
}

} // namespace

std::vector<BackupEntry> makeBackup(const std::string &dataDirectory, const std::string &archivePath,
                                    const BackupProgress &progress)
{
    if (!folderExists(dataDirectory))
        throw IoError(dataDirectory, "kopia danych", "folder danych nie istnieje");
    // A restore waits for the backup to end (and a backup does not read a folder being restored).
    const DataFolderUse use(dataDirectory);

    // What there is to copy, in a fixed order.
    struct Item {
        std::string relative;
        fs::file_type type;
    };
    std::vector<Item> items;
    std::uint64_t total = 0;
    std::error_code error;
    const fs::path root(dataDirectory);
    const std::string archiveFull = fs::absolute(archivePath, error).lexically_normal().string();
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const std::string relative = it->path().lexically_relative(root).generic_string();
        if (it->path().lexically_normal().string() == archiveFull || leftOut(relative)) {
            if (it->is_directory(error) && !it->is_symlink(error))
                it.disable_recursion_pending();
            continue;
        }
        const fs::file_status status = it->symlink_status(error);
        if (status.type() == fs::file_type::regular) {
            total += it->file_size(error);
        } else if (status.type() != fs::file_type::directory && status.type() != fs::file_type::symlink) {
            continue; // sockets, pipes and devices are no data
        }
        items.push_back({relative, status.type()});
    }
    if (error)
        throw IoError::fromErrno(dataDirectory, "odczyt zawartości folderu", error.value());
    std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.relative < b.relative; });

    std::string temporary = archivePath + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw IoError::fromErrno(archivePath, "utworzenie kopii", errno);
    struct Cleanup {
        std::string path;
        int fd;
        bool done = false;
        ~Cleanup()
        {
            if (fd >= 0)
                ::close(fd);
            if (!done)
                ::unlink(path.c_str());
        }
    } cleanup{temporary, fd};
    ::fchmod(fd, 0600); // the whole of the firm's data: for its owner only

    std::vector<BackupEntry> entries;
    {
        ArchiveWriter writer;
        archive_write_set_format_pax_restricted(writer.a);
        archive_write_add_filter_none(writer.a);
        // Unblocked: the data go from the buffer straight to the archive file.
        archive_write_set_bytes_per_block(writer.a, 0);
        if (archive_write_open_fd(writer.a, fd) != ARCHIVE_OK)
            throw archiveError(archivePath, "utworzenie kopii", writer.a);
        std::vector<char> buffer(kChunk);
        std::uint64_t done = 0;
        for (const Item &item : items) {
            const std::string path = joinPath(dataDirectory, item.relative);
            struct stat st {};
            if (item.type == fs::file_type::directory) {
                if (::stat(path.c_str(), &st) != 0)
                    continue; // gone meanwhile
                addHeader(writer.a, archivePath, item.relative, st, AE_IFDIR, 0);
                continue;
            }
            if (item.type == fs::file_type::symlink) {
                const fs::path target = fs::read_symlink(path, error);
                if (error || ::lstat(path.c_str(), &st) != 0)
                    continue;
                addHeader(writer.a, archivePath, item.relative, st, AE_IFLNK, 0, target.string());
                continue;
            }
            if (!fileExists(path))
                continue; // deleted meanwhile: it is not part of the data any more
            // The lock its writers take: a record file is never read halfway through
            // a sort, a deletion or an append; a counter never halfway through a change.
            const RewriteLock reading(path, RewriteLock::Use::Read);
            if (::fstat(reading.fd(), &st) != 0)
                throw IoError::fromErrno(path, "odczyt rozmiaru pliku", errno);
            BackupEntry entry;
            entry.path = item.relative;
            entry.size = std::uint64_t(st.st_size);
            addHeader(writer.a, archivePath, item.relative, st, AE_IFREG, entry.size);
            // Each piece is read once into a buffer: the sum and the archive take the
            // same bytes even from a file that someone changes without its lock (a
            // scratch file). The sum of a long file's piece is taken on another core
            // while the piece is written.
            Sha256 sum;
            const bool aside = entry.size >= kHashAside;
            for (std::uint64_t offset = 0; offset < entry.size;) {
                const std::size_t want = std::size_t(std::min<std::uint64_t>(entry.size - offset, kChunk));
                const std::size_t got = readAt(reading.fd(), path, buffer.data(), want, std::size_t(offset));
                if (got < want)
                    throw IoError(path, "kopia danych", "plik skrócił się w trakcie odczytu");
                std::thread hashing;
                if (aside)
                    hashing = std::thread([&] { sum.add(buffer.data(), got); });
                else
                    sum.add(buffer.data(), got);
                try {
                    writeData(writer.a, archivePath, buffer.data(), got);
                } catch (...) {
                    if (hashing.joinable())
                        hashing.join();
                    throw;
                }
                if (hashing.joinable())
                    hashing.join();
                offset += got;
                done += got;
                if (progress && !progress(done, total))
                    throw IoError(archivePath, "kopia danych", "przerwana na życzenie użytkownika");
            }
            if (archive_write_finish_entry(writer.a) < ARCHIVE_WARN)
                throw archiveError(archivePath, "zapis kopii", writer.a);
            entry.sha256 = sum.hex();
            entries.push_back(std::move(entry));
        }
        const std::string manifest = manifestText(entries, dataDirectory);
        struct stat st {};
        st.st_mode = 0644;
        st.st_mtime = std::time(nullptr);
        addHeader(writer.a, archivePath, kBackupManifest, st, AE_IFREG, manifest.size());
        writeData(writer.a, archivePath, manifest.data(), manifest.size());
        if (archive_write_close(writer.a) != ARCHIVE_OK)
            throw archiveError(archivePath, "zapis kopii", writer.a);
    }
    if (::rename(temporary.c_str(), archivePath.c_str()) != 0)
        throw IoError::fromErrno(archivePath, "zapis kopii", errno);
    cleanup.done = true;
    return entries;
}

} // namespace office
