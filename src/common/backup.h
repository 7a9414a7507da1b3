#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace office {

// The manifest inside every backup archive: one line per file, "SHA-256<TAB>size<TAB>path".
constexpr const char *kBackupManifest = "MANIFEST-KOPII.txt";

// The SHA-256 of bytes, streamed (OpenSSL's libcrypto), as 64 lower-case hex digits.
class Sha256 {
public:
    Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;
    ~Sha256();
    void add(const void *data, std::size_t size);
    std::string hex(); // ends the sum

private:
    void *context_;
};

struct BackupEntry {
    std::string path; // relative to the data directory, with "/"
    std::uint64_t size = 0;
    std::string sha256;
};

// Progress of long work: (done, total) in bytes; false asks to stop.
using BackupProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// A backup of the whole data directory into one archive (tar, through libarchive),
// taken while others work: each file is read under the lock its writers take
// (the rewrite lock of record files, the lock of counters and settings), so it is
// archived whole as it was at one moment; files replaced by rename are read
// whole as they are. Record lock files, the folder's use file and temporary
// files of work in progress are left out. The manifest goes last. The archive is
// written under a temporary name and put in place when complete.
// Returns the files archived. Throws IoError; nothing is left at `archivePath` then.
std::vector<BackupEntry> makeBackup(const std::string &dataDirectory, const std::string &archivePath,
                                    const BackupProgress &progress = {});

// Reads the archive and checks every file against the manifest (size and
// SHA-256), without writing anything. Returns the manifest's entries; throws
// IoError naming the first fault.
std::vector<BackupEntry> verifyBackup(const std::string &archivePath);

struct RestoreResult {
    std::string setAside; // where the replaced data directory is now (empty when there was none)
    std::size_t files = 0;
};

// Restores a backup into the data directory: refused while any program (or a
// backup) holds the folder; the archive is unpacked beside the folder and
// checked against its manifest first; then the folder is set aside under
// "<folder>.przed-odtworzeniem-<date>-<time>" and the restored one put in its place.
// `withoutLockCheck`: go on where the file system has no locks (nobody can be
// seen working then). Throws IoError; the data directory is unchanged then.
RestoreResult restoreBackup(const std::string &dataDirectory, const std::string &archivePath,
                            bool withoutLockCheck = false);

} // namespace office
