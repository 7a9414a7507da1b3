#pragma once

#include "stock/stock_record.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace office::stock {

// The steps of a whole-warehouse rewrite (the VAT rate change, the clean-up),
// reported as they are done: for the progress a window shows, and for tests
// that stop the work between two of them.
enum class RewriteStage {
    NewWritten,     // the new content, complete, under a name of its own
    ScratchWritten, // the work file (vat.bak, spis.bak) holds the new content
    BackupWritten,  // the old file is the backup (spis_N.dat.bak), when there is one
    Replaced,       // the new content is the warehouse file
};
using RewriteHook = std::function<void(RewriteStage)>;

// The records of a warehouse file as the rewrite reads them: `count` records
// of 1407 bytes from `data`.
struct WarehouseBytes {
    const std::uint8_t *data = nullptr;
    std::size_t count = 0;

    const std::uint8_t *record(std::size_t i) const;
};

// The new warehouse file under construction: records appended one by one or
// in runs of the old file's records.
class RecordSink {
public:
    RecordSink(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    void append(const std::uint8_t *records, std::size_t count);
    // Writes what is buffered. Throws IoError.
    void flush();
    std::size_t written() const { return written_; }

private:
    int fd_;
    std::string path_;
    std::string buffer_;
    std::size_t written_ = 0;
};

struct WarehouseRewrite {
    std::string mainFile;    // DANE/spis_N.dat
    std::string scratchFile; // DANE/vat.bak or DANE/spis.bak
    std::string backupFile;  // DANE/spis_N.dat.bak, or empty for none
};

// The one course of a whole-warehouse rewrite. Holds the file's rewrite lock
// from reading the old records until the new file is in place, so no other
// rewrite, record write or list build meets a file in between. `write` writes
// the new records into a file of this rewrite's own, which is copied to the
// scratch file and then put in place of the warehouse file in one step (a
// rename, as the sort does). The old file becomes the backup: swapped with the
// new one where the file system can, else copied before the rename. A kill at
// any moment leaves the old file or the new one, never a mix; the scratch file
// is never read back, as another program's sort may write it at the same time.
// Throws IoError.
void rewriteWarehouse(const WarehouseRewrite &files,
                      const std::function<void(const WarehouseBytes &old, RecordSink &sink)> &write,
                      const RewriteHook &hook = {});

// The record locks other workstations hold in warehouse N: the identifiers of
// the lock files KOSZ/N-<id>.m, leaving out `ownLock` (the full path of this
// window's lock). Throws IoError when KOSZ cannot be read.
std::vector<std::string> recordLocksOfOthers(const std::string &dataDirectory, int warehouse,
                                             const std::string &ownLock);

// The question asked before a rewrite while other workstations hold locks.
std::string lockedRecordsQuestion(std::size_t locks);

} // namespace office::stock
