#pragma once

#include "common/record.h"

#include <functional>
#include <string_view>
#include <string>
#include <vector>

namespace office {

// A file of fixed-size records without a header, addressed by zero-based record
// number. Opened for shared reading and writing; closed when the object goes.
// Every failure throws IoError naming the file and the operation.
class RecordFile {
public:
    // Opens an existing file for reading and writing.
    static RecordFile open(const std::string &path, std::size_t recordSize);
    // Opens an existing file for reading only.
    static RecordFile openForReading(const std::string &path, std::size_t recordSize);
    // Creates the file, or empties an existing one.
    static RecordFile create(const std::string &path, std::size_t recordSize);

    RecordFile(RecordFile &&other) noexcept;
    RecordFile &operator=(RecordFile &&other) noexcept;
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;
    ~RecordFile();

    const std::string &path() const { return path_; }
    std::size_t recordSize() const { return recordSize_; }

    // Whole records in the file; a trailing part shorter than a record is not one.
    int count() const;
    // The number of the record that the next read or write touches.
    int position() const { return position_; }
    void seek(int recordNumber);

    // Reads the record at the position and advances. Past the end it throws.
    Record read();
    // Writes the whole record at the position and advances; at the end it appends.
    void write(const Record &record);

    // Reads `howMany` records from the position in one go and advances.
    std::vector<Record> readMany(int howMany);
    // The same into the caller's memory (howMany * recordSize bytes), so a long
    // file is read block by block without a copy per record.
    void readInto(std::uint8_t *into, int howMany);
    // Reads `howMany` records from record `first` on without moving the
    // position; several threads may read so at once.
    void readBlockAt(int first, std::uint8_t *into, int howMany) const;
    // Appends records with as few system calls as their size allows.
    void writeMany(const std::vector<Record> &records);

    void close();

private:
    RecordFile(std::string path, std::size_t recordSize, int fd);
    void checkOpen() const;

    std::string path_;
    std::size_t recordSize_ = 0;
    int fd_ = -1;
    int position_ = 0;
};

// Gives the file's records from the first on, read in large blocks, with their
// positions to `visit` until it returns false.
void forEachRecord(RecordFile &file, const std::function<bool(int position, const Record &record)> &visit);

// The same over the records' bytes in the block read (recordSize() bytes each,
// valid during the call), for a pass over a long file that copies nothing.
void forEachRecordBytes(RecordFile &file, const std::function<bool(int position, const std::uint8_t *bytes)> &visit);

// Reads every whole record of a file, in large blocks.
std::vector<Record> readAllRecords(const std::string &path, std::size_t recordSize);

// The same for the file at `path`, opened for reading.
void forEachRecord(const std::string &path, std::size_t recordSize,
                   const std::function<bool(int position, const Record &record)> &visit);

// Reads record n of a file; throws when the file is missing or holds fewer records.
Record readRecordAt(const std::string &path, std::size_t recordSize, int recordNumber);

// Creates (or empties) the file and writes the records as its whole content.
void writeAllRecords(const std::string &path, const std::vector<Record> &records);

// Every base keeps a record's identifier (digits) as the text field at the
// record's start.
inline constexpr Field kIdentifierField{"id", 0, 10};

// The identifier of a record as the screen has it (UTF-8).
inline std::string identifierOf(const Record &record)
{
    return record.text(kIdentifierField.offset, kIdentifierField.capacity);
}

// A record wanted by its identifier (as the screen has it, UTF-8) and the
// position where it was last seen (zero-based; -1 when not known).
struct WantedRecord {
    int expected = -1;
    std::string id;
};

// The zero-based positions of the wanted records in the file open on `fd`:
// `expected` when it still holds the identifier, else the first record that
// does; -1 when none does. Other workstations may have deleted or sorted
// records since a list was built, so a position alone is never trusted for
// writing. One pass over the file at most, for all of them; the caller holds
// whatever lock the work needs. Throws IoError.
std::vector<int> locateRecords(int fd, const std::string &path, std::size_t recordSize,
                               const std::vector<WantedRecord> &wanted);
int locateRecord(int fd, const std::string &path, std::size_t recordSize, int expected, const std::string &id);
// The same in the file at `path`, opened for reading.
int locateRecord(const std::string &path, std::size_t recordSize, int expected, const std::string &id);

// Creates the file with its one record when no file has its name; never
// replaces one, not even one another workstation creates at the same moment
// (see createIfMissing). Returns true when it was created. Throws IoError.
bool createRecordFileIfMissing(const std::string &path, const Record &record);

} // namespace office
