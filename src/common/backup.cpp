#include "common/backup.h"

#include "common/backup_archive.h"
#include "common/data_files.h"
#include "common/data_folder_use.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/large_buffer.h"
#include "common/other_core.h"
#include "common/record_lock.h"
#include "common/rewrite_lock.h"

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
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
constexpr std::size_t kRing = 8;
constexpr off_t kWritebackStep = 8 << 20;

// The sum of a long file taken on a second core while this thread goes on
// reading and writing the pieces after it. The pieces wait in a ring of
// buffers; a buffer is filled again only once the sum of its last piece is taken.
class SumAside {
public:
    SumAside(Sha256 &sum, char *ring) : sum_(sum), ring_(ring), thread_([this] { run(); })
    {
        startOnAnotherCore(thread_);
    }
    ~SumAside()
    {
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    SumAside(const SumAside &) = delete;
    SumAside &operator=(const SumAside &) = delete;

    // The buffer for the next piece.
    char *next()
    {
        std::unique_lock<std::mutex> hold(mutex_);
        changed_.wait(hold, [&] { return summed_ + kRing > queued_; });
        return ring_ + (queued_ % kRing) * kChunk;
    }
    // The piece just read into next() is to be summed.
    void add(std::size_t size)
    {
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            sizes_[queued_ % kRing] = size;
            ++queued_;
        }
        changed_.notify_all();
    }
    // Waits until every piece is in the sum.
    void finish()
    {
        std::unique_lock<std::mutex> hold(mutex_);
        changed_.wait(hold, [&] { return summed_ == queued_; });
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> hold(mutex_);
        for (;;) {
            changed_.wait(hold, [&] { return stop_ || queued_ > summed_; });
            if (stop_)
                return;
            const std::size_t slot = summed_ % kRing;
            const std::size_t size = sizes_[slot];
            hold.unlock();
            sum_.add(ring_ + slot * kChunk, size);
            hold.lock();
            ++summed_;
            changed_.notify_all();
        }
    }

    Sha256 &sum_;
    char *ring_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t sizes_[kRing] = {};
    std::size_t queued_ = 0;
    std::size_t summed_ = 0;
    bool stop_ = false;
    std::thread thread_; // last: started once everything above is ready
};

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

    // An archive of the same name is replaced at the end. It is not read again:
    // its pages leave the memory now, making room for the new one's.
    if (const int replaced = ::open(archivePath.c_str(), O_RDONLY | O_CLOEXEC); replaced >= 0) {
        ::posix_fadvise(replaced, 0, 0, POSIX_FADV_DONTNEED);
        ::close(replaced);
    }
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
        // Compressed with zstd at its fastest: record files are mostly the padding
        // of their fields and shrink many times over, and the archive is written
        // in the time its files are read. Without the compressor, a plain tar.
        if (archive_write_add_filter_zstd(writer.a) != ARCHIVE_OK ||
            archive_write_set_filter_option(writer.a, "zstd", "compression-level", "1") != ARCHIVE_OK) {
            archive_write_free(writer.a);
            writer.a = archive_write_new();
            archive_write_set_format_pax_restricted(writer.a);
            archive_write_add_filter_none(writer.a);
        }
        // Unblocked: the data go from the buffer straight to the archive file.
        archive_write_set_bytes_per_block(writer.a, 0);
        if (archive_write_open_fd(writer.a, fd) != ARCHIVE_OK)
            throw archiveError(archivePath, "utworzenie kopii", writer.a);
        const LargeBuffer ring(kRing * kChunk);
        std::uint64_t done = 0;
        off_t writtenBack = 0;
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
            // scratch file).
            Sha256 sum;
            std::unique_ptr<SumAside> aside;
            if (entry.size >= kHashAside)
                aside = std::make_unique<SumAside>(sum, ring.data());
            for (std::uint64_t offset = 0; offset < entry.size;) {
                const std::size_t want = std::size_t(std::min<std::uint64_t>(entry.size - offset, kChunk));
                char *piece = aside ? aside->next() : ring.data();
                const std::size_t got = readAt(reading.fd(), path, piece, want, std::size_t(offset));
                if (got < want)
                    throw IoError(path, "kopia danych", "plik skrócił się w trakcie odczytu");
                if (aside)
                    aside->add(got);
                else
                    sum.add(piece, got);
                writeData(writer.a, archivePath, piece, got);
                // The archive goes to the disk while it grows, not all of it at the end.
                if (const off_t written = ::lseek(fd, 0, SEEK_CUR); written - writtenBack >= kWritebackStep) {
                    ::sync_file_range(fd, writtenBack, written - writtenBack, SYNC_FILE_RANGE_WRITE);
                    writtenBack = written;
                }
                offset += got;
                done += got;
                if (progress && !progress(done, total))
                    throw IoError(archivePath, "kopia danych", "przerwana na życzenie użytkownika");
            }
            if (aside)
                aside->finish();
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
