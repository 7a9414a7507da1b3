#pragma once

#include <string>
#include <string_view>
#include <vector>

struct iovec;

namespace office {

// Joins a folder and a relative name with one '/'.
std::string joinPath(std::string_view folder, std::string_view name);

// True when a file (not a folder) of that exact name exists.
bool fileExists(const std::string &path);
bool folderExists(const std::string &path);

// Deletes a file; a missing file is no error. Other failures throw IoError.
void removeFile(const std::string &path);

// Reads up to `size` bytes of the file open on `fd` from `offset` on, fewer only
// at its end; returns how many were read. Throws IoError naming `operation`.
std::size_t readAt(int fd, const std::string &path, void *buffer, std::size_t size, std::size_t offset,
                   const std::string &operation = "odczyt");

// Writes all `size` bytes at `offset` of the file open on `fd`, going on after
// an interrupted or short write. Throws IoError naming `operation`.
void writeAt(int fd, const std::string &path, const void *data, std::size_t size, std::size_t offset,
             const std::string &operation = "zapis");

// The same for `count` pieces gathered in one call each time (the pieces are
// used up as they are written).
void writeAt(int fd, const std::string &path, ::iovec *pieces, int count, std::size_t offset,
             const std::string &operation = "zapis");

// Writes all `size` bytes at the current position of the file open on `fd`,
// moving it on, with the same care. Throws IoError naming `operation`.
void writeAll(int fd, const std::string &path, const void *data, std::size_t size,
              const std::string &operation = "zapis");

// Copies the first `size` bytes of the file open on `in` to the file open on
// `out` from `outOffset` on, by the system where it can. Throws IoError.
void copyBetweenFiles(int in, const std::string &inPath, int out, const std::string &outPath, std::size_t outOffset,
                      std::size_t size);

// Swaps two files by name in one step: each name then holds what the other one
// held, and a reader sees either file whole. Returns false where the file system
// cannot do it (a network share, an old kernel); other failures throw IoError.
bool exchangeFiles(const std::string &first, const std::string &second);

// Writes the whole content under a temporary name in the same folder, flushes it
// and renames it over the target, so the target is either the old file or the new
// one, never a part. Throws IoError; the temporary file does not stay behind.
void writeFileAtomically(const std::string &path, std::string_view content);

// Reads a whole file. Throws IoError.
std::string readWholeFile(const std::string &path);

// The size of a file in bytes. Throws IoError.
std::size_t fileSize(const std::string &path);

// Copies the whole file beside it, under the first name of path + suffix,
// path + suffix + "-2", "-3", … that no file has yet (no copy is ever written
// over another), and returns that name. Throws IoError; no part of a copy stays.
std::string copyAside(const std::string &path, const std::string &suffix);

// Removes the hidden temporary files of `path` (".<name>.XXXXXX" in its folder)
// that writers killed midway left behind: those that nobody holds. The file of a
// rewrite in progress is held by its writer and stays, as does every one where
// the file system has no locks. Failures are silent. Every ReplacementFile and
// TemporaryFile does this for its target first.
void removeStaleTemporaryFiles(const std::string &path);

// Creates the file with the content when it does not exist yet; an existing file
// is left alone, also one that another workstation creates at the same moment:
// the file appears whole, and never replaces one that was there first. Returns
// true when it was created.
bool createIfMissing(const std::string &path, std::string_view content);

} // namespace office

namespace office {

// A file written under a temporary name and put in place of the target only
// when complete: readers see the old content or the new one, never a part.
// Without commit() the temporary file is removed. The temporary file is locked
// while it is written (see removeStaleTemporaryFiles).
class ReplacementFile {
public:
    explicit ReplacementFile(std::string targetPath);
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;
    ~ReplacementFile();

    void append(const void *data, std::size_t size);
    // Appends the first `size` bytes of another file, copied by the system.
    void copyFrom(const std::string &path, std::size_t size);
    // sync: flush to the disk first (settings and data); a scratch copy may skip it.
    void commit(bool sync = true);
    // Puts the file in place only when no file has the target's name yet;
    // false (and nothing changed) when one has.
    bool commitIfAbsent();

private:
    void flushBuffer();

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    std::string buffer_;
};

// A file of an operation's own under a temporary name in the folder of `near`,
// open for reading and writing, with the rights of the shared data. Removed by
// the destructor unless it was moved to its place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string &near); // throws IoError
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile();

    // Takes over the file at `path` (its name moves to the temporary one), to
    // write over the space it holds; false when there is no such file.
    bool adopt(const std::string &path);
    // Gives the file the size, cutting or extending it.
    void resize(std::size_t size);
    // Puts the file under the temporary name in place of `target`.
    void moveTo(const std::string &target);

    const std::string &path() const { return path_; }
    int fd() const { return fd_; }

private:
    std::string near_;
    std::string path_;
    int fd_ = -1;
    bool moved_ = false;
};

} // namespace office
