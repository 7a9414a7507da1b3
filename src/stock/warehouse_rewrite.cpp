/*
 * Rewrites a whole warehouse file under its rewrite lock. rewriteWarehouse maps the old file,
 * hands its records and a RecordSink over a temporary file to the caller's write function, then
 * copies the finished content to the scratch file and puts it in place of the main file, keeping
 * the old file as the backup when one is named. RecordSink gathers small appends in memory and
 * writes large runs straight through, tracking the file offset in written_. The hook is told of
 * each stage as the code reaches it, and the order of Replaced and BackupWritten depends on which
 * path is taken.
 */
#include "stock/warehouse_rewrite.h"

#include "common/files.h"
#include "common/io_error.h"
#include "common/mapped_file.h"
#include "common/record_lock.h"
#include "common/rewrite_lock.h"
#include "stock/stock_record.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <unistd.h>

namespace office::stock {
namespace {

// One MiB: the buffer size at which RecordSink flushes, and the run size from which an append
// skips the buffer.
constexpr std::size_t kBufferSize = 1 << 20;

// Writes a copy of the file open on `from` (its first `size` bytes) under
// `target`, over the space the old file of that name holds.
void copyOver(int from, const std::string &fromPath, const std::string &target, std::size_t size)
{
    TemporaryFile copy(target);
    copy.adopt(target);
    copyBetweenFiles(from, fromPath, copy.fd(), target, 0, size);
    copy.resize(size);
    copy.moveTo(target);
}

} // namespace

const std::uint8_t *WarehouseBytes::record(std::size_t i) const
{
    return data + i * kRecordSize;
}

void RecordSink::append(const std::uint8_t *records, std::size_t count)
{
    const std::size_t size = count * kRecordSize;
    // A large run is written straight to the file, but only after the buffered bytes, so the
    // records keep the order in which they were appended.
    if (size >= kBufferSize) {
        flush();
        writeAt(fd_, path_, records, size, written_);
        written_ += size;
        return;
    }
    buffer_.append(reinterpret_cast<const char *>(records), size);
    // Flushing once the threshold is reached keeps the buffer below twice its size.
    if (buffer_.size() >= kBufferSize)
        flush();
}

void RecordSink::flush()
{
    writeAt(fd_, path_, buffer_.data(), buffer_.size(), written_);
    written_ += buffer_.size();
    buffer_.clear();
}

void rewriteWarehouse(const WarehouseRewrite &files,
                      const std::function<void(const WarehouseBytes &old, RecordSink &sink)> &write,
                      const RewriteHook &hook)
{
    const auto reached = [&hook](RewriteStage stage) {
        if (hook)
            hook(stage);
    };
    // The lock lives until the function returns or throws, so it covers every step from mapping
    // the old records to putting the new file in place.
    const RewriteLock lock(files.mainFile);
    if (!lock.writable())
        throw IoError(files.mainFile, "zapis", "brak prawa zapisu do pliku magazynu");
    const MappedFile old(lock.fd(), files.mainFile);

    TemporaryFile fresh(files.mainFile);
    RecordSink sink(fresh.fd(), files.mainFile);
    // The count rounds down, so any trailing bytes short of a whole record are not passed to
    // `write`.
    write(WarehouseBytes{old.data(), old.size() / kRecordSize}, sink);
    // The last buffered records must reach the file before it is copied; written() is then the
    // exact size of the new content.
    sink.flush();
    reached(RewriteStage::NewWritten);

    copyOver(fresh.fd(), files.mainFile, files.scratchFile, sink.written());
    reached(RewriteStage::ScratchWritten);

    // With no backup named, the rename alone replaces the old file.
    if (files.backupFile.empty()) {
        fresh.moveTo(files.mainFile);
        reached(RewriteStage::Replaced);
        return;
    }
    // The two files swap names in one step; the old one then becomes the
    // backup by name, with no copy of it written.
    if (exchangeFiles(fresh.path(), files.mainFile)) {
        // On this path the file is in place before the backup exists; in the fallback below the
        // order is reversed.
        reached(RewriteStage::Replaced);
        fresh.moveTo(files.backupFile);
        reached(RewriteStage::BackupWritten);
        return;
    }
    // The old content is copied through the locked descriptor before the rename, so a backup
    // exists before the main file is replaced.
    copyOver(lock.fd(), files.mainFile, files.backupFile, old.size());
    reached(RewriteStage::BackupWritten);
    fresh.moveTo(files.mainFile);
    reached(RewriteStage::Replaced);
}

std::vector<std::string> recordLocksOfOthers(const std::string &dataDirectory, int warehouse,
                                             const std::string &ownLock)
{
    const std::string folder = joinPath(dataDirectory, "KOSZ");
    const auto slash = ownLock.rfind('/');
    // Only the last path component is compared with the directory entries.
    const std::string own = slash == std::string::npos ? ownLock : ownLock.substr(slash + 1);
    const std::string prefix = std::to_string(warehouse) + "-";
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        throw IoError::fromErrno(folder, "odczyt katalogu", errno);
    std::vector<std::string> ids;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The name must be longer than the prefix plus ".m" so the identifier is not empty; for
        // warehouse 3, "3-27.m" gives the id "27", while "3-.m" and "13-27.m" are skipped.
        if (name == own || name.size() <= prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 2, 2, ".m") != 0)
            continue;
        const std::string id = name.substr(prefix.size(), name.size() - prefix.size() - 2);
        // Identifiers that isSafeIdentifier rejects are left out of the result.
        if (isSafeIdentifier(id))
            ids.push_back(id);
    }
    ::closedir(dir);
    return ids;
}

std::string lockedRecordsQuestion(std::size_t locks)
{
    // The message breaks its lines with "\r".
    return "Inne stanowiska mają otwarte karty towarów tego magazynu (" + std::to_string(locks) +
           ").\rZmiany, które tam zostaną zapisane, mogą nadpisać wynik tej operacji.\r\rWykonać operację mimo to ?";
}

} // namespace office::stock
